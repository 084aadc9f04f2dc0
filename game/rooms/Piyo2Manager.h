#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The chicks' feeder in room 10: the seed bag (item 9) used on it brings the chicks to eat.
class Piyo2Manager : public room::RoomController {
  public:
    /// The chicks at the full feeder, shown once item 9 is used.
    engine::ObjectRef piyo4;

    static engine::ClassInfo Describe();

  private:
    void Useitem9();
};

} // namespace game
