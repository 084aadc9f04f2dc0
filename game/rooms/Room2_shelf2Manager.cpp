/*
 * Opens two doors in two steps with item 4: the first use sets shelf2_open, which unlocks the
 * right door, and the second spends the item, which unlocks the left. The first step is therefore
 * a plain Op with its own flag; spending the item there would unlock the left door too early.
 */
#include "game/rooms/Room2_shelf2Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room2_shelf2Manager;
constexpr room::DoorPair<C> kLeftDoor{ROOM_FIELD(ldoor_close), ROOM_FIELD(ldoor_open)};
constexpr room::DoorPair<C> kRightDoor{ROOM_FIELD(rdoor_close), ROOM_FIELD(rdoor_open)};

} // namespace

// Item 4 is not spent here and stays selected.
void Room2_shelf2Manager::Useitem4() {
    up_ne.Destroy();
    nebutton.Destroy();
}

// ne2 has no condition of its own: once item 4 is spent, the close-up up_ne2 around it is no
// longer offered.
void Room2_shelf2Manager::Useitem4_2() {
    ne2.Destroy();
}

engine::ClassInfo Room2_shelf2Manager::Describe() {
    using namespace room;
    return RoomClass<C>("Room2_shelf2Manager")
        .Door(kLeftDoor, "Onclick_ldoorclose", "Onclick_ldooropen", Spent(4))
        .Door(kRightDoor, "Onclick_rdoorclose", "Onclick_rdooropen", IsSet(&Global::shelf2_open))
        .ShownUntil(ROOM_FIELD(nebutton), IsSet(&Global::shelf2_open))
        .Panel(ROOM_FIELD(up_ne), "Nebutton", "Close_upne",
               {.offer = !Spent(4), .destroyWhen = IsSet(&Global::shelf2_open)})
        .Panel(ROOM_FIELD(up_ne2), "Cpbutton", "Close_upne2", Until(Spent(4)))
        .Field(ROOM_FIELD(ne2))
        .Op("Useitem4", &C::Useitem4,
            Does<C>{.selected = 4,
                    .sound = kSuccess,
                    .effects = {SetFlag(&Global::shelf2_open), Save()}})
        .UseSpot("Useitem4_2", 4, kSuccess, &C::Useitem4_2)
        .Build();
}

} // namespace game
