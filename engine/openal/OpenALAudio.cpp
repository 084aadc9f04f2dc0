/*
 * Plays one music track and a pool of overlapping effects through OpenAL sources, turning score
 * files into OpenAL buffers on demand. PlayMusic, PlayEffect and Prepare go through ClipFor, which
 * parses a score once and either queues a Synth or hands the text to an outside renderer. Both
 * routes end in Rendered, which uploads the samples, then starts the music or the effects that
 * were waiting for that path. The clip map, the render queue and the waiting list are the shared
 * state; a clip without a buffer is still pending or has failed. Unless the renderer is elsewhere,
 * Tick, Work or FinishRendering must be called for queued clips to become audible.
 */
#include "engine/openal/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"
#include "engine/services/FileSystem.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// The header keeps both handles as void*, so it needs no OpenAL headers; these two casts restore
// the types.
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}
} // namespace

OpenALAudio::OpenALAudio(std::string assetRoot, Log* log) : root_(std::move(assetRoot)), log_(log) {
    // OpenAL Soft writes its own warnings to stderr unless told otherwise.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // On failure both handles stay null, and a null context_ is what the other methods test for
    // silent mode.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        if (log_) log_->Info("no audio device: the game runs silent");
        return;
    }
    device_ = device;
    context_ = context;
    alGenSources(1, &music_);
    voices_.resize(kEffectVoices);
    voiceStarted_.assign(kEffectVoices, 0);
    alGenSources(kEffectVoices, voices_.data());
    alSourcei(music_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    // alGetError keeps an error until it is read, so this one check covers the source calls above.
    if (alGetError() != AL_NO_ERROR && log_) log_->Error("OpenAL: cannot create sound sources");
}

OpenALAudio::~OpenALAudio() {
    if (!context_) return;
    // Order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources
    // go first. A context must not be current when destroyed, and the device closes last.
    alSourceStop(music_);
    alDeleteSources(1, &music_);
    for (unsigned v : voices_)
        alSourceStop(v);
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [path, clip] : clips_)
        if (clip.buffer) alDeleteBuffers(1, &clip.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

OpenALAudio::Clip* OpenALAudio::ClipFor(const std::string& path) {
    auto it = clips_.find(path);
    // A failed clip stays in the map, so a bad file is read and reported once, however often it is
    // asked for.
    if (it != clips_.end()) return it->second.failed ? nullptr : &it->second;
    // References into a std::map survive later insertions, so the pointer returned here stays
    // valid as more clips load.
    Clip& clip = clips_[path];
    const std::string file = root_ + "/" + path + ".sound";
    std::string text, error = "it is missing or unreadable";
    SoundScore score;
    // When the read fails the parser does not run, and `error` keeps its initial text for the log.
    if (RealFileSystem().ReadFile(file, kMaxClipFileSize, text) != 0 ||
        !ParseSoundScore(text, score, error)) {
        clip.failed = true;
        if (log_) log_->Error("clip '" + path + "' cannot be played: " + file + ": " + error);
        return nullptr;
    }
    // No synth is made and nothing is queued here: the clip stays without a buffer until
    // ClipRendered is called for it.
    if (elsewhere_) {
        elsewhere_(path, text);
        return &clip;
    }
    clip.synth = std::make_unique<Synth>(score);
    queue_.push_back(path);
    return &clip;
}

void OpenALAudio::Wanted(const std::string& path) {
    auto it = std::find(queue_.begin(), queue_.end(), path);
    // The others keep their order: wanting c in [a, b, c] gives [c, a, b]. A half-rendered clip
    // that is overtaken keeps its progress in its own synth.
    if (it != queue_.end()) std::rotate(queue_.begin(), it, it + 1);
}

void OpenALAudio::Prepare(const AudioClip& clip) {
    if (context_ && !clip.path.empty()) ClipFor(clip.path);
}

void OpenALAudio::Work(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // Slices small enough to stop near the limit on a slow phone.
    constexpr size_t kSlice = 4096;
    while (!queue_.empty()) {
        // A copy, because the queue entry is erased below while the path is still needed for
        // Rendered.
        const std::string path = queue_.front();
        Clip& clip = clips_[path];
        if (clip.synth->Step(kSlice)) {
            queue_.erase(queue_.begin());
            const std::vector<int16_t> samples = clip.synth->TakeSamples();
            const int rate = clip.synth->Rate();
            clip.synth.reset();
            Rendered(path, clip, samples, rate);
        }
        // Checked after the slice, so even a call with 0 seconds makes some progress.
        if (Clock::now() >= until) break;
    }
}

void OpenALAudio::FinishRendering() {
    while (!queue_.empty())
        Work(1.0);
}

void OpenALAudio::ClipRendered(const std::string& path, const std::vector<int16_t>& samples,
                               int rate) {
    auto it = clips_.find(path);
    // A second answer for the same clip is dropped, so an uploaded buffer is not replaced.
    if (!context_ || it == clips_.end() || it->second.buffer || it->second.failed) return;
    if (samples.empty()) {
        // Marked failed before Rendered, which then skips the upload but still clears the music
        // state and the effects waiting for this clip.
        it->second.failed = true;
        if (log_) log_->Error("clip '" + path + "' cannot be played: it could not be rendered");
    }
    Rendered(path, it->second, samples, rate);
}

void OpenALAudio::Rendered(const std::string& path, Clip& clip, const std::vector<int16_t>& samples,
                           int rate) {
    if (!clip.failed) {
        alGenBuffers(1, &clip.buffer);
        alBufferData(clip.buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), rate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &clip.buffer);
            clip.buffer = 0;
            clip.failed = true;
            if (log_) log_->Error("clip '" + path + "' cannot be played: OpenAL refused it");
        }
    }
    // playing_ with this path means PlayMusic ran before the buffer existed; StopMusic or a change
    // of clip in between cancels the start.
    if (playing_ && clip_.path == path) {
        if (clip.buffer)
            StartMusic(clip.buffer);
        else
            playing_ = false;
    }
    // An effect still belongs to the moment it was asked for a little while later; after that
    // it would only puzzle.
    constexpr double kLateEffect = 0.5;
    for (auto it = effectsWaiting_.begin(); it != effectsWaiting_.end();) {
        if (it->path != path) {
            ++it;
            continue;
        }
        // Asked at clock 2.0, an effect plays if its clip is ready at 2.4 but is dropped at 2.6.
        // PlayEffect finds the buffer set, so it does not add to the list being iterated.
        if (clip.buffer && clock_ - it->askedAt <= kLateEffect) PlayEffect({path, 0});
        it = effectsWaiting_.erase(it);
    }
}

