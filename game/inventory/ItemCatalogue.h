#pragma once
#include <array>
#include <iterator>
#include <span>
#include <string>

namespace game {

class Global;
class Item;

/// Every item number of the game in one place: which items exist, their icons and item views,
/// the tests of item status, and the rules by which some items turn into others. The navigation
/// gates test item status through here, the rooms call its rules, and the tests check the
/// packaged items and rules against it.
class ItemCatalogue {
  public:
    /// One real item: where its pickup lies and where it is spent (notes for the reader; the
    /// rooms' class tables declare it for the checks).
    struct Entry {
        int number;
        const char* takenIn; // room name (or item view) that holds its pickup
        const char* spentIn; // room name (or item view) where it is used up
    };
    /// The real items, by number: the ones a room can hold. A new item is one more row here,
    /// with the next number.
    static constexpr Entry kEntries[] = {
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
    };
    static constexpr int kRealItems = static_cast<int>(std::size(kEntries));
    /// Item numbers 0..kItemNumbers-1 exist (the length of the saved status); the real items
    /// come first. Raising it past kRealItems adds keys to the save record.
    static constexpr int kItemNumbers = 20;
    static_assert(kRealItems <= kItemNumbers, "every real item needs a saved status");
    /// The item slots of the inventory bar (the length of the saved positions).
    static constexpr int kSlots = 10;

    // The items that take part in the rules below.
    static constexpr int kHalfA = 1;      // one half of the pair that makes item 3
    static constexpr int kHalfB = 2;      // the other half
    static constexpr int kJoined = 3;     // what the two halves become
    static constexpr int kTradedAway = 8; // handed over at the back shelf...
    static constexpr int kTradedFor = 9;  // ...for this one
    static constexpr int kBox = 10;       // its item view holds a box lock...
    static constexpr int kInBox = 11;     // ...with this inside
    static constexpr std::array<int, 3> kSunItems = {12, 14, 16}; // placed in room 8

    /// The real items, by number.
    static std::span<const Entry> Entries() { return kEntries; }

    /// True for the real items, the ones that can be taken.
    static bool IsRealItem(int item);
    /// The item icon: "icons/icon" + number.
    static std::string IconPath(int item);
    /// The icon as the item stands now: the opened box once its lock is open (its view shows
    /// it open), otherwise IconPath(item).
    static std::string IconPath(const Global& g, int item);
    /// The opened box's icon, beside "icons/".
    static constexpr const char* kOpenBoxIcon = "icon10_open";
    /// The item view template: "about/Item" + number.
    static std::string ViewPath(int item);

    // Tests of item status, comparing the whole string. An item number outside the status
    // array reads as "" (never taken).
    static const std::string& StatusOf(const Global& g, int item);
    /// Status "": not yet taken.
    static bool NotTaken(const Global& g, int item);
    /// Status other than "": taken, whether still carried or already spent.
    static bool Taken(const Global& g, int item);
    /// Status "got": carried in the bar.
    static bool Carried(const Global& g, int item);
    /// Status "used": spent.
    static bool Used(const Global& g, int item);

    /// Taking one half of the pair (kHalfA or kHalfB). When the other half has been taken
    /// before, the pair becomes kJoined: take it, then spend kHalfA and kHalfB; otherwise take
    /// the half itself. The caller destroys the pickup object.
    static void TakeHalf(Item& bar, const Global& g, int half);
    /// The back shelf exchange: only while kTradedAway is selected, take kTradedFor and spend
    /// kTradedAway. Returns whether the exchange happened (the caller then destroys the pickup).
    static bool TradeAtBackShelf(Item& bar);
    /// Taking kInBox out of the open box: take it and spend kBox. The caller destroys the pickup
    /// and closes the view of kBox.
    static void TakeFromBox(Item& bar);
    /// True for the three items that room 8 accepts.
    static bool IsSunItem(int item);
    /// True once all three sun items are spent: room 8's door and the exit open.
    static bool AllSunItemsUsed(const Global& g);
};

} // namespace game
