"""The little golden fish, upright, head at the bottom left, tail at the top right, drawn for one size of copy.

The fish is drawn in the copy's own screen proportions (a box of the logical size it is shown at) and only then
stretched into the picture's drawing units, so that on screen the eye stays round, the tail keeps its
fork and the body its shape, however narrow the copy. Its proportions follow the box: the taller the box, the
straighter the body and the bigger the tail, so the tall fish on 20 does not bend into a crescent. Painted: the
body shaded from olive along the back through gold to a deeper brown belly, with one long highlight, and a thin
dark-olive line round the body, the fin and the tail, so that in the smallest copies the fin stays apart from the
body; those copies leave out the scales and the gill line, which would only be noise.
"""

import numpy as np

import svgkit as k

GOLD = (246, 196, 52)
DEEP_GOLD = (222, 160, 30)
PALE_GOLD = (255, 236, 150)
HIGHLIGHT = (255, 252, 228)
OLIVE = (128, 122, 34)
BROWN = (104, 64, 22)
DARK_BROWN = (60, 34, 12)
FIN = (226, 170, 56)
FIN_DARK = (150, 96, 30)
DARK_OLIVE = (78, 74, 22)
EYE_WHITE = (255, 255, 250)
PUPIL = (12, 10, 14)

SAMPLES = 160
# Half-widths of the body on its back (left) and belly (right) sides along the spine, from the snout (0) to the
# root of the tail (1), as fractions of the body's length.
BACK = [(0.0, 0.0), (0.05, 0.04), (0.14, 0.1), (0.32, 0.16), (0.55, 0.135), (0.8, 0.075), (1.0, 0.045)]
BELLY = [(0.0, 0.0), (0.05, 0.045), (0.14, 0.11), (0.32, 0.165), (0.55, 0.13), (0.8, 0.07), (1.0, 0.045)]
# The outline round the body, the fin and the tail, as a share of the body's length (at least a pixel).
OUTLINE = 0.008
# Below this many device pixels across the copy the scales, the gill line and the small side fin are left out.
FINE_DETAIL_PX = 60


def fish_frame(w, h):
    """Snout, tail root and the two inner control points of the spine, in the copy's screen units (w x h)."""
    tall = h / w  # 1.5 for the stored picture, 2.8 on the numbers, 4.2 on 20
    straight = np.clip((tall - 1.5) / 2.7, 0.0, 1.0)  # 0 for the stored picture, 1 for the tallest copy
    snout = np.array([0.15 * w, 0.985 * h])
    # The taller the box, the more of it the tail takes.
    root = np.array([0.64 * w, (0.3 + 0.03 * straight) * h])
    # The head turns down to the left; above it the body rises almost straight to the tail, bowing a little to
    # the back (left) in the squatter boxes.
    c1 = snout + np.array([(0.2 - 0.06 * straight) * w, -0.1 * h])
    c2 = root + np.array([-(0.14 - 0.06 * straight) * w, 0.22 * h])
    return snout, c1, c2, root


