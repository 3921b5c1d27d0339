// Pixel buffers in the layout of a 32-bit top-down DIB, and nearest-neighbour scaling.
#pragma once

#include <cstdint>
#include <vector>

namespace windows {

// 0xAARRGGBB, top row first: the byte order GDI expects of a 32-bit DIB. Alpha is 0 where an
// icon's mask makes the pixel transparent and 0xFF everywhere else.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const { return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The part of `source` from its top-left corner that is `fromWidth` x `fromHeight` pixels,
// scaled to `toWidth` x `toHeight`, each target pixel taking the source pixel under its centre.
Pixels ScaleNearest(const Pixels& source, int fromWidth, int fromHeight, int toWidth, int toHeight);

} // namespace windows
