#!/usr/bin/env python3
"""The thirteen wave effects of the game's wave list, written as 16-bit mono
PCM WAVE files at 22050 Hz under resources/sounds/<Name>.wav.

    python3 make_sounds.py [resources-dir]

Each effect is short, peaks at -1 dBFS at most (between the samples too), is
no louder on average than -13 dBFS RMS (so buzzers do not jump out), and
fades in and out so that it starts and stops without a click.
"""

import array
import math
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from synth import (TAU, zeros, mix, peak, normalize, fade, osc, noise, env_exp, env_adsr, apply_env,  # noqa: E402
                   lowpass, lowpass2, highpass, bandpass, reverb, trim_tail, bell, glock, fm,
                   brass, pluck, midi_hz, write_wav)

SR = 22050


def secs(t):
    return int(t * SR)


def finish(x, fin=0.002, fout=0.03, room=None):
    if room:
        x = trim_tail(reverb(x, SR, room=room, wet=0.22), SR)
    return fade(normalize(x, 0.89), SR, fin, fout)


def bell_fx():
    """A bright bell: two strikes of an inharmonic bell, about 1.4 s."""
    out = zeros(secs(1.6))
    for at, f, v in ((0.0, 1318.5, 1.0), (0.0, 659.25, 0.45), (0.16, 1760.0, 0.7)):
        mix(out, bell(f, 1.4, SR, v), secs(at))
    return finish(out, room=0.7)


def spin_fx():
    """The reel-stop knock: a woody tock over a short thump."""
    n = secs(0.16)
    f = lambda i: 110 + 90 * math.exp(-i / (0.012 * SR))
    body = apply_env(osc(f, n, SR), env_exp(n, SR, 0.001, 0.035, 0.01))
    wood = apply_env(osc(lambda i: 980 - 120 * i / n, n, SR), env_exp(n, SR, 0.0005, 0.022, 0.01))
    click = apply_env(bandpass(noise(n, 3), SR, 1500, 5000), env_exp(n, SR, 0.0005, 0.004, 0.01))
    x = [0.8 * a + 0.7 * b + 0.35 * c for a, b, c in zip(body, wood, click)]
    return finish(x, 0.0008, 0.02)


def cash_fx():
    """Coins and a till bell."""
    out = zeros(secs(1.1))
    for at, fr in ((0.0, 2637.0), (0.09, 3520.0)):
        mix(out, fm(fr, 0.9, SR, 2.76, 1.5, 0.2, 0.35, 0.001, 0.05, 0.9), secs(at))
    import random
    r = random.Random(5)
    for k in range(9):
        at = 0.05 + k * 0.06 + r.uniform(0, 0.03)
        fr = r.uniform(3800, 6200)
        mix(out, glock(fr, 0.18, SR, 0.35), secs(at))
    n = secs(0.05)
    clack = apply_env(highpass(noise(n, 9), SR, 2500), env_exp(n, SR, 0.0005, 0.01, 0.01))
    mix(out, clack, 0, 0.8)
    return finish(out, room=0.5)


def spinstart_fx():
    """A quick rising two-tone blip."""
    out = zeros(secs(0.2))
    for at, f in ((0.0, 880.0), (0.07, 1318.5)):
        n = secs(0.11)
        x = apply_env(osc(f, n, SR, "tri"), env_adsr(n, SR, 0.004, 0.03, 0.6, 0.03, 0.07))
        mix(out, x, secs(at))
    return finish(out, 0.002, 0.02)


def bounce_fx():
    """A falling spring 'boing' for a lost gamble."""
    n = secs(0.75)
    f = lambda i: 330 * math.exp(-i / (0.55 * SR)) * (1 + 0.12 * math.sin(TAU * 11 * i / SR) *
                                                       math.exp(-i / (0.4 * SR)))
    x = apply_env(osc(f, n, SR, "sine"), env_exp(n, SR, 0.003, 0.3, 0.08))
    y = apply_env(osc(lambda i: f(i) * 2, n, SR, "tri"), env_exp(n, SR, 0.003, 0.15, 0.08))
    return finish([a + 0.35 * b for a, b in zip(x, y)], 0.003, 0.06)


