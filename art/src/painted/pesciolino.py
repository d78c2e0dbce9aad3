"""Writes art/src/pesciolino.svg: the little golden fish, upright, head at the bottom left, tail at the top right."""

import os

import numpy as np

import svgkit as k

WIDTH, HEIGHT = 137, 208
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pesciolino.svg")

GOLD = (246, 196, 52)
PALE_GOLD = (255, 236, 150)
HIGHLIGHT = (255, 250, 222)
OLIVE = (140, 128, 36)
BROWN = (104, 64, 22)
DARK_BROWN = (64, 36, 12)
FIN = (218, 160, 52)
FIN_DARK = (150, 96, 30)
EYE_RING = (236, 220, 150)

SPINE = [(7.0, 202.0), (40.0, 166.0), (72.0, 104.0), (104.0, 54.0)]  # mouth to the root of the tail
# Half-widths on the back (left) and on the belly (right) side, from the mouth (0) to the tail (1).
BACK = [(0.0, 3.0), (0.06, 12.0), (0.16, 22.0), (0.32, 30.0), (0.55, 26.0), (0.76, 16.0), (0.92, 9.0),
        (1.0, 8.0)]
BELLY = [(0.0, 5.0), (0.06, 16.0), (0.16, 27.0), (0.32, 31.0), (0.55, 25.0), (0.76, 15.0), (0.92, 9.0),
         (1.0, 8.0)]
SAMPLES = 200


