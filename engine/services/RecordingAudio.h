#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Audio.h"

namespace engine {

/// One thing the game asked the audio to do.
struct AudioEvent {
    enum class Kind { Effect, MusicPlay, MusicStop };
    Kind kind;
    std::string clip;
};

/// Headless audio: records what plays and keeps music time with the clips' real durations, so a
/// clip that does not loop stops playing when it ends.
class RecordingAudio : public Audio {
  public:
    void SetMusicClip(const AudioClip& clip) override { music_ = clip; }
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return playing_; }
    float MusicVolume() const override { return volume_; }
    void SetMusicVolume(float volume) override { volume_ = volume; }
    void SetMusicLoop(bool loop) override { loop_ = loop; }
    void PlayEffect(const AudioClip& clip) override;
    void StopAllEffects() override { activeEffects_.clear(); }
    void Tick(float seconds) override;

    /// What happened since the last call, oldest first.
    std::vector<AudioEvent> TakeEvents() { return std::exchange(events_, {}); }
    /// Effects still sounding.
    size_t ActiveEffects() const { return activeEffects_.size(); }
    const AudioClip& MusicClip() const { return music_; }

  private:
    AudioClip music_;
    bool playing_ = false;
    bool loop_ = true;
    float volume_ = 1.0f;
    double musicTime_ = 0;
    std::vector<std::pair<AudioClip, double>> activeEffects_; // clip, time left
    std::vector<AudioEvent> events_;
};

} // namespace engine
