#!/usr/bin/python3
"""Paints the game's background: open water above, a school of fish, rocks and weed, bright rippled sand below.

Usage: sfondo.py --size WIDTH HEIGHT [--out SCALE FILE.png]...   (opaque RGB, WIDTH*SCALE x HEIGHT*SCALE)

The places of things are in pixels of the picture at 1x, the game's own: the sand begins where the number line
needs it, whatever the picture's size. Everything is computed on a grid of FINE pixels to a 1x pixel; each scale's
picture is that grid averaged over blocks, so every scale shows the same scene. All randomness comes from fixed
seeds.
"""

import argparse

import numpy as np
from PIL import Image

FINE = 2  # the grid everything is painted on, in pixels per 1x pixel

NAVY = np.array([16, 38, 92], np.float32)
TOP_WATER = np.array([38, 74, 132], np.float32)
ABYSS = np.array([3, 7, 16], np.float32)
HAZE = np.array([34, 88, 118], np.float32)
FAR_SAND = np.array([46, 122, 140], np.float32)
SAND = np.array([72, 204, 204], np.float32)
PALE_SAND = np.array([188, 240, 230], np.float32)
WHITE_SAND = np.array([226, 250, 244], np.float32)
ROCK_DARK = np.array([8, 13, 20], np.float32)
ROCK_LIGHT = np.array([44, 58, 66], np.float32)
WEED_DARK = np.array([14, 26, 14], np.float32)
WEED_LIGHT = np.array([58, 84, 40], np.float32)
FISH_BACK = np.array([44, 76, 120], np.float32)
FISH_SILVER = np.array([200, 224, 244], np.float32)
# The resting fish are grey-brown, dull beside the golden fish the child must catch.
RESTING_FISH = np.array([138, 126, 112], np.float32)
RESTING_DARK = np.array([82, 72, 62], np.float32)
RESTING_BELLY = np.array([188, 182, 170], np.float32)
RESTING_GLOSS = 0.2
SPECK = np.array([40, 52, 50], np.float32)

SAND_LEFT_ROW = 270.0  # where the sand starts on the left and in the middle
SAND_RIGHT_ROW = 310.0  # and at the right edge
SWELL_COLUMNS, SWELL_ROWS = 150.0, 40.0  # the long swells of the sea floor's edge: their length and height
BUMP_ROWS = 10.0  # and the smaller bumps on them
EDGE_ROWS = (20.0, 6.0)  # the sand fades into the water from this many rows above its edge to this many below
EDGE_WAVER_ROWS = 14.0  # how far the fade wavers up and down along the edge
TEXTURE_FROM_DEPTH = 0.08  # the ripples and caustics come in over this share of the sand's depth
SCHOOL_BOX = (20.0, 480.0, 95.0, 270.0)  # columns and rows the school spreads over
SCHOOL_CENTRE = (250.0, 182.0)
SCHOOL_SIZE = 900
SNOW_SPECKS = 160
PEBBLES = 14
PEBBLE_LIGHT = np.array([236, 232, 214], np.float32)
PEBBLE_DARK = np.array([120, 140, 132], np.float32)
FAR_ROCKS = [(184.0, 22.0, 7.0), (222.0, 10.0, 4.0), (398.0, 30.0, 6.0), (548.0, 18.0, 8.0), (592.0, 34.0, 12.0)]
FAR_ROCKS_SUNK_ROWS = 5.0  # how far below the edge of the sand the far rocks stand, in its haze
CAUSTIC_SEED = 8
# The two fish resting on the sand (head, tail, half-height), both in the strip of sand at the left edge between
# the small hunter above it and the start picture below: no hunter of the number line, no fish the hunter catches,
# no decoration, no text and no button ever stands there, so a resting fish never seems caught or stepped on.
RESTING = [((47.0, 327.0), (6.0, 318.0), 3.5), ((7.0, 381.0), (46.0, 389.0), 3.8)]
# Each lies on the sand: a soft shadow spreads under it, darkest in a thin line where its belly touches the sand.
CONTACT_SHADOW = 0.6
CONTACT_ROWS = 1.3


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def mix(a, b, t):
    t = np.asarray(t, np.float32)
    if t.ndim == 2:
        t = t[..., None]
    return a + (b - a) * t


