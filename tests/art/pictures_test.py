#!/usr/bin/python3
"""The committed pictures where the game relies on them.

Every file that art/pictures.json lists is there with its size and its kind of transparency; the painted
figures keep their anchors in the stored pictures and in the copies made for each size the scene shows them
at, where feelers and legs must stay lines; the cartoon hunters keep outlines that survive their squeeze, the
faces their mouths that differ by shape, the signs their geometry; the background keeps the texts legible and its
resting fish out of the way. Sizes, anchors and names come from the manifest; where the game's layout meets it, the
layout (printed by layout_points, whose path is given with --points) is checked against it once. Reads
art/generated only: whether those files still follow from their sources is art/generate --check's question.

    pictures_test.py --points build/tests/host/layout_points [unittest options]
"""

import math
import sys
import unittest
from collections import deque
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "art"
sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
sys.path.insert(0, str(ART))
sys.path.insert(0, str(ROOT / "tools"))
import xsession  # noqa: E402  (found through the path set just above)

xsession.needs(modules=("numpy", "PIL"))
import numpy as np  # noqa: E402  (once known to be there)

from pipeline import manifest, raster, recipes  # noqa: E402  (found through the path set above)

PICTURES = manifest.current()


def layout_points():
    """The path given with --points, taken out of the arguments that unittest reads."""
    if "--points" not in sys.argv[:-1]:
        sys.exit("pictures_test.py: give the game's layout_points program with --points")
    at = sys.argv.index("--points")
    path = sys.argv[at + 1]
    del sys.argv[at:at + 2]
    return path


LAYOUT = xsession.layout(layout_points())
# The game's layout where it meets the pictures: each picture element's picture and rectangle in logical pixels
# (x, y, width, height). LayoutMeetsManifest checks these sizes against the manifest.
ELEMENTS = {name: (element.picture, element.rect) for name, element in LAYOUT.elements.items() if element.picture}
# The window's client area, and the rows and columns of the texts and lines drawn over the background (the
# layout's labels and lines).
CLIENT = LAYOUT.client
TITLE_ROWS = (24, 57)
# The numbers, the subtraction row, the score line.
TEXTS_ON_SAND = [((472, 505), (48, 738)), ((496, 554), (264, 506)), ((523, 549), (520, 792))]
NUMBER_LINE = ((446, 466), (38, 730))  # the axis and the ticks, with a pixel around them
LEAST_CONTRAST_UNDER_TEXT = 7.0
LEAST_CONTRAST_UNDER_TITLE = 4.5
# A line drawn dark: no channel brighter than this.
DARK = 70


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


def dark(pixels):
    return (pixels[:, :, 3] > 0) & (pixels[:, :, :3].max(axis=2) < DARK)


def near(pixels, colour, within=24):
    """Opaque pixels within a few levels of the colour in every channel."""
    rgb = pixels[:, :, :3].astype(int)
    return (pixels[:, :, 3] > 0) & (np.abs(rgb - colour).max(axis=2) < within)


def outline_widths(pixels, down=False):
    """The widths of the dark outlines that part a figure's filling from the outside, met along each row (the
    outlines of its sides), or along each column if down (the outlines of its top and bottom)."""
    if down:
        pixels = pixels.transpose(1, 0, 2)
    opaque = pixels[:, :, 3] > 0
    lines = dark(pixels)
    filled = opaque & ~lines
    widths = []
    for y in range(pixels.shape[0]):
        for first, last in runs(lines[y]):
            before = first > 0 and opaque[y, first - 1]
            after = last + 1 < pixels.shape[1] and opaque[y, last + 1]
            if before != after and (filled[y, first - 1] if before else filled[y, last + 1]):
                widths.append(last - first + 1)
    return np.array(widths)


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


def stored(name):
    """(relative path, scale) of the picture at its own size, at every scale."""
    picture = PICTURES.picture(name)
    return [(t.relative, t.scale) for t in picture.targets(PICTURES.scales) if t.stored]


class LayoutMeetsManifest(unittest.TestCase):
    def test_every_element_shows_its_picture_at_a_size_the_manifest_lists_and_every_listed_size_is_shown(self):
        used = {}
        for element, (name, (_, _, width, height)) in ELEMENTS.items():
            with self.subTest(element):
                self.assertIn((width, height), PICTURES.picture(name).shown)
            used.setdefault(name, set()).add((width, height))
        for picture in PICTURES.pictures:
            with self.subTest(picture.name):
                self.assertEqual(set(picture.shown), used.get(picture.name, set()))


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

    def test_nothing_else_lies_in_the_generated_folder(self):
        made = {t.relative for t in PICTURES.targets()}
        present = {str(p.relative_to(manifest.GENERATED)) for p in manifest.GENERATED.rglob("*") if p.is_file()}
        self.assertEqual(present - made, set())


