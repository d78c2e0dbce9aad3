#!/usr/bin/python3
"""A school morning on the desktop: the game under a private Xvfb plays 1,000 rounds by real clicks (the start
picture, then a number), and its resident memory is read as the rounds go on. After the first rounds (which make
the rounds' glyphs and pictures ready) it must not grow: each checkpoint is printed against the memory after the
first 50 rounds, measured in the same run.

    PYTHONPATH=tools bench/school_morning.py --game build/contalino [--points build/layout_points]
        [--rounds 1000] [--ratio 1]

It takes about a minute; ./check leaves it out (the README lists it with the other benchmarks).
"""

import argparse
import random
import sys
import time

import first_frame
from first_frame import xsession

START = "Image3"  # the start picture
NUMBERS = [f"Label{k}" for k in range(1, 22)]  # the numbers 0 to 20
WARM_ROUNDS = 50  # the memory after these is the reference
CHECKPOINTS = (WARM_ROUNDS, 100, 250, 500, 750, 1000)
CLICK_PAUSE_SECONDS = 0.004  # between press and release, and after each click
SETTLE_SECONDS = 0.5  # for the clicks queued so far to be handled before the memory is read
SEED = 22


def resident_kib(pid):
    return first_frame.status_kib(pid, "VmRSS")


def click_at(connection, window, ratio, point):
    left, top, _, _ = xsession.client_area(connection, window)
    xsession.move(connection, left + int(point[0] * ratio), top + int(point[1] * ratio))
    xsession.click(connection)
    time.sleep(CLICK_PAUSE_SECONDS)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--points", help="the layout_points program of the game's build (default: "
                        "CONTALINO_LAYOUT_POINTS, else build/layout_points)")
    parser.add_argument("--rounds", type=int, default=1000)
    parser.add_argument("--ratio", type=float, default=1.0)
    arguments = parser.parse_args()

    layout = xsession.layout(arguments.points)
    answers = random.Random(SEED)
    checkpoints = [round_ for round_ in CHECKPOINTS if round_ <= arguments.rounds] or [arguments.rounds]
    with first_frame.private_screen([arguments.ratio]) as screen, \
            xsession.game(screen, arguments.game, scale=arguments.ratio, quiet=True) as running:
        process = running.process
        window = running.windows.wait(layout.caption)
        xsession.wait_for(lambda: first_frame.shows_picture(window, arguments.ratio), "the first frame")
        time.sleep(SETTLE_SECONDS)
        print(f"ratio {arguments.ratio:g}; resident memory after the first frame: "
              f"{resident_kib(process.pid) / 1024:.1f} MiB")
        print(f"{'rounds':>6}  {'resident MiB':>12}  {'against round ' + str(checkpoints[0]):>18}")
        reference = None
        for played in range(1, arguments.rounds + 1):
            click_at(screen.connection, window, arguments.ratio, layout.centre(START))
            click_at(screen.connection, window, arguments.ratio, layout.centre(answers.choice(NUMBERS)))
            if played in checkpoints:
                time.sleep(SETTLE_SECONDS)
                if process.poll() is not None:
                    raise RuntimeError(f"the game ended after {played} rounds")
                kib = resident_kib(process.pid)
                reference = reference or kib
                print(f"{played:>6}  {kib / 1024:>12.2f}  {kib - reference:>+14.0f} KiB", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
