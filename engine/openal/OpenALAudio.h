#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

namespace engine {

class Log;

class Synth;

/// Audio through OpenAL: one music source and a pool of effect voices. Each clip is a score,
/// "<asset root>/<path>.sound", rendered by the synth a slice at a time in Tick and Work, so no
/// frame waits for it; an effect asked for before its clip is ready plays when it is (unless
/// that is too late to belong to its moment), the music starts when its clip is ready.
/// Without an audio device the game runs silent and renders nothing: every call still keeps the
/// music state (playing, volume, loop) so the game sees the same behaviour.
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
    void Prepare(const AudioClip& clip) override;
    /// Advances the clock and renders clips for a few milliseconds.
    void Tick(float seconds) override;
    /// Renders waiting clips for up to `seconds` (a shell calls it when it has time to spare).
    void Work(double seconds);
    /// Renders every waiting clip to the end.
    void FinishRendering();
    /// True while some clip waits to be rendered.
    bool Rendering() const { return !queue_.empty(); }
    /// Holds every sound while the app is in the background and resumes it after.
    void SetPaused(bool paused);
    /// Effect voices sounding now (0 without a device).
    int SoundingEffects() const;

    /// Renders clips away from the game's thread (a web page's worker): handed a clip's path
    /// and its score's text, it answers later through ClipRendered with the samples the synth
    /// makes of that score here. Without one, clips are rendered here in Tick and Work.
    using ClipRenderer = std::function<void(const std::string& path, const std::string& score)>;
    void RenderElsewhere(ClipRenderer renderer) { elsewhere_ = std::move(renderer); }
    /// The samples of a clip rendered elsewhere at `rate` (none when they could not be made).
    void ClipRendered(const std::string& path, const std::vector<int16_t>& samples, int rate);

  private:
    struct Clip {
        unsigned buffer = 0; // 0 until rendered, or for good when unreadable (reported)
        std::unique_ptr<Synth> synth;
        bool failed = false;
    };
    /// The clip at `path`, read and queued to render on first use; null when unreadable.
    Clip* ClipFor(const std::string& path);
    void Wanted(const std::string& path); // to the front of the queue
    void Rendered(const std::string& path, Clip& clip, const std::vector<int16_t>& samples,
                  int rate);
    void Start(unsigned voice, unsigned buffer);
    void StartMusic(unsigned buffer);

    std::string root_;
    Log* log_;
    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    unsigned music_ = 0;
    std::vector<unsigned> voices_;
    std::vector<uint64_t> voiceStarted_;
    uint64_t effectSeq_ = 0;
    std::map<std::string, Clip> clips_;
    std::vector<std::string> queue_; // clips to render, the most wanted first
    ClipRenderer elsewhere_;
    struct Waiting {
        std::string path;
        double askedAt;
    };
    std::vector<Waiting> effectsWaiting_; // effects asked for before their clip was ready
    double clock_ = 0;
    std::vector<unsigned> pausedByUs_;
    AudioClip clip_;
    bool playing_ = false;
    bool loop_ = true;
    float volume_ = 1;
    float musicLeft_ = 0; // silent mode: time to the end of a clip that does not loop
    bool paused_ = false;
};

} // namespace engine
