#!/usr/bin/env python3
"""Makes the game's 40 sound clips under assets/Media_/.

Every clip is synthesised here from plain maths (sines, plucked strings,
filtered noise), given a little room with sox's reverb and encoded with lame.
The noise generators are seeded, sox runs in repeatable mode and lame writes
no varying tags, so the same script gives the same bytes each time.

Needs python3, sox and lame (Debian: sox, lame). The results are committed, so
building the game needs none of them.

    tools/sounds/make_sounds.py [--out DIR]
"""
import argparse
import array
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2 * math.pi


def note(name):
    """Frequency of a note name such as 'C5', 'F#4' or 'Bb3'."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


class Buffer:
    """A mono float buffer that voices are mixed into."""

    def __init__(self, seconds):
        self.data = [0.0] * int(round(seconds * RATE))

    def add(self, start, samples, gain=1.0):
        i0 = int(round(start * RATE))
        data = self.data
        n = len(data)
        for i, s in enumerate(samples):
            j = i0 + i
            if j >= n:
                break
            if j >= 0:
                data[j] += s * gain

    def normalise(self, peak):
        top = max(1e-9, max(abs(s) for s in self.data))
        k = peak / top
        self.data = [s * k for s in self.data]

    def write_wav(self, path):
        pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in self.data))
        if sys.byteorder == "big":
            pcm.byteswap()
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())


def envelope(n, attack, decay_rate=0.0, release=0.0):
    """Attack ramp, exponential decay (per second) and a release ramp at the end."""
    a = max(1, int(attack * RATE))
    r = int(release * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        e = min(1.0, i / a) * math.exp(-decay_rate * t)
        if r and i > n - r:
            e *= (n - i) / r
        out.append(e)
    return out


def sine(freq, seconds, attack=0.005, decay=4.0, release=0.02, partials=((1.0, 1.0),), sweep_to=None):
    """Additive tone: partials are (ratio, amplitude) pairs; an optional linear pitch sweep."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, release)
    out = [0.0] * n
    for ratio, amp in partials:
        phase = 0.0
        for i in range(n):
            f = freq if sweep_to is None else freq + (sweep_to - freq) * i / n
            phase += TAU * f * ratio / RATE
            out[i] += amp * math.sin(phase)
    return [s * e for s, e in zip(out, env)]


def bell(freq, seconds, decay=3.0):
    """A soft glassy chime: inharmonic partials that die away faster the higher they are."""
    n = int(seconds * RATE)
    partials = ((1.0, 1.0, 1.0), (2.0, 0.45, 1.6), (2.76, 0.3, 2.3), (5.4, 0.12, 3.5), (8.93, 0.05, 5.0))
    out = [0.0] * n
    for ratio, amp, dk in partials:
        w = TAU * freq * ratio / RATE
        rate = decay * dk
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-rate * i / RATE)
    att = int(0.002 * RATE)
    for i in range(min(att, n)):
        out[i] *= i / att
    rel = int(0.03 * RATE)
    for i in range(max(0, n - rel), n):
        out[i] *= (n - i) / rel
    return out


def pluck(freq, seconds, rng, brightness=0.5, decay=0.996):
    """Karplus-Strong plucked string."""
    period = max(2, int(RATE / freq))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    # Soften the initial burst so the string sounds warm rather than harsh.
    for _ in range(int(3 * (1 - brightness)) + 1):
        ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    n = int(seconds * RATE)
    out = []
    idx = 0
    for _ in range(n):
        a = ring[idx]
        b = ring[(idx + 1) % period]
        ring[idx] = decay * 0.5 * (a + b)
        out.append(a)
        idx = (idx + 1) % period
    rel = int(0.05 * RATE)
    for i in range(max(0, n - rel), n):
        out[i] *= (n - i) / rel
    return out


def noise(seconds, rng, lowpass=0.1, highpass=0.0, attack=0.005, decay=6.0, release=0.02, colour="white"):
    """Filtered noise burst: one-pole low-pass coefficient and optional high-pass."""
    n = int(seconds * RATE)
    env = envelope(n, attack, decay, release)
    out = []
    lp = 0.0
    hp_prev_in = 0.0
    hp = 0.0
    brown = 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        if colour == "brown":
            brown = 0.98 * brown + 0.2 * x
            x = brown
        lp += lowpass * (x - lp)
        y = lp
        if highpass > 0:
            hp = (1 - highpass) * (hp + y - hp_prev_in)
            hp_prev_in = y
            y = hp
        out.append(y * env[i])
    return out


