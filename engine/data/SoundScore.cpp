/*
 * Turns the text of a score into a SoundScore whose notes are timed in seconds, and checks the
 * result. The text is split into lines and words, and a Parser takes one line's words at a time,
 * storing settings and voices, filling named patterns and placing notes. Order matters: a tempo,
 * meter or bar line governs the lines after it, and a voice must be defined before a note names
 * it. Limits that depend on the whole score, such as a note's start against the clip's length,
 * wait until the last line is read. The same checks serve scores handed over as ready structures.
 */
#include "engine/data/SoundScore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/services/FileSystem.h"

namespace engine {

namespace {

using Words = std::vector<std::string>;

// The most words a line may hold (a chord of 32 notes and its gain fit), and the most of a
// line an error shows.
constexpr size_t kMostWords = 48, kLongestShown = 160;

/// A line as an error shows it: cut when long.
std::string ShownLine(std::string_view line) {
    return std::string(line.substr(0, kLongestShown)) + (line.size() > kLongestShown ? "..." : "");
}

/// The words of a line without its comment; a '#' inside a word, as in F#4, is part of it.
/// Stops after one word too many, so a huge line costs no more than its text.
Words Split(std::string_view line) {
    Words words;
    size_t i = 0;
    while (i < line.size() && words.size() <= kMostWords) {
        // A '\r' counts as a space, so files with Windows line endings give the same words.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size() || line[i] == '#') break;
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

/// A finite number: NaN and the infinities are refused, as they pass every bound check.
bool Number(const std::string& word, double& out) {
    // For an empty word strtod stops where it began, which is also the word's end, so the test
    // below would accept it as 0.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    // The whole word must be consumed: "4x" stops strtod at the 'x' and is refused, not read as 4.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Reads a note name (letter, optional '#' or 'b', octave) as a MIDI number, with C4 as 60. For Bb5
// the letter gives 11, the flat makes it 10, and 12 * (5 + 1) + 10 = 82. The letter may be in
// either case, but a 'b' in second place is read as a flat.
bool Midi(const std::string& word, int& out) {
    // Semitones above C. The table starts at A while octaves start at C, hence 9 and 11 come
    // before 0.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (word.size() < 2) return false;
    char letter = static_cast<char>(word[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int step = kSteps[letter - 'A'];
    size_t i = 1;
    if (word[i] == '#' || word[i] == 'b') step += word[i++] == '#' ? 1 : -1;
    std::string octave = word.substr(i);
    // The octave is one digit, or a minus and one digit, so C-1 gives 0 and C10 is refused.
    if (octave.empty() || octave.size() > 2 || (octave.size() == 2 && octave[0] != '-') ||
        octave.back() < '0' || octave.back() > '9')
        return false;
    out = 12 * (std::atoi(octave.c_str()) + 1) + step;
    return true;
}

/// A note line before placing: beat, held beats, voice, notes, gain, and the line it came from.
struct Line {
    double beat = 0, held = 0;
    int voice = 0;
    std::vector<int> midi;
    double gain = 0;
    size_t source = 0;
};

constexpr double kLoudest = 120;    // dB, or semitones of bend and transpose
constexpr double kMostTempo = 1000; // beats per minute
constexpr int kMostMeter = 64, kMostBar = 10000;
constexpr size_t kMostChord = 32, kMostPatterns = 256;

/// The checks a score's voices must pass, for the parser and the synth alike.
const char* VoiceProblem(const SoundScore::Voice& v) {
    if (v.partials.empty() || v.partials.size() > SoundScore::kMostPartials)
        return "a voice has 1 to 16 partials";
    // The bounds are written as a negated "is inside" test because a comparison with NaN is false:
    // NaN then fails the check, where "ratio <= 0 || ratio > 1000" would let it through. The other
    // range checks here follow the same form.
    for (const SoundScore::Partial& p : v.partials)
        if (!(p.ratio > 0 && p.ratio <= 1000) || !(std::fabs(p.db) <= kLoudest) ||
            !(p.releaseScale >= 0 && p.releaseScale <= 100))
            return "a partial is RATIO:DB or RATIO:DB:RELEASE_SCALE, the ratio above 0 and at "
                   "most 1000, DB within -120 and 120, the scale within 0 and 100";
    if (!(v.attack >= 0 && v.attack <= 60) || !(v.release >= 0 && v.release <= 60))
        return "attack and release are within 0 and a minute";
    if (!(std::fabs(v.level) <= kLoudest) || !(std::fabs(v.bend) <= kLoudest))
        return "level and bend are within -120 and 120";
    // Infinity passes a lower bound, and there is no upper one here, so finiteness is tested
    // separately.
    if (!(v.lowpass >= 0 && std::isfinite(v.lowpass))) return "lowpass cannot be negative";
    return nullptr;
}

/// The longest a partial of `v` rings after its note is let go.
double LongestRelease(const SoundScore::Voice& v) {
    double longest = 0;
    for (const SoundScore::Partial& p : v.partials)
        longest = std::max(longest, v.release * p.releaseScale);
    return longest;
}

/// The checks each note must pass once the clip's length is known.
const char* NoteProblem(const SoundScore& s, const SoundScore::Note& n, double& soundSeconds) {
    // This must stay the first check, as the voice is used as an index below.
    if (n.voice < 0 || static_cast<size_t>(n.voice) >= s.voices.size()) return "unknown voice";
    if (!(n.start >= 0 && n.start < s.length)) return "a note starts after the clip's end";
    if (!(n.held >= 0 && n.held <= SoundScore::kLongestSeconds))
        return "a note is held for ten minutes at most";
    if (!(std::fabs(n.gain) <= kLoudest)) return "gain is a number within -120 and 120";
    if (n.midi < -10000 || n.midi > 10000) return "a note is out of range"; // C-9 to B99 and more
    const SoundScore::Voice& v = s.voices[n.voice];
    // The tail is measured from the partial that rings longest. With a 10 s clip, a note starting
    // at 9 s, held 2 s, with release 3 and a largest release scale of 2 ends at 9 + 2 + 6 = 17 s,
    // 7 s past the end.
    if (n.start + n.held + LongestRelease(v) > s.length + SoundScore::kLongestTail)
        return "a note rings on for more than a minute after the clip's end";
    // Adds to the caller's running total, counting each partial as a sound of its own: a note held
    // 2 s with release 1 and three partials of scale 1 adds 9 s. The caller starts the total at 0
    // and compares it with the limit after its last note.
    for (const SoundScore::Partial& p : v.partials)
        soundSeconds += n.held + v.release * p.releaseScale;
    return nullptr;
}

// Checks what belongs to the score as a whole. Voices and notes have their own checks, which rely
// on this one having passed: the length that notes are measured against is known to be positive
// and bounded by then.
const char* ScoreProblem(const SoundScore& s) {
    if (!(s.tempo > 0 && s.tempo <= kMostTempo)) return "tempo is above 0 and at most 1000";
    if (s.meter < 1 || s.meter > kMostMeter) return "meter is within 1 and 64";
    if (!(s.length > 0)) return "the score needs a 'length' line";
    if (!(s.length <= SoundScore::kLongestSeconds)) return "a clip is at most ten minutes long";
    for (double r : {s.reverberance, s.damping, s.roomScale})
        if (!(r >= 0 && r <= 100)) return "reverb settings are percentages";
    if (s.voices.size() > SoundScore::kMostVoices) return "a score has at most 64 voices";
    if (s.notes.empty()) return "the score has no notes";
    if (s.notes.size() > SoundScore::kMostNotes) return "a score has at most 20000 notes";
    return nullptr;
}

// Kept in one place because both the parser's final check and CheckSoundScore report it.
constexpr const char* kTooMuchSound =
    "the notes sound for more than 20000 s together (their held beats and releases)";

// A number as a stream shows it (six significant digits), without pulling streams and locales
// into every build.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Fills a score it does not own, statement by statement. Call Statement for the lines in order,
// stop at the first failure, then call Finish once. It keeps views into the text for its error
// messages, so the text must outlive it.
class Parser {
  public:
    explicit Parser(SoundScore& score) : s_(score) {}

    /// One statement of the line numbered `number` (its text is `text`).
    bool Statement(const Words& w, size_t number, std::string_view text, std::string& why) {
        // Remembered before parsing, since a note line stores it as its source. A helper that
        // refuses a word leaves it in value_, and it is added to the reason: "tempo fast" gives
        // "tempo is a number above 0 and at most 1000 (fast)".
        line_ = {number, text};
        value_.clear();
        const bool ok = Parse(w, why);
        if (!ok && !value_.empty()) why += " (" + value_ + ")";
        return ok;
    }

    // Runs the checks that need the complete score, since 'length' may come after the notes it
    // limits. A faulty note is reported with the line that wrote it; problems of the score as a
    // whole carry no line number.
    bool Finish(std::string& error) {
        if (pattern_) return Fail(error, "a pattern has no 'end'");
        if (const char* problem = ScoreProblem(s_)) return Fail(error, problem);
        double soundSeconds = 0;
        for (size_t i = 0; i < s_.notes.size(); ++i)
            if (const char* problem = NoteProblem(s_, s_.notes[i], soundSeconds)) {
                // For a note placed by 'use' this is the line inside the pattern, not the 'use'
                // line. The times in the message show which placement failed.
                const auto& [number, text] = sources_[noteSources_[i]];
                error = "line " + std::to_string(number) + ": " + problem + " (at " +
                        Shown(s_.notes[i].start) + " s, held " + Shown(s_.notes[i].held) +
                        " s; the clip is " + Shown(s_.length) + " s): " + ShownLine(text);
                return false;
            }
        if (soundSeconds > SoundScore::kMostSoundSeconds)
            return Fail(error,
                        (std::string(kTooMuchSound) + " (" + Shown(soundSeconds) + " s)").c_str());
        return true;
    }

  private:
    // Handles one statement by its first word, so `w` must not be empty. A line that starts with
    // no known keyword is taken as a note line, which is why a misspelled keyword gets a note
    // line's error.
    bool Parse(const Words& w, std::string& why) {
        const std::string& head = w[0];
        // Inside a pattern just 'end' and note lines are accepted. Words such as 'bar' or 'tempo'
        // are not looked up here and fail as note lines.
        if (pattern_) {
            if (head == "end") {
                pattern_ = nullptr;
                return true;
            }
            if (head == "use") return Fail(why, "patterns cannot use other patterns");
            Line line;
            if (!NoteLine(w, line, why)) return false;
            if (++patternLines_ > SoundScore::kMostNotes)
                return Fail(why, "patterns hold at most 20000 lines together");
            pattern_->push_back(line);
            return true;
        }
        double n = 0;
        if (head == "tempo") {
            // Within includes its lower bound, so a tempo of 0 passes it and needs the extra test.
            // Beat() divides by the tempo.
            if (w.size() != 2 || !Within(w[1], 0, kMostTempo, s_.tempo) || s_.tempo <= 0)
                return Fail(why, "tempo is a number above 0 and at most 1000");
        } else if (head == "meter") {
            if (w.size() != 2 || !Within(w[1], 1, kMostMeter, n))
                return Fail(why, "meter is within 1 and 64");
            s_.meter = static_cast<int>(n);
        } else if (head == "length") {
            if (w.size() != 3 || (w[2] != "bars" && w[2] != "s") || !Within(w[1], 0, HUGE_VAL, n) ||
                n <= 0)
                return Fail(why, "length is 'N bars' or 'N s', N above 0");
            // Bars are converted with the tempo and meter read so far, and later changes do not
            // alter the length. At tempo 120 and meter 4, "length 8 bars" is 8 * 4 * 0.5 = 16 s.
            s_.length = w[2] == "s" ? n : n * s_.meter * Beat();
            if (s_.length > SoundScore::kLongestSeconds) {
                value_ = Shown(s_.length) + " s";
                return Fail(why, "a clip is at most ten minutes long");
            }
        } else if (head == "loop") {
            s_.loop = true;
        } else if (head == "effects") {
            return Effects(w, why);
        } else if (head == "voice") {
            return VoiceLine(w, why);
        } else if (head == "pattern") {
            if (w.size() != 2) return Fail(why, "pattern needs one name");
            // At the limit a known name is still accepted, as redefining a pattern adds no entry.
            if (patterns_.size() >= kMostPatterns && !patterns_.count(w[1]))
                return Fail(why, "a score has at most 256 patterns");
            pattern_ = &patterns_[w[1]];
            // A redefined pattern gives its old lines back to the shared count before it is
            // emptied. For a new name the size is 0 and nothing changes.
            patternLines_ -= pattern_->size();
            pattern_->clear();
        } else if (head == "bar") {
            return Bars(w, why);
        } else if (head == "use") {
            auto it = w.size() >= 2 ? patterns_.find(w[1]) : patterns_.end();
            if (it == patterns_.end()) return Fail(why, "unknown pattern");
            double shift = 0;
            if (w.size() > 2 && !Within(w[2], -kLoudest, kLoudest, shift))
                return Fail(why, "transpose is a number within -120 and 120");
            // Pattern lines are stored in beats and become seconds here, so a pattern follows the
            // tempo, meter and bars in force at its 'use', not those at its definition.
            for (const Line& line : it->second)
                if (!Place(line, static_cast<int>(shift), why)) return false;
        } else {
            Line line;
            if (!NoteLine(w, line, why)) return false;
            return Place(line, 0, why);
        }
        return true;
    }

    static bool Fail(std::string& why, const char* what) {
        why = what;
        return false;
    }
    /// A finite number within [low, high]; the word is kept for the error when it is not.
    bool Within(const std::string& word, double low, double high, double& out) {
        if (Number(word, out) && out >= low && out <= high) return true;
        value_ = word;
        return false;
    }
    // Seconds per beat at the current tempo: 0.5 at 120.
    double Beat() const { return 60.0 / s_.tempo; }

    // Settings are given by position, and those left out keep their values: "effects reverb 50 20"
    // sets reverberance and damping but not the room. The limit of five words keeps the index
    // below within the three targets.
    bool Effects(const Words& w, std::string& why) {
        if (w.size() < 2 || w[1] != "reverb" || w.size() > 5)
            return Fail(why, "the one effect is 'reverb [REVERBERANCE [DAMPING [ROOM]]]'");
        double* values[] = {&s_.reverberance, &s_.damping, &s_.roomScale};
        for (size_t i = 2; i < w.size(); ++i)
            if (!Within(w[i], 0, 100, *values[i - 2]))
                return Fail(why, "reverb settings are percentages");
        s_.reverb = true;
        return true;
    }

    // Builds the voice aside and stores it only once it passes the checks, so a refused line
    // leaves the score's voices as they were. Settings not named keep the defaults of
    // SoundScore::Voice.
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
                const std::string kFades = "lqhtp";
                if (value.size() != 1 || kFades.find(value[0]) == std::string::npos)
                    return Fail(why, "fade is one of l, q, h, t, p");
                // The letter's position becomes the enum value ('q' is 1), so kFades must keep the
                // order of SoundScore::Fade.
                v.fade = static_cast<SoundScore::Fade>(kFades.find(value[0]));
            } else if (key == "partials") {
                if (!Partials(value, v.partials, why)) return false;
            } else {
                double* target = key == "attack"    ? &v.attack
                                 : key == "release" ? &v.release
                                 : key == "level"   ? &v.level
                                 : key == "bend"    ? &v.bend
                                 : key == "lowpass" ? &v.lowpass
                                                    : nullptr;
                if (!target) return Fail(why, "unknown voice setting");
                if (!Number(value, *target)) {
                    value_ = value;
                    return Fail(why, "a voice setting is a finite number");
                }
            }
        }
        if (const char* problem = VoiceProblem(v)) return Fail(why, problem);
        for (size_t i = 0; i < s_.voices.size(); ++i)
            if (s_.voices[i].name == v.name) {
                // A repeated name replaces the voice in its old place. Notes hold voice indices,
                // so those already placed take the new sound too.
                s_.voices[i] = v;
                return true;
            }
        if (s_.voices.size() >= SoundScore::kMostVoices)
            return Fail(why, "a score has at most 64 voices");
        s_.voices.push_back(v);
        return true;
    }

    // Reads a comma-separated list, replacing what `partials` held. In "1:0,2:-6:0.5" the second
    // item has its colons at 1 and 4, giving ratio 2, level -6 and release scale 0.5; the first
    // leaves the scale at its default.
    bool Partials(const std::string& value, std::vector<SoundScore::Partial>& partials,
                  std::string& why) {
        partials.clear();
        size_t start = 0;
        // With "<=" an empty value or a trailing comma still yields one last empty item, which is
        // refused for lacking a colon.
        while (start <= value.size()) {
            size_t comma = value.find(',', start);
            if (comma == std::string::npos) comma = value.size();
            std::string item = value.substr(start, comma - start);
            SoundScore::Partial p;
            size_t c1 = item.find(':'), c2 = item.find(':', c1 + 1);
            if (c1 == std::string::npos || !Number(item.substr(0, c1), p.ratio) ||
                !Number(item.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1), p.db) ||
                (c2 != std::string::npos && !Number(item.substr(c2 + 1), p.releaseScale))) {
                value_ = item;
                return Fail(why, "a partial is RATIO:DB or RATIO:DB:RELEASE_SCALE");
            }
            if (partials.size() >= SoundScore::kMostPartials)
                return Fail(why, "a voice has 1 to 16 partials");
            partials.push_back(p);
            start = comma + 1;
        }
        return true;
    }

    // Sets the bars that later lines are placed in, until the next 'bar' line. "bar 3-5" makes
    // each following note line, and each 'use', sound in bars 3, 4 and 5.
    bool Bars(const Words& w, std::string& why) {
        double first = 0, last = 0;
        size_t dash = w.size() == 2 ? w[1].find('-') : std::string::npos;
        // The first bar is the lower bound of the last, so "5-3" is refused. Without a dash the
        // range is a single bar.
        bool ok =
            w.size() == 2 && Within(w[1].substr(0, dash), 1, kMostBar, first) &&
            (dash == std::string::npos ? (last = first, true)
                                       : Within(w[1].substr(dash + 1), first, kMostBar, last));
        if (!ok || first != static_cast<int>(first) || last != static_cast<int>(last)) {
            // Within has already kept the bad word when it failed; here both numbers were in range
            // but one was not whole, so the range itself is shown.
            if (ok) value_ = w[1];
            return Fail(why, "bar is 'bar N' or 'bar N-M', whole numbers within 1 and 10000");
        }
        bars_.clear();
        for (int b = static_cast<int>(first); b <= static_cast<int>(last); ++b)
            bars_.push_back(b);
        return true;
    }

    // Reads a note line into beats and a voice index without placing it, so the same code serves
    // patterns and direct notes. The voice is looked up now, so it must already be defined, even
    // for a line inside a pattern.
    bool NoteLine(const Words& w, Line& line, std::string& why) {
        if (w.size() < 4) return Fail(why, "a note line is BEAT LEN VOICE NOTE...");
        if (!Number(w[0], line.beat) || !Number(w[1], line.held)) {
            // Reads the beat again to find which of the two words was at fault.
            value_ = Number(w[0], line.beat) ? w[1] : w[0];
            return Fail(why, "beat and length are finite numbers");
        }
        if (line.beat < 0 || line.held < 0)
            return Fail(why, "beats and lengths cannot be negative");
        line.voice = -1;
        for (size_t i = 0; i < s_.voices.size(); ++i)
            if (s_.voices[i].name == w[2]) line.voice = static_cast<int>(i);
        if (line.voice < 0) return Fail(why, "unknown voice (define it with a voice line first)");
        for (size_t i = 3; i < w.size(); ++i) {
            int midi = 0;
            // True when the word begins with "gain=". It may stand anywhere after the voice and
            // holds for the whole chord; if repeated, the last one counts.
            if (w[i].rfind("gain=", 0) == 0) {
                if (!Within(w[i].substr(5), -kLoudest, kLoudest, line.gain))
                    return Fail(why, "gain is a number within -120 and 120");
            } else if (Midi(w[i], midi)) {
                if (line.midi.size() >= kMostChord)
                    return Fail(why, "a note line plays at most 32 notes");
                line.midi.push_back(midi);
            } else {
                return Fail(why, "not a note (use a name like C4, F#3 or Bb5)");
            }
        }
        if (line.midi.empty()) return Fail(why, "a note line needs at least one note");
        // The index is taken before the push, so it points at the entry added next.
        line.source = sources_.size();
        sources_.push_back(line_);
        return true;
    }

    // Adds one note per pitch for each current bar, and a source entry with it. At tempo 120 and
    // meter 4, beat 1.5 in bar 3 starts at (8 + 1.5) * 0.5 = 4.75 s. A failure part way leaves the
    // earlier notes in the score.
    bool Place(const Line& line, int shift, std::string& why) {
        for (int bar : bars_) {
            double origin = bar == 0 ? 0 : (bar - 1) * s_.meter;
            for (int midi : line.midi) {
                if (s_.notes.size() >= SoundScore::kMostNotes)
                    return Fail(why, "a score has at most 20000 notes");
                s_.notes.push_back({(origin + line.beat) * Beat(), line.held * Beat(), line.voice,
                                    midi + shift, line.gain});
                noteSources_.push_back(line.source);
            }
        }
        return true;
    }

    SoundScore& s_;
    // A std::map keeps its elements in place as others are added, so pattern_ can point into it.
    std::map<std::string, std::vector<Line>> patterns_;
    // Set between 'pattern' and 'end', null otherwise; Finish reports one left open.
    std::vector<Line>* pattern_ = nullptr;
    // Lines held by all patterns together, which bounds memory even when they are never used.
    size_t patternLines_ = 0;
    std::vector<int> bars_{0}; // 0: counted from the start
    // The line being read, every note line's number and text, and for each note its line.
    std::pair<size_t, std::string_view> line_;
    std::vector<std::pair<size_t, std::string_view>> sources_;
    // Runs parallel to the score's notes: entry i is the index in sources_ for note i, so the two
    // must grow together.
    std::vector<size_t> noteSources_;
    std::string value_; // the word that broke the statement, when one did
};

} // namespace

// Applies the parser's limits to a score already in memory. Voices are checked before notes, as a
// note's ringing time is worked out from its voice. The first problem ends the search, and `why`
// is left untouched when there is none.
bool CheckSoundScore(const SoundScore& score, std::string& why) {
    const char* problem = ScoreProblem(score);
    for (size_t i = 0; !problem && i < score.voices.size(); ++i)
        problem = VoiceProblem(score.voices[i]);
    double soundSeconds = 0;
    for (size_t i = 0; !problem && i < score.notes.size(); ++i)
        problem = NoteProblem(score, score.notes[i], soundSeconds);
    if (!problem && soundSeconds > SoundScore::kMostSoundSeconds) problem = kTooMuchSound;
    if (problem) why = problem;
    return !problem;
}

// Starts from a fresh score, so nothing of the old one remains. On failure `score` holds whatever
// was read up to the error and should not be used.
bool ParseSoundScore(std::string_view text, SoundScore& score, std::string& error) {
    score = SoundScore{};
    Parser parser(score);
    size_t number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line needs no newline at its end. Blank and comment lines are still counted, so
        // the numbers match those in an editor.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++number;
        Words words = Split(line);
        std::string why;
        if (words.size() > kMostWords)
            why = "a line holds at most " + std::to_string(kMostWords) + " words";
        // A line with too many words never reaches the parser, and one without words is skipped,
        // which keeps Parse's need for a first word.
        if (!why.empty() || (!words.empty() && !parser.Statement(words, number, line, why))) {
            error = "line " + std::to_string(number) + ": " + why + ": " + ShownLine(line);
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

// Every failure message begins with `file` exactly as passed in; CheckSoundScores relies on this
// to swap the path for a shorter one.
bool LoadSoundScore(const std::string& file, SoundScore& score, std::string& error) {
    std::string text;
    if (const int e = RealFileSystem().ReadFile(file, kMaxClipFileSize, text); e != 0) {
        error = file + ": " +
                (e == EINVAL  ? "not a regular file"
                 : e == EFBIG ? "larger than " + std::to_string(kMaxClipFileSize) + " bytes"
                              : std::string("cannot be read: ") + std::strerror(e));
        return false;
    }
    if (ParseSoundScore(text, score, error)) return true;
    error = file + ": " + error;
    return false;
}

// Reads, parses and checks the whole file on each call. A file that fails gives 0, which no valid
// score has, and the reason is dropped.
float ScoreDurationSeconds(const std::string& file) {
    std::string error;
    SoundScore score;
    return LoadSoundScore(file, score, error) ? static_cast<float>(score.length) : 0;
}

std::vector<std::string> CheckSoundScores(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files, problems;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_directory(ec) && it->path().extension() == ".sound")
            files.push_back(it->path().lexically_relative(root).generic_string());
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        const std::string path = (fs::path(root) / f).string();
        SoundScore score;
        std::string error;
        if (!LoadSoundScore(path, score, error)) problems.push_back(f + error.substr(path.size()));
    }
    return problems;
}

} // namespace engine
