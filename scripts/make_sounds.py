#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/sounds/ and writes the sound table
(assets/sounds/sounds.json) beside them: name -> channel, loop, length in seconds.

Everything is made here from sine waves, resonances and our own noise generator (no
recordings): the bat's crack by timing, pads, stumps and bails, the crowd's murmur and its
swells, the umpire's calls (vowels made by formant synthesis), the menu click and the menu
music. The noise comes from a fixed-seed xorshift, so a run writes
the same files on every machine.

    python3 scripts/make_sounds.py [OUTPUT_DIR]     (default: assets/sounds)

Run it again after changing a sound here; `crease check-assets` checks that every sound of
the table has its file and that the file lasts as long as the table says.
"""
import json
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


class Noise:
    """White noise in [-1, 1] from a 32-bit xorshift: the same on every machine."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483647.5 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def add(dst, src, at=0.0, gain=1.0):
    start = int(round(at * RATE))
    for i, v in enumerate(src):
        j = start + i
        if j >= len(dst):
            break
        dst[j] += v * gain
    return dst


class Resonator:
    """A two-pole band-pass (constant peak gain) at `freq` with bandwidth `bw` Hz."""

    def __init__(self, freq, bw):
        r = math.exp(-math.pi * bw / RATE)
        self.a1 = 2 * r * math.cos(TAU * freq / RATE)
        self.a2 = -r * r
        self.g = 1 - r
        self.y1 = self.y2 = 0.0

    def step(self, x):
        y = self.g * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def lowpass(samples, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def decaying_tone(freq, seconds, decay, phase=0.0):
    """A sine that starts at full level and dies away with time constant `decay`."""
    n = int(round(seconds * RATE))
    return [math.sin(phase + TAU * freq * i / RATE) * math.exp(-i / (decay * RATE)) for i in range(n)]


def noise_burst(noise, seconds, decay):
    n = int(round(seconds * RATE))
    return [noise.next() * math.exp(-i / (decay * RATE)) for i in range(n)]


def filtered(samples, freq, bw):
    res = Resonator(freq, bw)
    return [res.step(x) for x in samples]


def normalise(samples, peak=0.8):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def fade(samples, fade_in=0.003, fade_out=0.02):
    n = len(samples)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        samples[i] *= i / fi
    for i in range(min(fo, n)):
        samples[n - 1 - i] *= i / fo
    return samples


# --- The ball and the wicket ------------------------------------------------------------


def wood_hit(seed, length, modes, click_gain, click_decay, click_freq):
    """A struck piece of wood: a noise click through a resonance, then its ringing modes."""
    noise = Noise(seed)
    out = silence(length)
    add(out, filtered(noise_burst(noise, 0.02, click_decay), click_freq, click_freq * 0.6), gain=click_gain)
    for freq, decay, gain in modes:
        add(out, decaying_tone(freq, length, decay), gain=gain)
    return fade(normalise(out), 0.0005)


def bat_middled():
    # The middle of the bat: a sharp crack and a bright, short ring of the blade.
    return wood_hit(11, 0.35, [(1180, 0.035, 0.6), (2630, 0.02, 0.45), (470, 0.06, 0.5)], 3.0, 0.002, 3200)


def bat_mistimed():
    # Off the toe or the splice: duller, lower, a softer onset.
    return wood_hit(12, 0.3, [(310, 0.05, 0.7), (720, 0.03, 0.4)], 1.2, 0.004, 900)


def bat_edge():
    # A thin edge: a small high click and little body.
    return wood_hit(13, 0.2, [(3500, 0.012, 0.5), (1900, 0.01, 0.2)], 1.5, 0.0015, 4200)


def pads():
    # Ball on the pads: a padded thump, low and muffled.
    noise = Noise(21)
    out = silence(0.3)
    add(out, lowpass(noise_burst(noise, 0.12, 0.02), 600), gain=2.5)
    add(out, decaying_tone(120, 0.3, 0.05), gain=0.6)
    add(out, decaying_tone(210, 0.3, 0.03), gain=0.3)
    return fade(normalise(out), 0.001)


def bowled():
    # The stumps struck: three wooden knocks close together as they are knocked back.
    out = silence(0.5)
    for k, (at, freq) in enumerate([(0.0, 960), (0.028, 1510), (0.07, 2140)]):
        add(out, wood_hit(31 + k, 0.3, [(freq, 0.05, 0.7), (freq * 0.47, 0.07, 0.4)], 2.0, 0.002, freq * 2), at,
            1.0 - 0.2 * k)
    return fade(normalise(out), 0.0005)


def bails():
    # The bails flying off: light, high clicks as they fall and bounce.
    out = silence(0.4)
    for k, (at, freq, gain) in enumerate([(0.0, 4100, 1.0), (0.13, 5200, 0.6), (0.24, 4700, 0.35)]):
        add(out, wood_hit(41 + k, 0.1, [(freq, 0.01, 0.5)], 1.0, 0.001, freq), at, gain)
    return fade(normalise(out, 0.6), 0.0005)


# --- The crowd ----------------------------------------------------------------------------


def crowd_bed(seed, seconds, brightness=1.0):
    """Many voices far away: noise shaped by the bands where voices sit, slowly breathing."""
    noise = Noise(seed)
    bands = [Resonator(320, 260), Resonator(700, 500), Resonator(1400 * brightness, 900), Resonator(2600, 1400)]
    gains = [1.0, 0.9, 0.6 * brightness, 0.25 * brightness]
    n = int(round(seconds * RATE))
    out = []
    for i in range(n):
        x = noise.next()
        t = i / RATE
        swell = 1 + 0.15 * math.sin(TAU * 0.37 * t) + 0.1 * math.sin(TAU * 0.91 * t + 1.3)
        out.append(swell * sum(g * b.step(x) for g, b in zip(gains, bands)))
    return out


def crowd_loop():
    # The murmur of the ground between balls: its end is folded into its start so that it
    # loops without a seam.
    seconds, overlap = 6.0, 0.5
    bed = crowd_bed(51, seconds + overlap)
    n, m = int(seconds * RATE), int(overlap * RATE)
    out = bed[:n]
    for i in range(m):
        w = i / m
        out[i] = out[i] * w + bed[n + i] * (1 - w)
    return normalise(out, 0.35)


def envelope(samples, attack, hold, release):
    n = len(samples)
    for i in range(n):
        t = i / RATE
        if t < attack:
            e = t / attack
        elif t < attack + hold:
            e = 1.0
        else:
            e = math.exp(-(t - attack - hold) / release)
        samples[i] *= e
    return samples


def cheer():
    # A wicket: the crowd rises at once, roars and dies away.
    out = envelope(crowd_bed(61, 3.0, 1.6), 0.35, 0.8, 0.6)
    return fade(normalise(out), 0.01, 0.1)


def claps(seed, seconds, rate):
    """Hand claps scattered in time: short bright noise bursts."""
    noise = Noise(seed)
    out = silence(seconds)
    t = 0.0
    while t < seconds - 0.05:
        burst = filtered(noise_burst(noise, 0.03, 0.006), 1500 + 1500 * (noise.next() + 1) / 2, 1200)
        add(out, burst, t, 0.5 + 0.5 * abs(noise.next()))
        t += (0.5 + abs(noise.next())) / rate
    return out


def boundary():
    # The ball over the rope: a roar and the clapping that goes on after it.
    out = envelope(crowd_bed(71, 3.5, 1.4), 0.3, 1.2, 0.8)
    add(out, envelope(claps(72, 3.5, 40), 0.2, 1.8, 0.7), gain=4.0)
    return fade(normalise(out), 0.01, 0.1)


def vowel_sample(t, f0, formants, harmonics=24):
    """One sample of a voiced sound: the harmonics of f0 weighted by the formants."""
    v = 0.0
    for k in range(1, harmonics + 1):
        f = k * f0
        if f > RATE / 2 - 500:
            break
        a = sum(g / (1 + ((f - F) / B) ** 2) for F, B, g in formants)
        v += a * math.sin(TAU * f * t) / k ** 0.5
    return v


def beaten():
    # The crowd's "ooh" at a ball that beats the bat or a call that goes the batsman's way:
    # many voices on "oo", each at its own pitch, sliding down together.
    noise = Noise(81)
    seconds = 1.5
    n = int(seconds * RATE)
    out = [0.0] * n
    formants = [(330, 80, 1.0), (870, 120, 0.35)]
    for voice in range(10):
        base = 150 + 110 * (noise.next() + 1) / 2
        delay = 0.12 * (noise.next() + 1) / 2
        phase = 0.0
        for i in range(n):
            t = i / RATE - delay
            if t < 0:
                continue
            f0 = base * (1 - 0.18 * min(t / seconds, 1))
            phase += f0 / RATE
            e = min(t / 0.15, 1) * math.exp(-max(t - 0.4, 0) / 0.35)
            out[i] += e * vowel_sample(phase / f0, f0, formants, 8)
    add(out, envelope(crowd_bed(82, seconds), 0.1, 0.3, 0.4), gain=0.5)
    return fade(normalise(out, 0.7), 0.01, 0.1)


# --- The umpire's calls -------------------------------------------------------------------

# Formant targets (frequency, bandwidth, gain) of the vowels the calls use.
VOWELS = {
    "a": [(750, 90, 1.0), (1200, 110, 0.6), (2550, 160, 0.2)],
    "u": [(320, 70, 1.0), (800, 90, 0.35), (2300, 150, 0.1)],
    "o": [(480, 80, 1.0), (900, 100, 0.45), (2450, 160, 0.1)],
    "aw": [(620, 90, 1.0), (950, 100, 0.5), (2500, 160, 0.12)],
    "i": [(300, 70, 0.8), (2250, 140, 0.5), (3000, 180, 0.3)],
    "l": [(380, 90, 1.0), (1000, 120, 0.2), (2600, 200, 0.1)],
    "n": [(260, 60, 1.0), (1600, 200, 0.08), (2500, 250, 0.05)],
    "w": [(300, 70, 1.0), (650, 90, 0.3), (2200, 180, 0.05)],
}


def voiced(segments, f0_start, f0_end):
    """A voice gliding through (seconds, vowel-from, vowel-to) segments, its pitch falling."""
    total = sum(s for s, _, _ in segments)
    out, phase, elapsed = [], 0.0, 0.0
    for seconds, a, b in segments:
        n = int(round(seconds * RATE))
        for i in range(n):
            w = i / n
            form = [(fa + (fb - fa) * w, ba + (bb - ba) * w, ga + (gb - ga) * w)
                    for (fa, ba, ga), (fb, bb, gb) in zip(VOWELS[a], VOWELS[b])]
            t = elapsed + i / RATE
            f0 = f0_start + (f0_end - f0_start) * t / total
            phase += f0 / RATE
            out.append(vowel_sample(phase / f0, f0, form))
        elapsed += seconds
    return fade(out, 0.02, 0.05)


def consonant(seed, seconds, freq, bw):
    noise = Noise(seed)
    return fade(filtered(noise_burst(noise, seconds, seconds / 3), freq, bw), 0.002, 0.005)


def umpire_out():
    # "Out!": a falling "ow" closed by a "t".
    out = silence(0.6)
    add(out, voiced([(0.08, "a", "a"), (0.2, "a", "u")], 150, 115))
    add(out, consonant(91, 0.05, 4200, 2500), 0.3, 0.25)
    return fade(normalise(out), 0.002)


def umpire_no_ball():
    # "No ball!": "n-o", a short stop, "b-aw-l".
    out = silence(0.8)
    add(out, voiced([(0.06, "n", "n"), (0.06, "n", "o"), (0.16, "o", "u")], 155, 140))
    add(out, consonant(92, 0.02, 600, 500), 0.33, 0.3)
    add(out, voiced([(0.18, "aw", "aw"), (0.14, "aw", "l")], 140, 110), 0.35)
    return fade(normalise(out), 0.002)


def umpire_wide():
    # "Wide!": "w-a-i" and a soft "d".
    out = silence(0.6)
    add(out, voiced([(0.07, "w", "a"), (0.14, "a", "a"), (0.14, "a", "i")], 150, 120))
    add(out, consonant(93, 0.03, 1800, 1200), 0.36, 0.2)
    return fade(normalise(out), 0.002)


# --- The menus ----------------------------------------------------------------------------


def click():
    # A button pressed: a short soft tick.
    noise = Noise(101)
    out = silence(0.08)
    add(out, decaying_tone(1850, 0.08, 0.008), gain=0.8)
    add(out, filtered(noise_burst(noise, 0.005, 0.001), 4000, 2000), gain=1.5)
    return fade(normalise(out, 0.6), 0.0005)


def pluck(freq, seconds, decay):
    n = int(round(seconds * RATE))
    return [(math.sin(TAU * freq * i / RATE) + 0.3 * math.sin(TAU * 2 * freq * i / RATE) +
             0.1 * math.sin(TAU * 3 * freq * i / RATE)) * math.exp(-i / (decay * RATE)) for i in range(n)]


def menu_music():
    # A light loop for the menus: four chords of two seconds, arpeggiated in eighths at 120
    # beats a minute over a bass note. The notes ringing past the end fold back into the start,
    # so the loop has no seam.
    seconds = 8.0
    out = silence(seconds)
    n = len(out)

    def place(tone, at, gain):
        start = int(round(at * RATE))
        for i, v in enumerate(tone):
            out[(start + i) % n] += v * gain

    note = lambda semis: 261.63 * 2 ** (semis / 12)  # from middle C
    chords = [[0, 4, 7, 12], [-5, 2, 7, 11], [-3, 4, 9, 12], [-7, 0, 5, 9]]
    for c, chord in enumerate(chords):
        start = 2.0 * c
        place(pluck(note(chord[0] - 12), 4.0, 0.9), start, 0.5)
        for e in range(8):
            semis = chord[[0, 1, 2, 3, 2, 1, 2, 3][e]]
            place(pluck(note(semis), 1.5, 0.25), start + 0.25 * e, 0.35)
    return normalise(out, 0.5)


# --- The table ------------------------------------------------------------------------------

# name -> (channel, loops, maker)
SOUNDS = {
    "Bat": ("sfx", False, bat_middled),
    "BatMistimed": ("sfx", False, bat_mistimed),
    "BatEdge": ("sfx", False, bat_edge),
    "Pads": ("sfx", False, pads),
    "Bowled": ("sfx", False, bowled),
    "Bails": ("sfx", False, bails),
    "UmpireOut": ("sfx", False, umpire_out),
    "UmpireNoBall": ("sfx", False, umpire_no_ball),
    "UmpireWide": ("sfx", False, umpire_wide),
    "Click": ("sfx", False, click),
    "Crowd": ("ambient", True, crowd_loop),
    "Cheer": ("ambient", False, cheer),
    "Boundary": ("ambient", False, boundary),
    "Beaten": ("ambient", False, beaten),
    "MenuMusic": ("music", True, menu_music),
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    table = {}
    for name, (channel, loops, maker) in SOUNDS.items():
        samples = maker()
        write_wav(os.path.join(out_dir, name + ".wav"), samples)
        table[name] = {"channel": channel, "loop": loops, "length": round(len(samples) / RATE, 4),
                       "file": "sounds/" + name + ".wav"}
    with open(os.path.join(out_dir, "sounds.json"), "w") as f:
        json.dump(table, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
