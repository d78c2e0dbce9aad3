"""Turns drawings into pixels: SVG rendered at a size, the alpha key, and PNG files written, read and compared."""

import functools
import io
import re
import subprocess

import numpy as np
from PIL import Image

ROOT_TAG = re.compile(r"<svg\b[^>]*>", re.S)
STROKE_WIDTH = re.compile(r'stroke-width="([0-9.]+)"')


def view_box(svg_text):
    """The root viewBox as four numbers, or None."""
    root = ROOT_TAG.search(svg_text)
    found = re.search(r'viewBox="([^"]*)"', root.group(0)) if root else None
    return tuple(float(v) for v in found.group(1).replace(",", " ").split()) if found else None


def sized(svg_text, pixels, view=None):
    """The drawing set to fill pixels = (width, height) exactly, stretched if need be, showing the view box
    (the drawing's own when view is None)."""
    root = ROOT_TAG.search(svg_text)
    if root is None:
        raise ValueError("not an SVG drawing")
    tag = root.group(0)
    view = view if view is not None else view_box(svg_text)
    if view is None:
        raise ValueError("the drawing has no viewBox")
    for attribute in ("width", "height", "viewBox", "preserveAspectRatio"):
        tag = re.sub(rf'\s{attribute}="[^"]*"', "", tag)
    numbers = " ".join(f"{v:g}" for v in view)
    tag = (tag[:-1].rstrip("/").rstrip() + f' width="{pixels[0]}" height="{pixels[1]}" viewBox="{numbers}"'
           f' preserveAspectRatio="none">')
    return svg_text[:root.start()] + tag + svg_text[root.end():]


def least_strokes(svg_text, units):
    """Every stroke thinner than units widened to units (drawn lines that must stay a pixel wide)."""
    return STROKE_WIDTH.sub(lambda m: f'stroke-width="{max(float(m.group(1)), units):.3g}"', svg_text)


@functools.lru_cache(maxsize=None)
def _render(svg_text, width, height):
    result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
                            input=svg_text.encode("utf-8"), capture_output=True, check=True)
    with Image.open(io.BytesIO(result.stdout)) as image:
        rgba = np.array(image.convert("RGBA"))
    if rgba.shape[:2] != (height, width):
        raise RuntimeError(f"rsvg-convert gave {rgba.shape[1]}x{rgba.shape[0]}, wanted {width}x{height}")
    rgba.setflags(write=False)
    return rgba


def render(svg_text, pixels, view=None):
    """The drawing rendered to fill pixels = (width, height), as RGBA with smooth edges. Each distinct drawing
    and size is rendered once per run."""
    return _render(sized(svg_text, pixels, view), int(pixels[0]), int(pixels[1])).copy()


def key(rgba, threshold):
    """All-or-nothing transparency: pixels at least threshold opaque keep their colour and become fully opaque,
    the rest become (0, 0, 0, 0)."""
    keyed = np.zeros_like(rgba)
    opaque = rgba[:, :, 3] >= threshold
    keyed[opaque, :3] = rgba[opaque, :3]
    keyed[opaque, 3] = 255
    return keyed


def rendered_keyed(svg_text, pixels, threshold, view=None):
    """The drawing rendered to fill pixels and keyed at the threshold."""
    return key(render(svg_text, pixels, view), threshold)


def save(picture, path):
    """PNG without metadata: RGBA, or RGB for a picture with three channels."""
    mode = "RGBA" if picture.shape[2] == 4 else "RGB"
    Image.fromarray(np.ascontiguousarray(picture), mode).save(path, format="PNG", compress_level=9)


def load(path):
    """The pixels of a PNG file as stored: (height, width, 4) for RGBA, (height, width, 3) for RGB."""
    with Image.open(path) as image:
        if image.mode not in ("RGBA", "RGB"):
            raise ValueError(f"{path}: {image.mode} picture, wanted RGBA or RGB")
        return np.array(image)


def differences(made, committed, tolerance=0):
    """None when the two pictures agree (every channel within tolerance), else what differs, in words."""
    if made.shape != committed.shape:
        return f"{committed.shape[1]}x{committed.shape[0]}x{committed.shape[2]} instead of " \
               f"{made.shape[1]}x{made.shape[0]}x{made.shape[2]}"
    apart = np.abs(made.astype(np.int16) - committed.astype(np.int16)).max(axis=2)
    off = np.argwhere(apart > tolerance)
    if not len(off):
        return None
    y, x = off[0]
    return f"{len(off)} pixels differ by more than {tolerance} (the first at column {x}, row {y})"
