#!/usr/bin/env python3
"""The game's music: looping songs (big-win songs, feature music, jackpot and
race loops, crowd) and one-shot stings and chimes, rendered with synth.py and
encoded as Ogg Vorbis (quality 3, mono, 44.1 kHz) under resources/music/.

    python3 make_music.py [resources-dir] [name ...]

A loop is rendered into a circular buffer exactly one period long: notes and
reverb tails that run past the end continue at the start, so the file loops
without a gap or a click.  Melodies come from seeded generators, so every run
gives the same notes.
"""

import math
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth as S  # noqa: E402

SR = 44100

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

INSTR = {"epiano": S.epiano, "bell": S.bell, "vibes": S.vibes, "glock": S.glock, "pluck": S.pluck,
         "pad": S.pad, "strings": S.strings, "brass": S.brass, "bass": S.bass, "lead": S.lead}


class Track:
    """A loop of `bars` bars of 4 beats; notes are (beat, midi, beats, vel)."""

    def __init__(self, bpm, bars, beats_per_bar=4, loop=True, tail=0.0, swing=0.0):
        self.bpm, self.bars, self.bpb = bpm, bars, beats_per_bar
        self.spb = 60.0 / bpm
        self.loop = loop
        self.length = int(round(bars * beats_per_bar * self.spb * SR))
        self.buf = S.zeros(self.length + (0 if loop else int(tail * SR)))
        self.swing = swing
        self.cache = {}

    def at(self, beat):
        frac = beat - math.floor(beat)
        if self.swing and abs(frac - 0.5) < 1e-6:
            beat += self.swing
        return int(round(beat * self.spb * SR))

    def note(self, inst, beat, midi, beats, vel=1.0, gain=1.0):
        dur = beats * self.spb
        key = (inst, midi, round(dur, 4), round(vel, 3))
        x = self.cache.get(key)
        if x is None:
            x = INSTR[inst](S.midi_hz(midi), dur, SR, vel)
            self.cache[key] = x
        S.mix(self.buf, x, self.at(beat), gain, wrap=self.loop)

    def hit(self, kind, beat, vel=1.0, gain=1.0):
        key = ("drum", kind, round(vel, 3))
        x = self.cache.get(key)
        if x is None:
            x = {"kick": S.kick, "snare": S.snare, "hat": S.hat, "clap": S.clap,
                 "shaker": S.shaker, "ohat": lambda sr, v: S.hat(sr, v, True)}[kind](SR, vel)
            self.cache[key] = x
        S.mix(self.buf, x, self.at(beat), gain, wrap=self.loop)

    def finish(self, room=0.75, wet=0.2, level=0.85):
        x = S.reverb(self.buf, SR, room=room, wet=wet, loop=self.loop)
        if not self.loop:
            x = S.trim_tail(x, SR)
            x = S.fade(S.normalize(x, level), SR, 0.004, 0.08)
            return x
        return S.normalize(x, level)


# ------------------------------------------------------------- harmony

