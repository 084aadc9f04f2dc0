#include "game/rooms/Room1_tableManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room1_tableManager::OpenBox() {
    closelid.Destroy();
    openlid.Show();
}

engine::ClassInfo Room1_tableManager::Describe() {
    using namespace room;
    using C = Room1_tableManager;
    // No test of the flag on Ok: Ok on an open box with the rows still right repeats the success.
    return RoomClass<C>("Room1_tableManager")
        .Grid(&C::grid, {.rows = "abcdef", .order = "wprybg", .cycle = "wprybg"},
              ROOM_FIELD(solution), "Okbutton",
              {.sets = &Global::room1box_ok, .opened = &C::OpenBox})
        .SavedPair(ROOM_FIELD(closelid), ROOM_FIELD(openlid), IsSet(&Global::room1box_ok))
        .Pickup(ROOM_FIELD(Item0), "OnGetItem0", 0, {.within = IsSet(&Global::room1box_ok)})
        .Build();
}

} // namespace game
