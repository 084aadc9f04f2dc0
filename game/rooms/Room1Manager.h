#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/Controller.h"
#include "engine/scene/ObjectRef.h"

namespace game {

class Item;

/// Room 1: the sofa close-up with item 1 between its cushions, and the chick `piyo`, which
/// leaves once the two halves of the medallion (items 1 and 2) have been joined into item 3.
class Room1Manager : public engine::Controller {
  public:
    /// Close-up panel of the sofa.
    engine::ObjectRef room1_sofa;
    /// The chick of room 1, shown until item 3 has been obtained.
    engine::ObjectRef piyo;
    /// Pickup object of item 1.
    engine::ObjectRef Item1;

    void Start() override;

    /// Opens the sofa close-up while it still has something to offer.
    void Sofabutton();
    void Close_room1sofa();
    /// Takes item 1, or item 3 in place of both halves when item 2 is already found.
    void OnGetItem1();

    static engine::ClassInfo Describe();

  private:
    Item* item = nullptr;
};

} // namespace game
