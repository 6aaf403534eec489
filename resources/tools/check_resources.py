#!/usr/bin/env python3
"""Checks the generated files under resources/ against what the game reads:

- pictures/pictures.txt: every picture the game draws is listed in its image
  list, the fixed indices of the reel list hold, each file exists, is a 24-bit
  uncompressed BMP or a baseline JPEG, and its size gives exactly the pattern
  size and count that the manifest states (and the game expects, where it
  expects one);
- sounds/: the thirteen wave effects as 16-bit PCM WAVE files;
- music/: every Ogg file the game opens or plays by name, voice included;
- data/: the 904-byte game-definition record (game id 36, credit value 0.02);
- skin/: every image that skin.ini names exists as a 24-bit BMP whose size
  divides into the frame count that the skin engine gives the element.

    python3 check_resources.py [resources-dir]

Prints one line per problem and exits with 1 when there is any.
"""

import configparser
import os
import struct
import sys

PROBLEMS = []


def problem(text):
    PROBLEMS.append(text)


# ------------------------------------------------------------------ pictures

# name: (pattern width, pattern height, pattern count); None = any
REEL = {
    "Left Blank": (138, 140, None),
    "Teddy": (138, 140, 1), "Ace": (138, 140, 1), "King": (138, 140, 1),
    "Chocolates": (138, 140, 1), "Flowers": (138, 140, 1), "Scatter": (138, 140, None),
    "Nine": (138, 140, 1), "Jack": (138, 140, 1), "Wildcard": (138, 140, None),
    "Ten": (138, 140, 1), "Queen": (138, 140, 1), "Eight": (138, 140, 1),
    "Present": (138, 140, 1),
    "Flasher": (138, 140, None),
    "BonusHeartReveal": (138, 140, None),
    "Bonusheartfinal": (138, 140, None),
    "Quintessa": (138, 140, None),
    "Bonusheart": (138, 140, None),
    "ImageHS": (None, None, None),
    "ImageHSP": (None, None, None),
    "kvb": (None, None, None),
    "DRB": (60, None, 7),            # spades, clubs, diamonds, hearts, black, red, back
    "RS": (None, None, None),
    "KVPeelback": (138, 140, None),
    "JackpotsSelected": (138, 140, 4),   # one per jackpot level
    "ZLCheque": (None, None, None),
}
REEL_INDEX = {0: "Left Blank", 1: "Teddy", 2: "Ace", 3: "King", 4: "Chocolates", 5: "Flowers",
              6: "Scatter", 7: "Nine", 8: "Jack", 9: "Wildcard", 10: "Ten", 11: "Queen",
              12: "Eight", 13: "Present", 14: "Flasher", 21: "Quintessa", 23: "Bonusheart"}
SCREEN = {
    "GameBG": (800, 600, 1), "GameBG-feature": (800, 600, 1), "GameBG-feature2": (800, 600, 1),
    "Gametypeoverlay": (226, 31, 3),   # one per shape in play "Megaoverlay": (None, None, 1),
    "buttons": (800, 90, 18),
    "Paytable": (800, 600, 1), "Howtoplay": (800, 600, 1),
    "BonusHeartsFeature": (None, None, 1), "QuintessaFeature": (None, None, 1),
    "DiamondFeature": (None, None, 1),
    "HSBack": (400, 600, 2),         # the two halves opened from the middle
    "RTBackNew": (800, 600, 1),
    "RTWheelnew": (295, 295, None),
    "RTNewRedblack": (None, None, 3),    # red, black, green
    "RTRedblackNEW": (22, 27, 3),        # drawn at (card frame / 2 - 8) square cells
    "RTSelector": (None, None, 1), "RChip": (None, None, 1),
    "Temp": (None, None, None),      # captured at run time
    "RTWheel": (295, 295, None),     # the classic board's wheel and markers
    "RTRedblack": (None, None, 3),
}


def bmp_size(path):
    with open(path, "rb") as f:
        head = f.read(54)
    if len(head) < 54 or head[:2] != b"BM":
        return None, "not a BMP file"
    size, = struct.unpack_from("<I", head, 2)
    hsize, w, h, planes, bits, comp = struct.unpack_from("<IiiHHI", head, 14)
    if hsize != 40 or planes != 1 or bits != 24 or comp != 0:
        return None, "not a 24-bit uncompressed BMP (header %d, %d bits, compression %d)" % (
            hsize, bits, comp)
    if size != os.path.getsize(path):
        return None, "file size field %d does not match the file" % size
    stride = (w * 3 + 3) & ~3
    if os.path.getsize(path) < 54 + stride * abs(h):
        return None, "pixel data too short"
    return (w, abs(h)), None


