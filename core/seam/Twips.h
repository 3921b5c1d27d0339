// Twips to logical pixels: the layout is drawn at 12 twips per pixel (120 dots per inch).
#pragma once

#include <cmath>

namespace seam {

inline constexpr float TwipsPerPixel = 12.0f;

inline int TwipsToPixels(float twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

} // namespace seam
