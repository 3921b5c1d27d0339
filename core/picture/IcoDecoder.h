// A decoder for icon files: 1, 4, 8 and 24 bits per pixel with their transparency masks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace picture::ico {

// What decoding gives: a value, or for a malformed or unsupported file a message that says what
// is wrong with it. A refusal is an answer, not an exception: a picture that arrives damaged
// must leave its control empty, also where no exception may be thrown (the web build).
template <typename T>
struct Decoded {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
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
Decoded<std::size_t> ImageCount(std::span<const std::uint8_t> file);

// Decodes one image of the file; never reads outside the buffer and never throws.
Decoded<Image> DecodeImage(std::span<const std::uint8_t> file, std::size_t which);

} // namespace picture::ico
