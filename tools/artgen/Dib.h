// Writers of device-independent bitmaps: uncompressed 24-bit BMP files and icon files.
#pragma once

#include "Drawing.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

// One image of an icon file at its depth: 24 bits keep the colours, 8 bits take the drawing's
// own colours, 4 bits the 16 standard colours, 1 bit black and white.
struct IconImage {
    Drawing drawing;
    int bitCount;
};

std::vector<std::uint8_t> BmpFile(const Drawing& drawing);
std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images);

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace artgen
