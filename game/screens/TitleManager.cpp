/*
 * Runs the title screen's choice between going on and starting over. Awake and the start button
 * both ask HasSave, which reads the prefs store, so the continue button and the wipe question
 * follow one rule. Both ways out set the load flag on Global, where there is one, before they load
 * their scene: false after a wipe, true for continue.
 */
#include "game/screens/TitleManager.h"

#include "engine/data/Named.h"
#include "engine/scene/World.h"
#include "engine/services/Prefs.h"
#include "game/core/AdMobManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Global.h"

namespace game {

bool TitleManager::HasSave() const {
    // The store itself decides, not Global: Global has a default room of its own.
    engine::Prefs* prefs = world().services().prefs;
    // No store, no such key and an empty value all count as no save.
    return prefs && !prefs->GetString("presentScene", "").empty();
}

void TitleManager::Awake() {
    ContinueBtn.SetShown(HasSave());
    ConfirmNewGame.Hide();
}

void TitleManager::PushStartButton() {
    if (HasSave())
        ConfirmNewGame.Show();
    else
        OnConfirmNewGame();
}

void TitleManager::OnCancelNewGame() {
    ConfirmNewGame.Hide();
}

void TitleManager::OnConfirmNewGame() {
    if (Global::instance) {
        Global::instance->SaveDataDelete();
        Global::instance->load = false;
    }
    world().LoadScene("OpeningScene");
}

void TitleManager::OnLoadBtn() {
    if (Global::instance) Global::instance->load = true;
    if (AudioManager::instance) AudioManager::instance->PlayBGM(0);
    world().LoadScene("GameScene");
    if (AdMobManager::instance) AdMobManager::instance->RequestBanner();
}

engine::ClassInfo TitleManager::Describe() {
    using C = TitleManager;
    return engine::ClassBuilder<C>("TitleManager")
        .Field(NAMED(ContinueBtn))
        .Field(NAMED(ConfirmNewGame))
        .Op(NAMED(PushStartButton))
        .Op(NAMED(OnConfirmNewGame))
        .Op(NAMED(OnCancelNewGame))
        .Op(NAMED(OnLoadBtn))
        .Build();
}

} // namespace game
