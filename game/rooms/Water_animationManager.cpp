/*
 * Plays the water sound, watches the template's animation and leaves for veranda1 when it ends.
 * Restore() fetches the animation and Update() polls it; the polling and the animation's own event
 * both lead to the AnimationEnd operation, which ended_ limits to one run per visit.
 */
#include "game/rooms/Water_animationManager.h"

#include "engine/scene/Components.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/rooms/parts/RoomClass.h"

namespace game {

void Water_animationManager::Restore() {
    animator = gameObject.GetAnimation();
    engine::Audio* audio = world().services().audio;
    if (audio && !waterSound.path.empty() && AudioManager::instance && AudioManager::instance->se)
        audio->PlayEffect(waterSound);
}

void Water_animationManager::Update() {
    if (ended_) return;
    // Goes through Run() because the move to veranda1 and the once flag belong to the operation;
    // calling the method directly would only remove the animation.
    if (!animator || animator->finished) Run("AnimationEnd");
}

void Water_animationManager::AnimationEnd() {
    if (engine::SceneObject* o = gameObject.Get()) o->animation.reset();
    animator = nullptr;
}

void Water_animationManager::AnimationPause() {
    if (animator) animator->SetSpeed(0);
}

void Water_animationManager::AnimationReStart() {
    if (animator) animator->SetSpeed(1);
}

engine::ClassInfo Water_animationManager::Describe() {
    using namespace room;
    using C = Water_animationManager;
    return RoomClass<C>("Water_animationManager")
        .Field(ROOM_FIELD(waterSound))
        // Once per visit, by the animation's end or its event, back to the veranda.
        .Op("AnimationEnd", &C::AnimationEnd,
            Does<C>{.effects = {GoTo("veranda1")}, .once = &C::ended_})
        .Op("AnimationPause", &C::AnimationPause)
        .Op("AnimationReStart", &C::AnimationReStart)
        .Build();
}

} // namespace game
