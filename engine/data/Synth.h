#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/data/SoundScore.h"

namespace engine {

/// Renders a score to mono 16-bit samples, a slice at a time so a game can spread the work
/// over idle moments. Every clip comes out at the same loudness (the RMS of its loudest 0.4 s
/// at -18 dBFS) with its peak at most -1 dBFS. The same score always gives the same samples.
class Synth {
  public:
    static constexpr int kDefaultRate = 22050;

    explicit Synth(const SoundScore& score, int rate = kDefaultRate);

    /// Does about `work` samples' worth of rendering; true once the clip is complete.
    bool Step(size_t work);
    bool Done() const { return stage_ == Stage::Done; }
    /// The finished clip (empty until Done).
    const std::vector<int16_t>& Samples() const { return out_; }
    std::vector<int16_t> TakeSamples() { return std::move(out_); }
    int Rate() const { return rate_; }

    /// Renders `score` in one go.
    static std::vector<int16_t> Render(const SoundScore& score, int rate = kDefaultRate);

  private:
    struct Tone {
        size_t start = 0, count = 0, attack = 0, fadeOut = 0;
        double freq = 0, glide = 1; // frequency at the start, its factor per sample
        float amplitude = 0;
        SoundScore::Wave wave = SoundScore::Wave::Sine;
        SoundScore::Fade fade = SoundScore::Fade::Log;
        double lowpass = 0;
    };
    enum class Stage { Tones, Reverb, Done };

    void ToneSlice(size_t end);
    void ReverbSlice(size_t end);
    void Finish();

    int rate_;
    bool loop_, reverb_;
    size_t total_;
    double feedback_ = 0, damping_ = 0;
    float wetGain_ = 0;
    std::vector<Tone> tones_;
    std::vector<float> mix_;
    std::vector<int16_t> out_;
    Stage stage_ = Stage::Tones;
    // Where the current stage is: the tone and the sample within it, or the reverb's sample.
    size_t tone_ = 0, at_ = 0;
    double phase_ = 0, freq_ = 0, fadeLog_ = 0;
    float z1_ = 0, z2_ = 0, b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // The reverb's comb and all-pass delay lines with their positions, and each comb's store.
    std::vector<std::vector<float>> combs_, allpasses_;
    std::vector<size_t> combAt_, allpassAt_;
    std::vector<float> combStore_;
};

} // namespace engine
