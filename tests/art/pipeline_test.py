#!/usr/bin/python3
"""The picture pipeline's own behaviour: what its check refuses, that it takes every fact from the manifest it is
handed, and the render-and-key module it rests on.

The refusals are tried on a copy of art/ in a temporary folder, so the checkout is never touched; each of them
is found before anything is rendered. The handed manifests are changed copies of the checkout's, and what they
make goes to a temporary folder.

    PYTHONPATH=tools:art tests/art/pipeline_test.py [unittest options]     (ctest sets PYTHONPATH)
"""

import io
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "art"
sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
import xsession  # noqa: E402  (after the setting above)

xsession.needs(programs=("rsvg-convert",), modules=("numpy", "PIL"))
import numpy as np  # noqa: E402  (once known to be there)
from PIL import Image, PngImagePlugin  # noqa: E402

from pipeline import build, manifest, raster  # noqa: E402

CIRCLE = ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
          '<circle cx="50" cy="50" r="50" fill="#ff0000"/></svg>')


class CheckRefuses(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="contalino-art-test-")
        self.art = Path(self.folder.name) / "art"
        self.art.mkdir()

    def tearDown(self):
        self.folder.cleanup()

    # What is broken in the copy of art/, how, and what the refusal must name.
    CASES = [
        ("a missing source", lambda art: (art / "src" / "pronto.svg").unlink(), "art/src/pronto.svg"),
        ("a file that no picture makes",
         lambda art: shutil.copyfile(art / "generated" / "1x" / "uguale.png", art / "generated" / "1x" / "vecchio.png"),
         "1x/vecchio.png"),
        ("a missing copy", lambda art: (art / "generated" / "2x" / "uguale@30x23.png").unlink(), "2x/uguale@30x23.png"),
    ]

    def test_each_broken_tree_is_refused_naming_the_file(self):
        for what, breaking, named in self.CASES:
            with self.subTest(what):
                shutil.rmtree(self.art)
                shutil.copytree(ART, self.art, ignore=shutil.ignore_patterns("__pycache__"))
                breaking(self.art)
                result = subprocess.run([sys.executable, str(self.art / "generate"), "--check"], capture_output=True,
                                        text=True, timeout=120)
                self.assertEqual(result.returncode, 1)
                self.assertIn(named, result.stderr)


def handed(change):
    """The checkout's manifest with change(data) applied to its JSON, loaded from a temporary file."""
    data = json.loads(manifest.MANIFEST.read_text(encoding="utf-8"))
    change(data)
    with tempfile.TemporaryDirectory(prefix="contalino-manifest-") as folder:
        path = Path(folder) / "pictures.json"
        path.write_text(json.dumps(data), encoding="utf-8")
        return manifest.load(path)


def entry(data, name):
    return next(picture for picture in data["pictures"] if picture["name"] == name)


class ListsTheCopiesTheGameDraws(unittest.TestCase):
    """The one list of copies that the program's packer and the page both take, and their files."""

    def copies(self, pictures, name):
        return [(size, scale, file) for _, picture, size, scale, file in pictures.copies() if picture.name == name]

    def test_a_picture_shown_at_its_own_size_and_another_has_both_copies_at_each_scale(self):
        def change(data):
            data["scales"] = [1, 2]
            entry(data, "uguale")["shown"] = [[54, 47], [30, 23]]
        pictures = handed(change)
        self.assertEqual(self.copies(pictures, "uguale"), [
            ((54, 47), 1, "1x/uguale.png"), ((54, 47), 2, "2x/uguale.png"),
            ((30, 23), 1, "1x/uguale@30x23.png"), ((30, 23), 2, "2x/uguale@30x23.png")])
        # Made once each: the stored copy is not made a second time as a shown one.
        made = [target.relative for target in pictures.targets({"uguale"})]
        self.assertEqual(sorted(made), sorted(set(made)))
        self.assertEqual(set(made), {file for _, _, file in self.copies(pictures, "uguale")})

    def test_a_picture_shown_at_no_other_size_is_drawn_at_its_own(self):
        self.assertEqual([size for size, scale, _ in self.copies(manifest.current(), "sfondo") if scale == 1],
                         [manifest.current().picture("sfondo").size])

    def test_every_listed_file_is_one_the_pipeline_makes(self):
        made = {target.relative for target in manifest.current().targets()}
        listed = {file for *_, file in manifest.current().copies()}
        self.assertLessEqual(listed, made)
        self.assertTrue(any(kind == "icon" for kind, *_ in manifest.current().copies()))


