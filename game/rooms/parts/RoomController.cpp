/*
 * Runs the start-up steps that controllers of one room class share through their recipe, and
 * forwards item and room requests to the objects found at start-up.
 */
#include "game/rooms/parts/RoomController.h"

#include "engine/scene/World.h"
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
    Restore();
    // Start looks these up last, so the steps and Restore above cannot rely on item or move being
    // set.
    if (recipe_ && recipe_->findsItem) item = engine::GetController<Item>(world().Find("Item"));
    if (recipe_ && recipe_->findsMove) move = engine::GetController<Move>(world().Find("Move"));
}

bool RoomController::Selected(int n) const {
    return item && item->IsSelected(n);
}

void RoomController::Spend(int n) const {
    if (item) item->OnUse(n);
}

void RoomController::MoveTo(const char* name) const {
    if (move) move->OnMove(name);
}

} // namespace game::room
