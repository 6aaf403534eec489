#!/usr/bin/env python3
"""The window skin "Zelmora Rose": a description (skin.ini) and its 24-bit
BMP images under resources/skin/, in the layout the skin engine reads.

    python3 make_skin.py [resources-dir]

Conventions of the skin engine that the images follow:
- image strips hold their frames side by side (the top and bottom borders
  stack theirs, one frame per caption height), frame 1 first;
- magenta (255, 0, 255) is transparent wherever an element draws with Trans;
- borders: frame 1 active window, frame 2 inactive;
- caption buttons: 1 normal, 2 pressed, 3 hot, 4 inactive;
- push button (Buttons): 1 normal, 2 pressed, 3 disabled, 4 hot or focused,
  5 default;
- check box and radio button: 1 unchecked, 2 checked, 3 unchecked disabled,
  4 checked disabled;
- combo button, sunk edge: 1 normal, 2 pressed, 3 disabled, 4 hot; the extra
  images: the same four arrows and 5 the size grip;
- scroll bar (23 frames): 1 left arrow, 5 right, 9 up, 13 down, each
  followed by its pressed frame, then disabled and hot; tracks 1 enabled,
  3 disabled; thumbs 1 normal, 2 dragged, 3 hot;
- tabs: 1 normal, 2 focused; menu item: 1 normal (transparent), 2 holds the
  separator in its bottom rows, 4 selected; up-down: 1..4 first button,
  5..8 second (normal, pressed, disabled, hot).
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vec                                    # noqa: E402
from vec import Pic, rect, rrect, circle, ellipse, poly, path, lin, rad, txt, heart_path  # noqa: E402
from make_pictures import write_bmp           # noqa: E402

# palette
WINE = ("#a8204c", "#6e0c2c", "#3c0416")       # caption, active
ASH = ("#a88890", "#806068", "#5a4048")        # caption, inactive
GOLD = ("#fff0b0", "#e0b040", "#9a6a10")
FACE = "#f4ece6"
FACE_LIGHT = "#fffaf6"
SHADOW = "#a08c8c"
DARK = "#5a3c46"
INK = "#2a0a18"
MAG = "#ff00ff"

CAPTION_H = 28
EDGE = 4


def strip(work, name, frames, fw, fh, draw, vertical=False, transparent=False):
    """Draw `frames` frames with draw(p, x0, y0, k) (k from 1) into one strip."""
    w = fw if vertical else fw * frames
    h = fh * frames if vertical else fh
    p = Pic(w, h, "none")
    for k in range(1, frames + 1):
        x0 = 0 if vertical else (k - 1) * fw
        y0 = (k - 1) * fh if vertical else 0
        draw(p, x0, y0, k)
    png = os.path.join(work, name + ".png")
    p.render(png)
    return png


def hline(p, x, y, w, color, opacity=1.0):
    p.fill(rect(x, y, w, 1), color, opacity=opacity)


def vline(p, x, y, h, color, opacity=1.0):
    p.fill(rect(x, y, 1, h), color, opacity=opacity)


def bevel(p, x, y, w, h, face, light=FACE_LIGHT, dark=SHADOW, outer=DARK, sunken=False):
    p.fill(rect(x, y, w, h), outer)
    p.fill(rect(x + 1, y + 1, w - 2, h - 2), face)
    a, b = (dark, light) if sunken else (light, dark)
    hline(p, x + 1, y + 1, w - 2, a)
    vline(p, x + 1, y + 1, h - 2, a)
    hline(p, x + 1, y + h - 2, w - 2, b)
    vline(p, x + w - 2, y + 1, h - 2, b)


def arrow(p, cx, cy, direction, size, color):
    s = size
    pts = {"up": [(cx - s, cy + s / 2.0), (cx + s, cy + s / 2.0), (cx, cy - s / 2.0)],
           "down": [(cx - s, cy - s / 2.0), (cx + s, cy - s / 2.0), (cx, cy + s / 2.0)],
           "left": [(cx + s / 2.0, cy - s), (cx + s / 2.0, cy + s), (cx - s / 2.0, cy)],
           "right": [(cx - s / 2.0, cy - s), (cx - s / 2.0, cy + s), (cx + s / 2.0, cy)]}[direction]
    p.fill(poly(pts), color)


# ------------------------------------------------------------- window frame

def caption_ramp(k):
    return WINE if k == 1 else ASH


def draw_top(p, x0, y0, k):
    r = caption_ramp(k)
    p.fill(rect(x0, y0, 160, CAPTION_H), lin(0, y0, 0, y0 + CAPTION_H, r[0], r[1], r[2]))
    p.fill(rect(x0, y0 + 1, 160, 11), "#ffffff", opacity=0.12)
    hline(p, x0, y0, 160, "#ffffff", 0.35)
    hline(p, x0, y0 + CAPTION_H - 2, 160, GOLD[1] if k == 1 else "#c0a0a8")
    hline(p, x0, y0 + CAPTION_H - 1, 160, "#3a0414" if k == 1 else "#4a3a40")


def draw_bottom(p, x0, y0, k):
    r = caption_ramp(k)
    p.fill(rect(x0, y0, 160, EDGE), r[2])
    hline(p, x0, y0, 160, r[1])
    hline(p, x0, y0 + 1, 160, GOLD[2] if k == 1 else "#8a7078")
    hline(p, x0, y0 + EDGE - 1, 160, "#1a0008")


def draw_side(left):
    def d(p, x0, y0, k):
        r = caption_ramp(k)
        h = 80
        p.fill(rect(x0, y0, EDGE, CAPTION_H), lin(0, 0, 0, CAPTION_H, r[0], r[1], r[2]))
        p.fill(rect(x0, y0 + CAPTION_H, EDGE, h - CAPTION_H), r[2])
        outer, inner = (x0, x0 + EDGE - 1) if left else (x0 + EDGE - 1, x0)
        vline(p, outer, y0, h, "#1a0008")
        vline(p, inner, y0 + CAPTION_H, h - CAPTION_H, GOLD[2] if k == 1 else "#8a7078")
        vline(p, x0 + (1 if left else 2), y0 + CAPTION_H, h - CAPTION_H, r[1])
        hline(p, x0, y0 + CAPTION_H - 2, EDGE, GOLD[1] if k == 1 else "#c0a0a8")
        hline(p, x0, y0 + CAPTION_H - 1, EDGE, "#3a0414")
        hline(p, x0, y0, EDGE, "#ffffff", 0.35)
    return d


def draw_textback(p, x0, y0, k):
    b = rrect(x0 + 1, y0 + 4, 28, CAPTION_H - 9, 7)
    p.fill(b, "#000000" if k == 1 else "#3a2a30", opacity=0.35)
    p.stroke(b, GOLD[1] if k == 1 else "#c0a0a8", 1, opacity=0.6)


def caption_button(kind):
    def d(p, x0, y0, k):
        # k: 1 normal, 2 pressed, 3 hot, 4 inactive
        w, h = 21, 20
        base = {1: ("#c83a64", "#8a1238", "#500420"), 2: ("#5a0420", "#7a0c30", "#9a1a44"),
                3: ("#f06088", "#b01c4c", "#6a0628"), 4: ("#b898a0", "#8a6a74", "#64484e")}[k]
        if kind == "close" and k in (1, 3):
            base = {1: ("#e85a5a", "#b01818", "#600606"), 3: ("#ff8a8a", "#d83030", "#800a0a")}[k]
        b = rrect(x0 + 0.5, y0 + 0.5, w - 1, h - 1, 4)
        p.fill(b, lin(0, y0, 0, y0 + h, *base))
        p.stroke(b, GOLD[1] if k != 4 else "#d0c0c4", 1)
        if k != 2:
            p.fill(rrect(x0 + 2, y0 + 2, w - 4, 7, 3), "#ffffff", opacity=0.22)
        g = "#ffffff" if k != 4 else "#f0e4e8"
        cx, cy = x0 + w / 2.0 + (1 if k == 2 else 0), y0 + h / 2.0 + (1 if k == 2 else 0)
        if kind == "close":
            p.stroke([path("M %s %s L %s %s" % (cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5)),
                      path("M %s %s L %s %s" % (cx + 4.5, cy - 4.5, cx - 4.5, cy + 4.5))], g, 2.2)
        elif kind == "max":
            p.fill(rect(int(cx) - 5, int(cy) - 5, 11, 3), g)
            p.stroke(rect(int(cx) - 5, int(cy) - 5, 11, 10), g, 1.2)
        elif kind == "restore":
            p.stroke(rect(int(cx) - 2, int(cy) - 6, 8, 7), g, 1.1)
            p.fill(rect(int(cx) - 6, int(cy) - 2, 9, 8), base[1])
            p.stroke(rect(int(cx) - 6, int(cy) - 2, 9, 8), g, 1.2)
            p.fill(rect(int(cx) - 6, int(cy) - 2, 9, 2), g)
        elif kind == "min":
            p.fill(rect(int(cx) - 5, int(cy) + 3, 10, 3), g)
    return d


def draw_sysicon(p, x0, y0, k):
    p.fill(heart_path(x0 + 8, y0 + 8, 15, 14), rad(x0 + 6, y0 + 6, 10, 10, "#ffb0c0", "#e0103a", "#700018"))


# ------------------------------------------------------------- controls

BTN_FRAMES = {1: ("#fffaf6", "#f4e2e6", "#dcc2c8"), 2: ("#c8a4ae", "#e0c8ce", "#f0e0e4"),
              3: ("#f4f0ee", "#ebe4e2", "#e0d8d6"), 4: ("#fffcf0", "#fbe6b8", "#f0c880"),
              5: ("#fffaf6", "#f4e2e6", "#dcc2c8")}


def draw_button(p, x0, y0, k):
    w, h = 40, 24
    b = rrect(x0 + 0.5, y0 + 0.5, w - 1, h - 1, 4)
    p.fill(b, lin(0, y0, 0, y0 + h, *BTN_FRAMES[k]))
    edge = {1: "#8a4a5e", 2: "#6a1a38", 3: "#c0b0b4", 4: "#b07810", 5: "#8a1238"}[k]
    p.stroke(b, edge, 1.2 if k != 5 else 2.2)
    if k in (1, 4, 5):
        p.fill(rect(x0 + 3, y0 + 2, w - 6, 1), "#ffffff", opacity=0.9)


def draw_check(radio):
    def d(p, x0, y0, k):
        s = 13
        dis = k >= 3
        checked = k in (2, 4)
        face = ("#fffaf8", "#f0dce2") if not dis else ("#ece6e6", "#e0dada")
        edge = "#7a2a44" if not dis else "#b0a4a8"
        if radio:
            c = circle(x0 + 6.5, y0 + 6.5, 5.8)
            p.fill(c, lin(0, y0, 0, y0 + s, *face))
            p.stroke(c, edge, 1.2)
            if checked:
                p.fill(circle(x0 + 6.5, y0 + 6.5, 2.8), rad(x0 + 5.5, y0 + 5.5, 4, 4,
                                                         "#ff8ab0", "#a8103c") if not dis else "#a89ca0")
        else:
            b = rrect(x0 + 0.5, y0 + 0.5, s - 1, s - 1, 2)
            p.fill(b, lin(0, y0, 0, y0 + s, *face))
            p.stroke(b, edge, 1.2)
            if checked:
                p.stroke(path("M %s %s L %s %s L %s %s" % (x0 + 3, y0 + 6.5, x0 + 5.5, y0 + 9,
                                                          x0 + 10, y0 + 3.5)),
                         "#a8103c" if not dis else "#a89ca0", 2)
    return d


def draw_tab(p, x0, y0, k):
    w, h = 30, 22
    sel = k == 2
    face = ("#fffaf6", "#f4ece6") if sel else ("#f0dfe4", "#e2c8d0")
    b = path("M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Z" % (
        x0 + 0.5, y0 + h, x0 + 0.5, y0 + 5, x0 + 0.5, y0 + 0.5, x0 + 5, y0 + 0.5,
        x0 + w - 5, y0 + 0.5, x0 + w - 0.5, y0 + 0.5, x0 + w - 0.5, y0 + 5, x0 + w - 0.5, y0 + h))
    p.fill(b, lin(0, y0, 0, y0 + h, *face))
    p.stroke(b, "#8a4a5e", 1)
    if sel:
        p.fill(rect(x0 + 3, y0 + 1, w - 6, 2), GOLD[1])
    else:
        hline(p, x0, y0 + h - 1, w, "#8a4a5e")


def draw_tabborder(p, x0, y0, k):
    w, h = 20, 20
    p.fill(rect(x0, y0, w, 5), FACE)
    for (x, y, ww, hh, c) in ((0, 0, w, 1, "#8a4a5e"), (0, 0, 1, h, "#8a4a5e"), (w - 1, 0, 1, h, "#5a2a3a"),
                              (0, h - 1, w, 1, "#5a2a3a"), (1, 1, w - 2, 1, "#ffffff"), (1, 1, 1, h - 2, "#ffffff"),
                              (w - 2, 1, 1, h - 2, SHADOW), (1, h - 2, w - 2, 1, SHADOW)):
        p.fill(rect(x0 + x, y0 + y, ww, hh), c)
    # The page frame is drawn from bands 4 pixels wide (5 at the top): everything inside the two
    # outer rings is the page's face, so no transparent magenta shows along the page.
    p.fill(rect(x0 + 2, y0 + 2, w - 4, h - 4), FACE)


def draw_thumb(shape):
    def d(p, x0, y0, k):
        horiz = shape in ("horz", "up", "down")
        w, h = (11, 21) if horiz else (21, 11)
        face = {1: GOLD, 2: ("#fff6c8", "#f0c050", "#b07a10"), 3: ("#eeeeee", "#d8d0d0", "#b8b0b0"),
                4: ("#fffad8", "#f8d060", "#c08a20"), 5: GOLD}[k]
        x1, y1, x2, y2 = x0 + 0.5, y0 + 0.5, x0 + w - 0.5, y0 + h - 0.5
        if shape == "horz" or shape == "vert":
            s = rrect(x1, y1, w - 1, h - 1, 2.5)
        elif shape == "down":
            s = poly([(x1, y1), (x2, y1), (x2, y2 - 5), (x0 + w / 2.0, y2), (x1, y2 - 5)])
        elif shape == "up":
            s = poly([(x1, y1 + 5), (x0 + w / 2.0, y1), (x2, y1 + 5), (x2, y2), (x1, y2)])
        elif shape == "right":
            s = poly([(x1, y1), (x2 - 5, y1), (x2, y0 + h / 2.0), (x2 - 5, y2), (x1, y2)])
        else:
            s = poly([(x1 + 5, y1), (x2, y1), (x2, y2), (x1 + 5, y2), (x1, y0 + h / 2.0)])
        p.fill(s, lin(x0, y0, x0 + w, y0 + h, *face))
        p.stroke(s, "#6a4000", 1)
    return d


def draw_combobtn(p, x0, y0, k):
    w, h = 17, 21
    face = {1: ("#fff0f4", "#e8c8d2", "#d0a8b4"), 2: ("#c8a0ac", "#dcbcc6", "#ecd6dc"),
            3: ("#eeeaea", "#e2dcdc", "#d6d0d0"), 4: ("#fff8e8", "#f8dca8", "#e8b870")}[k]
    p.fill(rect(x0, y0 + 1, w - 1, h - 2), lin(0, y0, 0, y0 + h, *face))
    vline(p, x0, y0 + 1, h - 2, "#8a4a5e")
    hline(p, x0, y0 + 1, w - 1, "#ffffff", 0.8)
    hline(p, x0, y0 + h - 2, w - 1, SHADOW)


def draw_sunkedge(p, x0, y0, k):
    w, h = 20, 21
    p.fill(rect(x0, y0, w, h), "#ffffff" if k != 3 else "#f0ecec")
    edge = {1: "#8a4a5e", 2: "#6a1a38", 3: "#c0b0b4", 4: "#b07810"}[k]
    for (x, y, ww, hh) in ((0, 0, w, 1), (0, 0, 1, h), (w - 1, 0, 1, h), (0, h - 1, w, 1)):
        p.fill(rect(x0 + x, y0 + y, ww, hh), edge)
    hline(p, x0 + 1, y0 + 1, w - 2, "#e0d0d4")
    vline(p, x0 + 1, y0 + 1, h - 2, "#e0d0d4")


def draw_extra(p, x0, y0, k):
    if k <= 4:
        col = {1: INK, 2: "#ffffff", 3: "#b0a4a8", 4: "#8a1238"}[k]
        arrow(p, x0 + 6, y0 + 6.5, "down", 4, col)
    else:
        for i in range(3):
            for j in range(i + 1):
                p.fill(rect(x0 + 9 - 3 * j, y0 + 3 + 3 * i, 2, 2), SHADOW)


def draw_groupbox(p, x0, y0, k):
    w, h = 30, 30
    b = rrect(x0 + 1.5, y0 + 1.5, w - 3, h - 3, 5)
    p.fill(b, FACE)
    p.stroke(b, "#b08a98", 1)
    p.stroke(rrect(x0 + 2.5, y0 + 2.5, w - 5, h - 5, 4), "#ffffff", 1, opacity=0.8)


def draw_groupedge(p, x0, y0, k):
    w, h = 30, 30
    b = rrect(x0 + 1.5, y0 + 1.5, w - 3, h - 3, 5)
    p.stroke(b, "#b08a98" if k == 1 else "#d0c0c4", 1)


def draw_menubar(p, x0, y0, k):
    w, h = 40, 20
    r = ("#5a0a2a", "#3c0418", "#2a0210") if k == 1 else ("#7a6068", "#5a4450", "#463640")
    p.fill(rect(x0, y0, w, h), lin(0, y0, 0, y0 + h, *r))
    hline(p, x0, y0, w, GOLD[2] if k == 1 else "#8a7078")
    hline(p, x0, y0 + h - 1, w, "#1a0008")


def draw_menuitem(p, x0, y0, k):
    w, h = 40, 20
    if k in (4, 5):
        b = rrect(x0 + 1.5, y0 + 1.5, w - 3, h - 3, 4)
        p.fill(b, lin(0, y0, 0, y0 + h, "#c83a64", "#9a1a44", "#6e0c2c"))
        p.stroke(b, GOLD[1], 1)
    elif k == 2:
        hline(p, x0 + 2, y0 + 15, w - 4, "#c0a8b0")
        hline(p, x0 + 2, y0 + 16, w - 4, "#ffffff")


def draw_menubg(p, x0, y0, k):
    w, h = 40, 40
    p.fill(rect(x0, y0, w, h), "#fbf5f2")
    for (x, y, ww, hh, c) in ((0, 0, w, 1, "#3c0416"), (0, 0, 1, h, "#3c0416"), (w - 1, 0, 1, h, "#3c0416"),
                              (0, h - 1, w, 1, "#3c0416"), (1, 1, w - 2, 1, GOLD[1]), (1, 1, 1, h - 2, GOLD[1]),
                              (w - 2, 1, 1, h - 2, GOLD[2]), (1, h - 2, w - 2, 1, GOLD[2]),
                              (2, 2, w - 4, 1, "#6e0c2c"), (2, 2, 1, h - 4, "#6e0c2c"),
                              (w - 3, 2, 1, h - 4, "#6e0c2c"), (2, h - 3, w - 4, 1, "#6e0c2c")):
        p.fill(rect(x0 + x, y0 + y, ww, hh), c)


SB_DIRS = {1: "left", 5: "right", 9: "up", 13: "down"}


def draw_scrollbar(p, x0, y0, k):
    s = 16
    group = (k - 1) // 4 * 4 + 1
    state = (k - 1) % 4 + 1 if k <= 16 else 1
    if k > 16:
        bevel(p, x0, y0, s, s, FACE)
        return
    face = {1: "#f0dfe4", 2: "#c8a0ac", 3: "#ece6e6", 4: "#fbe6b8"}[state]
    bevel(p, x0, y0, s, s, face, sunken=state == 2)
    col = {1: INK, 2: "#ffffff", 3: "#b0a4a8", 4: "#8a1238"}[state]
    d = 1 if state == 2 else 0
    arrow(p, x0 + 8 + d, y0 + 8 + d, SB_DIRS[group], 3.5, col)


def draw_track(vertical):
    def d(p, x0, y0, k):
        s = 16
        col = ("#e8d6dc", "#f4e8ec") if k != 3 else ("#efeaea", "#f4f0f0")
        p.fill(rect(x0, y0, s, s), lin(x0, y0, x0 + s, y0, *col) if vertical else lin(0, y0, 0, y0 + s, *col))
        if vertical:
            vline(p, x0, y0, s, "#d0b8c0")
        else:
            hline(p, x0, y0, s, "#d0b8c0")
    return d


def draw_sthumb(vertical):
    def d(p, x0, y0, k):
        s = 16
        face = {1: ("#fff0f4", "#e8c8d2", "#c8a0ae"), 2: ("#e0b8c4", "#c890a2", "#a86078"),
                3: ("#fff8e8", "#f8dca8", "#e0b070")}[k]
        b = rrect(x0 + 0.5, y0 + 0.5, s - 1, s - 1, 3)
        p.fill(b, lin(x0, y0, x0 + s, y0, *face) if vertical else lin(0, y0, 0, y0 + s, *face))
        p.stroke(b, "#8a4a5e", 1)
        for i in (-3, 0, 3):
            if vertical:
                hline(p, x0 + 5, y0 + 8 + i, 6, "#8a4a5e", 0.6)
            else:
                vline(p, x0 + 8 + i, y0 + 5, 6, "#8a4a5e", 0.6)
    return d


def draw_progress(p, x0, y0, k):
    w, h = 20, 16
    if k == 1:
        bevel(p, x0, y0, w, h, "#fbf3f0", sunken=True)
    else:
        p.fill(rect(x0 + 2, y0 + 2, w - 4, h - 4), lin(0, y0, 0, y0 + h, "#ff8ab0", "#c8184c", "#800a30"))


def draw_chunk(p, x0, y0, k):
    p.fill(rect(x0, y0, 7, 10), lin(0, y0, 0, y0 + 10, "#ff8ab0", "#c8184c", "#800a30"))


def draw_updown(vertical):
    def d(p, x0, y0, k):
        w, h = (16, 11) if vertical else (11, 16)
        state = (k - 1) % 4 + 1
        face = {1: "#f0dfe4", 2: "#c8a0ac", 3: "#ece6e6", 4: "#fbe6b8"}[state]
        bevel(p, x0, y0, w, h, face, sunken=state == 2)
    return d


def draw_updown_glyph(vertical):
    def d(p, x0, y0, k):
        w, h = (9, 5) if vertical else (5, 9)
        state = (k - 1) % 4 + 1
        first = k <= 4
        col = {1: INK, 2: "#ffffff", 3: "#b0a4a8", 4: "#8a1238"}[state]
        if vertical:
            arrow(p, x0 + 4.5, y0 + 2.5, "up" if first else "down", 4, col)
        else:
            arrow(p, x0 + 2.5, y0 + 4.5, "left" if first else "right", 4, col)
    return d


def draw_header(p, x0, y0, k):
    w, h = 20, 20
    face = ("#fffaf6", "#efe0e4", "#dcc4cc") if k != 2 else ("#dcc4cc", "#efe0e4", "#fffaf6")
    p.fill(rect(x0, y0, w, h), lin(0, y0, 0, y0 + h, *face))
    hline(p, x0, y0 + h - 1, w, "#8a4a5e")
    vline(p, x0 + w - 1, y0 + 3, h - 6, "#b08a98")
    vline(p, x0, y0 + 3, h - 6, "#ffffff")


def draw_status(p, x0, y0, k):
    w, h = 20, 20
    if k == 3:
        p.fill(rect(x0, y0, w, h), FACE)
    else:
        bevel(p, x0, y0, w, h, FACE, outer=FACE, sunken=k == 1)


# ------------------------------------------------------------- description

INI = """; Zelmora Rose: the skin of the game's windows.
; Images are 24-bit BMP members of the same skin archive; magenta is transparent.

