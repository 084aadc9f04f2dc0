#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/SmallFunction.h"
#include "engine/scene/Controller.h"
#include "game/rooms/Feedback.h"
#include "game/rooms/parts/Effects.h"

namespace game {

class Item;
class Move;

namespace room {

class RoomController;

/// What a room class's parts do when one of its controllers is created: built once per class by
/// RoomClass and shared by every controller of that class.
struct RoomRecipe {
    using Step = engine::SmallFunction<void(RoomController&)>;
    /// Run as soon as the template is created, in declaration order.
    std::vector<Step> awake;
    /// Run at start-up, in declaration order, before the room's own Restore.
    std::vector<Step> start;
    /// Every handler the parts registered, by name, for the room's own code to run (Run).
    std::map<std::string, Step> handlers;
    /// Whether start-up finds the inventory bar ("Item") and the room loader ("Move").
    bool findsItem = false;
    bool findsMove = false;
};

/// Base of every room controller. Its start-up runs the steps of the parts its class declares,
/// then the room's own Restore, then finds the inventory bar and the room loader where the
/// parts or the room need them. A room overrides only what is special to it; the saved progress
/// changes only through the effects its parts perform.
class RoomController : public engine::Controller {
  public:
    void Awake() final;
    void Start() final;

    /// True when item `n` is the selected item of the inventory bar.
    bool Selected(int n) const;

    /// The marks of the room's sequence lock, where it has one (laid out by its part).
    PressMarks pressMarks;

  protected:
    /// The room's own steps after its parts' start-up steps.
    virtual void Restore() {}
    /// Runs the handler `op` as a tap on its button would (for a room whose own timing ends a
    /// step, such as an animation that ends). An unknown name writes one error line.
    void Run(const std::string& op);
    /// Shows item `n` in the inventory bar with the alternate icon `image` (the picture only;
    /// the progress is not touched). Nothing happens where the class finds no bar.
    void ChangeBarIcon(int n, const std::string& image) const;

  private:
    template <class C> friend class RoomClass;
    friend void PerformAll(RoomController& c, const Effects& effects);
    /// Performs one declared change of the progress.
    void Perform(const Effect& e);
    std::shared_ptr<const RoomRecipe> recipe_;
    /// The inventory bar and the room loader, once found (null when the class needs none or the
    /// scene has none).
    Item* item_ = nullptr;
    Move* move_ = nullptr;
};

/// Performs the effects in order, as the room's parts do.
void PerformAll(RoomController& c, const Effects& effects);

/// Writes one line to the error log of the controller's world.
void LogError(const RoomController& c, const std::string& line);

} // namespace room
} // namespace game
