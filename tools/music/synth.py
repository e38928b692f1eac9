"""Synthesises the game's two music loops as WAV files.

Usage: synth.py rumble|juese OUT.wav

Every note is written into a circular buffer exactly one loop long, so a
note still sounding at the end of the loop carries on at its start: played
in a loop, the track has no seam.
"""

import array
import math
import random
import sys
import wave

RATE = 32000

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4' -> 440 Hz; accidentals 'F#3', 'Bb2'."""
    letter = name[0]
    rest = name[1:]
    shift = 0
    if rest.startswith("#"):
        shift, rest = 1, rest[1:]
    elif rest.startswith("b"):
        shift, rest = -1, rest[1:]
    midi = 12 * (int(rest) + 1) + NOTE_INDEX[letter] + shift
    return 440.0 * 2 ** ((midi - 69) / 12.0)


class Loop:
    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = array.array("d", [0.0]) * self.n

    def add(self, start, samples):
        n = self.n
        i = int(round(start * RATE)) % n
        buf = self.buf
        for s in samples:
            buf[i] += s
            i += 1
            if i == n:
                i = 0

    def write(self, path, gain=0.9):
        peak = max(1e-9, max(abs(v) for v in self.buf))
        scale = gain * 32767 / peak
        data = array.array("h", (int(v * scale) for v in self.buf))
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(data.tobytes())


def envelope(i, total, attack, release):
    """Linear attack, exponential body, linear release to exactly zero."""
    a = int(attack * RATE)
    r = int(release * RATE)
    if i < a:
        return i / a
    if i > total - r:
        return max(0.0, (total - i) / r)
    return 1.0


def tone(f, seconds, harmonics, volume, attack=0.01, release=0.05, decay=0.0, vibrato=0.0):
    """Additive synthesis: harmonics is a list of (multiple, weight)."""
    total = int(seconds * RATE)
    out = []
    two_pi = 2 * math.pi
    phase = 0.0
    for i in range(total):
        t = i / RATE
        fm = f * (1 + vibrato * math.sin(two_pi * 5.5 * t))
        phase += two_pi * fm / RATE
        s = 0.0
        for k, wgt in harmonics:
            s += wgt * math.sin(phase * k)
        body = math.exp(-decay * t) if decay else 1.0
        out.append(s * volume * body * envelope(i, total, attack, release))
    return out


BRASS = [(1, 1.0), (2, 0.55), (3, 0.4), (4, 0.22), (5, 0.14), (6, 0.08)]
BASS = [(1, 1.0), (2, 0.35), (3, 0.15)]
PLUCK = [(1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12)]
PAD = [(1, 1.0), (2, 0.3), (3, 0.12)]
FLUTE = [(1, 1.0), (2, 0.12), (3, 0.05)]


def kick(volume):
    total = int(0.28 * RATE)
    out = []
    phase = 0.0
    for i in range(total):
        t = i / RATE
        f = 45 + 90 * math.exp(-t * 30)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * volume * math.exp(-t * 12) * envelope(i, total, 0.002, 0.03))
    return out


def snare(volume, seed, length=0.16):
    rng = random.Random(seed)
    total = int(length * RATE)
    out = []
    prev = 0.0
    for i in range(total):
        t = i / RATE
        noise = rng.uniform(-1, 1)
        hp = noise - prev * 0.6  # a touch brighter than plain noise
        prev = noise
        body = math.sin(2 * math.pi * 190 * t) * math.exp(-t * 40)
        out.append((hp * 0.8 + body * 0.5) * volume * math.exp(-t * 22) * envelope(i, total, 0.001, 0.02))
    return out


def timpani(f, volume):
    return tone(f, 0.9, [(1, 1.0), (1.5, 0.3), (2, 0.2)], volume, attack=0.004, release=0.1, decay=4.0)


