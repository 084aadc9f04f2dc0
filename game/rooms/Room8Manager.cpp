/*
 * Opens a door once three items have been used on it, in whatever order. Each use goes through
 * ShowSun, which reveals that item's two pictures, and then through OpenOnceAllPlaced, which tests
 * all three. No separate door flag exists: Describe rebuilds both suns and door from the items'
 * spent states.
 */
#include "game/rooms/Room8Manager.h"

#include <array>

#include "game/inventory/ItemCatalogue.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room8Manager;

/// Which sun each of the three items shows, in the room view and on the close-up.
struct Sun {
    int item;
    engine::ObjectRef C::*room;
    engine::ObjectRef C::*closeUp;
};
constexpr std::array<Sun, 3> kSuns{
    {{12, &C::sun1, &C::up_sun1}, {14, &C::sun2, &C::up_sun2}, {16, &C::sun3, &C::up_sun3}}};
// The build stops if this table and the catalogue disagree on an item or its position.
static_assert(kSuns[0].item == ItemCatalogue::kSunItems[0] &&
              kSuns[1].item == ItemCatalogue::kSunItems[1] &&
              kSuns[2].item == ItemCatalogue::kSunItems[2]);

room::Cond AllSunsPlaced() {
    return room::Spent(kSuns[0].item) && room::Spent(kSuns[1].item) && room::Spent(kSuns[2].item);
}

} // namespace

// An item missing from `kSuns` shows nothing.
void Room8Manager::ShowSun(int item) {
    for (const Sun& s : kSuns) {
        if (s.item != item) continue;
        (this->*s.room).Show();
        (this->*s.closeUp).Show();
    }
}

// The door's state follows from the three items alone, so this saves nothing beyond the use.
void Room8Manager::OpenOnceAllPlaced() {
    // The first call builds the condition and the second evaluates it now, so the item just used
    // must already count as spent. With 12 and 14 spent but not 16, this returns early.
    if (!AllSunsPlaced()()) return;
    room::PlaySE(room::kSuccess);
    closedoor.Destroy();
    up_closedoor.Destroy();
    opendoor.Show();
}

engine::ClassInfo Room8Manager::Describe() {
    using namespace room;
    return RoomClass<C>("Room8Manager")
        .Panel(ROOM_FIELD(up_closedoor), "Onclick_closedoor", "Close_upclosedoor",
               OfferWhile(!AllSunsPlaced()))
        .SavedPair(ROOM_FIELD(closedoor), ROOM_FIELD(opendoor), AllSunsPlaced())
        .ShownWhen(ROOM_FIELD(sun1), Spent(12))
        .ShownWhen(ROOM_FIELD(sun2), Spent(14))
        .ShownWhen(ROOM_FIELD(sun3), Spent(16))
        .ShownWhen(ROOM_FIELD(up_sun1), Spent(12))
        .ShownWhen(ROOM_FIELD(up_sun2), Spent(14))
        .ShownWhen(ROOM_FIELD(up_sun3), Spent(16))
        .UseSpot("Useitem", {kSuns[0].item, kSuns[1].item, kSuns[2].item}, kTap, &C::ShowSun,
                 {.then = &C::OpenOnceAllPlaced})
        .Build();
}

} // namespace game
