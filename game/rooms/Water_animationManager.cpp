/*
 * Plays the water sound and leaves for veranda1 on whichever comes first: a call of AnimationEnd,
 * or Update finding the animation finished or absent. Restore has to run before Update, because it
 * fetches the animator that Update tests.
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
    if (!animator || animator->finished) AnimationEnd();
}

void Water_animationManager::AnimationEnd() {
    if (ended_) return;
    // Set before the move, so that a second call, from Update or from the template, cannot ask for
    // the room again.
    ended_ = true;
    if (engine::SceneObject* o = gameObject.Get()) o->animation.reset();
    // The animation it pointed to was just reset; with null here, a late pause or restart does
    // nothing.
    animator = nullptr;
    MoveTo("veranda1");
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
        .Op("AnimationEnd", &C::AnimationEnd)
        .Moves("AnimationEnd", "veranda1")
        .Op("AnimationPause", &C::AnimationPause)
        .Op("AnimationReStart", &C::AnimationReStart)
        .FindsMove()
        .Build();
}

} // namespace game
