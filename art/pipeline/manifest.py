"""The picture manifest (art/pictures.json): every picture, the files made of it, and where its sources lie.

Run as a program, it answers the build's and the package check's questions, one file a line:

    manifest.py [--manifest pictures.json] icon
        the program's icon on the desktop: "scalable <drawing under art/src>", then "<size> <picture under
        art/generated>" for every icon size (the web page's own sizes and tiles are not the desktop's)
    manifest.py [--manifest pictures.json] copies
        every copy that the game draws, as "drawn <picture> <width> <height> <scale> <file under art/generated>":
        each picture at each size it is shown at (at its own size if the manifest lists none), at each scale; then
        the icon at every desktop size, as "icon <picture> <size> <size> 1 <file>". The packer that builds the
        pictures into the program and the page builder both take their copies from here.
"""

import argparse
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

    @property
    def drawn_sizes(self):
        """The logical sizes the game draws this picture at: those it is shown at, else its own."""
        return self.shown or (self.size,)

    def copy_file(self, logical, scale):
        """The file, under art/generated, of this picture's copy drawn for a logical size at a scale."""
        suffix = "" if tuple(logical) == self.size else f"@{logical[0]}x{logical[1]}"
        return f"{scale}x/{self.name}{suffix}.png"

    def icon_file(self, size, tile=False):
        """The file, under art/generated, of the icon drawn at a size in pixels (as a full tile, if asked)."""
        return f"{self.name}/{'tile-' if tile else ''}{size}.png"

    def targets(self, scales):
        """Every file made of this picture, stored copies first, then the copies for each size it is shown at."""
        if self.is_icon:
            # The desktop's sizes, then the web page's own: the sizes that a home screen asks for, and the tiles
            # that a home screen may cut to its own shape (and that a tablet shows without a frame of black).
            sizes = self.entry["icon_sizes"] + self.entry.get("web_sizes", [])
            made = [Target(self, self.icon_file(n), (n, n), 1, (n, n), True) for n in sizes]
            tiles = self.entry.get("tile", {}).get("sizes", [])
            return made + [Target(self, self.icon_file(n, tile=True), (n, n), 1, (n, n), True, True) for n in tiles]
        made = []
        # The stored copy is made whether or not the game shows the picture at its own size: the others are drawn
        # from it.
        sizes = [(self.size, True)] + [(size, False) for size in self.shown if size != self.size]
        for logical, stored in sizes:
            for scale in scales:
                made.append(Target(self, self.copy_file(logical, scale), logical, scale,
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

    def icon(self):
        """The program's icon: the one picture drawn at icon sizes."""
        icons = [picture for picture in self.pictures if picture.is_icon]
        if len(icons) != 1:
            raise ValueError(f"the manifest lists {len(icons)} icons, not one")
        return icons[0]

    def targets(self, names=None):
        """Every file the pipeline makes (of the named pictures only, if names are given)."""
        return [target for picture in self.pictures if names is None or picture.name in names
                for target in picture.targets(self.scales)]

    def copies(self):
        """Every copy the game draws, as (kind, picture, logical size, scale, file): "drawn" for each picture at each
        size it is drawn at and each scale, then "icon" for the icon at each desktop size."""
        found = [("drawn", picture, size, scale, picture.copy_file(size, scale))
                 for picture in self.pictures if not picture.is_icon
                 for size in picture.drawn_sizes for scale in self.scales]
        icon = self.icon()
        return found + [("icon", icon, (n, n), 1, icon.icon_file(n)) for n in icon.entry["icon_sizes"]]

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


def main():
    parser = argparse.ArgumentParser(description="Answers questions about the picture manifest.")
    parser.add_argument("--manifest", default=MANIFEST, help="the manifest (default: art/pictures.json)")
    parser.add_argument("question", choices=["icon", "copies"])
    parser.add_argument("--out", help="write the answer to this file rather than to standard output")
    arguments = parser.parse_args()
    pictures = load(arguments.manifest)
    lines = answer(pictures, arguments.question)
    if arguments.out:
        # Written whole or not at all, so that a build never reads half a list.
        out = Path(arguments.out)
        partial = out.with_name(out.name + ".part")
        partial.write_text("".join(line + "\n" for line in lines), encoding="utf-8")
        partial.replace(out)
    else:
        print("\n".join(lines))


def answer(pictures, question):
    if question == "copies":
        return [f"{kind} {picture.name} {size[0]} {size[1]} {scale} {file}"
                for kind, picture, size, scale, file in pictures.copies()]
    icon = pictures.icon()
    # The desktop's sizes only: not the web page's own sizes, nor its tiles.
    return [f"scalable {icon.entry['source']}"] + [f"{size} {icon.icon_file(size)}" for size in icon.entry["icon_sizes"]]


if __name__ == "__main__":
    main()
