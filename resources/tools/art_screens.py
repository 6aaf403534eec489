"""Design-screen artwork (800 x 600 backdrops, overlays, the button strip,
pay table, help, feature title cards, top ten, roulette board and wheel).

Positions follow the game's fixed layout: the reel window at x 25..775,
y 75..505 (85..505 with the jackpot bar, which then takes y 37..82 above
it), the button panel at y 510. Everything the player reads or clicks above
the reels stands in the top bar, y 0..31, clear of that band: the help and
shape buttons, the info bar values at y 8 (bet x 236, win x 454, credits
x 560), the best-win badge's place (x 358..440) and the logo (x 650..800,
where the Mega spins overlay covers it during the feature). The payline
buttons are the numbered tabs in the strips left and right of the reels
(x 0..23 and 777..800).
"""

import math
import textwrap
from vec import (Pic, Shape, txt, path, rect, rrect, ellipse, circle, poly, line, polyline,
                 heart_path, star_points, lin, rad, fmt, font)
from art_symbols import rays, sparkle, about, draw_pip

SW, SH = 800, 600
GOLD_RIM = lin(0, 0, 0, 600, "#fff6c0", "#e0a820", "#8a5a00", "#f0c040", "#6a4000")
GOLD_TXT = ("#fffbd0", "#ffd030", "#a06000")

REEL_X1, REEL_Y1, REEL_X2, REEL_Y2 = 25, 75, 775, 505
TAB_SLOT_Y1, TAB_SLOT_Y2 = 62, 142
PANEL_TOP = 510

TOP_BAR_H = 31
PAYLINE_TOPS = {
    1: 310, 2: 149, 3: 470, 4: 257, 5: 363, 6: 175, 7: 202, 8: 443, 9: 390, 10: 416,
    11: 230, 12: 335, 13: 284, 14: 230, 15: 443, 16: 175, 17: 202, 18: 416, 19: 335,
    20: 149, 21: 284, 22: 363, 23: 257, 24: 390, 25: 470}
PAYLINE_TAB_W = 23
# the three info boxes of the top bar: label, box x1, x2 (the value is written at x1 + 8)
INFO_FIELDS = (("BET", 228, 352), ("WIN", 446, 546), ("CREDITS", 552, 646))
INFO_Y1, INFO_Y2 = 5, 30
# the shape buttons right of the help button (their click areas are the same)
SHAPE_BUTTONS = ((88, "5 \u00d7 3"), (134, "6 \u00d7 3"), (180, "6 \u00d7 4"))
SHAPE_W, SHAPE_Y, SHAPE_H = 43, 5, 24

_LINE_BGR = {1: "FF6666", 18: "FF6666", 2: "9966CC", 4: "9966CC", 23: "9966CC", 24: "9966CC",
             3: "996699", 5: "6666CC", 19: "6666CC", 6: "999966", 17: "999966", 21: "999966",
             7: "CC9933", 8: "999999", 9: "CC6699", 10: "666666", 11: "6699CC", 13: "6699CC",
             16: "6699CC", 12: "CC9966", 14: "993366", 15: "669999", 20: "669999",
             22: "CC9900", 25: "CCCC66"}


def line_rgb(n):
    """Payline colour as #RRGGBB (the table holds blue-green-red values)."""
    b = _LINE_BGR[n]
    return "#" + b[4:6] + b[2:4] + b[0:2]


THEMES = {
    "main": dict(bg=("#701440", "#3c0824", "#12020a"), motif="heart", motif_col="#ff80b0",
                 bar=("#2a0418", "#12010a"), rim=GOLD_RIM),
    "feature": dict(bg=("#4a2aa0", "#1e0e58", "#070320"), motif="gem", motif_col="#90f0ff",
                    bar=("#1a0a48", "#080220"), rim=GOLD_RIM),
    "feature2": dict(bg=("#2080b8", "#0a3860", "#021424"), motif="gem", motif_col="#e0fcff",
                     bar=("#062a48", "#01101e"), rim=lin(0, 0, 0, 600, "#ffffff", "#a8e8ff",
                                                          "#3a88b8", "#d8f8ff", "#1a5070")),
}


def gem_shape(x, y, s):
    return poly([(x - s * 0.5, y - s * 0.15), (x - s * 0.28, y - s * 0.45), (x + s * 0.28, y - s * 0.45),
                 (x + s * 0.5, y - s * 0.15), (x, y + s * 0.5)])