class Noise:
    """Smooth value noise over the plane with a fixed random lattice, summed over octaves."""

    def __init__(self, seed, size=256):
        self.lattice = np.random.default_rng(seed).random((size, size), dtype=np.float32)
        self.size = size

    def value(self, x, y):
        xi, yi = np.floor(x), np.floor(y)
        fx, fy = x - xi, y - yi
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        m = self.size - 1
        x0, y0 = xi.astype(np.int32) & m, yi.astype(np.int32) & m
        flat = self.lattice.ravel()
        r0, r1 = y0 * self.size, ((y0 + 1) & m) * self.size
        x1 = (x0 + 1) & m
        top = flat[r0 + x0]
        top += (flat[r0 + x1] - top) * fx
        bottom = flat[r1 + x0]
        bottom += (flat[r1 + x1] - bottom) * fx
        return top + (bottom - top) * fy

    def fbm(self, x, y, octaves, gain=0.5):
        total, amp, norm = 0.0, 1.0, 0.0
        for o in range(octaves):
            total = total + amp * self.value(x * (2 ** o) + 17.3 * o, y * (2 ** o) + 9.1 * o)
            norm += amp
            amp *= gain
        return total / norm

    def _rows(self, c):
        """The lattice interpolated down its rows at the sample positions c (1-D), one row per sample."""
        ci = np.floor(c)
        f = c - ci
        f = (f * f * (3 - 2 * f))[:, None]
        i0 = ci.astype(np.int64) & (self.size - 1)
        i1 = (i0 + 1) & (self.size - 1)
        return self.lattice[i0] * (1 - f) + self.lattice[i1] * f

    def fbm_grid(self, x1d, y1d, octaves, gain=0.5):
        """fbm over the grid of every (x1d[j], y1d[i]), shaped (len(y1d), len(x1d)); much faster than fbm."""
        total = np.zeros((len(y1d), len(x1d)), np.float32)
        amp, norm = 1.0, 0.0
        for o in range(octaves):
            xs = (x1d * (2 ** o) + 17.3 * o).astype(np.float32)
            ys = (y1d * (2 ** o) + 9.1 * o).astype(np.float32)
            rows = self._rows(ys)
            xi = np.floor(xs)
            f = xs - xi
            f = f * f * (3 - 2 * f)
            j0 = xi.astype(np.int64) & (self.size - 1)
            j1 = (j0 + 1) & (self.size - 1)
            total += amp * (rows[:, j0] * (1 - f) + rows[:, j1] * f)
            norm += amp
            amp *= gain
        return total / norm


def sand_row(x1, noise, width):
    """Row where the sea floor turns to sand, for each column: lower towards the right edge, and gently uneven,
    long low swells with smaller bumps on them."""
    row = np.array([3.5], np.float32)
    swell = (noise.fbm_grid(x1 / SWELL_COLUMNS + 31.0, row, 3)[0] - 0.5) * SWELL_ROWS
    bumps = (noise.fbm_grid(x1 / 40.0, row, 2)[0] - 0.5) * BUMP_ROWS
    return SAND_LEFT_ROW + (SAND_RIGHT_ROW - SAND_LEFT_ROW) * smoothstep(width - 280.0, width, x1) + swell + bumps


def paint_water(x1, y1, noise):
    """The open water over the grid of columns x1 and rows y1."""
    x, y = np.meshgrid(x1, y1)
    top = np.exp(-y / 55.0)
    col = mix(NAVY, TOP_WATER, top)
    murk = noise.fbm_grid(x1 / 180.0, y1 / 120.0, 4)
    col = col * (0.82 + 0.36 * murk)[..., None]
    # Shafts of light slanting down from the surface, fading with depth.
    across = (x + 0.45 * y) / 38.0
    samples = np.arange(np.floor(across.min()) - 1, np.ceil(across.max()) + 1, 0.125, dtype=np.float32)
    profile = noise.fbm_grid(samples, np.array([0.5], np.float32), 3)[0]
    shaft = np.interp(across.ravel(), samples, profile).reshape(across.shape).astype(np.float32)
    shaft = smoothstep(0.5, 0.8, shaft) * np.exp(-y / 190.0) * smoothstep(60.0, 200.0, x)
    col = col + (np.array([40, 70, 90], np.float32) * shaft[..., None]) * 0.55
    # Haze of distant water just above the sea floor.
    haze = smoothstep(150.0, 268.0, y) * 0.75
    col = mix(col, HAZE, haze)
    # Darkness off to the left and over the right third.
    dark = np.maximum(1 - smoothstep(0.0, 120.0, x), smoothstep(560.0, 720.0, x) * 0.92)
    return mix(col, ABYSS, dark)


