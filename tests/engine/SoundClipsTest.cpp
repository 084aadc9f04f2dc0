// The game's sound scores (assets/audio/*.sound) as the synth renders them, and the score
// format's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/SoundScore.h"
#include "engine/data/Synth.h"
#include "tests/support/TestPaths.h"

namespace {

std::string ScorePath(const std::string& name) {
    return tests::AssetDir() + "/sound/" + name + ".sound";
}

// A parse error is recorded as a failure without stopping the test, and the score is returned as
// far as it was filled.
engine::SoundScore Parse(const std::string& text) {
    engine::SoundScore score;
    std::string error;
    EXPECT_TRUE(engine::ParseSoundScore(text, score, error)) << error;
    return score;
}

/// RMS of the loudest 0.4 s stretch (the whole clip when shorter), in dB.
double LoudestWindowDb(const std::vector<int16_t>& s, int rate) {
    // At a rate of 1000 the window is 400 samples and moves on by 50, so neighbouring stretches
    // overlap. A clip shorter than the window is measured once, whole. The clip must not be empty,
    // since the window would then be 0 and the last line would divide by it.
    const size_t window = std::min<size_t>(s.size(), rate * 4 / 10), hop = rate / 20;
    double best = 0;
    for (size_t start = 0; start + window <= s.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        best = std::max(best, sum);
    }
    // `best` is a sum of squares, so the factor is 10 and no root is needed: a steady level of 0.1
    // has a mean square of 0.01, which gives -20 dB.
    return 10 * std::log10(best / double(window));
}

class SoundClips : public ::testing::Test {
  protected:
    // Reads and renders each clip once for the whole suite, since the tests below only need to
    // look at the results. A score that fails to parse is reported here, before the first test
    // runs.
    static void SetUpTestSuite() {
        for (const char* name : {"se0", "se1", "se2", "bgm0", "water"}) {
            std::ifstream in(ScorePath(name));
            std::stringstream text;
            text << in.rdbuf();
            scores_[name] = Parse(text.str());
            samples_[name] = engine::Synth::Render(scores_[name]);
        }
    }
    static std::map<std::string, engine::SoundScore> scores_;
    static std::map<std::string, std::vector<int16_t>> samples_;
};
// Static members are only declared inside the class, so they need these definitions to have
// storage.
std::map<std::string, engine::SoundScore> SoundClips::scores_;
std::map<std::string, std::vector<int16_t>> SoundClips::samples_;

TEST_F(SoundClips, EachClipHasTheLengthItsRoleNeeds) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"se0", 0.8f, 1.6f},   // success chime
        {"se1", 0.05f, 0.15f}, // tap
        {"se2", 1.5f, 2.6f},   // opening sting
        {"water", 3.0f, 5.0f}, // the veranda's water draining
        {"bgm0", 60.0f, 180.0f},
    };
    for (const Case& c : cases) {
        // The length is read from the score file on its own, so comparing it with the sample count
        // below checks two separate ways of getting it.
        const float seconds = engine::ScoreDurationSeconds(ScorePath(c.name));
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        EXPECT_EQ(samples_[c.name].size(),
                  size_t(std::lround(seconds * engine::Synth::kDefaultRate)))
            << c.name;
    }
}

TEST_F(SoundClips, AllClipsShareOneLoudnessAndNoneClips) {
    for (const auto& [name, s] : samples_) {
        ASSERT_FALSE(s.empty()) << name;
        // Allows -19 to -17 dB, so no clip stands out when one plays after another.
        EXPECT_NEAR(LoudestWindowDb(s, engine::Synth::kDefaultRate), -18.0, 1.0) << name;
        int peak = 0;
        for (int16_t x : s)
            peak = std::max(peak, std::abs(int(x)));
        // The limit is 31129.6, so a peak of 31129 passes and 31130 does not. The margin keeps the
        // waveform away from full scale, where it would be cut flat.
        EXPECT_LT(peak, 0.95 * 32768) << name;
    }
}

