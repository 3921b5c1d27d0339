#!/usr/bin/python3
"""Every shared play scenario on dorviks.exe under Wine, a new game each: clicks and double
clicks at the table's places, each box found by its title with its prompt read off its window
and closed with Return, marks read off the screen, the log exact (CR LF) from its window and as
the player copies it, and the program ending with status 0 when its window is closed.
Usage: play.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR --scenarios JSON"""
import json
import time

from wine import BOX_TITLES, FRAME, MAIN_TITLE, Game, Probe, Session, arguments, fail, wait_for


def marks(game, places, right):
    """A piece is marked when its box's left edge, halfway down, is the frame's colour."""
    pixel = game.screen()
    return [pixel(place["right" if right[i] else "left"]["x"] - 16, place["left"]["y"]) == FRAME
            for i, place in enumerate(places["pieces"])]


def settle(read, expected, seconds=10):
    """What `read` gives once it gives `expected`, or what it gave last when time ran out."""
    deadline = time.monotonic() + seconds
    value = read()
    while value != expected and time.monotonic() < deadline:
        time.sleep(0.15)
        value = read()
    return value


def play(session, probe, args, scenario, places):
    game = Game(session, args.game)
    copied = ""
    for number, step in enumerate(scenario["steps"], 1):
        where = f"{scenario['name']} step {number} ({step['action']} {step['target']} {step['index']})"
        game.click(step["x"], step["y"], 2 if step["action"] == "double" else 1)
        for box in step["boxes"]:
            shown = wait_for(lambda: session.windows_titled(box["title"]), f"{where}: no box titled {box['title']!r}")
            rows = probe.children(box["title"]) or []
            texts = [row[1] for row in rows if row[0].lower() == "static"]
            if box["prompt"] not in texts:
                fail(f"{where}: the box {box['title']!r} reads {texts!r}, expected {box['prompt']!r}")
            buttons = [row[1] for row in rows if row[0].lower() == "button" and row[6]]
            if buttons != ["OK"]:
                fail(f"{where}: the box {box['title']!r} has the buttons {buttons}, not one OK")
            if probe.log() != box["logWhileOpen"]:
                fail(f"{where}: while {box['title']!r} is open the log is {probe.log()!r}")
            seen = settle(lambda: marks(game, places, step["right"]), box["markedWhileOpen"])
            if seen != box["markedWhileOpen"]:
                fail(f"{where}: marks while {box['title']!r} is open are {seen}, expected {box['markedWhileOpen']}")
            session.run("xdotool", "windowactivate", "--sync", shown[0], check=False)
            session.run("xdotool", "key", "Return")
            wait_for(lambda: not session.windows_titled(box["title"]), f"{where}: the box {box['title']!r} did not close")
        log = settle(probe.log, step["log"])
        if log != step["log"]:
            fail(f"{where}: the log is {log!r}, expected {step['log']!r}")
        seen = settle(lambda: marks(game, places, step["right"]), step["marked"])
        if seen != step["marked"]:
            fail(f"{where}: marks are {seen}, expected {step['marked']}")
        for title in BOX_TITLES:
            if session.windows_titled(title):
                fail(f"{where}: a box titled {title!r} is open")
        # The clipboard has the log's lines with the line ends of X: LF alone.
        if step["log"] != copied or step["target"] == "log":
            expected = step["log"].replace("\r\n", "\n")
            text = settle(lambda: game.clipboard_log(places["log"]["x"], places["log"]["y"]), expected)
            if text != expected:
                fail(f"{where}: the copied log reads {text!r}, expected {expected!r}")
            copied = step["log"]
    game.close()
    return len(scenario["steps"])


def main():
    args = arguments(["--scenarios"])
    table = json.load(open(args.scenarios, encoding="utf-8"))
    session = Session(args.wine)
    try:
        probe = Probe(session, args.probe)
        steps = sum(play(session, probe, args, scenario, table["places"]) for scenario in table["scenarios"])
        print(f"{len(table['scenarios'])} scenarios, {steps} steps passed under Wine")
    finally:
        session.close()


if __name__ == "__main__":
    main()
