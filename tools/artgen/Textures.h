// The two seeded textures: the cracked ground and the water.
#pragma once

#include "Drawing.h"

#include <cstdint>

namespace artgen {

// Irregular reddish-brown slabs parted by nearly black cracks; seamless at its own size.
Drawing CrackedEarth(int width, int height, std::uint32_t seed);

// Finely mottled mid-blue whose row averages run evenly from top to bottom.
Drawing Water(int width, int height, Rgb top, Rgb bottom, std::uint32_t seed);

} // namespace artgen
