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

// A parse error is recorded as a failure but does not stop the test, so the caller goes on with
// whatever the parser left in the score.
engine::SoundScore Parse(const std::string& text) {
    engine::SoundScore score;
    std::string error;
    EXPECT_TRUE(engine::ParseSoundScore(text, score, error)) << error;
    return score;
}

/// RMS of the loudest 0.4 s stretch (the whole clip when shorter), in dB.
double LoudestWindowDb(const std::vector<int16_t>& s, int rate) {
    // At a rate of 40000 the window is 16000 samples and the hop 2000, so neighbouring windows
    // overlap by seven eighths and a loud stretch is not missed between two of them. The rate must
    // be at least 20: below that the hop is 0 and the loop would not end.
    const size_t window = std::min<size_t>(s.size(), rate * 4 / 10), hop = rate / 20;
    double best = 0;
    // A clip no longer than 0.4 s makes the window its whole length, so the loop runs once.
    for (size_t start = 0; start + window <= s.size(); start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += (s[i] / 32768.0) * (s[i] / 32768.0);
        // Windows are all of one length, so their plain sums can be compared; the division by the
        // length waits until the end.
        best = std::max(best, sum);
    }
    // Ten times the log of the mean square equals twenty times the log of the RMS. A steady
    // half-scale signal has a mean square of 0.25, about -6 dB. An empty clip would divide zero by
    // zero, so callers check for that first.
    return 10 * std::log10(best / double(window));
}

// Parses and renders the clips once and shares them between the tests below. A test must ask only
// for names loaded in SetUpTestSuite: the maps are read with [], which would quietly add an empty
// entry for any other name.
class SoundClips : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const char* name : {"se0", "se1", "se2", "bgm0", "water"}) {
            // A file that cannot be opened leaves the text empty, which Parse reports, since a
            // score needs a 'length' line.
            std::ifstream in(ScorePath(name));
            std::stringstream text;
            text << in.rdbuf();
            scores_[name] = Parse(text.str());
            samples_[name] = engine::Synth::Render(scores_[name]);
        }
    }
    // Static because googletest builds a new fixture object for each test, while the suite's setup
    // runs once, before the first of them.
    static std::map<std::string, engine::SoundScore> scores_;
    static std::map<std::string, std::vector<int16_t>> samples_;
};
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
        // The duration is worked out from the score file, apart from the rendering done in the
        // setup, so the size check below compares two separate results.
        const float seconds = engine::ScoreDurationSeconds(ScorePath(c.name));
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        // Seconds times rate need not be a whole number, so it is rounded to the nearest sample
        // before the comparison.
        EXPECT_EQ(samples_[c.name].size(),
                  size_t(std::lround(seconds * engine::Synth::kDefaultRate)))
            << c.name;
    }
}

TEST_F(SoundClips, AllClipsShareOneLoudnessAndNoneClips) {
    for (const auto& [name, s] : samples_) {
        ASSERT_FALSE(s.empty()) << name;
        // The loudest stretch may lie between -19 and -17 dB, which keeps one clip from drowning
        // another.
        EXPECT_NEAR(LoudestWindowDb(s, engine::Synth::kDefaultRate), -18.0, 1.0) << name;
        int peak = 0;
        for (int16_t x : s)
            peak = std::max(peak, std::abs(int(x)));
        // The limit is 31129.6, so a peak of 31129 passes and 31130 fails. The peak is kept as an
        // int because the magnitude of -32768 does not fit in 16 bits.
        EXPECT_LT(peak, 0.95 * 32768) << name;
    }
}

TEST_F(SoundClips, MusicLoopsWithoutAClick) {
    const std::vector<int16_t>& s = samples_["bgm0"];
    // More than 8192 samples keeps the two stretches of 4096 read below apart, and keeps the
    // indexes counted back from the end from wrapping below zero.
    ASSERT_GT(s.size(), 8192u);
    // The jump from the last sample back to the first must look like any other step
    // around it; a note cut off at the loop point would jump far more.
    int largestNearby = 0;
    // Takes 4095 steps at each end: the first pass compares samples 0 and 1, and the last sample
    // with the one before it.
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
        // The loop body is empty because Step does the work and returns true once the clip is
        // complete.
        while (!synth.Step(1000)) {
        }
        // Equality is exact, so no state may be lost or rounded where one slice ends and the next
        // begins.
        EXPECT_EQ(synth.Samples(), samples_[name]) << name;
    }
}

