// Nearest-neighbour scaling: the pictures stay crisp at every display density.
#include "windows/Pixels.h"

#include <algorithm>

namespace windows {

Pixels ScaleNearest(const Pixels& source, int fromWidth, int fromHeight, int toWidth, int toHeight)
{
    Pixels scaled;
    if (source.Empty() || toWidth <= 0 || toHeight <= 0)
        return scaled;
    // The part asked for is cut to what the source really has, so no index below leaves the
    // buffer.
    fromWidth = std::min(fromWidth, source.width);
    fromHeight = std::min(fromHeight, source.height);
    scaled.width = toWidth;
    scaled.height = toHeight;
    scaled.argb.resize(std::size_t(toWidth) * std::size_t(toHeight));
    std::vector<int> columns(std::size_t(toWidth), 0);
    // Columns are worked out once and reused for every row. Doubling keeps the pixel centres in
    // whole numbers: 4 pixels scaled to 6 take columns 0, 1, 1, 2, 3, 3.
    for (int x = 0; x < toWidth; ++x)
        columns[std::size_t(x)] = std::min(fromWidth - 1, int((2LL * x + 1) * fromWidth / (2LL * toWidth)));
    for (int y = 0; y < toHeight; ++y) {
        const int row = std::min(fromHeight - 1, int((2LL * y + 1) * fromHeight / (2LL * toHeight)));
        // Rows lie a full source width apart, even when only part of that width is scaled.
        const std::uint32_t* from = source.argb.data() + std::size_t(row) * std::size_t(source.width);
        std::uint32_t* to = scaled.argb.data() + std::size_t(y) * std::size_t(toWidth);
        for (int x = 0; x < toWidth; ++x)
            to[x] = from[columns[std::size_t(x)]];
    }
    return scaled;
}

} // namespace windows
