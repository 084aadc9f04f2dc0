#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/ColorGridLock.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The table box of room 1: a colour grid of six rows a to f, each showing one of six colours;
/// a tap steps a row w -> p -> r -> y -> b -> g -> w, and Ok with the right colours opens the lid
/// over item 0.
class Room1_tableManager : public room::RoomController {
  public:
    /// The closed and the open lid of the box.
    engine::ObjectRef closelid, openlid;
    /// Pickup object of item 0, inside the box.
    engine::ObjectRef Item0;
    /// The rows' colour pictures "aw" .. "fg" and their answers "a_answer" .. "f_answer".
    ColorGridLock grid;
    /// The colours of rows a to f that open the box, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  private:
    void OpenBox();
};

} // namespace game
