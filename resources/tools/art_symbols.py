"""Reel-list artwork: the thirteen symbols, their animations and the other
pictures drawn on the reel display (flasher, feature hearts, Quintessa,
cards, jackpot tiles, cheque, badges).

Every function takes an output PNG path (or a frame number) and renders a
138 x 140 cell unless it says otherwise.
"""

import math
from vec import (Pic, txt, path, rect, rrect, ellipse, circle, poly, line, polyline,
                 heart_path, star_points, lin, rad, fmt)

W, H = 138, 140
CX, CY = 69, 70

# reel face: a cylinder lit from the front, identical in every cell so that
# the reel reads as one continuous strip from top to bottom
FACE = lin(0, 0, 138, 0, (0, "#b9a29c"), (0.18, "#e8dcd4"), (0.5, "#fffaf4"),
           (0.82, "#e8dcd4"), (1, "#b9a29c"))


def face(p):
    p.fill(rect(0, 0, W, H), FACE)
    return p


def about(cx, cy, s, a=0.0):
    """Affine prefix: scale s and rotate a degrees about (cx, cy)."""
    t = "translate %s,%s" % (fmt(float(cx)), fmt(float(cy)))
    if a:
        t += " rotate %s" % fmt(float(a))
    if s != 1.0:
        t += " scale %s,%s" % (fmt(float(s)), fmt(float(s)))
    return t + " translate %s,%s" % (fmt(float(-cx)), fmt(float(-cy)))


# ------------------------------------------------------------- suit pips

def pip(kind, cx, cy, size):
    """Suit pip as a list of shapes (union)."""
    s = size
    if kind == "heart":
        return [heart_path(cx, cy, s, s * 0.92)]
    if kind == "diamond":
        d = ("M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" % (
            fmt(cx), fmt(cy - s * 0.55),
            fmt(cx + s * 0.18), fmt(cy - s * 0.24), fmt(cx + s * 0.42), fmt(cy),
            fmt(cx + s * 0.18), fmt(cy + s * 0.24), fmt(cx), fmt(cy + s * 0.55),
            fmt(cx - s * 0.18), fmt(cy + s * 0.24), fmt(cx - s * 0.42), fmt(cy),
            fmt(cx - s * 0.18), fmt(cy - s * 0.24), fmt(cx), fmt(cy - s * 0.55)))
        return [path(d)]
    if kind == "spade":
        hp = heart_path(cx, cy - s * 0.06, s, s * 0.86).transformed(about(cx, cy - s * 0.06, 1.0, 180))
        stem = poly([(cx - s * 0.04, cy + s * 0.2), (cx + s * 0.04, cy + s * 0.2),
                     (cx + s * 0.2, cy + s * 0.52), (cx - s * 0.2, cy + s * 0.52)])
        return [hp, stem]
    if kind == "club":
        r = s * 0.24
        return [circle(cx, cy - s * 0.24, r), circle(cx - s * 0.26, cy + s * 0.06, r),
                circle(cx + s * 0.26, cy + s * 0.06, r), circle(cx, cy + s * 0.02, r * 0.7),
                poly([(cx - s * 0.05, cy + s * 0.05), (cx + s * 0.05, cy + s * 0.05),
                      (cx + s * 0.2, cy + s * 0.52), (cx - s * 0.2, cy + s * 0.52)])]
    raise ValueError(kind)


SUIT_RAMP = {
    "heart": ("#ff9aa8", "#e0102a", "#6a0010"),
    "diamond": ("#ffb9a0", "#e8401a", "#701800"),
    "spade": ("#9aa8c8", "#25304a", "#05070f"),
    "club": ("#a0b4a8", "#1d3a2a", "#04100a"),
}


def draw_pip(p, kind, cx, cy, size, ramp=None, outline=None):
    ramp = ramp or SUIT_RAMP[kind]
    shapes = pip(kind, cx, cy, size)
    p.shape(shapes, rad(cx - size * 0.2, cy - size * 0.25, size * 0.9, size * 0.9, *ramp),
            outline=outline or ramp[2], ow=max(1.0, size / 28.0))
    return shapes


# ------------------------------------------------------------- card symbols

CARDS = {
    # name: (label, suit, (light, mid, dark), font, size, dy)
    "Eight": ("8", "club", ("#b8f0a0", "#1f9a3a", "#064018"), "serifb", 78, -4),
    "Nine": ("9", "spade", ("#b0dcff", "#1f62d8", "#0a1f66"), "serifb", 78, -4),
    "Ten": ("10", "diamond", ("#ffe6a8", "#f08010", "#7a3000"), "serifb", 62, -4),
    "Jack": ("J", "club", ("#e6c0ff", "#8a32d6", "#360860"), "serifb", 82, -4),
    "Queen": ("Q", "heart", ("#ffb8d8", "#e0207a", "#680034"), "serifb", 78, -4),
    "King": ("K", "heart", ("#ffb0a0", "#d81818", "#5a0000"), "serifb", 80, -4),
    "Ace": ("A", "spade", ("#fff4b0", "#e8ac10", "#704000"), "serifb", 80, -4),
}


def card_symbol(name, out):
    label, suit, ramp, fnt, size, dy = CARDS[name]
    p = face(Pic(W, H))
    card = rrect(18, 5, 102, 130, 13)
    p.shadow(card, 3, 3, 3, 0.35)
    p.shape(card, lin(0, 5, 0, 135, "#ffffff", "#f1e8de"), outline=ramp[2], ow=1.4)
    p.stroke(rrect(23, 10, 92, 120, 9), ramp[1], 2, opacity=0.55)
    glyph = txt(p, 69, 58 + dy, label, fnt, size)
    p.shadow(glyph, 2, 3, 1.5, 0.35)
    p.shape(glyph, lin(0, 20, 0, 98, (0, ramp[0]), (0.45, ramp[1]), (1, ramp[2])),
            outline=ramp[2], ow=2.2)
    p.fill(rect(0, 0, W, 52), "#ffffff", opacity=0.28, clip=glyph)
    pr = (ramp[0], ramp[1], ramp[2])
    draw_pip(p, suit, 69, 111, 30, ramp=pr)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- picture symbols

