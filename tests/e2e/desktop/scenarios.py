#!/usr/bin/python3
"""Plays every shared scenario on the real desktop program, each from a new game, and after each
step checks the boxes' titles, the marks while a box is open, the log and the marks.
Usage: scenarios.py PATH-TO-DORVIKS SCENARIOS.JSON"""
import sys

from desktop import Display, Game, fail, load_table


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
                    seen = game.marks(step["right"])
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
