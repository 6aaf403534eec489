"""Small layered vector-drawing helper on top of ImageMagick's convert.

A Pic collects layers (filled or stroked shapes, text, blurred glows and
shadows, placed images) and renders them in one convert call.  Every shape
is first drawn as an anti-aliased white-on-black mask; the paint (a solid
colour or a linear/radial gradient with any number of stops) is then poured
through that mask.  This gives gradients that ImageMagick's own SVG reader
cannot draw, while the rasterising stays in ImageMagick.

Only the standard library is used.  Output is deterministic: fonts are named
by file, and PNG files carry no time chunks.
"""

import os
import subprocess

CONVERT = os.environ.get("CONVERT", "convert")

_FONTS = {
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "sansb": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "condb": "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "serifb": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "serifbi": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf",
    "arial": "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "arialb": "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "narrowb": "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf",
    "timesb": "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
    "timesbi": "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf",
}
_FONTS.setdefault("narrowb", _FONTS["condb"])


def font(name):
    path = _FONTS.get(name, name)
    if not os.path.exists(path):
        alt = path.replace("/liberation/", "/liberation2/")
        if os.path.exists(alt):
            return alt
        raise FileNotFoundError("font missing: " + path)
    return path


def run(args):
    """Run convert (or another tool) with an argument list; fail loudly."""
    cmd = args if args[0] in ("montage", "identify", CONVERT) else [CONVERT] + args
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if res.returncode != 0:
        raise RuntimeError("command failed (%d): %s\n%s" % (
            res.returncode, " ".join(cmd)[:2000], res.stderr.decode(errors="replace")))
    return res.stdout


def fmt(v):
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


# ----------------------------------------------------------------- shapes

class Shape:
    """A drawing primitive for -draw, plus the settings it needs."""

    def __init__(self, prim, pre=None, xf=None):
        self.prim = prim
        self.pre = pre or []      # settings (font, gravity ...) before -draw
        self.xf = xf              # affine prefix text

    def draw_text(self):
        t = "stroke-linejoin round stroke-linecap round "
        if self.xf:
            t += self.xf + " "
        return t + self.prim

    def moved(self, dx, dy):
        return self.transformed("translate %s,%s" % (fmt(dx), fmt(dy)))

    def transformed(self, xf):
        new = Shape(self.prim, list(self.pre), (xf + " " + self.xf) if self.xf else xf)
        return new


def path(d, xf=None):
    return Shape("path '%s'" % d, xf=xf)


def rect(x, y, w, h):
    return Shape("rectangle %s,%s %s,%s" % (fmt(x), fmt(y), fmt(x + w - 1), fmt(y + h - 1)))


def rrect(x, y, w, h, r):
    return Shape("roundrectangle %s,%s %s,%s %s,%s" % (
        fmt(x), fmt(y), fmt(x + w - 1), fmt(y + h - 1), fmt(r), fmt(r)))


