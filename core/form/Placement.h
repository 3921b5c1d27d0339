// Where the window and each control of a layout table are drawn at a scale, in whole pixels, and
// the order in which they are drawn: the one placement every front end renders.
#pragma once

#include "form/Layout.h"

#include <span>
#include <vector>

namespace form {

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// The layout is drawn at 12 twips per pixel; a scale of numerator / denominator device pixels
// per layout pixel (1 / 1 where the platform scales for itself, dpi / 96 on Windows) multiplies
// that. Every length is rounded on its own, half away from zero.
class Placement {
public:
    explicit Placement(unsigned numerator = 1, unsigned denominator = 1);

    // A position or length in twips, and a length in layout pixels (a picture's natural size).
    int Pixels(float twips) const;
    int Scaled(int layoutPixels) const;
    // One layout pixel, at least one device pixel: a line's width, a border's.
    int Thickness() const { return m_thickness; }

    PixelRect Client() const;
    // A control at its place in the layout, or with its Left where the game has put it.
    PixelRect Of(const ControlLayout& control) const;
    PixelRect Of(const ControlLayout& control, float left) const;
    // A line as the rectangle that draws it: from end to end along it, Thickness() across.
    PixelRect Line(const ControlLayout& line) const;

private:
    unsigned m_numerator;
    unsigned m_denominator;
    int m_thickness;
};

// The table's entries from the back to the front: each lies over those before it.
std::vector<const ControlLayout*> DrawingOrder(std::span<const ControlLayout> table);

} // namespace form
