#include "engine/data/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTargetDb = -18; // loudness every clip is brought to
constexpr double kCeilingDb = -1; // highest peak allowed
constexpr double kReverbTail = 4; // seconds left after the notes for the reverb to ring out
constexpr int kMostRate = 384000; // samples per second

// One cycle of a sine, looked up with linear interpolation: much cheaper than std::sin for the
// many tones a piece of music holds, and well below what 16-bit samples can tell apart.
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;
// Built once, on the first call. The extra last entry closes the cycle, so table[i + 1] in Sine
// exists even for i = 4095.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2 * kPi * i / kTableSize));
        return t;
    }();
    return table;
}

/// sin(2 pi phase) for phase in [0, 1).
inline float Sine(const std::array<float, kTableSize + 1>& table, double phase) {
    double x = phase * kTableSize;
    int i = static_cast<int>(x);
    float f = static_cast<float>(x - i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

/// One cycle of each wave for phase in [0, 1), each starting at 0 and rising like the sine.
inline float Wave(SoundScore::Wave wave, const std::array<float, kTableSize + 1>& table,
                  double phase) {
    switch (wave) {
    case SoundScore::Wave::Sine:
        return Sine(table, phase);
    case SoundScore::Wave::Triangle: {
        float p = static_cast<float>(phase);
        return p < 0.25f ? 4 * p : p < 0.75f ? 2 - 4 * p : 4 * p - 4;
    }
    case SoundScore::Wave::Square:
        return phase < 0.5 ? 1.0f : -1.0f;
    case SoundScore::Wave::Sawtooth:
        // The jump from 1 to -1 sits at mid-cycle, so that phase 0 gives 0.
        return static_cast<float>(phase < 0.5 ? 2 * phase : 2 * phase - 2);
    }
    return 0;
}

// The reverb: eight damped combs in parallel, then four all-passes in series, their delays
// (at 44.1 kHz) the ones long known to sound smooth together.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {225, 341, 441, 556};

} // namespace

Synth::Synth(const SoundScore& score, int rate)
    : rate_(rate), loop_(score.loop), reverb_(false), total_(1) {
    // A score out of bounds (one not from the parser) or a rate no device has renders as one
    // silent sample, never as a crash or gigabytes.
    std::string why;
    const bool renderable = rate > 0 && rate <= kMostRate && CheckSoundScore(score, why);
    if (renderable) {
        reverb_ = score.reverb;
        total_ = std::max<size_t>(1, static_cast<size_t>(std::lround(score.length * rate)));
    }
    const double nyquist = rate / 2.0;
    size_t end = total_;
    static const std::vector<SoundScore::Note> kNoNotes;
    for (const SoundScore::Note& note : renderable ? score.notes : kNoNotes) {
        const SoundScore::Voice& v = score.voices[note.voice];
        const double freq = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
        for (const SoundScore::Partial& p : v.partials) {
            Tone t;
            const double release = v.release * p.releaseScale;
            t.freq = freq * p.ratio;
            if (t.freq >= nyquist) continue;
            t.start = static_cast<size_t>(std::lround(note.start * rate));
            t.count =
                std::max<size_t>(1, static_cast<size_t>(std::lround((note.held + release) * rate)));
            if (v.bend != 0) {
                double to = std::min(t.freq * std::pow(2.0, v.bend / 12), nyquist - 1);
                t.glide = std::pow(to / t.freq, 1.0 / static_cast<double>(t.count));
            }
            t.amplitude = static_cast<float>(std::pow(10.0, (v.level + p.db + note.gain) / 20));
            t.attack = std::min(t.count, static_cast<size_t>(std::lround(v.attack * rate)));
            t.fadeOut = std::min(t.count, static_cast<size_t>(std::lround(release * rate)));
            t.wave = v.wave;
            t.fade = v.fade;
            t.lowpass = v.lowpass > 0 && v.lowpass < nyquist ? v.lowpass : 0;
            tones_.push_back(t);
            end = std::max(end, t.start + t.count);
        }
    }
    if (reverb_) end += static_cast<size_t>(std::lround(kReverbTail * rate));
    mix_.assign(end, 0.0f);

    if (reverb_) {
        // Reverberance sets the combs' feedback between 0.3 and 0.98, damping their low-pass.
        const double a = -1 / std::log(1 - 0.3);
        const double b = 100 / (std::log(1 - 0.98) * a + 1);
        feedback_ = 1 - std::exp((score.reverberance - b) / (a * b));
        damping_ = score.damping / 100 * 0.3 + 0.2;
        wetGain_ = 0.015f;
        const double scale = score.roomScale / 100 * 0.9 + 0.1;
        const double r = rate / 44100.0;
        for (int len : kCombLengths)
            combs_.emplace_back(std::max<size_t>(1, static_cast<size_t>(scale * r * len + 0.5)),
                                0.0f);
        for (int len : kAllpassLengths)
            allpasses_.emplace_back(std::max<size_t>(1, static_cast<size_t>(r * len + 0.5)), 0.0f);
        combAt_.assign(combs_.size(), 0);
        allpassAt_.assign(allpasses_.size(), 0);
        combStore_.assign(combs_.size(), 0.0f);
    }
    if (tones_.empty()) stage_ = reverb_ ? Stage::Reverb : Stage::Done;
    if (stage_ == Stage::Done) Finish();
}

// The budget carries over between tones: with work 4096 and tones of 3000 and 5000 samples, one
// call ends the first and does 1096 of the second. Finish runs within the last call, outside the
// budget.
bool Synth::Step(size_t work) {
    while (work > 0 && stage_ != Stage::Done) {
        if (stage_ == Stage::Tones) {
            const Tone& t = tones_[tone_];
            // Only a tone's first slice sets up its state; later slices go on from what the
            // members hold.
            if (at_ == 0) {
                phase_ = 0;
                freq_ = t.freq;
                fadeLog_ = 1;
                z1_ = z2_ = 0;
                if (t.lowpass > 0) {
                    // A two-pole Butterworth low-pass.
                    const double w0 = 2 * kPi * t.lowpass / rate_;
                    const double alpha = std::sin(w0) / (2 * std::sqrt(0.5)), c = std::cos(w0);
                    const double a0 = 1 + alpha;
                    b0_ = b2_ = static_cast<float>((1 - c) / 2 / a0);
                    b1_ = static_cast<float>((1 - c) / a0);
                    a1_ = static_cast<float>(-2 * c / a0);
                    a2_ = static_cast<float>((1 - alpha) / a0);
                }
            }
            const size_t end = std::min(t.count, at_ + work);
            work -= end - at_;
            ToneSlice(end);
            if (at_ == t.count) {
                // Also readies at_ for the reverb, which starts at the first sample of the mix.
                at_ = 0;
                if (++tone_ == tones_.size()) stage_ = reverb_ ? Stage::Reverb : Stage::Done;
            }
        } else {
            const size_t end = std::min(mix_.size(), at_ + work);
            work -= end - at_;
            ReverbSlice(end);
            if (at_ == mix_.size()) stage_ = Stage::Done;
        }
        if (stage_ == Stage::Done) Finish();
    }
    return Done();
}

void Synth::ToneSlice(size_t end) {
    const Tone& t = tones_[tone_];
    const auto& table = SineTable();
    // With fadeOut 0 this equals count, which i never reaches, so the division by fadeOut below
    // never sees 0.
    const size_t fadeFrom = t.count - t.fadeOut;
    // A logarithmic fade falls from 0 dB to -100 dB: by the same factor every sample.
    const double logStep = t.fadeOut ? std::pow(0.1, 5.0 / static_cast<double>(t.fadeOut)) : 1;
    float* out = mix_.data() + t.start;
    for (size_t i = at_; i < end; ++i) {
        float v = Wave(t.wave, table, phase_) * t.amplitude;
        phase_ += freq_ / rate_;
        // Keeps the phase in [0, 1), the range Sine can index.
        if (phase_ >= 1) phase_ -= std::floor(phase_);
        freq_ *= t.glide;
        if (i < t.attack) v *= Sine(table, 0.25 * static_cast<double>(i) / t.attack);
        if (i >= fadeFrom) {
            // x runs from 1 at the start of the fade-out to 0 at the tone's end.
            const double x = static_cast<double>(t.count - i) / t.fadeOut;
            switch (t.fade) {
            case SoundScore::Fade::Log:
                v *= static_cast<float>(fadeLog_);
                fadeLog_ *= logStep;
                break;
            case SoundScore::Fade::Quarter:
                v *= Sine(table, 0.25 * x);
                break;
            case SoundScore::Fade::Half:
                v *= 0.5f - 0.5f * Sine(table, 0.5 * x + 0.25);
                break;
            case SoundScore::Fade::Linear:
                v *= static_cast<float>(x);
                break;
            case SoundScore::Fade::Parabola:
                v *= static_cast<float>(1 - (1 - x) * (1 - x));
                break;
            }
        }
        if (t.lowpass > 0) {
            const float y = b0_ * v + z1_;
            z1_ = b1_ * v - a1_ * y + z2_;
            z2_ = b2_ * v - a2_ * y;
            v = y;
        }
        out[i] += v;
    }
    at_ = end;
}

void Synth::ReverbSlice(size_t end) {
    const float feedback = static_cast<float>(feedback_), damping = static_cast<float>(damping_);
    for (size_t i = at_; i < end; ++i) {
        // Read before mix_[i] changes, so the delay lines are fed the dry sample only.
        const float in = mix_[i] * wetGain_;
        float wet = 0;
        for (size_t c = 0; c < combs_.size(); ++c) {
            std::vector<float>& line = combs_[c];
            float& at = line[combAt_[c]];
            const float output = at;
            // A one-pole low-pass in the feedback path: with damping 0.35 the store takes 65% of
            // the new output and keeps 35% of the old, so high frequencies die away sooner.
            combStore_[c] = output + (combStore_[c] - output) * damping;
            at = in + combStore_[c] * feedback;
            if (++combAt_[c] == line.size()) combAt_[c] = 0;
            wet += output;
        }
        for (size_t a = 0; a < allpasses_.size(); ++a) {
            std::vector<float>& line = allpasses_[a];
            float& at = line[allpassAt_[a]];
            const float output = at;
            at = wet + output * 0.5f;
            if (++allpassAt_[a] == line.size()) allpassAt_[a] = 0;
            wet = output - wet;
        }
        mix_[i] += wet;
    }
    at_ = end;
}

void Synth::Finish() {
    // Cut to length: a loop takes what sounds past its end back onto its start, so it has no
    // seam; anything else gets a short fade so a sound still ringing at the end cannot click.
    std::vector<float> clip(mix_.begin(), mix_.begin() + std::min(total_, mix_.size()));
    clip.resize(total_, 0.0f);
    if (loop_) {
        // The remainder lets a tail longer than the clip wrap more than once: with total_ 22050,
        // sample 50000 lands on 5900.
        for (size_t i = total_; i < mix_.size(); ++i)
            clip[i % total_] += mix_[i];
    } else {
        // 20 ms, or 441 samples at 22050 Hz: the factor runs from 1 down to 1/441 on the last
        // sample.
        const size_t fade = std::min(total_, static_cast<size_t>(std::lround(0.02 * rate_)));
        for (size_t i = total_ - fade; i < total_; ++i)
            clip[i] *= static_cast<float>(total_ - i) / static_cast<float>(fade);
    }
    mix_ = {};
    combs_ = {};
    allpasses_ = {};

    // Loudness: the RMS of the loudest eight 50 ms blocks in a row.
    const size_t block = std::max<size_t>(1, static_cast<size_t>(std::lround(0.05 * rate_)));
    std::vector<double> energy;
    float peak = 0;
    for (size_t i = 0; i < clip.size(); i += block) {
        double e = 0;
        for (size_t j = i; j < std::min(clip.size(), i + block); ++j) {
            e += double(clip[j]) * clip[j];
            peak = std::max(peak, std::fabs(clip[j]));
        }
        energy.push_back(e);
    }
    const size_t width = std::min<size_t>(energy.size(), 8);
    double window = 0, loudest = 0;
    for (size_t i = 0; i < energy.size(); ++i) {
        window += energy[i];
        // Dropping the oldest block keeps window the sum of the last width blocks.
        if (i >= width) window -= energy[i - width];
        if (i + 1 >= width) loudest = std::max(loudest, window);
    }
    const double samples = static_cast<double>(std::min(clip.size(), width * block));
    // -200 avoids the logarithm of 0 in a silent clip. The gain that follows is huge, but its
    // samples stay 0.
    const double loudDb = loudest > 0 ? 10 * std::log10(loudest / samples) : -200;
    const double peakDb = peak > 0 ? 20 * std::log10(peak) : -200;
    // The smaller gain wins: at -30 dB loudness and -6 dB peak the target asks for +12 dB but the
    // ceiling allows only +5, so such a clip ends at -25 dB.
    const double gain = std::pow(10.0, std::min(kTargetDb - loudDb, kCeilingDb - peakDb) / 20);
    out_.resize(clip.size());
    for (size_t i = 0; i < clip.size(); ++i)
        out_[i] = static_cast<int16_t>(
            std::clamp(std::lround(clip[i] * gain * 32767.0), -32767L, 32767L));
}

// Loops because one step covers at most 2^20 samples of work, and a score with many tones needs
// more.
std::vector<int16_t> Synth::Render(const SoundScore& score, int rate) {
    Synth synth(score, rate);
    while (!synth.Step(size_t(1) << 20)) {
    }
    return synth.TakeSamples();
}

} // namespace engine
