#include "app/web/WebSynth.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <emscripten.h>

#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"
#include "engine/openal/OpenALAudio.h"
#include "engine/services/Log.h"

// app/web/synth_worker.js
extern "C" int tenrooms_synth_start(void* self, int start, int alloc, int render, int samples);
// Made by the linker: constructs the program's static objects.
extern "C" void __wasm_call_ctors();
extern "C" void tenrooms_synth_render(int id, const char* score, int length);

namespace {

app::WebSynth* g_synth = nullptr;

// These run in the worker's instance of the program, called through the function table
// (the same in every instance of one module), never on the main thread.
std::vector<int16_t> g_rendered;

void WorkerStart() {
    __wasm_call_ctors();
}

char* WorkerAlloc(int size) {
    return static_cast<char*>(std::malloc(static_cast<size_t>(size)));
}

// Renders the score of `length` bytes at `text` (which it frees); the sample count, -1 when the
// text is not a score.
int WorkerRender(char* text, int length) {
    engine::SoundScore score;
    std::string error;
    const bool parsed = engine::ParseSoundScore(std::string_view(text, length), score, error);
    std::free(text);
    g_rendered = parsed ? engine::Synth::Render(score) : std::vector<int16_t>{};
    return parsed ? static_cast<int>(g_rendered.size()) : -1;
}

const int16_t* WorkerSamples() {
    return g_rendered.data();
}

template <typename F> int TableIndex(F* f) {
    return static_cast<int>(reinterpret_cast<uintptr_t>(f));
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tenrooms_synth_answered(int id, const short* samples,
                                                             int count) {
    if (g_synth) g_synth->Answered(id, samples, count, engine::Synth::kDefaultRate);
}

namespace app {

bool WebSynth::Attach(engine::OpenALAudio& audio) {
    if (!audio.HasDevice()) return false; // silent: nothing is rendered at all
    if (!tenrooms_synth_start(this, TableIndex(&WorkerStart), TableIndex(&WorkerAlloc),
                              TableIndex(&WorkerRender), TableIndex(&WorkerSamples))) {
        if (log_) log_->Info("sounds are rendered on the main thread: no worker for them");
        return false;
    }
    g_synth = this;
    audio_ = &audio;
    audio.RenderElsewhere([this](const std::string& path, const std::string& score) {
        asked_[++lastRequest_] = path;
        tenrooms_synth_render(lastRequest_, score.data(), static_cast<int>(score.size()));
    });
    return true;
}

void WebSynth::Answered(int id, const short* samples, int count, int rate) {
    auto it = asked_.find(id);
    if (it == asked_.end() || !audio_) return;
    const std::string path = it->second;
    asked_.erase(it);
    std::vector<int16_t> clip;
    if (count > 0) clip.assign(samples, samples + count);
    digests_[path] = DigestOf(clip.data(), clip.size());
    audio_->ClipRendered(path, clip, rate);
}

const uint64_t* WebSynth::Digest(const std::string& path) const {
    auto it = digests_.find(path);
    return it == digests_.end() ? nullptr : &it->second;
}

uint64_t WebSynth::DigestOf(const short* samples, size_t count) {
    uint64_t h = 1469598103934665603ull; // FNV-1a over the samples' bytes
    for (size_t i = 0; i < count; ++i)
        for (int b = 0; b < 2; ++b) {
            h ^= static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> (8 * b));
            h *= 1099511628211ull;
        }
    return h;
}

} // namespace app