def run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def encode(buf, path, tmp, reverb=None, bitrate=64, peak=0.89):
    """Normalise, add room (sox reverb args), and encode to MP3."""
    buf.normalise(peak)
    raw = os.path.join(tmp, "raw.wav")
    buf.write_wav(raw)
    src = raw
    if reverb:
        wet = os.path.join(tmp, "wet.wav")
        run(["sox", "-R", "-V1", raw, wet, "pad", "0", "0.4"] + reverb + ["norm", "-%.1f" % (-20 * math.log10(peak))])
        src = wet
    run(["lame", "--quiet", "-m", "m", "--cbr", "-b", str(bitrate), "--noreplaygain",
         "--resample", "44.1", src, path])


SOFT_ROOM = ["reverb", "30", "50", "40"]
HALL = ["reverb", "50", "50", "80", "100", "0", "-2"]


def make_effects(out, tmp):
    rng = random.Random(20261226)
    clips = {}

    # New pads: a soft rising pop for each of the five entries.
    for i, n in enumerate(["C5", "D5", "E5", "G5", "A5"]):
        b = Buffer(0.35)
        b.add(0, sine(note(n), 0.3, attack=0.004, decay=12, sweep_to=note(n) * 1.15,
                      partials=((1, 1), (2, 0.25))))
        clips["New-Pads-%d.mp3" % (i + 1)] = (b, SOFT_ROOM, 64)

    # A pad landing on the table: a dull wooden knock.
    b = Buffer(0.3)
    b.add(0, sine(170, 0.25, attack=0.001, decay=28, partials=((1, 1), (2.3, 0.4), (3.9, 0.15))))
    b.add(0, noise(0.08, rng, lowpass=0.25, attack=0.0005, decay=60), 0.5)
    clips["Pad-Falling-On-Table.mp3"] = (b, ["reverb", "15", "50", "20"], 64)

    # A pad dropping into water: a splash of filtered noise and a rising bubble.
    b = Buffer(0.8)
    b.add(0, noise(0.6, rng, lowpass=0.35, highpass=0.05, attack=0.01, decay=7), 0.8)
    b.add(0.02, sine(420, 0.18, attack=0.003, decay=14, sweep_to=1100), 0.5)
    b.add(0.12, sine(650, 0.12, attack=0.003, decay=20, sweep_to=1500), 0.3)
    clips["Pad-Falling-In-Water.mp3"] = (b, SOFT_ROOM, 64)

    # Setting a pad into the figure: a short bright "tock".
    b = Buffer(0.3)
    b.add(0, pluck(note("A4"), 0.25, rng, brightness=0.7, decay=0.985))
    b.add(0, sine(note("A5"), 0.12, attack=0.001, decay=35), 0.35)
    clips["Set-Pad-In-Figure.mp3"] = (b, ["reverb", "20", "50", "30"], 64)

    # The stylus fan: two seconds of steady airy noise, looped while it blows.
    b = Buffer(2.0)
    fan = noise(2.0, rng, lowpass=0.08, highpass=0.01, attack=0.0001, decay=0, release=0.0001, colour="white")
    # Keep the start and end level so the loop has no seam in loudness.
    b.add(0, fan)
    clips["Stylus-Fan.mp3"] = (b, None, 64)

    # A won game: a bright arpeggio that settles on a major chord.
    b = Buffer(3.2)
    for i, n in enumerate(["C5", "E5", "G5", "C6", "E6"]):
        b.add(i * 0.11, bell(note(n), 1.6, decay=2.2), 0.6)
    for n in ["C4", "G4", "C5", "E5", "G5"]:
        b.add(0.6, sine(note(n), 2.5, attack=0.05, decay=1.3, release=0.4, partials=((1, 1), (2, 0.2))), 0.25)
    clips["Successful-Ending.mp3"] = (b, HALL, 96)

    # Correct pads: a rising pentatonic series of chimes.
    for i, n in enumerate(["C5", "D5", "E5", "G5", "A5", "C6", "D6"]):
        b = Buffer(0.9)
        b.add(0, bell(note(n), 0.8, decay=4.0))
        b.add(0, pluck(note(n) / 2, 0.5, rng, brightness=0.6, decay=0.993), 0.35)
        clips["Correct-Pad-%d.mp3" % (i + 1)] = (b, SOFT_ROOM, 64)

    # A four-star chain continued: a quick upward sparkle.
    b = Buffer(0.7)
    b.add(0, sine(700, 0.25, attack=0.01, decay=6, sweep_to=2100, partials=((1, 1), (1.5, 0.3))), 0.5)
    for i, n in enumerate(["E6", "G6", "C7"]):
        b.add(0.12 + i * 0.06, bell(note(n), 0.45, decay=6.0), 0.35)
    clips["Fastpad-Effect.mp3"] = (b, SOFT_ROOM, 64)

    # A wrong tap: a soft low double tone, more a shrug than a buzzer.
    b = Buffer(0.5)
    b.add(0, sine(196, 0.22, attack=0.01, decay=6, partials=((1, 1), (2, 0.3), (3, 0.1))), 0.8)
    b.add(0.17, sine(174.6, 0.28, attack=0.01, decay=6, partials=((1, 1), (2, 0.3), (3, 0.1))), 0.8)
    clips["Wrong-Pad.mp3"] = (b, ["reverb", "20", "50", "30"], 64)

    # A missed pad: a descending bloop.
    b = Buffer(0.45)
    b.add(0, sine(560, 0.4, attack=0.005, decay=5, sweep_to=240, partials=((1, 1), (2, 0.15))))
    clips["Pad-Missed-1.mp3"] = (b, SOFT_ROOM, 64)

    # The search countdown: six ticks, one a second, the last ones higher, so
    # the sound runs out just as the search does.
    b = Buffer(6.0)
    for i in range(6):
        f = 1800 if i < 4 else 2400
        b.add(i * 1.0, sine(f, 0.06, attack=0.0005, decay=60, partials=((1, 1), (2.7, 0.2))), 0.8)
        b.add(i * 1.0, noise(0.02, rng, lowpass=0.6, attack=0.0002, decay=200), 0.3)
    clips["Countdown-01.mp3"] = (b, ["reverb", "10", "50", "15"], 64)

    # A lost game: a gentle falling minor phrase.
    b = Buffer(2.4)
    for i, n in enumerate(["E4", "D4", "C4", "A3"]):
        b.add(i * 0.32, sine(note(n), 0.9 if i < 3 else 1.6, attack=0.02, decay=2.5, release=0.2,
                             partials=((1, 1), (2, 0.35), (3, 0.12))), 0.6)
    clips["Game-Over-01.mp3"] = (b, HALL, 64)

    # The options screen's effect-volume sample: one clear chime.
    b = Buffer(0.6)
    b.add(0, bell(note("G5"), 0.55, decay=5.0))
    clips["SFX-Volume.mp3"] = (b, SOFT_ROOM, 64)

    # Gold stars: four chimes climbing a major chord, one per crown slot.
    for i, n in enumerate(["E6", "G6", "B6", "D7"]):
        b = Buffer(1.2)
        b.add(0, bell(note(n), 1.1, decay=2.6), 0.8)
        b.add(0.05, bell(note(n) * 1.5, 0.8, decay=4.0), 0.3)
        clips["Getting-Gold-Star-%02d.mp3" % (i + 1)] = (b, HALL, 64)

    # A new record: a short fanfare of chimes.
    b = Buffer(1.8)
    for i, n in enumerate(["G5", "C6", "E6", "G6"]):
        b.add(i * 0.09, bell(note(n), 1.4, decay=2.5), 0.6)
    clips["Achievement-record.mp3"] = (b, HALL, 64)

    # Experience stars on the results screen: one chime each, rising.
    for i, n in enumerate(["C6", "E6", "G6"]):
        b = Buffer(1.0)
        b.add(0, bell(note(n), 0.9, decay=3.0), 0.8)
        b.add(0, bell(note(n) * 2, 0.5, decay=6.0), 0.2)
        clips["Achievement-Exp%d.mp3" % (i + 1)] = (b, HALL, 64)

    # Tally lines: a bright tick with a value, a muted one without.
    lines = [("score", "A5"), ("pads", "C6"), ("4stars", "D6"), ("gstars", "E6")]
    for key, n in lines:
        b = Buffer(0.5)
        b.add(0, bell(note(n), 0.45, decay=6.0))
        b.add(0, pluck(note(n) / 2, 0.3, rng, brightness=0.7, decay=0.99), 0.3)
        clips["Achievement-%s.mp3" % key] = (b, SOFT_ROOM, 64)
        b = Buffer(0.35)
        b.add(0, pluck(note(n) / 4, 0.3, rng, brightness=0.3, decay=0.985), 0.8)
        clips["Achievement-%s0.mp3" % key] = (b, ["reverb", "15", "50", "20"], 64)

    for name, (buf, room, rate) in clips.items():
        encode(buf, os.path.join(out, name), tmp, reverb=room, bitrate=rate)
    return list(clips)


