#!/usr/bin/python3
# Plays the shortest solution through accessibility actions alone and reads the play off the tree.
# Usage: play_by_actions.py GAME SCENARIOS_JSON
import sys

from session import Session, fail, load_scenario, wait_for


def view_text(text):
    return text.replace("\r\n", "\n")


def main(game, table):
    scenario = load_scenario(table, "solution")
    with Session(game) as session:
        session.start_game()
        # The bus must be up before the bindings are loaded: they connect on import.
        import pyatspi
        from tree import Game, LEFT_BANK, RIGHT_BANK, bank, role, role_name, states

        g = Game()

        # A clean tree: the river as one named picture, the lines left out, the log named, and
        # nothing but the log able to take the focus.
        named = (pyatspi.ROLE_IMAGE, pyatspi.ROLE_TEXT)
        shape = sorted((role(c), c.name if role(c) in named else "") for c in g.controls())
        expected = sorted([(pyatspi.ROLE_IMAGE, "Река"), (pyatspi.ROLE_TEXT, "Журнал ходов")]
                          + [(pyatspi.ROLE_PUSH_BUTTON, "")] * 2 + [(pyatspi.ROLE_NOTIFICATION, "")] * 4
                          + [(pyatspi.ROLE_CHECK_BOX, "")] * 6)
        if shape != expected:
            shown = lambda pairs: [(role_name(r), n) for r, n in pairs]
            fail("the window's tree is %r, not %r" % (shown(shape), shown(expected)))
        focusable = [c.name for c in g.controls() if pyatspi.STATE_FOCUSABLE in states(c)]
        if focusable != ["Журнал ходов"]:
            fail("these can take the focus: %r" % focusable)

        def marks():
            return [pyatspi.STATE_CHECKED in states(p) for p in g.pieces()]

        def banks():
            return [bank(p) for p in g.pieces()], bank(g.boat())

        def bank_words(right):
            return RIGHT_BANK if right else LEFT_BANK

        def reads(step):
            return (marks() == step["marked"]
                    and banks() == ([bank_words(r) for r in step["right"]], bank_words(step["boatRight"]))
                    and g.log_text() == view_text(step["log"]))

        def buttons():
            return g.pieces_and_buttons()

        for number, step in enumerate(scenario["steps"], 1):
            where = "step %d (%s %s %d)" % (number, step["action"], step["target"], step["index"])
            if step["target"] not in ("piece", "boat"):
                fail(where + ": only pieces and the boat act")
            control = g.at(step["x"], step["y"])
            if step["target"] == "piece" and control != g.pieces()[step["index"]]:
                fail(where + ": the control at the click is %r" % control.name)
            if step["target"] == "boat" and control != g.boat():
                fail(where + ": the control at the click is %r, not the boat" % control.name)
            g.press(control)

            for expected in step["boxes"]:
                box = wait_for(g.box)
                if not box:
                    fail(where + ": no box %r" % expected["title"])
                if box.name != expected["title"]:
                    fail(where + ": box %r, expected %r" % (box.name, expected["title"]))
                if view_text(expected["prompt"]) not in g.box_texts(box):
                    fail(where + ": the box says %r" % g.box_texts(box))
                if marks() != expected["markedWhileOpen"] or g.log_text() != view_text(expected["logWhileOpen"]):
                    fail(where + ": the window changed behind the box")
                available = [b.name for b in buttons() if pyatspi.STATE_SENSITIVE in states(b)
                             or pyatspi.STATE_ENABLED in states(b)]
                if available:
                    fail(where + ": behind the box these still say they are enabled: %r" % available)
                # Actions behind the box answer at once and do nothing; the focus stays in the box.
                g.press(g.boat())
                g.press(g.pieces()[0])
                g.press(g.log(), "SetFocus")
                if pyatspi.STATE_FOCUSED in states(g.log()) or pyatspi.STATE_ACTIVE not in states(box):
                    fail(where + ": the focus went behind the box")
                if marks() != expected["markedWhileOpen"] or g.log_text() != view_text(expected["logWhileOpen"]):
                    fail(where + ": the window changed behind the box")
                g.press(g.box_button(box))
                if not wait_for(lambda: g.box() is None):
                    fail(where + ": the box %r did not close" % expected["title"])
            if not wait_for(lambda: reads(step)):
                fail("%s: the tree reads marks %r, banks %r, log %r; expected marks %r, right %r, boat right %r, log %r"
                     % (where, marks(), banks(), g.log_text(), step["marked"], step["right"], step["boatRight"],
                        view_text(step["log"])))
            if g.box() is not None:
                fail(where + ": a box is open that the table does not expect")
            if not all(pyatspi.STATE_SENSITIVE in states(b) for b in buttons()):
                fail(where + ": a button still says it is unavailable")

        print("played %d steps by accessibility actions; slowest action call %.3f s"
              % (len(scenario["steps"]), g.slowest_action))
        session.check_game("after play")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: play_by_actions.py GAME SCENARIOS_JSON")
    main(sys.argv[1], sys.argv[2])
