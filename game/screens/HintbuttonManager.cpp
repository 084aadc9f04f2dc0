/*
 * Answers a tap on the button by stopping the sound effects, asking for a rewarded video and, when
 * none is loaded, showing a note that a timer hides again.
 */
#include "game/screens/HintbuttonManager.h"

#include "engine/scene/World.h"
#include "game/core/AdMobManager.h"
#include "game/core/AudioManager.h"
#include "game/screens/Language.h"

namespace game {

void HintbuttonManager::Start() {
    ShowPlayersLanguage(gameObject);
}

void HintbuttonManager::Onclick_hintbutton() {
    if (AudioManager::instance) AudioManager::instance->StopSE();
    engine::RewardBasedVideoAd* video =
        AdMobManager::instance ? AdMobManager::instance->rewardBasedVideo : nullptr;
    if (!video || !video->IsLoaded()) ShowNote();
    if (video) video->Show();
}

void HintbuttonManager::ShowNote() {
    engine::ObjectRef note = gameObject.FindChild("note");
    ShowPlayersLanguage(note);
    note.Show();
    // A later tap keeps the note up for its own full time.
    const int tap = ++noteTaps_;
    // With taps at 0 s and 1 s, the first timer fires at 2.5 s holding tap 1 while noteTaps_ is 2,
    // so it does nothing; the second hides the note at 3.5 s.
    world().Invoke(note, kNoteSeconds, [this, note, tap] {
        if (tap == noteTaps_) note.Hide();
    });
}

engine::ClassInfo HintbuttonManager::Describe() {
    return engine::ClassBuilder<HintbuttonManager>("HintbuttonManager")
        .Op("Onclick_hintbutton", &HintbuttonManager::Onclick_hintbutton)
        .Build();
}

} // namespace game