def motif_layer(p, theme, w=SW, h=SH, opacity=0.09):
    shapes = []
    for j in range(0, h // 44 + 2):
        for i in range(0, w // 48 + 2):
            x = 12 + i * 48 + (24 if j % 2 else 0)
            y = 10 + j * 44
            if theme["motif"] == "heart":
                shapes.append(heart_path(x, y, 15, 14))
            else:
                shapes.append(gem_shape(x, y, 16))
    p.fill(shapes, theme["motif_col"], opacity=opacity)


def outlined(p, x, y, s, fnt, size, paint, outline="#1a0008", ow=1.8, anchor="c", kern=None,
             shadow=True):
    t = txt(p, x, y, s, fnt, size, anchor, kern)
    if shadow:
        p.shadow(t, 2, 2, 1.5, 0.55)
    p.shape(t, paint, outline=outline, ow=ow)
    return t


def gold_text(p, x, y, s, fnt, size, anchor="c", kern=None, outline="#2a1000", ow=1.8):
    return outlined(p, x, y, s, fnt, size, lin(0, y - size * 0.6, 0, y + size * 0.6, *GOLD_TXT),
                    outline, ow, anchor, kern)


def logo(p, cx, cy):
    """The game's name in one line for the top bar: "Quintessa" between two hearts."""
    gold_text(p, cx + 4, cy, "Quintessa", "timesbi", 24, ow=1.8)
    for dx in (-62, 66):
        p.shape(heart_path(cx + dx, cy + 2, 13, 12),
                rad(cx + dx - 2, cy, 9, 9, "#ffb0c8", "#e0103a"), outline="#3a0010", ow=1)


def info_fields(p):
    """The BET, WIN and CREDITS boxes of the top bar, each title a small legend
    on the box's upper edge, the game's value inside from y 8."""
    for label, x1, x2 in INFO_FIELDS:
        box = rrect(x1, INFO_Y1, x2 - x1, INFO_Y2 - INFO_Y1, 6)
        p.fill(box, "#000000", opacity=0.6, blur=2, dx=1, dy=2)
        p.fill(box, lin(0, INFO_Y1, 0, INFO_Y2, "#050108", "#1c0a22"))
        p.stroke(box, lin(0, INFO_Y1, 0, INFO_Y2, "#fff0a0", "#c08a20", "#6a4000"), 1.4)
        t = txt(p, x2 - 6, INFO_Y1 + 1, label, "arialb", 6.5, anchor="e", kern=0.8)
        p.fill(rect(x2 - 10 - len(label) * 6, INFO_Y1 - 3, len(label) * 6 + 8, 7), "#12010a")
        p.shape(t, "#ffe8a0", outline="#1a0008", ow=0.6)


def top_bar(p, th):
    p.fill(rect(0, 0, SW, TOP_BAR_H + 2), lin(0, 0, 0, TOP_BAR_H + 2, th["bar"][0], th["bar"][1]),
           opacity=0.9)
    p.stroke(line(0, TOP_BAR_H + 2, SW, TOP_BAR_H + 2),
             lin(0, 0, SW, 0, "#6a4000", "#ffe890", "#6a4000"), 2)


def bezel(p, theme):
    # the rim's top edge is thin: the feature's labels stand just above the reels
    outer = rrect(13, 71, 774, 442, 6)
    p.fill(outer, "#000000", opacity=0.7, blur=4, dx=0, dy=3)
    p.fill(outer, theme["rim"], cut=rect(REEL_X1, REEL_Y1, REEL_X2 - REEL_X1, REEL_Y2 - REEL_Y1))
    p.stroke(rrect(14, 72, 772, 440, 5), "#fff8d0", 1.2, opacity=0.7)
    p.stroke(rect(REEL_X1 - 2, REEL_Y1 - 2, REEL_X2 - REEL_X1 + 4, REEL_Y2 - REEL_Y1 + 4),
             "#3a2000", 2)
    p.fill(rect(REEL_X1, REEL_Y1, REEL_X2 - REEL_X1, REEL_Y2 - REEL_Y1),
           lin(0, REEL_Y1, 0, REEL_Y2, "#0c0410", "#030005", "#0c0410"))
    for (x, y) in ((17, 507), (782, 507)):
        p.fill(circle(x, y, 3), rad(x - 1, y - 1, 4, 4, "#ffffff", "#c09030", "#5a3a00"))
    # the slot the option panel's "Options" tab stands in, cut into the rim's left side (the tab
    # takes x 0..25, y 81..131 of the window: y 63..139 here, as the design screen is stretched
    # over client areas from 568 to 768 high)
    p.fill(rect(0, TAB_SLOT_Y1, REEL_X1, TAB_SLOT_Y2 - TAB_SLOT_Y1),
           rad(12, (TAB_SLOT_Y1 + TAB_SLOT_Y2) / 2.0, 30, 50, *theme["bg"]))
    p.stroke(line(13, TAB_SLOT_Y2, REEL_X1, TAB_SLOT_Y2), "#3a2000", 2)


def payline_badges(p):
    """The numbered tabs beside the reels: each is its payline button."""
    for n, top in sorted(PAYLINE_TOPS.items()):
        yc = top + 12
        bx = 0 if n <= 13 else SW - PAYLINE_TAB_W
        b = rrect(bx, yc - 10, PAYLINE_TAB_W, 20, 6)
        p.fill(b, "#000000", opacity=0.5, blur=1.5, dx=1, dy=2)
        p.fill(b, lin(0, yc - 10, 0, yc + 10, "#ffffff", line_rgb(n), line_rgb(n)))
        p.fill(b, line_rgb(n), opacity=0.55)
        p.stroke(b, "#1a1000", 1.4)
        t = txt(p, bx + PAYLINE_TAB_W / 2.0, yc, str(n), "arialb", 10.5)
        p.shape(t, "#ffffff", outline="#101010", ow=1.3)


def backdrop(theme_name, out):
    th = THEMES[theme_name]
    p = Pic(SW, SH)
    p.fill(rect(0, 0, SW, SH), rad(400, 290, 560, 420, *th["bg"]))
    motif_layer(p, th)
    top_bar(p, th)
    info_fields(p)
    if theme_name == "main":
        logo(p, 723, 15)
    elif theme_name == "feature":
        # the stage's title at the top left (the help and shape buttons are
        # away during the feature); at the top right the Diamond spins box, its
        # counter written at (733, 46) as the Mega spins counter is in stage 1
        p.fill(gem_shape(24, 17, 26), lin(10, 4, 38, 30, "#e8ffff", "#40d8f0", "#0a6a98"))
        p.stroke(gem_shape(24, 17, 26), "#02202e", 1.2)
        gold_text(p, 44, 16, "QUINTESSA", "condb", 15, anchor="w", kern=1)
        outlined(p, 140, 16, "FEATURE", "condb", 13, "#c8f4ff", outline="#02102a", ow=1.2,
                 anchor="w")
    else:
        p.fill(gem_shape(24, 17, 26), lin(10, 4, 38, 30, "#ffffff", "#a8f0ff", "#3a90c8"))
        p.stroke(gem_shape(24, 17, 26), "#02202e", 1.2)
        outlined(p, 44, 16, "DIAMOND", "condb", 15, lin(0, 8, 0, 24, "#ffffff", "#a8f0ff"),
                 outline="#02203a", ow=1.4, kern=1, anchor="w")
        outlined(p, 128, 16, "FEATURE", "condb", 13, "#ffffff", outline="#02203a", ow=1.2,
                 anchor="w")
        for k, (x, y) in enumerate(((662, 8), (700, 26), (782, 8), (790, 24))):
            sparkle(p, x, y, 5 + (k % 3) * 2, 0.9)
        outlined(p, 724, 16, "DIAMONDS", "serifb", 20, lin(0, 6, 0, 28, "#ffffff", "#b8f4ff", "#4aa0d0"),
                 outline="#021a30", ow=1.6)
    bezel(p, th)
    if theme_name == "feature":
        box = rrect(650, 0, 150, 66, 8)
        p.fill(box, "#000000", opacity=0.6, blur=3, dx=0, dy=3)
        p.fill(box, lin(0, 0, 0, 66, "#0a1a40", "#02061a"))
        p.stroke(rrect(651, 1, 148, 64, 7), th["rim"], 2)
        t = txt(p, 725, 20, "DIAMOND SPINS", "condb", 13, kern=1)
        p.shape(t, "#c8f4ff", outline="#000010", ow=1)
        inner = rrect(662, 38, 126, 24, 5)
        p.fill(inner, lin(0, 38, 0, 62, "#02061a", "#0a1a40"))
        p.stroke(inner, "#4aa0d0", 1.4)
    payline_badges(p)
    # lower band behind the button panel
    p.fill(rect(0, 511, SW, 89), lin(0, 511, 0, 600, th["bar"][0], th["bar"][1]))
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- overlays

def small_button(p, x, y, w, h, label, ramp, size=11, pressed=False, lit=False, radius=6,
                 fnt="condb"):
    b = rrect(x, y, w, h, radius)
    if lit:
        p.fill(b, "#fff080", opacity=0.9, blur=4)
    if pressed:
        p.fill(b, "#000000", opacity=0.6, blur=1.5, dx=0, dy=1)
        p.fill(b, lin(0, y, 0, y + h, ramp[2], ramp[1], ramp[1]))
        p.fill(rrect(x + 1, y + 1, w - 2, 5, radius), "#000000", opacity=0.35, blur=1.5)
    else:
        p.fill(b, "#000000", opacity=0.6, blur=2, dx=1, dy=3)
        p.fill(b, lin(0, y, 0, y + h, ramp[0], ramp[1], ramp[2]))
        p.fill(rrect(x + 2, y + 2, w - 4, h * 0.42, radius - 1), "#ffffff", opacity=0.28)
    if lit:
        p.fill(b, "#fff6a0", opacity=0.35)
    p.stroke(b, lin(0, y, 0, y + h, "#fff4b0", "#c08a20", "#5a3a00"), 1.6)
    d = 1 if pressed else 0
    t = txt(p, x + w / 2.0 + d, y + h / 2.0 + d, label, fnt, size, kern=0.4)
    p.shape(t, "#fff8e0" if not lit else "#ffffff", outline="#1a0408", ow=1.4)


RED_BTN = ("#ff8aa0", "#c0183e", "#4a0014")
GOLD_BTN = ("#fff0a0", "#d89a18", "#5a3400")
LIT_RED_BTN = ("#ffb8c8", "#f02050", "#7a0020")


def gametype_overlay(frame, out):
    """Help and the three machine shapes, side by side in the top bar, one frame per shape:
    frame 0 shows 5 x 3 in play, 1 shows 6 x 3, 2 shows 6 x 4. The shape in play is lit and
    ringed in gold; its face stays red like the others'."""
    p = Pic(226, TOP_BAR_H)
    small_button(p, 2, 4, 78, 23, "HELP", GOLD_BTN, 12)
    for k, (x, label) in enumerate(SHAPE_BUTTONS):
        current = k == frame
        if current:
            p.fill(rrect(x - 2, SHAPE_Y - 2, SHAPE_W + 4, SHAPE_H + 3, 8), "#fff080", opacity=0.9, blur=2)
        small_button(p, x, SHAPE_Y, SHAPE_W, SHAPE_H - 1, label, LIT_RED_BTN if current else RED_BTN, 10.5)
        if current:
            p.stroke(rrect(x - 1, SHAPE_Y - 1, SHAPE_W + 2, SHAPE_H + 1, 7), "#fff4a0", 2)
    return p.render(out)


def mega_overlay(out):
    p = Pic(150, 66)
    panel = rrect(0, 0, 150, 66, 8)
    p.fill(panel, lin(0, 0, 0, 66, "#5a0a30", "#2a0418"))
    p.stroke(rrect(1, 1, 148, 64, 7), GOLD_RIM, 2)
    gold_text(p, 75, 20, "MEGA SPINS", "condb", 14, kern=1, ow=1.4)
    box = rrect(12, 38, 126, 24, 5)
    p.fill(box, lin(0, 38, 0, 62, "#050108", "#1c0a22"))
    p.stroke(box, "#c08a20", 1.4)
    for x in (18, 132):
        p.fill(heart_path(x, 20, 11, 10), "#ff4a7a")
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- button panel

PANEL_BUTTONS = [
    # k, x1, x2, y1, y2, label, ramp, size
    (1, 105, 187, 37, 63, "PAYTABLE", RED_BTN, 11),
    (2, 224, 306, 37, 63, "STATISTICS", RED_BTN, 10.5),
    (3, 343, 425, 37, 63, "DOUBLE UP", ("#e0a8ff", "#7a2ac8", "#2a0658"), 11),
    (4, 463, 545, 37, 63, "ROULETTE", ("#e0a8ff", "#7a2ac8", "#2a0658"), 11),
    (5, 583, 665, 37, 63, "AUTOPLAY", ("#ffd890", "#e07010", "#5a2200"), 11),
    (6, 693, 768, 15, 55, "SPIN", ("#c0ff9a", "#2aa82a", "#064006"), 20),
    (7, 120, 202, 4, 30, "BET 8", ("#b0d8ff", "#2060d0", "#081c58"), 11.5),
    (8, 233, 315, 4, 30, "BET 80", ("#b0d8ff", "#2060d0", "#081c58"), 11.5),
    (9, 345, 427, 4, 30, "BET 160", ("#b0d8ff", "#2060d0", "#081c58"), 11.5),
    (10, 457, 539, 4, 30, "BET 400", ("#b0d8ff", "#2060d0", "#081c58"), 11.5),
    (11, 574, 656, 4, 30, "BET 800", ("#b0d8ff", "#2060d0", "#081c58"), 11.5),
    (12, 25, 90, 18, 63, "EXIT", ("#ffa090", "#d02010", "#500600"), 14),
]
PANEL_PATTERNS = 18
PANEL_H = 90


def button_panel(k, out):
    """Pattern k of the 800 x 90 panel: 0 all up, 1..12 that button pressed,
    5 also while autoplay runs (lit), 13..17 the same as 0 (those buttons lie
    outside the panel)."""
    p = Pic(SW, PANEL_H)
    p.fill(rect(0, 0, SW, PANEL_H), lin(0, 0, 0, PANEL_H, "#4a0a2a", "#24030f", "#0c0006"))
    motif_layer(p, THEMES["main"], SW, PANEL_H, opacity=0.06)
    p.stroke(line(0, 1, SW, 1), lin(0, 0, SW, 0, "#6a4000", "#ffe890", "#6a4000"), 2.5)
    for (n, x1, x2, y1, y2, label, ramp, size) in PANEL_BUTTONS:
        pressed = n == k
        lit = n == 5 and k == 5
        if n == 6:
            b = rrect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, 18)
            p.fill(b, "#a0ff80", opacity=0.35, blur=5)
        small_button(p, x1, y1, x2 - x1 + 1, y2 - y1 + 1, label, ramp, size, pressed, lit,
                     radius=18 if n == 6 else 6)
    t = txt(p, 385, 78, "25 LINES  \u2022  WINS WITH A WILD PAY \u00d75  \u2022  "
            "3 OR MORE HEARTS START THE BONUS FEATURE", "arialb", 9.5, kern=0.5)
    p.fill(t, "#e8c878", opacity=0.85)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- pay table

PAY_BLOCKS = [  # symbol name, x, y of the pay text block
    ("Wildcard", 218, 106), ("Scatter", 404, 106), ("Chocolates", 591, 106),
    ("Teddy", 122, 217), ("Nine", 310, 217), ("Ace", 498, 217), ("King", 686, 217),
    ("Queen", 122, 328), ("Flowers", 310, 328), ("Present", 498, 328), ("Ten", 686, 328),
    ("Jack", 122, 437), ("Eight", 686, 437)]


def panel_box(p, x, y, w, h, opacity=0.55):
    b = rrect(x, y, w, h, 10)
    p.fill(b, "#000000", opacity=opacity)
    p.stroke(b, lin(0, y, 0, y + h, "#fff0a0", "#c08a20", "#6a4000"), 1.4, opacity=0.9)


def paytable(sym_png, out):
    th = THEMES["main"]
    p = Pic(SW, SH)
    p.fill(rect(0, 0, SW, SH), rad(400, 300, 560, 420, *th["bg"]))
    motif_layer(p, th)
    p.stroke(rrect(6, 6, SW - 12, SH - 12, 14), GOLD_RIM, 4)
    # the slot the option panel's "Options" tab stands in (x 0..25, y 81..131 of the window,
    # y 64..142 here: the picture is stretched over client areas from 568 to 717 high)
    p.fill(rect(0, 64, 30, 78), rad(15, 103, 40, 50, *th["bg"]))
    p.stroke(line(4, 64, 12, 64), GOLD_RIM, 4)
    p.stroke(line(4, 142, 12, 142), GOLD_RIM, 4)
    gold_text(p, 400, 34, "PAYTABLE", "serifb", 34, kern=3, ow=2)
    t = txt(p, 400, 70, "Amounts shown are for the current bet per line.  Line wins pay left to right.",
            "arialb", 12)
    p.shape(t, "#ffe8f0", outline="#1a0008", ow=1)
    for name, x, y in PAY_BLOCKS:
        panel_box(p, x - 90, y - 8, 184, 88)
        p.place(sym_png[name], x - 86, y - 2, 74, 75)
        p.stroke(rect(x - 86, y - 2, 74, 75), "#2a1000", 1.2)
    # the game writes no amounts for these two: say what they pay in line bets
    # (true in every payout mode)
    notes = {"Flowers": [("pays less than", 0), ("TEDDY,", 1), ("more than ACE", 0)],
             "Present": [("pays the same as", 0), ("CHOCOLATES", 1)]}
    for name, x, y in PAY_BLOCKS:
        for i, (s, lit) in enumerate(notes.get(name, ())):
            t = txt(p, x - 3, y + 22 + i * 16, s, "arialb", 11, anchor="w")
            p.shape(t, "#ffd040" if lit else "#ffe8f0", outline="#1a0008", ow=1)
    # rules in the free middle of the last row
    panel_box(p, 220, 429, 372, 88)
    rules = ["WILD substitutes for all symbols except SCATTER.",
             "A line win with a WILD on it pays \u00d75.",
             "SCATTER hearts pay anywhere, \u00d7 the 25 lines played;",
             "3 or more (4 with four rows) start the BONUS FEATURE."]
    for i, s in enumerate(rules):
        t = txt(p, 232, 446 + i * 18, s, "arialb", 11.5, anchor="w")
        p.shape(t, "#fff4e0" if i % 2 == 0 else "#ffd8e8", outline="#1a0008", ow=1)
    t = txt(p, 400, 560, "Click anywhere to return to the game", "condb", 16, kern=1)
    p.shape(t, lin(0, 550, 0, 570, *GOLD_TXT), outline="#1a0008", ow=1.5)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- help

HELP_LEFT = [
    ("PLAYING", ["Choose the bet per line with the BET buttons: 8, 80, 160, 400 or 800 "
                 "credits. All 25 lines are played on every spin. Press SPIN, the Space "
                 "bar or Enter to spin the reels.",
                 "Line wins pay left to right from the first reel; each line pays its "
                 "best win. Switch between 5 \u00d7 3, 6 \u00d7 3 and 6 \u00d7 4 reels "
                 "with the buttons at the top left."]),
    ("WILD AND SCATTER", ["WILD substitutes for every symbol except the SCATTER heart, and a "
                          "line win with a WILD on it pays five times.",
                          "SCATTER hearts pay anywhere on the reels. Three or more (four on "
                          "the 6 \u00d7 4 reels) start the BONUS FEATURE."]),
    ("GAMBLE", ["After a win choose DOUBLE UP and guess the colour (\u00d72) or the suit "
                "(\u00d74) of the next card, or ROULETTE and stake the whole win on one "
                "spot of the wheel. The next spin collects the win."]),
]
HELP_RIGHT = [
    ("BONUS FEATURE", ["Stage 1, BONUS HEARTS: 15 free games, all wins \u00d72. Golden "
                       "BONUS hearts open to show credit prizes, extra free games or "
                       "Mega Spins.",
                       "Stage 2, QUINTESSA: the Mega Spins won, \u00d72. Every Quintessa "
                       "raises the multiplier, turns a reel into scatters and awards extra "
                       "games and Diamond Spins.",
                       "Stage 3, DIAMONDS: the Diamond Spins won, with wilds fixed on the "
                       "first reel and a multiplier of 9 plus the wilds in view."]),
    ("KEYS", []),
]


HELP_KEYS = [("Space, Enter", "spin"), ("A or F12", "autoplay on or off"),
             ("B", "bank the credits above 500,000"), ("H, T or F8", "top ten highscores"),
             ("O", "options and statistics"), ("R", "roulette after a win"),
             ("U or F11", "ultrafast play"), ("W", "win counter on or off"),
             ("F1", "this help"), ("F5", "send your highscore"),
             ("F7", "end the free games"), ("Pause", "pause the game"), ("Esc", "minimise")]


def help_column(p, x, y, sections, width_chars=56):
    for title, paras in sections:
        gold_text(p, x, y, title, "condb", 17, anchor="w", kern=1, ow=1.4)
        y += 22
        for para in paras:
            for ln in textwrap.wrap(para, width_chars):
                t = txt(p, x, y, ln, "arial", 13, anchor="w")
                p.fill(t, "#fff4ec")
                y += 17
            y += 5
        y += 10
    return y


def howtoplay(out):
    th = THEMES["main"]
    p = Pic(SW, SH)
    p.fill(rect(0, 0, SW, SH), rad(400, 300, 560, 420, *th["bg"]))
    motif_layer(p, th)
    p.stroke(rrect(6, 6, SW - 12, SH - 12, 14), GOLD_RIM, 4)
    gold_text(p, 400, 36, "HOW TO PLAY", "serifb", 32, kern=3, ow=2)
    panel_box(p, 20, 66, 374, 480, 0.5)
    panel_box(p, 406, 66, 374, 480, 0.5)
    help_column(p, 34, 86, HELP_LEFT)
    y = help_column(p, 420, 86, HELP_RIGHT) - 6
    for i, (k, d) in enumerate(HELP_KEYS):
        p.fill(txt(p, 420, y + i * 17, k, "arialb", 12.5, anchor="w"), "#ffe080")
        p.fill(txt(p, 520, y + i * 17, d, "arial", 13, anchor="w"), "#fff4ec")
    t = txt(p, 400, 568, "Click anywhere to return to the game", "condb", 16, kern=1)
    p.shape(t, lin(0, 558, 0, 578, *GOLD_TXT), outline="#1a0008", ow=1.5)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- feature title cards

CARD_W, CARD_H = 520, 260


def title_card(kind, out):
    p = Pic(CARD_W, CARD_H)
    c = rrect(4, 4, CARD_W - 8, CARD_H - 8, 24)
    if kind == "hearts":
        bg, rim = ("#a01848", "#5a0424", "#24000e"), GOLD_RIM
    elif kind == "quintessa":
        bg, rim = ("#6a3ad0", "#2a1270", "#0a0428"), GOLD_RIM
    else:
        bg, rim = ("#3ab0e8", "#0a5088", "#021a34"), THEMES["feature2"]["rim"]
    p.fill(c, rad(260, 110, 320, 200, *bg))
    rays(p, 260, 120, 24, 30, 330, 6, 0, "#ffffff", opacity=0.10, blur=1)
    p.stroke(c, rim, 6)
    p.stroke(rrect(12, 12, CARD_W - 24, CARD_H - 24, 18), "#ffffff", 1.2, opacity=0.5)
    if kind == "hearts":
        for (x, y, s) in ((44, 50, 40), (476, 50, 40), (70, 190, 40), (450, 190, 40)):
            h = heart_path(x, y, s, s * 0.9)
            p.shape(h, rad(x - s * 0.2, y - s * 0.25, s, s, "#fff4b0", "#f0c030", "#8a5200"),
                    outline="#3a2000", ow=1.4)
        gold_text(p, 260, 62, "BONUS HEARTS", "serifb", 38, ow=2.4)
        outlined(p, 260, 112, "FEATURE", "condb", 26, "#ffe0ec", outline="#3a0018", ow=1.8, kern=4)
        outlined(p, 260, 160, "15 FREE GAMES", "condb", 30, lin(0, 145, 0, 175, "#ffffff", "#ffd0e0"),
                 outline="#3a0018", ow=2)
        gold_text(p, 260, 204, "ALL WINS \u00d7 2", "condb", 26, ow=1.8)
    elif kind == "quintessa":
        gem = poly([(200, 48), (216, 30), (304, 30), (320, 48), (260, 104)])
        gold_text(p, 260, 138, "QUINTESSA", "serifb", 44, ow=2.4, kern=2)
        p.shape(gem, lin(200, 30, 320, 104, "#e8ffff", "#40d8f0", "#0a6a98"), outline="#02202e", ow=1.5)
        p.fill(poly([(216, 30), (240, 48), (200, 48)]), "#ffffff", opacity=0.6)
        outlined(p, 260, 184, "MEGA GAMES", "condb", 28, "#e8f0ff", outline="#100030", ow=1.8, kern=2)
        gold_text(p, 260, 222, "ALL WINS \u00d7 2", "condb", 24, ow=1.6)
    else:
        for k, (x, y) in enumerate(((60, 60), (460, 60), (80, 200), (440, 200), (260, 30))):
            sparkle(p, x, y, 14 - (k % 2) * 4, 0.9)
        outlined(p, 260, 80, "DIAMOND", "serifb", 48, lin(0, 55, 0, 105, "#ffffff", "#b8f4ff", "#4aa0d0"),
                 outline="#021a30", ow=2.4, kern=3)
        outlined(p, 260, 130, "FEATURE", "condb", 26, "#ffffff", outline="#021a30", ow=1.8, kern=4)
        outlined(p, 260, 176, "DIAMOND GAMES", "condb", 28, "#e8fcff", outline="#021a30", ow=1.8, kern=2)
        gold_text(p, 260, 214, "WILDS ON REEL 1  \u2022  BIG MULTIPLIERS", "condb", 20, ow=1.5)
    return p.render(out)


# ------------------------------------------------------------- top ten

def hsback(out):
    """The top-ten board, 800 x 600, opened from the middle in two halves
    (patterns 0 and 1, each 400 wide).  Rows at y 124 + 40 (i - 1) carry the
    game's black texts at x 170, 300 and 420."""
    p = Pic(SW, SH)
    p.fill(rect(0, 0, SW, SH), rad(400, 300, 560, 420, "#701440", "#3c0824", "#12020a"))
    motif_layer(p, THEMES["main"])
    board = rrect(60, 20, 680, 560, 18)
    p.fill(board, "#000000", opacity=0.6, blur=6, dx=4, dy=6)
    p.fill(board, lin(0, 20, 0, 580, "#fffaf0", "#f4e6d0", "#e8d4b8"))
    p.stroke(board, GOLD_RIM, 6)
    p.stroke(rrect(70, 30, 660, 540, 12), "#8a5a20", 1.2)
    gold_text(p, 400, 60, "TOP TEN HIGHSCORES", "serifb", 30, ow=2, kern=2)
    p.stroke(line(120, 92, 680, 92), "#c08a20", 1.5)
    for i in range(1, 11):
        y = (i - 1) * 40 + 124
        row = rrect(100, y - 6, 600, 30, 8)
        p.fill(row, "#ffffff" if i % 2 else "#fff0f4", opacity=0.9)
        p.stroke(row, "#d8b880", 1)
        medal = {1: ("#fff4b0", "#e0a010"), 2: ("#ffffff", "#a8a8b8"), 3: ("#ffd8b0", "#c07030")}
        m = medal.get(i, ("#f0d8e0", "#c06080"))
        p.shape(circle(132, y + 9, 12), rad(128, y + 5, 14, 14, *m), outline="#4a2a10", ow=1)
        t = txt(p, 132, y + 9, str(i), "arialb", 12)
        p.fill(t, "#2a1000")
    t = txt(p, 400, 548, "Click anywhere to return to the game", "condb", 15, kern=1)
    p.fill(t, "#6a3a10")
    for x in (96, 704):
        p.shape(heart_path(x, 60, 26, 24), rad(x - 4, 56, 20, 20, "#ffb0c8", "#e0103a", "#600010"),
                outline="#3a0010", ow=1.2)
    return p.render(out, flatten="#000000")


# ------------------------------------------------------------- roulette

BLACK_NUMBERS = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35}
RED_COL = ("#ff6a6a", "#c8101a", "#600008")
BLACK_COL = ("#6a6a78", "#1a1a22", "#000000")
GREEN_COL = ("#7ae08a", "#128a2a", "#04400e")


