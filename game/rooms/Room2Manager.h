#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

/// Room 2: the painting (half of the table box's clue) and the table with the cake (the cake
/// box's clue); each close-up is offered only until its puzzle is solved.
class Room2Manager : public engine::Controller {
  public:
    /// Close-up panel of the painting; offered until the table box of room 1 is open.
    engine::ObjectRef up_picture;
    /// Close-up panel of the table; offered until the cake box is open.
    engine::ObjectRef up_table;

    void Start() override;

    void Picturebutton();
    void Close_uppicture();
    void Tablebutton();
    void Close_uptable();

    static engine::ClassInfo Describe();
};

} // namespace game
