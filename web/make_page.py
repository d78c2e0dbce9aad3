#!/usr/bin/python3
"""Makes the game's one self-contained page: the page's template with the game's script (its WebAssembly inside),
the page's own script, the pictures' copies as the manifest names them in art/generated, the labels' font and the
icon, all within the one file, so that it plays from a USB stick as from a web site, and asks the network for nothing.

Usage: make_page.py --template page.html --game game.js --script page.js [--script more.js] --manifest pictures.json
                    --pictures art/generated --font font.ttf --out contalino.html
"""
import argparse
import base64
import json
import pathlib
import sys

# The icon's copy that the page shows as its own: the largest a browser's tab asks for.
ICON_SIZE = 64


def encoded(path):
    return base64.b64encode(pathlib.Path(path).read_bytes()).decode("ascii")


def copy_file(name, size, shown, scale):
    """The file of a picture's copy drawn for a size at a scale, as art/generate names it."""
    suffix = "" if list(shown) == list(size) else f"@{shown[0]}x{shown[1]}"
    return f"{scale}x/{name}{suffix}.png"


def pictures_of(manifest, folder):
    """The pictures' facts that the page needs and every copy the scene draws, at each scale: each picture at every
    size an element shows it, or at its own size where it is shown so (the background, the cursor)."""
    facts = {}
    copies = {}
    icon = None
    for entry in manifest["pictures"]:
        name = entry["name"]
        if "icon_sizes" in entry:
            icon = folder / name / f"{ICON_SIZE}.png"
            continue
        fact = {"size": entry["size"], "keyed": entry["keyed"]}
        if "hotspot" in entry:
            fact["hotspot"] = entry["hotspot"]
        facts[name] = fact
        for shown in entry["shown"] or [entry["size"]]:
            for scale in manifest["scales"]:
                file = copy_file(name, entry["size"], shown, scale)
                copies[file] = encoded(folder / file)
    if icon is None:
        sys.exit("make_page: the manifest names no icon")
    return {"keyThreshold": manifest["key_threshold"], "pictures": facts, "copies": copies}, encoded(icon)


def inline_script(text):
    """A script's text as it may stand inside the page's <script> element."""
    return text.replace("</script", "<\\/script")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--template", required=True, type=pathlib.Path)
    parser.add_argument("--game", required=True, type=pathlib.Path)
    parser.add_argument("--script", required=True, type=pathlib.Path, action="append")
    parser.add_argument("--manifest", required=True, type=pathlib.Path)
    parser.add_argument("--pictures", required=True, type=pathlib.Path)
    parser.add_argument("--font", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()

    manifest = json.loads(arguments.manifest.read_text(encoding="utf-8"))
    pictures, icon = pictures_of(manifest, arguments.pictures)
    fills = {
        "@ICON@": icon,
        "@FONT@": encoded(arguments.font),
        "@PICTURES@": json.dumps(pictures, separators=(",", ":")).replace("</", "<\\/"),
        "@GAME_SCRIPT@": inline_script(arguments.game.read_text(encoding="utf-8")),
        "@PAGE_SCRIPT@": "\n".join(inline_script(path.read_text(encoding="utf-8")) for path in arguments.script),
    }
    page = arguments.template.read_text(encoding="utf-8")
    for placeholder in fills:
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
    arguments.out.write_text("".join(parts), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