TEST(SoundScore, PatternsBarsAndTransposePlaceNotesInSeconds) {
    // At tempo 120 a beat is 0.5 s, so a bar of 3 beats lasts 1.5 s and two bars 3 s. The # after
    // a space starts a comment, while the one in F#3 is a sharp.
    engine::SoundScore s = Parse("tempo 120\nmeter 3\nlength 2 bars\nvoice v\n"
                                 "pattern p\n 0 1 v A4 C5 # a chord\n 1.5 0.5 v F#3 gain=-6\nend\n"
                                 "bar 2\n use p 12\n");
    EXPECT_DOUBLE_EQ(s.length, 3.0);
    ASSERT_EQ(s.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(s.notes[0].start, 1.5); // bar 2 starts after 3 beats of 0.5 s
    // A4 is MIDI note 69, and the pattern is used 12 semitones up: 69 + 12 = 81. In the same way
    // C5 goes from 72 to 84, and F#3 from 54 to 66.
    EXPECT_EQ(s.notes[0].midi, 81);
    EXPECT_EQ(s.notes[1].midi, 84);
    // The bar starts at 1.5 s and the note 1.5 beats, or 0.75 s, into it: 2.25 s. Its half beat is
    // held for 0.25 s.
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
        {"length 1 s\nvoice v release=1e9\n0 1 v A4\n", "line 2: attack and release are within"},
        {head + "2 1 v A4\n", "line 3: a note starts after the clip's end (at 1 s"},
        {head + "0 1 v A4 gain=1e9\n", "line 3: gain is a number within"},
        {"length 1e9 s\nvoice v\n0 1 v A4\n",
         "line 1: a clip is at most ten minutes long (1e+09 s)"},
    };
    for (const Case& c : cases) {
        engine::SoundScore score;
        std::string error;
        EXPECT_FALSE(engine::ParseSoundScore(c.text, score, error)) << c.text;
        // Finding the expected text at position 0 makes this a prefix check, so a case may leave
        // out the rest of a long message. The comparison with 0 also fails when the text is not
        // found, as npos is not 0.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// Numbers that pass a check written as `x < 0 || x > max` (NaN), numbers that size a buffer or a
// loop, and counts: each is refused at its line with the word that broke it, quickly.
std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(SoundScore, HostileNumbersAndCountsAreRefusedWithTheirLineAndValue) {
    const std::string head = "length 1 s\nvoice v\n";
    // 700 chords of 29 notes: the 690th goes past 20000 notes.
    const std::string many = Repeat("0 1 v " + Repeat("C4 ", 29) + "\n", 700);
    struct Case {
        std::string text, error;
    };
    const Case cases[] = {
        {"length nan s\nvoice v\n0 1 v A4\n",
         "line 1: length is 'N bars' or 'N s', N above 0 (nan)"},
        {"length inf s\nvoice v\n0 1 v A4\n",
         "line 1: length is 'N bars' or 'N s', N above 0 (inf)"},
        {"this is not a score\n", "line 1: beat and length are finite numbers (this)"},
        {"tempo nan\n" + head, "line 1: tempo is a number above 0 and at most 1000 (nan)"},
        {"meter 1e300\n" + head, "line 1: meter is within 1 and 64 (1e300)"},
        {head + "bar 2147483647\n0 1 v A4\n", "line 3: bar is 'bar N' or 'bar N-M', whole numbers"},
        {head + "bar 1-2147483647\n0 1 v A4\n",
         "line 3: bar is 'bar N' or 'bar N-M', whole numbers"},
        {head + "nan 1 v A4\n", "line 3: beat and length are finite numbers (nan)"},
        {head + "0 -nan v A4\n", "line 3: beat and length are finite numbers (-nan)"},
        {head + "0 1 v A4 gain=nan\n", "line 3: gain is a number within -120 and 120 (nan)"},
        {head + "effects reverb nan\n", "line 3: reverb settings are percentages (nan)"},
        {head + "pattern p\n0 1 v A4\nend\nuse p 1e300\n", "line 6: transpose is a number within"},
        {"length 1 s\nvoice v attack=nan\n", "line 2: a voice setting is a finite number (nan)"},
        {"length 1 s\nvoice v lowpass=-inf\n", "line 2: a voice setting is a finite number (-inf)"},
        {"length 1 s\nvoice v partials=nan:0\n",
         "line 2: a partial is RATIO:DB or RATIO:DB:RELEASE_SCALE (nan:0)"},
        {"length 1 s\nvoice v partials=1:0:1e300\n", "line 2: a partial is RATIO:DB"},
        {"length 1 s\nvoice v partials=1:0:-1\n", "line 2: a partial is RATIO:DB"},
        {"length 1 s\nvoice v partials=1:0" + Repeat(",1:0", 16) + "\n",
         "line 2: a voice has 1 to 16 partials"},
        {"length 1 s\nvoice v release=60 partials=1:0:100\n0 1 v A4\n",
         "line 3: a note rings on for more than a minute after the clip's end"},
        {"tempo 1000\nmeter 1\nlength 600 s\nvoice v\nbar 1-10000\n0 1 v A4 B4 C4\n",
         "line 6: a score has at most 20000 notes"},
        {"length 600 s\nvoice v\n" + many, "line 692: a score has at most 20000 notes"},
        {head + "0 1 v" + Repeat(" A4", 1000000) + "\n", "line 3: a line holds at most 48 words"},
        {"tempo 60\nlength 600 s\nvoice v release=30\n0 599 v " + Repeat("C4 ", 32) + "\n",
         "the notes sound for more than 20000 s together"},
    };
    for (const Case& c : cases) {
        engine::SoundScore score;
        std::string error;
        EXPECT_FALSE(engine::ParseSoundScore(c.text, score, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// The synth takes any score, not only a parsed one: one out of bounds renders as silence.
TEST(Synth, AScoreOutOfBoundsRendersOneSilentSample) {
    // The unchanged score must parse and render first, so that the silence expected below can be
    // put down to the change each case makes.
    engine::SoundScore good = Parse("length 0.1 s\nvoice v\n0 0.05 v A4\n");
    ASSERT_FALSE(engine::Synth::Render(good).empty());
    // Each case alters its own copy, so the changes do not add up. The voice line names no
    // partials, yet the cases reach for partials[0], so they rely on the parser giving a voice a
    // default one.
    auto broken = [&](auto&& change) {
        engine::SoundScore s = good;
        change(s);
        return s;
    };
    const engine::SoundScore cases[] = {
        broken([](engine::SoundScore& s) { s.length = std::nan(""); }),
        broken([](engine::SoundScore& s) { s.length = 1e12; }),
        broken([](engine::SoundScore& s) { s.notes[0].held = -5; }),
        broken([](engine::SoundScore& s) { s.notes[0].voice = 3; }),
        broken([](engine::SoundScore& s) { s.voices[0].partials[0].releaseScale = -100; }),
        broken([](engine::SoundScore& s) { s.voices[0].partials[0].ratio = std::nan(""); }),
        broken([](engine::SoundScore& s) { s.voices[0].partials.clear(); }),
        broken([](engine::SoundScore& s) { s.reverb = true, s.roomScale = 1e12; }),
    };
    // The refusal is exactly one zero sample, not an empty vector, so a caller still gets a clip
    // it can index.
    for (const engine::SoundScore& s : cases)
        EXPECT_EQ(engine::Synth::Render(s), std::vector<int16_t>{0});
    // The score is sound here and the sample rate is what is out of bounds: zero, then 1073741824.
    EXPECT_EQ(engine::Synth::Render(good, 0), std::vector<int16_t>{0});
    EXPECT_EQ(engine::Synth::Render(good, 1 << 30), std::vector<int16_t>{0});
}

} // namespace