def thud_fx():
    """A heavy, dull thud."""
    n = secs(0.35)
    f = lambda i: 42 + 60 * math.exp(-i / (0.03 * SR))
    body = apply_env(osc(f, n, SR), env_exp(n, SR, 0.001, 0.1, 0.03))
    dust = apply_env(lowpass2(noise(n, 21), SR, 500), env_exp(n, SR, 0.001, 0.05, 0.03))
    return finish([a + 0.5 * b for a, b in zip(body, dust)], 0.001, 0.05)


def congrats_fx():
    """A short brass fanfare for a won gamble.  The game plays it at 35,800 Hz,
    about 1.6 times faster and higher, so it is pitched low here."""
    out = zeros(secs(1.6))
    notes = [(0.0, 55, 0.12), (0.13, 59, 0.12), (0.26, 62, 0.12), (0.39, 67, 0.7)]
    for at, m, d in notes:
        mix(out, brass(midi_hz(m), d, SR, 0.8), secs(at))
        mix(out, brass(midi_hz(m - 12), d, SR, 0.35), secs(at))
    for m in (43, 50, 55):
        mix(out, brass(midi_hz(m), 0.7, SR, 0.25), secs(0.39))
    return finish(out, 0.003, 0.08, room=0.6)


def roulette_start_fx():
    """The ball is launched: a whoosh, then it rolls around the rim."""
    n = secs(1.7)
    out = zeros(n)
    wh = secs(0.5)
    sweep = bandpass(noise(wh, 31), SR, 300, 3000)
    env = env_adsr(wh, SR, 0.15, 0.1, 0.7, 0.3, 0.2)
    mix(out, apply_env(sweep, env), 0, 0.8)
    roll = lowpass2(noise(n, 33), SR, 900)
    rumble = [v * (0.25 + 0.2 * math.sin(TAU * 7 * i / SR)) for i, v in enumerate(roll)]
    e = env_adsr(n, SR, 0.3, 0.2, 0.8, 0.6, 1.1)
    mix(out, apply_env(rumble, e), 0, 1.0)
    t, k = 0.25, 0
    while t < 1.55:
        mix(out, tick(0.6 - 0.3 * t / 1.6, 40 + k), secs(t))
        t += 0.09
        k += 1
    return finish(out, 0.01, 0.2)


def tick(vel, seed):
    n = secs(0.03)
    return apply_env(bandpass(noise(n, seed), SR, 2000, 6000), env_exp(n, SR, 0.0003, 0.004, 0.005)) \
        if vel <= 0 else [v * vel for v in apply_env(bandpass(noise(n, seed), SR, 2000, 6000),
                                                     env_exp(n, SR, 0.0003, 0.004, 0.005))]


def roulette_end_fx():
    """The ball settles: clacks spreading apart, then a last drop."""
    out = zeros(secs(1.5))
    t, gap, k = 0.0, 0.06, 0
    while t < 1.1:
        mix(out, tick(0.9 - 0.4 * t, 60 + k), secs(t))
        t += gap
        gap *= 1.28
        k += 1
    mix(out, tick(1.0, 99), secs(1.15))
    return finish(out, 0.001, 0.1, room=0.35)


def transmitting_fx():
    """Data chirps while the score is sent."""
    import random
    r = random.Random(77)
    out = zeros(secs(1.3))
    t = 0.0
    while t < 1.2:
        d = r.choice((0.04, 0.05, 0.07))
        f = r.choice((1200, 1500, 1800, 2100, 2400))
        n = secs(d)
        mix(out, apply_env(osc(f, n, SR, "square"), env_adsr(n, SR, 0.003, 0.01, 0.7, 0.006, d - 0.008)),
            secs(t), 0.5)
        t += d + 0.012
    return finish(lowpass(out, SR, 4500), 0.003, 0.05)


