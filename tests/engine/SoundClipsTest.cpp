// The packaged sound clips, as the build renders them from assets/audio/*.sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/data/ClipProbe.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace {

std::string ClipPath(const std::string& name) {
    return std::string(TENROOMS_DEFAULT_ASSETS) + "/sound/" + name + ".ogg";
}

/// Decoded mono samples scaled to -1..1; empty when the file cannot be read.
std::vector<float> Decode(const std::string& file) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    int frames = stb_vorbis_decode_filename(file.c_str(), &channels, &rate, &data);
    std::vector<float> out;
    if (frames > 0 && channels == 1) {
        out.reserve(frames);
        for (int i = 0; i < frames; ++i)
            out.push_back(data[i] / 32768.0f);
    }
    std::free(data);
    return out;
}

/// RMS of the loudest 0.4 s stretch (the whole clip when shorter), in dB.
double LoudestWindowDb(const std::vector<float>& s) {
    const size_t window = std::min<size_t>(s.size(), 17640), hop = 2205;
    double best = 0;
    for (size_t start = 0; start + window <= s.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += double(s[i]) * s[i];
        best = std::max(best, sum);
    }
    return 10 * std::log10(best / double(window));
}

class SoundClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* name : {"se0", "se1", "se2", "bgm0"})
            samples_[name] = Decode(ClipPath(name));
    }
    static std::map<std::string, std::vector<float>> samples_;
};
std::map<std::string, std::vector<float>> SoundClips::samples_;

TEST_F(SoundClips, EachClipHasTheLengthItsRoleNeeds) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"se0", 0.8f, 1.6f},   // success chime
        {"se1", 0.05f, 0.15f}, // tap
        {"se2", 1.5f, 2.6f},   // opening sting
        {"bgm0", 60.0f, 180.0f},
    };
    for (const Case& c : cases) {
        float seconds = engine::OggDurationSeconds(ClipPath(c.name));
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        EXPECT_EQ(samples_[c.name].size(), size_t(std::lround(seconds * 44100)))
            << c.name << " is mono 44.1 kHz";
    }
}

TEST_F(SoundClips, AllClipsShareOneLoudnessAndNoneClips) {
    for (const auto& [name, s] : samples_) {
        ASSERT_FALSE(s.empty()) << name;
        EXPECT_NEAR(LoudestWindowDb(s), -18.0, 1.0) << name;
        float peak = 0;
        for (float x : s)
            peak = std::max(peak, std::fabs(x));
        EXPECT_LT(peak, 0.95f) << name;
    }
}

TEST_F(SoundClips, MusicLoopsWithoutAClick) {
    const std::vector<float>& s = samples_["bgm0"];
    ASSERT_GT(s.size(), 8192u);
    // The jump from the last sample back to the first must look like any other step
    // around it; a note cut off at the loop point would jump far more.
    float largestNearby = 0;
    for (size_t i = 0; i + 1 < 4096; ++i) {
        largestNearby = std::max(largestNearby, std::fabs(s[i + 1] - s[i]));
        largestNearby =
            std::max(largestNearby, std::fabs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
    }
    EXPECT_LE(std::fabs(s.front() - s.back()), largestNearby);
}

} // namespace
