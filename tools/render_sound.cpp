// Renders a sound score to a 16-bit mono WAV file with the game's own synth, to listen to
// or to compare: tenrooms_render_sound SCORE.sound OUT.wav [RATE]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"

namespace {

// Lowest byte first, as WAV asks, whatever the host's own byte order: 0x1234 in 2 bytes goes out
// as 34 12.
void Put(std::ostream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: tenrooms_render_sound SCORE.sound OUT.wav [RATE]\n";
        return 2;
    }
    engine::SoundScore score;
    std::string error;
    if (!engine::LoadSoundScore(argv[1], score, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    // atoi gives 0 for text that is no number, so the range check below turns that away too.
    const int rate = argc == 4 ? std::atoi(argv[3]) : engine::Synth::kDefaultRate;
    if (rate < 8000 || rate > 192000) {
        std::cerr << "the rate is 8000 to 192000\n";
        return 2;
    }
    const std::vector<int16_t> samples = engine::Synth::Render(score, rate);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(argv[2], std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make the 36.
    Put(out, 36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    // Bytes a second, 2 a sample: 44100 gives 88200.
    Put(out, static_cast<uint32_t>(rate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, bytes, 4);
    // The cast keeps the bits of a negative sample: -2 becomes 0xfffe.
    for (int16_t s : samples)
        Put(out, static_cast<uint16_t>(s), 2);
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
