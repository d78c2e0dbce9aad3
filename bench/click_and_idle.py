#!/usr/bin/python3
"""The game seen from outside after its first frame, under a private Xvfb: how long a real click takes until its
pixels change on screen (the first round's start click against later rounds'), and what the game costs at rest:
CPU ticks, wakeups (context switches) and threads over ten seconds with no input. Where to click and where to look
come from the game's layout, printed by layout_points (--points; else CONTALINO_LAYOUT_POINTS; else the default
build's, build/layout_points).

    PYTHONPATH=tools bench/click_and_idle.py --game build/contalino [--points build/layout_points] [--rounds 10]
        [--rest 10] [--ratios 1 2]

The X session module, tools/xsession.py, is found through PYTHONPATH.
"""

import argparse
import os
import statistics
import sys
import time

import first_frame
from first_frame import xsession

START = "Image3"           # the start picture
ANSWER = "Label8"          # the number 7
ROUNDS_COUNTER = "Label31"  # where a start click shows: the rounds counter
FACES = "Image4"           # where an answer shows: the faces
AWAY = 20                  # logical pixels right of the window, where the pointer rests
POLL_SECONDS = 0.0002


def inside(rect, client):
    """The part of a rectangle inside the client area."""
    left, top, width, height = rect
    return left, top, min(width, client[0] - left), min(height, client[1] - top)


def region(window, area, ratio):
    return xsession.pixels(window, *(int(value * ratio) for value in area))


def click_until_changed(connection, window, point, area, ratio):
    """Milliseconds from a real click at the point until the area's pixels change."""
    before = region(window, area, ratio)
    left, top, _, _ = xsession.client_area(connection, window)
    xsession.move(connection, left + int(point[0] * ratio), top + int(point[1] * ratio))
    time.sleep(0.05)
    started = time.perf_counter()
    xsession.click(connection)
    xsession.wait_for(lambda: region(window, area, ratio) != before, "the click to change the screen",
                      poll_seconds=POLL_SECONDS)
    return (time.perf_counter() - started) * 1000


def process_counters(pid):
    """CPU ticks, context switches of all threads, and the number of threads."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime
    switches = 0
    threads = os.listdir(f"/proc/{pid}/task")
    for thread in threads:
        with open(f"/proc/{pid}/task/{thread}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
    return ticks, switches, len(threads)


def run(game, layout, ratio, rounds, rest, screen):
    connection = screen.connection
    with xsession.game(screen, game, scale=ratio, quiet=True) as running:
        window = running.windows.wait(layout.caption)
        xsession.wait_for(lambda: first_frame.shows_picture(window, ratio), "the first frame",
                          poll_seconds=POLL_SECONDS)
        time.sleep(0.3)
        start, answer = layout.centre(START), layout.centre(ANSWER)
        counter, faces = inside(layout.rect(ROUNDS_COUNTER), layout.client), inside(layout.rect(FACES), layout.client)
        starts = []
        answers = []
        for _ in range(rounds):
            starts.append(click_until_changed(connection, window, start, counter, ratio))
            answers.append(click_until_changed(connection, window, answer, faces, ratio))
        # Away from the window, then nothing at all.
        left, top, width, _ = xsession.client_area(connection, window)
        xsession.move(connection, left + width + int(AWAY * ratio), top)
        time.sleep(1.0)
        ticks_before, switches_before, _ = process_counters(running.process.pid)
        time.sleep(rest)
        ticks_after, switches_after, threads = process_counters(running.process.pid)
        return starts, answers, ticks_after - ticks_before, switches_after - switches_before, threads


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--points", default=xsession.LAYOUT_POINTS,
                        help="the layout_points program of the game's build")
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--rest", type=float, default=10.0)
    parser.add_argument("--ratios", type=float, nargs="+", default=[1.0, 2.0])
    arguments = parser.parse_args()

    layout = xsession.layout(arguments.points)
    with first_frame.private_screen(arguments.ratios) as screen:
        print(f"{'ratio':>5}  {'1st start ms':>12}  {'later starts ms':>15}  {'answers ms':>10}  "
              f"{'ticks at rest':>13}  {'wakeups':>7}  {'threads':>7}")
        for ratio in arguments.ratios:
            starts, answers, ticks, wakeups, threads = run(arguments.game, layout, ratio, arguments.rounds,
                                                           arguments.rest, screen)
            print(f"{ratio:>5g}  {starts[0]:>12.2f}  {statistics.median(starts[1:]):>15.2f}  "
                  f"{statistics.median(answers):>10.2f}  {ticks:>13}  {wakeups:>7}  {threads:>7}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
