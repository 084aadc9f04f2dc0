#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/SequenceLock.h"

namespace game {

/// The lamp of room 4: three symbol buttons (a sun, a moon, a star) whose presses form a sequence;
/// the right six in a row light the lamp.
class Room4_lampManager : public engine::Controller {
  public:
    /// The lit lamp.
    engine::ObjectRef lamp_on;
    /// The symbols pressed so far, oldest first; starts each visit with its authored value.
    std::string lamp_answer;

    /// The six presses that light the lamp (drawn where item 3 sits in room 3).
    static constexpr const char* kSolution = "acbcab";

    Room4_lampManager();
    void Start() override;

    void Onclick_a();
    void Onclick_b();
    void Onclick_c();

    static engine::ClassInfo Describe();

  private:
    void Press(const char* token);

    SequenceLock lock;
};

} // namespace game
