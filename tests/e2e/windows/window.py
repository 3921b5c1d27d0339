#!/usr/bin/python3
"""dorviks.exe's window under Wine at 100 %: its size, frame and icon, the pictures as drawn,
the names screen readers find, tool tips on the eight buttons only, the pressed look for any
mouse button, the modal box, the read-only log, and closing at once with status 0 also while a
box is open. Usage: window.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR"""
import os
import time

from wine import FRAME, MAIN_TITLE, Game, Probe, Session, arguments, crossing_line, fail, wait_for
from frames.pictures import read_icon
from frames.reference import Look
from play import compare_frame, frame_check

NAMES = ["Ульвен Дорвик", "Тошен Дорвик", "Ниэла Дорвик", "Монстр 1", "Монстр 2", "Монстр 3"]
BOAT = "Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров"
HELP = "Как играть"
# Each named control's box in client pixels at 100 %, as the layout places it after Load.
BOXES = {HELP: (340, 4), BOAT: (8, 4), **{name: (8, top) for name, top in zip(NAMES, (60, 100, 140, 200, 240, 280))}}
LOG_NAME = "Журнал ходов"


def check_frame(session, game):
    size = session.run("xdotool", "getwindowgeometry", "--shell", game.window)
    fields = dict(line.split("=") for line in size.split())
    if (fields["WIDTH"], fields["HEIGHT"]) != ("371", "446"):
        fail(f"the client area is {fields['WIDTH']} x {fields['HEIGHT']}, not 371 x 446")
    hints = session.run("xprop", "-id", game.window, "_MOTIF_WM_HINTS").split("=")[1]
    functions = int(hints.split(",")[1], 16)
    # Motif functions: 0x02 resize, 0x08 minimize, 0x10 maximize, 0x20 close.
    if functions & 0x12 or functions & 0x28 != 0x28:
        fail(f"the window's functions are {functions:#x}: it must minimize and close, not resize or maximize")
    session.run("wmctrl", "-i", "-r", game.window, "-b", "add,maximized_vert,maximized_horz")
    time.sleep(0.5)
    if session.run("xdotool", "getwindowgeometry", "--shell", game.window) != size:
        fail("the window changed its size when asked to maximize")