class TakesTheManifestItIsHanded(unittest.TestCase):
    """Each fact comes from the manifest given to the build, never from the checkout's own."""

    def make(self, pictures, name):
        """{relative path: pixels} of every file made of the named picture, and {relative path: reason} of those
        that could not be made."""
        with tempfile.TemporaryDirectory(prefix="contalino-art-test-") as temporary:
            folder = Path(temporary)
            targets = pictures.targets({name})
            failed = build.make(pictures, targets, folder)
            made = {t.relative: raster.load(folder / t.relative) for t in targets if t.relative not in failed}
        return made, failed

    def test_the_background_is_painted_at_the_size_and_scales_of_the_manifest(self):
        def change(data):
            data["scales"] = [1]
            entry(data, "sfondo")["size"] = [808, 606]
        made, failed = self.make(handed(change), "sfondo")
        self.assertEqual(failed, {})
        self.assertEqual({relative: pixels.shape for relative, pixels in made.items()},
                         {"1x/sfondo.png": (606, 808, 3)})

    def test_drawings_are_keyed_at_the_manifest_threshold(self):
        def opaque(threshold):
            made, failed = self.make(handed(lambda data: data.update(key_threshold=threshold, scales=[1])), "pronto")
            self.assertEqual(failed, {})
            return int((made["1x/pronto.png"][:, :, 3] > 0).sum())
        # The smooth edges of the drawing: kept at the lowest threshold, dropped at the highest.
        self.assertGreater(opaque(1), opaque(255))

    def test_the_hunter_stands_its_tail_where_the_manifest_pins_it(self):
        def change(data):
            picture = entry(data, "predatore_diagonale")
            picture["shown"] = []
            picture["tail_tip"] = [{"size": picture["size"], "column": 26, "row": 281, "give": 0}]
        made, failed = self.make(handed(change), "predatore_diagonale")
        self.assertEqual(failed, {})
        solid = made["1x/predatore_diagonale.png"][:, :, 3] > 0
        lowest = int(np.nonzero(solid.any(axis=1))[0][-1])
        self.assertEqual((lowest, np.nonzero(solid[lowest])[0].tolist()), (281, [26]))


class Pixels(unittest.TestCase):
    def test_files_compare_by_their_pixels_not_their_bytes(self):
        committed = manifest.GENERATED / "1x" / "pronto.png"
        original = raster.load(committed)
        info = PngImagePlugin.PngInfo()
        info.add_text("Software", "another encoder")
        other = io.BytesIO()
        Image.fromarray(original, "RGBA").save(other, format="PNG", compress_level=1, pnginfo=info)
        self.assertNotEqual(other.getvalue(), committed.read_bytes())
        self.assertIsNone(raster.differences(np.array(Image.open(other)), original))

    def test_one_changed_pixel_is_a_difference_unless_within_the_tolerance(self):
        original = raster.load(manifest.GENERATED / "1x" / "sfondo.png")
        changed = original.copy()
        changed[300, 400, 1] ^= 1
        self.assertIn("column 400, row 300", raster.differences(changed, original))
        self.assertIsNone(raster.differences(changed, original, tolerance=1))

    def test_the_key_keeps_colour_at_the_threshold_and_clears_everything_below(self):
        threshold = manifest.current().key_threshold
        rgba = np.array([[[10, 20, 30, threshold - 1], [10, 20, 30, threshold],
                          [10, 20, 30, 255], [0, 0, 0, 0]]], dtype=np.uint8)
        keyed = raster.key(rgba, threshold)
        self.assertEqual(keyed.tolist(), [[[0, 0, 0, 0], [10, 20, 30, 255], [10, 20, 30, 255], [0, 0, 0, 0]]])

    def test_a_drawing_is_stretched_to_fill_the_size_asked_for(self):
        wide = raster.render(CIRCLE, (40, 10))
        self.assertEqual(wide.shape, (10, 40, 4))
        # The circle becomes an ellipse touching all four edges, not a circle in the middle.
        self.assertGreater(wide[5, 1, 3], 128)
        self.assertGreater(wide[0, 20, 3], 128)
        self.assertEqual(wide[0, 0, 3], 0)

    def test_a_view_box_shows_only_part_of_a_drawing(self):
        top_half = raster.render(CIRCLE, (20, 10), view=(0, 0, 100, 50))
        self.assertGreater(top_half[9, 10, 3], 128)  # the circle's middle row is the view's bottom edge
        self.assertEqual(top_half[0, 0, 3], 0)

    def test_thin_strokes_are_widened_and_thick_ones_left(self):
        text = '<path stroke-width="0.5"/><path stroke-width="3"/>'
        self.assertEqual(raster.least_strokes(text, 2), '<path stroke-width="2"/><path stroke-width="3"/>')


if __name__ == "__main__":
    unittest.main()
