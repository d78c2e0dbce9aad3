"""Renders a picture the way the game's generator does and applies its transparency key."""

import io
import subprocess

import numpy as np
from PIL import Image

KEY_THRESHOLD = 128


def render(svg_path, width, height, scale):
    png = subprocess.run(["rsvg-convert", "-w", str(width * scale), "-h", str(height * scale), "-f", "png",
                          svg_path], check=True, capture_output=True).stdout
    return np.asarray(Image.open(io.BytesIO(png)).convert("RGBA")).copy()


def key(rgba):
    """Opaque where alpha >= 128 (colour kept), fully transparent elsewhere."""
    out = rgba.copy()
    solid = out[:, :, 3] >= KEY_THRESHOLD
    out[solid, 3] = 255
    out[~solid] = 0
    return out


def lowest_opaque(keyed):
    """(row, columns) of the lowest row holding an opaque pixel."""
    rows = np.nonzero(keyed[:, :, 3].any(axis=1))[0]
    row = int(rows[-1])
    return row, [int(c) for c in np.nonzero(keyed[row, :, 3])[0]]
