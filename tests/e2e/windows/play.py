#!/usr/bin/python3
"""Every shared play scenario on dorviks.exe under Wine, a new game each: clicks and double
clicks at the table's places, each box found by its title with its prompt read off its window
and closed with Return, marks read off the screen, the log exact (CR LF) from its window and as
the player copies it, the whole client area against the reference composed from the pictures
after every step and while a button is held, and the program ending with status 0 when its window
is closed; at 100 %, or at the density of --dpi.
Usage: play.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR --scenarios JSON [--dpi DPI]"""
import json
import subprocess
import time

from wine import BOX_TITLES, FRAME, MAIN_TITLE, Game, Probe, Session, arguments, fail, wait_for
from frames.compare import FrameCheck
from frames.reference import Look, look_after, look_while_held

# stb_image decodes the ground with its own IDCT and upsampling: at most 3 levels from libjpeg-turbo.
JPEG_TOLERANCE = 3


def device(scale, x, y):
    """A point of the client area in layout pixels on the screen: the middle of its device pixels."""
    return int((x + 0.5) * scale), int((y + 0.5) * scale)


def marks(game, frames, right):
    """A piece is marked when its box's left edge, halfway down, is the frame's colour."""
    pixel = game.screen()
    boxes = [box for _, box, _ in frames.composer.boxes(Look(right=tuple(right)))][:6]
    return [pixel(left, top + height // 2) == FRAME for left, top, _, height in boxes]


def settle(read, expected, seconds=10):
    """What `read` gives once it gives `expected`, or what it gave last when time ran out."""
    deadline = time.monotonic() + seconds
    value = read()
    while value != expected and time.monotonic() < deadline:
        time.sleep(0.15)
        value = read()
    return value


def compare_frame(frames, game, look, where):
    def grab():
        return subprocess.run(["import", "-window", game.window, "-depth", "8", "ppm:-"],
                              env=game.session.env, capture_output=True).stdout
    failure = frames.check(grab, look, where)
    if failure:
        fail(failure)


def frame_check(assets, dpi=96):
    # The program puts twips on device pixels by scaling and rounding once.
    return FrameCheck(assets, dpi / 96, "twips", JPEG_TOLERANCE, "windows")


def play(session, probe, args, scenario, places, frames=None):
    frames = frames or frame_check(args.assets)
    scale = frames.scale
    game = Game(session, args.game)
    look = Look()
    compare_frame(frames, game, look, f"{scenario['name']} at the start")
    copied = ""
    for number, step in enumerate(scenario["steps"], 1):
        where = f"{scenario['name']} step {number} ({step['action']} {step['target']} {step['index']})"
        if step["action"] == "hold":
            game.press(*device(scale, step["x"], step["y"]))
            compare_frame(frames, game, look_while_held(look, step), where + " while held")
            game.release()
        else:
            game.click(*device(scale, step["x"], step["y"]), 2 if step["action"] == "double" else 1)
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
            seen = settle(lambda: marks(game, frames, step["right"]), box["markedWhileOpen"])
            if seen != box["markedWhileOpen"]:
                fail(f"{where}: marks while {box['title']!r} is open are {seen}, expected {box['markedWhileOpen']}")
            session.run("xdotool", "windowactivate", "--sync", shown[0], check=False)
            session.run("xdotool", "key", "Return")
            wait_for(lambda: not session.windows_titled(box["title"]), f"{where}: the box {box['title']!r} did not close")
        log = settle(probe.log, step["log"])
        if log != step["log"]:
            fail(f"{where}: the log is {log!r}, expected {step['log']!r}")
        seen = settle(lambda: marks(game, frames, step["right"]), step["marked"])
        if seen != step["marked"]:
            fail(f"{where}: marks are {seen}, expected {step['marked']}")
        for title in BOX_TITLES:
            if session.windows_titled(title):
                fail(f"{where}: a box titled {title!r} is open")
        # The clipboard has the log's lines with the line ends of X: LF alone.
        if step["log"] != copied or step["target"] == "log":
            expected = step["log"].replace("\r\n", "\n")
            text = settle(lambda: game.clipboard_log(*device(scale, places["log"]["x"], places["log"]["y"])), expected)
            if text != expected:
                fail(f"{where}: the copied log reads {text!r}, expected {expected!r}")
            copied = step["log"]
        look = look_after(step)
        # The pointer rests on the log, where no tip shows over the pictures.
        game.xdo("mousemove", "--window", game.window, *map(str, device(scale, places["log"]["x"], places["log"]["y"])))
        compare_frame(frames, game, look, where)
    game.close()
    return len(scenario["steps"])


def main():
    args = arguments(["--scenarios"], {"--dpi": 96})
    table = json.load(open(args.scenarios, encoding="utf-8"))
    dpi = int(args.dpi)
    frames = frame_check(args.assets, dpi)
    session = Session(args.wine, dpi=dpi, screen="1024x768" if dpi == 96 else "1600x1200")
    try:
        probe = Probe(session, args.probe)
        steps = sum(play(session, probe, args, scenario, table["places"], frames) for scenario in table["scenarios"])
        print(f"{len(table['scenarios'])} scenarios, {steps} steps passed under Wine at {dpi} dpi")
        print(frames.summary())
    finally:
        session.close()


if __name__ == "__main__":
    main()
