"""The client area as the layout and the pictures make it, composed from the asset files and what
the game shows (banks, marks, pressed buttons) alone, at a display scale: the ground at natural
size from the top-left, the lines, the river stretched over them, each icon with its mask in its
box, a light frame inside the box of each bordered picture, and the log's box left out."""
import math
import os
from typing import NamedTuple

from PIL import Image, ImageDraw

from frames.pictures import read_icon, read_picture

TWIPS_PER_PIXEL = 12
CLIENT = (4452, 5352)
BANKS = (100, 3000)
BOX = 384  # every picture button's width and height
PIECE_TOPS = (720, 1200, 1680, 2400, 2880, 3360)
BOAT_TOP = 50
HELP_AT = (4080, 48)
RIVER = (1320, 0, 1632, 4080)
# X1, Y1, X2, Y2 of Line2 and Line1: lying behind the river, they must never show.
LINES = ((2900, 0, 2900, 2520), (1320, 0, 1320, 2520))
LOG = (50, 4080, 4332, 1212)
# The project's look of a picture with BorderStyle 1: light, as a dark one would vanish in the cracks.
FRAME = (255, 244, 214)
LINE_COLOUR = (0, 0, 0)

# What the comparison asks of each pixel of the reference.
IGNORED, EXACT, GROUND = 0, 1, 2


class Look(NamedTuple):
    """What decides the picture: each piece's bank and mark, the boat's bank, the pressed buttons."""
    right: tuple = (False,) * 6
    marked: tuple = (False,) * 6
    boat_right: bool = False
    boat_pressed: bool = False
    help_pressed: bool = False


def look_after(step):
    """The look once a step of the scenario table is over and its boxes are closed."""
    return Look(tuple(step["right"]), tuple(step["marked"]), step["boatRight"])


def look_while_held(before, step):
    """The look while the button of a "hold" step is down: as before, with its pressed look."""
    pressed = bool(step["pressed"])
    return before._replace(boat_pressed=pressed and step["target"] == "boat",
                           help_pressed=pressed and step["target"] == "help")


def _half_up(value):
    return int(math.floor(value + 0.5))


