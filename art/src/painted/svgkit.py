"""Small helpers for writing the painted pictures as SVG: curves, tubes and soft shading."""

import math

import numpy as np


def bezier(points, n):
    """n samples of the cubic Bezier through four control points, as an (n, 2) array."""
    p = np.asarray(points, dtype=float)
    t = np.linspace(0.0, 1.0, n)[:, None]
    return ((1 - t) ** 3) * p[0] + 3 * ((1 - t) ** 2) * t * p[1] + 3 * (1 - t) * t * t * p[2] + t ** 3 * p[3]


def polyline_normals(pts):
    """Unit normals (left of the direction of travel) at each point of a polyline."""
    d = np.gradient(pts, axis=0)
    d /= np.linalg.norm(d, axis=1)[:, None]
    return np.stack([d[:, 1], -d[:, 0]], axis=1)


def tube(pts, half_widths):
    """Closed outline around a spine with a half-width at every sample."""
    n = polyline_normals(pts)
    w = np.asarray(half_widths, dtype=float)[:, None]
    left = pts + n * w
    right = pts - n * w
    return np.concatenate([left, right[::-1]])


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def poly_path(pts, closed=True):
    parts = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
    parts += [f"L{fmt(x)},{fmt(y)}" for x, y in pts[1:]]
    if closed:
        parts.append("Z")
    return "".join(parts)


def smooth_path(pts, closed=True):
    """Catmull-Rom spline through the points, written as cubic Bezier segments."""
    p = np.asarray(pts, dtype=float)
    m = len(p)
    out = [f"M{fmt(p[0][0])},{fmt(p[0][1])}"]
    last = m if closed else m - 1
    for i in range(last):
        p0 = p[(i - 1) % m] if (closed or i > 0) else p[i]
        p1 = p[i]
        p2 = p[(i + 1) % m]
        p3 = p[(i + 2) % m] if (closed or i + 2 < m) else p2
        c1 = p1 + (p2 - p0) / 6.0
        c2 = p2 - (p3 - p1) / 6.0
        out.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    if closed:
        out.append("Z")
    return "".join(out)


def catmull_points(pts, per_segment=16):
    """Dense samples along the open Catmull-Rom spline through the points (the curve smooth_path draws)."""
    p = np.asarray(pts, dtype=float)
    m = len(p)
    out = []
    for i in range(m - 1):
        p0, p1, p2 = p[max(i - 1, 0)], p[i], p[i + 1]
        p3 = p[min(i + 2, m - 1)]
        c1, c2 = p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0
        out.append(bezier([p1, c1, c2, p2], per_segment + 1)[:-1])
    out.append(p[-1:])
    return np.concatenate(out)


# A line that must stay a line on screen (a feeler, a leg) comes out at least this many pixels wide in every
# copy, so that keying leaves it whole instead of breaking it into dashes.
LEAST_LINE_PX = 1.5


class Device:
    """Where a drawing is rendered: how many pixels one drawing unit becomes across (sx) and down (sy)."""

    def __init__(self, size, pixels):
        self.sx = pixels[0] / size[0]
        self.sy = pixels[1] / size[1]

    @property
    def grain(self):
        """Pixels per drawing unit along the more squeezed axis."""
        return min(self.sx, self.sy)

    def widths(self, directions, least_px=LEAST_LINE_PX):
        """Widths in drawing units that come out least_px wide for lines running along the unit directions."""
        d = np.atleast_2d(np.asarray(directions, dtype=float))
        return least_px * np.hypot(d[:, 0] / self.sy, d[:, 1] / self.sx)

    def width(self, nominal, least_px=LEAST_LINE_PX):
        """A width that comes out at least least_px wide whichever way the line runs."""
        return max(nominal, least_px / self.grain)


def directions(line):
    """Unit directions of travel along a polyline."""
    d = np.gradient(np.asarray(line, dtype=float), axis=0)
    return d / np.linalg.norm(d, axis=1)[:, None]


def line_widths(line, nominal, device, least_px=LEAST_LINE_PX):
    """The nominal width (a number or one per sample), widened wherever it would come out under least_px."""
    return np.maximum(nominal, device.widths(directions(line), least_px))


def filled_line(line, widths, fill, caps=True):
    """A line drawn as a filled outline, so that its width may change along it; round ends if caps."""
    parts = [path(poly_path(tube(line, np.asarray(widths) / 2)), fill=fill)]
    if caps:
        for p, w in ((line[0], widths[0]), (line[-1], widths[-1])):
            parts.append(f'<circle cx="{fmt(p[0])}" cy="{fmt(p[1])}" r="{fmt(w / 2)}" fill="{fill}"/>')
    return "".join(parts)


def lerp(a, b, t):
    return (1 - t) * np.asarray(a, dtype=float) + t * np.asarray(b, dtype=float)


def rgb(c):
    return "#%02x%02x%02x" % tuple(int(round(max(0, min(255, v)))) for v in c)


def mix(c1, c2, t):
    return tuple((1 - t) * a + t * b for a, b in zip(c1, c2))


class Svg:
    """Accumulates defs and body elements of one picture."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def new_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def linear(self, p1, p2, stops):
        gid = self.new_id("g")
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{rgb(c)}"'
                    + (f' stop-opacity="{fmt(a)}"' if a < 1 else "") + "/>"
                    for o, c, a in ((st[0], st[1], st[2] if len(st) > 2 else 1) for st in stops))
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" '
                         f'x1="{fmt(p1[0])}" y1="{fmt(p1[1])}" x2="{fmt(p2[0])}" y2="{fmt(p2[1])}">'
                         f'{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, c, r, stops, focus=None):
        gid = self.new_id("r")
        s = "".join(f'<stop offset="{fmt(o)}" stop-color="{rgb(col)}"'
                    + (f' stop-opacity="{fmt(a)}"' if a < 1 else "") + "/>"
                    for o, col, a in ((st[0], st[1], st[2] if len(st) > 2 else 1) for st in stops))
        f = focus if focus is not None else c
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(c[0])}" '
                         f'cy="{fmt(c[1])}" r="{fmt(r)}" fx="{fmt(f[0])}" fy="{fmt(f[1])}">{s}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, sd):
        fid = self.new_id("b")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{fmt(sd)}"/></filter>')
        return f"url(#{fid})"

    def clip(self, d):
        cid = self.new_id("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return f"url(#{cid})"

    def add(self, element):
        self.body.append(element)

    def text(self, transform=None):
        """The whole drawing; the body inside a group with the transform, if one is given."""
        body = "\n".join(self.body)
        if transform:
            body = f'<g transform="{transform}">\n{body}\n</g>'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n<defs>\n' + "\n".join(self.defs)
                + "\n</defs>\n" + body + "\n</svg>\n")


def path(d, fill="none", stroke=None, width=None, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linecap="round" stroke-linejoin="round"'
    return s + (" " + extra if extra else "") + "/>"


def angle_of(v):
    return math.degrees(math.atan2(v[1], v[0]))
