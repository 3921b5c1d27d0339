#!/usr/bin/python3
"""Closing the window ends the program at once, with status 0 and nothing printed, also while a
message box waits for the player and right behind a click.
Usage: close_anytime.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys

from desktop import Display, Game, load_table, scenario


def play_until_box(game, display, steps, title):
    """Plays the steps up to the first that shows the box titled title, and waits for it."""
    for number, step in enumerate(steps, 1):
        game.play(step)
        if any(box["title"] == title for box in step["boxes"]):
            display.wait_for_box(title, f"step {number}")
            return
    raise AssertionError(f"no step shows {title!r}")


def main(program, path):
    table = load_table(path)
    with Display() as display:
        for name, title in (("marks", "Help"), ("refusals", "Так низзя..."), ("solution", "Поздравляю!!!")):
            game = Game(display, program, table["places"])
            play_until_box(game, display, scenario(table, name)["steps"], title)
            game.close_and_expect_clean_exit()

        # The close request queued right behind a crossing's clicks.
        game = Game(display, program, table["places"])
        for step in scenario(table, "solution")["steps"][:2]:
            display.run("xdotool", "mousemove", "--window", game.window, str(step["x"]), str(step["y"]), "click", "1")
        game.close_and_expect_clean_exit()
    print("4 passed, 0 failed")


main(*sys.argv[1:3])