def jpeg_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"\xff\xd8":
        return None, "not a JPEG file"
    i = 2
    while i + 4 <= len(data):
        if data[i] != 0xFF:
            return None, "damaged JPEG marker stream"
        marker = data[i + 1]
        if marker == 0xD8 or 0xD0 <= marker <= 0xD7 or marker == 0x01:
            i += 2
            continue
        length, = struct.unpack_from(">H", data, i + 2)
        if marker == 0xC0:
            h, w = struct.unpack_from(">HH", data, i + 5)
            return (w, h), None
        if 0xC1 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            return None, "not a baseline JPEG (SOF%d)" % (marker - 0xC0)
        i += 2 + length
    return None, "no frame header"


def magenta_present(path):
    with open(path, "rb") as f:
        return b"\xff\x00\xff" in f.read()[54:]


def check_pictures(res):
    manifest = os.path.join(res, "pictures", "pictures.txt")
    if not os.path.isfile(manifest):
        problem("pictures/pictures.txt is missing")
        return
    lists = {"reel": [], "screen": []}
    with open(manifest, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 10 or cols[0] not in lists:
                problem("pictures.txt line %d: malformed" % no)
                continue
            lists[cols[0]].append(cols)
    for lst, wanted in (("reel", REEL), ("screen", SCREEN)):
        names = [c[1] for c in lists[lst]]
        lower = [n.lower() for n in names]
        for name in wanted:
            if name.lower() not in lower:
                problem("%s list: picture %r is missing" % (lst, name))
        dupes = {n for n in lower if lower.count(n) > 1}
        for n in sorted(dupes):
            problem("%s list: %r is listed twice (names are found without regard to case)"
                    % (lst, n))
        if lst == "reel":
            for index, name in REEL_INDEX.items():
                if index >= len(names) or names[index] != name:
                    problem("reel list: index %d must be %r" % (index, name))
        for cols in lists[lst]:
            check_picture(res, lst, cols, wanted.get(cols[1]))


def check_picture(res, lst, cols, expect):
    _, name, rel, pw, ph, sw, sh, trans, tcol, count = cols
    label = "%s/%s" % (lst, name)
    try:
        pw, ph, sw, sh, trans, count = (int(v) for v in (pw, ph, sw, sh, trans, count))
    except ValueError:
        problem("%s: a number column is malformed" % label)
        return
    if rel == "-":
        if count != 0:
            problem("%s: an item without a file has no patterns" % label)
        return
    path = os.path.join(res, rel)
    if not os.path.isfile(path):
        problem("%s: file %s is missing" % (label, rel))
        return
    ext = os.path.splitext(path)[1].lower()
    if ext == ".bmp":
        size, err = bmp_size(path)
    elif ext in (".jpg", ".jpeg"):
        size, err = jpeg_size(path)
        if trans:
            problem("%s: a transparent picture must be a BMP (JPEG changes the key colour)"
                    % label)
    else:
        size, err = None, "unknown file type %s" % ext
    if err:
        problem("%s: %s" % (label, err))
        return
    w, h = size
    if pw <= 0 or ph <= 0 or sw < 0 or sh < 0:
        problem("%s: pattern size %dx%d, skip %dx%d" % (label, pw, ph, sw, sh))
        return
    cols_n = (w + sw) // (pw + sw)
    rows_n = (h + sh) // (ph + sh)
    if cols_n * (pw + sw) - sw != w or rows_n * (ph + sh) - sh != h:
        problem("%s: %dx%d does not divide into %dx%d patterns" % (label, w, h, pw, ph))
    if cols_n * rows_n != count:
        problem("%s: holds %d patterns, manifest says %d" % (label, cols_n * rows_n, count))
    if expect:
        ew, eh, en = expect
        if ew is not None and pw != ew or eh is not None and ph != eh:
            problem("%s: pattern size %dx%d, the game uses %sx%s" % (label, pw, ph, ew, eh))
        if en is not None and count != en:
            problem("%s: %d patterns, the game uses %d" % (label, count, en))
    if trans:
        if tcol.upper() != "FF00FF":
            problem("%s: transparent colour %s, the pictures use magenta FF00FF" % (label, tcol))
        elif ext == ".bmp" and not magenta_present(path):
            problem("%s: transparent but holds no magenta pixel" % label)


# ------------------------------------------------------------------ sounds

WAVES = ["Bell", "Spin", "Cash", "SpinStart", "Bounce", "Thud", "Congrats", "rouletteend",
         "roulettestart", "Transmitting", "Rejected", "Scatterin", "Lostsound"]


def check_waves(res):
    for name in WAVES:
        path = os.path.join(res, "sounds", name + ".wav")
        if not os.path.isfile(path):
            problem("sounds/%s.wav is missing" % name)
            continue
        with open(path, "rb") as f:
            data = f.read()
        if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
            problem("sounds/%s.wav: not a RIFF WAVE file" % name)
            continue
        pos, fmt, frames = 12, None, 0
        while pos + 8 <= len(data):
            cid, clen = struct.unpack_from("<4sI", data, pos)
            if cid == b"fmt ":
                fmt = struct.unpack_from("<HHIIHH", data, pos + 8)
            elif cid == b"data":
                frames = clen
            pos += 8 + clen + (clen & 1)
        if not fmt or fmt[0] != 1 or fmt[5] != 16:
            problem("sounds/%s.wav: not 16-bit PCM" % name)
        elif frames == 0:
            problem("sounds/%s.wav: no sound data" % name)


# ------------------------------------------------------------------ music

MUSIC = ["song1", "song2", "song3", "song4", "jloop", "sting1", "sting2", "lcfs", "gong",
         "Bugle", "jtune", "Arpeggio", "crowd", "raceloop", "feature1", "wolf", "jchime",
         "nudgeup", "nudgedown", "hchime", "natch", "Chime", "hs-accepted"]
VOICE = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
         "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
         "eighteen", "nineteen", "twenty", "thirty", "doublezero", "wow", "newhighscore"]


