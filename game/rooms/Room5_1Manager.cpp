/*
 * Feeds four arrow presses, each with its own token and a wheel turn, into a sequence whose
 * solution sets `room6_open` and runs OpenDoor; the saved door pair reads the same flag.
 */
#include "game/rooms/Room5_1Manager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

// The arrows pointing left turn the wheel counter-clockwise, those pointing right clockwise.
void Room5_1Manager::TurnLeft() {
    // Both left arrows share this turn, so the angle does not record the entry: `lu` then `rd`
    // turns the wheel +10 and -10, back to its start, while `w_answer` grows by `lurd`.
    wbutton.Rotate(10);
}

void Room5_1Manager::TurnRight() {
    wbutton.Rotate(-10);
}

void Room5_1Manager::OpenDoor() {
    up_button.Destroy();
    closedoor.Destroy();
    opendoor.Show();
}

engine::ClassInfo Room5_1Manager::Describe() {
    using namespace room;
    using C = Room5_1Manager;
    const Cond open = IsSet(&Global::room6_open);
    return RoomClass<C>("Room5_1Manager")
        .SavedPair(ROOM_FIELD(closedoor), ROOM_FIELD(opendoor), open)
        .Panel(ROOM_FIELD(up_button), "Cp_upbutton", "Close_upbutton", Until(open))
        .ShownWhen(ROOM_FIELD(open_floor), IsSet(&Global::open_ceiling))
        .Field(ROOM_FIELD(wbutton))
        .Sequence(ROOM_FIELD(w_answer), ROOM_FIELD(solution),
                  {{"Lubutton", "lu", &C::TurnLeft},
                   {"Ldbutton", "ld", &C::TurnLeft},
                   {"Rubutton", "ru", &C::TurnRight},
                   {"Rdbutton", "rd", &C::TurnRight}},
                  {.sets = &Global::room6_open, .opened = &C::OpenDoor})
        .Build();
}

} // namespace game
