#!/usr/bin/python3
"""Makes the game's site: a folder to copy as it is onto any static web host (a school's web space), from which
the game installs on a tablet's home screen and starts offline.

    index.html              the one-file page, with a manifest link, an Apple touch icon and the offline worker named
    manifest.webmanifest    the web app's manifest, in Italian
    offline.js              the offline worker, versioned by the content of the rest of the site
    icon-192.png, icon-512.png, icon-tile-512.png (maskable), apple-touch-icon.png (180 px)

Usage: make_site.py --page contalino.html --worker offline.js --icons art/generated/icona --out site
"""
import argparse
import hashlib
import json
import pathlib
import shutil
import sys

import policy

WORKER = "offline.js"
MANIFEST = "manifest.webmanifest"
# The site's icons: the file in the art pipeline's icon folder each is copied from.
ICONS = {
    "icon-192.png": "192.png",
    "icon-512.png": "512.png",
    "icon-tile-512.png": "tile-512.png",
    "apple-touch-icon.png": "tile-180.png",
}
# What the site's page adds to the one-file page's head, below its policy.
SITE_LINES = [
    f'<link rel="manifest" href="{MANIFEST}">',
    '<link rel="apple-touch-icon" href="apple-touch-icon.png">',
    f'<meta name="contalino-worker" content="{WORKER}">',
]
BACKGROUND = "#141a22"  # the page's own, around the scene


def manifest():
    return {
        "name": "Contalino: sottrazioni sulla linea dei numeri",
        "short_name": "Contalino",
        "description": "Un gioco per bambini: le sottrazioni da 0 a 20 sulla linea dei numeri.",
        "lang": "it",
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "any",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "categories": ["education", "games", "kids"],
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": "icon-tile-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }


def site_page(page):
    """The one-file page with the site's lines: its policy widened, and the manifest, icon and worker named."""
    found = policy.ELEMENT.findall(page)
    if len(found) != 1:
        sys.exit(f"make_site: the page holds {len(found)} policies, not one")
    lines = [f'<meta http-equiv="Content-Security-Policy" content="{policy.for_site(found[0])}">', *SITE_LINES]
    return policy.ELEMENT.sub(lambda _: "\n".join(lines), page, count=1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", required=True, type=pathlib.Path)
    parser.add_argument("--worker", required=True, type=pathlib.Path)
    parser.add_argument("--icons", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path)
    arguments = parser.parse_args()

    files = {
        "index.html": site_page(arguments.page.read_text(encoding="utf-8")).encode("utf-8"),
        MANIFEST: (json.dumps(manifest(), ensure_ascii=False, indent=2) + "\n").encode("utf-8"),
    }
    for name, source in ICONS.items():
        files[name] = (arguments.icons / source).read_bytes()
    # The worker's version: the content of every other file of the site, so that any change makes a new worker.
    version = hashlib.sha256()
    for name in sorted(files):
        version.update(name.encode("utf-8") + b"\0" + hashlib.sha256(files[name]).digest())
    worker = arguments.worker.read_text(encoding="utf-8")
    for placeholder in ("@VERSION@", "@FILES@"):
        if worker.count(placeholder) != 1:
            sys.exit(f"make_site: the worker holds {placeholder} {worker.count(placeholder)} times, not once")
    kept = ["./", *sorted(files)]
    worker = worker.replace("@VERSION@", version.hexdigest()[:16]).replace("@FILES@", json.dumps(kept))
    files[WORKER] = worker.encode("utf-8")

    # Written whole into a fresh folder, then put in place: never a folder of two builds.
    fresh = arguments.out.with_name(arguments.out.name + ".new")
    shutil.rmtree(fresh, ignore_errors=True)
    fresh.mkdir(parents=True)
    for name, content in files.items():
        (fresh / name).write_bytes(content)
    shutil.rmtree(arguments.out, ignore_errors=True)
    fresh.rename(arguments.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
