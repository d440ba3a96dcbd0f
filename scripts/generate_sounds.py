#!/usr/bin/env python3
"""Writes the game's interface sounds and music loops as small mono WAV files.

Every sound is built from soft sine partials with short attacks and exponential decays, so
nothing clicks or buzzes. The output is deterministic: running the script again gives the same
files. Usage: scripts/generate_sounds.py [output folder] (default resources/Audio/Sounds).
"""

import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    semitone = steps[pitch[0]] + (1 if pitch.endswith("#") else 0) - (1 if pitch.endswith("b") else 0)
    return 440.0 * 2.0 ** ((semitone + 12 * (octave - 4)) / 12.0)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def bell(freq, seconds, decay=6.0, attack=0.006, partials=((1, 1.0), (2, 0.25), (3, 0.08))):
    """A soft struck tone: harmonic partials, higher ones dying faster."""
    count = int(seconds * RATE)
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        release = min(1.0, (count - i) / (0.01 * RATE))
        value = sum(level * math.exp(-decay * (ratio - 1) * 0.5 * t) *
                    math.sin(2 * math.pi * freq * ratio * t) for ratio, level in partials)
        out.append(value * envelope * release)
    return out


def glide(start, end, seconds, decay=10.0, attack=0.004):
    """A pure tone sliding from one frequency to another."""
    count = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        freq = start + (end - start) * (i / count)
        phase += 2 * math.pi * freq / RATE
        envelope = min(1.0, t / attack) * math.exp(-decay * t)
        release = min(1.0, (count - i) / (0.008 * RATE))
        out.append(math.sin(phase) * envelope * release)
    return out


def pad(freqs, seconds, fade=0.25):
    """A held chord with slow fades at both ends, so chords join without clicks."""
    count = int(seconds * RATE)
    edge = fade * RATE
    out = []
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, i / edge, (count - i) / edge)
        value = sum(math.sin(2 * math.pi * f * t) + 0.15 * math.sin(4 * math.pi * f * t)
                    for f in freqs)
        out.append(value * envelope / len(freqs))
    return out


def mix(length_seconds, *parts):
    """Sums (offset seconds, samples, gain) parts into one track."""
    out = [0.0] * int(length_seconds * RATE)
    for offset, samples, gain in parts:
        start = int(offset * RATE)
        for i, value in enumerate(samples):
            if start + i < len(out):
                out[start + i] += value * gain
    return out


def sequence(notes, step, length, gain=1.0, decay=6.0):
    """Bell notes one after another, `step` seconds apart."""
    return [(i * step, bell(note(n), length, decay), gain) for i, n in enumerate(notes)]


def normalised(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def write(folder, name, samples, peak=0.5):
    path = folder / (name + ".wav")
    data = b"".join(struct.pack("<h", int(round(v * 32767))) for v in normalised(samples, peak))
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(data)
    print(f"{path} {len(samples) / RATE:.2f} s")


def music_loop(chords, arpeggio_octave, seconds_per_chord):
    """Soft pad chords with a gentle arpeggio on top; the loop's ends are silent-edged pads."""
    length = seconds_per_chord * len(chords)
    parts = []
    for index, chord in enumerate(chords):
        start = index * seconds_per_chord
        parts.append((start, pad([note(n) for n in chord], seconds_per_chord), 0.6))
        step = seconds_per_chord / 4
        for beat in range(4):
            pitch = chord[beat % len(chord)][:-1] + str(arpeggio_octave)
            parts.append((start + beat * step, bell(note(pitch), step * 1.6, decay=5.0), 0.35))
    track = mix(length, *parts)
    # Arpeggio tails that run past the end wrap round to the start, so the loop is seamless.
    tail = mix(length + seconds_per_chord, *parts)[len(track):]
    for i, value in enumerate(tail):
        track[i] += value
    return track


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path("resources/Audio/Sounds")
    folder.mkdir(parents=True, exist_ok=True)

    write(folder, "ButtonPositive", mix(0.22, *sequence(["A5", "E6"], 0.06, 0.16, decay=18)))
    write(folder, "ButtonNegative", mix(0.26, *sequence(["E5", "B4"], 0.08, 0.18, decay=14)))
    write(folder, "AutoButton", glide(1400, 900, 0.07, decay=40), peak=0.35)
    write(folder, "UpgradeButton",
          mix(0.5, *sequence(["C5", "E5", "G5", "C6"], 0.06, 0.3, decay=9)))
    write(folder, "Talk", mix(0.3, (0.0, glide(520, 640, 0.07, 25), 1.0),
                              (0.09, glide(700, 560, 0.07, 25), 0.9),
                              (0.18, glide(600, 680, 0.08, 25), 0.8)), peak=0.4)
    write(folder, "NewRecord", mix(1.1, *sequence(["C5", "E5", "G5"], 0.1, 0.4, decay=8),
                                   (0.3, pad([note("C5"), note("E5"), note("G5"), note("C6")],
                                             0.8, 0.2), 0.8),
                                   (0.3, bell(note("C6"), 0.8, decay=4), 0.5)))
    write(folder, "PrizeBoxCoins", mix(0.35, *sequence(["B5", "E6"], 0.07, 0.25, decay=12)))
    write(folder, "PrizeBoxTopReward",
          mix(1.2, *sequence(["G5", "C6", "E6", "G6"], 0.08, 0.9, gain=0.8, decay=4)))
    write(folder, "PrizeBoxKeyUnlocked",
          mix(0.5, (0.0, glide(2000, 1500, 0.03, 60), 0.5), (0.05, bell(note("A5"), 0.4, 7), 1.0),
              (0.05, bell(note("E6"), 0.4, 7), 0.5)))
    write(folder, "ProgressRewardTargetHit",
          mix(0.7, (0.0, glide(600, 1200, 0.25, 6), 0.7), (0.2, bell(note("C6"), 0.5, 6), 1.0)))
    write(folder, "CoinWidgetTallyUp", bell(note("E6"), 0.06, decay=45), peak=0.3)
    write(folder, "CoinWidgetTallyDown", bell(note("A5"), 0.06, decay=45), peak=0.3)
    write(folder, "MusicMain",
          music_loop([["C4", "E4", "G4"], ["G3", "B3", "D4"], ["A3", "C4", "E4"],
                      ["F3", "A3", "C4"]], 5, 1.0), peak=0.3)
    write(folder, "MusicMenu",
          music_loop([["F3", "A3", "C4"], ["D4", "F4", "A4"], ["Bb3", "D4", "F4"],
                      ["C4", "E4", "G4"]], 5, 1.25), peak=0.3)


if __name__ == "__main__":
    main()