def paint_sand(x1, y1, horizon, noise, grain, width, height):
    """The sand floor over the grid of columns x1 and rows y1; horizon is the first sand row per column."""
    x, y = np.meshgrid(x1, y1)
    horizon = np.broadcast_to(horizon, x.shape)
    depth = np.clip((y - horizon) / (height - horizon), 0.0, 1.0)
    # The ripples and the caustics come in over the first rows of sand, so nothing of them shows above it.
    textured = smoothstep(0.0, TEXTURE_FROM_DEPTH, depth)
    col = mix(FAR_SAND, SAND, smoothstep(0.0, 0.16, depth))
    col = mix(col, PALE_SAND, smoothstep(0.25, 1.0, depth) * 0.85)
    lower_left = np.clip(depth * 1.3 - x / 900.0, 0.0, 1.0)
    col = mix(col, WHITE_SAND, smoothstep(0.3, 1.0, lower_left) * 0.75)
    # Ripples: ridges roughly across the view, spaced wider as they come nearer.
    warp = noise.fbm_grid(x1 / 150.0, y1 / 60.0, 3)
    fine_warp = noise.fbm_grid(x1 / 40.0 + 50.0, y1 / 16.0, 2)
    phase = 2 * np.pi * (26.0 * np.log1p(7.0 * depth) / np.log(8.0) + 2.6 * warp + 0.7 * fine_warp + x / 310.0)
    ridge = np.sin(phase) + 0.35 * np.sin(2 * phase + 1.0)
    patchy = noise.fbm_grid(x1 / 90.0 + 20.0, y1 / 45.0, 2)
    strength = (0.02 + 0.045 * smoothstep(0.0, 0.5, depth)) * (0.35 + 1.1 * patchy) * textured
    col = col * (1 + strength * ridge)[..., None]
    # Caustics: bright wandering lines of focused sunlight.
    # Cells shrink with distance: across by the depth, and down the view by the integral of it.
    sx, sy = (x - width / 2) / (12.0 + 20.0 * depth) + 25.0, (height - horizon) / 24.0 * np.log(7.0 + 24.0 * depth)
    rx, ry = 0.8 * sx - 0.6 * sy, 0.6 * sx + 0.8 * sy  # turned, so the lattice of the noise does not show
    n1 = noise.fbm(rx, ry, 2)
    n2 = Noise(CAUSTIC_SEED).fbm(ry * 1.1 + 57.0, -rx * 1.1 + 31.0, 2)
    lines = np.exp(-((n1 - n2) / (0.03 + 0.03 * depth)) ** 2)
    caustic = lines * (0.12 + 0.22 * smoothstep(0.05, 0.6, depth)) * textured
    col = col + (np.array([255, 255, 245], np.float32) - col) * caustic[..., None]
    # Soft blotches and grain of the sand itself.
    blotch = noise.fbm_grid(x1 / 45.0 + 70.0, y1 / 30.0, 4)
    col = col * (0.94 + 0.1 * blotch)[..., None]
    col = col * (1 + 0.06 * (grain - 0.5))[..., None]
    return col


def rock_mask(x1, y1, noise):
    """Coverage (0..1) of the dark rock masses in the upper left corner and at the right edge."""
    x, y = np.meshgrid(x1, y1)
    edge_n = noise.fbm_grid(x1 / 45.0 + 11.0, y1 / 45.0 + 5.0, 5) - 0.5
    edge_n = edge_n + (noise.fbm_grid(x1 / 130.0 + 40.0, y1 / 130.0 + 60.0, 2) - 0.5) * 1.2
    ul = (x / 150.0) ** 2 + (y / 105.0) ** 2
    ul = np.minimum(ul, (x / 70.0) ** 2 + ((y - 130.0) / 70.0) ** 2)
    rr = ((x - 780.0) / 90.0) ** 2 + ((y - 262.0) / 62.0) ** 2
    rr = np.minimum(rr, ((x - 724.0) / 46.0) ** 2 + ((y - 300.0) / 30.0) ** 2)
    rr = np.minimum(rr, ((x - 812.0) / 60.0) ** 2 + ((y - 190.0) / 80.0) ** 2)
    field = np.minimum(ul, rr) + edge_n * 0.75
    cover = 1 - smoothstep(0.9, 1.0, field)
    # The right-hand rocks stand half buried in the sand.
    base = SAND_RIGHT_ROW + 4.0 + 6.0 * edge_n
    return np.where(x > 400.0, cover * (1 - smoothstep(base - 3.0, base + 3.0, y)), cover)


RIM_LIFT = 5.0  # px: how far above a rock's top edge the light catches it
SLOPE_STEP = 1.5  # px: step used to find which way the rock surface slopes


