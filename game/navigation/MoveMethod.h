#pragma once
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "game/rooms/parts/Cond.h"

namespace game {

class Global;
class Move;

/// The navigation arrows: one handler per destination room, all of them rows of one table in
/// MoveMethod.cpp. Each checks its gate against the progress in Global at the moment of the tap
/// and, when the gate holds, asks the room loader to place the destination. A refused tap
/// answers silently with a shake of the doorway tapped, and goes nowhere. On start it raises the
/// room's arrows and close controls above the room's art (RaiseControls).
class MoveMethod : public engine::Controller {
  public:
    void Start() override;

    /// Draws the controls under `root` (buttons drawn from a "ui/" sprite that go somewhere or
    /// close something: the arrows, the close buttons) above their siblings, so that no picture
    /// of the room (an open door, a lid) lies over them or takes their taps. A sibling as large
    /// as their parent (a close-up) stays above the controls before it; the controls keep their
    /// order among themselves.
    static void RaiseControls(engine::World& world, const engine::ObjectRef& root);

    /// The two arrows that change a flag before their move, for callers in C++.
    void Gotoveranda2();
    void Gotoroom7();

    /// Registers every handler of the table.
    static engine::ClassInfo Describe();

    struct Arrow; // one row of the table

    /// A row of the table as the model of the house reads it: the handler, the room, the gate
    /// (empty: always open) and the flag set before the move while `markWhen` holds (null:
    /// none).
    struct Doorway {
        const char* handler;
        const char* room;
        room::Cond gate;
        bool Global::*mark;
        room::Cond markWhen;
        room::Cond worth; // its sparkle shows while the gate and this hold (empty: the gate alone)
    };
    static std::vector<Doorway> Doorways();

  private:
    /// Follows one arrow: the gate, the change made before the move, the move.
    void Follow(const Arrow& arrow);

    Move* move = nullptr; // the room loader on the object "Move"
};

} // namespace game
