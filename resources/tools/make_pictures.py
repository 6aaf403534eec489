#!/usr/bin/env python3
"""Render every picture of the two image lists, write them as 24-bit BMP or
JPEG files under resources/pictures/, write the manifest pictures.txt and the
contact sheet resources/contact-sheet.png.

    python3 make_pictures.py [resources-dir]

The catalogue below is the single source of the pictures' names, files,
pattern sizes and transparency.  Its order inside each list is the item
index: the reel list must keep "Left Blank" at 0, the symbols at 1..13,
"Flasher" at 14, "Quintessa" at 21 and "Bonusheart" at 23.
"""

import os
import shutil
import struct
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vec                       # noqa: E402
import art_symbols as A          # noqa: E402
import art_screens as S          # noqa: E402

KEY = (255, 0, 255)              # the transparent colour, magenta


class Item:
    def __init__(self, lst, name, frames, fmt="bmp", pw=None, ph=None, transparent=False,
                 stack="h"):
        self.lst, self.name, self.frames, self.fmt = lst, name, frames, fmt
        self.pw, self.ph, self.transparent, self.stack = pw, ph, transparent, stack
        self.file = None
        self.size = None

    @property
    def folder(self):
        return "reel" if self.lst == "reel" else "screen"


def frames_of(fn, n, *args):
    """n frame jobs fn(frame, *args, out)."""
    return [(lambda out, f=f: fn(f, *args, out)) for f in range(n)]


def one(fn, *args):
    return [lambda out: fn(*args, out)]


SYMBOL_ORDER = ["Teddy", "Ace", "King", "Chocolates", "Flowers", "Scatter", "Nine", "Jack",
                "Wildcard", "Ten", "Queen", "Eight", "Present"]


def symbol_frames(name):
    if name in A.CARDS:
        return one(A.card_symbol, name)
    if name == "Scatter":
        return frames_of(A.scatter, A.SCATTER_FRAMES)
    if name == "Wildcard":
        return frames_of(A.wild, A.WILD_FRAMES)
    return one({"Teddy": A.teddy, "Chocolates": A.chocolates, "Flowers": A.flowers,
                "Present": A.present}[name])


