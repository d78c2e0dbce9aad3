#!/usr/bin/python3
"""Makes the copies of the pictures as the page holds them: each copy the game draws, in lossless WebP, a quarter to
two thirds smaller than the PNG the desktop game is built from, with the very same pixels (the script checks them).
The cursor's copies stay PNG, the one format every browser takes for a cursor. Writes the copies under the folder
given, and an index beside them, one line per copy: the copy's own file, the file the page holds, its type.

Usage: page_pictures.py --manifest pictures.json --copies copies.txt --pictures art/generated --out folder
"""
import argparse
import concurrent.futures
import io
import json
import os
import pathlib
import sys

from PIL import Image

import make_page

# Lossless: "quality" is the effort spent on compression. Method 5 at full effort gives the background within a
# hundredth of method 6's size, in a tenth of the time.
WEBP = {"lossless": True, "quality": 100, "method": 5, "exact": True}
INDEX = "index.txt"


def webp_of(png):
    """The picture in lossless WebP, after a check that it decodes to the PNG's own pixels."""
    with Image.open(png) as picture:
        picture.load()
        out = io.BytesIO()
        picture.save(out, "WEBP", **WEBP)
        with Image.open(io.BytesIO(out.getvalue())) as back:
            same = back.size == picture.size and back.convert("RGBA").tobytes() == picture.convert("RGBA").tobytes()
        if not same:
            sys.exit(f"page_pictures: {png} does not come back from WebP with its own pixels")
    return out.getvalue()


def held(job):
    source, target = job
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_bytes(webp_of(source) if target.suffix == ".webp" else source.read_bytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--manifest", required=True, type=pathlib.Path)
    parser.add_argument("--copies", required=True, type=pathlib.Path)
    parser.add_argument("--pictures", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()

    manifest = json.loads(arguments.manifest.read_text(encoding="utf-8"))
    cursors = {entry["name"] for entry in manifest["pictures"] if "hotspot" in entry}
    jobs, lines = [], []
    for kind, name, _width, _height, _scale, file in make_page.listed_copies(arguments.copies):
        if kind == "icon":
            continue
        kept = pathlib.PurePosixPath(file)
        if name not in cursors:
            kept = kept.with_suffix(".webp")
        jobs.append((arguments.pictures / file, arguments.out / kept))
        lines.append(f"{file} {kept} image/{kept.suffix[1:]}")
    with concurrent.futures.ProcessPoolExecutor(max_workers=os.cpu_count()) as pool:
        list(pool.map(held, jobs))
    (arguments.out / INDEX).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
