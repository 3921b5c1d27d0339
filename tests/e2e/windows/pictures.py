"""The picture files of assets/ read independently of the game: the first image of an icon
with its mask, the 24-bit river bitmap, and the ground decoded by ImageMagick."""
import re
import struct
import subprocess


class Picture:
    """Rows of (r, g, b, opaque) top row first."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def __call__(self, x, y):
        return self.pixels[y * self.width + x]


def read_ico(path):
    data = open(path, "rb").read()
    size, offset = struct.unpack_from("<II", data, 6 + 8)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", data, offset)
    height //= 2  # colour rows and mask rows
    palette_at = offset + header
    colours = struct.unpack_from("<I", data, offset + 32)[0] or (1 << bits if bits <= 8 else 0)
    pixels_at = palette_at + 4 * colours
    stride = (width * bits + 31) // 32 * 4
    mask_at = pixels_at + stride * height
    mask_stride = (width + 31) // 32 * 4
    pixels = []
    for y in range(height):
        row = pixels_at + stride * (height - 1 - y)
        mask_row = mask_at + mask_stride * (height - 1 - y)
        for x in range(width):
            if bits == 24:
                b, g, r = data[row + 3 * x:row + 3 * x + 3]
            elif bits == 8:
                b, g, r = data[palette_at + 4 * data[row + x]:palette_at + 4 * data[row + x] + 3]
            else:
                raise ValueError(f"{path}: {bits} bits per pixel")
            transparent = data[mask_row + x // 8] >> (7 - x % 8) & 1
            pixels.append((r, g, b, not transparent))
    return Picture(width, height, pixels)


def read_bmp(path):
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    pixels = []
    for y in range(abs(height)):
        row = offset + stride * (y if height < 0 else height - 1 - y)
        for x in range(width):
            b, g, r = data[row + 3 * x:row + 3 * x + 3]
            pixels.append((r, g, b, True))
    return Picture(width, abs(height), pixels)


def read_jpeg(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    body = data[header.end():]
    return Picture(width, height, [(body[i], body[i + 1], body[i + 2], True) for i in range(0, 3 * width * height, 3)])


def near(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a[:3], b[:3]))
