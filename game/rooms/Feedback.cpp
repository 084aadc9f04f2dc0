#include "game/rooms/Feedback.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/rooms/RoomSupport.h"
#include "game/rooms/parts/PartRules.h"

namespace game::room {

void CloseAfterBeat(const engine::Controller& owner, const engine::ObjectRef& panel) {
    owner.Invoke(kOpeningBeat, [panel] { panel.Hide(); });
}

namespace {

void Wobble(const engine::ObjectRef& thing) {
    engine::World* world = thing.world();
    if (!world || !thing.Alive()) return;
    // Turns summing to nothing, 50 ms apart: the object ends where it stood.
    static constexpr float kTurns[] = {4, -8, 8, -4};
    thing.Rotate(kTurns[0]);
    for (int i = 1; i < 4; ++i) {
        float turn = kTurns[i];
        world->Invoke(thing, 0.05f * static_cast<float>(i), [thing, turn] { thing.Rotate(turn); });
    }
}

} // namespace

void Refuse(const engine::ObjectRef& thing) {
    PlaySE(kTap);
    Wobble(thing);
}

void RefuseButtonsOf(engine::World& world, const std::string& op) {
    PlaySE(kTap);
    std::vector<engine::ObjectRef> tapped;
    world.Walk([&](engine::SceneObject& o) {
        if (!o.destroyed && o.button && o.button->onClick.op == op && o.self.IsShownInHierarchy())
            tapped.push_back(o.self);
    });
    for (const engine::ObjectRef& t : tapped)
        Wobble(t);
}

} // namespace game::room
