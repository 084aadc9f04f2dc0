#pragma once
#include <string>

namespace engine {

/// An authored audio clip: its resource path and its length in seconds.
struct AudioClip {
    std::string path;
    float duration = 0;
};

/// Audio playback: one music channel and one effect channel with overlapping voices.
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void SetMusicClip(const AudioClip& clip) = 0;
    /// Plays the music clip from its start.
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetMusicLoop(bool loop) = 0;
    /// Plays a clip once on the effect channel, on top of whatever plays there.
    virtual void PlayEffect(const AudioClip& clip) = 0;
    virtual void StopAllEffects() = 0;
    /// Says a clip will be wanted, so an audio that prepares its clips can start on it early.
    virtual void Prepare(const AudioClip& /*clip*/) {}
    /// Advances the audio clock (the shells call it once a frame).
    virtual void Tick(float /*seconds*/) {}
};

} // namespace engine
