"""The painted hunter: a shrimp-like body drawn along a curved spine, shared by both poses."""

import numpy as np

import svgkit as k

DEEP_RED = (128, 18, 12)
RED = (196, 44, 22)
ORANGE_RED = (226, 82, 36)
ORANGE = (242, 132, 62)
PALE_ORANGE = (252, 196, 140)
WHITE = (255, 250, 240)
LEG_PINK = (236, 146, 132)
LEG_DARK = (150, 56, 48)
FEELER_PINK = (240, 160, 146)
FEELER_DARK = (168, 70, 60)
EYE_BLACK = (22, 10, 12)

SAMPLES = 240


class Body:
    """Spine samples of the body, tail tip first, and the half-width at each sample."""

    def __init__(self, spine_ctrl, width_table):
        self.pts = k.bezier(spine_ctrl, SAMPLES)
        self.t = np.linspace(0.0, 1.0, SAMPLES)
        tt, ww = zip(*width_table)
        self.w = np.interp(self.t, tt, ww)
        self.n = k.polyline_normals(self.pts)  # points to the back (dorsal side)

    def index(self, t):
        return int(round(t * (SAMPLES - 1)))

    def at(self, t):
        i = self.index(t)
        return self.pts[i], self.n[i], self.w[i]

    def outline(self, t0=0.0, t1=1.0):
        i0, i1 = self.index(t0), self.index(t1) + 1
        return k.tube(self.pts[i0:i1], self.w[i0:i1])

    def side(self, t0, t1, f):
        """Line along the body at fraction f of the half-width (+1 the back edge, -1 the belly edge)."""
        i0, i1 = self.index(t0), self.index(t1) + 1
        return self.pts[i0:i1] + self.n[i0:i1] * (self.w[i0:i1] * f)[:, None]


def segment_shape(body, t0, t1, bulge):
    """One armour ring from t0 to t1 whose rear edge bulges back over the ring behind it."""
    i0, i1 = body.index(t0), body.index(t1) + 1
    pts, n, w = body.pts[i0:i1], body.n[i0:i1], body.w[i0:i1]
    back = pts + n * w[:, None]
    belly = pts - n * w[:, None]
    p, nn, ww = body.at(t0)
    d = p - body.pts[max(0, i0 - 3)]
    d = d / (np.linalg.norm(d) + 1e-9)
    rear = [p - nn * ww * s - d * bulge * (1 - s * s) for s in np.linspace(-0.9, 0.9, 9)]
    return np.concatenate([back, belly[::-1], np.array(rear)[::-1]])


def cross_gradient(svg, body, t, stops):
    p, n, w = body.at(t)
    return svg.linear(p + n * w, p - n * w, stops)


BODY_STOPS = [(0.0, DEEP_RED), (0.18, RED), (0.42, ORANGE_RED), (0.7, ORANGE), (1.0, PALE_ORANGE)]


def leg_shades(near):
    """The dark and light colours of a leg or claw, dimmer on the far side of the body."""
    if near:
        return LEG_DARK, LEG_PINK
    return k.mix(LEG_DARK, (60, 20, 30), 0.35), k.mix(LEG_PINK, LEG_DARK, 0.45)


def feeler_shades(near):
    """The dark and light colours of a feeler, dimmer on the far side of the head."""
    if near:
        return FEELER_DARK, FEELER_PINK
    return k.mix(FEELER_DARK, (70, 25, 35), 0.3), k.mix(FEELER_PINK, FEELER_DARK, 0.4)


# Below this many pixels per drawing unit (on the more squeezed axis) the knuckles of the legs are left out:
# they would only thicken the joints into blots.
KNUCKLE_GRAIN = 0.3


