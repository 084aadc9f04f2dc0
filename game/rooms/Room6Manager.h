#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 6: a desk and two chairs with close-ups, the stand where item 6 (the bowl) is put, and the
/// veranda door, locked by a keypad; once its code is entered the door opens and shuts on taps and
/// its state is saved.
class Room6Manager : public room::RoomController {
  public:
    /// Close-up panels of the desk and the two chairs.
    engine::ObjectRef up_desk, up_chair1, up_chair2;
    /// Item 6 in place, shown once it has been used here.
    engine::ObjectRef bowl;
    /// The veranda door, closed and open.
    engine::ObjectRef closedoor, opendoor;
    /// The rain seen through the veranda doorway, until the awning is out.
    engine::ObjectRef doorway_rain;
    /// Close-up panel of the keypad.
    engine::ObjectRef up_door;
    /// The keypad's display.
    engine::ObjectRef numText;
    /// The code that opens the door, as long as the display's authored text.
    std::string answer;
    /// Position of the next display character a digit key fills.
    int num_counter = 0;
    /// The display's authored text, taken when the room is created.
    std::string default_string;

    static engine::ClassInfo Describe();

  protected:
  private:
    void Useitem6();
    void OpenVerandaDoor();
    void Onclick_closedoor();
    void Onclick_opendoor();
    void ShowKeypad();
};

} // namespace game
