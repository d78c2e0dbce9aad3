#!/usr/bin/python3
"""The committed pictures where the game relies on them.

Every file that art/pictures.json lists is there with its size and its kind of transparency; the painted
figures keep their anchors in the stored pictures and in the copies made for each size the scene shows them
at, where feelers and legs must stay lines; the faces and the signs keep their geometry at their shown size;
the background keeps the texts legible and its resting fish out of the way. Reads art/generated only: whether
those files still follow from their sources is art/generate --check's question.
"""

import math
import sys
import unittest
from collections import deque
from pathlib import Path

import numpy as np

ART = Path(__file__).resolve().parents[2] / "art"
sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
sys.path.insert(0, str(ART))

from pipeline import manifest, raster, recipes  # noqa: E402  (found through the path set just above)

PICTURES = manifest.current()

# Where the scene shows things over the background, in logical pixels (from the scene's layout table).
TITLE_ROWS = (24, 57)
# Rows and columns of the texts drawn on the sand: the numbers, the subtraction row, the score line.
TEXTS_ON_SAND = [((472, 505), (48, 738)), ((496, 554), (264, 506)), ((523, 549), (520, 792))]
NUMBER_LINE = ((446, 466), (38, 730))  # the axis and the ticks, with a pixel around them
DECORATIONS = [(464, 259, 72, 30), (352, 280, 72, 30), (184, 256, 72, 30), (624, 315, 72, 30), (440, 315, 27, 58),
               (32, 240, 27, 58)]
# The hunter on k stands with its tail on the tick at column 64 + 32k, its element 80 px wide from 56 + 32k, its
# lowest rows over 400..451: a resting fish there would lie against some hunter's tail.
HUNTERS_TAILS = ((400, 452), (56, 776))
# The fish's place inside the element of the hunter on the same number.
FISH_IN_HUNTER = (56, 8, 17, 48)
LEAST_CONTRAST_UNDER_TEXT = 7.0
LEAST_CONTRAST_UNDER_TITLE = 4.5


def load(relative):
    return raster.load(manifest.GENERATED / relative)


def solid(relative):
    return load(relative)[:, :, 3] > 0


def pieces(mask):
    """Sizes of the 8-connected pieces of a mask, largest first."""
    seen = np.zeros_like(mask, dtype=bool)
    h, w = mask.shape
    sizes = []
    for y, x in zip(*np.nonzero(mask)):
        if seen[y, x]:
            continue
        seen[y, x] = True
        queue, size = deque([(y, x)]), 0
        while queue:
            cy, cx = queue.popleft()
            size += 1
            for ny in range(max(cy - 1, 0), min(cy + 2, h)):
                for nx in range(max(cx - 1, 0), min(cx + 2, w)):
                    if mask[ny, nx] and not seen[ny, nx]:
                        seen[ny, nx] = True
                        queue.append((ny, nx))
        sizes.append(size)
    return sorted(sizes, reverse=True)


def largest_share(mask):
    sizes = pieces(mask)
    return sizes[0] / sum(sizes)


def lowest(mask):
    """The lowest row holding a solid pixel, and the solid columns on it."""
    row = int(np.nonzero(mask.any(axis=1))[0][-1])
    return row, [int(c) for c in np.nonzero(mask[row])[0]]


def runs(line):
    """The runs of solid pixels along a row: (first, last) each."""
    padded = np.concatenate([[False], line, [False]]).astype(np.int8)
    starts = np.nonzero(np.diff(padded) == 1)[0]
    ends = np.nonzero(np.diff(padded) == -1)[0] - 1
    return list(zip(starts.tolist(), ends.tolist()))


def luminance(rgb):
    c = rgb.astype(np.float64) / 255.0
    c = np.where(c <= 0.03928, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)
    return 0.2126 * c[..., 0] + 0.7152 * c[..., 1] + 0.0722 * c[..., 2]


def contrast(l1, l2):
    return (np.maximum(l1, l2) + 0.05) / (np.minimum(l1, l2) + 0.05)


def copies(name):
    """(relative path, scale, logical size) of every copy made for a size the scene shows the picture at."""
    picture = PICTURES.picture(name)
    return [(t.relative, t.scale, t.logical) for t in picture.targets(PICTURES.scales) if not t.stored]


