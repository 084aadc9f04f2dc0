// The sound-score parser and the synth together, as the game runs them on a score it loads: any
// bytes are refused or parsed into a score the synth renders to exactly the clip's length,
// without a crash, a hang or more memory than that length asks for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::SoundScore score;
    std::string error;
    if (!engine::ParseSoundScore(std::string(reinterpret_cast<const char*>(data), size), score,
                                 error)) {
        if (error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    if (!engine::CheckSoundScore(score, error)) std::abort(); // the parser let a bad score by
    // A low rate: the work per sample is what matters, and the fuzzer tries more inputs so.
    constexpr int kRate = 2000;
    const std::vector<int16_t> samples = engine::Synth::Render(score, kRate);
    const size_t expected =
        std::max<size_t>(1, static_cast<size_t>(std::lround(score.length * kRate)));
    if (samples.size() != expected) std::abort();
    return 0;
}