def teddy(out):
    p = face(Pic(W, H))
    fur = lambda cx, cy, r: rad(cx - r * 0.3, cy - r * 0.4, r * 1.5, r * 1.5,
                                (0, "#e0a868"), (0.45, "#a8642c"), (1, "#4a2410"))
    dark = "#2e1406"
    head = ellipse(69, 74, 47, 43)
    earl, earr = circle(31, 36, 19), circle(107, 36, 19)
    p.shadow([head, earl, earr], 3, 4, 4, 0.35)
    for e, cx in ((earl, 31), (earr, 107)):
        p.shape(e, fur(cx, 36, 19), outline=dark, ow=2)
        p.fill(circle(cx + (4 if cx < 69 else -4), 39, 9.5),
               rad(cx, 36, 12, 12, "#ffd8b8", "#d89060"))
    p.shape(head, fur(69, 74, 47), outline=dark, ow=2)
    # fur tufts on the brow
    p.stroke(path("M 58 36 Q 62 30 66 36 M 70 35 Q 74 29 78 35"), "#6a3612", 2)
    # cheeks
    p.fill([ellipse(40, 88, 9, 6), ellipse(98, 88, 9, 6)], "#ff6a7a", opacity=0.45, blur=2)
    muzzle = ellipse(69, 92, 24, 18)
    p.shape(muzzle, rad(64, 84, 30, 26, "#fff0d8", "#f0c89a", "#c08a58"), outline="#7a4a22", ow=1)
    nose = path("M 57 81 Q 69 74 81 81 Q 80 92 69 94 Q 58 92 57 81 Z")
    p.shape(nose, rad(65, 80, 16, 14, "#6a4030", "#2a1008", "#0a0300"), outline=dark, ow=1)
    p.fill(ellipse(64, 80, 5, 2.5), "#ffffff", opacity=0.7)
    p.stroke(path("M 69 94 L 69 101 M 57 100 Q 63 107 69 101 Q 75 107 81 100"), dark, 2.4)
    for ex in (50, 88):
        p.fill(ellipse(ex, 65, 6.5, 7.5), rad(ex - 2, 62, 8, 8, "#5a3a2a", "#100500"))
        p.fill(circle(ex - 2, 62, 2.2), "#ffffff")
    # red bow tie
    bow = [path("M 69 121 L 44 110 Q 38 121 44 132 Z"), path("M 69 121 L 94 110 Q 100 121 94 132 Z")]
    p.shadow(bow, 2, 2, 2, 0.3)
    p.shape(bow, lin(0, 108, 0, 134, "#ff8090", "#d0102a", "#700010"), outline="#40000a", ow=1.5)
    p.shape(ellipse(69, 121, 7, 7.5), rad(67, 118, 9, 9, "#ff90a0", "#c0102a", "#600010"),
            outline="#40000a", ow=1.3)
    p.fill(path("M 48 114 Q 56 117 66 119"), "#ffffff", opacity=0.0)
    p.stroke(path("M 47 114 Q 56 116 64 119 M 91 114 Q 82 116 74 119"), "#ffffff", 1.5, opacity=0.5)
    return p.render(out, flatten="#000000")


def chocolates(out):
    p = face(Pic(W, H))
    box = heart_path(69, 72, 128, 118)
    p.shadow(box, 3, 4, 4, 0.4)
    p.shape(box, rad(50, 40, 110, 110, "#ff7080", "#b4102c", "#4a0010"), outline="#2a0008", ow=1.5)
    rim = heart_path(69, 73, 112, 102)
    p.stroke(rim, lin(0, 20, 0, 130, "#fff0a0", "#e0a820", "#8a5a00"), 5)
    inner = heart_path(69, 74, 104, 94)
    p.fill(inner, rad(69, 60, 70, 70, "#6a3418", "#3a1608", "#1a0804"))
    spots = [(46, 52), (92, 52), (69, 66), (50, 85), (88, 85), (69, 106)]
    for i, (x, y) in enumerate(spots):
        cup = circle(x, y + 1, 15)
        p.fill(cup, "#000000", opacity=0.35, blur=2, dx=1, dy=2)
        p.shape(cup, rad(x - 4, y - 4, 18, 18, "#fff2a8", "#d8a020", "#7a5000"), outline="#5a3a00", ow=0.8)
        for k in range(8):
            a = math.radians(k * 45 + 22)
            p.stroke(line(x + 10 * math.cos(a), y + 1 + 10 * math.sin(a),
                          x + 15 * math.cos(a), y + 1 + 15 * math.sin(a)), "#8a6000", 1, opacity=0.6)
        ball = circle(x, y, 11)
        milk = i % 2 == 0
        ramp = ("#c08050", "#6a341a", "#2a1006") if milk else ("#9a6040", "#4a2010", "#180602")
        p.shape(ball, rad(x - 4, y - 5, 15, 15, *ramp), outline="#140400", ow=0.8)
        drizzle = "#fff4e8" if milk else "#ff8fb0"
        p.stroke(path("M %d %d Q %d %d %d %d Q %d %d %d %d" % (x - 7, y + 1, x - 3, y - 5, x, y + 1,
                                                              x + 3, y + 6, x + 7, y - 1)),
                 drizzle, 1.6, opacity=0.9)
        p.fill(ellipse(x - 4, y - 5, 3.5, 2), "#ffffff", opacity=0.55)
    p.gloss(ellipse(44, 34, 16, 7).transformed(about(44, 34, 1.0, -35)), box, 0.35)
    return p.render(out, flatten="#000000")