def number_rect(n):
    c = n // 3 - (1 if n % 3 == 0 else 0)
    row = {0: 0, 2: 1, 1: 2}[n % 3]
    x1 = 370 + 28 * c
    y1 = 224 + 43 * row
    return x1, y1, x1 + 26, y1 + 41


def felt(p, w=SW, h=SH):
    p.fill(rect(0, 0, w, h), rad(w * 0.55, h * 0.45, w * 0.8, h * 0.8, "#2a9a4a", "#116a2a", "#043a12"))


WHEEL_POS = (2, 200)
WHEEL_SIZE = 295


def rt_back(out):
    p = Pic(SW, SH)
    felt(p)
    # felt texture
    p.fill([circle(7 + (i * 37) % 800, 5 + (i * 53) % 600, 1) for i in range(400)], "#ffffff",
           opacity=0.05)
    # title and the win / hint strip
    gold_text(p, 180, 60, "ROULETTE", "serifb", 34, kern=3, ow=2)
    strip = rrect(400, 50, 380, 70, 10)
    p.fill(strip, "#000000", opacity=0.55)
    p.stroke(strip, "#e0c060", 1.5)
    t = txt(p, 412, 64, "WIN", "arialb", 10, anchor="w")
    p.fill(t, "#ffe080")
    # the wheel's well
    cx, cy = WHEEL_POS[0] + WHEEL_SIZE / 2.0, WHEEL_POS[1] + WHEEL_SIZE / 2.0
    p.fill(circle(cx, cy, 150), "#000000", opacity=0.5, blur=6, dx=3, dy=5)
    # board
    board = rrect(322, 212, 420, 218, 8)
    p.fill(board, "#000000", opacity=0.4, blur=4, dx=3, dy=4)
    p.stroke(board, "#ffffff", 2)
    for n in range(1, 37):
        x1, y1, x2, y2 = number_rect(n)
        col = BLACK_COL if n in BLACK_NUMBERS else RED_COL
        cell = rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
        p.fill(cell, lin(0, y1, 0, y2, col[0], col[1], col[2]))
        p.stroke(cell, "#ffffff", 1.2)
        t = txt(p, (x1 + x2) / 2.0, (y1 + y2) / 2.0, str(n), "condb", 13)
        p.fill(t, "#ffffff")
    for (lab, x1, y1, x2, y2) in (("00", 330, 221, 368, 287), ("0", 330, 288, 368, 351)):
        cell = rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1)
        p.fill(cell, lin(0, y1, 0, y2, *GREEN_COL))
        p.stroke(cell, "#ffffff", 1.2)
        p.fill(txt(p, (x1 + x2) / 2.0, (y1 + y2) / 2.0, lab, "condb", 16), "#ffffff")
    for (code, y1, y2) in ((48, 224, 265), (50, 267, 308), (49, 310, 351)):
        cell = rect(706, y1, 27, y2 - y1 + 1)
        p.fill(cell, "#0a5a1e")
        p.stroke(cell, "#ffffff", 1.2)
        p.fill(txt(p, 719.5, (y1 + y2) / 2.0, "2:1", "condb", 10), "#ffffff")
    for i, lab in enumerate(("1st 12", "2nd 12", "3rd 12")):
        x1 = 368 + 112 * i
        cell = rect(x1 + 2, 355, 110, 31)
        p.fill(cell, "#0a5a1e")
        p.stroke(cell, "#ffffff", 1.2)
        p.fill(txt(p, x1 + 57, 370.5, lab, "condb", 14), "#ffffff")
    outs = ["1 to 18", "EVEN", "RED", "BLACK", "ODD", "19 to 36"]
    for i, lab in enumerate(outs):
        x1 = 368 + 56 * i
        cell = rect(x1 + 2, 390, 54, 32)
        p.fill(cell, "#0a5a1e")
        p.stroke(cell, "#ffffff", 1.2)
        if lab in ("RED", "BLACK"):
            dia = poly([(x1 + 29, 394), (x1 + 48, 406), (x1 + 29, 418), (x1 + 10, 406)])
            p.fill(dia, lin(0, 394, 0, 418, *(RED_COL if lab == "RED" else BLACK_COL)))
            p.stroke(dia, "#ffffff", 1)
        else:
            p.fill(txt(p, x1 + 29, 406, lab, "condb", 12), "#ffffff")
    # history rows and the way back
    hist = rrect(60, 538, 570, 60, 8)
    p.fill(hist, "#000000", opacity=0.45)
    p.stroke(hist, "#e0c060", 1.2)
    p.fill(txt(p, 70, 556, "DRAWS", "arialb", 11, anchor="w"), "#ffe080")
    p.fill(txt(p, 70, 583, "YOUR BETS", "arialb", 11, anchor="w"), "#ffe080")
    small_button(p, 694, 555, 98, 38, "RETURN", RED_BTN, 15)
    t = txt(p, 560, 196, "Click a spot to place the whole win on it", "arialb", 12)
    p.shape(t, "#ffffff", outline="#02200a", ow=1)
    return p.render(out, flatten="#000000")


