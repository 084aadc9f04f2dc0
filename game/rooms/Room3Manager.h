#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 3: a shelf close-up, the spot where item 3 is put in place, the door that item 5 opens
/// and a number close-up offered until the door to room 6 is open.
class Room3Manager : public room::RoomController {
  public:
    /// Close-up panel of the shelf.
    engine::ObjectRef room3_shelf;
    /// Item 3 in place; shown once item 3 has been used here.
    engine::ObjectRef b;
    /// The closed door; tapping it opens `up_closedoor`.
    engine::ObjectRef closedoor;
    /// The open door.
    engine::ObjectRef opendoor;
    /// Close-up of the closed door; item 5 is used on it.
    engine::ObjectRef up_closedoor;
    /// Close-up panel of a number; offered until `room6_open` is set.
    engine::ObjectRef upnum;
    /// Drawn over the colour cabinet once its lock has opened: the cells at the code, the
    /// compartment open.
    engine::ObjectRef cabinet_open;
    /// Item 5 in the open compartment, drawn while the lock is open and the key not yet taken.
    engine::ObjectRef cabinet_key;

    static engine::ClassInfo Describe();

  private:
    /// Puts item 3 in place.
    void Useitem3();
    /// Opens the door for good with item 5.
    void Useitem5();
};

} // namespace game
