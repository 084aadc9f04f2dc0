#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Controller.h"
#include "game/rooms/Feedback.h"

namespace game {

class Item;
class Move;

namespace room {

class RoomController;

/// What a room class's parts do when one of its controllers is created: built once per class by
/// RoomClass and shared by every controller of that class.
struct RoomRecipe {
    using Step = std::function<void(RoomController&)>;
    /// Run as soon as the template is created, in declaration order.
    std::vector<Step> awake;
    /// Run at start-up, in declaration order, before the room's own Restore.
    std::vector<Step> start;
    /// Whether start-up finds the inventory bar ("Item") and the room loader ("Move").
    bool findsItem = false;
    bool findsMove = false;
};

/// Base of every room controller. Its start-up runs the steps of the parts its class declares,
/// then the room's own Restore, then finds the inventory bar and the room loader where the
/// parts or the room need them. A room overrides only what is special to it.
class RoomController : public engine::Controller {
  public:
    void Awake() final;
    void Start() final;

    /// The inventory bar, once found (null when the class needs none or the scene has none).
    Item* item = nullptr;
    /// The room loader, once found (null when the class needs none or the scene has none).
    Move* move = nullptr;

    /// True when item `n` is the selected item of the inventory bar.
    bool Selected(int n) const;
    /// Spends item `n` through the inventory bar (clears the selection, frees its slot, saves).
    void Spend(int n) const;
    /// Places room `name` through the room loader.
    void MoveTo(const char* name) const;

    /// The marks of the room's sequence lock, where it has one (laid out by its part).
    PressMarks pressMarks;

  protected:
    /// The room's own steps after its parts' start-up steps.
    virtual void Restore() {}

  private:
    template <class C> friend class RoomClass;
    std::shared_ptr<const RoomRecipe> recipe_;
};

} // namespace room
} // namespace game
