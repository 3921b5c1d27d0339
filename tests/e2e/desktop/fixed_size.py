#!/usr/bin/python3
"""The window and its boxes keep their size and their title bar whatever the window manager is
asked, as a task bar or a key binding asks it: full screen, maximized, maximized one way. The
window manager (openbox) lists full screen among the allowed actions of every normal window,
fixed size or not; the game's windows leave that state again at once.
Usage: fixed_size.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys

from desktop import Display, Game, fail, load_table
from harness import poll

ASKED = (("fullscreen",), ("maximized_vert", "maximized_horz"), ("maximized_horz",))
ENLARGED = ("_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")


def looks(display, window):
    """The window's state, its client size and its frame's title bar height."""
    state = display.run("xprop", "-id", window, "_NET_WM_STATE")
    extents = display.run("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[-1].split(",")
    info = display.run("xwininfo", "-id", window)
    size = tuple(int(info.split(k + ":")[1].split()[0]) for k in ("Width", "Height"))
    title_bar = int(extents[2]) if len(extents) == 4 else 0
    return [s for s in ENLARGED if s in state], size, title_bar


def check(display, window, name):
    before = looks(display, window)
    if before[0] or before[2] == 0:
        fail(f"{name}: at the start the state is {before[0]}, the title bar {before[2]} pixels")
    for states in ASKED:
        display.run("wmctrl", "-i", "-r", window, "-b", "add," + ",".join(states))
        # Seen by the window manager first, then undone by the game.
        if not poll(lambda: looks(display, window) == before, seconds=5):
            fail(f"{name} asked for {' and '.join(states)}: state, size and title bar are "
                 f"{looks(display, window)}, not {before}")


def main(program, path):
    places = load_table(path)["places"]
    with Display() as display:
        game = Game(display, program, places)
        check(display, game.window, "the window")
        game.click(places["help"]["x"], places["help"]["y"])
        box = display.wait_for_box("Help", "help")
        check(display, box, "the help box")
        display.close_box(box, "Help", "help")
        game.close_and_expect_clean_exit()
    print(f"{2 * len(ASKED)} requests to enlarge a window undone")


main(*sys.argv[1:3])
