// Twips, 1440 to the inch: the stored layout is drawn at 12 twips per pixel (120 dots per inch).
#pragma once

namespace seam {

inline constexpr float TwipsPerPixel = 12.0f;

} // namespace seam
