#!/usr/bin/python3
"""Times the game's start from exec to its first painted frame, against a bare Qt window that paints the game's
background picture and one line of bold text, both under one private Xvfb, interleaved, at several screen ratios. Also reports
the peak memory of each.

The first painted frame is seen from outside: once the window is mapped, a few of its pixels on the sandy part of
the background are read back from the X server again and again until they all show the picture (the screen beneath
is black). Peak memory is the process's VmHWM half a second after that frame.

    PYTHONPATH=tools bench/first_frame.py --game build/contalino --reference build/bench/reference_window
        [--runs 20] [--ratios 1 2]

The X session module, tools/xsession.py, is found through PYTHONPATH.
"""

import argparse
import statistics
import sys
import time

sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
try:
    import xsession
except ImportError:
    sys.exit("first_frame.py: tools/xsession.py not found: run with PYTHONPATH=tools")

# Logical pixels on the bright sand at the bottom of the window, where both programs show the picture alone.
PROBES = ((100, 560), (400, 560), (650, 560))
BRIGHT = 60  # a channel above this is no longer the black screen beneath
WAIT_SECONDS = 20
SETTLE_SECONDS = 0.5
POLL_SECONDS = 0.0003


def private_screen(ratios):
    """A private Xvfb with room for the window at the largest ratio."""
    largest = max(ratios)
    return xsession.screen(int(900 * largest) + 100, int(700 * largest) + 100)


def status_kib(pid, field):
    """A memory figure of a running process, in KiB, as /proc/<pid>/status gives it (VmHWM, VmRSS, ...)."""
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise RuntimeError(f"no {field}")


def peak_memory_kib(pid):
    return status_kib(pid, "VmHWM")


def shows_picture(window, ratio):
    for x, y in PROBES:
        blue, green, red = xsession.pixels(window, x * ratio, y * ratio, 1, 1)[:3]
        if max(red, green, blue) <= BRIGHT:
            return False
    return True


def first_frame(program, ratio, screen):
    """Seconds from exec to the first painted frame, and the peak memory in KiB."""
    with xsession.game(screen, program, scale=ratio, quiet=True) as running:
        window = None
        while time.perf_counter() - running.started < WAIT_SECONDS:
            window = window or running.windows.poll()
            if window is not None and shows_picture(window, ratio):
                elapsed = time.perf_counter() - running.started
                time.sleep(SETTLE_SECONDS)
                return elapsed, peak_memory_kib(running.process.pid)
            time.sleep(POLL_SECONDS)
        raise RuntimeError(f"{program} painted nothing within {WAIT_SECONDS} s")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--ratios", type=float, nargs="+", default=[1.0, 1.25, 1.5, 2.0, 3.0])
    arguments = parser.parse_args()

    with private_screen(arguments.ratios) as screen:
        print(f"{'ratio':>5}  {'game ms':>8}  {'bare ms':>8}  {'game/bare':>9}  {'game MiB':>8}  {'bare MiB':>8}"
              f"  {'game-bare MiB':>13}")
        for ratio in arguments.ratios:
            programs = {"game": arguments.game, "bare": arguments.reference}
            times = {key: [] for key in programs}
            memory = {key: [] for key in programs}
            for run in range(arguments.runs + 1):
                order = list(programs) if run % 2 == 0 else list(reversed(programs))
                for key in order:
                    seconds, kib = first_frame(programs[key], ratio, screen)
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
