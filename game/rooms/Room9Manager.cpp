/*
 * Binds the leaf panel to `open_picture`, set by the painting's lock in room 7, and the lid to
 * `room9num_ok`, set by the pool's wheels.
 */
#include "game/rooms/Room9Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

engine::ClassInfo Room9Manager::Describe() {
    using namespace room;
    using C = Room9Manager;
    return RoomClass<C>("Room9Manager")
        .Panel(ROOM_FIELD(up_leaf), "Leafbutton", "Close_upleaf",
               OfferWhile(!IsSet(&Global::open_picture)))
        .ShownUntil(ROOM_FIELD(numlid), IsSet(&Global::room9num_ok))
        .Build();
}

} // namespace game