def _runs(source, target):
    """For each source index, the range of target indexes whose centre falls on it."""
    runs, start = [], 0
    for i in range(1, target + 1):
        if i == target or (2 * i + 1) * source // (2 * target) != (2 * start + 1) * source // (2 * target):
            runs.append(((2 * start + 1) * source // (2 * target), start, i))
            start = i
    return runs


def nearest(image, size):
    """The image scaled to size, each pixel the source pixel under its centre, in exact arithmetic."""
    width, height = image.size
    if image.size == tuple(size):
        return image.copy()
    wide = Image.new(image.mode, (size[0], height))
    for column, start, end in _runs(width, size[0]):
        wide.paste(image.crop((column, 0, column + 1, height)).resize((end - start, height), Image.NEAREST), (start, 0))
    scaled = Image.new(image.mode, tuple(size))
    for row, start, end in _runs(height, size[1]):
        scaled.paste(wide.crop((0, row, size[0], row + 1)).resize((size[0], end - start), Image.NEAREST), (0, start))
    return scaled


class Composer:
    """References at one scale. `rounding` is how a front end puts twips on device pixels:
    "pixels" rounds to the layout's pixels first and scales those, "twips" scales the twips and
    rounds once."""

    def __init__(self, assets, scale=1, rounding="pixels"):
        if rounding not in ("pixels", "twips"):
            raise ValueError(f"rounding is 'pixels' or 'twips', not {rounding!r}")
        self.scale, self.rounding = scale, rounding
        self.icons = {}
        for name in ("help", "boat", *(f"piece{i}" for i in range(6))):
            colours, opaque = read_icon(os.path.join(assets, name + ".ico"))
            # At natural size: one icon pixel to one layout pixel.
            natural = (_half_up(colours.width * scale), _half_up(colours.height * scale))
            self.icons[name] = nearest(colours, natural), nearest(opaque, natural)
        self.size = (self.device(CLIENT[0]), self.device(CLIENT[1]))
        self.cache = {}
        self.base, self.base_kinds = self.compose_base(read_picture(os.path.join(assets, "background.jpg")),
                                                       read_picture(os.path.join(assets, "river.bmp")))

    def device(self, twips):
        if self.rounding == "pixels":
            return _half_up(_half_up(twips / TWIPS_PER_PIXEL) * self.scale)
        return _half_up(twips / TWIPS_PER_PIXEL * self.scale)

    def box(self, left, top, width, height):
        # A size is rounded as a position is: the front ends size a control apart from placing it.
        return (self.device(left), self.device(top), self.device(width), self.device(height))

    def compose_base(self, ground, river):
        # Natural size from the top-left, cut off at the client area's edges, never tiled.
        shown = (min(ground.width, _half_up(CLIENT[0] / TWIPS_PER_PIXEL)),
                 min(ground.height, _half_up(CLIENT[1] / TWIPS_PER_PIXEL)))
        base = Image.new("RGB", self.size)
        base.paste(nearest(ground.crop((0, 0, *shown)), (_half_up(shown[0] * self.scale),
                                                         _half_up(shown[1] * self.scale))), (0, 0))
        kinds = Image.new("L", self.size, GROUND)
        draw = ImageDraw.Draw(base)
        thickness = max(1, _half_up(self.scale))
        for x1, y1, x2, y2 in LINES:
            left, top = self.device(min(x1, x2)), self.device(min(y1, y2))
            right = max(left + thickness, self.device(max(x1, x2)))
            bottom = max(top + thickness, self.device(max(y1, y2)))
            draw.rectangle((left, top, right - 1, bottom - 1), fill=LINE_COLOUR)
            kinds.paste(EXACT, (left, top, right, bottom))
        left, top, width, height = self.box(*RIVER)
        base.paste(nearest(river, (width, height)), (left, top))
        kinds.paste(EXACT, (left, top, left + width, top + height))
        left, top, width, height = self.box(*LOG)
        kinds.paste(IGNORED, (left, top, left + width, top + height))
        return base, kinds

    def boxes(self, look):
        """(icon name, device box, bordered) of the eight picture buttons, back to front."""
        for i, top in enumerate(PIECE_TOPS):
            yield f"piece{i}", self.box(BANKS[look.right[i]], top, BOX, BOX), look.marked[i]
        yield "boat", self.box(BANKS[look.boat_right], BOAT_TOP, BOX, BOX), look.boat_pressed
        yield "help", self.box(*HELP_AT, BOX, BOX), look.help_pressed

    def frame(self, look):
        """(RGB picture, kinds L) of the client area for the look, composed once."""
        if look not in self.cache:
            self.cache[look] = self.compose(look)
        return self.cache[look]

    def compose(self, look):
        picture, kinds = self.base.copy(), self.base_kinds.copy()
        thickness = max(1, _half_up(self.scale))
        for name, (left, top, width, height), bordered in self.boxes(look):
            colours, opaque = self.icons[name]
            # Cut off at its box; where the mask bit is set the ground shows through, within the
            # ground's tolerance.
            shown = (0, 0, min(width, colours.width), min(height, colours.height))
            colours, opaque = colours.crop(shown), opaque.crop(shown)
            picture.paste(colours, (left, top), opaque)
            kinds.paste(Image.new("L", colours.size, EXACT), (left, top), opaque)
            if bordered:
                draw = ImageDraw.Draw(picture)
                right, bottom = left + width - 1, top + height - 1
                for edge in ((left, top, right, top + thickness - 1), (left, bottom - thickness + 1, right, bottom),
                             (left, top, left + thickness - 1, bottom), (right - thickness + 1, top, right, bottom)):
                    draw.rectangle(edge, fill=FRAME)
                    kinds.paste(EXACT, (edge[0], edge[1], edge[2] + 1, edge[3] + 1))
        return picture, kinds
