#pragma once
#include <string>

#include "engine/data/Registry.h"
#include "engine/scene/ObjectRef.h"
#include "game/rooms/parts/RoomController.h"

namespace game {

/// The item view of the box (item 10): six symbol buttons on its front open the lid (a sequence
/// lock whose buffer starts afresh with every opening of the view); item 11 lies inside, and
/// taking it spends the box and closes this view.
class Item10Manager : public room::RoomController {
  public:
    /// The box's lid, there until the lock is solved.
    engine::ObjectRef lid;
    /// Pickup object of item 11, shown once the lid is gone.
    engine::ObjectRef Item11;
    /// Buffer of the box lock; holds its authored starting value on each opening of the view.
    std::string box_answer;
    /// The symbols that open the lid, authored with the template.
    std::string solution;

    static engine::ClassInfo Describe();

  protected:
    void Restore() override;

  private:
    void OpenBox();
    void OnGetitem11();
};

} // namespace game
