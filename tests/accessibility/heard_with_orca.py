#!/usr/bin/python3
# Orca itself listens to the play: every mark and unmark, every crossing with its bank, every
# refusal, box and win is spoken in the game's words; flat review reads each piece with its bank;
# flat review's left click (KP_Divide) on a piece is one click, heard once; a mark and a crossing
# close together are both spoken, in order.
# Usage: heard_with_orca.py GAME SCENARIOS_JSON ORCA_LOG
import re
import subprocess
import sys
import time

from session import Session, fail, load_scenario, wait_for

SCENARIOS = ("refusals", "marks", "solution")
# Clicks a screen reader has no action for; the table says they change nothing.
NOT_ACTIONS = ("river", "log")
# Two announcements this close together must both be heard.
CLOSE_SECONDS = 0.3


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def flat_review(orca, g, last_step, heard):
    """Goes over the window item by item in flat review, as a player finds out where all stand:
    each piece and the boat are heard with the bank the last step left them on."""
    from tree import LEFT_BANK, RIGHT_BANK
    bank = lambda right: RIGHT_BANK if right else LEFT_BANK
    names = [p.name.rsplit(", ", 1)[0] for p in g.pieces()]
    wanted = {"%s, %s" % (n, bank(r)) for n, r in zip(names, last_step["right"])}
    wanted.add("%s, %s" % (g.boat().name.rsplit(", ", 1)[0], bank(last_step["boatRight"])))
    start = len(orca.utterances())
    # KP_Up reads the line of the focus and enters flat review; KP_Home reads the line above,
    # from the log up to the boat's row.
    pending = set(wanted)
    for name in ["KP_Up"] + ["KP_Home"] * 20:
        if not pending:
            break
        before = len(orca.utterances())
        key(name)
        orca.wait_for_utterance(lambda u: True, 3, start=before)
        for u in orca.utterances()[start:]:
            pending = {w for w in pending if w not in u}
            # A bank the piece does not stand on is a fault, whatever else is said.
            for n, r in zip(names, last_step["right"]):
                if "%s, %s" % (n, bank(not r)) in u:
                    fail("flat review: Orca read %r" % u)
    if pending:
        fail("flat review: Orca never read %r; it read %r" % (sorted(pending), orca.utterances()[start:]))
    heard.append("flat review: " + " | ".join(orca.utterances()[start:]))
    flat_review_click(orca, g, last_step, heard)


def flat_review_click(orca, g, last_step, heard):
    """Flat review moved down from the boat's row to the highest piece on the boat's bank, and
    its left click pressed there: one mark, heard once, as of one click of the mouse."""
    import pyatspi
    from screen_reader import said
    from tree import states
    pieces = g.pieces()
    index = min(i for i, right in enumerate(last_step["right"]) if right == last_step["boatRight"])
    name = pieces[index].name.rsplit(", ", 1)[0]
    start = len(orca.utterances())
    # KP_Up reads the line flat review is on, KP_Page_Up (KP_9) the next one down.
    for move in ["KP_Up"] + ["KP_Page_Up"] * 8:
        before = len(orca.utterances())
        key(move)
        found = orca.wait_for_utterance(lambda u: True, 3, start=before)
        if found is not None and pieces[index].name in orca.utterances()[found]:
            break
    else:
        fail("flat review click: Orca never read %r; it read %r" % (pieces[index].name, orca.utterances()[start:]))
    text = name + ", отмечено"
    position = len(orca.utterances())
    key("KP_Divide")
    # Orca 43 clicks by the pointer seconds later, once the key's round trip through the AT-SPI
    # registry has timed out; Orca 48 by the check box's action at once.
    found = orca.wait_for(said(pyatspi.ROLE_NOTIFICATION, text), seconds=30, start=position)
    if found is None:
        fail("flat review click: Orca did not say %r; it said %r" % (text, orca.utterances()[position:]))
    heard.append("flat review click: " + " | ".join(orca.utterances()[position:found + 1]))
    # Orca may speak the announcement before the state's change has reached this client.
    if not wait_for(lambda: pyatspi.STATE_CHECKED in states(pieces[index]), 5):
        fail("flat review click: %r is not marked" % name)
    orca.wait_for_quiet()
    spoken = orca.utterances()[start:]
    times = sum(1 for i in range(len(spoken)) if said(pyatspi.ROLE_NOTIFICATION, text)(spoken, i))
    if times != 1 or any(name + ", не отмечено" in u for u in spoken):
        fail("flat review click: Orca said %r %d times: %r" % (text, times, spoken))

