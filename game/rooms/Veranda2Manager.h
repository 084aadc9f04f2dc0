#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The garden side of the veranda: a stone wall whose six stones form a sequence lock; solving it
/// shows a push button that rolls out the awning, stops the rain and reveals item 7. The veranda
/// door is seen from outside while it is shut, and a tube follows item 15.
class Veranda2Manager : public room::RoomController {
  public:
    /// Close-up panel of the stone wall.
    engine::ObjectRef up_wall;
    /// The push button, shown once the wall is solved: on the wall in the room view and under
    /// the stones in the close-up, where the solving press is seen.
    engine::ObjectRef pushbutton, wall_pushbutton;
    /// The awning rolled up and rolled out.
    engine::ObjectRef eaves1, eaves2;
    /// The rain, until the push button.
    engine::ObjectRef rain_verabda2;
    /// The veranda door seen shut from outside, shown while it is not open.
    engine::ObjectRef veranda_closedoor;
    /// The tube before and after item 15 is used in the stone box.
    engine::ObjectRef tube1, tube2;
    /// The stones pressed so far, oldest first; starts each visit with its authored value.
    std::string wall_answer;
    /// The stones that show the push button, authored with the template.
    std::string solution;
    /// Pickup object of item 7.
    engine::ObjectRef Item7;
    /// The way back: in by the front door while the veranda door is shut, and back up onto
    /// veranda 1, where the player came from, while it stands open.
    engine::ObjectRef ArrowLeft, ArrowLeft_veranda;

    static engine::ClassInfo Describe();

  private:
    void ShowPushButton();
    void Onclick_pushbutton();
};

} // namespace game
