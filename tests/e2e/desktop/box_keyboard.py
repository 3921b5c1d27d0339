#!/usr/bin/python3
"""A box keeps the keyboard whatever the player clicks behind it: with the refusal box open, a
click on a piece, the boat, the river, the log or a double click on help leaves the box the
active window, and Return, Escape and Space, pressed as on a keyboard, still close it; so does
the help box opened by a double click on help, whose second press lands on the window.
Usage: box_keyboard.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys
import time

from desktop import DOUBLE_CLICK_SECONDS, Display, Game, fail, load_table, wait_for

REFUSAL = "Так низзя..."
HELP = "Help"
KEYS = ("Return", "Escape", "space")


def active(display):
    return display.run("xdotool", "getactivewindow", check=False).strip()


def settled_on(display, window, seconds=5.0, steady=0.3):
    """Whether the window becomes the active one and stays so for a while: the window manager
    may hand the activation on once more after the click."""
    deadline = time.monotonic() + seconds
    since = None
    while time.monotonic() < deadline:
        if active(display) == window:
            since = since or time.monotonic()
            if time.monotonic() - since >= steady:
                return True
        else:
            since = None
        time.sleep(0.05)
    return False


def geometry(display, window):
    out = display.run("xdotool", "getwindowgeometry", "--shell", window)
    values = dict(line.split("=", 1) for line in out.split())
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def expect_uncovered(display, game, box, place, where, frame=40):
    """The click must land on the window, not on the box or its frame."""
    gx, gy, _, _ = geometry(display, game.window)
    bx, by, bw, bh = geometry(display, box)
    x, y = gx + place["x"], gy + place["y"]
    if bx - frame <= x < bx + bw + frame and by - frame <= y < by + bh + frame:
        fail(f"{where}: the box lies over the place clicked")


def click(display, game, place, count):
    display.run("xdotool", "mousemove", "--window", game.window, str(place["x"]), str(place["y"]),
                "click", "--repeat", str(count), "--delay", "80", "1")


def press_and_expect_closed(display, game, box, title, key, where):
    """The key as the keyboard sends it, to whichever window has the focus."""
    if not settled_on(display, box):
        fail(f"{where}: the box {title!r} is not the active window (the active one is "
             f"{'the game' if active(display) == game.window else active(display)})")
    display.run("xdotool", "key", key)
    wait_for(lambda: not display.windows_titled(title), f"{where}: {key} did not close the box {title!r}")


def main(program, path):
    places = load_table(path)["places"]
    # The box opens over the middle of the window: the places clicked lie above and below it.
    behind = [("piece", places["pieces"][5]["left"], 1), ("boat", places["boat"]["left"], 1),
              ("river", {"x": places["river"]["x"], "y": 40}, 1), ("log", places["log"], 1),
              ("help", places["help"], 2)]
    rounds = 0
    with Display() as display:
        game = Game(display, program, places)
        for key in KEYS:
            for name, place, count in behind:
                where = f"{key} after a {'double ' if count == 2 else ''}click on the {name}"
                # Ульвен Дорвик alone would leave two humans with three monsters.
                click(display, game, places["pieces"][0]["left"], 1)
                time.sleep(DOUBLE_CLICK_SECONDS)
                click(display, game, places["boat"]["left"], 1)
                box = display.wait_for_box(REFUSAL, where)
                time.sleep(DOUBLE_CLICK_SECONDS)
                expect_uncovered(display, game, box, place, where)
                click(display, game, place, count)
                press_and_expect_closed(display, game, box, REFUSAL, key, where)
                rounds += 1
            # Help's first click opens its box, the second press of the pair lands behind it.
            where = f"{key} after a double click on help that opened it"
            click(display, game, places["help"], 2)
            box = display.wait_for_box(HELP, where)
            press_and_expect_closed(display, game, box, HELP, key, where)
            rounds += 1
            time.sleep(DOUBLE_CLICK_SECONDS)
        game.close_and_expect_clean_exit()
    print(f"{rounds} boxes closed by their keys after a click behind them")


main(*sys.argv[1:3])