def check_ogg(path, label):
    if not os.path.isfile(path):
        problem("%s is missing" % label)
        return
    with open(path, "rb") as f:
        head = f.read(64)
    if head[:4] != b"OggS" or b"\x01vorbis" not in head:
        problem("%s: not an Ogg Vorbis file" % label)


def check_music(res):
    for name in MUSIC:
        check_ogg(os.path.join(res, "music", name + ".ogg"), "music/%s.ogg" % name)
    for name in VOICE:
        check_ogg(os.path.join(res, "music", "voice", name + ".ogg"),
                  "music/voice/%s.ogg" % name)


# ------------------------------------------------------------------ game definition

def check_gamedef(res):
    rel = "data/EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt"
    path = os.path.join(res, rel)
    if not os.path.isfile(path):
        problem("%s is missing" % rel)
        return
    with open(path, "rb") as f:
        rec = f.read()
    if len(rec) != 904:
        problem("%s: %d bytes, the record has 904" % (rel, len(rec)))
        return
    game_id, = struct.unpack_from("<i", rec, 608)
    credit, = struct.unpack_from("<q", rec, 616)
    if game_id != 36:
        problem("%s: game id %d, not 36" % (rel, game_id))
    if credit != 200:
        problem("%s: credit value %d / 10000, not 0.02" % (rel, credit))
    for offset, cap in ((0, 100), (101, 190), (304, 100), (405, 100), (506, 100)):
        if rec[offset] > cap:
            problem("%s: string at %d longer than its capacity" % (rel, offset))
    if rec[304] == 0:
        problem("%s: the game name is empty" % rel)


# ------------------------------------------------------------------ skin

# section: frame count of its image (horizontal strips); the borders follow below
SKIN_FRAMES = {
    "Progress": 2, "GroupBoxEdge": 2, "GroupBox": 1, "Tabs": 5, "StatusBarEdges": 3,
    "ComboButton": 4, "SunkEdge": 4, "ExtraImages": 5, "Headerbar": 5, "MenuItem": 5,
    "MenuBackground": 1, "Scrollbar": 23, "HorzScroll": 4, "VertScroll": 4,
    "Trackbar.ThumbHorz": 5, "Trackbar.ThumbVert": 5, "Trackbar.ThumbLeft": 5,
    "Trackbar.ThumbRight": 5, "Trackbar.ThumbUp": 5, "Trackbar.ThumbDown": 5,
    "UpDown.Horz": 8, "UpDown.Vert": 8,
}
SKIN_REQUIRED = ["Buttons", "Progress", "GroupBoxEdge", "GroupBox", "Tabs", "StatusBarEdges",
                 "ComboButton", "SunkEdge", "ExtraImages", "Headerbar", "MenuItem",
                 "MenuBackground", "Scrollbar", "HorzScroll", "VertScroll", "HorzScrollThumb",
                 "VertScrollThumb", "Trackbar.ThumbHorz", "Trackbar.ThumbVert", "UpDown.Horz",
                 "UpDown.Vert"]


