#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The entrance of room 6: a memo close-up, offered until the stone wall of the veranda is
/// solved. Its front door leads out to the garden side of the veranda.
class Room6_entranceManager : public room::RoomController {
  public:
    /// Close-up panel of the memo.
    engine::ObjectRef up_memo;
    /// The rain seen through the front door, until the awning is out.
    engine::ObjectRef frontdoor_rain;

    static engine::ClassInfo Describe();
};

} // namespace game
