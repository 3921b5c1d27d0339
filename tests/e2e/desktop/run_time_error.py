#!/usr/bin/python3
"""A run-time error in a handler, forced by the test build's seam on the help button: the game
shows the Russian box of the error, tells the failure on standard error, and ends with status 70
once the box is closed; it neither crashes nor shows the help.
Usage: run_time_error.py PATH-TO-DORVIKS-FAULT-SEAM SCENARIOS.JSON"""
import sys

from desktop import Display, Game, fail, load_table, wait_for

TITLE = "Ошибка выполнения"
STATUS = 70


def main(program, path):
    table = load_table(path)
    with Display() as display:
        game = Game(display, program, table["places"])
        help_place = table["places"]["help"]
        game.click(help_place["x"], help_place["y"])
        box = display.wait_for_box(TITLE, "the forced error")
        if display.windows_titled("Help"):
            fail("the help box showed after the error")
        display.close_box(box, TITLE, "the forced error")
        wait_for(lambda: game.process.poll() is not None, "the program still runs after the error's box")
        if game.process.returncode != STATUS:
            fail(f"exit status {game.process.returncode}, expected {STATUS}")
        game.err.seek(0)
        told = game.err.read().decode(errors="replace")
        if "dorviks: run-time error: BorderStyle 2" not in told:
            fail(f"standard error reads {told!r}")
    print("1 passed, 0 failed")


main(*sys.argv[1:3])
