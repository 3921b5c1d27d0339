#!/usr/bin/python3
"""Plays every shared scenario on the real desktop program, each from a new game, and after each
step checks the boxes' titles, the marks while a box is open, the log, the marks, and the whole
client area against the reference composed from the pictures (also while a button is held).
Usage: scenarios.py PATH-TO-DORVIKS SCENARIOS.JSON [SCALE]"""
import os
import sys
import time

from desktop import Display, Game, fail, load_table

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from frames.compare import FrameCheck  # noqa: E402
from frames.reference import Look, look_after, look_while_held  # noqa: E402

# The frames a window manager puts around a window, at most.
FRAME_ROOM = 40


def geometry(display, window):
    shell = display.run("xdotool", "getwindowgeometry", "--shell", window).split()
    values = dict(line.split("=", 1) for line in shell)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def move_aside(display, box, game_window):
    """Moves a box off the game's window, as a player drags it away to see the board: where the
    window manager puts it depends on the box's size, which differs between Qt versions."""
    x, y, width, height = geometry(display, game_window)
    box_width = geometry(display, box)[2]
    screen_width = int(display.run("xdotool", "getdisplaygeometry").split()[0])
    if x + width + FRAME_ROOM + box_width <= screen_width:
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


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../assets")
# Qt reads the ground with libjpeg-turbo, as Pillow does: the same pixels.
JPEG_TOLERANCE = 0


def check_frame(frames, game, look, where):
    failure = frames.check(game.grab, look, where)
    if failure:
        fail(failure)


def main(program, path, scale="1"):
    table = load_table(path)
    scale = int(scale)
    frames = FrameCheck(ASSETS, scale, "pixels", JPEG_TOLERANCE, "desktop")
    steps = 0
    with Display(scale) as display:
        for scenario in table["scenarios"]:
            game = Game(display, program, table["places"])
            look = Look()
            check_frame(frames, game, look, f"{scenario['name']} at the start")
            shown_log = ""
            for number, step in enumerate(scenario["steps"], 1):
                where = f"{scenario['name']} step {number}"
                if step["action"] == "hold":
                    game.hold(step)
                    check_frame(frames, game, look_while_held(look, step), where + " while held")
                    game.release()
                else:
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
                look = look_after(step)
                game.rest()
                check_frame(frames, game, look, where)
                steps += 1
            game.close_and_expect_clean_exit()
    print(f"{len(table['scenarios'])} scenarios, {steps} steps passed at scale {scale}")
    print(frames.summary())


main(*sys.argv[1:4])
