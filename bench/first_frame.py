#!/usr/bin/python3
"""Times the game's start from exec to its first painted frame, against a bare Qt window that paints an 800 x 600
picture and one line of bold text, both under one private Xvfb, interleaved, at several screen ratios. Also reports
the peak memory of each.

The first painted frame is seen from outside: once the window is mapped, a few of its pixels on the sandy part of
the background are read back from the X server again and again until they all show the picture (the screen beneath
is black). Peak memory is the process's VmHWM half a second after that frame.

    bench/first_frame.py --game build/contalino --reference build/bench/reference_window [--runs 20] [--ratios 1 2]
"""

import argparse
import contextlib
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

# Logical pixels on the bright sand at the bottom of the window, where both programs show the picture alone.
PROBES = ((100, 560), (400, 560), (650, 560))
BRIGHT = 60  # a channel above this is no longer the black screen beneath
WAIT_SECONDS = 20
SETTLE_SECONDS = 0.5
POLL_SECONDS = 0.0003


def start_server(width, height):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                               "-nolisten", "tcp", "-noreset", "-br"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return server, ":" + pipe.readline().strip()


@contextlib.contextmanager
def private_display(ratios):
    """A private Xvfb with room for the window at the largest ratio: its connection and the environment for Qt."""
    largest = max(ratios)
    server, name = start_server(int(900 * largest) + 100, int(700 * largest) + 100)
    try:
        env = dict(os.environ, DISPLAY=name, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        yield xdisplay.Display(name), env
    finally:
        server.terminate()
        server.wait()


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def shows_picture(window, ratio):
    for x, y in PROBES:
        image = window.get_image(int(x * ratio), int(y * ratio), 1, 1, X.ZPixmap, 0xFFFFFFFF)
        blue, green, red = image.data[0], image.data[1], image.data[2]
        if max(red, green, blue) <= BRIGHT:
            return False
    return True


def first_frame(program, ratio, connection, env):
    """Seconds from exec to the first painted frame, and the peak memory in KiB."""
    root = connection.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        while time.perf_counter() - started < WAIT_SECONDS:
            while connection.pending_events():
                event = connection.next_event()
                if event.type == X.MapNotify and not event.override and window is None:
                    window = event.window
            if window is not None and shows_picture(window, ratio):
                elapsed = time.perf_counter() - started
                time.sleep(SETTLE_SECONDS)
                return elapsed, peak_memory_kib(process.pid)
            time.sleep(POLL_SECONDS)
        raise RuntimeError(f"{program} painted nothing within {WAIT_SECONDS} s")
    finally:
        root.change_attributes(event_mask=0)
        connection.sync()
        process.send_signal(signal.SIGTERM)
        process.wait()
        while connection.pending_events():
            connection.next_event()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--ratios", type=float, nargs="+", default=[1.0, 1.5, 2.0])
    arguments = parser.parse_args()

    with private_display(arguments.ratios) as (connection, env):
        print(f"{'ratio':>5}  {'game ms':>8}  {'bare ms':>8}  {'game/bare':>9}  {'game MiB':>8}  {'bare MiB':>8}"
              f"  {'game-bare MiB':>13}")
        for ratio in arguments.ratios:
            env["QT_SCALE_FACTOR"] = f"{ratio:g}"
            programs = {"game": arguments.game, "bare": arguments.reference}
            times = {key: [] for key in programs}
            memory = {key: [] for key in programs}
            for run in range(arguments.runs + 1):
                order = list(programs) if run % 2 == 0 else list(reversed(programs))
                for key in order:
                    seconds, kib = first_frame(programs[key], ratio, connection, env)
                    if run > 0:  # the first round only warms the file cache
                        times[key].append(seconds * 1000)
                        memory[key].append(kib / 1024)
            game, bare = statistics.median(times["game"]), statistics.median(times["bare"])
            game_mib, bare_mib = statistics.median(memory["game"]), statistics.median(memory["bare"])
            print(f"{ratio:>5g}  {game:>8.1f}  {bare:>8.1f}  {game / bare:>9.3f}  {game_mib:>8.1f}  {bare_mib:>8.1f}"
                  f"  {game_mib - bare_mib:>+13.1f}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
