#!/usr/bin/python3
"""Plays every shared scenario on the real desktop program, each from a new game, and after each
step checks the boxes' titles, the marks while a box is open, the log and the marks.
Usage: scenarios.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys
import time

from desktop import Display, Game, fail, load_table

# The frames a window manager puts around a window, at most, and the display's width.
FRAME_ROOM = 40
SCREEN_WIDTH = 1024


def geometry(display, window):
    shell = display.run("xdotool", "getwindowgeometry", "--shell", window).split()
    values = dict(line.split("=", 1) for line in shell)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def move_aside(display, box, game_window):
    """Moves a box off the game's window, as a player drags it away to see the board: where the
    window manager puts it depends on the box's size, which differs between Qt versions."""
    x, y, width, height = geometry(display, game_window)
    box_width = geometry(display, box)[2]
    if x + width + FRAME_ROOM + box_width <= SCREEN_WIDTH:
        place = (x + width + FRAME_ROOM, y)
    elif x - FRAME_ROOM - box_width >= 0:
        place = (x - FRAME_ROOM - box_width, y)
    else:
        place = (0, y + height + FRAME_ROOM)
    display.run("xdotool", "windowmove", "--sync", box, str(place[0]), str(place[1]))


def marks_after_redraw(game, right, expected):
    """The marks on the screen once the part of the window that the box left is drawn again."""
    deadline = time.monotonic() + 2
    seen = game.marks(right)
    while seen != expected and time.monotonic() < deadline:
        time.sleep(0.05)
        seen = game.marks(right)
    return seen


def main(program, path):
    table = load_table(path)
    steps = 0
    with Display() as display:
        for scenario in table["scenarios"]:
            game = Game(display, program, table["places"])
            shown_log = ""
            for number, step in enumerate(scenario["steps"], 1):
                where = f"{scenario['name']} step {number}"
                game.play(step)
                for box in step["boxes"]:
                    window = display.wait_for_box(box["title"], where)
                    # A refusal moves nothing and the win box shows after the crossing: either
                    # way the pieces stand where the step leaves them.
                    move_aside(display, window, game.window)
                    seen = marks_after_redraw(game, step["right"], box["markedWhileOpen"])
                    if seen != box["markedWhileOpen"]:
                        fail(f"{where}: marks while {box['title']!r} is open are {seen}")
                    display.close_box(window, box["title"], where)
                # Reading the log clicks it, which the table plays as a step of its own.
                if step["log"] != shown_log or step["target"] == "log":
                    game.expect_log(step["log"], where)
                    shown_log = step["log"]
                seen = game.marks(step["right"])
                if seen != step["marked"]:
                    fail(f"{where}: marks are {seen}, expected {step['marked']}")
                steps += 1
            game.close_and_expect_clean_exit()
    print(f"{len(table['scenarios'])} scenarios, {steps} steps passed")


main(*sys.argv[1:3])
