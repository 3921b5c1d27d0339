#!/usr/bin/python3
"""dorviks.exe at 150 % and 200 % under Wine (its LogPixels): the client area and every control
scale with the density, and the icons and the river are scaled nearest-neighbour, each screen
pixel one of the picture's own, never a blend.
Usage: dpi.py --wine WINE --game DORVIKS.EXE --probe PROBE.EXE --assets DIR"""
import os

from pictures import near, read_bmp, read_ico, read_jpeg
from wine import MAIN_TITLE, Game, Probe, Session, arguments, fail
from window import BOXES, ICONS

JPEG_TOLERANCE = 24


def device(pixels, dpi):
    """Layout pixels at 100 % to device pixels at `dpi`, rounded to the nearest."""
    return int(pixels * dpi / 96 + 0.5)


def sources(at, scale, size):
    """The source pixels a nearest-neighbour scaler may take for device pixel `at`."""
    centre = int((at + 0.5) / scale)
    return [s for s in (centre - 1, centre, centre + 1) if 0 <= s < size]


def check_scaled(pixel, left, top, width, height, picture, what, ground=None):
    scale_x, scale_y = width / picture.width, height / picture.height
    for y in range(height):
        for x in range(min(width, pixel.size[0] - left)):
            seen = pixel(left + x, top + y)
            candidates = [picture(sx, sy) for sx in sources(x, scale_x, picture.width)
                          for sy in sources(y, scale_y, picture.height)]
            if any(c[3] and seen == c[:3] for c in candidates):
                continue
            if ground and not all(c[3] for c in candidates) and ground(seen, left + x, top + y):
                continue
            fail(f"{what}: pixel {x},{y} is {seen}, no pixel of the picture near {int(x / scale_x)},{int(y / scale_y)}")


def check(args, dpi):
    ground = read_jpeg(os.path.join(args.assets, "background.jpg"))
    session = Session(args.wine, dpi=dpi, screen="1600x1200")
    try:
        probe = Probe(session, args.probe)
        game = Game(session, args.game)
        pixel = game.screen()
        expected = (device(4452 / 12, dpi), device(5352 / 12, dpi))
        if pixel.size != expected:
            fail(f"at {dpi} dpi the client area is {pixel.size}, not {expected}")
        scale = dpi / 96

        def beneath(seen, x, y):
            """Whether `seen` is the ground, itself scaled, at device pixel x, y."""
            return any(near(seen, ground(sx, sy), JPEG_TOLERANCE) for sx in sources(x, scale, ground.width)
                       for sy in sources(y, scale, ground.height))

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
            icon = read_ico(os.path.join(args.assets, ICONS[name]))
            check_scaled(pixel, *placed, icon, f"{name} at {dpi} dpi", beneath)
        river = read_bmp(os.path.join(args.assets, "river.bmp"))
        check_scaled(pixel, device(110, dpi), 0, device(136, dpi), device(340, dpi), river, f"the river at {dpi} dpi")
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
