#pragma once
#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The item view of the memo (item 13): a folded sheet whose first tap turns it to its second
/// page for good (saved), where the pool's digits are written.
class Item13Manager : public room::RoomController {
  public:
    /// The memo's first (folded) and second (opened) page.
    engine::ObjectRef memo1, memo2;

    static engine::ClassInfo Describe();

  private:
    void Onclick_memo1();
};

} // namespace game