def rejected_fx():
    """A two-step buzzer."""
    out = zeros(secs(0.6))
    for at, f in ((0.0, 220.0), (0.25, 165.0)):
        n = secs(0.22)
        x = apply_env(osc(f, n, SR, "square"), env_adsr(n, SR, 0.005, 0.02, 0.85, 0.02, 0.2))
        mix(out, lowpass(x, SR, 1800), secs(at))
    return finish(out, 0.003, 0.04)


def scatterin_fx():
    """Anticipation: a rising shimmer while more hearts may land."""
    n = secs(1.3)
    f = lambda i: 440 * 2 ** (1.5 * i / n)
    trem = lambda i: 0.6 + 0.4 * math.sin(TAU * 14 * i / SR)
    x = osc(f, n, SR, "sine")
    x2 = osc(lambda i: 2 * f(i), n, SR, "sine")
    x = [(v + 0.3 * w) * trem(i) for i, (v, w) in enumerate(zip(x, x2))]
    x = apply_env(x, env_adsr(n, SR, 0.2, 0.1, 0.9, 0.2, 1.1))
    out = list(x)
    for k in range(8):
        mix(out, glock(midi_hz(84 + (k * 5) % 12), 0.3, SR, 0.25), secs(0.1 + k * 0.14))
    return finish(out, 0.01, 0.1, room=0.6)


def lost_fx():
    """A falling 'wah wah' for a lost round."""
    out = zeros(secs(1.3))
    for k, (at, m, d) in enumerate(((0.0, 62, 0.25), (0.28, 61, 0.25), (0.56, 60, 0.55))):
        n = secs(d + 0.05)
        base = midi_hz(m)
        if k == 2:
            fr = lambda i, b=base: b * (1 - 0.06 * i / n) * (1 + 0.01 * math.sin(TAU * 6 * i / SR))
        else:
            fr = base
        x = osc(fr, n, SR, "saw")
        cut = lambda i: 400 + 1400 * math.sin(math.pi * min(1.0, i / (0.25 * SR)))
        x = lowpass2(x, SR, cut)
        mix(out, apply_env(x, env_adsr(n, SR, 0.02, 0.05, 0.8, 0.05, d)), secs(at))
    return finish(out, 0.005, 0.08, room=0.4)


EFFECTS = [("Bell", bell_fx), ("Spin", spin_fx), ("Cash", cash_fx), ("SpinStart", spinstart_fx),
           ("Bounce", bounce_fx), ("Thud", thud_fx), ("Congrats", congrats_fx),
           ("rouletteend", roulette_end_fx), ("roulettestart", roulette_start_fx),
           ("Transmitting", transmitting_fx), ("Rejected", rejected_fx),
           ("Scatterin", scatterin_fx), ("Lostsound", lost_fx)]


def true_peak(x):
    """The peak of the waveform between the samples as well: the largest
    value after a four-times oversampling (by sox), which is what a sound
    card's resampler can reach."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "x.wav")
        # at half level, since sox clips its own samples at full scale
        write_wav(wav, [v * 0.5 for v in x], SR)
        raw = subprocess.run(["sox", "-R", wav, "-t", "f32", "-r", str(4 * SR), "-"],
                             check=True, capture_output=True).stdout
    up = array.array("f")
    up.frombytes(raw)
    return max(2 * max(up), -2 * min(up), peak(x))


def limit_true_peak(x, to=0.89):
    """Scale down so that no peak between the samples passes `to` either
    (square-ish effects overshoot their sample peak by up to 25 %)."""
    p = true_peak(x)
    return [v * (to / p) for v in x] if p > to else x


def limit_loudness(x, max_rms_db=-13.0):
    """Scale down effects that are loud all through (buzzers, chirps), so
    that they sit at the level of the others instead of jumping out."""
    rms = math.sqrt(sum(v * v for v in x) / max(1, len(x)))
    top = 10 ** (max_rms_db / 20.0)
    return [v * (top / rms) for v in x] if rms > top else x


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    out_dir = os.path.join(res, "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, fn in EFFECTS:
        write_wav(os.path.join(out_dir, name + ".wav"), limit_loudness(limit_true_peak(fn())), SR)


if __name__ == "__main__":
    main()
