// A picture as the generator holds it: RGB pixels and a transparency mask, read from a text grid.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Drawing {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
    std::vector<bool> transparent;

    Drawing() = default;
    Drawing(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h)), transparent(pixels.size()) {}
    Rgb& At(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Rgb& At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    bool Clear(int x, int y) const { return transparent[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    // The w x h part whose top-left corner is (x, y).
    Drawing Crop(int x, int y, int w, int h) const;
};

// Reads a grid: comment lines ("#"), palette lines ("c r g b"), "--", then one row of
// characters per pixel row; "." is transparent. Throws std::runtime_error on any fault.
Drawing ReadGrid(const std::filesystem::path& file);

} // namespace artgen
