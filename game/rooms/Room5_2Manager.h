#pragma once
#include <string>
#include <vector>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 5, second view: a window close-up offered until the door to room 6 is open, and a desk
/// drawer locked by four digit wheels (their digits kept in the game state while the app runs);
/// the open drawer holds item 6.
class Room5_2Manager : public room::RoomController {
  public:
    /// The four wheel faces, index 0..3.
    std::vector<engine::ObjectRef> num_text;
    /// The four windows of the lock in the room view, showing what the wheels show.
    std::vector<engine::ObjectRef> drawer_digits;
    /// Close-up panel of the window, offered until `room6_open` is set.
    engine::ObjectRef upw;
    /// Close-up panel of the wheels, offered until they open the drawer; it closes by itself a
    /// beat after they do.
    engine::ObjectRef up_num;
    /// The open drawer, shown once the wheels are solved; item 6 lies in it.
    engine::ObjectRef opendrawer;
    /// Pickup object of item 6.
    engine::ObjectRef Item6;
    /// The digits that open the drawer, authored with the template.
    std::string solution;

    /// Keeps the room view's windows on the wheels' digits.
    void Update() override;

    static engine::ClassInfo Describe();

  private:
    void OpenDrawer();
};

} // namespace game