[TitlebarSkin]
SkinName=Zelmora Rose

[Personality]
Left=left.bmp
LeftTopHeight=28
LeftBotHeight=4
LeftFrame=2
LeftStretch=1
LeftTrans=0
Right=right.bmp
RightTopHeight=28
RightBotHeight=4
RightFrame=2
RightStretch=1
RightTrans=0
Top=top.bmp
TopTopHeight=40
TopBotHeight=40
TopFrame=2
TopStretch=1
TopTrans=0
Bottom=bottom.bmp
BottomTopHeight=4
BottomBotHeight=4
BottomFrame=2
BottomStretch=1
BottomTrans=0
TextBack=textback.bmp
TextShift=30
TextShiftVert=0
TextRightClip=82
TextAlignment=0
Textbackground=0
TXTBackleft=8
TXTBackRight=8
ActiveTextR=255
ActiveTextG=240
ActiveTextB=200
InActiveTextR=235
InActiveTextG=220
InActiveTextB=225
menuBar=menubar.bmp
TileMenu=1
TileLeftMenu=4
TileRightMenu=4

[Fonts]
FontHeight=14

[Colours]
WindowText=32 10 24
ButtonFace=244 236 230
Scrollbar=232 222 218
HilightText=255 255 255
Hilight=154 26 68
Menubar=60 4 24
Menu=251 245 242
MenuText=42 10 24
ButtonText=42 10 24
ButtonHilight=255 255 255
Buttonlight=250 244 240
ButtonShadow=160 140 140
ButtonDkShadow=90 60 70
MenuBarText=255 236 200
TitleTextActive=255 240 200
TitleTextNoActive=235 220 225

