#!/usr/bin/python3
"""Starts the game where no window can be opened: with no display at all, and with a display that no server
serves. Each time the game must say so in one plain line on standard error, with the toolkit's own words for the
problem after ours, and end with status 1: no abort, no core dump, nothing on standard output."""

import argparse
import os
import resource
import subprocess
import sys
import tempfile

WAIT_SECONDS = 20.0
PREFIX = "contalino: cannot open the game's window because no screen can be reached"
FAILED = 1


def unserved_display():
    """A display number that no X server on this machine listens on."""
    number = 99
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def allow_core_dumps():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def check(game, name, extra_env, toolkit_words):
    env = {key: value for key, value in os.environ.items()
           if not key.startswith("QT_") and key not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                                                         "XAUTHORITY")}
    env.update(extra_env)
    problems = []
    with tempfile.TemporaryDirectory(prefix="contalino-nodisplay-") as folder:
        try:
            done = subprocess.run([game], env=env, cwd=folder, capture_output=True, text=True,
                                  timeout=WAIT_SECONDS, preexec_fn=allow_core_dumps, check=False)
        except subprocess.TimeoutExpired:
            return ["%s: still running after %.0f s" % (name, WAIT_SECONDS)]
        lines = done.stderr.splitlines()
        if done.returncode != FAILED:
            problems.append("%s: status %d, expected %d" % (name, done.returncode, FAILED))
        if len(lines) != 1:
            problems.append("%s: %d lines on standard error, expected one: %r" % (name, len(lines), done.stderr))
        elif not lines[0].startswith(PREFIX) or toolkit_words not in lines[0]:
            problems.append("%s: unexpected line %r" % (name, lines[0]))
        if done.stdout:
            problems.append("%s: wrote to standard output: %r" % (name, done.stdout))
        cores = [entry for entry in os.listdir(folder) if entry.startswith("core")]
        if cores:
            problems.append("%s: left a core dump %s" % (name, cores))
        if not problems:
            print("%s: status %d, %r" % (name, done.returncode, lines[0]))
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    game = parser.parse_args().game
    display = unserved_display()
    problems = check(game, "no display", {}, "could not connect to display")
    problems += check(game, "unserved display " + display, {"DISPLAY": display},
                      "could not connect to display " + display)
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
