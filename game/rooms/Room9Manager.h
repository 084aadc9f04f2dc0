#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 9: the leaf close-up that carries the clue of room 7's picture, offered until the picture
/// is open, and the pool whose number lid is drawn until its wheels are solved.
class Room9Manager : public room::RoomController {
  public:
    /// Close-up panel of the leaf frieze, offered until `open_picture` is set.
    engine::ObjectRef up_leaf;
    /// The pool's number lid seen from the room, there until `room9num_ok` is set.
    engine::ObjectRef numlid;

    static engine::ClassInfo Describe();
};

} // namespace game