[Button0]
; close
ButtonImage=btnclose.bmp
Action=0
Align=1
Xcoord=27
Ycoord=4
Visibility=0
frame=4

[Button1]
; maximise, shown while the window is not maximised
ButtonImage=btnmax.bmp
Action=1
Align=1
Xcoord=50
Ycoord=4
Visibility=2
frame=4

[Button2]
; restore, shown while the window is maximised
ButtonImage=btnrestore.bmp
Action=1
Align=1
Xcoord=50
Ycoord=4
Visibility=1
frame=4

[Button3]
; minimise
ButtonImage=btnmin.bmp
Action=2
Align=1
Xcoord=73
Ycoord=4
Visibility=0
frame=4

[Button4]
; system menu: shows the window's icon
ButtonImage=sysicon.bmp
Action=3
Align=0
Xcoord=6
Ycoord=6
Visibility=0
frame=1

[Buttons]
Bitmap=button.bmp
CheckButton=check.bmp
RadioButton=radio.bmp
CheckButtonFrame=4
RadioButtonFrame=4
LeftWidth=5
RightWidth=5
TopHeight=5
BottomHeight=5
Trans=1
Tile=0
NormalColour2=42 10 24
MouseOverColour2=110 12 44
PressedColour2=42 10 24

[Progress]
Bitmap=progress.bmp
Chunk=chunk.bmp
Style=0
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[GroupBoxEdge]
Image=groupedge.bmp
LeftWidth=6
RightWidth=6
TopHeight=6
BottomHeight=6
Trans=1

