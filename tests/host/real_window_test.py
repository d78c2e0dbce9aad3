#!/usr/bin/python3
"""Plays the game in a real X window: starts its own Xvfb, finds the window by its exact caption, checks its size
and the hand cursor, clicks the start picture, a number and the exit picture, and sees the game end with status 0."""

import argparse
import ctypes
import ctypes.util
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CAPTION = "T.BELVARDO - S. CORTULE       CONTALINO 1   Sottrazioni in riga sulla linea dei numeri"
HAND_SIZE = 32            # the hand cursor's own size in pixels
HAND_HOTSPOT = (12, 1)    # the fingertip
HIGH_DENSITY = 1.5        # from this screen scale on the hand comes from its 2x picture
SCREEN = "2600x1800x24"   # room for the window at three times its size
WAIT_SECONDS = 10.0       # for the server and the window to appear, and for the pointer to settle
EXIT_SECONDS = 2.0        # the game must be gone this soon after the exit click
POLL_SECONDS = 0.05
NUMBER = 7                # the number clicked


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class Screen:
    """The X server's current cursor, read through the XFIXES extension."""

    def __init__(self, display):
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        self.xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self.x11 = x11
        self.display = x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + display)

    def cursor(self):
        image = self.xfixes.XFixesGetCursorImage(self.display)
        if not image:
            raise RuntimeError("XFixesGetCursorImage failed")
        found = image.contents
        return (found.width, found.height, found.xhot, found.yhot)

    def close(self):
        self.x11.XCloseDisplay(ctypes.c_void_p(self.display))


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(condition, what, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(POLL_SECONDS)
    fail("timed out waiting for " + what)


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp",
                               "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        fail("Xvfb reported no display")
    return server, ":" + number.decode().strip()


def run(command, env):
    return subprocess.run(command, env=env, capture_output=True, text=True, check=False)


def find_window(env):
    pattern = "^" + re.escape(CAPTION).replace("\\ ", " ") + "$"
    found = run(["xdotool", "search", "--onlyvisible", "--name", pattern], env)
    ids = found.stdout.split()
    return ids[0] if ids else None


def geometry(window, env):
    info = run(["xwininfo", "-id", window], env).stdout
    values = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
        match = re.search(re.escape(key) + r":\s+(-?\d+)", info)
        if not match:
            fail("xwininfo gave no " + key)
        values[key] = int(match.group(1))
    return values


def load_points(tool):
    points = {}
    for line in subprocess.run([tool], capture_output=True, text=True, check=True).stdout.splitlines():
        name, x, y = line.split()
        points[name] = (int(x), int(y))
    return points


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--points", required=True)
    parser.add_argument("--scale", type=float, default=1.0)
    arguments = parser.parse_args()
    scale = arguments.scale
    points = load_points(arguments.points)

    runtime = tempfile.mkdtemp(prefix="contalino-xdg-")
    server, display = start_xvfb()
    game = None
    screen = None
    try:
        env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
        env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(scale), XDG_RUNTIME_DIR=runtime)
        os.chmod(runtime, 0o700)
        game = subprocess.Popen([arguments.game], env=env)
        window = wait_for(lambda: find_window(env), "the window titled exactly " + repr(CAPTION))

        size = geometry(window, env)
        client_width, client_height = points["client"]
        expected = (round(client_width * scale), round(client_height * scale))
        if (size["Width"], size["Height"]) != expected:
            fail("client area %dx%d, expected %dx%d" % (size["Width"], size["Height"], *expected))
        origin = (size["Absolute upper-left X"], size["Absolute upper-left Y"])

        def screen_point(name):
            x, y = points[name]
            return (origin[0] + round(x * scale), origin[1] + round(y * scale))

        screen = Screen(display)
        picture_scale = 2 if scale >= HIGH_DENSITY else 1
        hand = (HAND_SIZE * picture_scale, HAND_SIZE * picture_scale,
                HAND_HOTSPOT[0] * picture_scale, HAND_HOTSPOT[1] * picture_scale)

        def hover(name):
            # Coming from the bare corner makes the window see the move even when the pointer was already there.
            run(["xdotool", "mousemove", str(origin[0] + 1), str(origin[1] + 1)], env)
            x, y = screen_point(name)
            run(["xdotool", "mousemove", str(x), str(y)], env)

        def expect_hand(name):
            hover(name)
            wait_for(lambda: screen.cursor() == hand, "the hand %s over %s (now %s)" % (hand, name, screen.cursor()))

        def expect_no_hand(name):
            hover(name)
            wait_for(lambda: screen.cursor() != hand, "no hand over " + name)

        def click(name):
            hover(name)
            run(["xdotool", "click", "1"], env)

        number = "Label%d" % (NUMBER + 1)
        expect_no_hand(number)          # before the first round the numbers are inert
        expect_hand("Image3")
        click("Image3")
        expect_hand(number)             # the round has started: the numbers react
        click(number)
        expect_no_hand(number)          # the answer closed the round
        if game.poll() is not None:
            fail("the game ended early with status %s" % game.returncode)

        click("Image9")
        clicked = time.monotonic()
        try:
            status = game.wait(timeout=EXIT_SECONDS)
        except subprocess.TimeoutExpired:
            fail("the game still runs %.1f s after the exit click" % EXIT_SECONDS)
        if status != 0:
            fail("the game ended with status %d" % status)
        print("window %s, %dx%d at scale %g; ended with status 0 %.2f s after the exit click"
              % (window, size["Width"], size["Height"], scale, time.monotonic() - clicked))
    finally:
        if screen is not None:
            screen.close()
        if game is not None and game.poll() is None:
            game.kill()
            game.wait()
        server.terminate()
        try:
            server.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    main()
