#!/usr/bin/python3
"""A run-time error in a handler under Wine, forced by the test build's seam on the help button:
the game shows the Russian box of the error, ends with status 70 once it is closed, and neither
crashes nor shows the help. Usage: run_time_error.py --wine WINE --game DORVIKS_FAULT_SEAM.EXE
--probe PROBE.EXE --assets DIR"""
import subprocess

from wine import Game, Session, arguments, fail, wait_for

TITLE = "Ошибка выполнения"
STATUS = 70


def main():
    args = arguments()
    session = Session(args.wine)
    try:
        game = Game(session, args.game)
        game.click(356, 20)
        box = wait_for(lambda: session.windows_titled(TITLE), f"no box titled {TITLE!r}", 30)[0]
        if session.windows_titled("Help"):
            fail("the help box showed after the error")
        session.run("xdotool", "windowactivate", "--sync", box, check=False)
        session.run("xdotool", "key", "Return")
        try:
            status = game.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the program still runs after the error's box was closed")
        if status != STATUS:
            fail(f"the program ended with status {status}, expected {STATUS}")
    finally:
        session.close()
    print("the run-time error passed under Wine")


if __name__ == "__main__":
    main()
