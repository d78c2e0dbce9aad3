"""Builds the pictures into a folder from the sources alone, and checks art/generated against such a build."""

import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import numpy as np

from pipeline import raster, recipes
from pipeline.manifest import GENERATED, SRC


# Pictures drawn side by side (rendering runs in child processes, so threads do overlap), beside the painter.
WORKERS = 2


class Painting:
    """The background painter, run once in its own process for every scale while the figures are drawn. It is
    told the picture's size and where each scale's file goes."""

    def __init__(self, picture, paths):
        """paths: {scale: the file to write at that scale}."""
        self.picture = picture
        script = recipes.source_path(picture.entry["source"])
        command = [sys.executable, str(script), "--size", str(picture.size[0]), str(picture.size[1])]
        for scale, path in paths.items():
            command += ["--out", str(scale), str(path)]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)

    def finish(self):
        _, errors = self.process.communicate()
        if self.process.returncode != 0:
            raise RuntimeError(f"{self.picture.entry['source']} failed:\n{errors.decode(errors='replace')}")


def expect_made_right(target, pixels):
    """Fails unless the pixels have the target's size and the kind of transparency its picture needs."""
    width, height = target.pixels
    channels = 4 if target.picture.keyed or target.picture.is_icon else 3
    if pixels.shape != (height, width, channels):
        raise RuntimeError(f"made {pixels.shape[1]}x{pixels.shape[0]}x{pixels.shape[2]}, "
                           f"wanted {width}x{height}x{channels}")
    if target.picture.keyed:
        alpha = pixels[:, :, 3]
        if not np.isin(alpha, (0, 255)).all():
            raise RuntimeError("a keyed picture with partly transparent pixels")
        if pixels[alpha == 0].any():
            raise RuntimeError("a keyed picture whose transparent pixels are not (0, 0, 0, 0)")


def make_group(manifest, targets, folder, drawings):
    """Makes the targets of one picture in order; returns {relative path: reason} for those that failed."""
    failed = {}
    for target in targets:
        try:
            pixels, drawing = recipes.RECIPES[target.picture.made](target, manifest)
            expect_made_right(target, pixels)
        except (recipes.MissingSource, RuntimeError, ValueError, OSError, subprocess.CalledProcessError) as error:
            failed[target.relative] = error
            continue
        path = folder / target.relative
        path.parent.mkdir(parents=True, exist_ok=True)
        raster.save(pixels, path)
        if drawings is not None and drawing is not None:
            kept = Path(drawings) / Path(target.relative).with_suffix(".svg")
            kept.parent.mkdir(parents=True, exist_ok=True)
            kept.write_text(drawing, encoding="utf-8")
    return failed


def make(manifest, targets, folder, drawings=None):
    """Makes the targets into folder (and the drawings rendered for them into drawings, if given).

    Returns {relative path: reason} for the targets that could not be made.
    """
    failed = {}
    for scale in manifest.scales:
        (folder / f"{scale}x").mkdir(parents=True, exist_ok=True)
    paintings = []
    for picture in {target.picture for target in targets if target.picture.made == "painting"}:
        paths = {target.scale: folder / target.relative for target in targets if target.picture is picture}
        try:
            paintings.append(Painting(picture, paths))
        except (recipes.MissingSource, OSError) as error:
            failed.update({t.relative: error for t in targets if t.picture is picture})
    drawn = {}
    for target in targets:
        if target.picture.made != "painting":
            drawn.setdefault(target.picture.entry.get("face_of", target.picture.name), []).append(target)
    # One task per picture (the faces with the start picture they are cut from), its targets in order: each
    # drawing is then rendered once, by one thread.
    with ThreadPoolExecutor(WORKERS) as pool:
        for outcome in pool.map(lambda group: make_group(manifest, group, folder, drawings), drawn.values()):
            failed.update(outcome)
    for painting in paintings:
        try:
            painting.finish()
            for target in targets:
                if target.picture is painting.picture:
                    expect_made_right(target, raster.load(folder / target.relative))
        except (RuntimeError, OSError, ValueError) as error:
            failed.update({t.relative: error for t in targets if t.picture is painting.picture})
    return failed


def describe(error):
    detail = getattr(error, "stderr", None)
    detail = detail.decode(errors="replace").strip() if isinstance(detail, bytes) else ""
    return str(error) + (f"\n{detail}" if detail else "")


def committed_files():
    """Every file now in art/generated, as paths relative to it."""
    return {str(path.relative_to(GENERATED)) for path in GENERATED.rglob("*") if path.is_file()}


def missing_sources(manifest):
    return [f"art/src/{name}" for name in manifest.sources() if not (SRC / name).exists()]


def check(manifest):
    """Rebuilds every picture from the sources into a temporary folder and compares the pixels with
    art/generated: exactly for keyed pictures, within the manifest's stated tolerance for the others.
    Fails on a missing source, on a missing or extra file in art/generated, and on any difference."""
    problems = [f"missing source {source}" for source in missing_sources(manifest)]
    targets = manifest.targets()
    expected = {target.relative for target in targets}
    committed = committed_files()
    problems += [f"missing from art/generated: {relative}" for relative in sorted(expected - committed)]
    problems += [f"not made by any picture, yet in art/generated: {relative}"
                 for relative in sorted(committed - expected)]
    if problems:
        report(problems)
        return 1
    with tempfile.TemporaryDirectory(prefix="contalino-art-") as temporary:
        folder = Path(temporary)
        failed = make(manifest, targets, folder)
        problems += [f"could not make {relative}: {describe(error)}" for relative, error in failed.items()]
        for target in targets:
            if target.relative in failed:
                continue
            tolerance = target.picture.entry.get("tolerance", 0)
            difference = raster.differences(raster.load(folder / target.relative),
                                            raster.load(GENERATED / target.relative), tolerance)
            if difference is not None:
                problems.append(f"{target.relative} differs from what its sources make: {difference}")
    if problems:
        report(problems)
        return 1
    print(f"art/generated matches its sources ({len(targets)} files)")
    return 0


def report(problems):
    for problem in problems:
        print(problem, file=sys.stderr)
    print("art/generated does not match its sources; run art/generate and look at the pictures", file=sys.stderr)


def generate(manifest, names=None, drawings=None):
    """Remakes the pictures (only the named ones, if names are given) into art/generated. Files there that no
    picture makes any more are removed when everything is remade."""
    missing = missing_sources(manifest)
    targets = manifest.targets(names)
    with tempfile.TemporaryDirectory(prefix="contalino-art-") as temporary:
        folder = Path(temporary)
        failed = make(manifest, targets, folder, drawings)
        for relative, error in failed.items():
            print(f"could not make {relative}: {describe(error)}", file=sys.stderr)
        for target in targets:
            if target.relative in failed:
                continue
            destination = GENERATED / target.relative
            destination.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(folder / target.relative, destination)
    if names is None and not failed and not missing:
        expected = {target.relative for target in targets}
        for relative in sorted(committed_files() - expected):
            (GENERATED / relative).unlink()
            print(f"removed art/generated/{relative}: no picture makes it any more")
    for source in missing:
        print(f"missing source {source}", file=sys.stderr)
    return 1 if failed or missing else 0