class EveryFile(unittest.TestCase):
    def test_each_listed_file_has_its_size_and_its_kind_of_transparency(self):
        for target in PICTURES.targets():
            with self.subTest(target.relative):
                pixels = load(target.relative)
                channels = 4 if target.picture.keyed or target.picture.is_icon else 3
                self.assertEqual(pixels.shape, (target.pixels[1], target.pixels[0], channels))
                if target.picture.keyed:
                    alpha = pixels[:, :, 3]
                    self.assertTrue(np.isin(alpha, (0, 255)).all(), "partly transparent pixels")
                    self.assertFalse(pixels[alpha == 0].any(), "transparent pixels that are not (0, 0, 0, 0)")
                    self.assertTrue((alpha == 255).any() and (alpha == 0).any())

    def test_the_icon_has_smooth_edges_and_nothing_around_the_head(self):
        for target in PICTURES.picture("icona").targets(PICTURES.scales):
            with self.subTest(target.relative):
                alpha = load(target.relative)[:, :, 3]
                n = alpha.shape[0]
                self.assertTrue(((alpha > 0) & (alpha < 255)).any(), "an icon is not keyed")
                self.assertEqual(int(alpha[0, 0]) + int(alpha[0, -1]) + int(alpha[-1, 0]) + int(alpha[-1, -1]), 0)
                self.assertTrue((alpha[n // 2 - n // 8:n // 2 + n // 8, n // 2] == 255).all(), "the head's middle")

    def test_nothing_else_lies_in_the_generated_folder(self):
        made = {t.relative for t in PICTURES.targets()}
        present = {str(p.relative_to(manifest.GENERATED)) for p in manifest.GENERATED.rglob("*") if p.is_file()}
        self.assertEqual(present - made, set())


class HunterOnTheLine(unittest.TestCase):
    def test_the_tail_tip_lies_where_the_manifest_pins_it_in_the_picture_and_on_the_number_line(self):
        picture = PICTURES.picture("predatore_diagonale")
        for tip in picture.entry["tail_tip"]:
            for target in picture.targets(PICTURES.scales):
                if target.logical != tuple(tip["size"]):
                    continue
                with self.subTest(target.relative):
                    scale = target.scale
                    row, columns = lowest(solid(target.relative))
                    self.assertEqual(row // scale, tip["row"])
                    self.assertGreaterEqual(min(columns), (tip["column"] - tip["give"]) * scale)
                    self.assertLess(max(columns), (tip["column"] + tip["give"] + 1) * scale)

    def test_feelers_arch_over_the_top_to_both_sides(self):
        m = solid("1x/predatore_diagonale.png")
        columns = np.nonzero(m[:61].any(axis=0))[0]
        self.assertTrue(m[:6].any())
        self.assertLessEqual(columns[0], 45)
        self.assertGreaterEqual(columns[-1], 217)

    def test_head_spike_and_legs_where_the_game_expects_them(self):
        m = solid("1x/predatore_diagonale.png")
        self.assertTrue(m[95:104, 118:136].all(), "the head is solid around (127, 99)")
        self.assertTrue(m[66:76, 120:150].any(), "the spike rises to about row 70")
        for row in (160, 190, 210):
            self.assertGreaterEqual(len(runs(m[row, 100:201])), 3, f"legs hanging to the right on row {row}")

    def test_copies_keep_their_feelers_and_legs_as_lines(self):
        for relative, scale, logical in copies("predatore_diagonale"):
            with self.subTest(relative):
                m = solid(relative)
                h, w = m.shape
                self.assertGreaterEqual(largest_share(m), 0.99, "feelers and legs joined to the body")
                top = m[:max(2, h // 25)]
                self.assertTrue(top[:, :w // 2].any() and top[:, w // 2:].any(), "a feeler arching over each side")
                # Below the head, right of the body, the legs cross a row as separate lines.
                row = m[int(h * 0.55), int(w * 0.5):]
                self.assertGreaterEqual(len(runs(row)), 2, "legs hanging down as lines")

    def test_the_fish_hangs_among_the_feelers_in_open_water(self):
        for relative, scale, logical in copies("predatore_diagonale"):
            if logical != (80, 259):
                continue
            with self.subTest(relative):
                m = solid(relative)
                x, y, w, h = (v * scale for v in FISH_IN_HUNTER)
                self.assertLess(m[y:y + h, x:x + w].mean(), 0.25, "the fish's place is mostly open water")
                self.assertTrue(m[:y + h, (x - 6 * scale):].any(), "a feeler arches over the fish's place")


def eye_with_white_ring(pixels):
    """True if a dark pupil in the lower half of the fish has near-white pixels on its left, right, top and
    bottom within a few pixels."""
    h, w = pixels.shape[:2]
    opaque = pixels[:, :, 3] > 0
    rgb = pixels[:, :, :3].astype(int)
    dark = opaque & (rgb.max(axis=2) < 50)
    white = opaque & (rgb.min(axis=2) > 200)
    reach = max(3, w // 5)
    for y, x in np.argwhere(dark[h // 2:]):
        y += h // 2
        around = [white[y, max(0, x - reach):x].any(), white[y, x + 1:x + reach + 1].any(),
                  white[max(0, y - reach):y, x].any(), white[y + 1:y + reach + 1, x].any()]
        if sum(around) >= 3:
            return True
    return False


class Fish(unittest.TestCase):
    def test_mouth_at_the_lower_left_and_tail_at_the_top_right(self):
        for scale in PICTURES.scales:
            with self.subTest(scale=scale):
                m = solid(f"{scale}x/pesciolino.png")
                row, columns = lowest(m)
                self.assertTrue(195 * scale <= row <= 206 * scale + 1, f"mouth on row {row}")
                self.assertLess(columns[0], 30 * scale)
                self.assertTrue(m[0].any() and np.nonzero(m[0])[0].min() > 40 * scale, "tail at the top edge")
                self.assertTrue(m[:, :20 * scale].any() and m[:, -6 * scale:].any(), "fills the width")

    def test_copies_are_one_fish_with_a_clear_eye_a_forked_tail_and_the_mouth_at_the_lower_left(self):
        for relative, scale, logical in copies("pesciolino"):
            with self.subTest(relative):
                pixels = load(relative)
                m = pixels[:, :, 3] > 0
                h, w = m.shape
                self.assertGreaterEqual(largest_share(m), 0.99)
                self.assertGreater(m.mean(), 0.3)
                self.assertTrue(eye_with_white_ring(pixels), "an eye ringed with white")
                forked = [len(runs(m[row])) for row in range(0, h // 8)]
                self.assertIn(2, forked, "two tail lobes side by side near the top edge")
                row, columns = lowest(m)
                self.assertGreaterEqual(row, h - 2 * scale)
                self.assertLess(columns[0], w // 2, "the snout at the lower left")


class SideView(unittest.TestCase):
    def test_head_spike_tail_and_feelers_where_the_game_expects_them(self):
        for s in PICTURES.scales:
            with self.subTest(scale=s):
                m = solid(f"{s}x/predatore_orizzontale.png")
                row, columns = lowest(m)
                self.assertTrue(165 * s <= row <= 188 * s + 1 and 280 * s <= columns[0] and columns[-1] <= 311 * s + 1,
                                "tail end at the lower right")
                self.assertTrue(m[74 * s:84 * s, 112 * s:122 * s].all(), "the head is solid around (117, 79)")
                self.assertTrue(m[53 * s:60 * s, 96 * s:104 * s].any(), "the spike reaches about (100, 56)")
                self.assertTrue(m[:40 * s, :158 * s].any() and m[:20 * s, 158 * s:].any(), "feelers loop over")

    def test_legs_are_thin_and_fan_back_towards_the_tail(self):
        m = solid("1x/predatore_orizzontale.png")
        upper = runs(m[122, 60:200])
        lower = runs(m[150, 60:200])
        self.assertGreaterEqual(len(lower), 4, "four legs hang below the body")
        widths = [last - first + 1 for first, last in lower + upper]
        self.assertLessEqual(np.median(widths), 5, "thin legs, not table legs")
        # Seen facing left, each leg reaches further right (back) the lower it gets.
        self.assertGreater(np.mean([sum(r) / 2 for r in lower]), np.mean([sum(r) / 2 for r in upper]) + 4)

    def test_the_small_copies_keep_their_feelers_and_legs_as_lines(self):
        for relative, scale, logical in copies("predatore_orizzontale"):
            with self.subTest(relative):
                m = solid(relative)
                h, w = m.shape
                self.assertGreaterEqual(largest_share(m), 0.98)
                self.assertTrue(m[:max(2, h // 10), :w // 3].any(), "the feelers' loops along the top")
                self.assertGreaterEqual(len(runs(m[int(h * 0.75), :w // 2 + w // 8])), 3, "legs as lines")


def mouth_box(pixels):
    """The faces' mouth box (given at their own size) as it falls on a copy of pixels: every pixel it touches."""
    face = PICTURES.picture("busto_attesa")
    x, y, w, h = face.entry["mouth_box"]
    sx, sy = pixels[0] / face.size[0], pixels[1] / face.size[1]
    return (slice(math.floor(y * sy), math.ceil((y + h) * sy)), slice(math.floor(x * sx), math.ceil((x + w) * sx)))


class Faces(unittest.TestCase):
    FACES = ("busto_attesa", "busto_triste", "busto_felice")

    def test_copies_differ_only_in_the_mouth_box(self):
        for scale in PICTURES.scales:
            with self.subTest(scale=scale):
                faces = [load(relative) for name in self.FACES for relative, s, _ in copies(name) if s == scale]
                h, w = faces[0].shape[:2]
                box = mouth_box((w, h))
                outside = np.ones((h, w), dtype=bool)
                outside[box] = False
                for one, other in ((0, 1), (0, 2), (1, 2)):
                    differ = np.any(faces[one] != faces[other], axis=2)
                    self.assertFalse((differ & outside).any(), f"{self.FACES[one]} and {self.FACES[other]}")
                    self.assertTrue(differ[box].any(), f"{self.FACES[one]} and {self.FACES[other]} share a mouth")


class Signs(unittest.TestCase):
    # Bars (first and last row, first and last column) and the not-equals stroke (width, its left column on the
    # bottom row and on the top row) on each copy.
    CASES = {
        "1x/uguale@30x23.png": ([(3, 7, 4, 23), (13, 17, 4, 23)], None),
        "1x/diverso@30x23.png": ([(3, 7, 4, 23), (13, 17, 4, 23)], (3, 4, 22)),
        "2x/uguale@30x23.png": ([(7, 16, 8, 48), (26, 35, 8, 48)], None),
        "2x/diverso@30x23.png": ([(7, 16, 8, 48), (26, 35, 8, 48)], (6, 8, 43)),
    }

    def test_copies_are_black_bars_and_one_straight_stroke(self):
        for relative, (bars, stroke) in self.CASES.items():
            with self.subTest(relative):
                pixels = load(relative)
                m = pixels[:, :, 3] > 0
                self.assertTrue((pixels[m][:, :3] == 0).all(), "black only")
                expected = np.zeros_like(m)
                for top, bottom, left, right in bars:
                    expected[top:bottom + 1, left:right + 1] = True
                bar_rows = expected.any(axis=1)
                self.assertTrue((m[bar_rows] == expected[bar_rows]).all(), "the bars, and the stroke inside them")
                if stroke is None:
                    self.assertFalse(m[~bar_rows].any())
                    continue
                width, bottom_left, top_left = stroke
                for row in np.nonzero(~bar_rows)[0]:
                    self.assertEqual(len(runs(m[row])), 1, f"row {row}")
                    first, last = runs(m[row])[0]
                    self.assertEqual(last - first + 1, width, f"row {row}")
                self.assertEqual(runs(m[-1])[0][0], bottom_left)
                self.assertEqual(runs(m[0])[0][0], top_left)


class Nanna(unittest.TestCase):
    GREY_BLUE = (0x92, 0xA8, 0xC8)
    CAP_COLOURS = {"red": (0xE0, 0x26, 0x2D), "yellow": (0xFF, 0xD2, 0x3A), "lilac": (0xC5, 0x9B, 0xE6),
                   "blue-violet": (0x5A, 0x48, 0xD2)}

    def near(self, pixels, colour, within=24):
        rgb = pixels[:, :, :3].astype(int)
        return (pixels[:, :, 3] > 0) & (np.abs(rgb - colour).max(axis=2) < within)

    def test_the_squeezed_copies_keep_the_sleeper_readable(self):
        for relative, scale, logical in copies("nanna"):
            with self.subTest(relative):
                pixels = load(relative)
                h, w = pixels.shape[:2]
                # Two sleepy eyes: grey-blue under the lids, in two separate places, in the right quarter.
                eyes = self.near(pixels, self.GREY_BLUE)
                eyes[:, :w * 3 // 4] = False
                self.assertGreaterEqual(len(pieces(eyes)), 2, "two eyes under their lids")
                # The cap's four colours towards the upper left, where it ends.
                for colour, rgb in self.CAP_COLOURS.items():
                    self.assertTrue(self.near(pixels, rgb)[:h // 2].any(), f"the cap's {colour}")
                # Three dark sleep dashes before the head, at the right edge.
                rgb = pixels[:, :, :3].astype(int)
                dashes = (pixels[:, :, 3] > 0) & (rgb.max(axis=2) - rgb.min(axis=2) < 20) & (rgb.max(axis=2) < 110) \
                    & (rgb.max(axis=2) > 40)
                dashes[:, :w - w // 14] = False
                self.assertEqual(len([p for p in pieces(dashes) if p >= 3 * scale]), 3, "three sleep dashes")
                self.assertTrue((pixels[:, :3 * scale, 3] > 0).any(), "the tail at the left edge")


class Background(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.one = load("1x/sfondo.png")
        cls.two = load("2x/sfondo.png")
        cls.lum = luminance(cls.one)

    def test_the_twice_size_is_the_same_picture_with_finer_detail(self):
        one = self.one.astype(np.float32)
        two = self.two.astype(np.float32)
        halved = two.reshape(600, 2, 800, 2, 3).mean(axis=(1, 3))
        self.assertLess(np.abs(halved - one).mean(), 2.0)
        self.assertGreater(np.abs(two - np.repeat(np.repeat(one, 2, axis=0), 2, axis=1)).mean(), 1.0)

    def test_the_texts_stay_legible(self):
        title = contrast(self.lum[TITLE_ROWS[0]:TITLE_ROWS[1], :792], luminance(np.array([0, 255, 255])))
        self.assertGreaterEqual(np.percentile(title, 1), LEAST_CONTRAST_UNDER_TITLE, "dark water under the title")
        for (r0, r1), (c0, c1) in TEXTS_ON_SAND + [NUMBER_LINE]:
            under = contrast(self.lum[r0:r1, c0:c1], 0.0)
            self.assertGreaterEqual(np.percentile(under, 1), LEAST_CONTRAST_UNDER_TEXT, f"rows {r0}..{r1 - 1}")

    def test_dark_water_above_bright_sand_from_the_sea_floor_edge_down(self):
        lum = self.lum
        middle = lum[:250, 250:550].mean()
        self.assertLess(lum[:250, :100].mean(), middle * 0.5, "darker water at the left edge")
        self.assertLess(lum[:250, 640:].mean(), middle * 0.5, "darker water over the right third")
        water = self.one[60:240, 250:550].astype(np.float32).mean(axis=(0, 1))
        self.assertTrue(water[2] > water[1] > water[0] and water[2] < 140, f"navy open water {water.round()}")
        sand = self.one[330:430, 100:700].astype(np.float32).mean(axis=(0, 1))
        self.assertTrue(sand[1] > 150 and sand[2] > 150 and sand[0] < sand[1] - 40, f"turquoise sand {sand.round()}")
        for columns, first, last in (((300, 500), 255, 290), ((0, 120), 255, 290), ((770, 792), 295, 330)):
            profile = lum[:, columns[0]:columns[1]].mean(axis=1)
            water_lum, sand_lum = profile[200:240].mean(), profile[330:350].mean()
            row = int(np.argmax(profile[200:] > water_lum + 0.25 * (sand_lum - water_lum))) + 200
            self.assertTrue(first <= row <= last, f"the sand begins on row {row} over columns {columns}")

    def test_the_resting_fish_lie_clear_of_the_line_the_texts_the_tails_and_the_decorations(self):
        background = recipes.painter(PICTURES.picture("sfondo").entry["source"])
        for head, tail, half in background.RESTING:
            x0, x1 = min(head[0], tail[0]) - half, max(head[0], tail[0]) + half
            y0, y1 = min(head[1], tail[1]) - half, max(head[1], tail[1]) + 2 * half
            for (r0, r1), (c0, c1) in TEXTS_ON_SAND + [NUMBER_LINE, HUNTERS_TAILS]:
                self.assertFalse(x0 < c1 and c0 < x1 and y0 < r1 and r0 < y1, f"fish at {head} over rows {r0}..")
            for x, y, w, h in DECORATIONS:
                self.assertFalse(x0 < x + w and x < x1 and y0 < y + h and y < y1, f"fish at {head} under ({x}, {y})")


if __name__ == "__main__":
    unittest.main()
