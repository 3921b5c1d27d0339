"""The picture files of assets/ decoded by the tests themselves: an icon file's first image with
its mask, the river's bitmap and the ground's JPEG (the last two through Pillow)."""
import struct

from PIL import Image


def read_icon(path):
    """The first image of an icon file as (colours RGB, opaque L: 255 where the mask bit is clear)."""
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        raise ValueError(f"{path}: not an icon file")
    offset = struct.unpack_from("<I", data, 6 + 12)[0]
    header, width, height, _, bits, compression, _, _, _, used = struct.unpack_from("<IiiHHIIiiI", data, offset)
    if compression != 0 or bits not in (1, 4, 8, 24, 32):
        raise ValueError(f"{path}: a first image of {bits} bits, compression {compression}")
    height //= 2  # the colour rows, then the mask's
    palette_at = offset + header
    colours = (used or 1 << bits) if bits <= 8 else 0
    palette = [data[palette_at + 4 * i:palette_at + 4 * i + 3][::-1] for i in range(colours)]
    pixels_at = palette_at + 4 * colours
    stride = (width * bits + 31) // 32 * 4
    mask_at = pixels_at + stride * height
    mask_stride = (width + 31) // 32 * 4
    rgb, opaque = bytearray(), bytearray()
    for y in range(height):
        row = pixels_at + stride * (height - 1 - y)  # rows are stored bottom first
        mask_row = mask_at + mask_stride * (height - 1 - y)
        for x in range(width):
            if bits >= 24:
                at = row + bits // 8 * x
                rgb += data[at:at + 3][::-1]
            else:
                bit = x * bits
                index = data[row + bit // 8] >> (8 - bits - bit % 8) & ((1 << bits) - 1)
                rgb += palette[index]
            transparent = data[mask_row + x // 8] >> (7 - x % 8) & 1
            opaque.append(0 if transparent else 255)
    return (Image.frombytes("RGB", (width, height), bytes(rgb)),
            Image.frombytes("L", (width, height), bytes(opaque)))


def read_picture(path):
    """A BMP or JPEG file as RGB."""
    with Image.open(path) as picture:
        return picture.convert("RGB")
