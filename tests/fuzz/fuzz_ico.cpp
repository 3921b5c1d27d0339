// libFuzzer target: the icon decoder either decodes an image or refuses the file with DecodeError.
#include "seam/IcoDecoder.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    try {
        const std::size_t count = std::min<std::size_t>(seam::ico::ImageCount(file), 8);
        for (std::size_t i = 0; i < count; ++i) {
            const auto image = seam::ico::DecodeImage(file, i);
            const std::size_t pixels = std::size_t(image.width) * std::size_t(image.height);
            if (image.width <= 0 || image.height <= 0 || image.rgb.size() != pixels || image.masked.size() != pixels
                || image.Argb().size() != pixels)
                std::abort();
        }
    } catch (const seam::ico::DecodeError&) {
    }
    return 0;
}