WHEEL_ORDER = [0, 28, 9, 26, 30, 11, 7, 20, 32, 17, 5, 22, 34, 15, 3, 24, 36, 13, 1, -1,
               27, 10, 25, 29, 12, 8, 19, 31, 18, 6, 21, 33, 16, 4, 23, 35, 14, 2]   # -1 is 00
WHEEL_FRAMES = 12


def wheel_disc(out):
    """The rotating part of the wheel, drawn once with a transparent corner."""
    s = WHEEL_SIZE
    c = s / 2.0
    p = Pic(s, s)
    n = len(WHEEL_ORDER)
    step = 360.0 / n
    r_out, r_in = 124, 92
    p.fill(circle(c, c, r_out + 2), "#2a1a08")
    pockets_r, pockets_b, pockets_g = [], [], []
    for i, num in enumerate(WHEEL_ORDER):
        a0 = math.radians(-90 - step / 2 + i * step)
        a1 = math.radians(-90 + step / 2 + i * step)
        pts = [(c + r_in * math.cos(a0), c + r_in * math.sin(a0)),
               (c + r_out * math.cos(a0), c + r_out * math.sin(a0)),
               (c + r_out * math.cos((a0 + a1) / 2), c + r_out * math.sin((a0 + a1) / 2)),
               (c + r_out * math.cos(a1), c + r_out * math.sin(a1)),
               (c + r_in * math.cos(a1), c + r_in * math.sin(a1))]
        shape = poly(pts)
        if num in (0, -1):
            pockets_g.append(shape)
        elif num in BLACK_NUMBERS:
            pockets_b.append(shape)
        else:
            pockets_r.append(shape)
    p.fill(pockets_r, rad(c, c, r_out, r_out, "#ff5050", "#c01018", "#7a0008"))
    p.fill(pockets_b, rad(c, c, r_out, r_out, "#4a4a58", "#16161c", "#050508"))
    p.fill(pockets_g, rad(c, c, r_out, r_out, "#5ae07a", "#128a2a", "#04400e"))
    sep = []
    for i in range(n):
        a = math.radians(-90 - step / 2 + i * step)
        sep.append(line(c + (r_in - 14) * math.cos(a), c + (r_in - 14) * math.sin(a),
                        c + r_out * math.cos(a), c + r_out * math.sin(a)))
    p.stroke(sep, "#f0d890", 1.6)
    p.stroke(circle(c, c, r_out), "#f0d890", 2)
    nums = []
    f = font("condb")
    for i, num in enumerate(WHEEL_ORDER):
        lab = "00" if num == -1 else str(num)
        nums.append(Shape("translate %s,%s rotate %s text-anchor middle text 0,%s '%s'" % (
            fmt(c), fmt(c), fmt(i * step), fmt(-(r_out - 14)), lab),
            pre=["-font", f, "-pointsize", "11", "+gravity"]))
    p.fill(nums, "#ffffff")
    # inner cone with pocket frets
    p.fill(circle(c, c, r_in), rad(c - 20, c - 20, r_in * 1.3, r_in * 1.3, "#d8a060", "#8a5020", "#3a1a06"))
    p.fill(circle(c, c, r_in - 14), rad(c - 15, c - 15, 90, 90, "#e8b878", "#9a6028", "#4a2208"))
    # turret
    for k in range(4):
        a = math.radians(k * 90 + 45)
        p.stroke(line(c, c, c + 44 * math.cos(a), c + 44 * math.sin(a)), "#fff0b0", 6)
        p.fill(circle(c + 44 * math.cos(a), c + 44 * math.sin(a), 6),
               rad(c + 42 * math.cos(a), c + 42 * math.sin(a), 7, 7, "#ffffff", "#e0b030", "#6a4000"))
    p.fill(circle(c, c, 16), rad(c - 5, c - 5, 20, 20, "#ffffff", "#f0c040", "#7a5000"))
    return p.render(out)


