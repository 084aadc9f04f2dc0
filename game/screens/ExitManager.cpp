#include "game/screens/ExitManager.h"

#include "engine/scene/World.h"
#include "game/core/AdMobManager.h"

namespace game {

void ExitManager::Endingbutton() {
    world().LoadScene("EndScene");
    if (AdMobManager::instance) AdMobManager::instance->DestroyBanner();
}

engine::ClassInfo ExitManager::Describe() {
    return engine::ClassBuilder<ExitManager>("ExitManager")
        .Op("Endingbutton", &ExitManager::Endingbutton)
        .Build();
}

} // namespace game
