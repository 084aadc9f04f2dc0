#include "game/inventory/ItemCatalogue.h"

#include <algorithm>

#include "game/core/Global.h"
#include "game/inventory/Item.h"

namespace game {

const std::array<ItemCatalogue::Entry, ItemCatalogue::kRealItems>& ItemCatalogue::Entries() {
    static const std::array<Entry, kRealItems> entries = {{
        {0, "room1_table", "room2_shelf1"},
        {1, "room1", "joined into item 3"},
        {2, "room2_shelf1", "joined into item 3"},
        {3, "joining items 1 and 2", "room3"},
        {4, "room4_clock", "room2_shelf2"},
        {5, "room3_un", "room3"},
        {6, "room5_2", "room6"},
        {7, "veranda2", "veranda1"},
        {8, "room7_locker", "back_shelf"},
        {9, "back_shelf", "piyo2"},
        {10, "room10", "about/Item10"},
        {11, "about/Item10", "room7"},
        {12, "room7", "room8"},
        {13, "room7", "room9_pool"},
        {14, "room9_pool", "room8"},
        {15, "room9_pool", "veranda2_stonebox"},
        {16, "veranda2_stonebox", "room8"},
    }};
    return entries;
}

bool ItemCatalogue::IsRealItem(int item) {
    return item >= 0 && item < kRealItems;
}

std::string ItemCatalogue::IconPath(int item) {
    return "icons/icon" + std::to_string(item);
}

std::string ItemCatalogue::ViewPath(int item) {
    return "about/Item" + std::to_string(item);
}

const std::string& ItemCatalogue::StatusOf(const Global& g, int item) {
    static const std::string notTaken;
    if (item < 0 || static_cast<size_t>(item) >= g.status.size()) return notTaken;
    return g.status[item];
}

bool ItemCatalogue::NotTaken(const Global& g, int item) {
    return StatusOf(g, item).empty();
}

bool ItemCatalogue::Taken(const Global& g, int item) {
    return !NotTaken(g, item);
}

bool ItemCatalogue::Carried(const Global& g, int item) {
    return StatusOf(g, item) == "got";
}

bool ItemCatalogue::Used(const Global& g, int item) {
    return StatusOf(g, item) == "used";
}

void ItemCatalogue::TakeHalf(Item& bar, const Global& g, int half) {
    int other = half == kHalfA ? kHalfB : kHalfA;
    if (Taken(g, other)) {
        bar.OnGet(kJoined);
        bar.OnUse(kHalfA);
        bar.OnUse(kHalfB);
    } else {
        bar.OnGet(half);
    }
}

bool ItemCatalogue::TradeAtBackShelf(Item& bar) {
    if (!bar.IsSelected(kTradedAway)) return false;
    bar.OnGet(kTradedFor);
    bar.OnUse(kTradedAway);
    return true;
}

void ItemCatalogue::TakeFromBox(Item& bar) {
    bar.OnGet(kInBox);
    bar.OnUse(kBox);
}

bool ItemCatalogue::IsSunItem(int item) {
    return std::find(kSunItems.begin(), kSunItems.end(), item) != kSunItems.end();
}

bool ItemCatalogue::AllSunItemsUsed(const Global& g) {
    return std::all_of(kSunItems.begin(), kSunItems.end(), [&](int i) { return Used(g, i); });
}

} // namespace game