def wheel_frame(frame, back_png, disc_png, out):
    """One frame of the wheel: the disc turned by frame x 30 degrees, the
    ball running the other way, inside the fixed wooden rim."""
    s = WHEEL_SIZE
    c = s / 2.0
    p = Pic(s, s)
    p.place(back_png, -WHEEL_POS[0], -WHEEL_POS[1])
    p.fill(circle(c, c, 146), rad(c - 30, c - 30, 170, 170, "#c07a3a", "#6a3a14", "#2a1206"))
    p.stroke(circle(c, c, 145), "#f0d890", 2.5)
    p.fill(circle(c, c, 132), rad(c, c, 132, 132, "#1a0a04", "#3a200c", "#7a4a20"))
    ang = frame * (360.0 / WHEEL_FRAMES)
    p.raw(["(", disc_png, "-virtual-pixel", "transparent", "-distort", "SRT",
           "%s,%s 1 %s" % (fmt(c), fmt(c), fmt(ang)), ")", "-geometry", "+0+0",
           "-compose", "Over", "-composite"])
    b = math.radians(-90 - frame * (360.0 / WHEEL_FRAMES) * 2)
    bx, by = c + 134 * math.cos(b), c + 134 * math.sin(b)
    p.fill(circle(bx + 1, by + 2, 6), "#000000", opacity=0.5, blur=1.5)
    p.fill(circle(bx, by, 6), rad(bx - 2, by - 2, 8, 8, "#ffffff", "#e8e8f0", "#8a8a98"))
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        x, y = c + 139 * math.cos(a), c + 139 * math.sin(a)
        p.fill(poly([(x - 3, y), (x, y - 3), (x + 3, y), (x, y + 3)]), "#f0d890")
    return p.render(out, flatten="#000000")


