/*
 * Parses the text of a sound score into voices and timed notes, and reports the first error it
 * meets. ParseSoundScore cuts the text into lines and words and feeds them to one Parser, whose
 * Statement changes the score, the current bars or the open pattern. Notes are turned into seconds
 * as soon as they are placed, so tempo, meter, voice and bar lines act on what follows them.
 * Finish then checks what can be judged once all lines are read.
 */
#include "engine/data/SoundScore.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/services/FileSystem.h"

namespace engine {

namespace {

using Words = std::vector<std::string>;

/// The words of a line without its comment; a '#' inside a word, as in F#4, is part of it.
Words Split(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A '#' counts as a comment where a word would begin, so "0 1 lead F#4 # high" gives four
        // words.
        if (i >= line.size() || line[i] == '#') break;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Accepts the word if strtod consumes all of it, so "1.5x" fails. The output may be overwritten
// even when the result is false.
bool Number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size();
}

// Turns a note name into a MIDI number: semitones above C, plus twelve per octave, with C4 at 60.
// Bb5 gives step 11 - 1 = 10, then 12 * (5 + 1) + 10 = 82.
bool Midi(const std::string& word, int& out) {
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (word.size() < 2) return false;
    // Clearing this bit turns a lower-case ASCII letter into its capital, so "c4" reads as C4.
    char letter = static_cast<char>(word[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int step = kSteps[letter - 'A'];
    size_t i = 1;
    if (word[i] == '#' || word[i] == 'b') step += word[i++] == '#' ? 1 : -1;
    std::string octave = word.substr(i);
    // The octave is one digit, or a minus sign and one digit, which leaves atoi nothing it could
    // misread.
    if (octave.empty() || octave.size() > 2 || (octave.size() == 2 && octave[0] != '-') ||
        octave.back() < '0' || octave.back() > '9')
        return false;
    out = 12 * (std::atoi(octave.c_str()) + 1) + step;
    return true;
}

/// A note line before placing: beat, held beats, voice, notes, gain.
struct Line {
    double beat = 0, held = 0;
    // An index into the score's voices; it stays right because voices are appended or replaced in
    // place, not removed.
    int voice = 0;
    std::vector<int> midi;
    double gain = 0;
};

class Parser {
  public:
    explicit Parser(SoundScore& score) : s_(score) {}

    // Carries out one line; the words must not be empty, as the first is read at once. On failure
    // the reason goes to the caller, and the score may already hold part of the line's values.
    bool Statement(const Words& w, std::string& why) {
        const std::string& head = w[0];
        // While a pattern is open, its lines are stored instead of placed. Settings such as tempo
        // are not recognised here: they fall through to NoteLine and are refused.
        if (pattern_) {
            if (head == "end") {
                pattern_ = nullptr;
                return true;
            }
            if (head == "use") return Fail(why, "patterns cannot use other patterns");
            Line line;
            if (!NoteLine(w, line, why)) return false;
            pattern_->push_back(line);
            return true;
        }
        double n = 0;
        if (head == "tempo") {
            if (w.size() != 2 || !Number(w[1], s_.tempo) || s_.tempo <= 0)
                return Fail(why, "tempo is a number above 0");
        } else if (head == "meter") {
            if (w.size() != 2 || !Number(w[1], n) || n < 1) return Fail(why, "meter is 1 or more");
            // The fraction is dropped, so 3.5 becomes 3; the check above keeps the result at 1 or
            // more.
            s_.meter = static_cast<int>(n);
        } else if (head == "length") {
            if (w.size() != 3 || (w[2] != "bars" && w[2] != "s") || !Number(w[1], n) || n <= 0)
                return Fail(why, "length is 'N bars' or 'N s', N above 0");
            // Bars become seconds with the tempo and meter read so far: 4 bars of 3 beats at tempo
            // 90 are 4 * 3 * 60 / 90 = 8 seconds. A later tempo line does not change the length.
            s_.length = w[2] == "s" ? n : n * s_.meter * Beat();
        } else if (head == "loop") {
            s_.loop = true;
        } else if (head == "effects") {
            return Effects(w, why);
        } else if (head == "voice") {
            return VoiceLine(w, why);
        } else if (head == "pattern") {
            if (w.size() != 2) return Fail(why, "pattern needs one name");
            // The pointer stays valid while the pattern is open, since a std::map does not move
            // its values. Reusing a name starts that pattern afresh; notes already placed from it
            // remain.
            pattern_ = &patterns_[w[1]];
            pattern_->clear();
        } else if (head == "bar") {
            return Bars(w, why);
        } else if (head == "use") {
            auto it = w.size() >= 2 ? patterns_.find(w[1]) : patterns_.end();
            if (it == patterns_.end()) return Fail(why, "unknown pattern");
            double shift = 0;
            if (w.size() > 2 && !Number(w[2], shift)) return Fail(why, "transpose is a number");
            // The pattern is placed in the bars chosen now, at the tempo and meter in force now.
            // The transposition is cut to whole semitones.
            for (const Line& line : it->second)
                Place(line, static_cast<int>(shift));
        } else {
            // Any other first word is taken as the beat of a note line, so a misspelt keyword is
            // reported as a faulty note.
            Line line;
            if (!NoteLine(w, line, why)) return false;
            Place(line, 0);
        }
        return true;
    }

    // Must run after the last line, because 'length' may stand before or after the notes it
    // limits.
    bool Finish(std::string& why) {
        if (pattern_) return Fail(why, "a pattern has no 'end'");
        if (s_.length <= 0) return Fail(why, "the score needs a 'length' line");
        if (s_.notes.empty()) return Fail(why, "the score has no notes");
        // Bounds that keep a mistyped number from asking the synth for gigabytes.
        if (s_.length > kLongest) return Fail(why, "a clip is at most ten minutes long");
        for (const SoundScore::Note& n : s_.notes)
            if (n.start >= s_.length || n.held > kLongest)
                return Fail(why, "a note starts after the clip's end, or is held too long");
        return true;
    }

  private:
    static constexpr double kLongest = 600; // seconds
    static constexpr double kLoudest = 120; // dB, or semitones of bend
    static bool Fail(std::string& why, const char* what) {
        why = what;
        return false;
    }
    // Seconds per beat: 0.5 at tempo 120. The tempo line refuses 0 and below, which keeps the
    // division sound.
    double Beat() const { return 60.0 / s_.tempo; }

    bool Effects(const Words& w, std::string& why) {
        if (w.size() < 2 || w[1] != "reverb" || w.size() > 5)
            return Fail(why, "the one effect is 'reverb [REVERBERANCE [DAMPING [ROOM]]]'");
        // Settings are taken by position, and the limit of five words above keeps the index within
        // these three. Those left out keep the value the score already has.
        double* values[] = {&s_.reverberance, &s_.damping, &s_.roomScale};
        for (size_t i = 2; i < w.size(); ++i)
            if (!Number(w[i], *values[i - 2]) || *values[i - 2] < 0 || *values[i - 2] > 100)
                return Fail(why, "reverb settings are percentages");
        s_.reverb = true;
        return true;
    }

    // Builds the voice apart and stores it once all its settings have passed, so a faulty line
    // leaves the list of voices as it was.
    bool VoiceLine(const Words& w, std::string& why) {
        if (w.size() < 2) return Fail(why, "voice needs a name");
        SoundScore::Voice v;
        v.name = w[1];
        for (size_t i = 2; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            if (eq == std::string::npos) return Fail(why, "voice settings are KEY=VALUE");
            std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
            if (key == "wave") {
                static const std::pair<const char*, SoundScore::Wave> kWaves[] = {
                    {"sine", SoundScore::Wave::Sine},
                    {"triangle", SoundScore::Wave::Triangle},
                    {"square", SoundScore::Wave::Square},
                    {"sawtooth", SoundScore::Wave::Sawtooth}};
                bool known = false;
                for (const auto& [name, wave] : kWaves)
                    if (value == name) known = true, v.wave = wave;
                if (!known) return Fail(why, "wave is sine, triangle, square or sawtooth");
            } else if (key == "fade") {
                // A letter's position becomes the Fade value, so this order must match the
                // enumerators: 'q' gives 1, 'h' gives 2.
                const std::string kFades = "lqhtp";
                if (value.size() != 1 || kFades.find(value[0]) == std::string::npos)
                    return Fail(why, "fade is one of l, q, h, t, p");
                v.fade = static_cast<SoundScore::Fade>(kFades.find(value[0]));
            } else if (key == "partials") {
                v.partials.clear();
                size_t start = 0;
                // The comparison includes the end, so an empty value or a trailing comma yields an
                // empty item, which is then refused. After the last item, start is one past the
                // size and the loop stops.
                while (start <= value.size()) {
                    size_t comma = value.find(',', start);
                    if (comma == std::string::npos) comma = value.size();
                    std::string item = value.substr(start, comma - start);
                    SoundScore::Partial p;
                    // For "2:-6:0.5" the colons are at 1 and 4, giving ratio 2, -6 dB and release
                    // scale 0.5. Without a second colon the level takes the rest of the item and
                    // the release scale keeps its default.
                    size_t c1 = item.find(':'), c2 = item.find(':', c1 + 1);
                    if (c1 == std::string::npos || !Number(item.substr(0, c1), p.ratio) ||
                        !Number(item.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1),
                                p.db) ||
                        (c2 != std::string::npos && !Number(item.substr(c2 + 1), p.releaseScale)) ||
                        p.ratio <= 0 || p.ratio > 1000 || std::fabs(p.db) > kLoudest)
                        return Fail(why, "a partial is RATIO:DB or RATIO:DB:RELEASE_SCALE");
                    v.partials.push_back(p);
                    start = comma + 1;
                }
            } else {
                // The plain numbers share one path: the key picks the member to fill, and the
                // range checks below go by the key again.
                double* target = key == "attack"    ? &v.attack
                                 : key == "release" ? &v.release
                                 : key == "level"   ? &v.level
                                 : key == "bend"    ? &v.bend
                                 : key == "lowpass" ? &v.lowpass
                                                    : nullptr;
                if (!target) return Fail(why, "unknown voice setting");
                if (!Number(value, *target)) return Fail(why, "a voice setting is not a number");
                if ((key == "attack" || key == "release" || key == "lowpass") && *target < 0)
                    return Fail(why, "attack, release and lowpass cannot be negative");
                if ((key == "attack" || key == "release") && *target > 60)
                    return Fail(why, "attack and release are at most a minute");
                if ((key == "level" || key == "bend") && std::fabs(*target) > kLoudest)
                    return Fail(why, "level and bend are within -120 and 120");
            }
        }
        for (size_t i = 0; i < s_.voices.size(); ++i)
            if (s_.voices[i].name == v.name) {
                // Replaced in place so that indices held by notes and patterns stay right. Notes
                // already placed with this voice therefore take on the new settings too.
                s_.voices[i] = v;
                return true;
            }
        s_.voices.push_back(v);
        return true;
    }

    bool Bars(const Words& w, std::string& why) {
        double first = 0, last = 0;
        // With the wrong number of words the search is skipped, so w[1] is not read when it does
        // not exist.
        size_t dash = w.size() == 2 ? w[1].find('-') : std::string::npos;
        bool ok = w.size() == 2 && Number(w[1].substr(0, dash), first) &&
                  (dash == std::string::npos ? (last = first, true)
                                             : Number(w[1].substr(dash + 1), last));
        // Comparing with the truncated value refuses fractions such as 2.5. A leading minus is
        // taken as the dash and leaves an empty first number, which fails as well.
        if (!ok || first < 1 || last < first || first != static_cast<int>(first) ||
            last != static_cast<int>(last))
            return Fail(why, "bar is 'bar N' or 'bar N-M'");
        bars_.clear();
        // Both ends count: "bar 3-5" selects 3, 4 and 5. Later note and use lines repeat in each
        // of these until the next bar line.
        for (int b = static_cast<int>(first); b <= static_cast<int>(last); ++b)
            bars_.push_back(b);
        return true;
    }

    // Reads a note line without placing it, so the same code serves patterns and direct notes;
    // times stay in beats.
    bool NoteLine(const Words& w, Line& line, std::string& why) {
        if (w.size() < 4) return Fail(why, "a note line is BEAT LEN VOICE NOTE...");
        if (!Number(w[0], line.beat) || !Number(w[1], line.held))
            return Fail(why, "beat and length are numbers");
        if (line.beat < 0 || line.held < 0)
            return Fail(why, "beats and lengths cannot be negative");
        line.voice = -1;
        for (size_t i = 0; i < s_.voices.size(); ++i)
            if (s_.voices[i].name == w[2]) line.voice = static_cast<int>(i);
        if (line.voice < 0) return Fail(why, "unknown voice (define it with a voice line first)");
        for (size_t i = 3; i < w.size(); ++i) {
            int midi = 0;
            // A prefix test. The gain may stand anywhere among the notes and applies to the whole
            // line; if given twice, the last one counts.
            if (w[i].rfind("gain=", 0) == 0) {
                if (!Number(w[i].substr(5), line.gain) || std::fabs(line.gain) > kLoudest)
                    return Fail(why, "gain is a number within -120 and 120");
            } else if (Midi(w[i], midi)) {
                line.midi.push_back(midi);
            } else {
                return Fail(why, "not a note (use a name like C4, F#3 or Bb5)");
            }
        }
        if (line.midi.empty()) return Fail(why, "a note line needs at least one note");
        return true;
    }

    // Adds one note per selected bar and pitch, converted to seconds. In bar 3 of a 4-beat meter
    // at tempo 120, beat 1.5 starts at (8 + 1.5) * 0.5 = 4.75 seconds. Bars count from 1 but beats
    // from 0; bar 0 stands for no bar line yet.
    void Place(const Line& line, int shift) {
        for (int bar : bars_) {
            double origin = bar == 0 ? 0 : (bar - 1) * s_.meter;
            for (int midi : line.midi)
                s_.notes.push_back({(origin + line.beat) * Beat(), line.held * Beat(), line.voice,
                                    midi + shift, line.gain});
        }
    }

    SoundScore& s_;
    // Patterns hold beats and untransposed pitches, so one pattern can be used again at another
    // tempo or shift.
    std::map<std::string, std::vector<Line>> patterns_;
    // Null outside a pattern; Statement and Finish use it to tell whether one is open.
    std::vector<Line>* pattern_ = nullptr;
    std::vector<int> bars_{0}; // 0: counted from the start
};

} // namespace

// Clears the score first and stops at the first faulty line, so after a failure the score may be
// partly filled and should not be used. The error text is left alone on success.
bool ParseSoundScore(std::string_view text, SoundScore& score, std::string& error) {
    score = SoundScore{};
    Parser parser(score);
    int number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // Without a further newline the rest becomes empty, which ends the loop after this last
        // line.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Blank and comment lines are counted too, so the number in an error matches the text.
        ++number;
        Words words = Split(line);
        std::string why;
        if (!words.empty() && !parser.Statement(words, why)) {
            error = "line " + std::to_string(number) + ": " + why + ": " + std::string(line);
            return false;
        }
    }
    std::string why;
    if (!parser.Finish(why)) {
        error = why;
        return false;
    }
    return true;
}

// Parses the whole file just to learn its length. An unreadable or invalid file gives 0 and its
// error text is dropped; Finish refuses lengths of 0 or less.
float ScoreDurationSeconds(const std::string& file) {
    std::string text, error;
    SoundScore score;
    if (RealFileSystem().ReadFile(file, kMaxClipFileSize, text) != 0 ||
        !ParseSoundScore(text, score, error))
        return 0;
    return static_cast<float>(score.length);
}

} // namespace engine
