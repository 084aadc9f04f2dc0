#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 2: the painting (half of the table box's clue) and the table with the cake (the cake
/// box's clue); each close-up is offered only until its puzzle is solved.
class Room2Manager : public room::RoomController {
  public:
    /// Close-up panel of the painting; offered until the table box of room 1 is open.
    engine::ObjectRef up_picture;
    /// Close-up panel of the table; offered until the cake box is open.
    engine::ObjectRef up_table;
    /// The locks the cabinets show until they are open: the first one's keyhole plate (item 0)
    /// and the second one's screwed plate (item 4), as on the shelves.
    engine::ObjectRef shelf1_keyhole, shelf2_plate;

    static engine::ClassInfo Describe();
};

} // namespace game