def draw_leg(svg, device, pts, width, near):
    """A thin jointed leg: a darker underside, a lighter top and small joint knuckles; at least a pixel and a
    half wide in the copy it is drawn for."""
    line = k.catmull_points(pts, 10)
    widths = k.line_widths(line, width, device)
    dark, light = leg_shades(near)
    svg.add(k.filled_line(line, widths, k.rgb(dark)))
    svg.add(k.filled_line(line + (-0.5, -0.5), widths * 0.5, k.rgb(light)))
    if device.grain < KNUCKLE_GRAIN:
        return
    for p in pts[1:-1]:
        svg.add(f'<circle cx="{k.fmt(p[0])}" cy="{k.fmt(p[1])}" r="{k.fmt(width * 0.55)}" fill="{k.rgb(dark)}"/>')
        svg.add(f'<circle cx="{k.fmt(p[0] - 0.5)}" cy="{k.fmt(p[1] - 0.6)}" r="{k.fmt(width * 0.25)}" '
                f'fill="{k.rgb(k.mix(light, WHITE, 0.5))}"/>')


def draw_pincer(svg, device, wrist, tip, width, near):
    """Two small fingers opening at the end of a claw arm."""
    wrist, tip = np.asarray(wrist, float), np.asarray(tip, float)
    d = tip - wrist
    d /= np.linalg.norm(d)
    side = np.array([d[1], -d[0]])
    dark, colour = leg_shades(near)
    for s_ in (1.0, -1.0):
        a = tip - d * 3.0
        b = tip + d * 8.0 + side * s_ * 4.5
        line = k.catmull_points([a, (a + b) / 2 + side * s_ * 1.5, b], 8)
        widths = k.line_widths(line, width * 0.9, device)
        svg.add(k.filled_line(line, widths, k.rgb(dark)))
        svg.add(k.filled_line(line, widths * 0.45, k.rgb(colour)))


def draw_feeler_even(svg, device, pts, across, along, near):
    """A feeler whose width changes with its direction so that it looks equally thin after the picture is
    squeezed: `across` is its width where it runs up and down, `along` where it runs sideways. It never comes
    out under a pixel and a half wide in the copy it is drawn for."""
    line = k.catmull_points(pts, 24)
    d = k.directions(line)
    width = np.sqrt((along * d[:, 0]) ** 2 + (across * d[:, 1]) ** 2)
    taper = np.interp(np.linspace(0, 1, len(line)), [0, 0.9, 1], [1, 1, 0.8])
    width = np.maximum(width * taper, device.widths(d))
    dark, light = feeler_shades(near)
    svg.add(k.path(k.poly_path(k.tube(line, width / 2)), fill=k.rgb(dark)))
    inner = line + np.stack([-d[:, 1], d[:, 0]], axis=1) * (width * 0.12)[:, None]
    svg.add(k.path(k.poly_path(k.tube(inner, width * 0.22)), fill=k.rgb(light)))


def draw_feeler(svg, device, pts, width, near):
    """A feeler of even width, at least a pixel and a half wide in the copy it is drawn for."""
    line = k.catmull_points(pts, 24)
    widths = k.line_widths(line, width, device)
    dark, light = feeler_shades(near)
    svg.add(k.filled_line(line, widths, k.rgb(dark)))
    svg.add(k.filled_line(line + (-0.4, -0.6), widths * 0.45, k.rgb(light)))


def draw_tail_blades(svg, body, tip_at, spread, bulge, outline_width):
    """The two tail blades either side of the pointed tail, reaching back to the spine sample tip_at."""
    for side, shade in ((1, RED), (-1, ORANGE_RED)):
        p, n, w = body.at(0.17)
        q, _, _ = body.at(tip_at)
        tip_b = q + n * side * spread
        base_a, base_b = p + n * side * w * 0.2, p + n * side * w * 1.05
        mid = (base_b + tip_b) / 2 + n * side * bulge
        d = k.smooth_path([base_a, base_b, mid, tip_b, (base_a + tip_b) / 2], closed=True)
        svg.add(k.path(d, fill=svg.linear(base_a, tip_b, [(0, shade), (1, PALE_ORANGE)]),
                       stroke=k.rgb(DEEP_RED), width=outline_width))


