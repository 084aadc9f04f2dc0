#include "engine/openal/OpenALAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

#include "engine/services/FileSystem.h"
#include "engine/services/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {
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
    if (alGetError() != AL_NO_ERROR && log_) log_->Error("OpenAL: cannot create sound sources");
}

OpenALAudio::~OpenALAudio() {
    if (!context_) return;
    alSourceStop(music_);
    alDeleteSources(1, &music_);
    for (unsigned v : voices_)
        alSourceStop(v);
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    for (auto& [path, b] : buffers_)
        if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

unsigned OpenALAudio::BufferFor(const std::string& path) {
    auto it = buffers_.find(path);
    if (it != buffers_.end()) return it->second;
    unsigned& buffer = buffers_[path];
    std::string file = root_ + "/" + path + ".ogg";
    int channels = 0, rate = 0;
    short* samples = nullptr;
    std::string bytes;
    const int frames =
        RealFileSystem().ReadFile(file, kMaxClipFileSize, bytes) != 0
            ? 0
            : stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames <= 0 || !samples || (channels != 1 && channels != 2)) {
        free(samples);
        if (log_)
            log_->Error("clip '" + path + "' cannot be played: " + file +
                        " is not readable Ogg Vorbis");
        return 0;
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples,
                 frames * channels * static_cast<int>(sizeof(short)), rate);
    free(samples);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        buffer = 0;
        if (log_) log_->Error("clip '" + path + "' cannot be played: OpenAL refused it");
    }
    return buffer;
}

void OpenALAudio::SetMusicClip(const AudioClip& clip) {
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
    unsigned b = BufferFor(clip_.path);
    alSourcei(music_, AL_BUFFER, static_cast<ALint>(b));
    if (!b) {
        playing_ = false;
        return;
    }
    alSourcef(music_, AL_GAIN, volume_);
    alSourcePlay(music_);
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
    unsigned b = BufferFor(clip.path);
    if (!b) return;
    // A free voice, or else the one that has played longest.
    size_t pick = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
        ALint state = 0;
        alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            pick = i;
            break;
        }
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
    if (!context_) return;
    for (unsigned v : voices_)
        alSourceStop(v);
}

void OpenALAudio::Tick(float seconds) {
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
        n += state == AL_PLAYING;
    }
    return n;
}

} // namespace engine