def ellipse(cx, cy, rx, ry, a0=0, a1=360):
    return Shape("ellipse %s,%s %s,%s %s,%s" % (fmt(cx), fmt(cy), fmt(rx), fmt(ry), fmt(a0), fmt(a1)))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points):
    return Shape("polygon " + " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points))


def polyline(points):
    return Shape("polyline " + " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points))


def line(x1, y1, x2, y2):
    return Shape("line %s,%s %s,%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)))


_GRAV = {"c": "Center", "w": "West", "e": "East", "nw": "NorthWest", "n": "North",
         "s": "South", "ne": "NorthEast", "sw": "SouthWest", "se": "SouthEast"}


def text(canvas_w, canvas_h, x, y, s, fnt="sansb", size=20, anchor="c", kern=None):
    """Text whose anchor point (c, w, e, n, s, nw ...) sits at (x, y)."""
    g = _GRAV[anchor]
    if g in ("Center", "North", "South"):
        dx = x - canvas_w / 2.0
    elif g in ("West", "NorthWest", "SouthWest"):
        dx = x
    else:
        dx = canvas_w - x
    if g in ("Center", "West", "East"):
        dy = y - canvas_h / 2.0
    elif g in ("NorthWest", "North", "NorthEast"):
        dy = y
    else:
        dy = canvas_h - y
    esc = s.replace("\\", "\\\\").replace("'", "\\'")
    pre = ["-font", font(fnt), "-pointsize", fmt(float(size)), "-gravity", g]
    if kern is not None:
        pre += ["-kerning", fmt(float(kern))]
    return Shape("text %s,%s '%s'" % (fmt(float(dx)), fmt(float(dy)), esc), pre=pre)


def heart_path(cx, cy, w, h):
    """A symmetric heart centred on (cx, cy), w wide and h high."""
    x0, y0 = cx - w / 2.0, cy - h / 2.0

    def P(u, v):
        return "%s %s" % (fmt(x0 + u * w), fmt(y0 + v * h))
    d = ("M %s C %s, %s, %s C %s, %s, %s C %s, %s, %s C %s, %s, %s Z" % (
        P(0.5, 1.0),
        P(0.30, 0.80), P(-0.02, 0.58), P(0.02, 0.28),
        P(0.06, 0.02), P(0.40, -0.06), P(0.5, 0.20),
        P(0.60, -0.06), P(0.94, 0.02), P(0.98, 0.28),
        P(1.02, 0.58), P(0.70, 0.80), P(0.5, 1.0)))
    return path(d)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ----------------------------------------------------------------- paints

def lin(x1, y1, x2, y2, *stops):
    return ("lin", x1, y1, x2, y2, _stops(stops))


def rad(cx, cy, rx, ry, *stops):
    return ("rad", cx, cy, rx, ry, _stops(stops))


def _stops(stops):
    if stops and not isinstance(stops[0], tuple):
        n = len(stops)
        return [(i / float(n - 1), c) for i, c in enumerate(stops)]
    return list(stops)


def _palette(stops):
    """A 1 x 256 vertical colour table for -clut made of gradient segments."""
    args = ["("]
    total = 256
    used = 0
    for i in range(len(stops) - 1):
        o0, c0 = stops[i]
        o1, c1 = stops[i + 1]
        n = int(round(o1 * total)) - used if i < len(stops) - 2 else total - used
        n = max(n, 1)
        used += n
        args += ["-size", "1x%d" % n, "gradient:%s-%s" % (c0, c1)]
    args += ["-append", ")"]
    return args


def paint_args(w, h, paint):
    if isinstance(paint, str):
        return ["-size", "%dx%d" % (w, h), "xc:" + paint]
    kind = paint[0]
    if kind == "lin":
        _, x1, y1, x2, y2, stops = paint
        field = ["-size", "%dx%d" % (w, h),
                 "-define", "gradient:vector=%s,%s,%s,%s" % (fmt(x1), fmt(y1), fmt(x2), fmt(y2)),
                 "gradient:black-white", "+define", "gradient:vector"]
    else:
        _, cx, cy, rx, ry, stops = paint
        field = ["-size", "%dx%d" % (w, h),
                 "-define", "gradient:center=%s,%s" % (fmt(cx), fmt(cy)),
                 "-define", "gradient:radii=%s,%s" % (fmt(max(rx, 1)), fmt(max(ry, 1))),
                 "radial-gradient:black-white",
                 "+define", "gradient:center", "+define", "gradient:radii"]
    return field + ["-colorspace", "sRGB"] + _palette(stops) + ["-interpolate", "Bilinear", "-clut"]


# ----------------------------------------------------------------- picture

class Pic:
    def __init__(self, w, h, bg="none"):
        self.w, self.h = w, h
        self.args = ["-size", "%dx%d" % (w, h), "xc:" + bg]

    # masks ---------------------------------------------------------
    def _mask(self, shapes, stroke_w=None, blur=0, opacity=1.0, clip=None, cut=None,
              negate=False):
        if isinstance(shapes, Shape):
            shapes = [shapes]
        a = ["(", "-size", "%dx%d" % (self.w, self.h), "xc:black"]
        if stroke_w is None:
            a += ["-fill", "white", "-stroke", "none"]
        else:
            a += ["-fill", "none", "-stroke", "white", "-strokewidth", fmt(float(stroke_w))]
        for s in shapes:
            a += s.pre + ["-draw", s.draw_text()]
            if s.pre:
                a += ["-gravity", "NorthWest"]
                if "-kerning" in s.pre:
                    a += ["-kerning", "0"]
        if clip is not None:
            a += self._mask(clip) + ["-compose", "Multiply", "-composite"]
        if cut is not None:
            a += self._mask(cut, negate=True) + ["-compose", "Multiply", "-composite"]
        if negate:
            a += ["-negate"]
        if blur:
            a += ["-blur", "0x%s" % fmt(float(blur))]
        if opacity != 1.0:
            a += ["-evaluate", "multiply", fmt(float(opacity))]
        a += [")"]
        return a

    def _layer(self, paint, mask, dx=0, dy=0):
        a = ["("] + paint_args(self.w, self.h, paint) + mask + [
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", ")"]
        if dx or dy:
            a += ["-geometry", "%+d%+d" % (dx, dy)]
        a += ["-compose", "Over", "-composite"]
        if dx or dy:
            a += ["-geometry", "+0+0"]
        self.args += a

    # public layer operations ----------------------------------------
    def fill(self, shapes, paint, opacity=1.0, blur=0, dx=0, dy=0, clip=None, cut=None):
        self._layer(paint, self._mask(shapes, None, blur, opacity, clip, cut), dx, dy)
        return self

    def stroke(self, shapes, paint, width, opacity=1.0, blur=0, dx=0, dy=0, clip=None):
        self._layer(paint, self._mask(shapes, width, blur, opacity, clip), dx, dy)
        return self

    def shape(self, shapes, paint, outline=None, ow=2.0, clip=None):
        """Filled shape with an outline drawn under the fill's edge."""
        if outline:
            self.stroke(shapes, outline, ow * 2, clip=clip)
        self.fill(shapes, paint, clip=clip)
        return self

    def shadow(self, shapes, dx=3, dy=4, blur=3, opacity=0.45, color="#000000"):
        return self.fill(shapes, color, opacity=opacity, blur=blur, dx=dx, dy=dy)

    def glow(self, shapes, color, blur=6, opacity=0.8, width=None):
        if width:
            return self.stroke(shapes, color, width, opacity=opacity, blur=blur)
        return self.fill(shapes, color, opacity=opacity, blur=blur)

    def gloss(self, shapes, clip, opacity=0.55):
        """A soft white highlight, kept inside clip."""
        return self.fill(shapes, "#ffffff", opacity=opacity, blur=1.5, clip=clip)

    def place(self, png, x, y, w=None, h=None, opacity=1.0, extra=None):
        a = ["(", png]
        if w and h:
            a += ["-resize", "%dx%d!" % (w, h)]
        if extra:
            a += extra
        if opacity != 1.0:
            a += ["-alpha", "on", "-channel", "A", "-evaluate", "multiply", fmt(float(opacity)),
                  "+channel"]
        a += [")", "-geometry", "%+d%+d" % (x, y), "-compose", "Over", "-composite",
              "-geometry", "+0+0"]
        self.args += a
        return self

    def raw(self, args):
        self.args += list(args)
        return self

    def render(self, out, flatten=None):
        a = list(self.args)
        if flatten:
            a += ["-background", flatten, "-alpha", "remove", "-alpha", "off"]
        run(a + ["-define", "png:exclude-chunks=date,time", "+set", "date:create",
                 "+set", "date:modify", "PNG32:" + out])
        return out


def txt(pic, x, y, s, fnt="sansb", size=20, anchor="c", kern=None):
    return text(pic.w, pic.h, x, y, s, fnt, size, anchor, kern)
