#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The second shelf of room 2: item 4 (the screwdriver) takes the screws off the right door's
/// plate, which unlocks the right door; behind it a second screw, whose removal spends item 4 and
/// unlocks the left door.
class Room2_shelf2Manager : public room::RoomController {
  public:
    /// The two door pairs: closed and open pictures.
    engine::ObjectRef ldoor_close, ldoor_open, rdoor_close, rdoor_open;
    /// The screw plate in the shelf view that opens `up_ne`.
    engine::ObjectRef nebutton;
    /// The screw inside `up_ne2` that item 4 removes.
    engine::ObjectRef ne2;
    /// First close-up (the right door's screw plate) and second close-up (the screw behind it).
    engine::ObjectRef up_ne, up_ne2;

    static engine::ClassInfo Describe();

  private:
    /// Item 4 on the right door's plate: unlocks the right door; item 4 stays in the bar.
    void Useitem4();
    /// Item 4 on the second screw: removes it and spends item 4, which unlocks the left door.
    void Useitem4_2();
};

} // namespace game
