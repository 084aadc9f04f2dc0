#include "game/rooms/Room3Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room3Manager::Useitem3() {
    b.Show();
}

void Room3Manager::Useitem5() {
    up_closedoor.Destroy();
    closedoor.Destroy();
    opendoor.Show();
}

engine::ClassInfo Room3Manager::Describe() {
    using namespace room;
    using C = Room3Manager;
    return RoomClass<C>("Room3Manager")
        .ShownWhen(ROOM_FIELD(b), Spent(3))
        // The shelf's sketch shows where the medallion goes: spent once it is there.
        .Panel(ROOM_FIELD(room3_shelf), "Shelfbutton", "Close_shelf", {.cue = !Spent(3)})
        .Panel(ROOM_FIELD(up_closedoor), "Onclick_closedoor", "close_upclosedoor")
        .Panel(ROOM_FIELD(upnum), "Upnumbutton", "Close_upnum",
               OfferWhile(!IsSet(&Global::room6_open)))
        .SavedPair(ROOM_FIELD(closedoor), ROOM_FIELD(opendoor), Spent(5))
        // The colour cabinet shows its lasting state, as its close-up left it.
        .ShownWhen(ROOM_FIELD(cabinet_open), IsSet(&Global::unbutton_ok))
        .ShownWhen(ROOM_FIELD(cabinet_key), IsSet(&Global::unbutton_ok) && !Taken(5))
        .UseSpot("Useitem3", 3, kTap, &C::Useitem3)
        .UseSpot("Useitem5", 5, kSuccess, &C::Useitem5)
        .Build();
}

} // namespace game