def draw(size, w, h, pixels_across):
    """The fish in a w x h box of screen units, for a copy pixels_across device pixels wide, stretched into a
    drawing of size = (width, height) units."""
    svg = k.Svg(*size)
    fine = pixels_across >= FINE_DETAIL_PX
    px = w / pixels_across  # one device pixel in screen units
    snout, c1, c2, root = fish_frame(w, h)
    pts = k.bezier([snout, c1, c2, root], SAMPLES)
    t = np.linspace(0, 1, SAMPLES)
    length = float(np.sum(np.linalg.norm(np.diff(pts, axis=0), axis=1)))
    # In a narrow box the body may not grow wider than the box allows.
    widest = min(1.0, 0.34 * w / (0.165 * length))
    back = np.interp(t, *zip(*BACK)) * length * widest
    belly = np.interp(t, *zip(*BELLY)) * length * widest
    n = k.polyline_normals(pts)  # towards the back: left and up

    def at(u, f=0.0):
        i = int(round(u * (SAMPLES - 1)))
        return pts[i] + n[i] * (back[i] if f > 0 else belly[i]) * f

    def normal(u):
        return n[int(round(u * (SAMPLES - 1)))]

    girth = float(back.max() + belly.max())

    def outlined(d):
        """A thin dark-olive line just inside the edge of the shape d, at least a pixel wide."""
        line = max(OUTLINE * length, px)
        svg.add(f'<g clip-path="{svg.clip(d)}">' + k.path(d, stroke=k.rgb(DARK_OLIVE), width=2 * line) + "</g>")

    # The fin along the back (the left flank), behind the body.
    fin_height = 0.55 * girth
    base = [at(u, 0.9) for u in np.linspace(0.24, 0.78, 8)]
    edge = [at(u, 1.0) + normal(u) * fin_height * (0.35 + 0.65 * np.sin(np.pi * (u - 0.2) / 0.62))
            for u in np.linspace(0.78, 0.24, 9)]
    fin = base + edge
    fin_d = k.smooth_path(fin)
    svg.add(k.path(fin_d, fill=svg.linear(at(0.5, 0.9), at(0.5, 1.0) + normal(0.5) * fin_height,
                                          [(0, DEEP_GOLD), (0.5, FIN), (1, PALE_GOLD)])))
    outlined(fin_d)
    if fine:
        for u in np.linspace(0.3, 0.72, 6):
            a = at(u, 0.9)
            b = at(u, 1.0) + normal(u) * fin_height * (0.3 + 0.6 * np.sin(np.pi * (u - 0.2) / 0.62))
            svg.add(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}L{k.fmt(b[0])},{k.fmt(b[1])}",
                           stroke=k.rgb(FIN_DARK), width=0.012 * length, extra='opacity="0.7"'))
    if fine:
        # A small fin under the belly.
        belly_fin = [at(0.58, -0.9), at(0.74, -0.95), at(0.8, -1.0) - normal(0.8) * 0.35 * girth,
                     at(0.66, -1.0) - normal(0.66) * 0.42 * girth]
        svg.add(k.path(k.smooth_path(belly_fin), fill=svg.linear(belly_fin[0], belly_fin[3],
                       [(0, FIN_DARK), (0.6, FIN), (1, PALE_GOLD)])))

    # The big forked tail: two broad lobes from the root up to the top edge, a deep notch between them.
    axis = root - pts[-8]
    axis = axis / np.linalg.norm(axis)
    root_a, root_b = at(1.0, 1.0), at(1.0, -1.0)
    left_tip = np.array([0.36 * w, -0.004 * h])  # just over the top edge, so the lobe touches it
    right_tip = np.array([0.99 * w, 0.03 * h])
    span = float(np.linalg.norm(k.lerp(left_tip, right_tip, 0.5) - root))
    notch = root + axis * 0.42 * span

    def bulge(a, b, amount):
        """The point halfway from a to b pushed out to the left of the way from a to b."""
        d = b - a
        return k.lerp(a, b, 0.5) + np.array([d[1], -d[0]]) / np.linalg.norm(d) * amount

    tail = [root_a, bulge(root_a, left_tip, 0.12 * span), left_tip, bulge(left_tip, notch, 0.04 * span), notch,
            bulge(notch, right_tip, 0.04 * span), right_tip, bulge(right_tip, root_b, 0.14 * span), root_b]
    tail_d = k.smooth_path(tail)
    svg.add(k.path(tail_d, fill=svg.linear(root, k.lerp(left_tip, right_tip, 0.5),
                   [(0, OLIVE), (0.45, DEEP_GOLD), (1, PALE_GOLD)])))
    # The tail's outline, and a few rays on the bigger copies.
    outlined(tail_d)
    if fine:
        for end in (k.lerp(left_tip, notch, 0.25), k.lerp(left_tip, notch, 0.7), k.lerp(notch, right_tip, 0.3),
                    k.lerp(notch, right_tip, 0.75)):
            svg.add(k.path(f"M{k.fmt(root[0])},{k.fmt(root[1])}L{k.fmt(end[0])},{k.fmt(end[1])}",
                           stroke=k.rgb(FIN_DARK), width=0.008 * length, extra='opacity="0.6"'))

    # The body: olive along the back, gold on the flank, deeper brown towards the belly; darker towards its rim.
    outline = np.concatenate([pts + n * back[:, None], (pts - n * belly[:, None])[::-1]])
    body_d = k.smooth_path(outline[::3])
    clip = svg.clip(body_d)
    svg.add(k.path(body_d, fill=svg.linear(at(0.35, 1.0), at(0.35, -1.0),
                                           [(0, OLIVE), (0.25, DEEP_GOLD), (0.45, GOLD), (0.68, DEEP_GOLD),
                                            (1, BROWN)])))
    rim = svg.blur(max(0.02 * length, 0.5 * px))
    layers = [
        # Rim shading: a soft dark band inside the whole edge, heavier along the back and under the head.
        k.path(body_d, stroke=k.rgb(BROWN), width=max(0.06 * length, 2.0 * px),
               extra=f'opacity="0.6" filter="{rim}"'),
        k.path(k.smooth_path([at(u, 1.0) for u in np.linspace(0.02, 1.0, 12)], closed=False),
               stroke=k.rgb(OLIVE), width=max(0.06 * length, 1.6 * px), extra=f'opacity="0.5" filter="{rim}"'),
        # One long highlight along the flank.
        k.path(k.smooth_path([at(u, -0.25) for u in np.linspace(0.3, 0.82, 7)], closed=False),
               stroke=k.rgb(HIGHLIGHT), width=max(0.035 * length, 1.0 * px),
               extra=f'opacity="0.9" filter="{svg.blur(max(0.008 * length, 0.25 * px))}"'),
    ]
    if fine:
        # Rows of small scales: a faint dark edge with a glint just inside it.
        for row, u in enumerate(np.linspace(0.34, 0.9, 12)):
            for f in np.linspace(-0.8, 0.8, 7) + (0.1 if row % 2 else 0.0):
                c = at(u, f)
                d = np.array([-normal(u)[1], normal(u)[0]])  # along the spine, towards the tail
                sd = normal(u)
                r = 0.022 * length * (1.1 - 0.5 * u)
                a, b, m = c + sd * r, c - sd * r, c + d * r * 0.9
                layers.append(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}Q{k.fmt(m[0])},{k.fmt(m[1])} "
                                     f"{k.fmt(b[0])},{k.fmt(b[1])}",
                                     stroke=k.rgb(BROWN), width=0.005 * length, extra='opacity="0.28"'))
        # The gill cover: a curved edge behind the eye.
        gill = [at(0.42, 0.85), at(0.37, 0.2), at(0.39, -0.5), at(0.44, -0.85)]
        layers.append(k.path(k.smooth_path(gill, closed=False), stroke=k.rgb(BROWN), width=0.014 * length,
                             extra='opacity="0.7"'))
    svg.add(f'<g clip-path="{clip}">' + "".join(layers) + "</g>")
    outlined(body_d)

    if fine:
        # A small fin behind the gill.
        pec = [at(0.38, -0.1), at(0.48, 0.0) - normal(0.48) * 0.05 * length,
               at(0.5, -0.3) - normal(0.5) * 0.1 * length, at(0.42, -0.4)]
        svg.add(k.path(k.smooth_path(pec), fill=svg.linear(pec[0], pec[2], [(0, FIN_DARK), (0.5, FIN),
                       (1, PALE_GOLD)]), extra='opacity="0.9"'))

    # The eye: big and round, a white ring about a black pupil, a spark of light on the bigger copies. On the
    # small copies its centre sits on the middle of a pixel, so the ring comes out even all round.
    eye = at(0.24, 0.12)
    if not fine:
        eye = (np.floor(eye / px) + 0.5) * px
    radius = min(0.085 * length, 0.2 * w)
    ring = max(0.3 * radius, 1.0 * px)
    if fine:
        svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="{k.fmt(radius + 0.5 * px)}" '
                f'fill="{k.rgb(DARK_BROWN)}" opacity="0.6"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="{k.fmt(radius)}" fill="{k.rgb(EYE_WHITE)}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="{k.fmt(radius - ring)}" fill="{k.rgb(PUPIL)}"/>')
    if fine:
        svg.add(f'<circle cx="{k.fmt(eye[0] - 0.35 * radius)}" cy="{k.fmt(eye[1] - 0.3 * radius)}" '
                f'r="{k.fmt(0.2 * radius)}" fill="white"/>')

    # The mouth: a short dark line from the tip of the pointed snout, curving up into the head.
    mouth = [at(0.005), at(0.06, -0.35), at(0.12, -0.6)]
    svg.add(k.path(k.smooth_path(mouth, closed=False), stroke=k.rgb(DARK_BROWN),
                   width=max(0.016 * length, 1.3 * px)))
    return svg.text(transform=f"scale({k.fmt(size[0] / w)} {k.fmt(size[1] / h)})")


def build(picture, logical, scale, key_threshold):
    """The drawing of the picture for a copy of the logical size (width, height) at the screen scale."""
    return draw(picture.size, logical[0], logical[1], logical[0] * scale)
