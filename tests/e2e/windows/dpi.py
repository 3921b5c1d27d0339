#!/usr/bin/python3
"""dorviks.exe at 150 % and 200 % under Wine (its LogPixels): the client area and every control
scale with the density, and the new game's client area is its reference frame at that scale: the
ground, the icons and the river scaled nearest-neighbour, each screen pixel one of the picture's
own, never a blend.
Usage: dpi.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR"""
from wine import MAIN_TITLE, Game, Probe, Session, arguments, fail
from window import BOXES
from frames.reference import Look
from play import compare_frame, frame_check


def device(pixels, dpi):
    """Layout pixels at 100 % to device pixels at `dpi`, rounded to the nearest."""
    return int(pixels * dpi / 96 + 0.5)


def check(args, dpi):
    session = Session(args.wine, dpi=dpi, screen="1600x1200")
    try:
        probe = Probe(session, args.probe)
        game = Game(session, args.game)
        pixel = game.screen()
        expected = (device(4452 / 12, dpi), device(5352 / 12, dpi))
        if pixel.size != expected:
            fail(f"at {dpi} dpi the client area is {pixel.size}, not {expected}")
        rows = probe.children(MAIN_TITLE)
        boxes = {text: (left, top, width, height) for kind, text, left, top, width, height, _ in rows
                 if kind == "DorviksPicture"}
        for name, (left, top) in BOXES.items():
            size = device(32, dpi)
            placed = boxes.get(name)
            # Positions come from twips, so one device pixel either way is rounding.
            if placed is None or placed[2:] != (size, size) or any(
                    abs(p - device(q, dpi)) > 1 for p, q in zip(placed[:2], (left, top))):
                fail(f"at {dpi} dpi {name!r} lies at {placed}, expected about {device(left, dpi), device(top, dpi)} "
                     f"and {size} x {size}")
        compare_frame(frame_check(args.assets, dpi), game, Look(), f"the new game at {dpi} dpi")
        edit = [row for row in rows if row[0].lower() == "edit"][0]
        if abs(edit[3] - device(340, dpi)) > 1 or abs(edit[4] - device(361, dpi)) > 1:
            fail(f"at {dpi} dpi the log lies at {edit[2:6]}")
        game.close()
    finally:
        session.close()


def main():
    args = arguments()
    for dpi in (144, 192):
        check(args, dpi)
    print("150 % and 200 % passed under Wine")


main()
