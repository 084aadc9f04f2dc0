#include "game/core/AudioManager.h"

#include <string>

#include "engine/data/Named.h"
#include "engine/scene/World.h"
#include "engine/services/Log.h"
#include "engine/services/Prefs.h"

namespace game {

AudioManager* AudioManager::instance = nullptr;

namespace {

// An index outside the authored lists is an authoring slip: log it rather than read past the end.
bool InRange(engine::World& w, const std::vector<engine::AudioClip>& list, int index,
             const char* what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return true;
    if (engine::Log* log = w.services().log) log->Error(std::string(what) + std::to_string(index));
    return false;
}

} // namespace

AudioManager::~AudioManager() {
    if (instance == this) instance = nullptr;
}

void AudioManager::Awake() {
    if (instance) {
        // One audio manager already plays for the app: this copy goes and never plays.
        gameObject.Destroy();
        return;
    }
    instance = this;
    world().KeepAcrossLoads(gameObject);
    // Only a stored 0 switches a channel off; an absent key (-1) leaves it on.
    if (engine::Prefs* prefs = world().services().prefs) {
        if (prefs->GetInt("se", -1) == 0) se = false;
        if (prefs->GetInt("bgm", -1) == 0) bgm = false;
    }
    if (engine::Audio* audio = world().services().audio) {
        audio->SetMusicVolume(musicVolume);
        audio->SetMusicLoop(musicLoop);
        // Effects first: they answer taps, while music may come in a moment late.
        for (const engine::AudioClip& c : clip)
            audio->Prepare(c);
        for (const engine::AudioClip& c : clip_bgm)
            audio->Prepare(c);
    }
}

void AudioManager::PlaySE(int soundNumber) {
    if (!se) return;
    engine::Audio* audio = world().services().audio;
    if (!audio || !InRange(world(), clip, soundNumber, "効果音番号が間違っています 効果音番号："))
        return;
    audio->PlayEffect(clip[soundNumber]);
}

void AudioManager::StopSE() {
    if (!se) return;
    if (engine::Audio* audio = world().services().audio) audio->StopAllEffects();
}

void AudioManager::PlayBGM(int soundNumber) {
    engine::Audio* audio = world().services().audio;
    // A running piece is never restarted or replaced.
    if (!bgm || !audio || audio->IsMusicPlaying()) return;
    if (!InRange(world(), clip_bgm, soundNumber, "BGM番号が間違っています BGM番号：")) return;
    audio->SetMusicClip(clip_bgm[soundNumber]);
    audio->PlayMusic();
}

void AudioManager::StopBGM() {
    if (engine::Audio* audio = world().services().audio) audio->StopMusic();
}

void AudioManager::SetVolume(float vol) {
    if (engine::Audio* audio = world().services().audio) audio->SetMusicVolume(vol);
}

float AudioManager::GetVolume() const {
    engine::Audio* audio = world().services().audio;
    return audio ? audio->MusicVolume() : 0.0f;
}

engine::ClassInfo AudioManager::Describe() {
    using C = AudioManager;
    return engine::ClassBuilder<C>("AudioManager")
        .Field(NAMED(clip))
        .Field(NAMED(clip_bgm))
        .Field(NAMED(musicVolume))
        .Field(NAMED(musicLoop))
        .Op(NAMED(PlaySE))
        .Op(NAMED(StopSE))
        .Op(NAMED(PlayBGM))
        .Op(NAMED(StopBGM))
        .Op(NAMED(SetVolume))
        .Build();
}

} // namespace game
