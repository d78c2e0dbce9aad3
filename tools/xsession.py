"""The game under a private X server, seen and driven from outside as a player would: the server itself, the game
started and stopped on it, the game's window found as it is mapped, real pointer moves and clicks (XTEST), the
pointer's image (XFIXES), the window's pixels; and the game's layout as layout_points prints it. Shared by the
real-window tests, the picture tests, the benchmarks and tools/screenshot; everything X goes through python-xlib.

Importable where tools/ is on PYTHONPATH: ctest sets it for the tests, and tools/screenshot lies beside it."""

import contextlib
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

try:
    from Xlib import X, display as xdisplay
    from Xlib.ext import xtest
except ImportError:  # a test says so with needs(); nothing else runs without it
    X = xdisplay = xtest = None

SKIPPED = 77          # the exit status that ctest counts as a skip
WAIT_SECONDS = 10.0   # for the server, a window, or a change on screen to appear
POLL_SECONDS = 0.0005
# The game's environment keeps none of the caller's toolkit settings, and no other display to reach.
DROPPED_VARIABLES = ("WAYLAND_DISPLAY", "WAYLAND_SOCKET")
# The layout_points program: where ctest says it is, else the default build's.
LAYOUT_POINTS = Path(os.environ.get("CONTALINO_LAYOUT_POINTS")
                     or Path(__file__).resolve().parent.parent / "build" / "layout_points")


def needs(programs=(), modules=()):
    """Leaves with the skip status and one line when a program or Python module a test needs is missing."""
    missing = [name for name in programs if shutil.which(name) is None]
    missing += [f"Python module {name}" for name in modules if importlib.util.find_spec(name) is None]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIPPED)


def wait_for(condition, what, seconds=WAIT_SECONDS, poll_seconds=POLL_SECONDS):
    """The first true value the condition gives; TimeoutError naming what was awaited if none comes in time."""
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {seconds:g} s waiting for {what}")
        time.sleep(poll_seconds)


def stop(process):
    """Ends a process that may still run: asked first, then killed if it does not end in time."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@contextlib.contextmanager
def xvfb(width, height):
    """A private X server with one black screen of width x height, 24 bits deep, for the block: its display name."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                               "-nolisten", "tcp", "-noreset", "-br"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb reported no display")
        yield ":" + number
    finally:
        stop(server)


@contextlib.contextmanager
def game_environment(display, scale=None):
    """The environment for the game on the display: the X platform, the screen scale if given, none of the
    caller's toolkit settings, and a runtime folder of its own for the block."""
    runtime = tempfile.mkdtemp(prefix="contalino-xdg-")
    os.chmod(runtime, 0o700)
    env = {key: value for key, value in os.environ.items()
           if not key.startswith("QT_") and key not in DROPPED_VARIABLES}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    if scale is not None:
        env["QT_SCALE_FACTOR"] = f"{scale:g}"
    try:
        yield env
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


class Windows:
    """The top-level windows mapped on the screen, watched from before a program starts so that none is missed."""

    def __init__(self, connection):
        self.connection = connection
        self.root = connection.screen().root
        self.mapped = []
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        connection.sync()

    def poll(self, caption=None):
        """The first window mapped so far, or the first with exactly this caption; None yet. Never waits."""
        while self.connection.pending_events():
            event = self.connection.next_event()
            if event.type == X.MapNotify and not event.override:
                self.mapped.append(event.window)
        for window in self.mapped:
            if caption is None or window.get_wm_name() == caption:
                return window
        return None

    def wait(self, caption=None, seconds=WAIT_SECONDS):
        """The window once mapped (with exactly this caption, if given)."""
        what = "a window" if caption is None else f"the window titled exactly {caption!r}"
        return wait_for(lambda: self.poll(caption), what, seconds)

    def close(self):
        self.root.change_attributes(event_mask=0)
        self.connection.sync()
        while self.connection.pending_events():
            self.connection.next_event()
        self.mapped = []


@contextlib.contextmanager
def connection(display):
    """A connection to the display, with its XTEST and XFIXES extensions, for the block."""
    opened = xdisplay.Display(display)
    try:
        opened.xfixes_query_version()
        yield opened
    finally:
        opened.close()