class Icon(unittest.TestCase):
    # The eyes' tops, as a share of the icon's size: above them only the feelers are drawn.
    EYES_TOP = 0.16
    EYES_ROWS = (0.25, 0.55)
    # The smallest icons' feelers are at least this red on average; the head's orange.
    FEELER_RED = 120
    HEAD_ORANGE = (0xFF, 0x8C, 0x1A)

    # The share of a tile's side, from its middle, within which any home screen's cut keeps everything.
    TILE_SAFE_RADIUS = 0.4

    def test_the_icon_has_smooth_edges_and_nothing_around_the_head(self):
        for target in PICTURES.picture("icona").targets(PICTURES.scales):
            if target.full_bleed:
                continue
            with self.subTest(target.relative):
                alpha = load(target.relative)[:, :, 3]
                n = alpha.shape[0]
                self.assertTrue(((alpha > 0) & (alpha < 255)).any(), "an icon is not keyed")
                self.assertEqual(int(alpha[0, 0]) + int(alpha[0, -1]) + int(alpha[-1, 0]) + int(alpha[-1, -1]), 0)
                self.assertTrue((alpha[n // 2 - n // 8:n // 2 + n // 8, n // 2] == 255).all(), "the head's middle")

    def test_a_tile_is_opaque_with_the_whole_head_inside_the_circle_every_home_screen_keeps(self):
        picture = PICTURES.picture("icona")
        tiles = [target for target in picture.targets(PICTURES.scales) if target.full_bleed]
        self.assertTrue(tiles, "the page's home-screen tiles")
        colour = [int(picture.entry["tile"]["colour"][i:i + 2], 16) for i in (1, 3, 5)]
        for target in tiles:
            with self.subTest(target.relative):
                pixels = load(target.relative).astype(int)
                n = pixels.shape[0]
                self.assertEqual(pixels.shape, (n, n, 4))
                self.assertTrue((pixels[:, :, 3] == 255).all(), "a tile is opaque to its edges")
                rows, columns = np.mgrid[0:n, 0:n]
                outside = np.hypot(rows + 0.5 - n / 2, columns + 0.5 - n / 2) > n * self.TILE_SAFE_RADIUS
                off = np.abs(pixels[:, :, :3] - colour).max(axis=2) > 0
                self.assertFalse((off & outside).any(), "something of the head lies outside the safe circle")
                self.assertTrue(off[n // 2 - n // 8:n // 2 + n // 8, n // 2].all(), "the head's middle")

    def test_the_smallest_icons_have_solid_feelers_and_pupils_at_least_two_pixels_across(self):
        picture = PICTURES.picture("icona")
        for target in picture.targets(PICTURES.scales):
            n = target.pixels[0]
            if n > picture.entry["small_up_to"]:
                continue
            with self.subTest(target.relative):
                pixels = load(target.relative)
                alpha = pixels[:, :, 3]
                above_eyes = alpha[:int(n * self.EYES_TOP)]
                self.assertTrue((above_eyes == 255).any(), "feelers")
                self.assertFalse(((above_eyes > 0) & (above_eyes < 255)).any(), "feelers smeared half transparent")
                eyes = dark(pixels)[int(n * self.EYES_ROWS[0]):int(n * self.EYES_ROWS[1])]
                for side, half in (("left", eyes[:, :n // 2]), ("right", eyes[:, n // 2:])):
                    square = half[:-1, :-1] & half[1:, :-1] & half[:-1, 1:] & half[1:, 1:]
                    self.assertTrue(square.any(), f"the {side} pupil")


    def test_the_smallest_icons_keep_a_margin_orange_feelers_and_an_orange_gap_between_the_eyes(self):
        picture = PICTURES.picture("icona")
        for target in picture.targets(PICTURES.scales):
            n = target.pixels[0]
            if n > picture.entry["small_up_to"]:
                continue
            with self.subTest(target.relative):
                pixels = load(target.relative)
                alpha = pixels[:, :, 3]
                edges = np.concatenate([alpha[0], alpha[-1], alpha[:, 0], alpha[:, -1]])
                self.assertFalse(edges.any(), "a pixel clear of the head along every edge")
                # Feelers a dark orange, not black: seen on a dark panel as well as a light one.
                feelers = pixels[:int(n * self.EYES_TOP)][alpha[:int(n * self.EYES_TOP)] == 255][:, :3].astype(int)
                red, green, blue = feelers.mean(axis=0)
                self.assertTrue(red >= self.FEELER_RED and red > green > blue, f"feelers {feelers.mean(axis=0)}")
                # Between the eyes, down the middle, the head's orange shows: two eyes, not goggles.
                middle = pixels[int(n * self.EYES_ROWS[0]):int(n * self.EYES_ROWS[1]), (n - 1) // 2:n // 2 + 1]
                self.assertTrue(near(middle, self.HEAD_ORANGE, within=60).any(), "orange between the eyes")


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

    def test_the_fish_hangs_among_the_feelers_in_open_water(self):
        hunter, fish = ELEMENTS["Image1(0)"][1], ELEMENTS["Image2(0)"][1]
        for relative, scale, logical in copies("predatore_diagonale"):
            if logical != hunter[2:]:
                continue
            with self.subTest(relative):
                m = solid(relative)
                x, y = (fish[0] - hunter[0]) * scale, (fish[1] - hunter[1]) * scale
                w, h = fish[2] * scale, fish[3] * scale
                self.assertLess(m[y:y + h, x:x + w].mean(), 0.25, "the fish's place is mostly open water")
                self.assertTrue(m[:y + h, (x - 6 * scale):].any(), "a feeler arches over the fish's place")


class PaintedHunters(unittest.TestCase):
    # Where each hunter's parts lie in its stored picture: (picture, what, (x, y, width, height) at 1x, whether
    # the box is all solid or only touched).
    LANDMARKS = [
        ("predatore_diagonale", "the head around (127, 99)", (118, 95, 18, 9), all),
        ("predatore_diagonale", "the spike rising to about row 70", (120, 66, 30, 10), any),
        ("predatore_diagonale", "a feeler reaching the top edge", (0, 0, 227, 6), any),
        ("predatore_diagonale", "a feeler arching over to the left edge", (0, 0, 46, 61), any),
        ("predatore_diagonale", "a feeler arching over to the right edge", (217, 0, 10, 61), any),
        ("predatore_orizzontale", "the head around (117, 79)", (112, 74, 10, 10), all),
        ("predatore_orizzontale", "the spike reaching about (100, 56)", (96, 53, 8, 7), any),
        ("predatore_orizzontale", "the feelers looping over the left half", (0, 0, 158, 40), any),
        ("predatore_orizzontale", "the feelers along the top", (158, 0, 158, 20), any),
    ]
    # Each copy a decoration or the number line shows, and what of it must stay solid lines: the least share of
    # its solid pixels in one piece; where feelers must reach, as shares of (rows, columns); the row through the
    # legs as a share of the height, the share of columns it is counted over, and the fewest legs crossing it.
    COPIES = {
        "predatore_diagonale": (0.99, [((0, 0.04), (0, 0.5)), ((0, 0.04), (0.5, 1))], 0.55, (0.5, 1), 2),
        "predatore_orizzontale": (0.98, [((0, 0.1), (0, 1 / 3))], 0.75, (0, 0.625), 3),
    }
    # The upright hunter's smallest copies, the decorations': across the rows through its legs, the body and three
    # or four legs, not a brush.
    SMALLEST = ELEMENTS["Image14"][1][2:]
    LEGS_ROWS = (0.45, 0.7)
    MOST_LINES = 4

    # The hunter on the number line: across the rows its legs hang through, the most legs met beside the body, and
    # the narrowest gap between two neighbouring legs, in pixels at 1x.
    LINE_LEGS_ROWS = (0.5, 0.8)
    LINE_LEGS = (5, 6)
    LEAST_LEG_GAP = 3

    def test_the_hunter_on_the_number_line_hangs_five_or_six_legs_with_clear_gaps_not_a_comb(self):
        for relative, scale, logical in copies("predatore_diagonale"):
            if logical != ELEMENTS["Image1(0)"][1][2:]:
                continue
            with self.subTest(relative):
                m = solid(relative)
                h = m.shape[0]
                most, gaps = 0, []
                for row in range(int(self.LINE_LEGS_ROWS[0] * h), int(self.LINE_LEGS_ROWS[1] * h)):
                    legs = runs(m[row])[1:]  # the first run is the body
                    most = max(most, len(legs))
                    gaps += [right[0] - left[1] - 1 for left, right in zip(legs, legs[1:])]
                self.assertIn(most, self.LINE_LEGS, "legs beside the body")
                self.assertGreaterEqual(min(gaps), self.LEAST_LEG_GAP * scale, "legs apart")

    # The side view's small copies: the longest runs on the two rows of the top third that hold the longest, as
    # shares of the width: the near feeler's run back over the body, then the far one's.
    SIDE_FEELER_RUNS = (0.75, 0.4)

    def test_the_parts_lie_where_the_game_expects_them(self):
        for name, what, (x, y, w, h), everywhere in self.LANDMARKS:
            for relative, s in stored(name):
                with self.subTest(relative, part=what):
                    self.assertTrue(everywhere(solid(relative)[y * s:(y + h) * s, x * s:(x + w) * s].ravel()))

    def test_the_side_view_tail_ends_at_the_lower_right(self):
        for relative, s in stored("predatore_orizzontale"):
            with self.subTest(relative):
                row, columns = lowest(solid(relative))
                self.assertTrue(165 * s <= row <= 188 * s + 1 and 280 * s <= columns[0] and columns[-1] <= 311 * s + 1)

    def test_the_side_view_legs_are_thin_and_fan_back_towards_the_tail(self):
        m = solid(stored("predatore_orizzontale")[0][0])
        upper = runs(m[122, 60:200])
        lower = runs(m[150, 60:200])
        self.assertGreaterEqual(len(lower), 4, "four legs hang below the body")
        widths = [last - first + 1 for first, last in lower + upper]
        self.assertLessEqual(np.median(widths), 5, "thin legs, not table legs")
        # Seen facing left, each leg reaches further right (back) the lower it gets.
        self.assertGreater(np.mean([sum(r) / 2 for r in lower]), np.mean([sum(r) / 2 for r in upper]) + 4)

    def test_the_copies_keep_their_feelers_and_legs_as_lines(self):
        for name, (share, feelers, leg_row, leg_columns, fewest) in self.COPIES.items():
            for relative, scale, logical in copies(name):
                with self.subTest(relative):
                    m = solid(relative)
                    h, w = m.shape

                    def part(rows, columns):
                        return m[int(rows[0] * h):max(2, int(rows[1] * h)),
                                 int(columns[0] * w):int(columns[1] * w)]
                    self.assertGreaterEqual(largest_share(m), share, "feelers and legs joined to the body")
                    for place in feelers:
                        self.assertTrue(part(*place).any(), f"a feeler at {place}")
                    legs = len(runs(m[int(leg_row * h), int(leg_columns[0] * w):int(leg_columns[1] * w)]))
                    self.assertGreaterEqual(legs, fewest, "legs hanging down as lines")

    def test_the_smallest_upright_hunters_show_a_few_legs_not_a_brush(self):
        for relative, scale, logical in copies("predatore_diagonale"):
            if logical != self.SMALLEST:
                continue
            with self.subTest(relative):
                m = solid(relative)
                h = m.shape[0]
                crossings = [len(runs(m[row])) for row in range(int(self.LEGS_ROWS[0] * h), int(self.LEGS_ROWS[1] * h))]
                self.assertLessEqual(max(crossings), self.MOST_LINES)

    def test_the_side_view_copies_run_each_feeler_back_as_one_unbroken_level_line(self):
        # Stair steps or a knot of loops would break them into short runs.
        for relative, scale, logical in copies("predatore_orizzontale"):
            with self.subTest(relative):
                m = solid(relative)
                h, w = m.shape
                longest = sorted((max([last - first + 1 for first, last in runs(m[row])] + [0])
                                  for row in range(h // 3)), reverse=True)
                for share, length in zip(self.SIDE_FEELER_RUNS, longest):
                    self.assertGreaterEqual(length, share * w, f"the longest runs in the top rows {longest[:3]}")

    def test_the_side_view_copies_loop_their_feelers_below_the_top_edge(self):
        for relative, scale, logical in copies("predatore_orizzontale"):
            with self.subTest(relative):
                m = solid(relative)
                w = m.shape[1]
                self.assertFalse(m[0, w // 4:3 * w // 4].any(), "feelers flattened against the top edge")


def eye_with_white_ring(pixels):
    """True if a dark pupil in the lower half of the fish has near-white pixels on its left, right, top and
    bottom within a few pixels."""
    h, w = pixels.shape[:2]
    opaque = pixels[:, :, 3] > 0
    rgb = pixels[:, :, :3].astype(int)
    pupil = opaque & (rgb.max(axis=2) < 50)
    white = opaque & (rgb.min(axis=2) > 200)
    reach = max(3, w // 5)
    for y, x in np.argwhere(pupil[h // 2:]):
        y += h // 2
        around = [white[y, max(0, x - reach):x].any(), white[y, x + 1:x + reach + 1].any(),
                  white[max(0, y - reach):y, x].any(), white[y + 1:y + reach + 1, x].any()]
        if sum(around) >= 3:
            return True
    return False


class Fish(unittest.TestCase):
    # Of the pixels on the fish's edge, at least this share is its dark outline; none brighter than OUTLINE in
    # any channel.
    OUTLINED_SHARE = 0.75
    OUTLINE = 150

    def test_mouth_at_the_lower_left_and_tail_at_the_top_right(self):
        for relative, scale in stored("pesciolino"):
            with self.subTest(relative):
                m = solid(relative)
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

    def test_every_copy_is_outlined_so_the_fin_stays_apart_from_the_body(self):
        for relative, scale in stored("pesciolino") + [(r, s) for r, s, _ in copies("pesciolino")]:
            with self.subTest(relative):
                pixels = load(relative)
                m = np.pad(pixels[:, :, 3] > 0, 1)
                inside = m[:-2, 1:-1] & m[2:, 1:-1] & m[1:-1, :-2] & m[1:-1, 2:]
                edge = m[1:-1, 1:-1] & ~inside
                outlined = (pixels[edge][:, :3].max(axis=1) < self.OUTLINE).mean()
                self.assertGreaterEqual(outlined, self.OUTLINED_SHARE)


def mouth_box(face, pixels):
    """The face's mouth box (given at its own size) as it falls on a copy of pixels: every pixel it touches."""
    x, y, w, h = face.entry["mouth_box"]
    sx, sy = pixels[0] / face.size[0], pixels[1] / face.size[1]
    return (slice(math.floor(y * sy), math.ceil((y + h) * sy)), slice(math.floor(x * sx), math.ceil((x + w) * sx)))


FACES = [picture for picture in PICTURES.pictures if "face_of" in picture.entry]
RED_INSIDE = ((150, 255), (0, 80), (0, 80))  # the happy mouth's red: the range of each channel


def mouth(name, relative):
    """In the face's copy: the mouth box's pixels, and which of them are dark lines and which red."""
    pixels = load(relative)
    box = pixels[mouth_box(PICTURES.picture(name), pixels.shape[1::-1])]
    rgb = box[:, :, :3].astype(int)
    red = (box[:, :, 3] > 0) & np.all([(rgb[:, :, c] >= lo) & (rgb[:, :, c] <= hi)
                                       for c, (lo, hi) in enumerate(RED_INSIDE)], axis=0)
    return box, dark(box), red


def extent(mask):
    """First and last row, first and last column holding a pixel of the mask."""
    rows, columns = np.nonzero(mask.any(axis=1))[0], np.nonzero(mask.any(axis=0))[0]
    return rows[0], rows[-1], columns[0], columns[-1]


class Faces(unittest.TestCase):
    # The mouths in play: each spans at least this share of the box's width, and the arc and the smile bend by
    # at least this share of their height.
    WIDE = 0.7
    BENT = 0.3
    # The sad mouth is at least this many times as wide as it is tall, and its top lies at least this share of the
    # box's height down.
    FROWN_FLAT = 1.3
    FROWN_LOW = 0.45
    # The smile opens over at least this share of the box's height.
    SMILE_DEEP = 0.55

    def test_each_face_is_the_top_of_its_start_picture_but_for_the_mouth_box(self):
        for picture in FACES:
            start = PICTURES.picture(picture.entry["face_of"])
            for (relative, scale), (start_relative, _) in zip(stored(picture.name), stored(start.name)):
                with self.subTest(relative):
                    face = load(relative)
                    top = load(start_relative)[:face.shape[0]]
                    box = mouth_box(picture, face.shape[1::-1])
                    differ = np.any(face != top, axis=2)
                    inside = np.zeros_like(differ)
                    inside[box] = True
                    self.assertFalse((differ & ~inside).any(), "outside the mouth box")
                    self.assertTrue(differ[box].any(), "the same mouth as the start picture")

    def test_copies_differ_only_in_the_mouth_box(self):
        for scale in PICTURES.scales:
            with self.subTest(scale=scale):
                faces = [load(relative) for picture in FACES for relative, s, _ in copies(picture.name) if s == scale]
                h, w = faces[0].shape[:2]
                boxes = []
                for picture in FACES:
                    inside = np.zeros((h, w), dtype=bool)
                    inside[mouth_box(picture, (w, h))] = True
                    boxes.append(inside)
                for one in range(len(faces)):
                    for other in range(one + 1, len(faces)):
                        differ = np.any(faces[one] != faces[other], axis=2)
                        either = boxes[one] | boxes[other]
                        pair = f"{FACES[one].name} and {FACES[other].name}"
                        self.assertFalse((differ & ~either).any(), pair)
                        self.assertTrue(differ[either].any(), f"{pair} share a mouth")

    def shown(self, name):
        return [(relative, scale) for relative, scale, _ in copies(name)]

    def test_the_waiting_mouth_is_a_short_line_slanting_down_to_the_right(self):
        for relative, scale in self.shown("busto_attesa"):
            with self.subTest(relative):
                box, lines, red = mouth("busto_attesa", relative)
                self.assertFalse(red.any())
                columns = np.nonzero(lines.any(axis=0))[0]
                middles = [np.nonzero(lines[:, c])[0].mean() for c in columns]
                self.assertGreater(middles[-1], middles[0] + 2 * scale, "slanting down to the right")
                self.assertLessEqual(max(int(lines[:, c].sum()) for c in columns), 4 * scale, "a line, not a shape")

    def test_the_sad_mouth_is_a_wide_arc_bent_down_two_pixels_thick(self):
        for relative, scale in self.shown("busto_triste"):
            with self.subTest(relative):
                box, lines, red = mouth("busto_triste", relative)
                self.assertFalse(red.any())
                top, bottom, left, right = extent(lines)
                self.assertGreaterEqual(right - left + 1, self.WIDE * box.shape[1], "across the mouth")
                # Flat and low: an arc as tall as it is wide, high in the box, reads as the letter 'n'.
                self.assertGreaterEqual(right - left + 1, self.FROWN_FLAT * (bottom - top + 1), "wider than tall")
                self.assertGreaterEqual(top, self.FROWN_LOW * box.shape[0], "in the lower part of the mouth box")
                middle = (left + right) // 2
                highest_middle = np.nonzero(lines[:, middle])[0][0]
                for side, column in (("left", left), ("right", right)):
                    corner = np.nonzero(lines[:, column])[0][-1]
                    self.assertGreater(corner - highest_middle, self.BENT * (bottom - top + 1), f"{side} corner down")
                # Its sides, running up and down, stay two pixels thick where the face is squeezed across.
                sides = [last - first + 1 for row in range((top + bottom) // 2, bottom + 1)
                         for first, last in runs(lines[row])]
                self.assertGreaterEqual(np.median(sides), 2 * scale, f"sides {sides}")

    def test_the_happy_mouth_is_a_wide_open_smile_red_inside_its_corners_up(self):
        for relative, scale in self.shown("busto_felice"):
            with self.subTest(relative):
                box, lines, red = mouth("busto_felice", relative)
                opening = lines | red
                self.assertGreaterEqual(red.sum(), 6 * scale * scale, "red inside")
                top, bottom, left, right = extent(opening)
                self.assertGreaterEqual(right - left + 1, self.WIDE * box.shape[1], "across the mouth")
                self.assertGreaterEqual(right - left, bottom - top, "wider than tall, not an open 'o'")
                self.assertGreaterEqual(bottom - top + 1, self.SMILE_DEEP * box.shape[0], "open, not a slit")
                edge = [np.nonzero(opening[:, c])[0][0] for c in range(left, right + 1)]
                self.assertLess(max(edge[0], edge[-1]), edge[len(edge) // 2], "its top edge turned up at the corners")


class Signs(unittest.TestCase):
    """Every copy of the signs against the manifest's bars and stroke: black only, the bars' edges on the nearest
    pixel boundary to where the copy's scale puts them (exactly, where that is a boundary), the stroke one straight
    run of even width on every row outside the bars."""

    def edges(self, first, size, scale):
        """The allowed first and last pixel of a span of drawing units [first, first + size) scaled."""
        low, high = first * scale, (first + size) * scale
        return ({math.floor(low), math.ceil(low)}, {math.floor(high) - 1, math.ceil(high) - 1})

    def test_copies_are_black_bars_and_one_straight_stroke(self):
        for name in ("uguale", "diverso"):
            picture = PICTURES.picture(name)
            for target in picture.targets(PICTURES.scales):
                with self.subTest(target.relative):
                    pixels = load(target.relative)
                    m = pixels[:, :, 3] > 0
                    height = m.shape[0]
                    sx, sy = target.pixels[0] / picture.size[0], target.pixels[1] / picture.size[1]
                    self.assertTrue((pixels[m][:, :3] == 0).all(), "black only")
                    bar_rows = np.zeros(height, dtype=bool)
                    for x, y, w, h in picture.entry["bars"]:
                        tops, bottoms = self.edges(y, h, sy)
                        lefts, rights = self.edges(x, w, sx)
                        # A bar's rows are those solid over more than half its width.
                        rows = [r for r in range(min(tops), max(bottoms) + 1) if m[r].sum() > w * sx / 2]
                        self.assertIn(rows[0], tops)
                        self.assertIn(rows[-1], bottoms)
                        bar_rows[rows[0]:rows[-1] + 1] = True
                        for row in rows:
                            first, last = runs(m[row])[0][0], runs(m[row])[-1][1]
                            self.assertIn(first, lefts, f"row {row}")
                            self.assertIn(last, rights, f"row {row}")
                            self.assertTrue(m[row, first:last + 1].all(), f"row {row}")
                    stroke = picture.entry.get("stroke")
                    if stroke is None:
                        self.assertFalse(m[~bar_rows].any())
                        continue
                    widths, lefts = set(), []
                    for row in np.nonzero(~bar_rows)[0]:
                        self.assertEqual(len(runs(m[row])), 1, f"row {row}")
                        first, last = runs(m[row])[0]
                        widths.add(last - first + 1)
                        lefts.append(first)
                    self.assertEqual(len(widths), 1, "a stroke of one width")
                    self.assertLessEqual(abs(widths.pop() - stroke["width"] * sx), 1)
                    self.assertEqual(lefts, sorted(lefts, reverse=True), "rising to the right")
                    self.assertLessEqual(abs(runs(m[-1])[0][0] - stroke["bottom_left"] * sx), 1)
                    self.assertLessEqual(abs(runs(m[0])[0][0] - stroke["top_left"] * sx), 1)


class CartoonOutlines(unittest.TestCase):
    # The copies the game shows squeezed, and the outlines that must stay at least two pixels wide in them at 1x:
    # the start picture's sides (squeezed most across), the sleeper's tops and bottoms (squeezed most down).
    CASES = [("pronto", False), ("nanna", True)]

    def test_the_outlines_squeezed_most_stay_two_pixels_wide(self):
        for name, down in self.CASES:
            for relative, scale, logical in copies(name):
                with self.subTest(relative):
                    self.assertGreaterEqual(np.median(outline_widths(load(relative), down)), 2 * scale)


class Nanna(unittest.TestCase):
    GREY_BLUE = (0x92, 0xA8, 0xC8)
    CAP_COLOURS = {"red": (0xD6, 0x40, 0x48), "yellow": (0xF2, 0xCE, 0x5C), "lilac": (0xBE, 0xA0, 0xDC),
                   "blue-violet": (0x68, 0x5A, 0xC4)}
    ORANGE = (0xFF, 0x8C, 0x1A)

    def test_the_squeezed_copies_keep_the_sleeper_readable(self):
        for relative, scale, logical in copies("nanna"):
            with self.subTest(relative):
                pixels = load(relative)
                h, w = pixels.shape[:2]
                # Two sleepy eyes: grey-blue under the lids, in two separate places, in the right quarter.
                eyes = near(pixels, self.GREY_BLUE)
                eyes[:, :w * 3 // 4] = False
                self.assertGreaterEqual(len(pieces(eyes)), 2, "two eyes under their lids")
                # The cap's four colours towards the upper left, where it ends.
                for colour, rgb in self.CAP_COLOURS.items():
                    self.assertTrue(near(pixels, rgb)[:h // 2].any(), f"the cap's {colour}")
                # Three dark sleep dashes before the head, at the right edge.
                rgb = pixels[:, :, :3].astype(int)
                dashes = (pixels[:, :, 3] > 0) & (rgb.max(axis=2) - rgb.min(axis=2) < 20) & (rgb.max(axis=2) < 110) \
                    & (rgb.max(axis=2) > 40)
                dashes[:, :w - w // 14] = False
                self.assertEqual(len([p for p in pieces(dashes) if p >= 3 * scale]), 3, "three sleep dashes")
                self.assertTrue((pixels[:, :3 * scale, 3] > 0).any(), "the tail at the left edge")

    def test_both_claws_reach_forward_past_the_eyes_one_high_one_low(self):
        for relative, scale, logical in copies("nanna"):
            with self.subTest(relative):
                pixels = load(relative)
                h = pixels.shape[0]
                eyes_end = np.nonzero(near(pixels, self.GREY_BLUE).any(axis=0))[0][-1]
                claws = near(pixels, self.ORANGE, within=40)[:, eyes_end + 1:]
                self.assertTrue(claws[:h // 3].any(), "a claw high before the head")
                self.assertTrue(claws[h * 2 // 3:].any(), "a claw low before the head")

    def test_the_cap_is_a_cone_from_the_head_to_a_forked_tip_in_the_upper_left_corner(self):
        for relative, scale, logical in copies("nanna"):
            with self.subTest(relative):
                pixels = load(relative)
                h, w = pixels.shape[:2]
                cap = np.any([near(pixels, rgb) for rgb in self.CAP_COLOURS.values()], axis=0)
                self.assertTrue(cap[:h // 4, :w // 10].any(), "the tip in the upper left corner")
                # Taller at the head than along the body, and along the body than near the tip.
                heights = [int(cap[:, int(f * w)].sum()) for f in (0.08, 0.35, 0.65)]
                self.assertEqual(heights, sorted(heights), f"heights across the cap {heights}")
                self.assertGreater(heights[-1], 2 * heights[0], f"heights across the cap {heights}")
                # Two prongs at the tip: a column near the end crosses the cap, all there is in that corner, twice.
                prongs = [len(runs(pixels[:h // 2, c, 3] > 0)) for c in range(w // 20)]
                self.assertIn(2, prongs, "a forked tip")


class Background(unittest.TestCase):
    # The sand's texture (ripples, caustics) fades in below its edge: just above where the sand begins, its
    # fine detail across is at most this share of that well inside the sand.
    TEXTURE_ABOVE_THE_SAND = 0.7
    # The resting fish are dull grey-brown, not gold: (largest - smallest channel) / largest under this.
    RESTING_SATURATION = 0.3
    # Under a resting fish the sand's luminance is at most this share of the sand's a little further down.
    CONTACT_SHADOW = 0.85

    @classmethod
    def setUpClass(cls):
        sfondo = PICTURES.picture("sfondo")
        cls.size = sfondo.size
        cls.one = load(stored("sfondo")[0][0])
        cls.two = load(stored("sfondo")[1][0])
        cls.lum = luminance(cls.one)
        cls.painter = recipes.painter(sfondo.entry["source"])

    def test_the_twice_size_is_the_same_picture_with_finer_detail(self):
        one = self.one.astype(np.float32)
        two = self.two.astype(np.float32)
        width, height = self.size
        halved = two.reshape(height, 2, width, 2, 3).mean(axis=(1, 3))
        self.assertLess(np.abs(halved - one).mean(), 2.0)
        self.assertGreater(np.abs(two - np.repeat(np.repeat(one, 2, axis=0), 2, axis=1)).mean(), 1.0)

    def test_the_texts_stay_legible(self):
        title = contrast(self.lum[TITLE_ROWS[0]:TITLE_ROWS[1], :CLIENT[0]], luminance(np.array([0, 255, 255])))
        self.assertGreaterEqual(np.percentile(title, 1), LEAST_CONTRAST_UNDER_TITLE, "dark water under the title")
        for (r0, r1), (c0, c1) in TEXTS_ON_SAND + [NUMBER_LINE]:
            under = contrast(self.lum[r0:r1, c0:c1], 0.0)
            self.assertGreaterEqual(np.percentile(under, 1), LEAST_CONTRAST_UNDER_TEXT, f"rows {r0}..{r1 - 1}")

    def sand_begins(self, columns):
        """The first row below the water where the mean luminance over the columns has risen a quarter of the way
        from the water to the sand."""
        profile = self.lum[:, columns[0]:columns[1]].mean(axis=1)
        water_lum, sand_lum = profile[200:240].mean(), profile[330:350].mean()
        return int(np.argmax(profile[200:] > water_lum + 0.25 * (sand_lum - water_lum))) + 200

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
            row = self.sand_begins(columns)
            self.assertTrue(first <= row <= last, f"the sand begins on row {row} over columns {columns}")

    def test_no_streaks_of_the_sand_above_its_edge(self):
        grey = self.two.astype(np.float32).mean(axis=2)

        def detail(rows, columns):
            """The fine detail across the rows (at 2x), what stays of it when they are averaged down."""
            band = grey[rows[0] * 2:rows[1] * 2, columns[0] * 2:columns[1] * 2].mean(axis=0)
            smooth = np.convolve(band, np.ones(11) / 11, mode="same")
            return np.abs(band - smooth)[10:-10].mean()
        for columns in ((60, 300), (300, 560)):
            begins = self.sand_begins(columns)
            above = detail((begins - 12, begins), columns)
            inside = detail((begins + 25, begins + 40), columns)
            self.assertLessEqual(above, self.TEXTURE_ABOVE_THE_SAND * inside, f"columns {columns}")

    def resting_fish(self):
        """Each resting fish the painter lays on the sand: its head, its tail, its half-height, and the box that
        its body, its tail fin and its shadow may reach (x0, x1, y0, y1)."""
        for head, tail, half in self.painter.RESTING:
            yield head, tail, half, (min(head[0], tail[0]) - 2 * half, max(head[0], tail[0]) + 2 * half,
                                     min(head[1], tail[1]) - 2 * half, max(head[1], tail[1]) + 3 * half)

    def test_the_resting_fish_lie_on_the_visible_sand_where_no_element_of_the_scene_ever_stands(self):
        # Every element at its place in the layout, whether or not it is shown at the moment: the hunter on every
        # number, the fish it catches, the decorations, the buttons, the faces, the numbers and the number line,
        # the subtraction row, the score line. A resting fish under any of them would seem caught, stepped on or
        # written over.
        for head, tail, half, (x0, x1, y0, y1) in self.resting_fish():
            with self.subTest(head=head):
                self.assertTrue(0 <= min(head[0], tail[0]) - half and max(head[0], tail[0]) + half <= CLIENT[0]
                                and max(head[1], tail[1]) + half <= CLIENT[1], "in the client area")
                self.assertGreater(y0, self.sand_begins((max(0, int(x0)), int(x1) + 1)) + 10, "on the sand")
                for name, element in LAYOUT.elements.items():
                    x, y, w, h = element.rect
                    self.assertFalse(x0 < x + w and x < x1 and y0 < y + h and y < y1, f"under {name} {element.rect}")

    def test_the_resting_fish_are_grey_brown_and_lie_on_a_shadow(self):
        for head, tail, half, _ in self.resting_fish():
            with self.subTest(head=head):
                # Its body, along the middle from head to tail.
                along = [np.round(np.array(head) + f * (np.array(tail) - np.array(head))).astype(int)
                         for f in np.linspace(0.15, 0.7, 8)]
                colour = np.mean([self.one[y, x] for x, y in along], axis=0)
                saturation = (colour.max() - colour.min()) / colour.max()
                self.assertLess(saturation, self.RESTING_SATURATION, f"{colour.round()}")
                self.assertTrue(colour[0] >= colour[1] >= colour[2], f"{colour.round()} not brownish")
                # Just under its belly the sand is darker than a few rows further down: it lies on the sand.
                under = [self.lum[int(y + half) + 1:int(y + half) + 4, x].mean() for x, y in along]
                further = [self.lum[int(y + half) + 7:int(y + half) + 10, x].mean() for x, y in along]
                self.assertLess(np.mean(under), self.CONTACT_SHADOW * np.mean(further), "a shadow under the fish")

if __name__ == "__main__":
    unittest.main()
