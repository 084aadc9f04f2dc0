#!/usr/bin/python3
"""Renders a sound score (assets/audio/NAME.sound) to an Ogg Vorbis clip with sox.

Usage: render_sound.py SCORE OUT.ogg

A score is plain text, one statement per line; '#' at the start of a word starts a
comment.

  tempo BPM                  beats per minute (default 120)
  meter BEATS                beats per bar (default 4)
  length N bars | N s        length of the clip
  loop                       the clip loops: whatever sounds past the end (note
                             tails, reverb) is mixed back onto the start, so the
                             loop point has no seam
  effects EFFECT ARGS...     sox effects run on the whole mix, e.g. "reverb 40 50 80"
  voice NAME KEY=VALUE...    a timbre, see below
  pattern NAME ... end       a named group of note lines, placed with "use"
  bar N | bar N-M            the note lines below belong to bar N (or to each bar
                             N..M); before the first "bar" beats count from the start
  BEAT LEN VOICE NOTE...     a note, or a chord of several, starting at BEAT of the
                             bar (0 is the first beat) and held for LEN beats;
                             a trailing gain=DB makes this line louder or softer
  use NAME [SEMITONES]       plays pattern NAME from the start of the bar, transposed

Notes are names with an octave: C4 (middle C), F#3, Bb5; A4 is 440 Hz.

Voice keys (all optional):
  wave=sine|triangle|square|sawtooth|trapezium   the sox synth waveform (sine)
  partials=R:DB[:S],...   tones at R times the note's frequency, DB louder, and
                          with the release scaled by S (1:0)
  attack=SECONDS          fade-in (0.01)
  release=SECONDS         fade-out after the held length (0.3)
  fade=l|q|h|t|p          shape of the fade-out: logarithmic, quarter/half sine,
                          linear, parabola (l)
  level=DB                loudness of the voice (0)
  bend=SEMITONES          pitch glide over the whole sound (0)
  lowpass=HZ              low-pass filter on each note (none)

Every clip is brought to the same loudness (the RMS of its loudest 0.4 s) with
its peak kept below -1 dBFS. Rendering is deterministic: the same score always
gives the same file.
"""

import itertools
import math
import operator
import os
import re
import shutil
import subprocess
import sys
import tempfile
from array import array
from concurrent.futures import ThreadPoolExecutor

RATE = 44100
# Vorbis quality 0 (about 21 kbit/s for these mono clips, 40 % of quality 4): the lowest setting
# libvorbis tunes for music. The scores hold nothing above 8 kHz, well under its low-pass, and
# are mono by construction (the synth renders one channel), so nothing a phone speaker or
# earphones would carry is lost.
VORBIS_QUALITY = 0
TARGET_DB = -18.0  # loudness every clip is brought to
CEILING_DB = -1.0  # highest peak allowed
HEADROOM_DB = -30.0  # notes are rendered this far down so the mix never clips
EFFECT_TAIL_S = 4.0  # room left after the last note for reverb and echo tails
WAVES = {"sine", "triangle", "square", "sawtooth", "trapezium"}
FADES = {"l", "q", "h", "t", "p"}
COMMENT_RE = re.compile(r"(^|\s)#.*")  # a '#' inside a word, as in F#4, is part of it
NOTE_RE = re.compile(r"^([A-Ga-g])([#b]?)(-?\d)$")
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class ScoreError(Exception):
    pass


class Voice:
    def __init__(self):
        self.wave = "sine"
        self.partials = [(1.0, 0.0, 1.0)]
        self.attack = 0.01
        self.release = 0.3
        self.fade = "l"
        self.level = 0.0
        self.bend = 0.0
        self.lowpass = None


class Score:
    def __init__(self):
        self.tempo = 120.0
        self.meter = 4
        self.length_s = None
        self.loop = False
        self.effects = []
        self.voices = {}
        self.patterns = {}
        # (start beat, held beats, voice name, midi note, gain dB)
        self.notes = []

    def beat_s(self):
        return 60.0 / self.tempo


