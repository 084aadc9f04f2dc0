/*
 * Runs a locker door that a sequence of letters unlocks. Solving it sets `open_locker` and calls
 * OpenLocker, which opens the door at once. The door taps, the solving step and the way out share
 * `kLocker`, so they work on the same two objects and one `lockerclose` flag.
 */
#include "game/rooms/Room7_lockerManager.h"

#include "game/rooms/parts/RoomClass.h"

namespace game {

namespace {

using C = Room7_lockerManager;
constexpr room::DoorPair<C> kLocker{ROOM_FIELD(closedoor), ROOM_FIELD(opendoor),
                                    ROOM_FIELD(lockerclose)};

} // namespace

// The close-up and its plate can be destroyed because `open_locker` also ends their use in
// Describe.
void Room7_lockerManager::OpenLocker() {
    up_pushbutton.Destroy();
    upbutton.Destroy();
    kLocker.Open(*this);
}

engine::ClassInfo Room7_lockerManager::Describe() {
    using namespace room;
    const Cond unlocked = IsSet(&Global::open_locker);
    // The door starts shut on every visit, also once the letter lock is solved.
    return RoomClass<C>("Room7_lockerManager")
        .Door(kLocker, "Onclick_closedoor", "Onclick_opendoor", unlocked)
        .Panel(ROOM_FIELD(up_pushbutton), "Upbutton", "Close_pushbutton", OfferWhile(!unlocked))
        .ShownUntil(ROOM_FIELD(upbutton), unlocked)
        .Pickup(ROOM_FIELD(Item8), "OnGetitem8", 8, {.within = unlocked})
        .Sequence(ROOM_FIELD(locker_answer), ROOM_FIELD(solution), LetterButtons<C>("acefhklnpstz"),
                  {.sets = &Global::open_locker, .opened = &C::OpenLocker})
        .LeaveWithDoorsShut({{"Gotoroom7", "room7"}}, {kLocker})
        .Build();
}

} // namespace game