def check_icon(session, game, assets):
    """The window's icon as the desktop gets it is the first human's portrait."""
    values = session.run("xprop", "-id", game.window, "-notype", "-f", "_NET_WM_ICON", "32c", " = $0+", "_NET_WM_ICON").split("=", 1)[1]
    numbers = [int(v) for v in values.replace(",", " ").split()]
    colours, opaque = read_icon(os.path.join(assets, "piece0.ico"))
    icons = {}
    while numbers:
        width, height = numbers[0], numbers[1]
        icons[width] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    if 32 not in icons:
        fail(f"the window has no 32 x 32 icon, only {sorted(icons)}")
    for i, argb in enumerate(icons[32]):
        (r, g, b), shown = colours.getpixel((i % 32, i // 32)), opaque.getpixel((i % 32, i // 32)) == 255
        if (argb >> 24 == 0xFF) != shown or (shown and argb & 0xFFFFFF != r << 16 | g << 8 | b):
            fail(f"the window icon's pixel {i % 32},{i // 32} is {argb:#010x}, not the portrait's")


def check_pictures(game, assets):
    """The ground, the river over the lines, and each icon through its mask, as the reference has them."""
    compare_frame(frame_check(assets), game, Look(), "the new game")


def check_names(probe):
    """What a screen reader names: each picture control by its tip, the log by its label."""
    rows = probe.children(MAIN_TITLE)
    pictures = {text: (left, top, width, height) for kind, text, left, top, width, height, _ in rows
                if kind == "DorviksPicture"}
    expected = {name: (*at, 32, 32) for name, at in BOXES.items()}
    if pictures != expected:
        fail(f"the picture controls are {pictures}, expected {expected}")
    kinds = [row[0].lower() for row in rows]
    edit = kinds.index("edit")
    if edit == 0 or rows[edit - 1][0].lower() != "static" or rows[edit - 1][1] != LOG_NAME:
        fail(f"the log is not labelled {LOG_NAME!r} by the window before it: {rows[max(0, edit - 1)][:2]}")
    if rows[edit][2:6] != (4, 340, 361, 101):
        fail(f"the log lies at {rows[edit][2:6]}, not at 4, 340, 361 x 101")


def check_tips(session, probe, game):
    tools, _ = probe.tips(MAIN_TITLE)
    expected = sorted([("DorviksPicture", name, name) for name in BOXES])
    if sorted(tools) != expected:
        fail(f"the tool tips are {sorted(tools)}, expected one on each of the eight buttons: {expected}")
    # Rest the mouse on each place; a tip shows on the buttons only.
    for (x, y), tip in [((24, 76), NAMES[0]), ((24, 296), NAMES[5]), ((24, 20), BOAT), ((356, 20), HELP),
                        ((178, 170), None), ((184, 390), None), ((60, 180), None)]:
        session.run("xdotool", "mousemove", "--window", game.window, "300", "330")
        wait_for(lambda: probe.tips(MAIN_TITLE)[1] is None, "a tip stays when the mouse rests on the ground", 10)
        session.run("xdotool", "mousemove", "--window", game.window, str(x), str(y))
        if tip is None:
            time.sleep(2)
            if probe.tips(MAIN_TITLE)[1] is not None:
                fail(f"a tip {probe.tips(MAIN_TITLE)[1]!r} shows at {x},{y}")
        else:
            shown = wait_for(lambda: probe.tips(MAIN_TITLE)[1], f"no tip shows at {x},{y}", 10)
            if shown != tip:
                fail(f"the tip at {x},{y} reads {shown!r}, not {tip!r}")


def bordered(game, x, y):
    """A button looks pressed when its box's left edge is the frame's colour."""
    return game.screen()(x, y + 16) == FRAME


def check_pressed(session, game):
    # (what is marked first, where the button is pressed, mouse button, pressed look)
    cases = [
        (None, (356, 20), 1, True), (None, (356, 20), 3, True), (None, (356, 20), 2, True),
        (None, (356, 20), 8, True),  # the first side button, XBUTTON1 to Windows
        (None, (24, 20), 3, False), ((24, 76), (24, 20), 3, True), ((24, 76), (24, 20), 2, True),
    ]
    for marked, (x, y), button, pressed in cases:
        if marked:
            game.click(*marked)
            wait_for(lambda: bordered(game, marked[0] - 16, marked[1] - 16), "the piece did not take its mark")
        game.press(x, y, button)
        what = f"button {button} held on {x},{y}" + (" with a piece marked" if marked else "")
        if pressed:
            wait_for(lambda: bordered(game, x - 16, y - 16), f"{what}: the border is not on", 5)
        else:
            time.sleep(1)
            if bordered(game, x - 16, y - 16):
                fail(f"{what}: the border is on")
        game.release(button)
        wait_for(lambda: not bordered(game, x - 16, y - 16), f"{what}: the border stays after the release", 5)
        if button == 1 and (x, y) == (356, 20):
            box = wait_for(lambda: session.windows_titled("Help"), "a left click on help shows no box")
            session.run("xdotool", "windowactivate", "--sync", box[0], check=False)
            session.run("xdotool", "key", "Return")
            wait_for(lambda: not session.windows_titled("Help"), "the help box did not close")
        elif session.windows_titled("Help"):
            fail(f"{what}: a box opened, but only a left click is a click")
        if marked:
            game.click(*marked)
            wait_for(lambda: not bordered(game, marked[0] - 16, marked[1] - 16), "the piece kept its mark")


def check_modal_and_log(session, probe, game):
    game.click(356, 20)
    box = wait_for(lambda: session.windows_titled("Help"), "no help box")
    game.click(24, 76)  # the window takes no input while the box is open
    time.sleep(1)
    if bordered(game, 8, 60):
        fail("a click on a piece reached the game while the help box was open")
    session.run("xdotool", "windowactivate", "--sync", box[0], check=False)
    session.run("xdotool", "key", "Return")
    wait_for(lambda: not session.windows_titled("Help"), "the help box did not close")
    if probe.log() != "" or session.windows_titled("Help"):
        fail("the help box left the game changed")
    game.click(24, 216)
    game.click(24, 256)
    first = crossing_line(["Монстр 1", "Монстр 2"], right=True)
    wait_for(lambda: probe.log() == first, "the first crossing is not logged")
    game.click(184, 390)
    session.run("xdotool", "type", "--delay", "50", "abc")
    session.run("xdotool", "key", "Return", "BackSpace", "ctrl+x", "ctrl+v", "Delete")
    time.sleep(1)
    if probe.log() != first:
        fail(f"typing in the log changed it: {probe.log()!r}")


def check_close_with_box(session, args, clicks, title):
    game = Game(session, args.game)
    for x, y in clicks:
        game.click(x, y)
    wait_for(lambda: session.windows_titled(title), f"no box titled {title!r}")
    game.close()
    if session.windows_titled(title):
        fail(f"the box {title!r} outlived the program")


def check_close_button(args, cases):
    """With the frame Windows draws, its close button ends the program, also with a box open."""
    session = Session(args.wine, decorated=False)
    try:
        probe = Probe(session, args.probe)
        for clicks, title in cases:
            game = Game(session, args.game)
            left, top, _, _, client_x, client_y, close_x, close_y = probe.frame(MAIN_TITLE)
            game.origin = (client_x - left, client_y - top)
            for x, y in clicks:
                game.click(x, y)
            if title:
                wait_for(lambda: session.windows_titled(title), f"no box titled {title!r}")
            session.run("xdotool", "mousemove", str(close_x), str(close_y), "click", "1")
            game.end("a click on the close button" + (f" with {title!r} open" if title else ""))
    finally:
        session.close()


def main():
    args = arguments()
    session = Session(args.wine)
    try:
        probe = Probe(session, args.probe)
        game = Game(session, args.game)
        check_frame(session, game)
        check_icon(session, game, args.assets)
        check_pictures(game, args.assets)
        check_names(probe)
        check_tips(session, probe, game)
        check_pressed(session, game)
        check_modal_and_log(session, probe, game)
        game.close()
        # Closing while a box is open: the help, and a refusal that waits inside a crossing.
        check_close_with_box(session, args, [(356, 20)], "Help")
        check_close_with_box(session, args, [(24, 76), (24, 20)], "Так низзя...")
    finally:
        session.close()
    check_close_button(args, [([], None), ([(356, 20)], "Help"), ([(24, 76), (24, 20)], "Так низзя...")])
    print("the window passed under Wine")


if __name__ == "__main__":
    main()