def midi_of(token):
    m = NOTE_RE.match(token)
    if not m:
        raise ScoreError(f"'{token}' is not a note (use a name like C4, F#3 or Bb5)")
    step = STEPS[m.group(1).upper()] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + step


def parse_number(token, what):
    try:
        return float(token)
    except ValueError:
        raise ScoreError(f"{what} '{token}' is not a number") from None


def parse_voice(args):
    if not args:
        raise ScoreError("voice needs a name")
    v = Voice()
    for item in args[1:]:
        key, eq, value = item.partition("=")
        if not eq:
            raise ScoreError(f"voice setting '{item}' should be KEY=VALUE")
        if key == "wave":
            if value not in WAVES:
                raise ScoreError(f"wave '{value}' is not one of {', '.join(sorted(WAVES))}")
            v.wave = value
        elif key == "partials":
            v.partials = []
            for p in value.split(","):
                parts = p.split(":")
                if len(parts) not in (2, 3):
                    raise ScoreError(f"partial '{p}' should be RATIO:DB or RATIO:DB:RELEASE_SCALE")
                nums = [parse_number(x, "partial") for x in parts]
                v.partials.append((nums[0], nums[1], nums[2] if len(nums) == 3 else 1.0))
        elif key == "fade":
            if value not in FADES:
                raise ScoreError(f"fade '{value}' is not one of {', '.join(sorted(FADES))}")
            v.fade = value
        elif key in ("attack", "release", "level", "bend", "lowpass"):
            setattr(v, key, parse_number(value, key))
        else:
            raise ScoreError(f"unknown voice setting '{key}'")
    return args[0], v


def parse_note_line(words, score):
    """Returns (beat, held, voice, [midi...], gain) for a note line."""
    beat = parse_number(words[0], "beat")
    if len(words) < 4:
        raise ScoreError("a note line is BEAT LEN VOICE NOTE...")
    held = parse_number(words[1], "length")
    if beat < 0 or held < 0:
        raise ScoreError("beats and lengths cannot be negative")
    voice = words[2]
    if voice not in score.voices:
        raise ScoreError(f"unknown voice '{voice}' (define it with a voice line first)")
    gain = 0.0
    notes = []
    for w in words[3:]:
        if w.startswith("gain="):
            gain = parse_number(w[5:], "gain")
        else:
            notes.append(midi_of(w))
    if not notes:
        raise ScoreError("a note line needs at least one note")
    return beat, held, voice, notes, gain


def parse_score(path):
    score = Score()
    bars = [None]  # the bars the current note lines belong to; None = from the start
    pattern = None  # name of the pattern being defined
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        words = COMMENT_RE.sub("", raw).split()
        if not words:
            continue
        try:
            head, args = words[0], words[1:]
            if pattern is not None:
                if head == "end":
                    pattern = None
                elif head == "use":
                    raise ScoreError("patterns cannot use other patterns")
                else:
                    score.patterns[pattern].append(parse_note_line(words, score))
                continue
            if head == "tempo":
                score.tempo = parse_number(args[0], "tempo")
                if score.tempo <= 0:
                    raise ScoreError("tempo must be above 0")
            elif head == "meter":
                score.meter = int(parse_number(args[0], "meter"))
                if score.meter < 1:
                    raise ScoreError("meter must be at least 1")
            elif head == "length":
                if len(args) != 2 or args[1] not in ("bars", "s"):
                    raise ScoreError("length is 'N bars' or 'N s'")
                n = parse_number(args[0], "length")
                if n <= 0:
                    raise ScoreError("length must be above 0")
                score.length_s = n if args[1] == "s" else n * score.meter * score.beat_s()
            elif head == "loop":
                score.loop = True
            elif head == "effects":
                score.effects = args
            elif head == "voice":
                name, voice = parse_voice(args)
                score.voices[name] = voice
            elif head == "pattern":
                if len(args) != 1:
                    raise ScoreError("pattern needs one name")
                pattern = args[0]
                score.patterns[pattern] = []
            elif head == "bar":
                m = re.match(r"^(\d+)(?:-(\d+))?$", args[0] if args else "")
                if not m:
                    raise ScoreError("bar is 'bar N' or 'bar N-M'")
                first, last = int(m.group(1)), int(m.group(2) or m.group(1))
                if first < 1 or last < first:
                    raise ScoreError(f"bad bar range '{args[0]}'")
                bars = list(range(first, last + 1))
            elif head == "use":
                if not args or args[0] not in score.patterns:
                    raise ScoreError(f"unknown pattern '{' '.join(args)}'")
                shift = int(parse_number(args[1], "transpose")) if len(args) > 1 else 0
                for bar in bars:
                    origin = 0 if bar is None else (bar - 1) * score.meter
                    for beat, held, voice, notes, gain in score.patterns[args[0]]:
                        score.notes += [(origin + beat, held, voice, n + shift, gain) for n in notes]
            else:
                beat, held, voice, notes, gain = parse_note_line(words, score)
                for bar in bars:
                    origin = 0 if bar is None else (bar - 1) * score.meter
                    score.notes += [(origin + beat, held, voice, n, gain) for n in notes]
        except (ScoreError, IndexError) as e:
            detail = str(e) if isinstance(e, ScoreError) else "missing value"
            raise ScoreError(f"{path}:{number}: {detail}: {raw.strip()}") from None
    if pattern is not None:
        raise ScoreError(f"{path}: pattern '{pattern}' has no 'end'")
    if score.length_s is None:
        raise ScoreError(f"{path}: the score needs a 'length' line")
    if not score.notes:
        raise ScoreError(f"{path}: the score has no notes")
    return score