TEST_F(SoundClips, MusicLoopsWithoutAClick) {
    const std::vector<int16_t>& s = samples_["bgm0"];
    // Guarantees that the first and the last 4096 samples, both scanned below, do not overlap.
    ASSERT_GT(s.size(), 8192u);
    // The jump from the last sample back to the first must look like any other step
    // around it; a note cut off at the loop point would jump far more.
    int largestNearby = 0;
    // Each round takes one step from the front and the matching one from the back, 4095 steps at
    // either end, and keeps the largest.
    for (size_t i = 0; i + 1 < 4096; ++i) {
        largestNearby = std::max(largestNearby, std::abs(s[i + 1] - s[i]));
        largestNearby =
            std::max(largestNearby, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
    }
    EXPECT_LE(std::abs(s.front() - s.back()), largestNearby);
}

TEST_F(SoundClips, RenderingInSlicesGivesTheSameSamples) {
    for (const char* name : {"se0", "water"}) {
        engine::Synth synth(scores_[name]);
        // Step returns true once the rendering is finished, so Samples is read only after that.
        // The pieces must join without a trace, carrying any state of the voices across each
        // boundary.
        while (!synth.Step(1000)) {
        }
        EXPECT_EQ(synth.Samples(), samples_[name]) << name;
    }
}

TEST(SoundScore, PatternsBarsAndTransposePlaceNotesInSeconds) {
    engine::SoundScore s = Parse("tempo 120\nmeter 3\nlength 2 bars\nvoice v\n"
                                 "pattern p\n 0 1 v A4 C5 # a chord\n 1.5 0.5 v F#3 gain=-6\nend\n"
                                 "bar 2\n use p 12\n");
    // At tempo 120 a beat lasts 0.5 s, so a bar of 3 beats lasts 1.5 s and two bars last 3 s.
    EXPECT_DOUBLE_EQ(s.length, 3.0);
    ASSERT_EQ(s.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(s.notes[0].start, 1.5); // bar 2 starts after 3 beats of 0.5 s
    // The 12 after `use p` raises the pattern by 12 semitones: A4 is 69 and becomes 81, C5 goes
    // from 72 to 84, and F#3 from 54 to 66.
    EXPECT_EQ(s.notes[0].midi, 81);
    EXPECT_EQ(s.notes[1].midi, 84);
    // Beat 1.5 of the pattern is 0.75 s after the bar's start at 1.5 s; half a beat is held for
    // 0.25 s.
    EXPECT_DOUBLE_EQ(s.notes[2].start, 2.25);
    EXPECT_DOUBLE_EQ(s.notes[2].held, 0.25);
    EXPECT_EQ(s.notes[2].midi, 66);
    EXPECT_DOUBLE_EQ(s.notes[2].gain, -6);
}

TEST(SoundScore, MistakesAreReportedWithTheirLine) {
    const std::string head = "length 1 s\nvoice v\n";
    struct Case {
        std::string text, error;
    };
    // Mistakes of one line carry its number, while those that show only in the whole score, such
    // as a missing length or no notes, come without one.
    const Case cases[] = {
        {head + "0 1 v H4\n", "line 3: not a note"},
        {head + "0 1 w A4\n", "line 3: unknown voice"},
        {head + "0 1 v\n", "line 3: a note line is"},
        {head + "-1 1 v A4\n", "line 3: beats and lengths cannot be negative"},
        {"length 1 s\nvoice v wave=noise\n0 1 v A4\n", "line 2: wave is"},
        {"length 1 s\nvoice v partials=1:x\n0 1 v A4\n", "line 2: a partial is"},
        {"length 1 s\nvoice v shimmer=2\n0 1 v A4\n", "line 2: unknown voice setting"},
        {head + "effects echo 1\n0 1 v A4\n", "line 3: the one effect is"},
        {head + "use nothing\n", "line 3: unknown pattern"},
        {head + "bar 0\n", "line 3: bar is"},
        {head + "pattern p\n0 1 v A4\n", "a pattern has no 'end'"},
        {"voice v\n0 1 v A4\n", "the score needs a 'length' line"},
        {head, "the score has no notes"},
        {"length 1 s\nvoice v release=1e9\n0 1 v A4\n", "line 2: attack and release are at most"},
        {head + "2 1 v A4\n", "a note starts after the clip's end"},
        {head + "0 1 v A4 gain=1e9\n", "line 3: gain is a number within"},
        {"length 1e9 s\nvoice v\n0 1 v A4\n", "a clip is at most ten minutes long"},
    };
    for (const Case& c : cases) {
        engine::SoundScore score;
        std::string error;
        EXPECT_FALSE(engine::ParseSoundScore(c.text, score, error)) << c.text;
        // rfind from position 0 matches only at the start, so the expected text is a prefix and
        // the rest of the message may be reworded freely.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
