#!/usr/bin/python3
"""The game as a screen reader sees it on the desktop: the game runs in a real X window under its own Xvfb, with a
private D-Bus session and the AT-SPI registry, and this test reads its accessible tree as Orca would, through
pyatspi. The window holds a button for the start picture, each number and the exit picture, named as the child
sees them and enabled as the elements are; pressing a button through its accessible action is a click, and what it
changed on screen is told through the window's notification. The game's layout comes from layout_points (--points,
else CONTALINO_LAYOUT_POINTS, else the default build's); tools/xsession.py is found through PYTHONPATH, as ctest sets
it."""

import argparse
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing of a run is left behind in the source tree
import xsession  # noqa: E402  (after the setting above)

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
START = "PRONTI PER LA CATTURA!"
EXIT = "SONO STANCO! VADO A DORMIRE!"
NUMBERS = [str(k) for k in range(21)]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def private_session_bus():
    """A D-Bus session of the test's own, and the AT-SPI bus launched on it: the address, and the processes."""
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    address = daemon.stdout.readline().strip()
    if not address:
        daemon.kill()
        raise RuntimeError("dbus-daemon reported no address")
    env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return address, [launcher, daemon]


def buttons_and_notice(window):
    """The window's buttons by name, in their order, and its notification."""
    import pyatspi
    buttons = []
    notice = None
    for child in window:
        if child is None:
            continue
        if child.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            buttons.append(child)
        elif child.getRole() == pyatspi.ROLE_NOTIFICATION:
            notice = child
    return buttons, notice


def sensitive(accessible):
    import pyatspi
    accessible.clear_cache()
    return accessible.getState().contains(pyatspi.STATE_SENSITIVE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--points", default=xsession.LAYOUT_POINTS,
                        help="the layout_points program of the game's build")
    arguments = parser.parse_args()
    xsession.needs(programs=("Xvfb", "dbus-daemon", BUS_LAUNCHER), modules=("Xlib", "pyatspi"))
    layout = xsession.layout(arguments.points)

    address, services = private_session_bus()
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    try:
        import pyatspi
        accessibility = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        with xsession.screen(*(c * 2 for c in layout.client)) as screen, \
                xsession.game(screen, arguments.game, variables=accessibility) as running:
            game = running.process
            running.windows.wait(layout.caption)

            def game_window():
                for application in pyatspi.Registry.getDesktop(0):
                    if application is None or application.name != "contalino":
                        continue
                    for window in application:
                        if window is not None and window.name == layout.caption:
                            return window
                return None

            window = xsession.wait_for(game_window, "the game's window in the accessible tree")
            if window.description != "Contalino: sottrazioni sulla linea dei numeri":
                fail(f"the window is described as {window.description!r}")
            buttons, notice = xsession.wait_for(lambda: (lambda found: found if found[0] else None)(
                buttons_and_notice(window)), "the game's buttons")
            names = [button.name for button in buttons]
            if names != [START] + NUMBERS + [EXIT]:
                fail(f"the buttons are {names}")
            if notice is None:
                fail("the window has no notification for its news")
            states = [sensitive(button) for button in buttons]
            if states != [True] + [False] * 21 + [True]:
                fail(f"before the first round the buttons' states are {states}")
            for button in buttons:
                if button.queryAction().getName(0) != "Press":
                    fail(f"{button.name} offers {button.queryAction().getName(0)!r}, not Press")
                extents = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if extents.width <= 0 or extents.height <= 0:
                    fail(f"{button.name} has no place on the screen")

            # The start picture pressed through its action: a round is posed, the numbers act, the start rests.
            buttons[0].queryAction().doAction(0)
            xsession.wait_for(lambda: sensitive(buttons[1]), "the numbers to act after the start was pressed")
            if sensitive(buttons[0]):
                fail("the start picture still acts while an answer is awaited")
            notice.clear_cache()
            round_text = xsession.wait_for(lambda: (notice.clear_cache(), notice.name)[1], "the round's news")
            posed = re.fullmatch(r"(\d+) - (\d+)", round_text)
            if not posed:
                fail(f"the news of the round reads {round_text!r}")
            answer = int(posed.group(1)) - int(posed.group(2))
            buttons[1 + answer].queryAction().doAction(0)
            xsession.wait_for(lambda: sensitive(buttons[0]), "the start picture to act after the answer")
            expected = f"{posed.group(0)} = {answer}. PESCIOLINI CATTURATI: 1 SU 1"
            told = xsession.wait_for(lambda: (notice.clear_cache(), notice.name == expected)[1],
                                     f"the news {expected!r}", seconds=3)
            if not told:
                fail(f"the news of the answer reads {notice.name!r}")

            # The exit picture pressed through its action ends the game, as a click does.
            buttons[-1].queryAction().doAction(0)
            status = game.wait(timeout=xsession.WAIT_SECONDS)
            if status != 0:
                fail(f"the game ended with status {status}")
    finally:
        for service in services:
            xsession.stop(service)
    print("the accessible tree holds the game's 23 buttons and its news; pressing them plays a round")
    return 0


if __name__ == "__main__":
    sys.exit(main())