def tones(score):
    """Expands notes into tones: (start sample, sample count, sox synth arguments)."""
    out = []
    for beat, held, name, midi, gain in score.notes:
        v = score.voices[name]
        freq = 440.0 * 2 ** ((midi - 69) / 12)
        start = round(beat * score.beat_s() * RATE)
        hold = held * score.beat_s()
        for ratio, db, release_scale in v.partials:
            release = v.release * release_scale
            count = max(1, round((hold + release) * RATE))
            f0 = freq * ratio
            if f0 >= RATE / 2:
                continue
            pitch = f"{f0:.4f}"
            if v.bend:
                f1 = min(f0 * 2 ** (v.bend / 12), RATE / 2 - 1)
                pitch = f"{f0:.4f}/{f1:.4f}"
            level = v.level + db + gain + HEADROOM_DB
            attack = min(round(v.attack * RATE), count)
            fade_out = min(round(release * RATE), count)
            fx = ["synth", f"{count}s", v.wave, pitch]
            if attack > 0:
                fx += ["fade", "q", f"{attack}s"]
            if fade_out > 0:
                fx += ["fade", v.fade, "0", f"{count}s", f"{fade_out}s"]
            if v.lowpass:
                fx += ["lowpass", f"{v.lowpass:g}"]
            fx += ["gain", f"{level:.3f}"]
            out.append((start, count, fx))
    return out


def sox(*args):
    result = subprocess.run(["sox", "-R", *args], capture_output=True, text=True)
    if result.returncode != 0 or "clipped" in result.stderr:
        raise ScoreError(f"sox {' '.join(args)}: {result.stderr.strip()}")


WAV = ["-e", "floating-point", "-b", "32"]
NULL_IN = ["-r", str(RATE), "-c", "1", "-n"]