def draw_body(svg, body, rings, carapace_t, head_blob):
    """The shaded body: rings from the tail up, the carapace over them, soft light and shadow on top."""
    silhouette = k.poly_path(body.outline())
    clip = svg.clip(silhouette)
    # A dark rim under everything so the hard edge of the picture reads over water and sand.
    svg.add(k.path(silhouette, fill=k.rgb(DEEP_RED), stroke=k.rgb(DEEP_RED), width=1.2))
    for t0, t1 in rings:
        shape = segment_shape(body, t0, t1, bulge=4.0 if t0 > 0 else 0.0)
        fill = cross_gradient(svg, body, (t0 + t1) / 2, BODY_STOPS)
        svg.add(f'<g clip-path="{clip}">' + k.path(k.poly_path(shape), fill=fill) + "</g>")
    shape = segment_shape(body, carapace_t, 1.0, bulge=6.0)
    fill = cross_gradient(svg, body, (carapace_t + 1) / 2, BODY_STOPS)
    svg.add(k.path(k.poly_path(shape), fill=fill))
    if head_blob is not None:
        svg.add(head_blob)

    soft = svg.blur(1.6)
    softer = svg.blur(3.0)
    layers = []
    # Shadows where each ring tucks under the one in front of it.
    for t0, _ in rings[1:] + [(carapace_t, None)]:
        p, n, w = body.at(t0 - 0.012)
        a, b = p + n * w * 1.1, p - n * w * 1.1
        layers.append(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}L{k.fmt(b[0])},{k.fmt(b[1])}",
                             stroke=k.rgb(DEEP_RED), width=3.0, extra=f'opacity="0.75" filter="{soft}"'))
        p, n, w = body.at(t0 + 0.008)
        a, b = p + n * w * 0.95, p - n * w * 0.2
        layers.append(k.path(f"M{k.fmt(a[0])},{k.fmt(a[1])}L{k.fmt(b[0])},{k.fmt(b[1])}",
                             stroke=k.rgb(PALE_ORANGE), width=1.2, extra=f'opacity="0.8" filter="{svg.blur(0.5)}"'))
    # Deep shade along the belly, reflected warm light just inside it.
    layers.append(k.path(k.smooth_path(body.side(0.03, 0.97, -1.0), closed=False),
                         stroke=k.rgb(RED), width=5, extra=f'opacity="0.7" filter="{soft}"'))
    layers.append(k.path(k.smooth_path(body.side(0.1, 0.95, -0.55), closed=False),
                         stroke=k.rgb(PALE_ORANGE), width=4, extra=f'opacity="0.55" filter="{softer}"'))
    # Dark back edge and a long glossy highlight just below it.
    layers.append(k.path(k.smooth_path(body.side(0.02, 0.98, 1.0), closed=False),
                         stroke=k.rgb(DEEP_RED), width=4, extra=f'opacity="0.8" filter="{soft}"'))
    layers.append(k.path(k.smooth_path(body.side(0.08, 0.93, 0.52), closed=False),
                         stroke=k.rgb(WHITE), width=3.2, extra=f'opacity="0.75" filter="{soft}"'))
    for t0, t1 in rings + [(carapace_t, 0.97)]:
        span = t1 - t0
        streak = body.side(t0 + span * 0.2, t0 + span * 0.75, 0.5)
        width = max(1.6, float(np.mean(body.w[body.index(t0):body.index(t1) + 1])) * 0.2)
        layers.append(k.path(k.smooth_path(streak[::4], closed=False), stroke=k.rgb(WHITE), width=width,
                             extra=f'opacity="0.9" filter="{svg.blur(0.6)}"'))
    # Tiny red freckles scattered over the shell.
    rng = np.random.default_rng(len(rings) * 31 + int(body.pts[0][0]))
    for _ in range(70):
        t = rng.uniform(0.03, 0.97)
        p = body.side(t, t, rng.uniform(-0.9, 0.9))[0]
        layers.append(f'<circle cx="{k.fmt(p[0])}" cy="{k.fmt(p[1])}" r="{k.fmt(rng.uniform(0.5, 1.1))}" '
                      f'fill="{k.rgb(DEEP_RED)}" opacity="{k.fmt(rng.uniform(0.3, 0.6))}"/>')
    svg.add(f'<g clip-path="{clip}">' + "".join(layers) + "</g>")
    return clip
