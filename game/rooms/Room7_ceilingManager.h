#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The ceiling of room 7 seen from the top of its ladder: a lid that one tap opens for good,
/// which also opens the floor of room 5_1 above it.
class Room7_ceilingManager : public room::RoomController {
  public:
    /// The lid, shut and opened.
    engine::ObjectRef close_lid, open_lid;

    static engine::ClassInfo Describe();

  private:
    void Onclick_closelid();
};

} // namespace game
