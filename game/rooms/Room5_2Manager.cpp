/*
 * Ties a wheel lock to a drawer: solving sets `room5_numok` and runs OpenDrawer, which shows the
 * drawer at once, and ShownWhen reads the flag for it.
 */
#include "game/rooms/Room5_2Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

void Room5_2Manager::OpenDrawer() {
    opendrawer.Show();
}

engine::ClassInfo Room5_2Manager::Describe() {
    using namespace room;
    using C = Room5_2Manager;
    // The offer of the wheel panel depends on item 6 not being taken, not on `room5_numok`.
    return RoomClass<C>("Room5_2Manager")
        .Wheels(ROOM_FIELD(num_text), {&Global::num_answer, &Global::num_input},
                ROOM_FIELD(solution), {.sets = &Global::room5_numok, .opened = &C::OpenDrawer})
        .Panel(ROOM_FIELD(upw), "Upwbutton", "Close_upw", OfferWhile(!IsSet(&Global::room6_open)))
        .Panel(ROOM_FIELD(up_num), "Numbutton", "Close_upnum", OfferWhile(!Taken(6)))
        .ShownWhen(ROOM_FIELD(opendrawer), IsSet(&Global::room5_numok))
        .Pickup(ROOM_FIELD(Item6), "OnGetitem6", 6)
        .Build();
}

} // namespace game
