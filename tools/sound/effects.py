"""Synthesises the game's sound effects as WAV files.

Usage: effects.py OUT_DIR

Each effect is written as OUT_DIR/sfx_NAME.wav: mono, 16 bits, 44,100
samples a second (the mixer's own rate, so loading converts nothing but the
channel count). The noise comes from generators seeded per effect, so every
run writes the same bytes. The effects are kept apart by kind: a clash of
metal for blades, a crack for guns, a deep boom for ships, a whistle and a
blast for shells, a bugle for a capture, so that each can be told with eyes
closed.
"""

import array
import math
import os
import random
import sys
import wave

RATE = 44100
TWO_PI = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*parts):
    """Adds (start seconds, samples) parts into one buffer."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


def decay_env(n, rate, attack=0.002):
    """A short linear attack, then an exponential fall at `rate` per second,
    with the last few milliseconds faded to exactly zero."""
    a = max(1, int(attack * RATE))
    tail = min(n, int(0.004 * RATE))
    env = []
    for i in range(n):
        t = i / RATE
        v = min(1.0, i / a) * math.exp(-rate * t)
        if i >= n - tail:
            v *= (n - i) / tail
        env.append(v)
    return env


def shaped(samples, env, volume=1.0):
    return [s * e * volume for s, e in zip(samples, env)]


def sweep(f0, f1, seconds, harmonics=((1, 1.0),), curve=1.0):
    """A tone gliding from f0 to f1 (exponentially when curve is 1)."""
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** (x ** curve)
        phase += TWO_PI * f / RATE
        out.append(sum(w * math.sin(phase * k) for k, w in harmonics))
    return out


def ring(partials, seconds):
    """Inharmonic partials (frequency, weight, decay per second): metal and bells."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(sum(w * math.exp(-d * t) * math.sin(TWO_PI * f * t) for f, w, d in partials))
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` may be a number or a function of the index."""
    out = []
    y = 0.0
    for i, s in enumerate(samples):
        c = cutoff(i) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TWO_PI * c / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def note(f, seconds, harmonics, volume, attack=0.01, release=0.05, vibrato=0.0):
    n = int(seconds * RATE)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        phase += TWO_PI * f * (1 + vibrato * math.sin(TWO_PI * 5.5 * t)) / RATE
        env = min(1.0, i / a, (n - i) / r)
        out.append(volume * env * sum(w * math.sin(phase * k) for k, w in harmonics))
    return out


BRASS = ((1, 1.0), (2, 0.55), (3, 0.4), (4, 0.22), (5, 0.14))
SOFT = ((1, 1.0), (2, 0.3), (3, 0.1))
SQUARE = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))


def freq(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


C4, E4, G4, A4, C5, E5, G5, C6 = (freq(s) for s in (-9, -5, -2, 0, 3, 7, 10, 15))


# --- The menus -------------------------------------------------------------

def menu_move():
    return shaped(sweep(1800, 1700, 0.03), decay_env(int(0.03 * RATE), 90), 0.25)


def menu_choose():
    a = shaped(sweep(900, 900, 0.05, SOFT), decay_env(int(0.05 * RATE), 40), 0.35)
    b = shaped(sweep(1350, 1350, 0.07, SOFT), decay_env(int(0.07 * RATE), 40), 0.35)
    return mix((0, a), (0.045, b))


def menu_cancel():
    a = shaped(sweep(1000, 1000, 0.05, SOFT), decay_env(int(0.05 * RATE), 40), 0.35)
    b = shaped(sweep(620, 600, 0.08, SOFT), decay_env(int(0.08 * RATE), 35), 0.35)
    return mix((0, a), (0.045, b))


def refused():
    buzz = lambda: shaped(sweep(140, 130, 0.09, SQUARE), decay_env(int(0.09 * RATE), 12, 0.005), 0.4)
    return mix((0, buzz()), (0.12, buzz()))


# --- A unit's step, by how it gets about ----------------------------------

def step_foot():
    thud = lowpass(noise(0.07, 11), 500)
    return shaped(thud, decay_env(len(thud), 60, 0.004), 1.6)


def step_wheels():
    n = int(0.12 * RATE)
    rattle = highpass(noise(0.12, 12), 800)
    hum = sweep(110, 100, 0.12, SOFT)
    out = [(0.5 + 0.5 * math.sin(TWO_PI * 45 * i / RATE)) * r * 0.4 + h * 0.35 for i, (r, h) in enumerate(zip(rattle, hum))]
    return shaped(out, decay_env(n, 14, 0.01), 0.5)


def step_tracks():
    clank = lambda: ring([(1230, 0.5, 40), (2710, 0.35, 55), (4090, 0.2, 70)], 0.06)
    rumble = shaped(lowpass(noise(0.16, 13), 180), decay_env(int(0.16 * RATE), 8, 0.01), 1.4)
    return [s * 0.5 for s in mix((0, rumble), (0, clank()), (0.05, clank()), (0.1, clank()))]


def step_air():
    n = int(0.16 * RATE)
    whoosh = lowpass(highpass(noise(0.16, 14), 600), lambda i: 900 + 2500 * math.sin(math.pi * i / n))
    out = [w * math.sin(math.pi * i / n) * (0.6 + 0.4 * math.sin(TWO_PI * 28 * i / RATE)) for i, w in enumerate(whoosh)]
    return [s * 0.9 for s in out]


def step_water():
    n = int(0.16 * RATE)
    splash = lowpass(noise(0.16, 15), lambda i: 3000 * (1 - i / n) + 300)
    bubble = sweep(380, 900, 0.09, SOFT, 0.6)
    return mix((0, shaped(splash, decay_env(n, 18, 0.006), 0.55)),
               (0.03, shaped(bubble, decay_env(len(bubble), 25, 0.005), 0.2)))


# --- Blows, by what strikes them: `pitch` lowers a counter-attack ---------

def blade(pitch, seed):
    clash = ring([(2100 * pitch, 0.4, 9), (3320 * pitch, 0.3, 12), (5230 * pitch, 0.2, 16), (7010 * pitch, 0.1, 20)], 0.3)
    scrape = highpass(noise(0.05, seed), 2500)
    return mix((0, shaped(clash, decay_env(len(clash), 6, 0.001), 0.7)),
               (0, shaped(scrape, decay_env(len(scrape), 50, 0.001), 0.6)))


def bow(pitch, seed):
    twang = shaped(sweep(230 * pitch, 210 * pitch, 0.2, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2))),
                   decay_env(int(0.2 * RATE), 20, 0.001), 0.5)
    n = int(0.22 * RATE)
    swish = lowpass(highpass(noise(0.22, seed), 1500), lambda i: 6000 - 4000 * i / n)
    swish = [s * math.sin(math.pi * i / n) ** 2 for i, s in enumerate(swish)]
    hit = shaped(lowpass(noise(0.05, seed + 1), 900), decay_env(int(0.05 * RATE), 60), 1.2)
    return mix((0, twang), (0.02, [s * 0.8 for s in swish]), (0.22, hit))


def gun(pitch, seed):
    crack = shaped(highpass(noise(0.12, seed), 1200), decay_env(int(0.12 * RATE), 45, 0.0005), 0.9)
    thump = shaped(sweep(140 * pitch, 60 * pitch, 0.25, SOFT), decay_env(int(0.25 * RATE), 14, 0.001), 0.7)
    tail = shaped(lowpass(noise(0.3, seed + 1), 700), decay_env(int(0.3 * RATE), 10, 0.01), 0.5)
    return mix((0, crack), (0, thump), (0.01, tail))


def cannon(pitch, seed):
    boom = shaped(sweep(90 * pitch, 38 * pitch, 0.45, SOFT), decay_env(int(0.45 * RATE), 6, 0.002), 0.9)
    blast = shaped(lowpass(noise(0.45, seed), lambda i: 2200 * math.exp(-i / (0.08 * RATE)) + 200),
                   decay_env(int(0.45 * RATE), 7, 0.001), 1.2)
    return mix((0, boom), (0, blast))


def air(pitch, seed):
    parts = []
    for k in range(4):
        crack = shaped(highpass(noise(0.05, seed + k), 900), decay_env(int(0.05 * RATE), 70, 0.0005), 0.8)
        knock = shaped(sweep(220 * pitch, 120 * pitch, 0.05, SOFT), decay_env(int(0.05 * RATE), 50, 0.0005), 0.5)
        parts += [(k * 0.065, crack), (k * 0.065, knock)]
    return mix(*parts)


STRIKERS = {"blade": blade, "bow": bow, "gun": gun, "naval": cannon, "air": air}


def bombard():
    whistle = shaped(sweep(1500, 420, 0.32, SOFT, 0.7), [min(1.0, i / (0.08 * RATE)) for i in range(int(0.32 * RATE))], 0.25)
    blast = cannon(0.8, 41)
    return mix((0, whistle), (0.3, blast))


def ambush():
    stab = note(freq(-2), 0.35, BRASS, 0.22, attack=0.004, release=0.25)
    clash = note(freq(-1), 0.35, BRASS, 0.22, attack=0.004, release=0.25)
    low = note(freq(-14), 0.35, BRASS, 0.22, attack=0.004, release=0.25)
    crack = shaped(highpass(noise(0.08, 51), 1500), decay_env(int(0.08 * RATE), 40, 0.0005), 0.6)
    return mix((0, stab), (0, clash), (0, low), (0, crack))


def destroyed():
    n = int(0.6 * RATE)
    rumble = shaped(lowpass(noise(0.6, 61), lambda i: 1800 * math.exp(-i / (0.15 * RATE)) + 120),
                    decay_env(n, 5, 0.002), 1.6)
    drop = shaped(sweep(70, 32, 0.6, SOFT), decay_env(n, 5, 0.002), 0.7)
    debris = []
    rng = random.Random(62)
    for k in range(5):
        at = 0.12 + 0.07 * k + rng.uniform(0, 0.03)
        debris.append((at, ring([(rng.uniform(900, 2400), 0.15, 40)], 0.05)))
    return mix((0, rumble), (0, drop), *debris)


# --- Buildings and production ---------------------------------------------

def capture_step():
    tom = shaped(sweep(170, 120, 0.16, ((1, 1.0), (2, 0.2))), decay_env(int(0.16 * RATE), 18, 0.002), 0.6)
    skin = shaped(lowpass(noise(0.03, 71), 2500), decay_env(int(0.03 * RATE), 80), 0.3)
    return mix((0, tom), (0, skin))


def capture():
    bugle = lambda f, length: note(f, length, BRASS, 0.22, attack=0.02, release=0.06, vibrato=0.004)
    return mix((0, bugle(G4, 0.12)), (0.13, bugle(C5, 0.12)), (0.26, bugle(E5, 0.12)), (0.39, bugle(G5, 0.3)),
               (0.39, bugle(C5, 0.3)))


def produce():
    clang = ring([(820, 0.4, 7), (1990, 0.3, 10), (3410, 0.2, 14), (5170, 0.1, 20)], 0.4)
    hiss = shaped(highpass(noise(0.2, 81), 3000), decay_env(int(0.2 * RATE), 12, 0.02), 0.15)
    return mix((0, shaped(clang, decay_env(len(clang), 3, 0.001), 0.6)), (0.05, hiss))


# --- Cards: a turned card, then a sign of its kind -------------------------

def card_flip():
    n = int(0.06 * RATE)
    flick = lowpass(highpass(noise(0.06, 91), 1800), 7000)
    return [s * math.sin(math.pi * i / n) * 0.5 for i, s in enumerate(flick)]


def arpeggio(notes, spacing, length, harmonics=SOFT, volume=0.2):
    return mix(*[(k * spacing, note(f, length, harmonics, volume, attack=0.005, release=length * 0.6))
                 for k, f in enumerate(notes)])


def card_strike():
    return mix((0, card_flip()), (0.05, arpeggio([freq(-5), freq(0), freq(7)], 0.05, 0.12, SQUARE, 0.16)))


def card_guard():
    chord = [note(f, 0.35, SOFT, 0.14, attack=0.05, release=0.2) for f in (freq(-21), freq(-14), freq(-9))]
    return mix((0, card_flip()), *[(0.05, c) for c in chord])


def card_march():
    taps = [(0.05 + 0.05 * k, shaped(lowpass(noise(0.04, 92 + k), 1800), decay_env(int(0.04 * RATE), 60), 0.6))
            for k in range(5)]
    return mix((0, card_flip()), *taps)


def card_riches():
    coin = lambda f: ring([(f, 0.3, 14), (f * 2.76, 0.15, 20), (f * 5.4, 0.08, 30)], 0.25)
    return mix((0, card_flip()), (0.05, coin(2600)), (0.13, coin(3100)), (0.2, coin(2900)))


def card_sabotage():
    falling = lambda f0, f1, volume: shaped(sweep(f0, f1, 0.3, SQUARE), decay_env(int(0.3 * RATE), 5, 0.005), volume)
    return mix((0, card_flip()), (0.05, falling(700, 180, 0.16)), (0.05, falling(740, 190, 0.12)))


def card_promote():
    return mix((0, card_flip()), (0.05, arpeggio([C5, E5, G5, C6], 0.06, 0.18, BRASS, 0.12)))


def card_build():
    knock = lambda seed: shaped(mix((0, ring([(1400, 0.4, 40), (2300, 0.2, 50)], 0.08)),
                                    (0, lowpass(noise(0.03, seed), 1200))), decay_env(int(0.08 * RATE), 40), 0.7)
    return mix((0, card_flip()), (0.06, knock(95)), (0.2, knock(96)))


# --- Turns and the match's end ---------------------------------------------

def turn():
    horn = lambda f, length: note(f, length, BRASS, 0.2, attack=0.04, release=0.12, vibrato=0.003)
    return mix((0, horn(C4, 0.18)), (0.2, horn(G4, 0.3)))


def victory():
    t = lambda f, length: note(f, length, BRASS, 0.16, attack=0.02, release=0.1, vibrato=0.004)
    return mix((0, t(C5, 0.15)), (0.16, t(C5, 0.15)), (0.32, t(C5, 0.15)), (0.48, t(G5, 0.35)), (0.84, t(E5, 0.15)),
               (1.0, t(C6, 0.7)), (1.0, t(G5, 0.7)), (1.0, t(E5, 0.7)))


def defeat():
    t = lambda f, length: note(f, length, SOFT, 0.2, attack=0.05, release=0.3, vibrato=0.006)
    return mix((0, t(freq(-2), 0.4)), (0.35, t(freq(-4), 0.4)), (0.7, t(freq(-6), 0.4)), (1.05, t(freq(-13), 0.8)),
               (1.05, t(freq(-9), 0.8)))


EFFECTS = {
    "menu_move": menu_move,
    "menu_choose": menu_choose,
    "menu_cancel": menu_cancel,
    "refused": refused,
    "step_foot": step_foot,
    "step_wheels": step_wheels,
    "step_tracks": step_tracks,
    "step_air": step_air,
    "step_water": step_water,
    "bombard": bombard,
    "ambush": ambush,
    "destroyed": destroyed,
    "capture_step": capture_step,
    "capture": capture,
    "produce": produce,
    "card_strike": card_strike,
    "card_guard": card_guard,
    "card_march": card_march,
    "card_riches": card_riches,
    "card_sabotage": card_sabotage,
    "card_promote": card_promote,
    "card_build": card_build,
    "turn": turn,
    "victory": victory,
    "defeat": defeat,
}
for _seed, (_kind, _make) in enumerate(STRIKERS.items()):
    EFFECTS["attack_" + _kind] = (lambda make, seed: lambda: make(1.0, 100 + seed))(_make, _seed * 10)
    EFFECTS["counter_" + _kind] = (lambda make, seed: lambda: make(0.78, 200 + seed))(_make, _seed * 10)


def write(path, samples, peak_level=0.8):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = peak_level * 32767 / peak
    data = array.array("h", (int(round(s * scale)) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# Quiet effects stay quiet beside the blows: the loudest sample of each.
LEVELS = {"menu_move": 0.3, "menu_choose": 0.4, "menu_cancel": 0.4, "step_foot": 0.3, "step_wheels": 0.3,
          "step_tracks": 0.3, "step_air": 0.3, "step_water": 0.3, "capture_step": 0.5, "card_flip": 0.5}

if __name__ == "__main__":
    out = sys.argv[1]
    for name, make in sorted(EFFECTS.items()):
        write(os.path.join(out, "sfx_" + name + ".wav"), make(), LEVELS.get(name, 0.8))
