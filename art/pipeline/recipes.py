"""How each kind of picture is made from its sources, for one target file at its own size in pixels.

Each recipe is handed the target and the manifest it comes from, and reads every fact it needs from them; it
returns the pixels and the drawing that was rendered for them (None where nothing was drawn as SVG).
"""

import importlib
import math
import sys

import numpy as np

from pipeline import raster
from pipeline.manifest import SRC

# A drawn line is kept at least this many pixels wide in every copy, however far the copy is squeezed.
LEAST_STROKE_PX = 1.0

BLACK = (0, 0, 0, 255)


class MissingSource(Exception):
    """A source file that the manifest names is not there."""


def source_path(relative):
    path = SRC / relative
    if not path.exists():
        raise MissingSource(f"art/src/{relative}")
    return path


def source_text(relative):
    return source_path(relative).read_text(encoding="utf-8")


def drawing_text(relative, size):
    """A hand-made SVG drawing, whose viewBox must be the picture's own size."""
    text = source_text(relative)
    if raster.view_box(text) != (0, 0, size[0], size[1]):
        raise RuntimeError(f"art/src/{relative}: the viewBox must be \"0 0 {size[0]} {size[1]}\"")
    return text


def stretch(view_size, pixels):
    """Pixels per drawing unit across and down when a view of view_size fills pixels."""
    return pixels[0] / view_size[0], pixels[1] / view_size[1]


def with_least_strokes(text, view_size, pixels):
    return raster.least_strokes(text, LEAST_STROKE_PX / min(stretch(view_size, pixels)))


def drawn(target, pictures):
    """A hand-made drawing rendered straight at the target's size and keyed."""
    picture = target.picture
    text = with_least_strokes(drawing_text(picture.entry["source"], picture.size), picture.size, target.pixels)
    return raster.rendered_keyed(text, target.pixels, pictures.key_threshold), text


_painters = {}


def painter(relative):
    """The painted figure's script, loaded once: a module with build(picture, logical, scale, key_threshold),
    which returns the SVG drawing of the picture (its manifest entry) for a copy of the logical size at that
    screen scale, to be keyed at key_threshold."""
    if relative not in _painters:
        path = source_path(relative)
        if str(path.parent) not in sys.path:
            sys.path.insert(0, str(path.parent))
        _painters[relative] = importlib.import_module(path.stem)
    return _painters[relative]


def painted(target, pictures):
    """A painted figure, drawn by its script for the target's size (lines kept a pixel wide, detail that would
    turn to dust left out) and keyed."""
    picture = target.picture
    text = painter(picture.entry["source"]).build(picture, target.logical, target.scale, pictures.key_threshold)
    if raster.view_box(text) != (0, 0, picture.size[0], picture.size[1]):
        raise RuntimeError(f"{picture.entry['source']} wrote a drawing with another viewBox")
    return raster.rendered_keyed(text, target.pixels, pictures.key_threshold), text


# The start picture marks its mouth between these comments; each face puts its own mouth there.
MOUTH_BEGIN = "<!-- bocca -->"
MOUTH_END = "<!-- /bocca -->"


def with_mouth(text, mouth):
    begin = text.find(MOUTH_BEGIN)
    end = text.find(MOUTH_END)
    if begin < 0 or end < begin:
        raise RuntimeError("the start picture does not mark its mouth")
    return text[:begin + len(MOUTH_BEGIN)] + "\n" + mouth + "\n" + text[end:]


def box_in_pixels(box, view_size, pixels):
    """Columns and rows (as slices) that a box of drawing units touches once the view fills pixels."""
    sx, sy = stretch(view_size, pixels)
    x, y, w, h = box
    columns = slice(math.floor(x * sx + 1e-9), math.ceil((x + w) * sx - 1e-9))
    rows = slice(math.floor(y * sy + 1e-9), math.ceil((y + h) * sy - 1e-9))
    return rows, columns


def spill(picture, other, box):
    """The first pixel where two renders differ outside the box, or None."""
    outside = np.ones(picture.shape[:2], dtype=bool)
    outside[box] = False
    spilled = np.argwhere(np.any(picture != other, axis=2) & outside)
    return None if not len(spilled) else tuple(spilled[0][::-1])


def face(target, pictures):
    """The top rows of the start picture, drawn straight at the target's size, with the face's own mouth in the
    mouth box. The three faces are therefore identical but for that box, at every size."""
    picture = target.picture
    start = target.picture.entry["face_of"]
    start_picture = pictures.picture(start)
    start_text = drawing_text(start_picture.entry["source"], start_picture.size)
    view = (0, 0, picture.size[0], picture.size[1])
    full = with_least_strokes(start_text, picture.size, target.pixels)
    mouthless = with_mouth(full, "")
    mouthed = with_mouth(full, source_text(picture.entry["source"]).strip())
    threshold = pictures.key_threshold
    grin = raster.rendered_keyed(full, target.pixels, threshold, view)
    blank = raster.rendered_keyed(mouthless, target.pixels, threshold, view)
    own = raster.rendered_keyed(mouthed, target.pixels, threshold, view)
    box = box_in_pixels(picture.entry["mouth_box"], picture.size, target.pixels)
    # The start picture's grin and the face's mouth must each stay inside the box, or the face would show a
    # piece of the grin or lose a piece of its own mouth.
    for render, what in ((grin, f"the grin of {start}"), (own, f"the mouth of {picture.name}")):
        where = spill(render, blank, box)
        if where is not None:
            raise RuntimeError(f"{what} reaches outside the mouth box at {target.pixels[0]}x{target.pixels[1]}, "
                               f"at column {where[0]}, row {where[1]}")
    made = grin.copy()
    made[box] = own[box]
    return made, raster.sized(mouthed, target.pixels, view)


