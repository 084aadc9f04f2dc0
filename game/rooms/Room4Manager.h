#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 4's room view: the lamp, lit once its sequence is solved, and the clock's knobs that show
/// once the clock's cover is off. It has no handlers.
class Room4Manager : public room::RoomController {
  public:
    /// The lamp, unlit.
    engine::ObjectRef lamp1;
    /// The lamp, lit.
    engine::ObjectRef lamp2;
    /// Shown exactly when the clock's cover is off (`room4cover_ok`).
    engine::ObjectRef five_button;
    /// Drawn over the lid once the dials are solved, as the clock close-up draws it.
    engine::ObjectRef five_button_solved;

    static engine::ClassInfo Describe();
};

} // namespace game
