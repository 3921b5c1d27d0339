// A decoder for icon files: 1, 4, 8 and 24 bits per pixel with their transparency masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace seam::ico {

// A malformed or unsupported file; the message says what is wrong with it.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    int paletteSize = 0;              // 0 for 24 bits per pixel
    std::vector<std::uint32_t> rgb;   // the colour part, 0xRRGGBB, top row first
    std::vector<std::uint8_t> index;  // palette indexes, for 8 bits or fewer
    std::vector<std::uint8_t> masked; // 1 where the mask makes the pixel transparent

    // 0xAARRGGBB: transparent where masked, opaque elsewhere.
    std::vector<std::uint32_t> Argb() const;
};

// The number of images in the file's directory.
std::size_t ImageCount(std::span<const std::uint8_t> file);

// Decodes one image of the file; never reads outside the buffer.
Image DecodeImage(std::span<const std::uint8_t> file, std::size_t which);

} // namespace seam::ico