def rumble_army():
    """A battle march in D minor, 112 beats a minute, 16 bars."""
    bpm = 112
    beat = 60.0 / bpm
    bars = 16
    loop = Loop(bars * 4 * beat)

    # Harmony, one chord per bar: (bass root, chord tones for the brass pad)
    progression = [
        ("D2", ["D3", "F3", "A3"]), ("D2", ["D3", "F3", "A3"]), ("Bb1", ["Bb2", "D3", "F3"]), ("C2", ["C3", "E3", "G3"]),
        ("D2", ["D3", "F3", "A3"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "Bb3", "D4"]), ("A1", ["A2", "C#3", "E3"]),
        ("D2", ["D3", "F3", "A3"]), ("Bb1", ["Bb2", "D3", "F3"]), ("F2", ["F3", "A3", "C4"]), ("C2", ["C3", "E3", "G3"]),
        ("G2", ["G3", "Bb3", "D4"]), ("D2", ["D3", "F3", "A3"]), ("Bb1", ["Bb2", "D3", "F3"]), ("A1", ["A2", "C#3", "E3"]),
    ]
    # The tune: (beat within the loop, note, length in beats)
    melody_bars = [
        [(0, "D4", 1.5), (1.5, "E4", 0.5), (2, "F4", 1), (3, "A4", 1)],
        [(0, "D5", 2), (2, "C5", 1), (3, "A4", 1)],
        [(0, "Bb4", 1.5), (1.5, "A4", 0.5), (2, "G4", 1), (3, "F4", 1)],
        [(0, "E4", 2), (2, "G4", 1), (3, "C5", 1)],
        [(0, "A4", 1.5), (1.5, "G4", 0.5), (2, "F4", 1), (3, "D4", 1)],
        [(0, "F4", 1), (1, "A4", 1), (2, "C5", 2)],
        [(0, "D5", 1.5), (1.5, "C5", 0.5), (2, "Bb4", 1), (3, "G4", 1)],
        [(0, "A4", 3), (3, "E4", 1)],
        [(0, "F4", 1), (1, "E4", 0.5), (1.5, "F4", 0.5), (2, "A4", 2)],
        [(0, "Bb4", 1), (1, "A4", 1), (2, "F4", 1), (3, "D4", 1)],
        [(0, "C5", 1.5), (1.5, "A4", 0.5), (2, "F4", 2)],
        [(0, "G4", 1), (1, "E4", 1), (2, "C4", 2)],
        [(0, "D4", 1), (1, "G4", 1), (2, "Bb4", 1), (3, "D5", 1)],
        [(0, "F5", 1.5), (1.5, "E5", 0.5), (2, "D5", 2)],
        [(0, "D5", 1), (1, "Bb4", 1), (2, "F4", 1), (3, "D4", 1)],
        [(0, "E4", 1), (1, "A4", 1), (2, "C#5", 2)],
    ]

    for bar, (root, chord) in enumerate(progression):
        start = bar * 4 * beat
        # bass: root on the beat, fifth-driven march figure
        rf = freq(root)
        for k, (offset, mult, length) in enumerate([(0, 1, 0.9), (1, 1, 0.4), (1.5, 1, 0.4), (2, 1.5, 0.9), (3, 1, 0.9)]):
            loop.add(start + offset * beat, tone(rf * mult, length * beat, BASS, 0.55, release=0.04))
        # sustained brass chord, soft
        for note in chord:
            loop.add(start, tone(freq(note), 3.9 * beat, BRASS, 0.09, attack=0.12, release=0.25, vibrato=0.003))
        # lead brass
        for offset, note, length in melody_bars[bar]:
            loop.add(start + offset * beat, tone(freq(note), length * beat * 0.95, BRASS, 0.28, attack=0.03, release=0.06, vibrato=0.004))
        # drums: kick on 1 and 3, snare on 2 and 4, rolls before each fourth bar
        for b in (0, 2):
            loop.add(start + b * beat, kick(0.9))
        for b in (1, 3):
            loop.add(start + b * beat, snare(0.45, bar * 10 + b))
        for sixteenth in range(16):
            if sixteenth % 4 != 0:
                loop.add(start + sixteenth * beat / 4, snare(0.12, bar * 100 + sixteenth, 0.06))
        if bar % 4 == 3:
            for k in range(8):
                loop.add(start + 2 * beat + k * beat / 4, snare(0.18 + 0.04 * k, 999 + bar * 8 + k, 0.08))
        if bar % 2 == 0:
            loop.add(start, timpani(freq("D2") if root != "A1" else freq("A1"), 0.5))
    return loop


def juese():
    """A calm theme in A minor, 84 beats a minute, 12 bars of 4."""
    bpm = 84
    beat = 60.0 / bpm
    bars = 12
    loop = Loop(bars * 4 * beat)
    progression = [
        ["A2", "E3", "A3", "C4"], ["F2", "C3", "F3", "A3"], ["C3", "G3", "C4", "E4"], ["G2", "D3", "G3", "B3"],
        ["A2", "E3", "A3", "C4"], ["D3", "A3", "D4", "F4"], ["E2", "B2", "E3", "G#3"], ["E2", "B2", "E3", "G#3"],
        ["F2", "C3", "F3", "A3"], ["C3", "G3", "C4", "E4"], ["D3", "A3", "D4", "F4"], ["E2", "B2", "E3", "G#3"],
    ]
    melody = [
        [(0, "E5", 2), (2, "C5", 1), (3, "B4", 1)],
        [(0, "A4", 3), (3, "C5", 1)],
        [(0, "G4", 1.5), (1.5, "E4", 0.5), (2, "G4", 1), (3, "C5", 1)],
        [(0, "B4", 3), (3, "D5", 1)],
        [(0, "E5", 1.5), (1.5, "D5", 0.5), (2, "C5", 1), (3, "E5", 1)],
        [(0, "F5", 2), (2, "D5", 1), (3, "A4", 1)],
        [(0, "G#4", 1), (1, "B4", 1), (2, "E5", 2)],
        [(0, "D5", 2), (2, "B4", 2)],
        [(0, "C5", 1), (1, "A4", 1), (2, "F4", 1), (3, "A4", 1)],
        [(0, "G4", 2), (2, "E4", 1), (3, "G4", 1)],
        [(0, "F4", 1), (1, "A4", 1), (2, "D5", 1), (3, "C5", 1)],
        [(0, "B4", 2), (2, "G#4", 2)],
    ]
    for bar, chord in enumerate(progression):
        start = bar * 4 * beat
        # harp: the chord broken upwards in eighths, then down
        order = [0, 1, 2, 3, 2, 1, 2, 3]
        for k, idx in enumerate(order):
            loop.add(start + k * beat / 2, tone(freq(chord[idx]), 1.4 * beat, PLUCK, 0.2, attack=0.004, release=0.2, decay=3.0))
        # soft pad an octave up
        for note in chord[1:]:
            f = freq(note) * 2
            loop.add(start, tone(f, 3.9 * beat, PAD, 0.035, attack=0.5, release=0.6))
        # low root
        loop.add(start, tone(freq(chord[0]) / 2, 3.8 * beat, BASS, 0.3, attack=0.05, release=0.4, decay=0.4))
        for offset, note, length in melody[bar]:
            loop.add(start + offset * beat, tone(freq(note), length * beat * 0.97, FLUTE, 0.22, attack=0.06, release=0.12, vibrato=0.006))
    return loop


if __name__ == "__main__":
    which, out = sys.argv[1], sys.argv[2]
    track = {"rumble": rumble_army, "juese": juese}[which]()
    track.write(out)
