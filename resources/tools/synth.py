"""A small software synthesiser (standard library only) for the game's sound
effects and music: oscillators, envelopes, filters, a few instruments, a
loop-safe reverb, mixing and 16-bit WAVE output.

Signals are plain Python lists of floats in -1..1.  Everything is
deterministic: noise comes from random.Random with fixed seeds.
"""

import math
import random
import struct
import wave

TAU = 2.0 * math.pi


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def zeros(n):
    return [0.0] * n


def mix(dst, src, at=0, gain=1.0, wrap=False):
    """Add src into dst from sample position at; with wrap the part running
    past the end continues at the start (for seamless loops)."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
    else:
        end = min(n, at + len(src))
        for i in range(max(0, at), end):
            dst[i] += src[i - at] * gain
    return dst


def scale(x, g):
    return [v * g for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def normalize(x, to=0.89):
    p = peak(x)
    return scale(x, to / p) if p > 0 else x


def fade(x, sr, fin=0.005, fout=0.03):
    n = len(x)
    a = max(1, int(fin * sr))
    b = max(1, int(fout * sr))
    y = list(x)
    for i in range(min(a, n)):
        y[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(b, n)):
        y[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / b)
    return y


def silence_tail(x, sr, secs):
    return x + zeros(int(secs * sr))


# ------------------------------------------------------------- oscillators

def osc(freq, n, sr, shape="sine", phase=0.0):
    """freq is a number or a function of the sample index."""
    out = [0.0] * n
    ph = phase
    f_const = not callable(freq)
    inc = freq / sr if f_const else 0.0
    sin = math.sin
    for i in range(n):
        if not f_const:
            inc = freq(i) / sr
        if shape == "sine":
            out[i] = sin(TAU * ph)
        elif shape == "saw":
            out[i] = 2.0 * (ph - math.floor(ph + 0.5))
        elif shape == "square":
            out[i] = 1.0 if (ph % 1.0) < 0.5 else -1.0
        elif shape == "tri":
            f = ph % 1.0
            out[i] = 4.0 * f - 1.0 if f < 0.5 else 3.0 - 4.0 * f
        ph += inc
    return out


def noise(n, seed):
    r = random.Random(seed)
    return [r.uniform(-1.0, 1.0) for _ in range(n)]


# ------------------------------------------------------------- envelopes

def env_exp(n, sr, attack, decay, release=0.01, hold_len=None):
    """Attack (s), exponential decay time constant (s); the last release
    seconds fade to zero."""
    out = [0.0] * n
    a = max(1, int(attack * sr))
    r = max(1, int(release * sr))
    k = 1.0 / (decay * sr) if decay > 0 else 0.0
    for i in range(n):
        v = (i / a) if i < a else math.exp(-(i - a) * k)
        if i >= n - r:
            v *= (n - i) / r
        out[i] = v
    return out


def env_adsr(n, sr, a, d, s, r, gate):
    """gate: seconds the key is held; n should cover gate + r."""
    out = [0.0] * n
    A, D, G, R = int(a * sr) or 1, int(d * sr) or 1, int(gate * sr), int(r * sr) or 1
    last = 0.0
    for i in range(n):
        if i < A:
            v = i / A
        elif i < A + D:
            v = 1.0 - (1.0 - s) * (i - A) / D
        elif i < G:
            v = s
        else:
            v = None
        if v is None:
            j = i - G
            v = last * (1.0 - j / R) if j < R else 0.0
        else:
            last = v
        out[i] = v
    return out


def apply_env(x, e):
    return [a * b for a, b in zip(x, e)]


# ------------------------------------------------------------- filters

def lowpass(x, sr, cutoff):
    """One-pole low-pass; cutoff may be a function of the sample index."""
    y = [0.0] * len(x)
    s = 0.0
    const = not callable(cutoff)
    if const:
        a = 1.0 - math.exp(-TAU * cutoff / sr)
    for i, v in enumerate(x):
        if not const:
            a = 1.0 - math.exp(-TAU * cutoff(i) / sr)
        s += a * (v - s)
        y[i] = s
    return y


def lowpass2(x, sr, cutoff):
    return lowpass(lowpass(x, sr, cutoff), sr, cutoff)


def highpass(x, sr, cutoff):
    lp = lowpass(x, sr, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, sr, lo, hi):
    return highpass(lowpass2(x, sr, hi), sr, lo)


def dc_block(x, r=0.995):
    y = [0.0] * len(x)
    px = py = 0.0
    for i, v in enumerate(x):
        py = v - px + r * py
        px = v
        y[i] = py
    return y


# ------------------------------------------------------------- reverb

def reverb(x, sr, room=0.78, damp=0.35, wet=0.25, loop=False):
    """Schroeder reverb (4 combs, 2 all-passes).  With loop set the input is
    treated as one period of a loop: it runs twice and the second pass is
    kept, so the tail of the end rings into the start."""
    n = len(x)
    src = x + x if loop else x + zeros(int(1.5 * sr))
    combs = [int(sr * t) for t in (0.0297, 0.0371, 0.0411, 0.0437)]
    alls = [int(sr * t) for t in (0.005, 0.0017)]
    out = [0.0] * len(src)
    for d in combs:
        buf = [0.0] * d
        idx = 0
        store = 0.0
        for i, v in enumerate(src):
            o = buf[idx]
            store = o * (1 - damp) + store * damp
            buf[idx] = v + store * room
            idx += 1
            if idx == d:
                idx = 0
            out[i] += o * 0.25
    for d in alls:
        buf = [0.0] * d
        idx = 0
        for i, v in enumerate(out):
            b = buf[idx]
            o = -v + b
            buf[idx] = v + b * 0.5
            idx += 1
            if idx == d:
                idx = 0
            out[i] = o
    if loop:
        return [x[i] * (1 - wet * 0.5) + out[n + i] * wet for i in range(n)]
    full = x + zeros(len(src) - n)
    return [full[i] * (1 - wet * 0.5) + out[i] * wet for i in range(len(src))]


def trim_tail(x, sr, thresh=0.0008, keep=0.05):
    i = len(x) - 1
    while i > 0 and abs(x[i]) < thresh:
        i -= 1
    return x[:min(len(x), i + int(keep * sr))]


# ------------------------------------------------------------- instruments

def fm(freq, dur, sr, ratio=1.0, index=2.0, idecay=0.4, adecay=1.0, attack=0.004, release=0.05,
       vel=1.0):
    n = int(dur * sr)
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    wc = TAU * freq / sr
    wm = TAU * freq * ratio / sr
    ki = 1.0 / (idecay * sr)
    ka = 1.0 / (adecay * sr)
    A = max(1, int(attack * sr))
    R = max(1, int(release * sr))
    for i in range(n):
        env = (i / A) if i < A else exp(-(i - A) * ka)
        if i > n - R:
            env *= (n - i) / R
        out[i] = vel * env * sin(wc * i + index * exp(-i * ki) * sin(wm * i))
    return out


def epiano(freq, dur, sr, vel=1.0):
    a = fm(freq, dur, sr, 1.0, 1.6, 0.25, 1.4, 0.003, 0.06, vel)
    b = fm(freq * 2.0, dur, sr, 1.0, 0.6, 0.1, 0.5, 0.002, 0.06, vel * 0.25)
    return [u + v for u, v in zip(a, b)]


def bell(freq, dur, sr, vel=1.0):
    return fm(freq, dur, sr, 3.5, 2.2, 0.6, 1.1, 0.002, 0.08, vel)


def vibes(freq, dur, sr, vel=1.0):
    """A soft vibraphone: a sine bar with a quickly fading fourth partial and
    a slow tremolo."""
    a = fm(freq, dur, sr, 1.0, 0.45, 0.12, 1.1, 0.002, 0.08, vel)
    b = fm(freq * 4.0, dur, sr, 1.0, 0.0, 0.1, 0.12, 0.001, 0.05, vel * 0.18)
    return [(u + v) * (0.85 + 0.15 * math.sin(TAU * 5.0 * i / sr)) for i, (u, v) in enumerate(zip(a, b))]


def glock(freq, dur, sr, vel=1.0):
    a = fm(freq, dur, sr, 4.0, 1.0, 0.2, 0.45, 0.001, 0.05, vel)
    return a


def pluck(freq, dur, sr, vel=1.0, bright=0.5, seed=1):
    """Karplus-Strong string."""
    n = int(dur * sr)
    p = max(2, int(sr / freq))
    r = random.Random(seed + int(freq))
    buf = [r.uniform(-1, 1) for _ in range(p)]
    buf = lowpass(buf, sr, 2000 + 8000 * bright)
    out = [0.0] * n
    idx = 0
    damp = 0.996
    for i in range(n):
        v = buf[idx]
        nxt = buf[(idx + 1) % p]
        buf[idx] = damp * 0.5 * (v + nxt)
        out[i] = v * vel
        idx += 1
        if idx == p:
            idx = 0
    rel = int(0.04 * sr)
    for i in range(min(rel, n)):
        out[n - 1 - i] *= i / rel
    return dc_block(out)


def pad(freq, dur, sr, vel=1.0, attack=0.35, release=0.5, cutoff=1800.0, seed=0):
    n = int((dur + release) * sr)
    x = [0.0] * n
    for d, ph in ((0.997, 0.1), (1.0, 0.45), (1.0035, 0.8)):
        s = osc(freq * d, n, sr, "saw", ph)
        for i in range(n):
            x[i] += s[i]
    x = lowpass2(x, sr, cutoff)
    e = env_adsr(n, sr, attack, 0.3, 0.75, release, dur)
    return [v * g * vel * 0.33 for v, g in zip(x, e)]


def strings(freq, dur, sr, vel=1.0):
    return pad(freq, dur, sr, vel, attack=0.12, release=0.3, cutoff=2600.0)


def brass(freq, dur, sr, vel=1.0):
    n = int((dur + 0.08) * sr)
    s = osc(freq, n, sr, "saw")
    s2 = osc(freq * 1.004, n, sr, "saw", 0.3)
    x = [a + b for a, b in zip(s, s2)]
    A = int(0.04 * sr)
    cut = lambda i: 600 + 3200 * (min(1.0, i / A) if i < A * 3 else max(0.45, 1.0 - (i - 3 * A) / (2.0 * sr)))
    x = lowpass2(x, sr, cut)
    e = env_adsr(n, sr, 0.02, 0.1, 0.8, 0.08, dur)
    return [v * g * vel * 0.45 for v, g in zip(x, e)]


def bass(freq, dur, sr, vel=1.0):
    n = int((dur + 0.03) * sr)
    s = osc(freq, n, sr, "sine")
    h = osc(freq * 2, n, sr, "sine")
    t = osc(freq, n, sr, "tri")
    x = [0.7 * a + 0.15 * b + 0.25 * c for a, b, c in zip(s, h, t)]
    e = env_adsr(n, sr, 0.005, 0.25, 0.6, 0.03, dur)
    return [v * g * vel for v, g in zip(x, e)]


def lead(freq, dur, sr, vel=1.0):
    """A soft square lead with a little vibrato."""
    n = int((dur + 0.06) * sr)
    vib = lambda i: freq * (1.0 + 0.004 * math.sin(TAU * 5.5 * i / sr) * min(1.0, i / (0.2 * sr)))
    x = osc(vib, n, sr, "square")
    x = lowpass2(x, sr, 2400)
    e = env_adsr(n, sr, 0.01, 0.1, 0.7, 0.06, dur)
    return [v * g * vel * 0.5 for v, g in zip(x, e)]


def kick(sr, vel=1.0):
    n = int(0.3 * sr)
    f = lambda i: 45 + 110 * math.exp(-i / (0.03 * sr))
    x = osc(f, n, sr, "sine")
    e = env_exp(n, sr, 0.001, 0.09, 0.02)
    return [v * g * vel for v, g in zip(x, e)]


def snare(sr, vel=1.0, seed=7):
    n = int(0.2 * sr)
    nz = bandpass(noise(n, seed), sr, 1200, 7000)
    t = osc(185, n, sr, "sine")
    e1 = env_exp(n, sr, 0.001, 0.05, 0.02)
    e2 = env_exp(n, sr, 0.001, 0.03, 0.02)
    return [(1.6 * a * g1 + 0.6 * b * g2) * vel for a, b, g1, g2 in zip(nz, t, e1, e2)]


def hat(sr, vel=1.0, open_=False, seed=11):
    n = int((0.22 if open_ else 0.06) * sr)
    nz = highpass(noise(n, seed), sr, 7000)
    e = env_exp(n, sr, 0.0005, 0.07 if open_ else 0.015, 0.01)
    return [a * g * vel * 1.4 for a, g in zip(nz, e)]


def clap(sr, vel=1.0, seed=13):
    n = int(0.2 * sr)
    nz = bandpass(noise(n, seed), sr, 900, 5000)
    out = [0.0] * n
    for k, off in enumerate((0.0, 0.011, 0.022)):
        o = int(off * sr)
        e = env_exp(n - o, sr, 0.0005, 0.012 if k < 2 else 0.05, 0.01)
        for i in range(n - o):
            out[o + i] += nz[o + i] * e[i]
    return [v * vel * 1.2 for v in out]


def shaker(sr, vel=1.0, seed=17):
    n = int(0.08 * sr)
    nz = highpass(noise(n, seed), sr, 5000)
    e = env_adsr(n, sr, 0.02, 0.03, 0.3, 0.02, 0.05)
    return [a * g * vel for a, g in zip(nz, e)]


# ------------------------------------------------------------- output

def write_wav(path, x, sr):
    frames = bytearray()
    for v in x:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        frames += struct.pack("<h", s)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(bytes(frames))
