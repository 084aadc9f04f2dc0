/*
 * Holds the item rules that handlers share: picture and view paths, status queries on Global's
 * record, and the exchanges that swap items through the bar. Each exchange takes the new item
 * before using up the old one, so the new item goes into a slot that was already free.
 */
#include "game/inventory/ItemCatalogue.h"

#include <algorithm>

#include "game/core/Global.h"
#include "game/inventory/Item.h"

namespace game {

bool ItemCatalogue::IsRealItem(int item) {
    return item >= 0 && item < kRealItems;
}

std::string ItemCatalogue::IconPath(int item) {
    return "icons/icon" + std::to_string(item);
}

std::string ItemCatalogue::IconPath(const Global& g, int item) {
    // Reading the progress flag keeps the open box's picture when the bar is rebuilt.
    if (item == kBox && g.open_item10) return std::string("icons/") + kOpenBoxIcon;
    return IconPath(item);
}

std::string ItemCatalogue::ViewPath(int item) {
    return "about/Item" + std::to_string(item);
}

const std::string& ItemCatalogue::StatusOf(const Global& g, int item) {
    // Static because a reference to it is returned; a number outside the record thus reads as not
    // taken.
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
    // A half counts as taken whether carried or used. The half just found never enters a slot of
    // its own here: its status goes straight to "used".
    if (Taken(g, other)) {
        bar.OnGet(kJoined);
        bar.OnUse(kHalfA);
        bar.OnUse(kHalfB);
    } else {
        bar.OnGet(half);
    }
}

bool ItemCatalogue::TradeAtBackShelf(Item& bar) {
    // Has to be asked first, as OnGet clears the selection.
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
    // Carrying an item is not enough; its status must be "used".
    return std::all_of(kSunItems.begin(), kSunItems.end(), [&](int i) { return Used(g, i); });
}

} // namespace game
