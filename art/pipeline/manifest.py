"""The picture manifest (art/pictures.json): every picture, the files made of it, and where its sources lie."""

import functools
import json
from dataclasses import dataclass
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
SRC = ART / "src"
GENERATED = ART / "generated"
MANIFEST = ART / "pictures.json"


@dataclass(frozen=True)
class Target:
    """One file made of a picture: where it goes, the logical size it is drawn for and its size in pixels."""

    picture: "Picture"
    relative: str
    logical: tuple
    scale: int
    pixels: tuple
    stored: bool
    full_bleed: bool = False  # an icon drawn smaller on a tile of its background colour, to the edges

    @property
    def name(self):
        return self.picture.name


@dataclass(frozen=True, eq=False)
class Picture:
    """One entry of the manifest."""

    name: str
    size: tuple
    keyed: bool
    shown: tuple
    made: str
    entry: dict  # the whole manifest entry, for what only the generator reads

    @property
    def is_icon(self):
        return "icon_sizes" in self.entry

    def targets(self, scales):
        """Every file made of this picture, stored copies first, then the copies for each size it is shown at."""
        if self.is_icon:
            # The desktop's sizes, then the web page's own: the sizes that a home screen asks for, and the tiles
            # that a home screen may cut to its own shape (and that a tablet shows without a frame of black).
            sizes = self.entry["icon_sizes"] + self.entry.get("web_sizes", [])
            made = [Target(self, f"{self.name}/{n}.png", (n, n), 1, (n, n), True) for n in sizes]
            tiles = self.entry.get("tile", {}).get("sizes", [])
            return made + [Target(self, f"{self.name}/tile-{n}.png", (n, n), 1, (n, n), True, True) for n in tiles]
        made = []
        for logical, stored in [(self.size, True)] + [(size, False) for size in self.shown]:
            for scale in scales:
                suffix = "" if stored else f"@{logical[0]}x{logical[1]}"
                made.append(Target(self, f"{scale}x/{self.name}{suffix}.png", logical, scale,
                                   (logical[0] * scale, logical[1] * scale), stored))
        return made

    def sources(self):
        """The files under art/src that this picture is made from."""
        entry = self.entry
        names = [entry[key] for key in ("source", "small_source") if key in entry]
        names += list(entry.get("grids", {}).values())
        return names


@dataclass(frozen=True)
class Manifest:
    key_threshold: int
    scales: tuple
    pictures: tuple

    def picture(self, name):
        for picture in self.pictures:
            if picture.name == name:
                return picture
        raise KeyError(name)

    def targets(self, names=None):
        """Every file the pipeline makes (of the named pictures only, if names are given)."""
        return [target for picture in self.pictures if names is None or picture.name in names
                for target in picture.targets(self.scales)]

    def sources(self):
        """Every source file under art/src that some picture needs."""
        found = []
        for picture in self.pictures:
            found += [name for name in picture.sources() if name not in found]
        return found


def load(path=MANIFEST):
    """Reads the manifest; fails on a picture without name, size, keying, shown sizes or recipe."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    pictures = []
    for entry in data["pictures"]:
        missing = [key for key in ("name", "size", "keyed", "shown", "made") if key not in entry]
        if missing:
            raise ValueError(f"{path}: a picture lacks {', '.join(missing)}: {entry}")
        pictures.append(Picture(entry["name"], tuple(entry["size"]), bool(entry["keyed"]),
                                tuple(tuple(size) for size in entry["shown"]), entry["made"], entry))
    names = [picture.name for picture in pictures]
    if len(set(names)) != len(names):
        raise ValueError(f"{path}: a picture name appears twice")
    return Manifest(int(data["key_threshold"]), tuple(data["scales"]), tuple(pictures))


@functools.lru_cache(maxsize=None)
def current():
    """The manifest of this checkout, read once."""
    return load()
