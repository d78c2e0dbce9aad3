#!/usr/bin/python3
"""Times how long the game takes from its start until its window is on screen, against an empty Qt window of the
same size started the same way, under one private Xvfb. Prints the median of each and their ratio.

Usage: bench/startup_timing.py --game build/contalino --reference build/bench/reference_window [--runs 15]"""

import argparse
import os
import statistics
import subprocess
import sys
import time

GAME_CAPTION = "^T\\.BELVARDO - S\\. CORTULE       CONTALINO 1   Sottrazioni in riga sulla linea dei numeri$"
REFERENCE_CAPTION = "^reference window$"
WAIT_SECONDS = 20


def start_server():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        display = ":" + pipe.readline().strip()
    return server, display


def time_to_window(program, caption, env):
    started = time.perf_counter()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # xdotool's own --sync waits in half-second steps: ask again and again instead.
        while time.perf_counter() - started < WAIT_SECONDS:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", caption], env=env,
                                   stdout=subprocess.DEVNULL, check=False)
            if found.returncode == 0:
                return time.perf_counter() - started
        raise RuntimeError(program + " showed no window")
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--runs", type=int, default=15)
    args = parser.parse_args()

    server, display = start_server()
    try:
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        game, reference = [], []
        for _ in range(args.runs):  # interleaved, so both see the same machine
            reference.append(time_to_window(args.reference, REFERENCE_CAPTION, env))
            game.append(time_to_window(args.game, GAME_CAPTION, env))
    finally:
        server.terminate()
        server.wait()

    game_ms = statistics.median(game) * 1000
    reference_ms = statistics.median(reference) * 1000
    print(f"empty Qt window: {reference_ms:.0f} ms (median of {args.runs})")
    print(f"game window:     {game_ms:.0f} ms (median of {args.runs})")
    print(f"ratio game / empty window: {game_ms / reference_ms:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
