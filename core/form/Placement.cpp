// Twips to pixels at a scale, exactly as a fraction, and the table's order turned around.
#include "form/Placement.h"

#include "seam/Twips.h"

#include <algorithm>
#include <cmath>

namespace form {

// Turns twips into device pixels at a fixed scale and lists controls in painting order. The
// thickness is computed by Scaled, which reads the numerator and denominator, so those two members
// must stay declared before it.
Placement::Placement(unsigned numerator, unsigned denominator)
    : m_numerator(numerator)
    , m_denominator(denominator)
    , m_thickness(std::max(1, Scaled(1)))
{
}

int Placement::Pixels(float twips) const
{
    // Multiplies before dividing, in double, and rounds once: 384 twips at 3 / 2 give 384 * 3 / 24
    // = 48.
    return static_cast<int>(std::lround(double(twips) * m_numerator / (double(seam::TwipsPerPixel) * m_denominator)));
}

int Placement::Scaled(int layoutPixels) const
{
    return static_cast<int>(std::lround(double(layoutPixels) * m_numerator / m_denominator));
}

PixelRect Placement::Client() const
{
    return {0, 0, Pixels(frmMainLayout.clientWidth), Pixels(frmMainLayout.clientHeight)};
}

PixelRect Placement::Of(const ControlLayout& control) const
{
    return Of(control, control.left);
}

PixelRect Placement::Of(const ControlLayout& control, float left) const
{
    return {Pixels(left), Pixels(control.top), Pixels(control.width), Pixels(control.height)};
}

PixelRect Placement::Line(const ControlLayout& line) const
{
    // The layout gives a line as X1, Y1 and the span to X2, Y2.
    const float x1 = std::min(line.left, line.left + line.width);
    const float y1 = std::min(line.top, line.top + line.height);
    const int left = Pixels(x1);
    const int top = Pixels(y1);
    // Rounds the far end and subtracts the near one, so the end falls on the pixel its own
    // position gives. Line1 at 1 / 1 becomes left 110, top 0, height 210, and its zero width is
    // raised to the thickness.
    return {left, top, std::max(m_thickness, Pixels(x1 + std::abs(line.width)) - left),
            std::max(m_thickness, Pixels(y1 + std::abs(line.height)) - top)};
}

// The pointers refer into the table, which must outlive the result.
std::vector<const ControlLayout*> DrawingOrder(std::span<const ControlLayout> table)
{
    std::vector<const ControlLayout*> order;
    order.reserve(table.size());
    for (const ControlLayout& control : table)
        order.push_back(&control);
    std::reverse(order.begin(), order.end());
    return order;
}

} // namespace form