def make_music(out, tmp):
    """About a minute of calm music in C major that loops without a seam.

    The piece is rendered with four seconds of tail; the tail (string ring,
    chord release) is folded back onto the start, so the end flows into the
    beginning when the track loops.
    """
    rng = random.Random(7)
    bpm = 90.0
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = 24
    length = bars * bar  # 64 s
    tail = 4.0
    b = Buffer(length + tail)
    chords = [
        ["C3", "C4", "E4", "G4"],
        ["A2", "A3", "C4", "E4"],
        ["F2", "F3", "A3", "C4"],
        ["G2", "G3", "B3", "D4"],
    ]
    arps = [
        ["C4", "G4", "C5", "E5", "G5", "E5", "C5", "G4"],
        ["A3", "E4", "A4", "C5", "E5", "C5", "A4", "E4"],
        ["F3", "C4", "F4", "A4", "C5", "A4", "F4", "C4"],
        ["G3", "D4", "G4", "B4", "D5", "B4", "G4", "D4"],
    ]
    melody = [
        [("E5", 0, 2), ("G5", 2, 1), ("E5", 3, 1)],
        [("C5", 0, 3), ("E5", 3, 1)],
        [("A4", 0, 2), ("C5", 2, 2)],
        [("B4", 0, 2), ("D5", 2, 1), ("G4", 3, 1)],
        [("G5", 0, 2), ("E5", 2, 2)],
        [("A5", 0, 1), ("G5", 1, 1), ("E5", 2, 2)],
        [("F5", 0, 2), ("E5", 2, 1), ("C5", 3, 1)],
        [("D5", 0, 4)],
    ]
    for k in range(bars):
        t0 = k * bar
        ci = k % 4
        chord = chords[ci]
        # Bass on beats 1 and 3.
        for bt in (0, 2):
            b.add(t0 + bt * beat, sine(note(chord[0]), beat * 1.9, attack=0.02, decay=1.2, release=0.2,
                                       partials=((1, 1), (2, 0.25))), 0.55)
        # Soft pad chord over the whole bar.
        for n in chord[1:]:
            b.add(t0, sine(note(n), bar + 0.6, attack=0.6, decay=0.3, release=0.6,
                           partials=((1, 1), (1.003, 0.6), (2, 0.08))), 0.12)
        # Plucked arpeggio in eighths, from the third bar on.
        if k >= 2:
            for i, n in enumerate(arps[ci]):
                b.add(t0 + i * beat / 2, pluck(note(n), 1.2, rng, brightness=0.45, decay=0.9965), 0.22)
        # A bell melody in the middle part of the piece.
        if 8 <= k < 20:
            for n, start, dur in melody[(k - 8) % 8]:
                b.add(t0 + start * beat, bell(note(n), dur * beat + 0.8, decay=1.6), 0.2)
    # Fold the tail onto the start.
    n = int(round(length * RATE))
    for i in range(n, len(b.data)):
        b.data[i - n] += b.data[i]
    b.data = b.data[:n]
    encode(b, os.path.join(out, "music-main.mp3"), tmp, reverb=None, bitrate=96, peak=0.8)
    return ["music-main.mp3"]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Media_"))
    args = ap.parse_args()
    for tool in ("sox", "lame"):
        if not shutil.which(tool):
            sys.exit("make_sounds: %s is missing (apt-get install sox lame)" % tool)
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        names = make_effects(args.out, tmp) + make_music(args.out, tmp)
    print("wrote %d clips to %s" % (len(names), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