def catalogue():
    reel = [Item("reel", "Left Blank", one(A.left_blank))]
    for name in SYMBOL_ORDER:
        fr = symbol_frames(name)
        reel.append(Item("reel", name, fr, pw=138, ph=140))
    reel += [
        Item("reel", "Flasher", one(A.flasher), transparent=True),                       # 14
        Item("reel", "BonusHeartReveal", frames_of(A.bonusheart_reveal, A.REVEAL_FRAMES),
             pw=138, ph=140),                                                             # 15
        Item("reel", "Bonusheartfinal", one(A.bonusheart_final_png)),                     # 16
        Item("reel", "ImageHS", one(A.image_hs)),                                         # 17
        Item("reel", "ImageHSP", one(A.image_hsp)),                                       # 18
        Item("reel", "kvb", one(A.kvb)),                                                  # 19
        Item("reel", "DRB", [(lambda out, k=k: A.card(k, out)) for k in A.DRB_ORDER],
             pw=A.CARD_W, ph=A.CARD_H, transparent=True),                                 # 20
        Item("reel", "Quintessa", frames_of(A.quintessa, A.QUINT_FRAMES), pw=138, ph=140),  # 21
        Item("reel", "RS", one(A.separator)),                                             # 22
        Item("reel", "Bonusheart", one(A.bonusheart)),                                    # 23
        Item("reel", "KVPeelback", frames_of(A.peel, A.PEEL_FRAMES), pw=138, ph=140),     # 24
        Item("reel", "JackpotsSelected", frames_of(A.jackpot_selected, 4), pw=138, ph=140),  # 25
        Item("reel", "ZLCheque", one(A.cheque)),                                          # 26
    ]
    screen = [
        Item("screen", "GameBG", one(S.backdrop, "main"), fmt="jpg"),
        Item("screen", "GameBG-feature", one(S.backdrop, "feature"), fmt="jpg"),
        Item("screen", "GameBG-feature2", one(S.backdrop, "feature2"), fmt="jpg"),
        Item("screen", "Gametypeoverlay", frames_of(S.gametype_overlay, 3), pw=226, ph=S.TOP_BAR_H,
             transparent=True),
        Item("screen", "Megaoverlay", one(S.mega_overlay)),
        Item("screen", "buttons", frames_of(S.button_panel, S.PANEL_PATTERNS), pw=800,
             ph=S.PANEL_H, stack="v"),
        Item("screen", "Paytable", None, fmt="jpg"),            # needs the symbols first
        Item("screen", "Howtoplay", one(S.howtoplay), fmt="jpg"),
        Item("screen", "BonusHeartsFeature", one(S.title_card, "hearts"), transparent=True),
        Item("screen", "QuintessaFeature", one(S.title_card, "quintessa"), transparent=True),
        Item("screen", "DiamondFeature", one(S.title_card, "diamond"), transparent=True),
        Item("screen", "HSBack", one(S.hsback), fmt="jpg", pw=400, ph=600),
        Item("screen", "RTBackNew", one(S.rt_back), fmt="jpg"),
        # drawn opaque over the board, so a JPEG serves and keeps the strip small
        Item("screen", "RTWheelnew", None, fmt="jpg", pw=S.WHEEL_SIZE,
             ph=S.WHEEL_SIZE),                                  # needs RTBackNew
        Item("screen", "RTNewRedblack", frames_of(S.rt_marker, 3), pw=222, ph=222,
             transparent=True),
        Item("screen", "RTRedblackNEW", frames_of(S.rt_small, 3), pw=22, ph=27),
        Item("screen", "RTSelector", one(S.rt_selector), transparent=True),
        Item("screen", "RChip", one(S.rchip), transparent=True),
        Item("screen", "Temp", [], fmt=None),   # no picture: filled at run time
        # the classic roulette board (an old history file may ask for it): its
        # wheel on the board's plain green, its number markers as the new ones
        Item("screen", "RTWheel", None, fmt="jpg", pw=S.WHEEL_SIZE, ph=S.WHEEL_SIZE),
        Item("screen", "RTRedblack", frames_of(S.rt_small, 3), pw=22, ph=27),
    ]
    return reel, screen


# ------------------------------------------------------------------ files

def read_rgba(png):
    out = vec.run(["identify", "-format", "%w %h", png]).decode().split()
    w, h = int(out[0]), int(out[1])
    data = vec.run([png, "-depth", "8", "RGBA:-"])
    assert len(data) == w * h * 4, png
    return w, h, data


def write_bmp(png, out, transparent):
    """24-bit uncompressed bottom-up BMP with a plain 40-byte info header.
    Transparent pictures: pixels under half opacity become the magenta key and
    no other pixel may come close enough to the key to match it after a
    reduction to 15 or 16 bits."""
    w, h, rgba = read_rgba(png)
    stride = (w * 3 + 3) & ~3
    rows = []
    pad = b"\0" * (stride - w * 3)
    for y in range(h - 1, -1, -1):
        src = rgba[y * w * 4:(y + 1) * w * 4]
        row = bytearray(w * 3)
        row[0::3] = src[2::4]
        row[1::3] = src[1::4]
        row[2::3] = src[0::4]
        if transparent:
            alpha = src[3::4]
            for x in range(w):
                i = x * 3
                if alpha[x] < 128:
                    row[i], row[i + 1], row[i + 2] = 255, 0, 255
                elif row[i + 2] >= 248 and row[i + 1] < 8 and row[i] >= 248:
                    row[i + 1] = 8
        rows.append(bytes(row) + pad)
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(out, "wb") as f:
        f.write(header + info + pixels)
    return w, h


def write_jpg(png, out):
    """Baseline JPEG, quality 90, no chroma subsampling (keeps small coloured
    text clean)."""
    vec.run([png, "-background", "black", "-alpha", "remove", "-alpha", "off", "-strip",
             "-quality", "90", "-sampling-factor", "1x1,1x1,1x1", "-interlace", "none", out])
    w, h, _ = read_rgba(png)
    return w, h


def pattern_count(size, pattern, skip):
    if pattern <= 0:
        return 1
    return (size + skip) // (pattern + skip)


# ------------------------------------------------------------------ main

