"""Synthesised sounds: taps, the letter pop, the word chime and the title music loop.

Everything is built from sine partials, filtered noise and envelopes, so the files are ours and remade
bit for bit from the seeds below. Encoding to MP3 goes through LAME.
"""

import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

MUSIC_RATE = 44100
EFFECT_RATE = 22050


def _time(duration, rate):
    return np.arange(int(round(duration * rate))) / rate


def _glide_phase(t, start_hz, end_hz, settle):
    """Phase of a tone that glides from `start_hz` to `end_hz` with time constant `settle`."""
    return 2 * np.pi * (end_hz * t + (start_hz - end_hz) * settle * (1 - np.exp(-t / settle)))


def _envelope(t, attack, decay):
    return np.minimum(t / attack, 1.0) * np.exp(-t / decay)


def _fade_tail(x, rate, seconds=0.01):
    n = min(len(x), int(rate * seconds))
    x[-n:] *= np.linspace(1.0, 0.0, n)
    return x


def _normalise(x, peak):
    return x * (peak / np.max(np.abs(x)))


def _noise(rng, n):
    return rng.uniform(-1.0, 1.0, n)


def _highpass(x):
    return np.diff(x, prepend=0.0)


def _soften(x):
    """A gentle low-pass (a four-sample average) that takes the hiss off noise."""
    return np.convolve(x, np.full(4, 0.25), mode="same")


def tap(pitch, wood, seed):
    """A soft pop with a touch of click; `wood` adds a hollow overtone."""
    rate = MUSIC_RATE
    t = _time(0.09, rate)
    body = np.sin(_glide_phase(t, pitch * 1.8, pitch, 0.012)) * _envelope(t, 0.001, 0.022)
    body += wood * np.sin(2 * np.pi * pitch * 2.7 * t) * _envelope(t, 0.0005, 0.01)
    click = _highpass(_noise(np.random.default_rng(seed), len(t))) * np.exp(-t / 0.0015) * 0.25
    return _fade_tail(_normalise(body + click, 0.7), rate), rate


def letter_pop():
    """The pop of a letter joining the word: a quick upward blip ringing on as a small bell."""
    rate = EFFECT_RATE
    t = _time(0.22, rate)
    blip = np.sin(_glide_phase(t, 620, 1240, 0.02)) * _envelope(t, 0.002, 0.07)
    ring = 0.35 * np.sin(2 * np.pi * 2480 * t) * _envelope(t, 0.004, 0.05)
    return _fade_tail(_normalise(blip + ring, 0.6), rate), rate


def _bell(freq, t):
    partials = ((1.0, 1.0, 0.6), (2.0, 0.4, 0.3), (3.0, 0.2, 0.15), (4.2, 0.08, 0.08))
    return sum(a * np.sin(2 * np.pi * freq * k * t) * _envelope(t, 0.003, d) for k, a, d in partials)


def word_chime():
    """A rising C-major arpeggio of bells."""
    rate = MUSIC_RATE
    t = _time(1.2, rate)
    out = np.zeros_like(t)
    for i, midi in enumerate((84, 88, 91, 96)):
        start = int(i * 0.07 * rate)
        out[start:] += _bell(_hz(midi), t[: len(t) - start]) * (0.8 if i < 3 else 1.0)
    return _fade_tail(_normalise(out, 0.7), rate, 0.1), rate


def _hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


