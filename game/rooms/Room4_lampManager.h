#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The lamp of room 4: three symbol buttons (a sun, a moon, a star) whose presses form a sequence;
/// the right six in a row light the lamp.
class Room4_lampManager : public room::RoomController {
  public:
    /// The lit lamp.
    engine::ObjectRef lamp_on;
    /// The symbols pressed so far, oldest first; starts each visit with its authored value.
    std::string lamp_answer;
    /// The presses that light the lamp, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  private:
    void LightLamp();
};

} // namespace game