def rt_marker(kind, out):
    """RTNewRedblack: the drawn-number disc (0 red, 1 black, 2 green), 222 x 222,
    centred on the wheel hub; the number is written over it at (105, 295)."""
    p = Pic(222, 222)
    col = (RED_COL, BLACK_COL, GREEN_COL)[kind]
    d = circle(111, 111, 104)
    p.fill(d, "#000000", opacity=0.6, blur=4, dx=3, dy=4)
    p.fill(d, rad(80, 70, 150, 150, col[0], col[1], col[2]))
    p.stroke(d, lin(0, 0, 0, 222, "#fff4b0", "#e0a010", "#6a4000"), 6)
    p.stroke(circle(111, 111, 94), "#ffffff", 1.5, opacity=0.6)
    p.fill(ellipse(80, 60, 50, 24).transformed(about(80, 60, 1.0, -30)), "#ffffff", opacity=0.25,
           blur=3)
    return p.render(out)


def rt_small(kind, out):
    """RTRedblackNEW: 22 x 27 history tiles (0 red, 1 black, 2 green), the size
    the board stretches them to (half a card frame less 8)."""
    p = Pic(22, 27)
    col = (RED_COL, BLACK_COL, GREEN_COL)[kind]
    p.fill(rect(0, 0, 22, 27), lin(0, 0, 0, 27, col[0], col[1], col[2]))
    p.stroke(rect(0, 0, 22, 27), "#ffffff", 1.5)
    return p.render(out, flatten="#000000")