def render_mix(score, work):
    """Renders every tone and mixes them; returns the mix file (at least the clip long)."""
    # Tones that do not overlap share a lane; each lane is one concatenation of
    # its tones, each padded with the silence before it. Lanes are then mixed.
    lanes = []  # per lane: [end sample, [part files]]
    jobs = []
    for i, (start, count, fx) in enumerate(sorted(tones(score), key=lambda t: t[0])):
        free = [lane for lane in lanes if lane[0] <= start]
        lane = min(free, key=lambda l: l[0]) if free else None
        if lane is None:
            lane = [0, []]
            lanes.append(lane)
        part = os.path.join(work, f"t{i}.wav")
        jobs.append([*NULL_IN, *WAV, part, *fx, "pad", f"{start - lane[0]}s"])
        lane[1].append(part)
        lane[0] = start + count
    with ThreadPoolExecutor(max_workers=2) as pool:
        list(pool.map(lambda args: sox(*args), jobs))
    lane_files = []
    for n, (_, parts) in enumerate(lanes):
        lane_file = os.path.join(work, f"lane{n}.wav")
        if len(parts) == 1:
            shutil.copyfile(parts[0], lane_file)
        else:
            sox(*parts, *WAV, lane_file)
        lane_files.append(lane_file)
    total = round(score.length_s * RATE)
    end = max(lane[0] for lane in lanes)
    pad_end = max(0, total - end) + (round(EFFECT_TAIL_S * RATE) if score.effects else 0)
    mix = os.path.join(work, "mix.wav")
    inputs = list(itertools.chain.from_iterable(["-v", "1", f] for f in lane_files))
    if len(lane_files) > 1:
        sox("-m", *inputs, *WAV, mix, "pad", "0", f"{pad_end}s", *score.effects)
    else:
        sox(lane_files[0], *WAV, mix, "pad", "0", f"{pad_end}s", *score.effects)
    return mix


def fit_length(score, mix, work):
    """Cuts the mix to the clip length; a loop gets its overhang folded onto its start."""
    total = round(score.length_s * RATE)
    body = os.path.join(work, "body.wav")
    clip = os.path.join(work, "clip.wav")
    if not score.loop:
        # A short fade keeps a sound that is still ringing at the end from clicking.
        fade = min(round(0.02 * RATE), total)
        sox(mix, *WAV, clip, "trim", "0", f"{total}s", "fade", "t", "0", f"{total}s", f"{fade}s")
        return clip
    sox(mix, *WAV, body, "trim", "0", f"{total}s")
    overhang = sample_count(mix) - total
    if overhang > total:
        raise ScoreError("the loop is shorter than its note and effect tails; lengthen it")
    if overhang <= 0:
        return body
    tail = os.path.join(work, "tail.wav")
    sox(mix, *WAV, tail, "trim", f"{total}s")
    sox("-m", "-v", "1", body, "-v", "1", tail, *WAV, clip)
    return clip


def sample_count(path):
    result = subprocess.run(["soxi", "-s", path], capture_output=True, text=True, check=True)
    return int(result.stdout)


def samples(path):
    raw = subprocess.run(["sox", path, "-t", "f32", "-"], capture_output=True, check=True).stdout
    return array("f", raw)


def loudness(data):
    """RMS of the loudest 0.4 s window (or of the whole clip when shorter), in dB, and the peak in dB."""
    block = round(0.05 * RATE)
    energy = [math.fsum(map(operator.mul, data[i : i + block], data[i : i + block]))
              for i in range(0, len(data), block)]
    width = min(len(energy), 8)  # eight 50 ms blocks make the 0.4 s window
    loudest = max(math.fsum(energy[i : i + width]) for i in range(len(energy) - width + 1))
    window = min(len(data), width * block)
    peak = max(max(data), -min(data))
    db = lambda x: 20 * math.log10(x) if x > 0 else -200.0
    return db(math.sqrt(loudest / window)), db(peak)


def main(argv):
    if len(argv) != 3:
        print("usage: render_sound.py SCORE OUT.ogg", file=sys.stderr)
        return 2
    src, out = argv[1], argv[2]
    try:
        score = parse_score(src)
        with tempfile.TemporaryDirectory(prefix="make_sound.") as work:
            clip = fit_length(score, render_mix(score, work), work)
            loud, peak = loudness(samples(clip))
            gain = min(TARGET_DB - loud, CEILING_DB - peak)
            if TARGET_DB - loud > CEILING_DB - peak + 0.05:
                print(f"{src}: peaks hold the clip {TARGET_DB - loud - gain:.1f} dB below the "
                      "common loudness; soften its attacks", file=sys.stderr)
            # Written beside the target and renamed, so a failed run leaves no half file.
            tmp_out = out + ".tmp.ogg"
            sox(clip, "-C", str(VORBIS_QUALITY), tmp_out, "gain", f"{gain:.3f}")
            os.replace(tmp_out, out)
    except (ScoreError, OSError, subprocess.CalledProcessError) as e:
        print(f"make_sound: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
