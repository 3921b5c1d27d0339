#!/usr/bin/python3
"""The boxes of dorviks.exe under Wine are modal for the mouse and keep the keyboard: with each
kind of box open (the win, the help, both refusals), a screen reader in another process reads
every picture control as unavailable and its default action does nothing; presses of every
mouse button on the log's scroll arrows, its bar and its text, the wheel over the log, presses on
each piece, the boat and the board change nothing; the box stays above the game's window with
the keyboard, and OK by mouse or by Return (sent to whatever has the keyboard) closes it, after
which the controls are available again and the log has the keyboard.
Usage: modal.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR --scenarios JSON
                --reader WINE_ACCESS.EXE"""
import json
import time

from wine import FRAME, MAIN_TITLE, Game, Probe, Reader, Session, arguments, fail, poll, wait_for

REFUSED = "Так низзя..."
WON = "Поздравляю!!!"
HELP = "Help"
# The log at 4, 340, 361 x 101 with a sunken edge; its scroll bar runs down its right side.
SCROLL_UP, SCROLL_DOWN, SCROLL_BAR, LOG_TEXT = (356, 350), (356, 431), (356, 395), (150, 380)
BOARD = [(178, 170), (300, 330), (60, 180)]  # the river, the ground on each bank
UNAVAILABLE = 0x1  # MSAA's STATE_SYSTEM_UNAVAILABLE


class Board:
    def __init__(self, session, probe, game, places, reader):
        self.session, self.probe, self.game, self.places, self.reader = session, probe, game, places, reader
        self.right = [False] * 6
        self.boat_right = False

    def piece(self, i):
        return self.places["pieces"][i]["right" if self.right[i] else "left"]

    def boat(self):
        return self.places["boat"]["right" if self.boat_right else "left"]

    def click_piece(self, i):
        self.game.click(self.piece(i)["x"], self.piece(i)["y"])

    def click_boat(self):
        self.game.click(self.boat()["x"], self.boat()["y"])

    def crossed(self, pieces, lines):
        """After a crossing of `pieces` that makes the log `lines` long."""
        self.wait_lines(lines)
        for i in pieces:
            self.right[i] = not self.right[i]
        self.boat_right = not self.boat_right

    def wait_lines(self, lines):
        wait_for(lambda: self.log_lines() == lines, f"the log did not reach {lines} lines")

    def log_lines(self):
        return (self.probe.log() or "").count("\r\n")

    def state(self):
        """What a press must not change: the log, its scrolling, each control's place, the marks."""
        pixel = self.game.screen()
        marks = [pixel(self.piece(i)["x"] - 16, self.piece(i)["y"]) == FRAME for i in range(6)]
        # The log's window text is the log itself, which is compared apart.
        controls = sorted((row[0], "" if row[0].lower() == "edit" else row[1], *row[2:6])
                          for row in self.probe.children(MAIN_TITLE))
        return self.probe.log(), self.probe.first_line(MAIN_TITLE), controls, marks


def box_on_top(probe, session, game, title, what):
    """The box is above the game's window, for Wine and for the X server, and has the keyboard."""
    order, foreground = probe.zorder()
    if title not in order or MAIN_TITLE not in order or order.index(title) > order.index(MAIN_TITLE):
        fail(f"{what}: the window order is {order}, the box {title!r} is not above the game")
    if foreground != title:
        fail(f"{what}: the keyboard is with {foreground!r}, not the box {title!r}")
    box = session.windows_titled(title)
    stacking = session.run("xprop", "-root", "_NET_CLIENT_LIST_STACKING").split("#", 1)[1]
    ids = [int(w, 16) for w in stacking.replace(",", " ").split()]  # bottom to top
    main = int(game.window)
    if not box or int(box[0]) not in ids or main not in ids or ids.index(int(box[0])) < ids.index(main):
        fail(f"{what}: on the X server the box {title!r} is not stacked above the game")


def availability(reader):
    """Per picture control: available to MSAA, enabled to UI Automation."""
    return {name: (not int(msaa[2]) & UNAVAILABLE if msaa[2].isdigit() else msaa[2], uia[4])
            for name, (msaa, uia) in reader.controls().items()}


def check_available(reader, available, what):
    expected = (available, "true" if available else "false")
    seen = poll(lambda: (lambda a: a if len(a) == 8 and set(a.values()) == {expected} else None)(availability(reader)),
                10)
    if not seen:
        fail(f"{what}: the controls read {availability(reader)}, each should be {expected}")


