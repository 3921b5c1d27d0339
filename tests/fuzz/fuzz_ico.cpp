// libFuzzer target: the icon decoder either decodes an image or refuses the file with a message.
#include "picture/IcoDecoder.h"

#include <algorithm>
#include <cstdlib>

// Feeds the bytes to the image count and then to the decoding of single images, and aborts, which
// libFuzzer reports as a crash, when a refusal has no message or a decoded image contradicts
// itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const auto count = picture::ico::ImageCount(file);
    if (!count) {
        if (count.error.empty())
            std::abort();
        return 0;
    }
    // At most eight images are decoded, which bounds the work when a file declares many.
    for (std::size_t i = 0; i < std::min<std::size_t>(*count, 8); ++i) {
        const auto image = picture::ico::DecodeImage(file, i);
        if (!image) {
            if (image.error.empty())
                std::abort();
            continue;
        }
        const std::size_t pixels = std::size_t(image->width) * std::size_t(image->height);
        // The signs need their own test: sides of -1 by -1 wrap to a product of 1 pixel.
        if (image->width <= 0 || image->height <= 0 || image->rgb.size() != pixels || image->masked.size() != pixels
            || image->Argb().size() != pixels || !image.error.empty())
            std::abort();
    }
    return 0;
}