def skin_image(res, value, label):
    if not value:
        return None
    name = value.replace(":", "\\").split("\\")[-1]
    if not name.endswith(".bmp"):
        problem("skin %s: %r is not a .bmp name" % (label, value))
        return None
    path = os.path.join(res, "skin", name)
    if not os.path.isfile(path):
        problem("skin %s: %s is missing" % (label, name))
        return None
    size, err = bmp_size(path)
    if err:
        problem("skin %s: %s: %s" % (label, name, err))
        return None
    return size


def strip_ok(size, frames, label, vertical=False):
    w, h = size
    along = h if vertical else w
    if frames <= 0 or along % frames:
        problem("skin %s: %dx%d does not hold %d frames" % (label, w, h, frames))


def check_skin(res):
    path = os.path.join(res, "skin", "skin.ini")
    if not os.path.isfile(path):
        problem("skin/skin.ini is missing")
        return
    ini = configparser.ConfigParser(strict=False, interpolation=None,
                                    comment_prefixes=(";",), inline_comment_prefixes=None)
    ini.optionxform = str.lower
    with open(path, encoding="latin-1") as f:
        ini.read_file(f)
    sections = {s.lower(): s for s in ini.sections()}

    def get(section, key, default=None):
        s = sections.get(section.lower())
        return ini.get(s, key.lower(), fallback=default) if s else default

    if not get("TitlebarSkin", "SkinName"):
        problem("skin: TitlebarSkin/SkinName is missing")
    for side in ("Left", "Right", "Top", "Bottom"):
        size = skin_image(res, get("Personality", side), "border " + side)
        if size:
            frames = int(get("Personality", side + "Frame", "1"))
            strip_ok(size, frames, "border " + side, vertical=side in ("Top", "Bottom"))
    for name in SKIN_REQUIRED:
        if name.lower() not in sections:
            problem("skin: section [%s] is missing" % name)
    for section, frames in SKIN_FRAMES.items():
        key = "Bitmap" if section == "Progress" else "Image"
        size = skin_image(res, get(section, key), section)
        if size:
            strip_ok(size, frames, section)
    for section in ("HorzScrollThumb", "VertScrollThumb"):
        size = skin_image(res, get(section, "Image"), section)
        if size:
            strip_ok(size, int(get(section, "FrameCount", "3")), section)
    for section, key in (("Tabs", "Border"), ("Progress", "Chunk")):
        skin_image(res, get(section, key), "%s %s" % (section, key))
    for section in ("UpDown.Horz", "UpDown.Vert"):
        size = skin_image(res, get(section, "GlyphImage"), section + " glyphs")
        if size:
            strip_ok(size, 8, section + " glyphs")
    size = skin_image(res, get("Buttons", "Bitmap"), "Buttons")
    if size:
        strip_ok(size, 5, "Buttons")
    for key in ("CheckButton", "RadioButton"):
        size = skin_image(res, get("Buttons", key), "Buttons " + key)
        if size:
            frames = int(get("Buttons", key + "Frame", "0"))
            if frames == 0:
                frames = max(4, size[0] // (13 if size[1] < 16 else 16))
            strip_ok(size, frames, "Buttons " + key)
    size = skin_image(res, get("Personality", "TextBack"), "TextBack")
    if size:
        strip_ok(size, 2, "TextBack")
    size = skin_image(res, get("Personality", "menuBar"), "menuBar")
    if size:
        strip_ok(size, 2, "menuBar")
    for low, section in sections.items():
        if not low.startswith("button") or low in ("buttons", "button.radio",
                                                   "button.checkbox", "button"):
            continue
        action = int(get(section, "Action", "0"))
        size = skin_image(res, get(section, "ButtonImage"), section)
        frames = int(get(section, "frame", "0"))
        if size and frames and action not in (3, 11):
            strip_ok(size, frames, section)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    check_pictures(res)
    check_waves(res)
    check_music(res)
    check_gamedef(res)
    check_skin(res)
    for p in PROBLEMS:
        print(p)
    if PROBLEMS:
        print("%d problem(s)" % len(PROBLEMS))
        return 1
    print("resources: all pictures, sounds, music, voice, skin and game definition check out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
