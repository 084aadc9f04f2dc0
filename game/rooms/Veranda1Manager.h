#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The veranda by the house: rain until the awning is rolled out, a close-up of the drain under
/// the floor, and the lever close-up: item 7 fits the lever onto its spot, and pulling it drains
/// the water in front of the door to room 7 (through the water animation).
class Veranda1Manager : public room::RoomController {
  public:
    /// Close-up panels of the drain under the floor and of the lever.
    engine::ObjectRef up_under, up_lever;
    /// Rain over the veranda, the drain and the lever, until the awning is out.
    engine::ObjectRef rain, rain_under, lever_rain;
    /// The awning and the drip from its edge, once it is out.
    engine::ObjectRef eaves3, rain2;
    /// The empty lever spot, where item 7 is used.
    engine::ObjectRef lever3;
    /// The fitted lever, up; a tap on `lever_r` pulls it.
    engine::ObjectRef lever1, lever_r;
    /// The lever pulled down.
    engine::ObjectRef lever2, lever_l;
    /// The water in front of the door to room 7, until the lever is pulled.
    engine::ObjectRef water;
    /// The door to room 7, shown once the lever is pulled.
    engine::ObjectRef room7button;
    /// The lever as the room view shows it in the post: fitted (up), then pulled.
    engine::ObjectRef leverbox_fitted, leverbox_pulled;
    /// The drain channel under the deck once the lever is pulled: gate raised, channel dry.
    engine::ObjectRef under_drained;

    static engine::ClassInfo Describe();

  protected:
  private:
    void Useitem7();
    void Onclick_lever_r();
};

} // namespace game