def paint_rock(x1, y1, noise):
    """Coverage and colour of the rocks over a box: textured, lit from above, patches of moss, a lit top rim."""
    lift, step = int(RIM_LIFT * FINE), int(SLOPE_STEP * FINE)
    n, m = len(y1), len(x1)
    # One wider grid serves the box and its copies shifted up (rim) and by a step (slope).
    xe = np.concatenate([x1, x1[-1] + np.arange(1, step + 1, dtype=np.float32) / FINE])
    ye = np.concatenate([y1[0] - np.arange(lift, 0, -1, dtype=np.float32) / FINE, y1,
                         y1[-1] + np.arange(1, step + 1, dtype=np.float32) / FINE])
    cover_e = rock_mask(xe, ye, noise)
    cover, cover_up = cover_e[lift:lift + n, :m], cover_e[:n, :m]
    h_e = noise.fbm_grid(xe / 30.0 + 300.0, ye / 30.0, 5)
    h = h_e[lift:lift + n, :m]
    hx, hy = h_e[lift:lift + n, step:step + m], h_e[lift + step:lift + step + n, :m]
    light = np.clip(0.5 + (hx - h) * -5.0 + (hy - h) * -8.0, 0.0, 1.0)
    col = mix(ROCK_DARK, ROCK_LIGHT, light * (0.35 + 0.65 * h))
    moss = smoothstep(0.52, 0.72, noise.fbm_grid(x1 / 26.0, y1 / 26.0 + 80.0, 4))
    col = mix(col, WEED_DARK * 1.5, moss * 0.7)
    lit_rim = np.clip(cover - cover_up, 0.0, 1.0)
    patchy = smoothstep(0.35, 0.7, noise.fbm_grid(x1 / 12.0 + 5.0, y1 / 12.0 + 9.0, 3))
    col = col + (np.array([60, 96, 120], np.float32) - col) * (lit_rim * 0.45 * patchy)[..., None]
    return cover, col


def stamp(canvas, weight_fn, bbox, colour_fn):
    """Blends a small shape into the canvas inside a box of 1x coordinates."""
    x0, x1, y0, y1 = bbox
    h, w = canvas.shape[:2]
    j0, j1 = max(0, int(np.floor(x0 * FINE))), min(w, int(np.ceil(x1 * FINE)) + 1)
    i0, i1 = max(0, int(np.floor(y0 * FINE))), min(h, int(np.ceil(y1 * FINE)) + 1)
    if j0 >= j1 or i0 >= i1:
        return
    ys, xs = np.mgrid[i0:i1, j0:j1].astype(np.float32)
    px, py = (xs + 0.5) / FINE, (ys + 0.5) / FINE
    a = np.clip(weight_fn(px, py), 0.0, 1.0)[..., None]
    region = canvas[i0:i1, j0:j1]
    canvas[i0:i1, j0:j1] = region + (colour_fn(px, py, region) - region) * a


