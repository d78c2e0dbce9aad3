#!/usr/bin/python3
"""Makes the game's one self-contained page: the page's template with the game's WebAssembly and the script that
starts it, the page's own script, the pictures' copies that the manifest's module lists (as page_pictures.py made
them for the page), the labels' font and the icon, all within the one file, so that it plays from a USB stick as from a web site, and asks the network for nothing.

Usage: make_page.py --template page.html --game game.js --webassembly game.wasm --script page.js [--script more.js]
                    --codes PageCodes.h --manifest pictures.json --copies copies.txt --pictures art/generated
                    --held page-pictures/index.txt --font font.ttf --out contalino.html
"""
import argparse
import base64
import json
import pathlib
import re
import sys

import policy

# The icon's copy that the page shows as its own: the largest a browser's tab asks for.
ICON_SIZE = 64
# The characters of base64 in one element of the page: a multiple of four, so that the page decodes each piece on its
# own.
PIECE = 1 << 16


def encoded(path):
    return base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")


def listed_copies(path):
    """The copies the game draws as the manifest's module lists them (art/pipeline/manifest.py copies), as
    (kind, picture, width, height, scale, file): the one place that names them."""
    copies = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip():
            kind, name, width, height, scale, file = line.split(" ")
            copies.append((kind, name, int(width), int(height), int(scale), file))
    return copies


def held_copies(index):
    """The copies as the page holds them (page_pictures.py): {copy's file: (file held, its type)}."""
    held = {}
    for line in index.read_text(encoding="utf-8").splitlines():
        if line.strip():
            file, kept, kind = line.split(" ")
            held[file] = (index.parent / kept, kind)
    return held


def pictures_of(manifest, listed, folder, held):
    """The pictures' facts that the page needs, and every copy the scene draws, by scale, with the file that holds
    each and its type, so that the page finds a copy by picture, size and scale and knows no rule for naming files."""
    facts = {}
    for entry in manifest["pictures"]:
        if "icon_sizes" not in entry:
            fact = {"size": entry["size"], "keyed": entry["keyed"]}
            if "hotspot" in entry:
                fact["hotspot"] = entry["hotspot"]
            facts[entry["name"]] = fact
    copies = {scale: {} for scale in manifest["scales"]}
    drawn = []
    types = {}
    icon = None
    for kind, name, width, height, scale, file in listed:
        if kind == "icon":
            if width == ICON_SIZE:
                icon = folder / file
        elif file not in held:
            sys.exit(f"make_page: the page's pictures hold no copy {file}")
        else:
            kept, types[file] = held[file]
            copies[scale][file] = encoded(kept)
            drawn.append([name, width, height, scale, file])
    if icon is None:
        sys.exit(f"make_page: the manifest lists no icon of {ICON_SIZE} pixels")
    # The copies of the smallest scale come first in the page, and serve the first frame of a plain screen; the
    # others after, read while the game starts.
    first, *later = sorted(copies)
    files = {"first": list(copies[first]), "later": [file for scale in later for file in copies[scale]]}
    return ({"keyThreshold": manifest["key_threshold"], "pictures": facts, "copies": files, "drawn": drawn,
             "types": types},
            copies, encoded(icon))


def codes_of(header):
    """Every enumeration of the header the game and the page share, as {enumeration: {name: value}}: the script reads
    the codes by the names the game's code gives them."""
    text = re.sub(r"//[^\n]*", "", header.read_text(encoding="utf-8"))
    codes = {}
    for name, body in re.findall(r"enum\s+class\s+(\w+)\s*:\s*int\s*\{([^}]*)\}", text):
        codes[name] = {item: int(value) for item, value in re.findall(r"(\w+)\s*=\s*(-?\d+)", body)}
    if not codes:
        sys.exit(f"make_page: {header} holds no codes")
    return codes


def data_elements(attribute, name, text):
    """Bytes in base64 as elements of the page that no browser runs or shows, in pieces, between which the browser
    may stop reading the page to get on with the game."""
    return "\n".join(f'<script type="text/plain" {attribute}="{name}">{text[at:at + PIECE]}</script>'
                     for at in range(0, len(text), PIECE))


def copy_elements(copies):
    return "\n".join(data_elements("data-copy", file, text) for file, text in copies.items())


def inline_script(text):
    """A script's text as it may stand inside the page's <script> element."""
    return text.replace("</script", "<\\/script")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--template", required=True, type=pathlib.Path)
    parser.add_argument("--game", required=True, type=pathlib.Path)
    parser.add_argument("--webassembly", required=True, type=pathlib.Path)
    parser.add_argument("--script", required=True, type=pathlib.Path, action="append")
    parser.add_argument("--codes", required=True, type=pathlib.Path)
    parser.add_argument("--manifest", required=True, type=pathlib.Path)
    parser.add_argument("--copies", required=True, type=pathlib.Path)
    parser.add_argument("--pictures", required=True, type=pathlib.Path)
    parser.add_argument("--held", required=True, type=pathlib.Path)
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()

    manifest = json.loads(arguments.manifest.read_text(encoding="utf-8"))
    pictures, copies, icon = pictures_of(manifest, listed_copies(arguments.copies), arguments.pictures,
                                         held_copies(arguments.held))
    first, *later = sorted(copies)
    fills = {
        "@ICON@": icon,
        "@FONT@": encoded(arguments.font),
        "@PICTURES@": json.dumps(pictures, separators=(",", ":")).replace("</", "<\\/"),
        "@CODES@": json.dumps(codes_of(arguments.codes), separators=(",", ":")),
        "@WEBASSEMBLY@": data_elements("data-webassembly", "contalino", encoded(arguments.webassembly)),
        "@FIRST_COPIES@": copy_elements(copies[first]),
        "@LATER_COPIES@": "\n".join(copy_elements(copies[scale]) for scale in later),
        "@GAME_SCRIPT@": inline_script(arguments.game.read_text(encoding="utf-8")),
        "@PAGE_SCRIPT@": "\n".join(inline_script(path.read_text(encoding="utf-8")) for path in arguments.script),
    }
    page = arguments.template.read_text(encoding="utf-8")
    for placeholder in [*fills, "@POLICY@"]:
        if page.count(placeholder) != 1:
            sys.exit(f"make_page: the template holds {placeholder} {page.count(placeholder)} times, not once")
    # Filled in the template's order in one pass, so that nothing filled in is read again as a placeholder.
    parts = []
    at = 0
    for placeholder in sorted(fills, key=page.index):
        start = page.index(placeholder)
        parts += [page[at:start], fills[placeholder]]
        at = start + len(placeholder)
    parts.append(page[at:])
    page = "".join(parts)
    # The policy last: it allows the page's own inline code by the hash of its text as it stands in the page.
    page = page.replace("@POLICY@", policy.for_file(page), 1)
    arguments.out.write_text(page, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
