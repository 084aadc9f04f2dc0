#include "game/screens/HintManager.h"

#include "engine/scene/World.h"
#include "game/core/Global.h"

namespace game {

void HintManager::Closebutton() {
    if (Global::instance) Global::instance->load = true;
    world().LoadScene("GameScene");
}

engine::ClassInfo HintManager::Describe() {
    return engine::ClassBuilder<HintManager>("HintManager")
        .Op("Closebutton", &HintManager::Closebutton)
        .Build();
}

} // namespace game