# The loop: 8 bars of 4/4 at 128 beats a minute, so 15 s exactly; C, Am, F, G twice.
TEMPO = 128
BARS = 8
EIGHTH = 60.0 / TEMPO / 2
CHORDS = [(48, (60, 64, 67)), (45, (60, 64, 69)), (41, (60, 65, 69)), (43, (59, 62, 67))] * 2
# (midi or None for a rest, length in eighths); each bar adds up to 8.
MELODY = [
    [(76, 1), (79, 1), (84, 2), (83, 1), (84, 1), (79, 2)],
    [(81, 2), (76, 1), (81, 1), (84, 2), (83, 1), (81, 1)],
    [(77, 1), (81, 1), (84, 2), (81, 1), (77, 1), (81, 2)],
    [(79, 2), (83, 1), (86, 1), (83, 2), (79, 2)],
    [(84, 1), (88, 1), (86, 1), (84, 1), (79, 2), (76, 2)],
    [(81, 1), (84, 1), (83, 1), (81, 1), (76, 2), (72, 2)],
    [(77, 1), (79, 1), (81, 1), (84, 1), (86, 2), (84, 1), (81, 1)],
    [(83, 2), (86, 1), (83, 1), (79, 2), (None, 2)],
]
# Bass per bar: (eighth, semitones above the root, length in eighths).
BASS = [(0, 0, 1.5), (2, 0, 0.9), (3, 7, 0.9), (4, 12, 1.5), (6, 7, 0.9), (7, 0, 0.9)]


def _marimba(freq, t):
    return np.sin(2 * np.pi * freq * t) * _envelope(t, 0.003, 0.25) + 0.25 * np.sin(
        2 * np.pi * freq * 4 * t
    ) * _envelope(t, 0.001, 0.04)


def _bass(freq, t, length):
    tone = sum(np.sin(2 * np.pi * freq * k * t) / (k * k) for k in (1, 3, 5)) + 0.3 * np.sin(
        2 * np.pi * freq * 2 * t
    )
    gate = np.clip((length - t) / 0.02, 0.0, 1.0)
    return tone * _envelope(t, 0.005, 0.35) * gate


def _stab(freqs, t):
    return sum(np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) for f in freqs) * _envelope(
        t, 0.004, 0.09
    )


def _kick(t):
    return np.sin(_glide_phase(t, 160, 48, 0.03)) * _envelope(t, 0.001, 0.14)


def _snare(t, rng):
    return (_soften(_highpass(_noise(rng, len(t)))) * 1.2 + 0.4 * np.sin(2 * np.pi * 190 * t)) * _envelope(
        t, 0.001, 0.07
    )


def _hat(t, rng):
    return _highpass(_highpass(_noise(rng, len(t)))) * _envelope(t, 0.0005, 0.018)


def music_loop():
    """Mixed on a ring buffer: every note's tail that runs past the end sounds again at the start, so the
    file loops without a seam."""
    rate = MUSIC_RATE
    total = int(round(BARS * 8 * EIGHTH * rate))
    ring = np.zeros(total)
    rng = np.random.default_rng(2024)

    def place(eighth_pos, sound, gain):
        start = int(round(eighth_pos * EIGHTH * rate))
        idx = (start + np.arange(len(sound))) % total
        np.add.at(ring, idx, sound * gain)

    note_t = _time(1.2, rate)
    drum_t = _time(0.3, rate)
    for bar in range(BARS):
        base = bar * 8
        root, chord = CHORDS[bar]
        pos = base
        for midi, length in MELODY[bar]:
            if midi is not None:
                place(pos, _marimba(_hz(midi), note_t), 0.34)
            pos += length
        for eighth, interval, length in BASS:
            place(
                base + eighth, _bass(_hz(root + interval), note_t[: int(0.6 * rate)], length * EIGHTH), 0.42
            )
        for eighth in (1, 3, 5, 7):
            place(base + eighth, _stab([_hz(m) for m in chord], drum_t), 0.07)
        kicks = (0, 4, 6) if bar % 2 else (0, 4)
        for eighth in kicks:
            place(base + eighth, _kick(drum_t), 0.55)
        for eighth in (2, 6):
            place(base + eighth, _snare(drum_t, rng), 0.16)
        for eighth in range(8):
            place(base + eighth, _hat(drum_t, rng), 0.035 if eighth % 2 == 0 else 0.06)
    return np.tanh(_normalise(ring, 1.1)) * 0.85, rate


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def write_mp3(path, samples, rate, kbps):
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "sound.wav"
        write_wav(wav, samples, rate)
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(kbps), str(wav), str(path)], check=True)
