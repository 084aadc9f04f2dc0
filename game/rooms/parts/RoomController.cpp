/*
 * Drives a room from its shared recipe: creation and start-up run the recipe's steps on this
 * controller, and Run looks up later actions by name. Steps that carry effects reach the saved
 * progress through PerformAll, which hands them one by one to Perform. The bar and loader pointers
 * are filled last in Start, and code using them tolerates null.
 */
#include "game/rooms/parts/RoomController.h"

#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "game/inventory/Item.h"
#include "game/navigation/Move.h"

namespace game::room {

void RoomController::Awake() {
    if (!recipe_) return;
    for (const auto& step : recipe_->awake)
        step(*this);
}

void RoomController::Start() {
    if (recipe_)
        for (const auto& step : recipe_->start)
            step(*this);
    // Runs even without a recipe. The item and move pointers are not yet set here, so Selected
    // returns false and Place, Spend and Move effects do nothing.
    Restore();
    if (recipe_ && recipe_->findsItem) item_ = engine::GetController<Item>(world().Find("Item"));
    if (recipe_ && recipe_->findsMove) move_ = engine::GetController<Move>(world().Find("Move"));
}

bool RoomController::Selected(int n) const {
    return item_ && item_->IsSelected(n);
}

void RoomController::ChangeBarIcon(int n, const std::string& image) const {
    if (item_) item_->OnChangeIconImage(n, image);
}

void RoomController::Run(const std::string& op) {
    if (recipe_)
        if (auto it = recipe_->handlers.find(op); it != recipe_->handlers.end()) {
            it->second(*this);
            return;
        }
    // Also reached when there is no recipe at all.
    LogError(*this, "a room ran the handler '" + op + "', which its class does not register");
}

void PerformAll(RoomController& c, const Effects& effects) {
    for (const Effect& e : effects)
        c.Perform(e);
}

void RoomController::Perform(const Effect& e) {
    Global* g = Global::instance;
    switch (e.kind) {
    case Effect::Kind::Set:
        // The effect carries a pointer to a Global member, so one case serves whichever flag it
        // names.
        if (g) g->*e.flag = true;
        break;
    case Effect::Kind::Clear:
        if (g) g->*e.flag = false;
        break;
    case Effect::Kind::Place:
        if (item_) item_->OnGet(e.item);
        break;
    case Effect::Kind::Spend:
        if (item_) item_->OnUse(e.item);
        break;
    case Effect::Kind::Move:
        if (move_) move_->OnMove(e.room);
        break;
    case Effect::Kind::Save:
        if (g) g->OnSave();
        break;
    }
}

void LogError(const RoomController& c, const std::string& line) {
    if (!c.gameObject.world()) return;
    if (engine::Log* log = c.world().services().log) log->Error(line);
}

} // namespace game::room
