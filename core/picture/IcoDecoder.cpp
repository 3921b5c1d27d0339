// Icon file decoding: the directory, the bitmap header, palette, colour rows and mask rows.
#include "picture/IcoDecoder.h"

#include <string>

namespace picture::ico {
namespace {

// Turns the bytes of an icon file into pixels or a refusal message. ImageCount and DecodeImage
// both start from CheckedDirectory; DecodeImage then follows the chosen directory entry to its
// bytes, checks the bitmap header, reads the palette and unpacks the colour and mask rows. Reading
// goes through Reader objects that share one error string, a local of the public function. A
// failed read does not stop the code, so a batch of reads needs a Failed check before its values
// are used.
constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t DirectoryEntrySize = 16;
constexpr std::size_t InfoHeaderSize = 40;

// Bounds-checked little-endian reads from a byte span. A read outside the span gives 0 and
// keeps the first such failure in the error text that all readers of one file share; the
// decoder looks at it before it trusts what it read.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, std::string& error) : m_bytes(bytes), m_error(error) {}

    std::uint16_t U16(std::size_t at) const
    {
        if (!Need(at, 2))
            return 0;
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t U32(std::size_t at) const
    {
        if (!Need(at, 4))
            return 0;
        // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never
        // reaches the sign bit of an int.
        return static_cast<std::uint32_t>(m_bytes[at]) | static_cast<std::uint32_t>(m_bytes[at + 1]) << 8
               | static_cast<std::uint32_t>(m_bytes[at + 2]) << 16
               | static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint8_t U8(std::size_t at) const
    {
        if (!Need(at, 1))
            return 0;
        return m_bytes[at];
    }
    bool Need(std::size_t at, std::size_t count) const
    {
        // Subtracting only after at is known to fit keeps a huge offset or count from wrapping
        // around, as at + count could.
        if (at <= m_bytes.size() && count <= m_bytes.size() - at)
            return true;
        if (m_error.empty())
            m_error = "icon file truncated: needs " + std::to_string(count) + " bytes at offset " + std::to_string(at)
                      + " of " + std::to_string(m_bytes.size());
        return false;
    }
    Reader Sub(std::size_t at, std::size_t count) const
    {
        // The empty Reader still shares the error, so later reads through it give 0 and the first
        // message stays.
        if (!Need(at, count))
            return Reader({}, m_error);
        return Reader(m_bytes.subspan(at, count), m_error);
    }
    bool Failed() const { return !m_error.empty(); }

private:
    std::span<const std::uint8_t> m_bytes;
    // Being a reference, it can be written from the const methods, and the string must outlive
    // each Reader.
    std::string& m_error;
};

// The number of images, or 0 with the error set.
std::size_t CheckedDirectory(const Reader& file, std::string& error)
{
    const bool reserved = file.U16(0) == 0 && file.U16(2) == 1;
    // Tested before the header values, because a short file reads as zeros and would otherwise be
    // reported as not an icon.
    if (file.Failed())
        return 0;
    if (!reserved) {
        error = "not an icon file: the directory header is not reserved 0, type 1";
        return 0;
    }
    const std::size_t count = file.U16(4);
    if (file.Failed())
        return 0;
    if (count == 0) {
        error = "icon file holds no image";
        return 0;
    }
    // The whole directory must be present: 3 images need 48 bytes from offset 6, so a file of at
    // least 54.
    return file.Need(DirectoryHeaderSize, count * DirectoryEntrySize) ? count : 0;
}

template <typename T>
Decoded<T> Refused(std::string why)
{
    return {std::nullopt, std::move(why)};
}

std::size_t RowBytes(std::size_t width, std::size_t bitCount)
{
    // Rounds a row up to a multiple of 4 bytes: 48 pixels at 1 bit give 79 / 32 = 2 words, so 8
    // bytes.
    return (width * bitCount + 31) / 32 * 4;
}

} // namespace

std::vector<std::uint32_t> Image::Argb() const
{
    std::vector<std::uint32_t> argb(rgb.size());
    // A masked pixel becomes 0 as a whole, so its colour is dropped along with its alpha.
    for (std::size_t i = 0; i < rgb.size(); ++i)
        argb[i] = masked[i] ? 0u : 0xFF000000u | rgb[i];
    return argb;
}

Decoded<std::size_t> ImageCount(std::span<const std::uint8_t> bytes)
{
    std::string error;
    const std::size_t count = CheckedDirectory(Reader(bytes, error), error);
    if (count == 0)
        return Refused<std::size_t>(error);
    return {count, {}};
}

Decoded<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::size_t which)
{
    std::string error;
    const Reader file(bytes, error);
    const std::size_t count = CheckedDirectory(file, error);
    if (count == 0)
        return Refused<Image>(error);
    if (which >= count)
        return Refused<Image>("icon file has no image " + std::to_string(which));

    const std::size_t entry = DirectoryHeaderSize + which * DirectoryEntrySize;
    // One byte cannot hold 256, so a stored 0 stands for it; the height works the same way.
    const int listedWidth = file.U8(entry) == 0 ? 256 : file.U8(entry);
    const int listedHeight = file.U8(entry + 1) == 0 ? 256 : file.U8(entry + 1);
    const std::size_t size = file.U32(entry + 8);
    const std::size_t offset = file.U32(entry + 12);
    // From here on offsets count from the start of this image's bytes, and reads cannot stray past
    // its listed size into the rest of the file.
    const Reader data(file.Sub(offset, size));
    if (file.Failed())
        return Refused<Image>(error);

    // The first four bytes of the PNG signature, read little-endian. This comes before the header
    // checks, which would take them for a header size.
    if (size >= 8 && data.U32(0) == 0x474E5089u)
        return Refused<Image>("PNG-compressed icon images are not supported");
    const std::size_t headerSize = data.U32(0);
    if (data.Failed())
        return Refused<Image>(error);
    if (headerSize < InfoHeaderSize)
        return Refused<Image>("icon image header of " + std::to_string(headerSize) + " bytes is too small");
    const std::int32_t width = data.I32(4);
    const std::int32_t doubleHeight = data.I32(8);
    const int planes = data.U16(12);
    const int bitCount = data.U16(14);
    const std::uint32_t compression = data.U32(16);
    const std::uint32_t colorsUsed = data.U32(32);
    if (data.Failed())
        return Refused<Image>(error);

    // The bitmap's height counts colour and mask rows together, so a listed 32 x 32 image must say
    // 64. A match also bounds both sides to 1 to 256, which rules out negative sizes and keeps the
    // later size products small.
    if (width != listedWidth || doubleHeight != 2 * listedHeight)
        return Refused<Image>("icon image is " + std::to_string(width) + " x " + std::to_string(doubleHeight / 2)
                              + " but listed as " + std::to_string(listedWidth) + " x " + std::to_string(listedHeight));
    if (planes != 1)
        return Refused<Image>("icon image with " + std::to_string(planes) + " planes");
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return Refused<Image>("icon image with " + std::to_string(bitCount) + " bits per pixel is not supported");
    if (compression != 0)
        return Refused<Image>("compressed icon bitmaps are not supported");

    Image image;
    image.width = width;
    image.height = doubleHeight / 2;
    image.bitCount = bitCount;

    std::vector<std::uint32_t> palette;
    std::size_t at = headerSize;
    if (bitCount <= 8) {
        const std::uint32_t most = 1u << bitCount;
        if (colorsUsed > most)
            return Refused<Image>("icon palette of " + std::to_string(colorsUsed) + " entries for "
                                  + std::to_string(bitCount) + " bits per pixel");
        // Zero means a full table, for example 16 entries at 4 bits.
        const std::uint32_t entries = colorsUsed == 0 ? most : colorsUsed;
        // Entries take four bytes, blue first, and the fourth is ignored. The loop leaves at just
        // past the palette, where the colour rows begin.
        for (std::uint32_t i = 0; i < entries; ++i, at += 4)
            palette.push_back(data.U8(at) | data.U8(at + 1) << 8 | data.U8(at + 2) << 16);
        if (data.Failed())
            return Refused<Image>(error);
        image.paletteSize = static_cast<int>(entries);
    }

    const std::size_t w = static_cast<std::size_t>(image.width);
    const std::size_t h = static_cast<std::size_t>(image.height);
    const std::size_t colourStride = RowBytes(w, static_cast<std::size_t>(bitCount));
    const std::size_t maskStride = RowBytes(w, 1);
    const Reader colour(data.Sub(at, colourStride * h));
    const Reader mask(data.Sub(at + colourStride * h, maskStride * h));
    // One check covers both blocks, so the pixel reads below stay within bounds.
    if (data.Failed())
        return Refused<Image>(error);

    image.rgb.resize(w * h);
    image.masked.resize(w * h);
    if (bitCount <= 8)
        image.index.resize(w * h);
    for (std::size_t row = 0; row < h; ++row) {
        // Rows are stored bottom-up.
        const std::size_t y = h - 1 - row;
        for (std::size_t x = 0; x < w; ++x) {
            const std::size_t pixel = y * w + x;
            if (bitCount == 24) {
                const std::size_t p = row * colourStride + x * 3;
                image.rgb[pixel] = colour.U8(p) | colour.U8(p + 1) << 8 | colour.U8(p + 2) << 16;
            } else {
                const std::size_t bit = x * static_cast<std::size_t>(bitCount);
                const std::uint8_t byte = colour.U8(row * colourStride + bit / 8);
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = 8 - static_cast<unsigned>(bitCount) - static_cast<unsigned>(bit % 8);
                const std::uint8_t index = static_cast<std::uint8_t>((byte >> shift) & ((1u << bitCount) - 1));
                // A palette may be shorter than the bit depth allows: with 10 entries at 4 bits,
                // index 12 is refused.
                if (index >= palette.size())
                    return Refused<Image>("icon pixel uses palette entry " + std::to_string(index) + " of "
                                          + std::to_string(palette.size()));
                image.index[pixel] = index;
                image.rgb[pixel] = palette[index];
            }
            // Mask rows have their own stride, one bit per pixel: x = 10 reads byte 1 shifted by
            // 5.
            image.masked[pixel] = (mask.U8(row * maskStride + x / 8) >> (7 - x % 8)) & 1;
        }
    }
    return {std::move(image), {}};
}

} // namespace picture::ico