def close_together(session, orca, heard):
    """A mark and the crossing it makes, pressed within CLOSE_SECONDS: both are spoken, in order."""
    import pyatspi
    from screen_reader import said
    from tree import Game
    # Counted before the game starts: Orca may follow the focus before the game is on the bus.
    before = len(orca.utterances())
    game_process = session.start_game()
    g = Game()
    start = orca.wait_for_utterance(lambda u: u.startswith("Журнал ходов"), 30, start=before)
    if start is None:
        fail("close together: Orca never followed the focus into the log")
    pieces = g.pieces()
    began = time.monotonic()
    g.press(pieces[3])
    g.press(pieces[4])
    took = time.monotonic() - began
    if took > CLOSE_SECONDS:
        fail("close together: the two presses took %.3f s, the machine is too busy to tell" % took)
    position = start + 1
    for text in ("Монстр 1, отмечено", "Монстр 1 и Монстр 2 — на правом берегу"):
        found = orca.wait_for(said(pyatspi.ROLE_NOTIFICATION, text), start=position)
        if found is None:
            fail("close together: Orca did not say %r after the earlier; it said %r"
                 % (text, orca.utterances()[position:]))
        heard.append("close together (%.3f s): %s" % (took, orca.utterances()[found]))
        position = found + 1
    session.check_game("close together")
    game_process.terminate()
    game_process.wait(timeout=10)
    session.processes.remove(game_process)


def main(game, table, orca_log):
    with Session(game, window_manager=True) as session:
        from screen_reader import Orca, role_word, said
        orca = Orca(session, orca_log)
        import pyatspi
        from tree import Game, states

        heard = []
        for name in SCENARIOS:
            scenario = load_scenario(table, name)
            before = len(orca.utterances())
            game_process = session.start_game()
            g = Game()
            start = orca.wait_for_utterance(lambda u: u.startswith("Журнал ходов"), 30, start=before)
            if start is None:
                fail("%s: Orca never followed the focus into the log" % name)
            marked, log = [False] * 6, ""
            position = start + 1

            def expect(matches, what, where):
                nonlocal position
                found = orca.wait_for(matches, start=position)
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
                    # What is told before a box Orca 43 says before the box; Orca 48 says the
                    # box first, for it takes a window's events before others that came with them.
                    first_line = box["prompt"].split("\r\n")[0]
                    group = position
                    ends = []
                    for text in box["toldBefore"]:
                        position = group
                        expect(said(pyatspi.ROLE_NOTIFICATION, text), repr(text) + " with the box", where)
                        ends.append(position)
                    position = group
                    expect(said(pyatspi.ROLE_ALERT, box["title"]), "the box " + repr(box["title"]), where)
                    expect(lambda spoken, i: spoken[i].startswith(first_line), "the prompt " + repr(first_line), where)
                    position = max(ends + [position])
                    marked, log = box["markedWhileOpen"], box["logWhileOpen"]
                    g.press(g.box_button(wait_for(g.box)))
                    if not wait_for(lambda: g.box() is None):
                        fail(where + ": the box did not close")
                for text in step["told"]:
                    expect(said(pyatspi.ROLE_NOTIFICATION, text), repr(text), where)
                marked, log = step["marked"], step["log"]
                if pyatspi.STATE_FOCUSED not in states(g.log()):
                    fail(where + ": the log lost the focus")

            # The focus never left the log: Orca named no piece and no button of the window. The
            # box's OK is said too, and on a busy machine after the box has gone, without its name.
            check_box, button = role_word(pyatspi.ROLE_CHECK_BOX), role_word(pyatspi.ROLE_PUSH_BUTTON)
            moved = [u for u in orca.utterances()[start:]
                     if (check_box in u or button in u) and u not in ("OK %s." % button, button + ".")]
            if moved:
                fail("%s: Orca followed the focus away from the log: %r" % (name, moved))
            session.check_game(name)
            if name == "refusals":
                flat_review(orca, g, scenario["steps"][-1], heard)
            # The game ends once Orca has read what it shows: on a busy machine Orca was seen still
            # reading the ended game when the next one started, and then said nothing of its focus.
            orca.wait_for_quiet()
            game_process.terminate()
            game_process.wait(timeout=10)
            session.processes.remove(game_process)

        close_together(session, orca, heard)

        # Banks, marks and the buttons' availability behind a box reach Orca as events of their
        # own, even though it says nothing of them. Its log names the object after the event,
        # "[check box | NAME" in Orca 43 and "[check box: 'NAME" in Orca 48.
        received = set(re.findall(r"(object:[\w:-]+) for \[[^]|:]+(?: \| |: ')([^]']*)", orca.log()))
        for event, name in (("object:state-changed:checked", "Монстр 1, "),
                            ("object:state-changed:sensitive", "Монстр 1, "),
                            ("object:property-change:accessible-name", "Монстр 1, правый берег"),
                            ("object:property-change:accessible-name", "Planet Express")):
            if not any(e == event and n.startswith(name) for e, n in received):
                fail("Orca never received %s for %r" % (event, name))
        print("\n".join(heard))
        print("Orca spoke %d expected utterances; slowest action call %.3f s; its log: %s"
              % (len(heard), g.slowest_action, orca_log))


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: heard_with_orca.py GAME SCENARIOS_JSON ORCA_LOG")
    main(*sys.argv[1:])
