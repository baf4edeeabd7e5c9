#!/usr/bin/env python3
"""Synthesises the game's three sounds as 16-bit mono PCM WAV files at
22050 Hz: Data/beep.wav (a short soft beep), Data/applauso.wav (applause) and
Data/risata.wav (a laughing "ha-ha-ha"). Standard library only; the random
parts use a fixed seed, so every run writes the same files."""

import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def writeWav(name, samples):
    path = os.path.join(ROOT, "Data", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    return peak


def normalised(samples, level):
    peak = max(abs(s) for s in samples) or 1.0
    return [s * level / peak for s in samples]


def beep():
    """0.15 s at 880 Hz with a soft attack and release, a touch of octave."""
    n = int(RATE * 0.15)
    out = []
    for i in range(n):
        t = i / RATE
        envelope = min(1.0, t / 0.01) * min(1.0, (0.15 - t) / 0.04)
        out.append(envelope * (math.sin(2 * math.pi * 880 * t) + 0.15 * math.sin(2 * math.pi * 1760 * t)))
    return normalised(out, 0.35)


class Resonator:
    """Two-pole band-pass filter: one formant or one clap's body."""

    def __init__(self, frequency, bandwidth):
        r = math.exp(-math.pi * bandwidth / RATE)
        self.a1 = 2 * r * math.cos(2 * math.pi * frequency / RATE)
        self.a2 = -r * r
        self.gain = 1 - r
        self.y1 = self.y2 = 0.0

    def step(self, x):
        y = self.gain * x + self.a1 * self.y1 + self.a2 * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def applause(seconds=2.6, seed=7):
    """Hundreds of single claps, each a short burst of band-passed noise, with
    a crowd that swells in, holds and dies away."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out = [0.0] * n
    claps = 0
    t = 0.0
    while t < seconds:
        swell = min(1.0, 0.3 + t / 0.3) * min(1.0, (seconds - t) / 1.0)
        t += rng.expovariate(max(240 * swell, 15))
        start = int(t * RATE)
        if start >= n:
            break
        claps += 1
        body = Resonator(rng.uniform(700, 2600), rng.uniform(500, 1500))
        loudness = rng.uniform(0.3, 1.0) * min(1.0, (seconds - t) / 0.9 + 0.1)
        length = int(RATE * 0.03)
        for k in range(min(length, n - start)):
            decay = math.exp(-k / (RATE * 0.006))
            out[start + k] += loudness * body.step(rng.uniform(-1, 1) * decay)
    return normalised(out, 0.8)


def laughter(seed=3):
    """Eight syllables "ha": a breathy h, then a voiced a (pulses through three
    formant resonators) on a pitch and a loudness that fall from one "ha" to
    the next, at the pace of a hearty laugh."""
    rng = random.Random(seed)
    syllables = 8
    out = []
    formants = [Resonator(800, 90), Resonator(1250, 110), Resonator(2600, 160)]
    phase = 0.0
    glottis = 0.0
    for s in range(syllables):
        pitch = 290 - 13 * s
        loudness = 1.0 - 0.05 * s
        breath = int(RATE * 0.04)
        voiced = int(RATE * 0.13)
        pause = int(RATE * (0.07 if s < syllables - 1 else 0.15))
        for k in range(breath + voiced):
            if k < breath:
                source = rng.uniform(-0.35, 0.35) * (k / breath)
            else:
                v = k - breath
                f = pitch * (1.0 + 0.12 * math.sin(math.pi * v / voiced)) * (1 - 0.15 * v / voiced)
                phase += f / RATE
                pulse = 1.0 if phase >= 1.0 else 0.0
                phase -= math.floor(phase)
                envelope = min(1.0, v / (RATE * 0.015)) * min(1.0, (voiced - v) / (RATE * 0.05))
                # A one-pole low-pass rounds the pulses off into a softer voice.
                glottis += 0.3 * (pulse * 6.0 - glottis)
                source = (glottis + rng.uniform(-0.15, 0.15)) * envelope * loudness
            sample = formants[0].step(source) + 0.6 * formants[1].step(source) + 0.25 * formants[2].step(source)
            out.append(sample)
        out += [formants[0].step(0.0) for _ in range(pause)]
    return normalised(out, 0.8)


if __name__ == "__main__":
    writeWav("beep.wav", beep())
    writeWav("applauso.wav", applause())
    writeWav("risata.wav", laughter())