@dataclass(frozen=True)
class Screen:
    """A private X server for the game: its display name, a connection to it, and the game's environment there."""

    display: str
    connection: object
    env: dict


@contextlib.contextmanager
def screen(width, height, scale=None):
    """A private X server with a screen of width x height, connected, with the game's environment (at the screen
    scale, if given), for the block."""
    with xvfb(width, height) as display, connection(display) as opened, game_environment(display, scale) as env:
        yield Screen(display, opened, env)


@dataclass(frozen=True)
class Running:
    """A program started on a private screen, the windows mapped since just before it started, and the moment it was
    started (time.perf_counter())."""

    process: subprocess.Popen
    windows: Windows
    started: float


@contextlib.contextmanager
def game(on, program, scale=None, variables=None, quiet=False):
    """The program started on the screen for the block, in the screen's environment, at the screen scale if given and
    with the variables added; its output dropped if quiet. Leaving the block ends it if it still runs (asked first,
    then killed) and stops watching the windows."""
    env = dict(on.env)
    if scale is not None:
        env["QT_SCALE_FACTOR"] = f"{scale:g}"
    env.update(variables or {})
    windows = Windows(on.connection)
    output = subprocess.DEVNULL if quiet else None
    started = time.perf_counter()
    process = subprocess.Popen([str(program)], env=env, stdout=output, stderr=output)
    try:
        yield Running(process, windows, started)
    finally:
        windows.close()
        stop(process)


def client_area(connection, window):
    """The window's inside on the screen: (left, top, width, height) in device pixels."""
    geometry = window.get_geometry()
    origin = connection.screen().root.translate_coords(window, 0, 0)
    return origin.x, origin.y, geometry.width, geometry.height


def move(connection, x, y):
    """The pointer moved to a point of the screen, as a real mouse moves it."""
    xtest.fake_input(connection, X.MotionNotify, x=int(x), y=int(y))
    connection.sync()


def click(connection, button=1):
    """A press and release of the mouse button where the pointer is."""
    xtest.fake_input(connection, X.ButtonPress, button)
    xtest.fake_input(connection, X.ButtonRelease, button)
    connection.sync()


def cursor(connection):
    """The pointer's image as the server shows it now: (width, height, hotspot x, hotspot y)."""
    image = connection.xfixes_get_cursor_image(None)
    return image.width, image.height, image.xhot, image.yhot


def pixels(window, left, top, width, height):
    """The window's pixels in a rectangle, as the server's 32-bit BGRX bytes."""
    image = window.get_image(int(left), int(top), int(width), int(height), X.ZPixmap, 0xFFFFFFFF)
    if image.depth != 24 or len(image.data) != int(width) * int(height) * 4:
        raise RuntimeError(f"unexpected pixel layout: depth {image.depth}, {len(image.data)} bytes")
    return image.data


@dataclass(frozen=True)
class Element:
    """A label or picture of the game's layout, in logical pixels."""

    name: str
    centre: tuple
    rect: tuple        # left, top, width, height
    picture: str       # empty for a label
    cursor: str        # the cursor picture its design names; empty for none


@dataclass(frozen=True)
class Layout:
    """The game's layout as layout_points prints it from the game's own layout table."""

    client: tuple      # width, height
    background: str
    caption: str
    elements: dict     # name: Element

    def centre(self, name):
        return self.elements[name].centre

    def rect(self, name):
        return self.elements[name].rect


def layout(tool=None):
    """Runs layout_points (its path; LAYOUT_POINTS if none is given) and reads what it prints."""
    lines = subprocess.run([str(tool or LAYOUT_POINTS)], capture_output=True, text=True, check=True).stdout.splitlines()
    _, width, height, background, caption = lines[0].split(None, 4)
    elements = {}
    for line in lines[1:]:
        name, *numbers, picture, cursor_picture = line.split()
        cx, cy, left, top, w, h = (int(value) for value in numbers)
        elements[name] = Element(name, (cx, cy), (left, top, w, h), "" if picture == "-" else picture,
                                 "" if cursor_picture == "-" else cursor_picture)
    return Layout((int(width), int(height)), "" if background == "-" else background, caption, elements)