def render_item(item, work):
    """Render the frames of an item and join them into one PNG."""
    if not item.frames:
        return None
    outs = []
    for i, job in enumerate(item.frames):
        o = os.path.join(work, "%s-%s-%02d.png" % (item.lst, item.name.replace(" ", "_"), i))
        job(o)
        outs.append(o)
    if len(outs) == 1:
        return outs[0]
    joined = os.path.join(work, "%s-%s.png" % (item.lst, item.name.replace(" ", "_")))
    vec.run(outs + ["+append" if item.stack == "h" else "-append",
                    "-define", "png:exclude-chunks=date,time", "PNG32:" + joined])
    return joined


def store(item, png, res):
    folder = os.path.join(res, "pictures", item.folder)
    if png is None:
        item.file = "-"
        item.size = (0, 0)
        return
    fname = item.name + "." + item.fmt
    out = os.path.join(folder, fname)
    if item.fmt == "bmp":
        item.size = write_bmp(png, out, item.transparent)
    else:
        item.size = write_jpg(png, out)
    item.file = "pictures/%s/%s" % (item.folder, fname)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    for sub in ("reel", "screen"):
        d = os.path.join(res, "pictures", sub)
        if os.path.isdir(d):
            shutil.rmtree(d)
        os.makedirs(d)
    work = tempfile.mkdtemp(prefix="pictures-")
    try:
        reel, screen = catalogue()
        by_name = {}
        first = [it for it in reel + screen if it.frames is not None]
        with ThreadPoolExecutor(max(2, os.cpu_count() or 2)) as ex:
            pngs = dict(zip([id(i) for i in first], ex.map(lambda it: render_item(it, work), first)))
        for it in first:
            by_name[(it.lst, it.name)] = pngs[id(it)]
        # pictures built from others
        sym = {}
        for name in SYMBOL_ORDER:
            frame0 = os.path.join(work, "reel-%s-00.png" % name)
            sym[name] = frame0
        pay = [it for it in screen if it.name == "Paytable"][0]
        pay.frames = [lambda out: S.paytable(sym, out)]
        wheel = [it for it in screen if it.name == "RTWheelnew"][0]
        back = by_name[("screen", "RTBackNew")]
        disc = os.path.join(work, "wheel-disc.png")
        S.wheel_disc(disc)
        wheel.frames = [(lambda out, f=f: S.wheel_frame(f, back, disc, out))
                        for f in range(S.WHEEL_FRAMES)]
        classic = [it for it in screen if it.name == "RTWheel"][0]
        green = os.path.join(work, "classic-board.png")
        vec.run(["-size", "%dx%d" % (S.SW, S.SH), "xc:#008000", "PNG24:" + green])
        classic.frames = [(lambda out, f=f: S.wheel_frame(f, green, disc, out))
                          for f in range(S.WHEEL_FRAMES)]
        with ThreadPoolExecutor(3) as ex:
            later = list(ex.map(lambda it: render_item(it, work), [pay, wheel, classic]))
        by_name[("screen", "Paytable")] = later[0]
        by_name[("screen", "RTWheelnew")] = later[1]
        # The board at rest shows the wheel standing still in its well (the first frame of its
        # turn); the turning frames keep the bare well behind their corners.
        resting = os.path.join(work, "roulette-board-at-rest.png")
        vec.run([back, os.path.join(work, "screen-RTWheelnew-00.png"), "-geometry",
                 "+%d+%d" % S.WHEEL_POS, "-compose", "Over", "-composite", "PNG24:" + resting])
        by_name[("screen", "RTBackNew")] = resting
        by_name[("screen", "RTWheel")] = later[2]
        items = reel + screen
        with ThreadPoolExecutor(max(2, os.cpu_count() or 2)) as ex:
            list(ex.map(lambda it: store(it, by_name[(it.lst, it.name)], res), items))
        write_manifest(res, reel, screen)
        contact_sheet(res, items, work)
        panel_wheel(res)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def panel_wheel(res):
    """The option panel's small picture of the wheel: the stored wheel's first frame, 40 x 40."""
    folder = os.path.join(res, "pictures", "panel")
    os.makedirs(folder, exist_ok=True)
    size = S.WHEEL_SIZE
    vec.run([os.path.join(res, "pictures", "screen", "RTWheelnew.jpg"),
             "-crop", "%dx%d+0+0" % (size, size), "+repage", "-resize", "40x40",
             "-type", "truecolor", "BMP3:" + os.path.join(folder, "RouletteWheel.bmp")])


