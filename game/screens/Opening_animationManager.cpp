/*
 * Plays a sound at the start, lets named operations pause, resume and end the object's animation,
 * and loads the next scene at the end. Start fetches the pointer that pausing and resuming use, so
 * they do nothing before it.
 */
#include "game/screens/Opening_animationManager.h"

#include "engine/scene/World.h"
#include "game/core/AudioManager.h"

namespace game {

void Opening_animationManager::Start() {
    if (AudioManager::instance) AudioManager::instance->PlaySE(2);
    animator = gameObject.GetAnimation();
}

void Opening_animationManager::AnimationPause() {
    if (animator) animator->SetSpeed(0);
}

void Opening_animationManager::AnimationReStart() {
    if (animator) animator->SetSpeed(1);
}

void Opening_animationManager::AnimationEnd() {
    if (engine::SceneObject* o = gameObject.Get()) o->animation.reset();
    // Cleared along with the animation, so a later pause or resume does nothing instead of using a
    // stale pointer.
    animator = nullptr;
    world().LoadScene("Opening2Scene");
}

engine::ClassInfo Opening_animationManager::Describe() {
    return engine::ClassBuilder<Opening_animationManager>("Opening_animationManager")
        .Op("AnimationPause", &Opening_animationManager::AnimationPause)
        .Op("AnimationReStart", &Opening_animationManager::AnimationReStart)
        .Op("AnimationEnd", &Opening_animationManager::AnimationEnd)
        .Build();
}

} // namespace game
