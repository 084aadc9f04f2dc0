#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 1: the sofa close-up with item 1 between its cushions, and the chick `piyo`, which
/// leaves once the two halves of the medallion (items 1 and 2) have been joined into item 3.
class Room1Manager : public room::RoomController {
  public:
    /// Close-up panel of the sofa; offered until item 1 is found and the table box is open.
    engine::ObjectRef room1_sofa;
    /// The chick of room 1, shown until item 3 has been obtained.
    engine::ObjectRef piyo;
    /// Pickup object of item 1; taking it with item 2 found gives item 3.
    engine::ObjectRef Item1;
    /// The table box drawn open in the room view, once its lock is solved.
    engine::ObjectRef box_open;

    static engine::ClassInfo Describe();
};

} // namespace game