[GroupBox]
Image=groupbox.bmp
LeftWidth=6
RightWidth=6
TopHeight=6
BottomHeight=6
Trans=1
BackgroundAlignment=0
BackgroundLeftShift=0
BackgroundRightShift=0

[Tabs]
Image=tab.bmp
Border=tabborder.bmp
LeftWidth=5
RightWidth=5
TopHeight=5
BottomHeight=2
Trans=1
Tile=0
NormalColour2=90 40 60
MouseOverColour2=42 10 24

[StatusBarEdges]
Image=statusbar.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0

[ComboButton]
Image=combobtn.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=1

[SunkEdge]
Image=sunkedge.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0

[ExtraImages]
Image=extra.bmp
Trans=1

[Headerbar]
Image=header.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0

[MenuItem]
Image=menuitem.bmp
LeftWidth=4
RightWidth=4
TopHeight=3
BottomHeight=3
Trans=1
Tile=0

[MenuBackground]
Image=menubg.bmp
LeftWidth=3
RightWidth=3
TopHeight=3
BottomHeight=3
Trans=0
Tile=1

[Scrollbar]
Image=scrollbar.bmp
Trans=0

[HorzScroll]
Image=hscroll.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0
Tile=0

[VertScroll]
Image=vscroll.bmp
LeftWidth=2
RightWidth=2
TopHeight=2
BottomHeight=2
Trans=0
Tile=0

