#!/usr/bin/python3
# Orca itself listens to the play: every mark and unmark, every crossing, every box is spoken.
# Usage: heard_with_orca.py GAME SCENARIOS_JSON ORCA_LOG
import sys

from session import Session, fail, load_scenario, wait_for

SCENARIOS = ("refusals", "marks", "solution")
# Clicks a screen reader has no action for; the table says they change nothing.
NOT_ACTIONS = ("river", "log")
MARKED = "отмечено"
UNMARKED = "не отмечено"


def lines(log):
    return [line for line in log.split("\r\n") if line]


def told_between(names, marked_before, log_before, marked_after, log_after):
    """What the game tells between two states: the new log lines, or else the marks that changed."""
    if len(log_after) > len(log_before):
        return lines(log_after[len(log_before):])
    changed = ["%s: %s" % (name, MARKED if after else UNMARKED)
               for name, before, after in zip(names, marked_before, marked_after) if before != after]
    return [", ".join(changed)] if changed else []


def spoken_as(role, text):
    # Orca puts a full stop after a last word that ends in a letter or digit.
    return lambda u: u in (role + " " + text, role + " " + text + ".")


def main(game, table, orca_log):
    with Session(game, window_manager=True) as session:
        from screen_reader import Orca
        orca = Orca(session, orca_log)
        import pyatspi
        from tree import Game, states

        heard = []
        for name in SCENARIOS:
            scenario = load_scenario(table, name)
            game_process = session.start_game()
            g = Game()
            start = orca.wait_for_utterance(lambda u: u.startswith("Журнал ходов"), 30,
                                            start=len(orca.utterances()))
            if start is None:
                fail("%s: Orca never followed the focus into the log" % name)
            piece_names = [p.name for p in g.pieces()]
            marked, log = [False] * 6, ""
            position = start + 1

            def expect(matches, what, where):
                nonlocal position
                found = orca.wait_for_utterance(matches, start=position)
                if found is None:
                    fail("%s: Orca did not say %s; it said %r since" % (where, what, orca.utterances()[position:]))
                heard.append("%s: %s" % (where, orca.utterances()[found]))
                position = found + 1

            for number, step in enumerate(scenario["steps"], 1):
                where = "%s step %d (%s %s %d)" % (name, number, step["action"], step["target"], step["index"])
                if step["target"] in NOT_ACTIONS:
                    if step["marked"] != marked or step["log"] != log:
                        fail(where + ": a click with no action changes the game")
                    continue
                control = {"piece": lambda: g.pieces()[step["index"]], "boat": g.boat,
                           "help": g.help_button}[step["target"]]()
                g.press(control)
                for box in step["boxes"]:
                    for text in told_between(piece_names, marked, log, box["markedWhileOpen"], box["logWhileOpen"]):
                        expect(spoken_as("notification", text), repr(text) + " before the box", where)
                    marked, log = box["markedWhileOpen"], box["logWhileOpen"]
                    expect(spoken_as("alert", box["title"]), "the box " + repr(box["title"]), where)
                    first_line = box["prompt"].split("\r\n")[0]
                    expect(lambda u: u.startswith(first_line), "the prompt " + repr(first_line), where)
                    g.press(g.box_button(wait_for(g.box)))
                    if not wait_for(lambda: g.box() is None):
                        fail(where + ": the box did not close")
                for text in told_between(piece_names, marked, log, step["marked"], step["log"]):
                    expect(spoken_as("notification", text), repr(text), where)
                marked, log = step["marked"], step["log"]
                if pyatspi.STATE_FOCUSED not in states(g.log()):
                    fail(where + ": the log lost the focus")

            # The focus never left the log: Orca named no piece and no button of the window. The
            # box's OK is said too, and on a busy machine after the box has gone, without its name.
            moved = [u for u in orca.utterances()[start:]
                     if ("check box" in u or "push button" in u) and u not in ("OK push button.", "push button.")]
            if moved:
                fail("%s: Orca followed the focus away from the log: %r" % (name, moved))
            session.check_game(name)
            game_process.terminate()
            game_process.wait(timeout=10)
            session.processes.remove(game_process)

        # Banks, marks and the buttons' availability behind a box reach Orca as events of their
        # own, even though it says nothing of them.
        for event in ("object:state-changed:checked for [check box | Монстр 1]",
                      "object:state-changed:sensitive for [check box | Монстр 1]",
                      "object:property-change:accessible-description for [check box | Монстр 1]",
                      "object:property-change:accessible-description for [push button | Planet Express"):
            if event not in orca.log():
                fail("Orca never received %s" % event)
        print("\n".join(heard))
        print("Orca spoke %d expected utterances; slowest action call %.3f s; its log: %s"
              % (len(heard), g.slowest_action, orca_log))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: heard_with_orca.py GAME SCENARIOS_JSON ORCA_LOG")
    main(*sys.argv[1:])