# Pattern counts the game leaves open (it reads them from the pictures).
CHOSEN_COUNTS = [
    ("Scatter", A.SCATTER_FRAMES, "0 at rest, 1..11 the pulse of a scatter win"),
    ("Wildcard", A.WILD_FRAMES, "0 at rest, 1..11 the shine of a winning wild"),
    ("Quintessa", A.QUINT_FRAMES, "the reveal played over every Quintessa cell"),
    ("BonusHeartReveal", A.REVEAL_FRAMES, "the opening heart, before \"Bonusheartfinal\""),
    ("KVPeelback", A.PEEL_FRAMES, "0 the covered tile, then the peel"),
    ("JackpotsSelected", 4, "one per jackpot level: MINOR, MAJOR, MAXI, MEGA"),
    ("RTWheelnew", S.WHEEL_FRAMES, "one turn of the wheel"),
    ("RTWheel", S.WHEEL_FRAMES, "the same wheel for the classic board"),
    ("RTRedblack", 3, "red, black, green: the classic board's number markers"),
]


def write_manifest(res, reel, screen):
    lines = [
        "# Pictures of the two image lists, one line per item, tab-separated.",
        "# Line order inside a list is the item index (reel: DXReel1, screen: DXMenu).",
        "# Columns: list  name  file  PatternWidth  PatternHeight  SkipWidth  SkipHeight"
        "  Transparent  TransparentColor  Patterns",
        "# file is relative to resources/ (\"-\" = item without picture, filled at run time);",
        "# TransparentColor is a colour value in blue-green-red order (hex); patterns lie",
        "# row by row, left to right, in a grid of PatternWidth x PatternHeight cells.",
    ]
    lines += ["#", "# Pattern counts that the game does not fix, chosen here:"]
    lines += ["#   %-17s %2d  %s" % (name, count, why) for name, count, why in CHOSEN_COUNTS]
    for it in reel + screen:
        w, h = it.size
        pw = it.pw if it.pw else w
        ph = it.ph if it.ph else h
        n = pattern_count(w, pw, 0) * pattern_count(h, ph, 0) if it.file != "-" else 0
        lines.append("\t".join([it.lst, it.name, it.file, str(pw), str(ph), "0", "0",
                                "1" if it.transparent else "0",
                                "FF00FF" if it.transparent else "000000", str(n)]))
    with open(os.path.join(res, "pictures", "pictures.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


def contact_sheet(res, items, work):
    """Every picture with its name; strips of patterns are shown as grids of
    at most six cells a row so that each frame can be seen."""
    args = ["montage", "-font", vec.font("sansb"), "-pointsize", "11", "-fill", "#f0f0f0",
            "-background", "#202024"]
    for it in items:
        if it.file == "-":
            continue
        path = os.path.join(res, it.file)
        w, h = it.size
        pw, ph = it.pw or w, it.ph or h
        n = pattern_count(w, pw, 0) * pattern_count(h, ph, 0)
        if n > 1 and it.stack == "h":
            grid = os.path.join(work, "grid-%s.png" % it.name.replace(" ", "_"))
            vec.run(["montage", path, "-crop", "%dx%d" % (pw, ph), "+repage", "-tile",
                     "%dx" % min(n, 6), "-geometry", "+2+2", "-background", "#404048", grid])
            path = grid
        label = "%s %s  %dx%d%s" % (it.lst, it.name, pw, ph, ("  x%d" % n) if n > 1 else "")
        args += ["-label", label, path]
    tmp = os.path.join(work, "sheet.png")
    vec.run(args + ["-geometry", "250x190>+8+8", "-tile", "6x", tmp])
    vec.run([tmp, "-strip", "-define", "png:exclude-chunks=date,time", "+set", "date:create",
             "+set", "date:modify", "PNG24:" + os.path.join(res, "contact-sheet.png")])


if __name__ == "__main__":
    main()