def capsule_distance(px, py, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = np.clip(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0)
    return np.hypot(px - ax - t * dx, py - ay - t * dy), t


def polyline_distance(px, py, pts):
    """Distance from each point to a polyline, and the position along it (0 at its first point, 1 at its last)."""
    best = np.full(px.shape, np.inf, np.float32)
    along = np.zeros(px.shape, np.float32)
    n = len(pts) - 1
    for i in range(n):
        d, t = capsule_distance(px, py, pts[i], pts[i + 1])
        closer = d < best
        best = np.where(closer, d, best)
        along = np.where(closer, (i + t) / n, along)
    return best, along


def paint_weed(canvas, rng, roots, heights, lean):
    """Ribbons of weed growing from the rocks: swaying, widest near the middle, darker at the edges."""
    for (rx, ry), height in zip(roots, heights):
        n = 12
        sway = rng.uniform(-1, 1) * 0.35 + lean
        wiggle, freq = rng.uniform(2, 7), rng.uniform(3, 6)
        pts = [(rx + sway * height * (i / n) ** 2 + wiggle * np.sin(i / n * freq + rx), ry - height * i / n)
               for i in range(n + 1)]
        width = rng.uniform(1.6, 3.2)
        shade = rng.uniform(0.0, 1.0)
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        box = (min(xs) - width - 2, max(xs) + width + 2, min(ys) - width - 2, max(ys) + width + 2)

        def half_width(along, width=width):
            return width * (0.6 + 0.9 * np.sin(np.pi * np.clip(along, 0, 1) * 0.85 + 0.15)) * (1 - 0.5 * along)

        def weight(px, py, pts=pts, half_width=half_width):
            d, along = polyline_distance(px, py, pts)
            return (half_width(along) - d) * FINE

        def colour(px, py, region, pts=pts, half_width=half_width, shade=shade):
            d, along = polyline_distance(px, py, pts)
            middle = np.clip(1 - d / half_width(along), 0, 1)
            col = mix(WEED_DARK, WEED_LIGHT, (0.1 + 0.55 * shade) * middle * (0.5 + 0.5 * along))
            return col + (region - col) * 0.25

        stamp(canvas, weight, box, colour)


def paint_school(canvas, rng):
    """A school of small silvery fish, thickest in its middle, all swimming to the left."""
    cx, cy = SCHOOL_CENTRE
    x0, x1, y0, y1 = SCHOOL_BOX
    fish = []
    while len(fish) < SCHOOL_SIZE:
        fx = rng.normal(cx, 95.0)
        fy = rng.normal(cy, 32.0) + (fx - cx) * 0.12
        if x0 + 6 < fx < x1 - 6 and y0 + 3 < fy < y1 - 3:
            fish.append((fx, fy, rng.uniform(0.0, 1.0)))
    fish.sort(key=lambda f: f[2])  # far ones first
    for fx, fy, near in fish:
        length = (3.5 + 5.5 * near) * rng.uniform(0.55, 1.0)  # shorter when turned towards us
        height = (3.5 + 5.5 * near) * 0.24
        angle = np.deg2rad(rng.normal(6.0, 7.0))
        ca, sa = np.cos(angle), np.sin(angle)
        glint = rng.uniform(0.0, 1.0) ** 2.5  # a few catch the light, most stay dim
        fade = 0.5 * (1 - near)

        def local(px, py, fx=fx, fy=fy, ca=ca, sa=sa):
            lx, ly = px - fx, py - fy
            return lx * ca + ly * sa, -lx * sa + ly * ca

        def weight(px, py, length=length, height=height, local=local):
            u, v = local(px, py)
            body = np.sqrt((u / (length * 0.5)) ** 2 + (v / (height * 0.5)) ** 2)
            w_body = (1 - body) * height * 0.5 * FINE * 0.8 + 0.5
            tail_u = u - length * 0.5
            spread = height * 0.15 + np.clip(tail_u, 0, None) * 0.55
            tail = np.where((tail_u > -0.5) & (tail_u < height * 0.8), (spread - np.abs(v)) * FINE * 0.8, -1.0)
            return np.maximum(w_body, tail)

        def colour(px, py, region, height=height, glint=glint, fade=fade, local=local):
            _, v = local(px, py)
            belly = np.clip(0.5 + v / height, 0, 1)[..., None]
            silver = FISH_SILVER * (0.78 + 0.4 * glint)
            col = FISH_BACK + (silver - FISH_BACK) * belly
            return col + (region - col) * fade

        r = length + height
        stamp(canvas, weight, (fx - r, fx + r, fy - r, fy + r), colour)


def paint_resting_fish(canvas, noise):
    """Two slender fish lying on the sand, each with a soft shadow beneath it."""
    for head, tail, half in RESTING:
        hx, hy = head
        tx, ty = tail
        length = np.hypot(tx - hx, ty - hy)
        dx, dy = (tx - hx) / length, (ty - hy) / length

        def frame(px, py, hx=hx, hy=hy, dx=dx, dy=dy):
            lx, ly = px - hx, py - hy
            return lx * dx + ly * dy, -lx * dy + ly * dx

        def profile(u, length=length, half=half):
            f = np.clip(u / length, 0, 1)
            return half * np.where(f < 0.18, np.sqrt(np.clip(f / 0.18, 0, 1)),
                                 1 - 0.8 * np.clip((f - 0.18) / 0.82, 0, 1) ** 1.3)

        box = (min(hx, tx) - 4, max(hx, tx) + 4, min(hy, ty) - half - 4, max(hy, ty) + half + 6)

        def shadow_w(px, py, frame=frame, profile=profile, half=half, length=length):
            u, v = frame(px, py - half * 0.55)
            inside = (u > 0) & (u < length)
            return np.where(inside, np.clip((profile(u) + 2.0 - np.abs(v)) / 3.0, 0, 1) * 0.45, 0)

        stamp(canvas, shadow_w, box, lambda px, py, region: region * 0.55)

        def contact_w(px, py, frame=frame, profile=profile, length=length, hy=hy, dx=dx, dy=dy, half=half):
            u, v = frame(px, py)
            inside = (u > length * 0.04) & (u < length * 0.96)
            # Below the fish's lower edge (towards the sand), fading out over a row or so.
            below = (py - (hy + dy * u)) - profile(u) * abs(dx) + 0.3
            return np.where(inside & (below > -0.5), np.exp(-np.clip(below, 0, None) / CONTACT_ROWS)
                            * CONTACT_SHADOW * np.clip(profile(u) / half, 0.3, 1), 0)

        stamp(canvas, contact_w, box, lambda px, py, region: region * 0.45)

        def body_w(px, py, frame=frame, profile=profile, length=length):
            u, v = frame(px, py)
            inside = (u > -0.5) & (u < length + 0.5)
            return np.where(inside, (profile(u) - np.abs(v)) * FINE + 0.5, 0)

        def body_c(px, py, region, frame=frame, profile=profile, half=half, hx=hx, length=length):
            u, v = frame(px, py)
            across = np.clip(v / (profile(u) + 1e-3), -1, 1)  # -1 along the back, +1 along the belly
            col = mix(RESTING_DARK, RESTING_FISH, smoothstep(-1.0, 0.1, across))
            col = mix(col, RESTING_BELLY, smoothstep(0.2, 0.9, across))
            roundness = np.sqrt(np.clip(1 - across ** 2, 0, 1))
            col = col * (0.7 + 0.3 * roundness)[..., None]
            gloss = np.exp(-((across + 0.35) / 0.18) ** 2) * RESTING_GLOSS
            col = col + (np.array([235, 240, 230], np.float32) - col) * gloss[..., None]
            mottle = noise.fbm(px / 3.0 + hx, py / 3.0, 2)
            saddles = smoothstep(0.55, 0.9, 0.5 + 0.5 * np.cos(2 * np.pi * u / (length / 5.5)))
            shade = 1 - 0.35 * saddles * smoothstep(0.3, -0.6, across) - 0.18 * (mottle - 0.5)
            col = col * shade[..., None]
            gill = np.abs(u - half * 2.4 + 0.4 * v) < 0.45
            col = np.where((gill & (np.abs(across) < 0.8))[..., None], col * 0.7, col)
            eye = np.hypot(u - half * 1.1, v + half * 0.25) < max(0.9, half * 0.26)
            col = np.where(eye[..., None], np.array([20, 20, 18], np.float32), col)
            return col

        stamp(canvas, body_w, box, body_c)
        # Tail fin: a small fan at the far end, darker at its edge.
        def fin_w(px, py, frame=frame, length=length, half=half):
            u, v = frame(px, py)
            f = (u - length + half * 0.6) / (half * 1.8)
            spread = half * (0.25 + 0.75 * np.clip(f, 0, 1))
            return np.where((f > 0) & (f < 1), (spread - np.abs(v)) * FINE, -1.0)

        def fin_c(px, py, region, frame=frame, length=length, half=half):
            u, _ = frame(px, py)
            f = np.clip((u - length) / (half * 1.2), 0, 1)
            return mix(RESTING_FISH, RESTING_DARK, f) + 0 * region

        stamp(canvas, fin_w, (min(hx, tx) - 3 * half, max(hx, tx) + 3 * half, min(hy, ty) - 3 * half,
                              max(hy, ty) + 3 * half), fin_c)
        # A low fin along the back.

        def back_w(px, py, frame=frame, length=length, profile=profile, half=half):
            u, v = frame(px, py)
            f = (u / length - 0.3) / 0.25
            ridge = np.where((f > 0) & (f < 1), profile(u) + half * 0.45 * np.sin(np.pi * np.clip(f, 0, 1)), 0)
            return np.where(v < 0, np.minimum(ridge - np.abs(v), np.abs(v) - profile(u)) * FINE, -1.0)

        stamp(canvas, back_w, box, lambda px, py, region: mix(region, RESTING_DARK, 0.8))


def paint_snow(canvas, rng, horizon_at, width):
    """Specks drifting in the water, catching a little light."""
    for _ in range(SNOW_SPECKS):
        sx, sy = rng.uniform(0, width), rng.uniform(0, 300)
        if sy > horizon_at(sx) - 4:
            continue
        r, strength = rng.uniform(0.35, 0.8), rng.uniform(0.08, 0.3)

        def weight(px, py, sx=sx, sy=sy, r=r, strength=strength):
            return np.clip((r - np.hypot(px - sx, py - sy)) * FINE + 0.5, 0, 1) * strength

        stamp(canvas, weight, (sx - 2, sx + 2, sy - 2, sy + 2),
              lambda px, py, region: np.array([190, 215, 235], np.float32) + 0 * region)


def paint_specks(canvas, rng, horizon_at, width, height):
    """Dark bits of debris scattered on the sand, kept out of the rows where the numbers are written."""
    placed = 0
    while placed < 26:
        sx, sy = rng.uniform(10, width - 10), rng.uniform(280, height - 4)
        if sy < horizon_at(sx) + 6 or 436 < sy < 572:
            continue
        r = rng.uniform(0.8, 2.2) * (0.6 + 0.8 * (sy - 270) / 330)
        flat = rng.uniform(0.45, 0.8)

        def weight(px, py, sx=sx, sy=sy, r=r, flat=flat):
            d = np.hypot(px - sx, (py - sy) / flat)
            return (r - d) * FINE * 0.8

        stamp(canvas, weight, (sx - r - 2, sx + r + 2, sy - r - 2, sy + r + 2),
              lambda px, py, region: SPECK + 0 * region)
        placed += 1


def paint_pebbles(canvas, rng, horizon_at, width, height):
    """Pale pebbles and bits of shell, each with a small shadow, away from the numbers and the resting fish."""
    placed = 0
    while placed < PEBBLES:
        sx, sy = rng.uniform(10, width - 10), rng.uniform(285, height - 4)
        near_fish = any(min(h[0], t[0]) - 12 < sx < max(h[0], t[0]) + 12 and min(h[1], t[1]) - 14 < sy <
                        max(h[1], t[1]) + 14 for h, t, _ in RESTING)
        if sy < horizon_at(sx) + 10 or 430 < sy < 574 or near_fish:
            continue
        r = rng.uniform(1.2, 2.6) * (0.5 + 0.9 * (sy - 270) / 330)
        flat = rng.uniform(0.5, 0.75)
        tone = rng.uniform(0.85, 1.05)

        def shadow(px, py, sx=sx, sy=sy, r=r, flat=flat):
            d = np.hypot(px - sx - r * 0.3, (py - sy - r * 0.45) / flat)
            return np.clip((r * 1.1 - d) / (r * 0.6), 0, 1) * 0.4

        def pebble(px, py, sx=sx, sy=sy, r=r, flat=flat):
            return (r - np.hypot(px - sx, (py - sy) / flat)) * FINE * 0.8

        def colour(px, py, region, sx=sx, sy=sy, r=r, tone=tone):
            lit = np.clip(0.5 - (py - sy) / (r * 1.4) - (px - sx) / (r * 3.0), 0, 1)[..., None]
            return (PEBBLE_DARK + (PEBBLE_LIGHT - PEBBLE_DARK) * lit) * tone + 0 * region

        box = (sx - r - 3, sx + r + 3, sy - r - 3, sy + r + 3)
        stamp(canvas, shadow, box, lambda px, py, region: region * 0.6)
        stamp(canvas, pebble, box, colour)
        placed += 1


def paint_far_rocks(canvas, noise, horizon_at):
    """Low rocks far away on the edge of the sea floor, half lost in the haze."""
    for cx, half, height in FAR_ROCKS:
        base = horizon_at(cx) + FAR_ROCKS_SUNK_ROWS

        def top(px, cx=cx, half=half, height=height):
            f = np.clip(1 - ((px - cx) / half) ** 2, 0, 1) ** 0.6
            return base - height * f * (0.8 + 0.4 * noise.fbm(px / 6.0 + cx, np.full_like(px, 2.0), 2))

        def weight(px, py, top=top, base=base):
            return np.minimum((py - top(px)) * FINE, (base - py) / 4.0)

        def colour(px, py, region, top=top, height=height):
            lit = np.clip(1 - (py - top(px)) / 3.0, 0, 1)[..., None]
            grain = noise.fbm(px / 2.5, py / 2.5 + 40.0, 2)[..., None]
            col = ROCK_DARK + (ROCK_LIGHT - ROCK_DARK) * (0.3 * grain + 0.6 * lit)
            return col + (HAZE * 1.15 - col) * 0.68

        stamp(canvas, weight, (cx - half - 1, cx + half + 1, base - height * 1.3 - 2, base), colour)


# Columns and rows where rocks may lie: in the upper left corner, and from this column to the right edge.
LEFT_ROCKS = (0.0, 240.0, 0.0, 250.0)
RIGHT_ROCKS_FROM = 600.0
RIGHT_ROCKS_ROWS = (100.0, 340.0)
SAND_FROM_ROW = 240.0


def paint(width, height):
    """The picture, width x height at 1x, on the grid of FINE pixels to each of its pixels."""
    h, w = height * FINE, width * FINE
    x1 = (np.arange(w, dtype=np.float32) + 0.5) / FINE
    y1 = (np.arange(h, dtype=np.float32) + 0.5) / FINE
    x, y = np.meshgrid(x1, y1)
    noise = Noise(7)
    horizon = sand_row(x1, noise, width)
    grain = np.random.default_rng(11).random((h, w), dtype=np.float32)

    canvas = paint_water(x1, y1, noise)
    # The edge of the sea floor: hazy far sand fading into the water over some 25 rows, the fade itself wavering.
    first = int(SAND_FROM_ROW * FINE)
    sand = paint_sand(x1, y1[first:], horizon, noise, grain[first:], width, height)
    waver = (noise.fbm_grid(x1 / 70.0 + 13.0, y1[first:] / 25.0 + 7.0, 3) - 0.5) * EDGE_WAVER_ROWS
    blend = smoothstep(-EDGE_ROWS[0], EDGE_ROWS[1], y[first:] - horizon + waver)[..., None]
    canvas[first:] += (sand - canvas[first:]) * blend

    def horizon_at(sx):
        return float(sand_row(np.array([sx], np.float32), noise, width)[0])

    paint_far_rocks(canvas, noise, horizon_at)
    rng = np.random.default_rng(2024)
    paint_school(canvas, rng)

    for bx0, bx1, by0, by1 in (LEFT_ROCKS, (RIGHT_ROCKS_FROM, float(width)) + RIGHT_ROCKS_ROWS):
        j0, j1, i0, i1 = int(bx0 * FINE), int(bx1 * FINE), int(by0 * FINE), int(by1 * FINE)
        cover, rocks = paint_rock(x1[j0:j1], y1[i0:i1], noise)
        cover = cover[..., None]
        bx, _ = np.meshgrid(x1[j0:j1], y1[i0:i1])
        depth_dark = np.maximum(1 - smoothstep(0.0, 120.0, bx), smoothstep(600.0, 760.0, bx) * 0.6)[..., None]
        rocks = rocks * (1 - 0.5 * depth_dark)
        region = canvas[i0:i1, j0:j1]
        canvas[i0:i1, j0:j1] = region + (rocks - region) * cover
    # Shadow of the right-hand rocks on the sand in front of them.
    shadow = smoothstep(640.0, 720.0, x) * (1 - smoothstep(SAND_RIGHT_ROW, SAND_RIGHT_ROW + 40.0, y)) * \
        smoothstep(SAND_RIGHT_ROW - 6, SAND_RIGHT_ROW + 2, y)
    canvas = canvas * (1 - 0.5 * shadow)[..., None]

    weed_rng = np.random.default_rng(99)
    ul_roots = [(weed_rng.uniform(0, 120), weed_rng.uniform(60, 150)) for _ in range(16)]
    paint_weed(canvas, weed_rng, ul_roots, weed_rng.uniform(30, 75, 16), 0.15)
    r_roots = [(weed_rng.uniform(width - 100, width), weed_rng.uniform(240, 300)) for _ in range(24)]
    paint_weed(canvas, weed_rng, r_roots, weed_rng.uniform(30, 110, 24), -0.1)

    paint_snow(canvas, np.random.default_rng(5), horizon_at, width)
    paint_resting_fish(canvas, noise)
    paint_specks(canvas, rng, horizon_at, width, height)
    paint_pebbles(canvas, np.random.default_rng(77), horizon_at, width, height)

    # Light from above: a gentle vignette darkening the corners of the picture, centred across it.
    vignette = 1 - 0.18 * (((x - width / 2) / 520.0) ** 2 + ((y - 260.0) / 520.0) ** 2)
    canvas = canvas * vignette[..., None]
    return np.clip(canvas, 0, 255)


def main():
    parser = argparse.ArgumentParser(description="Paint the background picture, once, at every scale asked for.")
    parser.add_argument("--size", nargs=2, type=int, required=True, metavar=("WIDTH", "HEIGHT"),
                        help="the picture's size at 1x")
    parser.add_argument("--out", nargs=2, action="append", default=[], metavar=("SCALE", "FILE"),
                        help="write the picture at this scale into this file")
    args = parser.parse_args()
    outputs = [(int(scale), path) for scale, path in args.out]
    unpainted = [scale for scale, _ in outputs if scale < 1 or FINE % scale]
    if unpainted:
        parser.error(f"painted on a grid of {FINE} pixels to a pixel: no picture at scale {unpainted[0]}")
    width, height = args.size
    fine = paint(width, height)
    for scale, path in outputs:
        block = FINE // scale
        pixels = fine.reshape(height * scale, block, width * scale, block, 3).mean(axis=(1, 3))
        Image.fromarray(np.round(pixels).astype(np.uint8), "RGB").save(path, format="PNG")


if __name__ == "__main__":
    main()