def chord_tones(key, mode, degree, seventh=False):
    sc = MAJOR if mode == "major" else MINOR
    tones = []
    for k in (0, 2, 4) + ((6,) if seventh else ()):
        d = degree + k
        tones.append(key + sc[d % 7] + 12 * (d // 7))
    return tones


def scale_notes(key, mode, lo, hi):
    sc = MAJOR if mode == "major" else MINOR
    return [m for m in range(lo, hi + 1) if (m - key) % 12 in sc]


RHYTHMS = [[1, 1, 2, 1, 1, 2], [2, 2, 2, 2], [3, 1, 2, 2], [1, 1, 1, 1, 4], [2, 1, 1, 4],
           [3, 3, 2], [1, 1, 2, 4], [4, 2, 2]]


def make_phrase(rng, key, mode, chords, lo, hi):
    """One melodic phrase over the given bar chords (in eighth notes)."""
    notes = []
    scale = scale_notes(key, mode, lo, hi)
    prev = None
    for bar, deg in enumerate(chords):
        ct = [m for m in scale if (m - key) % 12 in [(t - key) % 12 for t in chord_tones(key, mode, deg)]]
        rhythm = rng.choice(RHYTHMS)
        pos = 0
        for k, r in enumerate(rhythm):
            strong = pos in (0, 4)
            if prev is None:
                cand = ct[len(ct) // 2:len(ct) // 2 + 2]
            elif strong:
                cand = sorted(ct, key=lambda m: abs(m - prev))[:2]
            else:
                cand = [m for m in scale if 0 < abs(m - prev) <= 2] or ct
            m = rng.choice(cand)
            notes.append((bar * 8 + pos, m, r))
            prev = m
            pos += r
    # end the phrase on a chord tone held long
    return notes


def place_melody(tr, inst, phrases, beat0, vel=0.8, gain=1.0, octave=0):
    for ph, bar_off in phrases:
        for e, m, r in ph:
            tr.note(inst, beat0 + (bar_off * 8 + e) / 2.0, m + octave, r / 2.0 * 0.92, vel, gain)


# ------------------------------------------------------------- songs

def pop_song(name, key, mode, bpm, prog, seed, lead="lead", comp="epiano", double=None,
             swing=0.0, style="four"):
    """A verse-style loop: bass, chords, drums and a generated melody in an
    A A' B A shape."""
    rng = random.Random(seed)
    bars = len(prog)
    tr = Track(bpm, bars, swing=swing)
    # drums
    for b in range(bars):
        for beat in range(4):
            t = b * 4 + beat
            if style == "four":
                tr.hit("kick", t, 0.9)
                if beat in (1, 3):
                    tr.hit("clap", t, 0.55)
                tr.hit("hat", t + 0.5, 0.35)
                tr.hit("hat", t, 0.18)
            elif style == "swing":
                if beat in (0, 2):
                    tr.hit("kick", t, 0.55)
                if beat in (1, 3):
                    tr.hit("hat", t, 0.35)
                    tr.hit("snare", t, 0.16)
                tr.hit("shaker", t, 0.28)
                tr.hit("shaker", t + 0.5, 0.2)
            elif style == "disco":
                tr.hit("kick", t, 0.9)
                if beat in (1, 3):
                    tr.hit("snare", t, 0.55)
                    tr.hit("clap", t, 0.35)
                tr.hit("ohat", t + 0.5, 0.3)
            elif style == "soft":
                if beat == 0:
                    tr.hit("kick", t, 0.5)
                if beat == 2 and b % 2 == 1:
                    tr.hit("kick", t + 0.5, 0.35)
                tr.hit("shaker", t + 0.5, 0.22)
    # harmony
    for b, deg in enumerate(prog):
        ct = chord_tones(key, mode, deg, seventh=(style == "swing"))
        root = key + (MAJOR if mode == "major" else MINOR)[deg % 7] - 24
        while root < 36:
            root += 12
        if style == "swing":
            walk = [root, ct[1] - 12, ct[2] - 12, root + 11 if deg != prog[(b + 1) % bars] else root + 7]
            for k, m in enumerate(walk):
                tr.note("bass", b * 4 + k, m, 0.9, 0.8)
        elif style == "disco":
            for k in range(8):
                tr.note("bass", b * 4 + k * 0.5, root + (12 if k % 2 else 0), 0.42, 0.75)
        else:
            pat = [(0, root, 1.4), (1.5, root, 0.4), (2, root + 7, 1.0), (3, root, 0.4),
                   (3.5, root + 12, 0.4)] if style == "four" else [(0, root, 1.9), (2, root + 7, 1.9)]
            for off, m, d in pat:
                tr.note("bass", b * 4 + off, m, d, 0.8)
        voicing = [m if m >= 58 else m + 12 for m in ct]
        if comp == "epiano":
            hits = [0.5, 1.5, 2.5, 3.5] if style in ("four", "disco") else [1, 3]
            for h in hits:
                for m in voicing:
                    tr.note("epiano", b * 4 + h, m, 0.45, 0.5, 0.5)
        elif comp == "strings":
            for m in voicing:
                tr.note("strings", b * 4, m, 3.9, 0.5, 0.55)
        elif comp == "harp":
            arp = voicing + [voicing[0] + 12, voicing[1] + 12]
            for k in range(8):
                tr.note("pluck", b * 4 + k * 0.5, arp[k % len(arp)], 1.0, 0.6, 0.6)
        if style in ("soft",):
            for m in voicing:
                tr.note("pad", b * 4, m - 12, 3.9, 0.5, 0.35)
    # melody: A A' B A over 4-bar phrases
    lo, hi = key + 12, key + 28
    if bars >= 8:
        q = bars // 4
        a = make_phrase(rng, key, mode, prog[0:q], lo, hi)
        b_ = make_phrase(rng, key, mode, prog[2 * q:3 * q], lo, hi)
        a2 = make_phrase(random.Random(seed + 1), key, mode, prog[q:2 * q], lo, hi)
        a2 = a[:len(a) // 2] + [n for n in a2 if n[0] >= (q * 8) // 2]
        phrases = [(a, 0), (a2, q), (b_, 2 * q), (a, 3 * q)]
    else:
        phrases = [(make_phrase(rng, key, mode, prog, lo, hi), 0)]
    place_melody(tr, lead, phrases, 0, 0.7, 0.75)
    if double:
        place_melody(tr, double, phrases, 0, 0.5, 0.35, 12)
    return tr.finish(room=0.72, wet=0.18)


def song1():
    # I vi IV V | I vi IV V | IV V iii vi | ii V I V   (C major, 124 bpm, 16 bars = 31 s)
    return pop_song("song1", 60, "major", 124, [0, 5, 3, 4, 0, 5, 3, 4, 3, 4, 2, 5, 1, 4, 0, 4],
                    101, lead="lead", comp="epiano", double="glock", style="four")


def song2():
    # a swung lounge tune in F (112 bpm, 16 bars = 34 s)
    return pop_song("song2", 65, "major", 112, [0, 5, 1, 4, 0, 5, 1, 4, 3, 3, 0, 5, 1, 4, 0, 4],
                    202, lead="vibes", comp="epiano", double=None, swing=0.16, style="swing")


def song3():
    # A minor disco: i VI III VII (118 bpm, 16 bars = 32.5 s)
    return pop_song("song3", 57, "minor", 118, [0, 5, 2, 6] * 4, 303, lead="pluck",
                    comp="strings", double="lead", style="disco")


def song4():
    # mellow harp loop in E flat (96 bpm, 8 bars = 20 s); opened but not played
    return pop_song("song4", 63, "major", 96, [0, 3, 5, 4, 0, 3, 1, 4], 404, lead="vibes",
                    comp="harp", style="soft")


def feature1():
    # the feature music: dreamy D major (96 bpm, 12 bars = 30 s)
    return pop_song("feature1", 62, "major", 96, [0, 4, 5, 3, 0, 4, 3, 4, 5, 3, 0, 4], 505,
                    lead="vibes", comp="harp", double="glock", style="soft")


def jloop():
    """Jackpot suspense loop: a minor arpeggio over a pulsing bass (12 s)."""
    tr = Track(120, 6)
    prog = [0, 0, 5, 5, 3, 4]
    for b, deg in enumerate(prog):
        ct = chord_tones(57, "minor", deg)
        arp = [ct[0], ct[1], ct[2], ct[1] + 12, ct[2] + 12, ct[1] + 12, ct[2], ct[1]]
        for k in range(16):
            tr.note("pluck", b * 4 + k * 0.25, arp[k % 8], 0.3, 0.5, 0.6)
        for k in range(8):
            tr.note("bass", b * 4 + k * 0.5, ct[0] - 24, 0.4, 0.8)
        for k in range(4):
            tr.hit("hat", b * 4 + k + 0.5, 0.3)
            if k in (0, 2):
                tr.hit("kick", b * 4 + k, 0.7)
        tr.note("pad", b * 4, ct[0] - 12, 3.9, 0.4, 0.3)
    return tr.finish(room=0.7, wet=0.2)


def raceloop():
    """A galloping loop (150 bpm, 8 bars = 12.8 s)."""
    tr = Track(150, 8)
    prog = [0, 0, 3, 4, 0, 0, 3, 4]
    for b, deg in enumerate(prog):
        ct = chord_tones(62, "major", deg)
        for k in range(4):
            t = b * 4 + k
            tr.note("bass", t, ct[0] - 24, 0.3, 0.8)
            tr.note("bass", t + 0.5, ct[0] - 17, 0.2, 0.6)
            tr.note("bass", t + 0.75, ct[0] - 17, 0.2, 0.6)
            tr.hit("kick", t, 0.6)
            tr.hit("snare", t + 0.5, 0.3)
            tr.hit("snare", t + 0.75, 0.25)
        for h in (0, 1.5):
            for m in ct:
                tr.note("brass", b * 4 + h, m, 0.35, 0.5, 0.5)
        tune = [ct[2], ct[1], ct[0], ct[1]] if b % 2 == 0 else [ct[0] + 12, ct[2], ct[1], ct[2]]
        for k, m in enumerate(tune):
            tr.note("lead", b * 4 + k, m + 12, 0.9, 0.5, 0.5)
    return tr.finish(room=0.6, wet=0.15)


def crowd():
    """A cheering crowd, 10 s, looping: murmur, applause and whoops."""
    n = 10 * SR
    rng = random.Random(909)
    base = S.lowpass2(S.noise(n, 910), SR, 1400)
    mod = [0.6 + 0.25 * math.sin(S.TAU * i / n * 3) + 0.15 * math.sin(S.TAU * i / n * 7 + 1)
           for i in range(n)]
    out = [a * b * 0.5 for a, b in zip(base, mod)]
    for k in range(420):
        c = S.clap(SR, rng.uniform(0.1, 0.3), seed=1000 + k % 37)
        S.mix(out, c, rng.randrange(n), 1.0, wrap=True)
    for k in range(7):
        m = rng.uniform(700, 1100)
        L = int(rng.uniform(0.3, 0.6) * SR)
        f = (lambda i, m=m, L=L: m * (1 + 0.5 * math.sin(math.pi * i / L)))
        w = S.apply_env(S.osc(f, L, SR, "sine"), S.env_adsr(L, SR, 0.05, 0.1, 0.8, 0.1, L / SR - 0.1))
        S.mix(out, w, rng.randrange(n), 0.12, wrap=True)
    x = S.reverb(out, SR, room=0.8, wet=0.3, loop=True)
    return S.normalize(x, 0.7)


# ------------------------------------------------------------- stings

def one_shot(bpm, beats, notes, hits=(), room=0.75, wet=0.25, tail=1.5):
    tr = Track(bpm, 1, beats_per_bar=beats, loop=False, tail=tail)
    for inst, b, m, d, v in notes:
        tr.note(inst, b, m, d, v)
    for kind, b, v in hits:
        tr.hit(kind, b, v)
    return tr.finish(room=room, wet=wet)


def sting1():
    """Medium win: a bright brass and bell flourish (about 3 s)."""
    n = [("brass", 0, 60, 0.4, 0.7), ("brass", 0.5, 64, 0.4, 0.7), ("brass", 1, 67, 0.4, 0.7),
         ("brass", 1.5, 72, 2.5, 0.8), ("brass", 1.5, 64, 2.5, 0.5), ("brass", 1.5, 67, 2.5, 0.5),
         ("bass", 1.5, 36, 2.5, 0.8)]
    n += [("glock", 1.5 + k * 0.25, m, 1.0, 0.5) for k, m in enumerate((72, 76, 79, 84, 88, 91))]
    return one_shot(120, 5, n, [("kick", 1.5, 0.8), ("ohat", 1.5, 0.6)])


def sting2():
    """Small win: a quick bell arpeggio (about 1.6 s)."""
    n = [("bell", k * 0.25, m, 1.2, 0.7) for k, m in enumerate((72, 76, 79, 84))]
    n += [("epiano", 0.75, m, 1.2, 0.5) for m in (60, 64, 67)]
    return one_shot(140, 3, n, tail=1.0)


def lcfs():
    """A lucky-chance flourish: a rising harp run into a chord (about 2 s)."""
    run = scale_notes(62, "major", 62, 86)
    n = [("pluck", k * 0.125, m, 0.6, 0.6) for k, m in enumerate(run)]
    t = len(run) * 0.125
    n += [("strings", t, m, 2.0, 0.6) for m in (62, 66, 69, 74)]
    n += [("bell", t, 86, 1.5, 0.6)]
    return one_shot(120, 6, n)


def gong():
    """A gong (about 4 s)."""
    n = int(4.0 * SR)
    out = S.zeros(n)
    for k, (f, a, d) in enumerate(((98, 1.0, 1.6), (131, 0.6, 1.4), (197, 0.5, 1.1), (263, 0.35, 0.9),
                                   (351, 0.3, 0.7), (472, 0.22, 0.6), (617, 0.15, 0.5))):
        x = S.osc(lambda i, f=f: f * (1 + 0.003 * math.sin(S.TAU * 0.7 * i / SR)), n, SR, "sine", 0.1 * k)
        e = S.env_exp(n, SR, 0.004 + 0.03 * k / 6, d, 0.3)
        S.mix(out, S.apply_env(x, e), 0, a)
    swell = S.apply_env(S.bandpass(S.noise(n, 4242), SR, 200, 2500), S.env_adsr(n, SR, 0.25, 0.6, 0.2, 1.5, 1.0))
    S.mix(out, swell, 0, 0.15)
    x = S.reverb(out, SR, room=0.82, wet=0.3)
    return S.fade(S.normalize(S.trim_tail(x, SR), 0.85), SR, 0.003, 0.3)


def bugle():
    """A bugle call on the open harmonics of C (about 2.5 s)."""
    seq = [(0, 55, 0.3), (0.33, 60, 0.3), (0.66, 64, 0.3), (1.0, 67, 0.6), (1.66, 64, 0.3),
           (2.0, 67, 1.2)]
    n = [("brass", b, m, d, 0.8) for b, m, d in seq]
    return one_shot(150, 4, n, room=0.8, wet=0.3)


def jtune():
    """The jackpot tune: a drum roll into a fanfare (about 4 s)."""
    hits = [("snare", k * 0.125, 0.25 + 0.4 * k / 16) for k in range(16)]
    hits += [("kick", 2, 0.9), ("ohat", 2, 0.7), ("kick", 4, 0.9), ("ohat", 4, 0.7)]
    n = [("brass", 2, 67, 0.45, 0.8), ("brass", 2.5, 67, 0.45, 0.8), ("brass", 3, 67, 0.45, 0.8),
         ("brass", 3.5, 72, 0.45, 0.8), ("brass", 4, 76, 2.5, 0.9), ("brass", 4, 72, 2.5, 0.6),
         ("brass", 4, 67, 2.5, 0.6), ("bass", 4, 36, 2.5, 0.9)]
    n += [("glock", 4 + k * 0.25, m, 1.0, 0.5) for k, m in enumerate((84, 88, 91, 96))]
    return one_shot(120, 7, n, hits)


def arpeggio():
    """A harp arpeggio up and down (about 2 s)."""
    up = [60, 64, 67, 72, 76, 79, 84]
    seq = up + up[-2::-1]
    n = [("pluck", k * 0.16, m, 0.8, 0.7) for k, m in enumerate(seq)]
    return one_shot(120, 5, n)


def wolf():
    """A wolf whistle (about 1.2 s)."""
    n1, n2 = int(0.35 * SR), int(0.7 * SR)
    f1 = lambda i: 900 + 1500 * (i / n1) ** 1.5
    f2 = lambda i: 1100 + 1200 * math.sin(math.pi * 0.5 * min(1.0, i / (0.25 * SR))) - 1300 * max(0.0, (i - 0.25 * SR) / (0.45 * SR))
    a = S.apply_env(S.osc(f1, n1, SR), S.env_adsr(n1, SR, 0.03, 0.05, 0.8, 0.06, n1 / SR - 0.06))
    b = S.apply_env(S.osc(f2, n2, SR), S.env_adsr(n2, SR, 0.03, 0.05, 0.8, 0.15, n2 / SR - 0.15))
    out = S.zeros(int(1.3 * SR))
    S.mix(out, a, 0)
    S.mix(out, b, int(0.45 * SR))
    breath = S.apply_env(S.bandpass(S.noise(len(out), 77), SR, 1500, 5000), [0.05] * len(out))
    S.mix(out, breath, 0, 0.3)
    x = S.reverb(out, SR, room=0.6, wet=0.15)
    return S.fade(S.normalize(S.trim_tail(x, SR), 0.85), SR, 0.01, 0.1)


def jchime():
    n = [("bell", 0, 88, 0.8, 0.8), ("bell", 0.25, 91, 0.8, 0.7), ("glock", 0.25, 100, 0.5, 0.4)]
    return one_shot(150, 2, n, tail=1.0)


def nudge(up):
    seq = (72, 76, 79) if up else (79, 76, 72)
    n = [("glock", k * 0.2, m, 0.3, 0.7) for k, m in enumerate(seq)]
    return one_shot(240, 1, n, tail=0.5, wet=0.15)


def hchime():
    """A heart opens: sparkling ascending bells (about 1.2 s)."""
    n = [("glock", k * 0.12, m, 0.6, 0.55) for k, m in enumerate((84, 88, 91, 96, 100))]
    n += [("bell", 0, 72, 1.2, 0.5)]
    return one_shot(120, 2, n, tail=1.0)


def natch():
    """Quintessa appears: a magic shimmer into a chord (about 1.6 s)."""
    n = int(1.0 * SR)
    f = lambda i: 600 * 2 ** (2.0 * i / n)
    sweep = S.apply_env(S.osc(f, n, SR), S.env_adsr(n, SR, 0.3, 0.2, 0.8, 0.3, 0.7))
    tr = Track(120, 1, beats_per_bar=3, loop=False, tail=1.2)
    S.mix(tr.buf, sweep, 0, 0.35)
    for k in range(10):
        tr.note("glock", k * 0.18, 84 + (k * 7) % 24, 0.4, 0.45)
    for m in (74, 78, 81, 86):
        tr.note("bell", 2.0, m, 1.2, 0.5)
    return tr.finish(room=0.8, wet=0.3)


def chime():
    """End of the pick game: a three-note tubular chime (about 2 s)."""
    n = [("bell", 0, 79, 1.5, 0.8), ("bell", 0.5, 76, 1.5, 0.8), ("bell", 1.0, 72, 2.0, 0.8),
         ("bell", 1.0, 60, 2.0, 0.4)]
    return one_shot(120, 4, n, tail=1.5)


LOOPS = {"song1": song1, "song2": song2, "song3": song3, "song4": song4, "feature1": feature1,
         "jloop": jloop, "raceloop": raceloop, "crowd": crowd}
SHOTS = {"sting1": sting1, "sting2": sting2, "lcfs": lcfs, "gong": gong, "Bugle": bugle,
         "jtune": jtune, "Arpeggio": arpeggio, "wolf": wolf, "jchime": jchime,
         "nudgeup": lambda: nudge(True), "nudgedown": lambda: nudge(False),
         "hchime": hchime, "natch": natch, "Chime": chime}


def encode(samples, out, serial):
    fd, wav = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        S.write_wav(wav, samples, SR)
        subprocess.run(["oggenc", "-Q", "-q", "3", "-s", str(serial), "-o", out, wav], check=True)
    finally:
        os.unlink(wav)


def build(args):
    name, out_dir = args
    fn = LOOPS.get(name) or SHOTS[name]
    x = fn()
    serial = 1000 + sum(ord(c) for c in name)
    encode(x, os.path.join(out_dir, name + ".ogg"), serial)
    return name, len(x) / float(SR)


def main():
    argv = sys.argv[1:]
    res = os.path.abspath(argv[0] if argv else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    names = argv[1:] or list(LOOPS) + list(SHOTS)
    out_dir = os.path.join(res, "music")
    os.makedirs(out_dir, exist_ok=True)
    with ProcessPoolExecutor(max(2, os.cpu_count() or 2)) as ex:
        for name, secs in ex.map(build, [(n, out_dir) for n in names]):
            print("%-10s %5.1f s" % (name, secs))


if __name__ == "__main__":
    main()
