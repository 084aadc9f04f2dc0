#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A sound written as a score (assets/audio/NAME.sound): voices, notes and one reverb, which
/// the synth (Synth.h) renders. The format:
///
///   tempo BPM                  beats per minute (120)
///   meter BEATS                beats per bar (4)
///   length N bars | N s        length of the clip
///   loop                       the clip loops: whatever sounds past the end (note tails,
///                              reverb) is mixed back onto the start, so the seam is silent
///   effects reverb [R [D [S]]] a reverb on the whole mix: reverberance, high-frequency
///                              damping and room scale in percent (50 50 100)
///   voice NAME KEY=VALUE...    a timbre, see below
///   pattern NAME ... end       a named group of note lines, placed with "use"
///   bar N | bar N-M            the note lines below belong to bar N (or to each bar N..M);
///                              before the first "bar" beats count from the start
///   BEAT LEN VOICE NOTE...     a note or chord starting at BEAT of the bar (0 is the first)
///                              and held for LEN beats; a trailing gain=DB changes its level
///   use NAME [SEMITONES]       plays pattern NAME from the start of the bar, transposed
///
/// '#' at the start of a word starts a comment. Notes are names with an octave: C4, F#3, Bb5;
/// A4 is 440 Hz. Voice keys: wave=sine|triangle|square|sawtooth, partials=R:DB[:S],... (tones
/// at R times the note's frequency, DB louder, release scaled by S), attack=SECONDS (0.01),
/// release=SECONDS (0.3), fade=l|q|h|t|p (the fade-out: logarithmic, quarter or half sine,
/// linear, parabola; l), level=DB (0), bend=SEMITONES (a glide over the whole tone; 0),
/// lowpass=HZ (none).
///
/// Every number must be finite and within its bound, and the counts below are bounded, so no
/// score can ask the synth for more than a ten-minute clip with a minute of tails.
struct SoundScore {
    static constexpr double kLongestSeconds = 600;     // a clip's length, a note's start and hold
    static constexpr double kLongestTail = 60;         // how far a note may ring past the end
    static constexpr double kMostSoundSeconds = 20000; // all tones' lengths together
    static constexpr size_t kMostNotes = 20000;
    static constexpr size_t kMostVoices = 64, kMostPartials = 16;

    enum class Wave { Sine, Triangle, Square, Sawtooth };
    enum class Fade { Log, Quarter, Half, Linear, Parabola };
    struct Partial {
        double ratio = 1, db = 0, releaseScale = 1;
    };
    struct Voice {
        std::string name;
        Wave wave = Wave::Sine;
        std::vector<Partial> partials{Partial{}};
        double attack = 0.01, release = 0.3;
        Fade fade = Fade::Log;
        double level = 0, bend = 0, lowpass = 0; // lowpass 0: none
    };
    struct Note {
        double start = 0, held = 0; // seconds
        int voice = 0;              // index into voices
        int midi = 69;
        double gain = 0; // dB
    };
    double tempo = 120;
    int meter = 4;
    double length = 0; // seconds
    bool loop = false;
    bool reverb = false;
    double reverberance = 50, damping = 50, roomScale = 100;
    std::vector<Voice> voices;
    std::vector<Note> notes;
};

/// Parses a score; false with `error` ("line N: what is wrong (the value): the line") when it
/// is not one.
bool ParseSoundScore(std::string_view text, SoundScore& score, std::string& error);

/// Whether `score` is one the synth can render within the bounds above; false with `why` when
/// not. A parsed score always is; the synth renders any other as silence.
bool CheckSoundScore(const SoundScore& score, std::string& why);

/// Reads and parses the score in `file`; false with `error` ("FILE: ...") when it cannot.
bool LoadSoundScore(const std::string& file, SoundScore& score, std::string& error);

/// The length in seconds of the score in `file`; 0 when it cannot be read.
float ScoreDurationSeconds(const std::string& file);

/// Every score (*.sound) under `root` that cannot be loaded, one line each.
std::vector<std::string> CheckSoundScores(const std::string& root);

} // namespace engine