void OpenALAudio::SetMusicClip(const AudioClip& clip) {
    // Setting the same path again leaves the music running; a different one stops it until
    // PlayMusic is called.
    if (clip.path == clip_.path) return;
    StopMusic();
    clip_ = clip;
}

void OpenALAudio::PlayMusic() {
    if (clip_.path.empty()) return;
    playing_ = true;
    musicLeft_ = clip_.duration;
    if (!context_) return;
    alSourceStop(music_);
    Clip* clip = ClipFor(clip_.path);
    if (!clip) {
        playing_ = false;
        return;
    }
    if (clip->buffer)
        StartMusic(clip->buffer);
    else
        Wanted(clip_.path); // starts when rendered
}

void OpenALAudio::StartMusic(unsigned buffer) {
    // A source accepts a new buffer only while it is not playing or paused; PlayMusic has stopped
    // it before either route gets here.
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(music_, AL_GAIN, volume_);
    alSourcePlay(music_);
    // Played and then paused, so that the source is in the paused state SetPaused looks for when
    // it resumes.
    if (paused_) {
        alSourcePause(music_);
        pausedByUs_.push_back(music_);
    }
}

void OpenALAudio::StopMusic() {
    playing_ = false;
    if (context_) alSourceStop(music_);
}

bool OpenALAudio::IsMusicPlaying() const {
    if (!playing_) return false;
    if (!context_) return true;
    auto it = clips_.find(clip_.path);
    // Music waiting for its buffer counts as playing, so a caller does not take the delay for the
    // end of the track.
    if (it != clips_.end() && !it->second.buffer) return true; // starts once rendered
    ALint state = 0;
    alGetSourcei(music_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenALAudio::SetMusicVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_) alSourcef(music_, AL_GAIN, volume_);
}

void OpenALAudio::SetMusicLoop(bool loop) {
    loop_ = loop;
    if (context_) alSourcei(music_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudio::PlayEffect(const AudioClip& clip) {
    if (!context_ || clip.path.empty()) return;
    Clip* c = ClipFor(clip.path);
    if (!c) return;
    if (!c->buffer) {
        effectsWaiting_.push_back({clip.path, clock_});
        Wanted(clip.path);
        return;
    }
    const unsigned b = c->buffer;
    // A free voice, or else the one that has played longest.
    size_t pick = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = i;
            break;
        }
        // Start numbers only grow, so the smallest belongs to the oldest effect. With all voices
        // busy and numbered 13 to 24, the one numbered 13 is cut off.
        if (voiceStarted_[i] < voiceStarted_[pick]) pick = i;
    }
    unsigned v = voices_[pick];
    alSourceStop(v);
    alSourcei(v, AL_BUFFER, static_cast<ALint>(b));
    alSourcePlay(v);
    voiceStarted_[pick] = ++effectSeq_;
    if (paused_) {
        alSourcePause(v);
        pausedByUs_.push_back(v);
    }
}

void OpenALAudio::StopAllEffects() {
    // Requests still waiting are dropped too, or they would sound after the stop; their clips
    // still get rendered.
    effectsWaiting_.clear();
    if (!context_) return;
    for (unsigned v : voices_)
        alSourceStop(v);
}

void OpenALAudio::Tick(float seconds) {
    // Advanced before Work, so an effect's age includes this tick. It also runs while paused, so
    // waiting effects can expire then.
    clock_ += seconds;
    // A few milliseconds a tick: a short effect is ready within a tick or two, the music soon.
    constexpr double kTickWork = 0.006;
    if (!paused_) Work(kTickWork);
    // With a device OpenAL keeps time; silent, a clip that does not loop ends by its length.
    if (context_ || !playing_ || loop_ || paused_) return;
    musicLeft_ -= seconds;
    if (musicLeft_ <= 0) playing_ = false;
}

void OpenALAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!context_) return;
    if (paused) {
        std::vector<unsigned> all = voices_;
        all.push_back(music_);
        for (unsigned s : all) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            // Only sources that were sounding are noted, so resuming does not start a finished
            // one.
            if (state == AL_PLAYING) {
                alSourcePause(s);
                pausedByUs_.push_back(s);
            }
        }
    } else {
        // Only what is still held: a source stopped (or restarted) meanwhile stays as it is.
        for (unsigned s : pausedByUs_) {
            ALint state = 0;
            alGetSourcei(s, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(s);
        }
        pausedByUs_.clear();
    }
}

int OpenALAudio::SoundingEffects() const {
    int n = 0;
    for (unsigned v : voices_) {
        ALint state = 0;
        alGetSourcei(v, AL_SOURCE_STATE, &state);
        // Adds 1 for a playing voice; paused voices and effects still waiting for a clip do not
        // count.
        n += state == AL_PLAYING;
    }
    return n;
}

} // namespace engine