[HorzScrollThumb]
Image=hthumb.bmp
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1

[VertScrollThumb]
Image=vthumb.bmp
LeftWidth=4
RightWidth=4
TopHeight=4
BottomHeight=4
Trans=1

[Trackbar.ThumbHorz]
Image=thumbh.bmp
Trans=1

[Trackbar.ThumbVert]
Image=thumbv.bmp
Trans=1

[Trackbar.ThumbLeft]
Image=thumbleft.bmp
Trans=1

[Trackbar.ThumbRight]
Image=thumbright.bmp
Trans=1

[Trackbar.ThumbUp]
Image=thumbup.bmp
Trans=1

[Trackbar.ThumbDown]
Image=thumbdown.bmp
Trans=1

[UpDown.Horz]
Image=updownh.bmp
GlyphImage=updownhglyph.bmp
Trans=1

[UpDown.Vert]
Image=updownv.bmp
GlyphImage=updownvglyph.bmp
Trans=1
"""

# name, frames, frame w, frame h, draw, vertical stack, transparent
PARTS = [
    ("top", 2, 160, CAPTION_H, draw_top, True, False),
    ("bottom", 2, 160, EDGE, draw_bottom, True, False),
    ("left", 2, EDGE, 80, draw_side(True), False, False),
    ("right", 2, EDGE, 80, draw_side(False), False, False),
    ("textback", 2, 30, CAPTION_H, draw_textback, False, True),
    ("btnclose", 4, 21, 20, caption_button("close"), False, True),
    ("btnmax", 4, 21, 20, caption_button("max"), False, True),
    ("btnrestore", 4, 21, 20, caption_button("restore"), False, True),
    ("btnmin", 4, 21, 20, caption_button("min"), False, True),
    ("sysicon", 1, 16, 16, draw_sysicon, False, True),
    ("button", 5, 40, 24, draw_button, False, True),
    ("check", 4, 13, 13, draw_check(False), False, True),
    ("radio", 4, 13, 13, draw_check(True), False, True),
    ("tab", 5, 30, 22, draw_tab, False, True),
    ("tabborder", 1, 20, 20, draw_tabborder, False, False),
    ("thumbh", 5, 11, 21, draw_thumb("horz"), False, True),
    ("thumbv", 5, 21, 11, draw_thumb("vert"), False, True),
    ("thumbup", 5, 11, 21, draw_thumb("up"), False, True),
    ("thumbdown", 5, 11, 21, draw_thumb("down"), False, True),
    ("thumbleft", 5, 21, 11, draw_thumb("left"), False, True),
    ("thumbright", 5, 21, 11, draw_thumb("right"), False, True),
    ("combobtn", 4, 17, 21, draw_combobtn, False, False),
    ("sunkedge", 4, 20, 21, draw_sunkedge, False, False),
    ("extra", 5, 12, 12, draw_extra, False, True),
    ("groupbox", 1, 30, 30, draw_groupbox, False, False),
    ("groupedge", 2, 30, 30, draw_groupedge, False, False),
    ("menubar", 2, 40, 20, draw_menubar, False, False),
    ("menuitem", 5, 40, 20, draw_menuitem, False, False),
    ("menubg", 1, 40, 40, draw_menubg, False, False),
    ("scrollbar", 23, 16, 16, draw_scrollbar, False, False),
    ("hscroll", 4, 16, 16, draw_track(False), False, False),
    ("vscroll", 4, 16, 16, draw_track(True), False, False),
    ("hthumb", 3, 16, 16, draw_sthumb(False), False, True),
    ("vthumb", 3, 16, 16, draw_sthumb(True), False, True),
    ("progress", 2, 20, 16, draw_progress, False, False),
    ("chunk", 1, 8, 10, draw_chunk, False, False),
    ("updownh", 8, 11, 16, draw_updown(False), False, False),
    ("updownhglyph", 8, 5, 9, draw_updown_glyph(False), False, False),
    ("updownv", 8, 16, 11, draw_updown(True), False, False),
    ("updownvglyph", 8, 9, 5, draw_updown_glyph(True), False, False),
    ("header", 5, 20, 20, draw_header, False, False),
    ("statusbar", 3, 20, 20, draw_status, False, False),
]


def contact_sheet(res, out, work):
    """Every skin image at up to three times its size on a grey ground (magenta
    shows where the engine draws nothing), with its name and frame layout:
    resources/contact-sheet-skin.png."""
    args = ["montage", "-font", vec.font("sansb"), "-pointsize", "11", "-fill", "#f0f0f0",
            "-background", "#505058"]
    for name, frames, fw, fh, _, vertical, _ in PARTS:
        big = os.path.join(work, "sheet-" + name + ".png")
        vec.run([os.path.join(out, name + ".bmp"), "-filter", "point", "-resize", "300%", big])
        label = "%s.bmp  %d x %dx%d%s" % (name, frames, fw, fh, " stacked" if vertical else "")
        args += ["-label", label, big]
    tmp = os.path.join(work, "sheet.png")
    vec.run(args + ["-geometry", "420x170>+10+10", "-tile", "4x", tmp])
    vec.run([tmp, "-strip", "-define", "png:exclude-chunks=date,time", "+set", "date:create",
             "+set", "date:modify", "PNG24:" + os.path.join(res, "contact-sheet-skin.png")])


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    out = os.path.join(res, "skin")
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    work = tempfile.mkdtemp(prefix="skin-")
    try:
        for name, frames, fw, fh, draw, vertical, transparent in PARTS:
            png = strip(work, name, frames, fw, fh, draw, vertical, transparent)
            # every part is keyed: whatever a part leaves unpainted is magenta
            write_bmp(png, os.path.join(out, name + ".bmp"), True)
        with open(os.path.join(out, "skin.ini"), "w", newline="\r\n") as f:
            f.write(INI)
        contact_sheet(res, out, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
