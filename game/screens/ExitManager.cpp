#include "game/screens/ExitManager.h"

#include "engine/scene/World.h"
#include "game/core/AdMobManager.h"
#include "game/core/Global.h"

namespace game {

void ExitManager::Endingbutton() {
    world().LoadScene("EndScene");
    if (AdMobManager::instance) AdMobManager::instance->DestroyBanner();
    // The play time counted since the last save goes into the save with the ending.
    if (Global::instance) Global::instance->OnSave();
}

engine::ClassInfo ExitManager::Describe() {
    return engine::ClassBuilder<ExitManager>("ExitManager")
        .Op("Endingbutton", &ExitManager::Endingbutton)
        .Build();
}

} // namespace game
