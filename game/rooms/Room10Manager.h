#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 10: the bookshelf close-up, and the chicks, which sit on their cushion until the seed bag
/// (item 9) is found, crowd round the player while it is carried and go to their feeder once it
/// is used there, fetching the box (item 10) from the bookshelf to the cushion.
class Room10Manager : public room::RoomController {
  public:
    /// Close-up panel of the bookshelf.
    engine::ObjectRef up_shelf;
    /// The chicks on their cushion (before item 9) and following the player (item 9 carried).
    engine::ObjectRef piyo3, piyo4;
    /// Pickup object of item 10, shown once item 9 is used.
    engine::ObjectRef Item10;
    /// Item 10 at the end of the books, in the room and in the close-up, until the fed chicks
    /// fetch it to their cushion (item 9 used).
    engine::ObjectRef shelf_box, up_shelf_box;
    /// The seed bag drawn on the high shelf until item 9 is taken from the back shelf.
    engine::ObjectRef seedbag;
    /// The chicks peeping out of their house, once the seeds are in its feeder.
    engine::ObjectRef hut_chicks;
    /// Item 8 in the back shelf's token box, once it has let the seed bag down.
    engine::ObjectRef token;

    static engine::ClassInfo Describe();

  protected:
};

} // namespace game
