#!/usr/bin/python3
"""Checks the painted pictures and the background where the game relies on them.

Renders every painted figure at 1x and 2x as the generator does, keys it, and asserts the places the game's
layout depends on: the tail tip the hunter stands on, the fish's mouth and tail, the side view's head and tail,
and that feelers and legs stay in one piece at the size the hunter is shown. Paints the background at both
scales and checks size, opacity, repeatability and the contrast under the texts drawn over it.
Exits non-zero on the first failed check, with a message naming it.
"""

import os
import re
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image

import render

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FIGURES = {"predatore_diagonale": (227, 290), "pesciolino": (137, 208), "predatore_orizzontale": (316, 193)}
HUNTER_ON_SCREEN = (80, 259)
SMALL_HUNTER_ON_SCREEN = (27, 58)
FISH_ON_SCREEN = (17, 48)
SIDE_VIEW_ON_SCREEN = (72, 30)
MIN_CONTRAST_UNDER_TEXT = 4.5  # WCAG ratio for normal text
RESTING_FISH_NEAR_TEXT = (424, 462, 594, 750)  # rows and columns of the fish lying on the sand, with its shadow


def fail(message):
    sys.exit(f"FAIL: {message}")


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok   {message}")


def opaque(keyed):
    return keyed[:, :, 3] > 0


def shown_at(keyed, size):
    """The keyed picture scaled the way the window does it: smooth, premultiplied, keyed again."""
    rgba = keyed.astype(np.float32)
    a = rgba[:, :, 3:] / 255.0
    pre = np.concatenate([rgba[:, :, :3] * a, rgba[:, :, 3:]], axis=2)
    small = np.stack([np.asarray(Image.fromarray(pre[:, :, c]).resize(size, Image.BOX)) for c in range(4)], axis=2)
    return small[:, :, 3] >= render.KEY_THRESHOLD