def edge(v):
    """A scaled edge rounded to the nearest pixel boundary, halves upwards."""
    return math.floor(v + 0.5)


def sign(target, pictures):
    """The equals bars, and for the not-equals sign its slanted stroke, drawn pixel by pixel at the target's
    size. The stored 2x copy is the 1x copy with every pixel doubled, the same pixel drawing."""
    picture = target.picture
    if target.stored and target.scale != 1:
        one = sign_pixels(picture, picture.size)
        return one.repeat(target.scale, axis=0).repeat(target.scale, axis=1), None
    return sign_pixels(picture, target.pixels), None


def sign_pixels(picture, pixels):
    width, height = pixels
    sx, sy = stretch(picture.size, pixels)
    made = np.zeros((height, width, 4), dtype=np.uint8)
    for x, y, w, h in picture.entry["bars"]:
        made[edge(y * sy):edge((y + h) * sy), edge(x * sx):edge((x + w) * sx)] = BLACK
    stroke = picture.entry.get("stroke")
    if stroke:
        thickness = max(1, edge(stroke["width"] * sx))
        bottom, top = edge(stroke["bottom_left"] * sx), edge(stroke["top_left"] * sx)
        for row in range(height):
            rise = height - 1 - row
            left = bottom + (2 * (top - bottom) * rise + (height - 1)) // (2 * (height - 1))
            made[row, left:left + thickness] = BLACK
    return made


def grid(target, pictures):
    """The hand cursor from its character grid for the target's scale, with a palette of few colours."""
    picture = target.picture
    if not target.stored:
        raise RuntimeError(f"{picture.name} is drawn only at its own size")
    relative = picture.entry["grids"].get(str(target.scale))
    if relative is None:
        raise RuntimeError(f"{picture.name} has no grid for {target.scale}x")
    palette = {}
    rows = []
    for line in source_text(relative).splitlines():
        if line.startswith("#") or not line.strip():
            continue
        if line[1:2] == "=":
            palette[line[0]] = tuple(int(line[i:i + 2], 16) for i in (3, 5, 7)) + (255,)
        else:
            rows.append(line)
    width, height = target.pixels
    if len(rows) != height or any(len(row) != width for row in rows):
        raise RuntimeError(f"{relative} must hold a {width} x {height} grid")
    if len(palette) > picture.entry["colours"]:
        raise RuntimeError(f"{relative} has {len(palette)} colours, at most {picture.entry['colours']} allowed")
    unknown = {symbol for row in rows for symbol in row} - set(palette) - {"."}
    if unknown:
        raise RuntimeError(f"{relative} uses letters missing from its palette: {''.join(sorted(unknown))}")
    made = np.zeros((height, width, 4), dtype=np.uint8)
    for y, row in enumerate(rows):
        for x, symbol in enumerate(row):
            if symbol != ".":
                made[y, x] = palette[symbol]
    return made, None


def icon(target, pictures):
    """The program's icon, rendered straight at its size with smooth edges; the smallest sizes from their own
    bolder drawing."""
    picture = target.picture
    entry = picture.entry
    if target.full_bleed:
        return tile(target)
    relative = entry["small_source"] if target.pixels[0] <= entry["small_up_to"] else entry["source"]
    text = drawing_text(relative, picture.size)
    return raster.render(text, target.pixels), raster.sized(text, target.pixels)


def tile(target):
    """The icon drawn smaller in the middle of an opaque square of the tile's colour: whatever shape a home screen
    cuts from it (a circle, a rounded square) keeps the whole head, and nothing is left transparent."""
    entry = target.picture.entry
    settings = entry["tile"]
    side = target.pixels[0]
    inner = round(side * settings["share"])
    text = drawing_text(entry["source"], target.picture.size)
    head = raster.render(text, (inner, inner)).astype(np.float64)
    colour = [int(settings["colour"][i:i + 2], 16) for i in (1, 3, 5)]
    made = np.empty((side, side, 4), dtype=np.float64)
    made[:, :, :3] = colour
    made[:, :, 3] = 255
    at = (side - inner) // 2
    area = made[at:at + inner, at:at + inner]
    alpha = head[:, :, 3:4] / 255
    area[:, :, :3] = head[:, :, :3] * alpha + area[:, :, :3] * (1 - alpha)
    return np.rint(made).astype(np.uint8), raster.sized(text, (inner, inner))


RECIPES = {"drawing": drawn, "painted": painted, "face": face, "sign": sign, "grid": grid, "icon": icon}
