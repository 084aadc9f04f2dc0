#pragma once
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"

namespace game {

class Global;
class Move;

/// The navigation arrows: one handler per destination room, all of them rows of one table in
/// MoveMethod.cpp. Each checks its gate against the progress in Global at the moment of the tap
/// and, when the gate holds, asks the room loader to place the destination. A refused tap
/// answers with the tap sound and a shake of the doorway tapped, and goes nowhere.
class MoveMethod : public engine::Controller {
  public:
    void Start() override;

    /// The two arrows that change a flag before their move, for callers in C++.
    void Gotoveranda2();
    void Gotoroom7();

    /// Registers every handler of the table.
    static engine::ClassInfo Describe();

    struct Arrow; // one row of the table

    /// A row of the table as the model of the house reads it: the handler, the room, the gate
    /// (null: always open) and the change made before the move (null: none).
    struct Doorway {
        const char* handler;
        const char* room;
        bool (*gate)(const Global&);
        void (*before)(Global&);
    };
    static std::vector<Doorway> Doorways();

  private:
    /// Follows one arrow: the gate, the change made before the move, the move.
    void Follow(const Arrow& arrow);

    Move* move = nullptr; // the room loader on the object "Move"
};

} // namespace game