def largest_piece_share(mask):
    """Share of the solid pixels that belong to the largest 8-connected piece."""
    h, w = mask.shape
    parent = np.arange(h * w)

    def find(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    ys, xs = np.nonzero(mask)
    for y, x in zip(ys, xs):
        for dy, dx in ((-1, -1), (-1, 0), (-1, 1), (0, -1)):
            ny, nx = y + dy, x + dx
            if 0 <= ny < h and 0 <= nx < w and mask[ny, nx]:
                a, b = find(y * w + x), find(ny * w + nx)
                if a != b:
                    parent[a] = b
    roots = np.array([find(y * w + x) for y, x in zip(ys, xs)])
    return np.bincount(roots).max() / len(roots)


def check_figure_files():
    for name, (w, h) in FIGURES.items():
        with open(os.path.join(SRC, f"{name}.svg")) as f:
            head = f.read(2000)
        box = re.search(r'viewBox="([^"]*)"', head)
        check(box is not None and box.group(1) == f"0 0 {w} {h}", f"{name}: viewBox is 0 0 {w} {h}")


def keyed(name, scale):
    w, h = FIGURES[name]
    k = render.key(render.render(os.path.join(SRC, f"{name}.svg"), w, h, scale))
    check(k.shape[:2] == (h * scale, w * scale), f"{name} {scale}x: {w * scale}x{h * scale}")
    check(set(np.unique(k[:, :, 3])) <= {0, 255}, f"{name} {scale}x: every pixel fully opaque or fully clear")
    return k


def check_hunter():
    one, two = keyed("predatore_diagonale", 1), keyed("predatore_diagonale", 2)
    row, cols = render.lowest_opaque(one)
    check((row, cols) == (285, [21]), f"hunter 1x: lowest solid pixel is the tail tip at column 21, row 285 "
                                      f"(found row {row}, columns {cols})")
    row, cols = render.lowest_opaque(two)
    check(row in (570, 571) and set(cols) <= {42, 43}, f"hunter 2x: tail tip on row 570/571, column 42/43 "
                                                       f"(found row {row}, columns {cols})")
    m = opaque(one)
    top = m[:61]
    cols_top = np.nonzero(top.any(axis=0))[0]
    check(m[:6].any(), "hunter: the feelers arch up to the top edge")
    check(cols_top[0] <= 45 and cols_top[-1] >= 217, f"hunter: feelers reach out to both sides over the top "
                                                      f"(columns {cols_top[0]}..{cols_top[-1]})")
    check(m[95:104, 118:136].all(), "hunter: the head is solid around (127, 99)")
    check(m[66:76, 120:150].any(), "hunter: the spike on the head rises to about row 70")
    for row in (160, 190, 210):
        runs = np.count_nonzero(np.diff(m[row, 100:201].astype(np.int8)) == 1)
        check(runs >= 3, f"hunter: several legs hang down to the right (row {row} crosses {runs})")
    for size, least in ((HUNTER_ON_SCREEN, 0.97), (SMALL_HUNTER_ON_SCREEN, 0.75)):
        share = largest_piece_share(shown_at(one, size))
        check(share >= least, f"hunter at {size[0]}x{size[1]}: feelers and legs stay joined to the body "
                              f"({share:.1%} in one piece)")
    # The fish is drawn over the hunter's rectangle, 56 px right and 8 px down, among the feelers.
    screen = shown_at(one, HUNTER_ON_SCREEN)
    under_fish = screen[8:8 + FISH_ON_SCREEN[1], 56:56 + FISH_ON_SCREEN[0]]
    check(under_fish.mean() < 0.25, f"hunter: the fish's place above the head is mostly open water "
                                    f"({under_fish.mean():.0%} covered)")
    check(screen[:8 + FISH_ON_SCREEN[1], 50:80].any(), "hunter: a feeler arches over the fish's place")


def check_fish():
    for scale in (1, 2):
        m = opaque(keyed("pesciolino", scale))
        ys, xs = np.nonzero(m)
        low = ys.max()
        check(195 * scale <= low <= 206 * scale + 1 and xs[ys == low].min() < 30 * scale,
              f"fish {scale}x: mouth at the lower left corner (lowest row {low})")
        top_cols = np.nonzero(m[0])[0]
        check(len(top_cols) > 0 and top_cols.min() > 68 * scale, f"fish {scale}x: the tail reaches the top edge "
                                                                   f"at the right")
        check(m[:, : 20 * scale].any() and m[:, -6 * scale:].any(), f"fish {scale}x: fills the width")
    shown = shown_at(keyed("pesciolino", 1), FISH_ON_SCREEN)
    check(shown.mean() > 0.35 and largest_piece_share(shown) > 0.97,
          f"fish at 17x48: a solid, single shape ({shown.mean():.0%} covered)")


def check_side_view():
    for scale in (1, 2):
        m = opaque(keyed("predatore_orizzontale", scale))
        ys, xs = np.nonzero(m)
        low = ys.max()
        check(165 * scale <= low <= 188 * scale + 1 and (xs[ys == low] >= 280 * scale).all() and
              (xs[ys == low] <= 311 * scale + 1).all(), f"side view {scale}x: tail end at the lower right")
        s = scale
        check(m[74 * s:84 * s, 112 * s:122 * s].all(), f"side view {scale}x: the head is solid around (117, 79)")
        check(m[53 * s:60 * s, 96 * s:104 * s].any(), f"side view {scale}x: the spike reaches about (100, 56)")
        left, right = m[:, : 158 * s], m[:, 158 * s:]
        check(left[:40 * s].any() and right[:20 * s].any(), f"side view {scale}x: feelers loop over the left "
                                                             f"half and along the top")
    share = largest_piece_share(shown_at(keyed("predatore_orizzontale", 1), SIDE_VIEW_ON_SCREEN))
    check(share >= 0.8, f"side view at 72x30: mostly one piece ({share:.1%})")


def luminance(rgb):
    c = rgb.astype(np.float64) / 255.0
    c = np.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]


