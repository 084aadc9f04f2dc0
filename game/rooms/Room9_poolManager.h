#pragma once
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The pool of room 9: six digit wheels under a lid on its rim (their digits kept in the game
/// state while the app runs, apart from room 5's); opening them spends the memo (item 13) and
/// uncovers item 14. Item 15 lies in the drain hole from the start.
class Room9_poolManager : public room::RoomController {
  public:
    /// The six wheel faces, index 0..5.
    std::vector<engine::ObjectRef> room9num_text;
    /// Close-up panels of the pool, its drain hole and the wheels.
    engine::ObjectRef up_pool, up_hole, up_num;
    /// The lid over the wheels, there until they are solved; the open recess shown afterwards.
    engine::ObjectRef num_lid, after_lid;
    /// Pickup objects of items 14 (under the lid) and 15 (in the drain hole).
    engine::ObjectRef Item14, Item15;
    /// The six digits that open the lid, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  private:
    void Upbutton();
    void OpenLid();
};

} // namespace game
