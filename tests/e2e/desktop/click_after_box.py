#!/usr/bin/python3
"""A click right after a box closes is a click: with the refusal box open the player clicks a
piece behind it (the box keeps that click from the window), closes the box with Return and at
once clicks the piece again, within the double-click interval of the first click. Qt pairs two
presses by time and place alone, so the second became the second press of a double click, which
the game takes as no click, and the piece stayed unmarked. A double click there instead toggles
the mark once.
Usage: click_after_box.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys
import time

from desktop import DOUBLE_CLICK_SECONDS, Display, Game, fail, load_table, wait_for

REFUSAL = "Так низзя..."
# Qt's double-click interval, unless the desktop sets another: the whole sequence must fit in it.
INTERVAL = 0.4
ATTEMPTS = 5


def open_refusal(display, game, places):
    # Ульвен Дорвик alone would leave two humans with three monsters.
    game.click(places["pieces"][0]["left"]["x"], places["pieces"][0]["left"]["y"])
    game.click(places["boat"]["left"]["x"], places["boat"]["left"]["y"])
    return display.wait_for_box(REFUSAL, "the refusal")


def refusal_shown(display):
    return display.run("xdotool", "search", "--onlyvisible", "--name", "^%s$" % REFUSAL, check=False).split()


def click_behind_close_and_click(display, game, box, place, count):
    """Seconds from the click behind the box to the click after it."""
    at = [str(place["x"]), str(place["y"])]
    began = time.monotonic()
    display.run("xdotool", "mousemove", "--window", game.window, *at, "click", "1")
    wait_for(lambda: display.run("xdotool", "getactivewindow", check=False).strip() == box,
             "the box did not keep the keyboard", seconds=5)
    display.run("xdotool", "key", "Return")
    wait_for(lambda: not refusal_shown(display), "Return did not close the box", seconds=5)
    display.run("xdotool", "mousemove", "--window", game.window, *at,
                "click", "--repeat", str(count), "--delay", "60", "1")
    return time.monotonic() - began


def main(program, path):
    places = load_table(path)["places"]
    piece = places["pieces"][1]["left"]
    checked = 0
    with Display() as display:
        game = Game(display, program, places)
        for name, count in (("a click", 1), ("a double click", 2)):
            for _ in range(ATTEMPTS):
                box = open_refusal(display, game, places)
                time.sleep(DOUBLE_CLICK_SECONDS)
                took = click_behind_close_and_click(display, game, box, piece, count)
                time.sleep(0.3)
                marked = game.marks([False] * 6)[1]
                # Unmarked again for the next attempt, as a separate click.
                if marked:
                    time.sleep(DOUBLE_CLICK_SECONDS)
                    game.click(piece["x"], piece["y"])
                time.sleep(DOUBLE_CLICK_SECONDS)
                if took >= INTERVAL - 0.05:
                    continue
                if not marked:
                    fail(f"{name} {took:.3f} s after the click behind the box left Тошен Дорвик unmarked")
                checked += 1
                break
            else:
                fail(f"{name}: the machine is too busy to click within {INTERVAL} s of the click behind the box")
        game.close_and_expect_clean_exit()
    print(f"{checked} clicks right after a box closed each marked the piece once")


main(*sys.argv[1:3])