def contrast(l1, l2):
    hi, lo = np.maximum(l1, l2), np.minimum(l1, l2)
    return (hi + 0.05) / (lo + 0.05)


def paint_background(scale, out):
    subprocess.run(["/usr/bin/python3", os.path.join(SRC, "sfondo.py"), "--scale", str(scale), "--out", out],
                   check=True)
    with open(out, "rb") as f:
        data = f.read()
    return Image.open(out), data


def check_background():
    with tempfile.TemporaryDirectory() as tmp:
        one, one_bytes = paint_background(1, os.path.join(tmp, "a1.png"))
        _, again = paint_background(1, os.path.join(tmp, "b1.png"))
        two, _ = paint_background(2, os.path.join(tmp, "a2.png"))
        check(one_bytes == again, "background: painting it twice gives the same file")
        for im, scale in ((one, 1), (two, 2)):
            check(im.mode == "RGB" and im.size == (800 * scale, 600 * scale),
                  f"background {scale}x: opaque RGB, {800 * scale}x{600 * scale}")
            check(not im.info, f"background {scale}x: no metadata")
        a1 = np.asarray(one).astype(np.float32)
        a2 = np.asarray(two).astype(np.float32)
        halved = a2.reshape(600, 2, 800, 2, 3).mean(axis=(1, 3))
        check(np.abs(halved - a1).mean() < 2.0, "background: the 2x is the same picture as the 1x")
        upscaled = np.repeat(np.repeat(a1, 2, axis=0), 2, axis=1)
        detail = np.abs(a2 - upscaled).mean()
        check(detail > 1.0, f"background: the 2x holds finer detail than the 1x enlarged ({detail:.2f})")

    px = np.asarray(one)
    lum = luminance(px)
    cyan, black = luminance(np.array([0, 255, 255])), 0.0
    title = contrast(lum[24:57, :792], cyan)
    check(np.percentile(title, 1) >= MIN_CONTRAST_UNDER_TEXT,
          f"background: dark water under the title (1st percentile contrast {np.percentile(title, 1):.1f})")
    sand = contrast(lum[440:567, :792], black)
    r0, r1, c0, c1 = RESTING_FISH_NEAR_TEXT
    sand[max(0, r0 - 440):r1 - 440, c0:c1] = np.inf  # the fish lying there is meant to be darker than the sand
    check(np.percentile(sand, 1) >= 7.0, f"background: bright sand under the numbers "
                                         f"(1st percentile contrast {np.percentile(sand, 1):.1f})")
    check(lum[:250, :100].mean() < lum[:250, 250:550].mean() * 0.5 and
          lum[:250, 640:].mean() < lum[:250, 250:550].mean() * 0.5, "background: water darkens to the left edge "
                                                                     "and over the right third")
    water = px[60:240, 250:550].astype(np.float32).mean(axis=(0, 1))
    check(water[2] > water[1] > water[0] and water[2] < 140, f"background: navy open water ({water.round()})")
    sand_colour = px[330:430, 100:700].astype(np.float32).mean(axis=(0, 1))
    check(sand_colour[1] > 150 and sand_colour[2] > 150 and sand_colour[0] < sand_colour[1] - 40,
          f"background: bright turquoise sand ({sand_colour.round()})")
    for columns, low, high, where in (((300, 500), 255, 290, "in the middle"), ((0, 120), 255, 290, "on the left"),
                                      ((770, 792), 295, 330, "at the right edge")):
        row = sand_starts(lum[:, columns[0]:columns[1]].mean(axis=1))
        check(low <= row <= high, f"background: the sand begins at row {row} {where}")


def sand_starts(profile):
    """First row below the open water that is a quarter of the way from the water's brightness to the sand's."""
    water, sand = profile[200:240].mean(), profile[330:350].mean()
    return int(np.argmax(profile[200:] > water + 0.25 * (sand - water))) + 200


if __name__ == "__main__":
    check_figure_files()
    check_hunter()
    check_fish()
    check_side_view()
    check_background()
    print("all painted pictures pass")