def press_everywhere(board, title):
    session, probe, game = board.session, board.probe, board.game
    wait_for(lambda: session.windows_titled(title), f"no box titled {title!r}")
    wait_for(lambda: probe.zorder()[1] == title, f"the box {title!r} did not take the keyboard")
    check_available(board.reader, False, f"with {title!r} open")
    before = board.state()
    # A screen reader's default action does nothing either.
    for name in board.reader.controls():
        board.reader.ask("press " + name)
    presses = [(SCROLL_UP, 1), (SCROLL_DOWN, 1), (SCROLL_BAR, 1), (SCROLL_UP, 3), (LOG_TEXT, 1), (LOG_TEXT, 3),
               (LOG_TEXT, 4), (LOG_TEXT, 5), (SCROLL_BAR, 5)]
    presses += [((board.piece(i)["x"], board.piece(i)["y"]), 1) for i in range(6)]
    presses += [((board.piece(0)["x"], board.piece(0)["y"]), 3), ((board.boat()["x"], board.boat()["y"]), 1),
                ((board.boat()["x"], board.boat()["y"]), 2)]
    presses += [(place, 1) for place in BOARD]
    for (x, y), button in presses:
        what = f"with {title!r} open, button {button} at {x},{y}"
        game.click(x, y, button=button)
        box_on_top(probe, session, game, title, what)
    time.sleep(0.5)
    after = board.state()
    if after != before:
        fail(f"with {title!r} open the presses changed the game: {before} became {after}")
    return before


def close_box(board, title, by_mouse, before):
    session, probe, game = board.session, board.probe, board.game
    if by_mouse:
        rows = probe.children(title) or []
        buttons = [row for row in rows if row[0].lower() == "button" and row[6]]
        _, _, _, _, client_x, client_y, _, _ = probe.frame(title)
        _, _, x, y, width, height, _ = buttons[0]
        session.run("xdotool", "mousemove", str(client_x + x + width // 2), str(client_y + y + height // 2),
                    "click", "1")
    else:
        # Return goes where the keyboard is, which must be the box.
        session.run("xdotool", "key", "Return")
    how = "OK by mouse" if by_mouse else "Return"
    wait_for(lambda: not session.windows_titled(title), f"{how} did not close the box {title!r}")
    check_available(board.reader, True, f"after {title!r} closed by {how}")
    if not poll(lambda: probe.focus() == (MAIN_TITLE, "edit"), 10):
        fail(f"after {title!r} closed by {how} the keyboard is with {probe.focus()}, not the log")
    time.sleep(0.3)
    # A crossing refused or won goes on after its box: only the marks are cleared, the log may grow.
    log, first, controls, _ = board.state()
    if title == HELP and board.state() != before:
        fail(f"closing {title!r} by {how} changed the game")
    if title != HELP and (not log.startswith(before[0]) or controls != before[2]):
        fail(f"closing {title!r} by {how} moved the controls or rewrote the log")
    return log, first


def main():
    args = arguments(["--scenarios", "--reader"])
    places = json.load(open(args.scenarios, encoding="utf-8"))["places"]
    session = Session(args.wine)
    try:
        probe = Probe(session, args.probe)
        game = Game(session, args.game)
        board = Board(session, probe, game, places, Reader(session, args.reader, "--remote"))
        # The shortest solution, its last crossing shows the win; the log is long enough to scroll.
        solution = [(3, 4), (3,), (3, 5), (3,), (0, 1), (0, 4), (0, 2), (5,), (3, 4), (3,), (3, 5)]
        for number, pieces in enumerate(solution, 1):
            for i in pieces:
                board.click_piece(i)
            if len(pieces) == 1:
                board.click_boat()
            board.crossed(pieces, number)
        close_box(board, WON, True, press_everywhere(board, WON))
        board.wait_lines(12)
        # Once more across and back: the win box again, closed by Return.
        board.click_piece(3)
        board.click_boat()
        board.crossed((3,), 13)
        board.click_piece(3)
        board.click_boat()
        board.crossed((3,), 14)
        close_box(board, WON, False, press_everywhere(board, WON))
        board.wait_lines(15)
        for by_mouse in (True, False):
            game.click(places["help"]["x"], places["help"]["y"])
            close_box(board, HELP, by_mouse, press_everywhere(board, HELP))
        # Ульвен Дорвик alone would leave two humans with three monsters.
        for by_mouse in (True, False):
            board.click_piece(0)
            board.click_boat()
            close_box(board, REFUSED, by_mouse, press_everywhere(board, REFUSED))
        # With Ульвен Дорвик and Монстр 1 on the left, Монстр 1 going back would join three monsters
        # to two humans.
        board.click_piece(0)
        board.click_piece(3)
        board.crossed((0, 3), 16)
        for by_mouse in (True, False):
            board.click_piece(3)
            board.click_boat()
            close_box(board, REFUSED, by_mouse, press_everywhere(board, REFUSED))
        if board.log_lines() != 16:
            fail(f"the refusals changed the log: {probe.log()!r}")
        game.close()
        print("every box kept the mouse from the game and stayed above it with the keyboard")
    finally:
        session.close()


main()
