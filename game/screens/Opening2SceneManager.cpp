/*
 * Handles the start button by switching the sound over, loading the game scene and then requesting
 * the banner. The audio and ad managers are each optional, and the scene is loaded without them
 * too.
 */
#include "game/screens/Opening2SceneManager.h"

#include "engine/scene/World.h"
#include "game/core/AdMobManager.h"
#include "game/core/AudioManager.h"

namespace game {

void Opening2SceneManager::Startbutton() {
    if (AudioManager::instance) {
        AudioManager::instance->StopSE();
        AudioManager::instance->PlayBGM(0);
    }
    world().LoadScene("GameScene");
    if (AdMobManager::instance) AdMobManager::instance->RequestBanner();
}

engine::ClassInfo Opening2SceneManager::Describe() {
    return engine::ClassBuilder<Opening2SceneManager>("Opening2SceneManager")
        .Op("Startbutton", &Opening2SceneManager::Startbutton)
        .Build();
}

} // namespace game
