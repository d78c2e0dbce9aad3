#!/usr/bin/python3
"""The game seen from outside after its first frame, under a private Xvfb: how long a real click takes until its
pixels change on screen (the first round's start click against later rounds'), and what the game costs at rest:
CPU ticks, wakeups (context switches) and threads over ten seconds with no input.

    bench/click_and_idle.py --game build/contalino [--rounds 10] [--rest 10] [--ratios 1 2]
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X
from Xlib.ext import xtest

import first_frame

# Logical pixels, from the layout: the start picture, the number 7, the rounds counter and the faces.
START = (30, 486)
ANSWER = (240, 488)
ROUNDS_COUNTER = (744, 523, 48, 25)
FACES = (720, 408, 72, 109)
WAIT_SECONDS = 5
POLL_SECONDS = 0.0002


def region(window, area, ratio):
    x, y, width, height = (int(value * ratio) for value in area)
    return window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def click_until_changed(connection, window, point, area, ratio):
    """Milliseconds from a real click at the point until the area's pixels change."""
    before = region(window, area, ratio)
    geometry = window.get_geometry()
    x, y = (int(value * ratio) for value in point)
    xtest.fake_input(connection, X.MotionNotify, x=geometry.x + x, y=geometry.y + y)
    connection.sync()
    time.sleep(0.05)
    started = time.perf_counter()
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()
    while time.perf_counter() - started < WAIT_SECONDS:
        if region(window, area, ratio) != before:
            return (time.perf_counter() - started) * 1000
        time.sleep(POLL_SECONDS)
    raise RuntimeError("the click changed nothing on screen")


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


def run(game, ratio, rounds, rest, connection, env):
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    process = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        started = time.perf_counter()
        while window is None or not first_frame.shows_picture(window, ratio):
            while connection.pending_events():
                event = connection.next_event()
                if event.type == X.MapNotify and not event.override and window is None:
                    window = event.window
            if time.perf_counter() - started > WAIT_SECONDS:
                raise RuntimeError("no first frame")
            time.sleep(POLL_SECONDS)
        time.sleep(0.3)
        starts = []
        answers = []
        for _ in range(rounds):
            starts.append(click_until_changed(connection, window, START, ROUNDS_COUNTER, ratio))
            answers.append(click_until_changed(connection, window, ANSWER, FACES, ratio))
        # Away from every element, then nothing at all.
        xtest.fake_input(connection, X.MotionNotify, x=int(600 * ratio), y=int(150 * ratio))
        connection.sync()
        time.sleep(1.0)
        ticks_before, switches_before, _ = process_counters(process.pid)
        time.sleep(rest)
        ticks_after, switches_after, threads = process_counters(process.pid)
        return starts, answers, ticks_after - ticks_before, switches_after - switches_before, threads
    finally:
        root.change_attributes(event_mask=0)
        connection.sync()
        process.send_signal(signal.SIGTERM)
        process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--rounds", type=int, default=10)
    parser.add_argument("--rest", type=float, default=10.0)
    parser.add_argument("--ratios", type=float, nargs="+", default=[1.0, 2.0])
    arguments = parser.parse_args()

    with first_frame.private_display(arguments.ratios) as (connection, env):
        print(f"{'ratio':>5}  {'1st start ms':>12}  {'later starts ms':>15}  {'answers ms':>10}  "
              f"{'ticks at rest':>13}  {'wakeups':>7}  {'threads':>7}")
        for ratio in arguments.ratios:
            env["QT_SCALE_FACTOR"] = f"{ratio:g}"
            starts, answers, ticks, wakeups, threads = run(arguments.game, ratio, arguments.rounds, arguments.rest,
                                                           connection, env)
            print(f"{ratio:>5g}  {starts[0]:>12.2f}  {statistics.median(starts[1:]):>15.2f}  "
                  f"{statistics.median(answers):>10.2f}  {ticks:>13}  {wakeups:>7}  {threads:>7}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
