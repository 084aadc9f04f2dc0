#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The back shelf of room 10: the seed bag (item 9) hangs out of reach and comes down only with
/// item 8 selected, which it uses up.
class Back_shelfManager : public room::RoomController {
  public:
    /// Pickup object of item 9.
    engine::ObjectRef Item9;
    /// Item 8 sitting in the token box's recess, once it has let the bag down.
    engine::ObjectRef token;

    static engine::ClassInfo Describe();

  protected:
    void Restore() override;

  private:
    void OnGetItem9();
};

} // namespace game
