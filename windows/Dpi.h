// Twips to device pixels at a window's density: the layout's 12 twips per pixel are 100 %.
#pragma once

#include "seam/Twips.h"

#include <cmath>

namespace windows {

// 96 dots per inch is 100 % on Windows, where one pixel of the layout is one device pixel.
inline constexpr unsigned DefaultDpi = 96;

inline int TwipsToDevice(float twips, unsigned dpi)
{
    return static_cast<int>(std::lround(twips / seam::TwipsPerPixel * float(dpi) / float(DefaultDpi)));
}

// Logical pixels of the layout, such as a picture's natural size, to device pixels.
inline int LogicalToDevice(int pixels, unsigned dpi)
{
    return static_cast<int>((static_cast<long long>(pixels) * dpi + DefaultDpi / 2) / DefaultDpi);
}

} // namespace windows
