#!/usr/bin/python3
"""Plays the game in a real X window: starts its own Xvfb, finds the window by its exact caption, checks its size
and the hand cursor, clicks the start picture, a number and the exit picture, and sees the game end with status 0.
The caption, the sizes and the places come from the game's layout (layout_points: --points, else
CONTALINO_LAYOUT_POINTS, else the default build's), the hand from the picture manifest. Finds tools/xsession.py
through PYTHONPATH, as ctest sets it."""

import argparse
import json
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
import xsession  # noqa: E402  (after the setting above)

MANIFEST = Path(__file__).resolve().parents[2] / "art" / "pictures.json"
HIGH_DENSITY = 1.5        # from this screen scale on the hand comes from its 2x picture
LARGEST_SCALE = 3         # the screen has room for the window at this scale
EXIT_SECONDS = 2.0        # the game must be gone this soon after the exit click
START = "Image3"          # the start picture
EXIT = "Image9"           # the sleeping hunter
NUMBER = 7                # the number clicked


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def hand_picture(manifest_path, name):
    """The cursor picture's size and hotspot at 1x, from the manifest."""
    with open(manifest_path, encoding="utf-8") as f:
        pictures = {entry["name"]: entry for entry in json.load(f)["pictures"]}
    entry = pictures[name]
    return tuple(entry["size"]), tuple(entry["hotspot"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--points", default=xsession.LAYOUT_POINTS,
                        help="the layout_points program of the game's build")
    parser.add_argument("--manifest", default=str(MANIFEST))
    parser.add_argument("--scale", type=float, default=1.0)
    arguments = parser.parse_args()
    xsession.needs(programs=("Xvfb",), modules=("Xlib",))
    scale = arguments.scale
    layout = xsession.layout(arguments.points)
    size, hotspot = hand_picture(arguments.manifest, layout.elements[START].cursor)
    picture_scale = 2 if scale >= HIGH_DENSITY else 1
    hand = (size[0] * picture_scale, size[1] * picture_scale, hotspot[0] * picture_scale, hotspot[1] * picture_scale)

    screen_size = (c * LARGEST_SCALE for c in layout.client)
    with xsession.screen(*screen_size, scale) as screen, xsession.game(screen, arguments.game) as running:
        try:
            play(screen.connection, running.windows, running.process, layout, scale, hand)
        except TimeoutError as error:
            fail(str(error))


def play(x, windows, game, layout, scale, hand):
    window = windows.wait(layout.caption)
    left, top, width, height = xsession.client_area(x, window)
    expected = (round(layout.client[0] * scale), round(layout.client[1] * scale))
    if (width, height) != expected:
        fail("client area %dx%d, expected %dx%d" % (width, height, *expected))

    def hover(name):
        # Coming from the bare corner makes the window see the move even when the pointer was already there.
        xsession.move(x, left + 1, top + 1)
        cx, cy = layout.centre(name)
        xsession.move(x, left + round(cx * scale), top + round(cy * scale))

    def expect_hand(name):
        hover(name)
        xsession.wait_for(lambda: xsession.cursor(x) == hand,
                          "the hand %s over %s (now %s)" % (hand, name, xsession.cursor(x)))

    def expect_no_hand(name):
        hover(name)
        xsession.wait_for(lambda: xsession.cursor(x) != hand, "no hand over " + name)

    def click(name):
        hover(name)
        xsession.click(x)

    number = "Label%d" % (NUMBER + 1)
    expect_no_hand(number)          # before the first round the numbers are inert
    expect_hand(START)
    click(START)
    expect_hand(number)             # the round has started: the numbers react
    click(number)
    expect_no_hand(number)          # the answer closed the round
    if game.poll() is not None:
        fail("the game ended early with status %s" % game.returncode)

    click(EXIT)
    clicked = time.monotonic()
    try:
        status = game.wait(timeout=EXIT_SECONDS)
    except subprocess.TimeoutExpired:
        fail("the game still runs %.1f s after the exit click" % EXIT_SECONDS)
    if status != 0:
        fail("the game ended with status %d" % status)
    print("window 0x%x, %dx%d at scale %g; ended with status 0 %.2f s after the exit click"
          % (window.id, width, height, scale, time.monotonic() - clicked))


if __name__ == "__main__":
    main()
