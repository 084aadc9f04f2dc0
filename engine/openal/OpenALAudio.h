#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace engine {

class Log;

/// Audio through OpenAL: one music source and a pool of effect voices, clips decoded once from
/// "<asset root>/<path>.ogg". Without an audio device the game runs silent: every call still
/// keeps the music state (playing, volume, loop) so the game sees the same behaviour.
class OpenALAudio : public Audio {
  public:
    static constexpr int kEffectVoices = 12;

    OpenALAudio(std::string assetRoot, Log* log);
    ~OpenALAudio() override;
    OpenALAudio(const OpenALAudio&) = delete;
    OpenALAudio& operator=(const OpenALAudio&) = delete;

    bool HasDevice() const { return context_ != nullptr; }

    void SetMusicClip(const AudioClip& clip) override;
    void PlayMusic() override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    float MusicVolume() const override { return volume_; }
    void SetMusicVolume(float volume) override;
    void SetMusicLoop(bool loop) override;
    void PlayEffect(const AudioClip& clip) override;
    void StopAllEffects() override;
    void Tick(float seconds) override;
    /// Holds every sound while the app is in the background and resumes it after.
    void SetPaused(bool paused);
    /// Effect voices sounding now (0 without a device).
    int SoundingEffects() const;

  private:
    unsigned BufferFor(const std::string& path);

    std::string root_;
    Log* log_;
    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    unsigned music_ = 0;
    std::vector<unsigned> voices_;
    std::vector<uint64_t> voiceStarted_;
    uint64_t effectSeq_ = 0;
    std::map<std::string, unsigned> buffers_; // 0: unreadable, reported
    std::vector<unsigned> pausedByUs_;
    AudioClip clip_;
    bool playing_ = false;
    bool loop_ = true;
    float volume_ = 1;
    float musicLeft_ = 0; // silent mode: time to the end of a clip that does not loop
    bool paused_ = false;
};

} // namespace engine
