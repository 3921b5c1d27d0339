#!/usr/bin/python3
# Orca with a player who clicks: after a click, Orca reads the line of the focused text at its
# caret whatever was clicked, and a crossing moves the log's caret. Every crossing of the
# solution made by mouse is heard with its words, and Orca never calls the log's line blank.
# Usage: heard_by_mouse.py GAME SCENARIOS_JSON ORCA_LOG
import json
import subprocess
import sys

from session import GAME_TITLE, Session, fail, load_scenario, wait_for

BLANK = ("blank", "blank.")


def main(game, table, orca_log):
    with open(table, encoding="utf-8") as f:
        places = json.load(f)["places"]
    steps = load_scenario(table, "solution")["steps"]
    with Session(game, window_manager=True) as session:
        import pyatspi
        from screen_reader import Orca, said
        orca = Orca(session, orca_log)
        session.start_game()
        start = orca.wait_for_utterance(lambda u: u.startswith("Журнал ходов"), 30)
        if start is None:
            fail("Orca never followed the focus into the log")
        found = lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % GAME_TITLE],
                                       capture_output=True, text=True).stdout.split()
        window = wait_for(found)[0]
        position, heard = start + 1, []
        for number, step in enumerate(steps, 1):
            if step["boxes"]:
                break
            subprocess.run(["xdotool", "mousemove", "--window", window, str(step["x"]), str(step["y"]),
                            "click", "1"], check=True)
            for text in step["told"]:
                told = orca.wait_for(said(pyatspi.ROLE_NOTIFICATION, text), start=position)
                if told is None:
                    fail("step %d: Orca did not say %r; it said %r" % (number, text, orca.utterances()[position:]))
                spoken = orca.utterances()[position:told + 1]
                if any(u in BLANK for u in spoken):
                    fail("step %d: Orca said %r" % (number, spoken))
                heard.append("step %d: %s" % (number, " | ".join(spoken)))
                position = told + 1
            session.check_game("step %d" % number)
        print("\n".join(heard))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: heard_by_mouse.py GAME SCENARIOS_JSON ORCA_LOG")
    main(*sys.argv[1:])