def flowers(out):
    p = face(Pic(W, H))
    # stems
    for x0, x1 in ((69, 46), (69, 92), (69, 69), (69, 34), (69, 104)):
        p.stroke(path("M 69 128 Q %d 90 %d 56" % ((x0 + x1) // 2, x1)), "#1e6a1e", 3.5)
    # leaves
    leaf = lambda x, y, a: ellipse(x, y, 14, 6).transformed(about(x, y, 1.0, a))
    leaves = [leaf(30, 74, -30), leaf(108, 74, 30), leaf(40, 92, 20), leaf(98, 92, -20)]
    p.shape(leaves, lin(0, 60, 0, 100, "#a8f080", "#2c9a2c", "#0a4a0a"), outline="#063006", ow=1)
    for lf, (x, y, a) in zip(leaves, ((30, 74, -30), (108, 74, 30), (40, 92, 20), (98, 92, -20))):
        p.stroke(line(x - 10 * math.cos(math.radians(a)), y - 10 * math.sin(math.radians(a)),
                      x + 10 * math.cos(math.radians(a)), y + 10 * math.sin(math.radians(a))),
                 "#0a4a0a", 1, opacity=0.7)
    # roses
    def rose(x, y, r, ramp):
        body = circle(x, y, r)
        p.shadow(body, 2, 3, 2.5, 0.35)
        p.shape(body, rad(x - r * 0.3, y - r * 0.35, r * 1.3, r * 1.3, *ramp), outline=ramp[2], ow=1.2)
        # spiral petals
        d = "M %s %s" % (fmt(x + r * 0.1), fmt(y))
        for k in range(1, 22):
            a = k * 0.75
            rr = r * (0.12 + 0.038 * k)
            d += " L %s %s" % (fmt(x + rr * math.cos(a)), fmt(y + rr * math.sin(a)))
        p.stroke(path(d), ramp[2], 1.6, opacity=0.85)
        p.fill(ellipse(x - r * 0.35, y - r * 0.45, r * 0.3, r * 0.15), "#ffffff", opacity=0.45, blur=1)
    rose(34, 58, 15, ("#ffb0c8", "#e8306a", "#6a0028"))
    rose(104, 58, 15, ("#ffb0c8", "#e8306a", "#6a0028"))
    rose(50, 42, 18, ("#ff98a8", "#d8142e", "#5a0010"))
    rose(88, 42, 18, ("#ff98a8", "#d8142e", "#5a0010"))
    rose(69, 58, 19, ("#ffc0d0", "#f0406e", "#700030"))
    # wrapping paper
    wrap = path("M 36 80 L 102 80 L 79 134 L 59 134 Z")
    p.shadow(wrap, 2, 3, 3, 0.35)
    p.shape(wrap, lin(36, 0, 102, 0, "#d8c8ff", "#ffffff", "#b8a4f0"), outline="#3a2a80", ow=1.3)
    p.stroke(path("M 52 82 L 64 132 M 86 82 L 74 132"), "#8a78d0", 1.2, opacity=0.6)
    # bow
    bow = [ellipse(58, 98, 11, 6).transformed(about(58, 98, 1.0, -20)),
           ellipse(80, 98, 11, 6).transformed(about(80, 98, 1.0, 20))]
    p.shape(bow, lin(0, 90, 0, 106, "#fff0a0", "#e0a010", "#805000"), outline="#4a2e00", ow=1)
    p.shape(circle(69, 100, 4.5), rad(68, 98, 6, 6, "#fff0a0", "#c08000"), outline="#4a2e00", ow=1)
    p.stroke(path("M 67 103 L 60 118 M 71 103 L 78 118"), "#c08000", 2.2)
    return p.render(out, flatten="#000000")


def present(out):
    p = face(Pic(W, H))
    body = rect(28, 66, 82, 64)
    lid = rrect(22, 52, 94, 18, 3)
    p.shadow([body, lid], 3, 4, 4, 0.4)
    p.shape(body, lin(28, 0, 110, 0, "#3a78e8", "#6aa8ff", "#1a4fc8", "#0c2a78"), outline="#06133a", ow=1.5)
    p.shape(lid, lin(0, 52, 0, 70, "#9ac8ff", "#3a7ae8", "#143a98"), outline="#06133a", ow=1.5)
    # polka hearts on the paper
    for (x, y) in ((40, 84), (98, 84), (40, 112), (98, 112), (54, 98), (84, 98)):
        p.fill(heart_path(x, y, 9, 8.5), "#ffffff", opacity=0.35)
    gold = lin(0, 0, 18, 0, "#8a5a00", "#ffe890", "#d8a010", "#7a4a00")
    rib_v = rect(61, 52, 16, 78)
    p.shape(rib_v, lin(61, 0, 77, 0, "#8a5a00", "#ffe890", "#d8a010", "#7a4a00"), outline="#4a2e00", ow=1)
    rib_h = rect(22, 57, 94, 8)
    p.shape(rib_h, lin(0, 57, 0, 65, "#ffe890", "#d8a010", "#8a5a00"), outline="#4a2e00", ow=1)
    loops = [path("M 69 48 C 50 20, 22 30, 36 46 C 44 54, 60 52, 69 48 Z"),
             path("M 69 48 C 88 20, 116 30, 102 46 C 94 54, 78 52, 69 48 Z")]
    p.shadow(loops, 2, 2, 2, 0.3)
    p.shape(loops, lin(0, 22, 0, 54, "#fff4b0", "#e8b020", "#8a5a00"), outline="#4a2e00", ow=1.3)
    p.stroke(path("M 66 46 C 54 32, 40 32, 42 42 M 72 46 C 84 32, 98 32, 96 42"), "#8a5a00", 1.3, opacity=0.7)
    p.shape(ellipse(69, 49, 8, 6), rad(67, 46, 9, 8, "#fff4b0", "#d8a010", "#6a4000"), outline="#4a2e00", ow=1)
    # tag
    p.gloss(rect(30, 68, 20, 58), body, 0.18)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- scatter heart

def rays(p, cx, cy, n, r0, r1, width_deg, rot, paint, opacity=1.0, blur=0.0):
    shapes = []
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        da = math.radians(width_deg / 2.0)
        shapes.append(poly([(cx + r0 * math.cos(a - da * 0.3), cy + r0 * math.sin(a - da * 0.3)),
                            (cx + r1 * math.cos(a - da), cy + r1 * math.sin(a - da)),
                            (cx + r1 * math.cos(a + da), cy + r1 * math.sin(a + da)),
                            (cx + r0 * math.cos(a + da * 0.3), cy + r0 * math.sin(a + da * 0.3))]))
    p.fill(shapes, paint, opacity=opacity, blur=blur)


def sparkle(p, x, y, r, opacity=1.0, color="#ffffff"):
    s = poly(star_points(x, y, r, r * 0.18, 4, -90))
    p.fill(circle(x, y, r * 0.55), color, opacity=opacity * 0.6, blur=r * 0.3)
    p.fill(s, color, opacity=opacity)


SCATTER_FRAMES = 12


def scatter(frame, out):
    """Frame 0 is the still symbol; 1..11 loop: the heart beats, the rays turn
    and sparkles twinkle."""
    p = face(Pic(W, H))
    t = frame / float(SCATTER_FRAMES - 1) if frame else 0.0
    beat = 1.0 + (0.07 * math.sin(math.pi * 2 * t) if frame else 0.0)
    glow_op = 0.55 + (0.35 * math.sin(math.pi * t) if frame else 0.0)
    p.fill(circle(CX, 66, 60), rad(CX, 66, 64, 64, (0, "#fff4a0"), (0.6, "#ffd040"), (1, "#ffd040")),
           opacity=glow_op * 0.55, blur=6)
    # the rays turn by one ray spacing (30 degrees) from frame 0 to the last
    # frame, so the last frame, which stays up between two loops of the win
    # flashing, matches the still symbol
    rays(p, CX, 66, 12, 20, 78, 13, 30.0 * t, "#ffe070", opacity=0.55 + 0.25 * glow_op, blur=1.2)
    xf = about(CX, 64, beat)
    heart = heart_path(CX, 64, 112, 100).transformed(xf)
    p.shadow(heart, 3, 4, 4, 0.45)
    p.shape(heart, rad(50, 38, 100 * beat, 100 * beat, (0, "#ffc8d8"), (0.35, "#ff2a5a"),
                       (0.75, "#c0002e"), (1, "#68000f")), outline="#3a0008", ow=2.2)
    p.stroke(heart_path(CX, 64, 98, 86).transformed(xf), "#ffffff", 1.4, opacity=0.35)
    p.gloss(ellipse(44, 40, 17, 9).transformed(xf + " " + about(44, 40, 1.0, -35)), heart, 0.6)
    word = txt(p, CX, 66, "SCATTER", "condb", 19)
    word = word.transformed(xf)
    p.shape(word, lin(0, 56, 0, 76, "#ffffff", "#ffe6a0"), outline="#4a0010", ow=2.2)
    # twinkling sparkles on a fixed set of places
    spots = [(22, 24, 0.0), (116, 28, 0.33), (120, 108, 0.66), (18, 104, 0.5), (69, 124, 0.15)]
    for (x, y, ph) in spots:
        a = 0.5 + 0.5 * math.cos(2 * math.pi * (t + ph))
        sparkle(p, x, y, 5 + 5 * a, opacity=0.35 + 0.65 * a)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- wild

WILD_FRAMES = 12


def wild(frame, out):
    """Frame 0 still; frames 1..11 a shine sweeps across the plaque and the
    arrow's feathers glow."""
    p = face(Pic(W, H))
    t = (frame - 1) / float(WILD_FRAMES - 2) if frame else -1.0
    # cupid's arrow behind the plaque
    shaft = line(16, 124, 118, 22)
    p.stroke(shaft, "#000000", 6, opacity=0.35, blur=2, dx=2, dy=3)
    p.stroke(shaft, lin(16, 124, 118, 22, "#8a5a00", "#ffe890", "#8a5a00"), 5)
    head = heart_path(120, 20, 26, 24).transformed(about(120, 20, 1.0, 225))
    p.shape(head, rad(116, 16, 18, 18, "#ffb0c0", "#e0103a", "#600010"), outline="#3a0008", ow=1.3)
    feathers = [path("M 22 118 L 8 120 L 14 132 L 26 126 Z"), path("M 28 112 L 14 112 L 18 124 L 31 120 Z")]
    p.shape(feathers, lin(0, 110, 0, 132, "#ffffff", "#ffc0e0", "#d060a0"), outline="#5a1040", ow=1)
    # plaque
    plaque = rrect(10, 40, 118, 62, 16)
    p.shadow(plaque, 3, 4, 4, 0.45)
    p.shape(plaque, lin(0, 40, 0, 102, "#b060f0", "#6a18b8", "#2a0650"), outline="#16022a", ow=1.6)
    p.stroke(rrect(15, 45, 108, 52, 12), lin(0, 45, 0, 97, "#fff6b8", "#e8b020", "#8a5a00"), 3)
    word = txt(p, CX, 72, "WILD", "serifb", 33, kern=0)
    p.shadow(word, 2, 2, 1.5, 0.5)
    p.shape(word, lin(0, 54, 0, 92, (0, "#fffbd0"), (0.45, "#ffd030"), (1, "#9a5a00")),
            outline="#2a1400", ow=2)
    if frame:
        # diagonal shine band moving left to right over the letters
        x = -40 + t * 220
        band = poly([(x, 40), (x + 26, 40), (x + 6, 104), (x - 20, 104)])
        p.fill(band, "#ffffff", opacity=0.75, blur=3, clip=rrect(15, 45, 108, 52, 12))
        a = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        sparkle(p, 18 + 100 * t, 44 + 6 * math.sin(6 * t), 6 + 4 * a, opacity=0.9)
    else:
        sparkle(p, 112, 46, 7, opacity=0.8)
    p.gloss(rrect(16, 44, 106, 16, 8), plaque, 0.22)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- Quintessa

QUINT_FRAMES = 12


def quintessa(frame, out):
    """The title symbol of the second feature stage: a crowned diamond with
    her name.  Frame 0 still; 1..11 a ring of light opens and the gem flashes."""
    p = face(Pic(W, H))
    t = (frame - 1) / float(QUINT_FRAMES - 2) if frame else 0.0
    if frame:
        r = 20 + 60 * t
        p.stroke(circle(CX, 64, r), "#9ff6ff", 6 * (1 - t) + 1, opacity=0.9 * (1 - t) + 0.1, blur=2)
        p.fill(circle(CX, 64, 58), "#b0f8ff", opacity=0.25 + 0.5 * math.sin(math.pi * t), blur=10)
    # gem
    gem_out = poly([(CX - 40, 52), (CX - 24, 34), (CX + 24, 34), (CX + 40, 52), (CX, 104)])
    p.shadow(gem_out, 3, 4, 4, 0.45)
    p.shape(gem_out, lin(CX - 40, 34, CX + 40, 104, "#e8ffff", "#40d8f0", "#0a6a98", "#04304a"),
            outline="#02202e", ow=1.6)
    facets = [poly([(CX - 24, 34), (CX - 10, 52), (CX - 40, 52)]),
              poly([(CX + 24, 34), (CX + 10, 52), (CX + 40, 52)]),
              poly([(CX - 10, 52), (CX, 34), (CX + 10, 52)]),
              poly([(CX - 40, 52), (CX - 10, 52), (CX, 104)]),
              poly([(CX + 40, 52), (CX + 10, 52), (CX, 104)])]
    shades = ["#ffffff", "#9ff0ff", "#d8ffff", "#58c8e8", "#1e88b8"]
    for f, c in zip(facets, shades):
        p.fill(f, c, opacity=0.55)
    p.stroke(facets, "#e8ffff", 1, opacity=0.6)
    # crown on top
    crown = path("M 40 36 L 36 12 L 52 24 L 69 6 L 86 24 L 102 12 L 98 36 Z")
    p.shadow(crown, 2, 3, 2, 0.4)
    p.shape(crown, lin(0, 6, 0, 36, "#fff8c0", "#f0c030", "#8a5a00"), outline="#3a2400", ow=1.4)
    for (x, y, c) in ((69, 22, "#ff3a7a"), (52, 29, "#3af0ff"), (86, 29, "#3af0ff")):
        p.shape(circle(x, y, 3.6), rad(x - 1, y - 1, 4, 4, "#ffffff", c), outline="#3a2400", ow=0.6)
    # name ribbon
    rib = path("M 6 102 L 20 96 L 118 96 L 132 102 L 124 110 L 132 118 L 118 124 L 20 124 L 6 118 L 14 110 Z")
    p.shadow(rib, 2, 3, 2, 0.4)
    p.shape(rib, lin(0, 96, 0, 124, "#ff8ac0", "#d0186a", "#5a0030"), outline="#2a0016", ow=1.3)
    word = txt(p, CX, 110, "QUINTESSA", "condb", 16, kern=0.5)
    p.shape(word, lin(0, 102, 0, 118, "#fffbd0", "#ffd030", "#b07000"), outline="#2a0016", ow=1.6)
    flash = 0.9 if frame and abs(t - 0.5) < 0.2 else (0.55 if frame else 0.45)
    sparkle(p, CX - 18, 46, 7 + (6 if frame else 0) * math.sin(math.pi * t), opacity=flash)
    if frame:
        sparkle(p, CX + 22, 70, 4 + 8 * math.sin(math.pi * t), opacity=0.9)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- bonus hearts

GOLD = ("#fffbe0", "#ffe070", "#e0a010", "#8a5200", "#4a2a00")


def gold_heart(p, s=1.0, glow=0.0, word=True):
    xf = about(CX, 66, s)
    heart = heart_path(CX, 66, 118, 106).transformed(xf)
    if glow:
        p.fill(heart, "#fff0a0", opacity=min(1.0, glow), blur=8)
    p.shadow(heart, 3, 4, 4, 0.45)
    p.shape(heart, rad(50, 40, 110 * s, 110 * s, (0, GOLD[0]), (0.3, GOLD[1]), (0.65, GOLD[2]),
                       (1, GOLD[3])), outline=GOLD[4], ow=2.2)
    p.stroke(heart_path(CX, 66, 102, 90).transformed(xf), "#fff8d0", 1.6, opacity=0.6)
    p.gloss(ellipse(46, 40, 16, 8).transformed(xf + " " + about(46, 40, 1.0, -35)), heart, 0.6)
    if word:
        w = txt(p, CX, 68, "BONUS", "serifb", 24).transformed(xf)
        p.shape(w, lin(0, 56, 0, 80, "#ff6a8a", "#d0002a", "#5a0010"), outline="#fff4c0", ow=1.8)
    return heart


def bonusheart(out):
    p = face(Pic(W, H))
    rays(p, CX, 66, 16, 30, 80, 9, 0, "#ffd860", opacity=0.45, blur=1)
    gold_heart(p)
    sparkle(p, 112, 24, 8, 0.9)
    sparkle(p, 24, 112, 6, 0.8)
    return p.render(out, flatten="#000000")


def bonusheart_final(p=None):
    """The revealed heart: a dark prize plaque across the cell (the prize text
    is written over it at y 56..85 by the game)."""
    p = p or face(Pic(W, H))
    heart = heart_path(CX, 66, 124, 112)
    p.fill(heart, rad(CX, 60, 80, 80, "#fff4b0", "#f0c040", "#a06a00"), opacity=0.85)
    p.stroke(heart, GOLD[4], 2, opacity=0.8)
    # the plaque spans the cell, so that the longest prize text ("5 Diamond
    # Spins", "9 Mega Spins" from x 9) keeps clear of its rim
    plaque = rrect(1, 47, 136, 48, 10)
    p.shadow(plaque, 2, 3, 3, 0.5)
    p.shape(plaque, lin(0, 47, 0, 95, "#8a1030", "#4a0418", "#1e000a"), outline="#2a0010", ow=1)
    p.stroke(rrect(2.5, 48.5, 133, 45, 8), lin(0, 49, 0, 93, "#fff4b0", "#e0a010", "#8a5200"), 1.6)
    cap = txt(p, CX, 32, "YOU WIN", "condb", 15)
    p.shape(cap, lin(0, 28, 0, 44, "#ffffff", "#ffe070"), outline="#5a0018", ow=1.8)
    return p


def bonusheart_final_png(out):
    return bonusheart_final().render(out, flatten="#000000")


REVEAL_FRAMES = 10


def bonusheart_reveal(frame, out):
    """Frames 0..4: the gold heart swells and glows; 5..7: it bursts into
    light; 8..9: the prize plaque settles in."""
    p = face(Pic(W, H))
    if frame <= 4:
        s = 1.0 + 0.04 * frame
        rays(p, CX, 66, 16, 30, 80, 9, 6 * frame, "#ffd860", opacity=0.45 + 0.1 * frame, blur=1)
        gold_heart(p, s, glow=0.2 * frame)
    elif frame <= 7:
        k = frame - 4  # 1..3
        if k < 3:
            gold_heart(p, 1.2 + 0.15 * k, glow=1.0, word=False)
        else:
            bonusheart_final(p)
        rays(p, CX, 66, 20, 10, 100, 10 + 4 * k, 9 * k, "#fffbe0", opacity=0.9, blur=2)
        p.fill(circle(CX, 66, 30 + 22 * k), "#ffffff", opacity=0.6 - 0.15 * k, blur=10)
    else:
        bonusheart_final(p)
        if frame == 8:
            p.fill(rect(0, 0, W, H), "#ffffff", opacity=0.35, blur=0)
        sparkle(p, 16, 20, 7, 0.9)
        sparkle(p, 122, 116, 6, 0.9)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- flasher

def flasher(out):
    """A glowing gold frame; everything inside is the transparent key."""
    p = Pic(W, H)
    frame = rrect(3, 3, W - 6, H - 6, 12)
    p.stroke(frame, "#fff0a0", 10, opacity=0.9, blur=2)
    p.stroke(frame, lin(0, 0, W, H, "#fffbe0", "#ffd040", "#e08000", "#ffd040", "#fffbe0"), 6)
    p.stroke(rrect(1, 1, W - 2, H - 2, 13), "#6a3a00", 2)
    p.stroke(rrect(7, 7, W - 14, H - 14, 9), "#8a4a00", 1.5)
    for (x, y) in ((8, 8), (W - 9, 8), (8, H - 9), (W - 9, H - 9)):
        sparkle(p, x, y, 8, 1.0)
    return p.render(out)


def left_blank(out):
    return face(Pic(W, H)).render(out, flatten="#000000")


# ------------------------------------------------------------- small badges

def badge(out, top, bottom, ramp, text_col="#ffffff"):
    p = Pic(82, 26)
    b = rrect(0, 0, 82, 26, 6)
    p.fill(b, lin(0, 0, 0, 26, *ramp))
    p.stroke(rrect(1, 1, 80, 24, 5), "#fff0a0", 1.3, opacity=0.9)
    p.fill(rrect(2, 2, 78, 10, 4), "#ffffff", opacity=0.22)
    t1 = txt(p, 41, 8, top, "arialb", 9.5)
    t2 = txt(p, 41, 18.5, bottom, "arialb", 8.5)
    p.shape(t1, "#fff4a0", outline="#200008", ow=1.2)
    p.shape(t2, text_col, outline="#200008", ow=1.0)
    return p.render(out, flatten="#000000")


def image_hs(out):
    return badge(out, "NEW HIGHSCORE", "click to send", ("#ff5a6a", "#c00020", "#600010"))


def image_hsp(out):
    return badge(out, "HIGHSCORE", "within reach!", ("#5a8aff", "#1a3ab0", "#0a1450"))


def kvb(out):
    """The Drumvale jackpot emblem: a drum with the service's name."""
    p = Pic(W, H, "#1a0630")
    p.fill(rect(0, 0, W, H), rad(CX, 60, 90, 90, "#5a1a8a", "#2a0848", "#100020"))
    rays(p, CX, 64, 18, 20, 90, 8, 0, "#ffd860", opacity=0.25, blur=1)
    shell = path("M 24 52 L 24 98 Q 69 122 114 98 L 114 52 Z")
    p.shadow(shell, 3, 4, 3, 0.5)
    p.shape(shell, lin(24, 0, 114, 0, "#6a0010", "#ff4a5a", "#c0102a", "#4a0008"), outline="#1a0004", ow=1.4)
    # zigzag cords
    pts = []
    for i in range(9):
        x = 24 + i * 11.25
        pts.append((x, 58 if i % 2 == 0 else 96 + 6 * math.sin(math.pi * i / 8)))
    p.stroke(polyline(pts), "#fff0b0", 2)
    p.stroke(path("M 24 98 Q 69 122 114 98"), lin(0, 0, W, 0, "#8a5a00", "#ffe890", "#8a5a00"), 5)
    top = ellipse(CX, 52, 45, 13)
    p.shape(top, rad(60, 48, 46, 16, "#ffffff", "#f4e8d0", "#c0a880"), outline="#5a4020", ow=1)
    p.stroke(top, lin(0, 0, W, 0, "#8a5a00", "#ffe890", "#8a5a00"), 4)
    p.stroke([line(50, 30, 74, 48), line(90, 28, 66, 48)], "#c89a5a", 3.5)
    p.fill([circle(50, 30, 4.5), circle(90, 28, 4.5)], "#f0d8b0")
    t = txt(p, CX, 16, "DRUMVALE", "condb", 16, kern=1)
    p.shape(t, lin(0, 8, 0, 24, "#fffbd0", "#ffd030", "#a06000"), outline="#200030", ow=1.6)
    t2 = txt(p, CX, 127, "JACKPOTS", "condb", 14, kern=1.5)
    p.shape(t2, "#ffffff", outline="#200030", ow=1.5)
    return p.render(out, flatten="#000000")


def separator(out):
    """The reel separator: a thin gold rod between reels, 3 x 560."""
    p = Pic(3, 560)
    p.raw(["(", "-size", "1x560", "xc:#2a1a08", "-size", "1x560", "xc:#e8c060", "-size", "1x560",
           "xc:#5a3a10", "+append", ")", "-compose", "Over", "-composite"])
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- cards

CARD_W, CARD_H = 60, 70


def card(kind, out):
    p = Pic(CARD_W, CARD_H)
    c = rrect(1, 1, CARD_W - 2, CARD_H - 2, 7)
    if kind == "back":
        p.fill(c, lin(0, 0, 0, CARD_H, "#c01030", "#800018"))
        lattice = []
        for i in range(-10, 12):
            x = i * 8
            lattice.append(line(x, 0, x + 70, 70))
            lattice.append(line(x + 70, 0, x, 70))
        p.stroke(lattice, "#ff7a90", 1, opacity=0.45, clip=rrect(5, 5, CARD_W - 10, CARD_H - 10, 4))
        p.stroke(rrect(5, 5, CARD_W - 10, CARD_H - 10, 4), "#ffd860", 1.6)
        draw_pip(p, "heart", 30, 35, 22, ramp=("#fff4b0", "#e0a010", "#6a4000"))
        p.stroke(c, "#3a0008", 1.6)
        return p.render(out)
    p.fill(c, lin(0, 0, 0, CARD_H, "#ffffff", "#ece4da"))
    p.stroke(c, "#4a4040", 1.4)
    if kind in ("spade", "club", "diamond", "heart"):
        draw_pip(p, kind, 30, 36, 32)
        for (x, y, r) in ((9, 10, 0), (CARD_W - 10, CARD_H - 11, 180)):
            shapes = pip(kind, x, y, 10)
            p.fill([s.transformed(about(x, y, 1.0, r)) for s in shapes], SUIT_RAMP[kind][1])
    else:
        red = kind == "red"
        a, b = ("heart", "diamond") if red else ("spade", "club")
        draw_pip(p, a, 19, 25, 20)
        draw_pip(p, b, 41, 25, 20)
        word = txt(p, 30, 52, "RED" if red else "BLACK", "condb", 13 if red else 11.5)
        p.fill(word, SUIT_RAMP[a][1])
    return p.render(out)


DRB_ORDER = ["spade", "club", "diamond", "heart", "black", "red", "back"]


# ------------------------------------------------------------- jackpot tiles

JACKPOT_LEVELS = [("MINOR", ("#b8ffb0", "#2ab04a", "#0a4a18")),
                  ("MAJOR", ("#b8d8ff", "#2a6ae0", "#0a2060")),
                  ("MAXI", ("#fff0a0", "#f09a10", "#7a3a00")),
                  ("MEGA", ("#ffb0c0", "#e0103a", "#600010"))]


def tile_face(p, clip=None):
    t = rrect(4, 4, W - 8, H - 8, 12)
    p.fill(t, lin(0, 4, 0, H - 4, "#7a3ab0", "#4a1a80", "#200840"), clip=clip)
    p.stroke(rrect(8, 8, W - 16, H - 16, 9), lin(0, 0, 0, H, "#fff4b0", "#e0a010", "#8a5200"), 3, clip=clip)
    for (x, y) in ((20, 20), (W - 20, 20), (20, H - 20), (W - 20, H - 20)):
        p.fill(heart_path(x, y, 12, 11), "#ffd0e0", opacity=0.6, clip=clip)
    q = txt(p, CX, 66, "?", "serifb", 70)
    p.shape(q, lin(0, 30, 0, 100, "#fffbd0", "#ffd030", "#a06000"), outline="#200030", ow=2, clip=clip)
    lab = txt(p, CX, 117, "DRUMVALE", "condb", 13, kern=1)
    p.fill(lab, "#ffe8ff", clip=clip)
    return t


PEEL_FRAMES = 8


def _clip_halfplane(pts, keep_below, s):
    """Clip a polygon to x + y <= s (keep_below) or x + y >= s."""
    inside = (lambda q: q[0] + q[1] <= s) if keep_below else (lambda q: q[0] + q[1] >= s)
    out = []
    n = len(pts)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        ia, ib = inside(a), inside(b)
        if ia:
            out.append(a)
        if ia != ib:
            fa, fb = a[0] + a[1] - s, b[0] + b[1] - s
            t = fa / (fa - fb)
            out.append((a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])))
    return out


def peel(frame, out):
    """Pattern 0: the covered tile.  1..7: the tile is peeled from its
    bottom-right corner towards the top-left, showing the dark cell below."""
    p = Pic(W, H, "#08020e")
    if frame == 0:
        tile_face(p)
        return p.render(out, flatten="#000000")
    k = frame / float(PEEL_FRAMES - 1)
    s = (W + H) * (1.0 - 0.95 * k)            # fold line x + y = s
    box = [(0, 0), (W, 0), (W, H), (0, H)]
    keep = _clip_halfplane(box, True, s)
    gone = _clip_halfplane(box, False, s)
    if len(keep) >= 3:
        tile_face(p, clip=poly(keep))
    if len(gone) >= 3:
        flap_pts = [(s - y, s - x) for (x, y) in gone]   # mirrored over the fold
        flap = poly(flap_pts)
        p.fill(flap, "#000000", opacity=0.55, blur=3, dx=-3, dy=-3)
        fx, fy = (s - H, s - W)
        p.fill(flap, lin(s / 2.0, s / 2.0, fx, fy, "#f4e8ff", "#b898e0", "#6a4a98"))
        p.stroke(flap, "#2a1040", 1.2)
    return p.render(out, flatten="#000000")


def jackpot_selected(level, out):
    name, ramp = JACKPOT_LEVELS[level]
    p = Pic(W, H, "#08020e")
    p.fill(rrect(4, 4, W - 8, H - 8, 12), lin(0, 0, 0, H, "#2a0a40", "#10021c"))
    rays(p, CX, 62, 16, 14, 80, 10, 0, ramp[0], opacity=0.35, blur=1.5)
    coin = circle(CX, 62, 42)
    p.shadow(coin, 3, 4, 4, 0.5)
    p.shape(coin, rad(56, 48, 50, 50, "#ffffff", ramp[0], ramp[1], ramp[2]), outline="#100010", ow=1.6)
    p.stroke(circle(CX, 62, 35), "#ffffff", 1.6, opacity=0.6)
    p.fill(poly(star_points(CX, 60, 26, 11, 5)), lin(0, 34, 0, 86, "#fffbe0", "#ffd040", "#a06000"))
    p.stroke(poly(star_points(CX, 60, 26, 11, 5)), "#4a2a00", 1.2)
    lab = txt(p, CX, 119, name, "condb", 22, kern=1.5)
    p.shape(lab, lin(0, 108, 0, 130, "#ffffff", ramp[0], ramp[1]), outline="#100010", ow=2)
    p.stroke(rrect(4, 4, W - 8, H - 8, 12), ramp[1], 3)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- cheque

def cheque(out):
    w, h = 710, 420
    p = Pic(w, h, "#101010")
    paper = rrect(10, 12, w - 20, h - 24, 14)
    p.shadow(paper, 6, 8, 8, 0.6)
    p.fill(paper, lin(0, 0, w, h, "#f4fff0", "#e4f6e0", "#f8f4e4"))
    waves = []
    for i in range(0, 28):
        y0 = 30 + i * 14
        pts = [(20 + x, y0 + 6 * math.sin((x + i * 9) / 23.0)) for x in range(0, w - 40, 6)]
        waves.append(polyline(pts))
    p.stroke(waves, "#9cc8a8", 1, opacity=0.55, clip=paper)
    p.stroke(rrect(22, 24, w - 44, h - 48, 8), "#2a6a48", 2)
    p.stroke(rrect(28, 30, w - 56, h - 60, 6), "#6aa888", 1)
    t = txt(p, 40, 62, "ZELMORA BANK", "timesb", 30, anchor="w")
    p.fill(t, "#1a4a30")
    t = txt(p, w - 40, 56, "DRUMVALE JACKPOT", "condb", 24, anchor="e", kern=1)
    p.shape(t, lin(0, 44, 0, 70, "#ffe070", "#d08000"), outline="#5a2a00", ow=1.2)
    t = txt(p, w - 40, 84, "Due Immediately", "timesb", 15, anchor="e")
    p.fill(t, "#4a3a20")
    t = txt(p, 40, 128, "PAY TO THE BEARER", "arialb", 15, anchor="w")
    p.fill(t, "#2a4a38")
    p.stroke(line(230, 140, w - 40, 140), "#2a4a38", 1.2)
    box = rrect(210, 166, 300, 64, 8)
    p.fill(box, "#ffffff")
    p.stroke(box, "#2a6a48", 2)
    t = txt(p, 190, 198, "AMOUNT", "arialb", 13, anchor="e")
    p.fill(t, "#2a4a38")
    t = txt(p, 40, 270, "Drumvale progressive jackpot prize, as shown above",
            "arial", 14, anchor="w")
    p.fill(t, "#3a4a40")
    p.stroke(line(40, 285, w - 40, 285), "#2a4a38", 1)
    p.stroke(line(w - 270, 350, w - 40, 350), "#2a4a38", 1.2)
    p.stroke(path("M %d 344 C %d 310, %d 360, %d 330 S %d 350, %d 334" % (
        w - 250, w - 220, w - 190, w - 160, w - 110, w - 60)), "#1a2a6a", 2)
    t = txt(p, w - 155, 366, "Zelmora Registry Office", "arial", 13)
    p.fill(t, "#3a4a40")
    seal = circle(110, 330, 42)
    p.shape(seal, rad(100, 318, 48, 48, "#ffb0b0", "#d01830", "#6a0010"), outline="#4a0008", ow=1.5)
    p.fill(poly(star_points(110, 330, 30, 14, 12)), "#ffffff", opacity=0.25)
    p.fill(heart_path(110, 330, 30, 28), "#fff4b0", opacity=0.9)
    t = txt(p, 40, 390, "No. 000036-0001", "arial", 12, anchor="w")
    p.fill(t, "#5a6a60")
    # the cheque stays until the next spin clears it: say so
    t = txt(p, w - 40, 390, "PRESS SPIN TO PLAY ON", "condb", 15, anchor="e", kern=1)
    p.shape(t, lin(0, 380, 0, 398, "#ffe070", "#d08000"), outline="#5a2a00", ow=1)
    return p.render(out, flatten="#000000")
