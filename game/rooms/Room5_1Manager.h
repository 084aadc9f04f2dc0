#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 5, first view: the door to room 6, locked by a direction lock of four arrow buttons round
/// a wheel that each press turns, and the floor opening under the room 7 ceiling lid.
class Room5_1Manager : public room::RoomController {
  public:
    /// Close-up panel of the direction lock (the four arrows and the wheel).
    engine::ObjectRef up_button;
    /// The wheel that every arrow press turns by 10 degrees.
    engine::ObjectRef wbutton;
    /// The needle of the wheel on the shut door in the room view, turned with `wbutton`.
    engine::ObjectRef door_wheel;
    /// The door to room 6, closed and open.
    engine::ObjectRef closedoor, opendoor;
    /// The opening in the floor, shown once the ceiling lid of room 7 is open.
    engine::ObjectRef open_floor;
    /// The arrows pressed so far, oldest first; starts each visit with its authored value.
    std::string w_answer;
    /// The arrows that open the door, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  private:
    void TurnLeft();
    void TurnRight();
    void OpenDoor();
};

} // namespace game