def build():
    svg = k.Svg(WIDTH, HEIGHT)
    pts = k.bezier(SPINE, SAMPLES)
    t = np.linspace(0, 1, SAMPLES)
    wb = np.interp(t, *zip(*BACK))
    wv = np.interp(t, *zip(*BELLY))
    n = k.polyline_normals(pts)  # towards the back, on the left

    def at(u, f=0.0):
        i = int(round(u * (SAMPLES - 1)))
        return pts[i] + n[i] * (wb[i] if f > 0 else wv[i]) * f

    # Fins behind the body: the long fin on the back (left flank), one on the belly, the tail.
    back_fin = [at(u, 0.96) for u in np.linspace(0.22, 0.8, 8)]
    fin_tip = [at(u, 1.0) + n[int(u * (SAMPLES - 1))] * (10 + 12 * np.sin(np.pi * (u - 0.22) / 0.58))
               for u in np.linspace(0.8, 0.22, 10)]
    fin_shape = back_fin + fin_tip
    svg.add(k.path(k.smooth_path(fin_shape), fill=svg.linear(at(0.5, 0.9), at(0.5, 1.6),
                   [(0, FIN_DARK), (0.6, FIN), (1, PALE_GOLD)]), stroke=k.rgb(BROWN), width=2.0))
    for u in np.linspace(0.27, 0.75, 7):
        a = at(u, 0.9)
        b = at(u, 1.0) + n[int(u * (SAMPLES - 1))] * (8 + 10 * np.sin(np.pi * (u - 0.22) / 0.58))
        svg.add(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}L{k.fmt(b[0])},{k.fmt(b[1])}", stroke=k.rgb(FIN_DARK),
                       width=1.4))

    belly_fin = [at(0.6, -0.9), at(0.72, -0.95), at(0.8, -1.0) + (16, 6), at(0.66, -1.0) + (14, 12)]
    svg.add(k.path(k.smooth_path(belly_fin), fill=svg.linear(belly_fin[0], belly_fin[2],
                   [(0, FIN_DARK), (0.6, FIN), (1, PALE_GOLD)]), stroke=k.rgb(BROWN), width=1.6))

    root_a, root_b = at(1.0, 1.0), at(1.0, -1.0)
    tail = [root_a, (92.0, 18.0), (84.0, 0.8), (100.0, 6.0), (112.0, 24.0), (124.0, 10.0), (136.0, 6.5),
            (130.0, 28.0), (120.0, 50.0), root_b]
    svg.add(k.path(k.smooth_path(tail), fill=svg.linear((104, 54), (112, 4), [(0, OLIVE), (0.5, FIN),
                   (1, PALE_GOLD)]), stroke=k.rgb(BROWN), width=2.0))
    for end in ((88.0, 6.0), (98.0, 12.0), (122.0, 16.0), (130.0, 14.0)):
        svg.add(k.path(f"M106,52L{k.fmt(end[0])},{k.fmt(end[1])}", stroke=k.rgb(FIN_DARK), width=1.3,
                       extra='opacity="0.8"'))

    # The body, shaded from the olive back to the pale belly.
    outline = np.concatenate([pts + n * wb[:, None], (pts - n * wv[:, None])[::-1]])
    body_d = k.smooth_path(outline[::4])
    clip = svg.clip(body_d)
    svg.add(k.path(body_d, fill=svg.linear(at(0.35, 1.0), at(0.35, -1.0),
                                           [(0, BROWN), (0.2, OLIVE), (0.45, GOLD), (0.75, GOLD), (1, PALE_GOLD)]),
                   stroke=k.rgb(DARK_BROWN), width=1.6))
    soft = svg.blur(3.0)
    layers = [
        # Brown shading along the back and under the belly, a glossy streak along the side.
        k.path(k.smooth_path([at(u, 1.0) for u in np.linspace(0.0, 1.0, 12)], closed=False),
               stroke=k.rgb(BROWN), width=12, extra=f'opacity="0.7" filter="{soft}"'),
        k.path(k.smooth_path([at(u, -1.0) for u in np.linspace(0.1, 1.0, 12)], closed=False),
               stroke=k.rgb(BROWN), width=8, extra=f'opacity="0.45" filter="{soft}"'),
        k.path(k.smooth_path([at(u, 0.35) for u in np.linspace(0.3, 0.85, 8)], closed=False),
               stroke=k.rgb(HIGHLIGHT), width=7, extra=f'opacity="0.8" filter="{svg.blur(2.0)}"'),
    ]
    # Rows of small overlapping scales: a dark edge with a glint just inside it.
    for row, u in enumerate(np.linspace(0.3, 0.92, 14)):
        for f in np.linspace(-0.85, 0.85, 8) + (0.1 if row % 2 else 0.0):
            c = at(u, f)
            i = int(round(u * (SAMPLES - 1)))
            d = pts[min(i + 1, SAMPLES - 1)] - pts[max(i - 1, 0)]
            d = d / np.linalg.norm(d)
            r = 4.2 * (1.1 - 0.5 * u)
            side = np.array([d[1], -d[0]])
            a, b = c + side * r, c - side * r
            m = c + d * r * 0.9
            layers.append(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}Q{k.fmt(m[0])},{k.fmt(m[1])} "
                                 f"{k.fmt(b[0])},{k.fmt(b[1])}",
                                 stroke=k.rgb(BROWN), width=0.9, extra='opacity="0.3"'))
            m2 = c + d * r * 0.45
            layers.append(k.path(f"M{k.fmt(a[0] * 0.7 + c[0] * 0.3)},{k.fmt(a[1] * 0.7 + c[1] * 0.3)}"
                                 f"Q{k.fmt(m2[0])},{k.fmt(m2[1])} {k.fmt(b[0] * 0.7 + c[0] * 0.3)},"
                                 f"{k.fmt(b[1] * 0.7 + c[1] * 0.3)}",
                                 stroke=k.rgb(HIGHLIGHT), width=0.8, extra='opacity="0.25"'))
    # A line along the side and a few soft darker blotches.
    layers.append(k.path(k.smooth_path([at(u, 0.1) for u in np.linspace(0.3, 1.0, 8)], closed=False),
                         stroke=k.rgb(BROWN), width=1.6, extra='opacity="0.5"'))
    for u, f, r in ((0.45, 0.55, 5), (0.6, 0.45, 4.5), (0.72, 0.5, 3.5), (0.52, -0.35, 4), (0.66, -0.3, 3.5)):
        c = at(u, f)
        layers.append(f'<circle cx="{k.fmt(c[0])}" cy="{k.fmt(c[1])}" r="{k.fmt(r)}" fill="{k.rgb(BROWN)}" '
                      f'opacity="0.35" filter="{svg.blur(1.5)}"/>')
    # The gill cover: a curved edge behind the eye, darker behind it.
    gill = [at(0.34, 0.9), at(0.3, 0.2), at(0.32, -0.5), at(0.37, -0.9)]
    layers.append(k.path(k.smooth_path(gill, closed=False), stroke=k.rgb(BROWN), width=3.0, extra='opacity="0.85"'))
    layers.append(k.path(k.smooth_path([p + (2.5, -3.5) for p in gill], closed=False), stroke=k.rgb(PALE_GOLD),
                         width=2.0, extra='opacity="0.7"'))
    svg.add(f'<g clip-path="{clip}">' + "".join(layers) + "</g>")

    # Small fin behind the gill.
    pec = [at(0.38, -0.1), at(0.48, 0.0) + (10, -6), at(0.5, -0.3) + (14, 2), at(0.42, -0.4)]
    svg.add(k.path(k.smooth_path(pec), fill=svg.linear(pec[0], pec[2], [(0, FIN_DARK), (0.5, FIN), (1, PALE_GOLD)]),
                   stroke=k.rgb(BROWN), width=1.4))
    for f in (0.3, 0.55, 0.8):
        end = k.lerp(pec[1], pec[2], f)
        svg.add(k.path(f"M{k.fmt(pec[0][0])},{k.fmt(pec[0][1])}L{k.fmt(end[0])},{k.fmt(end[1])}",
                       stroke=k.rgb(FIN_DARK), width=1.0, extra='opacity="0.7"'))

    # The big round eye and the mouth at the lower left corner.
    eye = at(0.17, 0.12)
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="15" '
            f'fill="{svg.radial(eye + (2, 3), 15, [(0, EYE_RING), (0.7, GOLD), (1, OLIVE)])}" '
            f'stroke="{k.rgb(DARK_BROWN)}" stroke-width="1.8"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0] - 1)}" cy="{k.fmt(eye[1] + 1)}" r="11.5" '
            f'fill="{svg.radial(eye + (-3, -2), 12, [(0, (60, 44, 40)), (0.7, (10, 8, 8)), (1, (0, 0, 0))])}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0] - 5)}" cy="{k.fmt(eye[1] - 3.5)}" r="3.8" fill="white"/>')
    mouth = [at(0.03, 0.9), (4.5, 201.5), at(0.035, -0.8)]
    svg.add(k.path(k.smooth_path(mouth, closed=False), stroke=k.rgb(DARK_BROWN), width=3.0))
    return svg.text()


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(build())
