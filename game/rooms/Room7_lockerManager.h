#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The locker of room 7 up close: its door, locked by a letter lock of twelve letter keys on the
/// door's plate, and item 8 inside. The back button shuts an open door before it leaves.
class Room7_lockerManager : public room::RoomController {
  public:
    /// Close-up panel of the letter lock, carrying its twelve letter keys.
    engine::ObjectRef up_pushbutton;
    /// The lock plate on the door that opens `up_pushbutton`, until the lock is solved.
    engine::ObjectRef upbutton;
    /// The locker door, shut and open.
    engine::ObjectRef closedoor, opendoor;
    /// Pickup object of item 8, on the locker's shelf behind the door.
    engine::ObjectRef Item8;
    /// The letters pressed so far, oldest first; starts each visit with its authored value.
    std::string locker_answer;
    /// The letters that open the locker, authored with the template.
    std::string solution;
    /// True while the locker door is shut.
    bool lockerclose = true;

    static engine::ClassInfo Describe();

  private:
    void OpenLocker();
};

} // namespace game