def rt_selector(out):
    p = Pic(34, 49)
    r = rrect(1, 1, 32, 47, 5)
    p.stroke(r, "#fff080", 4, blur=1)
    p.stroke(r, lin(0, 0, 0, 49, "#ffffff", "#ffd030", "#a06000"), 2.5)
    return p.render(out)


def rchip(out):
    p = Pic(30, 30)
    c = circle(15, 15, 13)
    p.fill(c, rad(11, 10, 16, 16, "#ffd0a0", "#e06010", "#6a2000"))
    segs = []
    for k in range(6):
        a = math.radians(k * 60)
        segs.append(poly([(15 + 9 * math.cos(a - 0.2), 15 + 9 * math.sin(a - 0.2)),
                          (15 + 13 * math.cos(a - 0.2), 15 + 13 * math.sin(a - 0.2)),
                          (15 + 13 * math.cos(a + 0.2), 15 + 13 * math.sin(a + 0.2)),
                          (15 + 9 * math.cos(a + 0.2), 15 + 9 * math.sin(a + 0.2))]))
    p.fill(segs, "#ffffff")
    p.stroke(c, "#3a1000", 1.3)
    p.stroke(circle(15, 15, 8), "#ffffff", 1.2, opacity=0.8)
    p.fill(heart_path(15, 15, 9, 8), "#fff4b0")
    return p.render(out)
