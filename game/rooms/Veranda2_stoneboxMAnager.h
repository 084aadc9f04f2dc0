#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The stone box of the veranda: item 15 opens the tube that closes it, and item 16 lies under
/// the closed tube.
class Veranda2_stoneboxMAnager : public room::RoomController {
  public:
    /// The tube, closed and opened by item 15.
    engine::ObjectRef up_tube1, up_tube2;
    /// Pickup object of item 16, under the closed tube.
    engine::ObjectRef Item16;

    static engine::ClassInfo Describe();

  private:
    void Useitem15();
};

} // namespace game
