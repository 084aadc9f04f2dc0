#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The colour lock of room 3: five rows a to e, each showing one of six colours; a tap steps a
/// row w -> b -> g -> p -> r -> y -> w, and Ok with the right colours opens
/// the compartment's door on item 5.
class Room3_unManager : public room::RoomController {
  public:
    /// Pickup object of item 5; shown once the lock has opened.
    engine::ObjectRef Item5;
    /// The shut door of the compartment that holds item 5; gone once the lock has opened.
    engine::ObjectRef door;
    /// The rows' colour pictures "a_w" .. "e_y" and their answers "ua_answer" .. "ue_answer".
    ColorGridLock grid;
    /// The colours of rows a to e that open the lock, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  private:
    void RevealItem();
};

} // namespace game
