#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// Room 7: the door to room 8 and the ceiling ladder, which item 11 opens for good, and the
/// painting whose leaf lock (four leaf buttons that turn it) opens it like a cupboard door,
/// uncovering items 12 and 13.
class Room7Manager : public room::RoomController {
  public:
    /// Close-up panel of the shut door, where item 11 is used.
    engine::ObjectRef up_closedoor;
    /// The door, shut and open.
    engine::ObjectRef closedoor, opendoor;
    /// Close-up panel of the painting and its four leaf buttons.
    engine::ObjectRef up_picture;
    /// The painting, turned by every leaf press; it covers items 12 and 13.
    engine::ObjectRef picture1;
    /// The painting swung open on its hinge, the niche behind it.
    engine::ObjectRef picture2;
    /// The painting as the room view shows it; it hangs at the angle its close-up turns it to.
    engine::ObjectRef picture;
    /// The locker's letter plate as the room view shows it, there until the letter lock opens.
    engine::ObjectRef letterplate;
    /// Light through the open ceiling lid at the top of the ladder, once the lid is open.
    engine::ObjectRef ceiling_open;
    /// Pickup objects of items 12 and 13, in the niche behind the painting.
    engine::ObjectRef Item12, Item13;
    /// The leaves pressed so far, oldest first; starts each visit with its authored value.
    std::string leaf_answer;
    /// The leaves that open the painting, authored with the template.
    std::string solution;
    /// True while the painting stands open in this visit.
    bool openpicture = false;

    static engine::ClassInfo Describe();

  protected:
    void Restore() override;

  private:
    void Useitem11();
    void TurnClockwise();
    void TurnCounterClockwise();
    void Onclick_picture1();
    void Onclick_picture2();
    void Close_uppicture();
    void OpenPicture();
    void SwingOpen();
    void SwingShut();
};

} // namespace game
