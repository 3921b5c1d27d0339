#!/usr/bin/python3
"""What a screen reader reads of dorviks.exe through MSAA and UI Automation under Wine. In one
process with the real window (wine_access.exe hosts it): each picture control's role, name,
state, bank and default action, then every shared scenario played by default actions alone,
with the words of each announcement event and the marks and banks read back after each step.
Across processes (the real game beside a reader): what Wine carries. Usage: access.py --wine
WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR --scenarios JSON --reader WINE_ACCESS.EXE"""
import json

from wine import Game, Probe, Reader, Session, arguments, fail, poll

NAMES = ["Ульвен Дорвик", "Тошен Дорвик", "Ниэла Дорвик", "Монстр 1", "Монстр 2", "Монстр 3"]
BOAT = "Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров"
HELP = "Как играть"
BANKS = ("левый берег", "правый берег")
PRESS = "Нажать"
CHECKBUTTON, PUSHBUTTON = "44", "43"  # ROLE_SYSTEM_CHECKBUTTON, ROLE_SYSTEM_PUSHBUTTON
PRESSED, CHECKED, UNAVAILABLE = 0x8, 0x10, 0x1
UIA_CHECKBOX, UIA_BUTTON = "50002", "50000"


def expected_controls(marked, right, boat_right):
    """Per control: role, checked, description; and the UI Automation type and help text."""
    table = {HELP: (PUSHBUTTON, False, "", UIA_BUTTON)}
    table[BOAT] = (PUSHBUTTON, False, BANKS[boat_right], UIA_BUTTON)
    for i, name in enumerate(NAMES):
        table[name] = (CHECKBUTTON, marked[i], BANKS[right[i]], UIA_CHECKBOX)
    return table


def mismatches(read, expected):
    wrong = []
    if sorted(read) != sorted(expected):
        return [f"the controls are {sorted(read)}"]
    for name, (role, checked, bank, uia_type) in expected.items():
        (msaa_name, msaa_role, state, description, action), uia = read[name]
        state = int(state) if state.isdigit() else -1
        seen = (msaa_role, bool(state & CHECKED), description, action, bool(state & UNAVAILABLE))
        if seen != (role, checked, bank, PRESS, False):
            wrong.append(f"{name}: MSAA reads role {msaa_role}, state {state:#x}, description {description!r}, "
                         f"default action {action!r}; expected role {role}, {'' if checked else 'not '}checked, "
                         f"{bank!r}, {PRESS!r}, available")
        uia_name, uia_type_read, help_text = uia[0], uia[1], uia[2]
        # Wine gives a property a provider leaves empty as its "not supported" object.
        help_text = "" if help_text.startswith("?vt") else help_text
        if (uia_name, uia_type_read, help_text) != (name, uia_type, bank):
            wrong.append(f"{name}: UI Automation reads {uia[:3]}, expected {[name, uia_type, bank]}")
    return wrong


def check_controls(reader, marked, right, boat_right, where):
    expected = expected_controls(marked, right, boat_right)
    read = poll(lambda: (lambda r: r if not mismatches(r, expected) else None)(reader.controls()) or None, 10)
    if not read:
        fail(f"{where}: " + "; ".join(mismatches(reader.controls(), expected)))


def target_name(step):
    if step["target"] == "piece":
        return NAMES[step["index"]]
    return {"boat": BOAT, "help": HELP}.get(step["target"])


def play(reader, scenario):
    """One scenario on a new game: each click is the control's default action."""
    for number, step in enumerate(scenario["steps"], 1):
        where = f"{scenario['name']} step {number} ({step['action']} {step['target']} {step['index']})"
        name = target_name(step)
        if name is not None:  # the log and the river have no action: a click there is nothing
            answer = reader.ask("press " + name)
            if answer != ["ok"]:
                fail(f"{where}: the default action of {name!r} answered {answer}")
        words = [w for box in step["boxes"] for w in box["toldBefore"]] + step["told"]
        heard = reader.told(len(words))
        said = [Probe.unescape(h.split("\t", 1)[1]) for h in heard if h.startswith("msaa\t")]
        if said != words:
            fail(f"{where}: the live region's events said {said}, expected {words}")
        boxes = [[Probe.unescape(f) for f in b.split("\t")[1:]] for b in reader.ask("boxes")]
        if boxes != [[b["title"], b["prompt"]] for b in step["boxes"]]:
            fail(f"{where}: the boxes were {boxes}, expected {step['boxes']}")
        check_controls(reader, step["marked"], step["right"], step["boatRight"], where)
    return len(scenario["steps"])


def in_process(session, args, scenarios):
    steps = 0
    for scenario in scenarios:
        reader = Reader(session, args.reader)
        check_controls(reader, [False] * 6, [False] * 6, False, f"{scenario['name']}: at the start")
        steps += play(reader, scenario)
        reader.process.stdin.close()
        reader.process.wait(timeout=30)
    print(f"in one process: every control read through MSAA and UI Automation, {len(scenarios)} scenarios, "
          f"{steps} steps played by default actions with each announcement's words")


def across_processes(session, args, places):
    """A reader in another process, as NVDA is: Wine carries MSAA's objects and events across."""
    game = Game(session, args.game)
    reader = Reader(session, args.reader, "--remote")
    check_controls(reader, [False] * 6, [False] * 6, False, "across processes, at the start")
    for name, told in [(NAMES[3], "Монстр 1, отмечено"), (NAMES[4], "Монстр 1 и Монстр 2 — на правом берегу")]:
        if reader.ask("press " + name) != ["ok"]:
            fail(f"across processes the default action of {name!r} failed")
        said = [h.split("\t", 1)[1] for h in reader.told(1) if h.startswith("msaa\t")]
        if said != [told]:
            fail(f"across processes the live region's events said {said}, expected {[told]}")
    check_controls(reader, [False] * 6, [False, False, False, True, True, False], True, "across processes")
    held_boat(game, reader, places)
    reader.process.stdin.close()
    reader.process.wait(timeout=30)
    game.close()
    print("across processes: MSAA objects, default actions and live-region events")


def held_boat(game, reader, places):
    """The boat is a toggle button, pressed while it looks pressed: while the mouse is held on it
    with a marked piece on its bank, and not while it is held with none. Released, the first does
    nothing and the second sends the piece back."""
    right = places["boat"]["right"]
    for marked, told in ((None, []), (NAMES[3], ["Монстр 1 — на левом берегу"])):
        if marked is not None:
            if reader.ask("press " + marked) != ["ok"]:
                fail(f"across processes the default action of {marked!r} failed")
            reader.told(1)
        game.press(right["x"], right["y"])
        state = poll(lambda: (lambda s: s if bool(s & PRESSED) == (marked is not None) else None)(
            int(reader.controls()[BOAT][0][2])), 10)
        game.release()
        if state is None:
            fail(f"across processes the boat held with {marked or 'no piece'} marked reads state "
                 f"{reader.controls()[BOAT][0][2]}: {'not ' if marked else ''}pressed")
        said = [h.split("\t", 1)[1] for h in reader.told(len(told), 3 if not told else 10) if h.startswith("msaa\t")]
        if said != told:
            fail(f"across processes the boat released with {marked or 'no piece'} marked said {said}, expected {told}")
    print("across processes: the boat reads pressed exactly while it looks pressed")


def main():
    args = arguments(["--scenarios", "--reader"])
    table = json.load(open(args.scenarios, encoding="utf-8"))
    scenarios = table["scenarios"]
    session = Session(args.wine)
    try:
        in_process(session, args, scenarios)
        across_processes(session, args, table["places"])
    finally:
        session.close()


main()
