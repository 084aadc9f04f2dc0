#include "game/rooms/Feedback.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/rooms/RoomSupport.h"
#include "game/rooms/parts/PartRules.h"

namespace game::room {

namespace {

// Only the drawing shakes: the object, its hit test and the game's state stay as they are.
void Shake(const engine::ObjectRef& thing) {
    if (engine::World* world = thing.world(); world && thing.Alive())
        world->motion().Shake(thing, world->Time());
}

} // namespace

void CloseAfterBeat(const engine::Controller& owner, const engine::ObjectRef& panel) {
    owner.Invoke(kOpeningBeat, [panel] { panel.Hide(); });
}

void Refuse(const engine::ObjectRef& thing) {
    PlaySE(kTap);
    Shake(thing);
}

void RefuseButtonsOf(engine::World& world, const std::string& op) {
    PlaySE(kTap);
    world.Walk([&](engine::SceneObject& o) {
        if (!o.destroyed && o.button && o.button->onClick.op == op && o.self.IsShownInHierarchy())
            Shake(o.self);
    });
}

} // namespace game::room
