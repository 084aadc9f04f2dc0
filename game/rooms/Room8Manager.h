#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 8: the door to the exit with three sun sockets on its frame. Items 12, 14 and 16 are
/// placed in their sockets on the door's close-up, in any order; the third opens the door.
class Room8Manager : public room::RoomController {
  public:
    /// The door, shut and open.
    engine::ObjectRef closedoor, opendoor;
    /// Close-up panel of the shut door, where the three items are used.
    engine::ObjectRef up_closedoor;
    /// The suns on the door frame of the room view, once item 12, 14 and 16 is used.
    engine::ObjectRef sun1, sun2, sun3;
    /// The same suns in their sockets on the close-up.
    engine::ObjectRef up_sun1, up_sun2, up_sun3;

    static engine::ClassInfo Describe();

  private:
    void ShowSun(int item);
    void OpenOnceAllPlaced();
};

} // namespace game
