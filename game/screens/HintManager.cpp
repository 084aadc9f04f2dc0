#include "game/screens/HintManager.h"

#include "engine/scene/World.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"

namespace game {

void HintManager::Closebutton() {
    if (Global::instance) Global::instance->load = true;
    // Music switched off and on in the hint scene stays silent there; it starts again here.
    if (AudioManager::instance) AudioManager::instance->PlayBGM(0);
    world().LoadScene("GameScene");
}

engine::ClassInfo HintManager::Describe() {
    return engine::ClassBuilder<HintManager>("HintManager")
        .Op("Closebutton", &HintManager::Closebutton)
        .Build();
}

} // namespace game
