// BMP and ICO encoding: bottom-up rows padded to four bytes, masks with black beneath.
#include "Dib.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {

// Turns drawings into the bytes of a 24-bit BMP file or an icon file, and writes such bytes to
// disk. Fields are appended low byte first to a growing buffer, so the order of the calls is the
// file layout. For an icon, every image is encoded before the directory is written, because the
// directory needs the finished lengths. Both formats share the row length and the 40-byte header.
class Bytes {
public:
    void U8(unsigned v) { data.push_back(std::uint8_t(v)); }
    void U16(unsigned v) { U8(v & 0xFF), U8(v >> 8 & 0xFF); }
    void U32(std::uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    // Counts from the start of the row, not of the buffer, because the 54 header bytes of a BMP
    // are no multiple of four.
    void Pad4(std::size_t rowStart)
    {
        while ((data.size() - rowStart) % 4)
            U8(0);
    }
    std::vector<std::uint8_t> data;
};

// Rounds a row up to whole 32-bit units: 33 pixels at 1 bit give (33 + 31) / 32 = 2 units, so 8
// bytes. The result must agree with the padding of Pad4, since the sizes in the headers come from
// here.
std::size_t RowBytes(int width, int bitCount)
{
    return (std::size_t(width) * std::size_t(bitCount) + 31) / 32 * 4;
}

void InfoHeader(Bytes& out, int width, int height, int bitCount, std::uint32_t imageBytes)
{
    out.U32(40);
    out.U32(std::uint32_t(width));
    out.U32(std::uint32_t(height));
    out.U16(1);
    out.U16(unsigned(bitCount));
    out.U32(0); // no compression
    out.U32(imageBytes);
    out.U32(0);
    out.U32(0);
    out.U32(0); // all entries of the palette
    out.U32(0);
}

// The 16 standard colours of a 4-bit display.
constexpr std::array<Rgb, 16> StandardColours{{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};

// Squared channel differences are weighted 3, 4 and 2, so green counts most. An exact match scores
// 0, and on a tie the earlier entry stays.
int Nearest(const std::vector<Rgb>& palette, Rgb c)
{
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = long(c.r) - palette[i].r, dg = long(c.g) - palette[i].g, db = long(c.b) - palette[i].b;
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || d < bestDistance)
            best = int(i), bestDistance = d;
    }
    return best;
}

// The palette of an image: black first, for the pixels under the mask.
std::vector<Rgb> PaletteFor(const Drawing& d, int bitCount)
{
    if (bitCount == 1)
        return {{0, 0, 0}, {255, 255, 255}};
    if (bitCount == 4)
        return {StandardColours.begin(), StandardColours.end()};
    // Black takes entry 0 even if the drawing lacks it, which leaves room for 255 other colours.
    std::vector<Rgb> palette{{0, 0, 0}};
    for (std::size_t i = 0; i < d.pixels.size(); ++i)
        if (!d.transparent[i] && std::find(palette.begin(), palette.end(), d.pixels[i]) == palette.end())
            palette.push_back(d.pixels[i]);
    if (palette.size() > 256)
        throw std::runtime_error("more than 256 colours for an 8-bit image");
    return palette;
}

int IndexOf(const std::vector<Rgb>& palette, Rgb c, int bitCount)
{
    // Pure red gives 765 / 10 = 76 and turns black; pure green gives 1530 / 10 = 153 and turns
    // white.
    if (bitCount == 1)
        return (c.r * 3 + c.g * 6 + c.b) / 10 >= 128 ? 1 : 0;
    return Nearest(palette, c);
}

std::vector<std::uint8_t> IconImageBytes(const IconImage& image)
{
    const Drawing& d = image.drawing;
    const int bits = image.bitCount;
    // The directory in IconFile stores each side in a single byte.
    if (d.width < 1 || d.width > 255 || d.height < 1 || d.height > 255)
        throw std::runtime_error("icon image size out of range");

    Bytes out;
    const std::size_t colourStride = RowBytes(d.width, bits), maskStride = RowBytes(d.width, 1);
    // The height is doubled because the colour rows and the mask rows count as one bitmap.
    InfoHeader(out, d.width, 2 * d.height, bits, std::uint32_t((colourStride + maskStride) * std::size_t(d.height)));
    std::vector<Rgb> palette;
    if (bits <= 8) {
        palette = PaletteFor(d, bits);
        // Unused entries are filled with black, because the zero colour count in the header
        // promises a full table.
        for (std::size_t i = 0; i < (std::size_t(1) << bits); ++i) {
            const Rgb c = i < palette.size() ? palette[i] : Rgb{};
            out.U8(c.b), out.U8(c.g), out.U8(c.r), out.U8(0);
        }
    } else if (bits != 24) {
        throw std::runtime_error("unsupported icon depth");
    }

    for (int y = d.height - 1; y >= 0; --y) {
        const std::size_t start = out.data.size();
        unsigned acc = 0, filled = 0;
        for (int x = 0; x < d.width; ++x) {
            // The colour part is black wherever the mask makes the pixel transparent.
            const Rgb c = d.Clear(x, y) ? Rgb{} : d.At(x, y);
            if (bits == 24) {
                out.U8(c.b), out.U8(c.g), out.U8(c.r);
                continue;
            }
            // The leftmost pixel ends in the highest bits: at 4 bits, indices 9 and 12 make 9 * 16
            // + 12 = 156.
            acc = acc << bits | unsigned(d.Clear(x, y) ? 0 : IndexOf(palette, c, bits));
            filled += unsigned(bits);
            if (filled == 8)
                out.U8(acc), acc = 0, filled = 0;
        }
        // A row can end inside a byte: 5 pixels at 1 bit leave five bits, which move up by three.
        if (filled)
            out.U8(acc << (8 - filled));
        out.Pad4(start);
    }
    for (int y = d.height - 1; y >= 0; --y) {
        const std::size_t start = out.data.size();
        unsigned acc = 0, filled = 0;
        for (int x = 0; x < d.width; ++x) {
            // A set mask bit keeps the screen, and the black beneath it then changes nothing when
            // the colours are combined by exclusive or.
            acc = acc << 1 | (d.Clear(x, y) ? 1u : 0u);
            if (++filled == 8)
                out.U8(acc), acc = 0, filled = 0;
        }
        if (filled)
            out.U8(acc << (8 - filled));
        out.Pad4(start);
    }
    return out.data;
}

} // namespace

std::vector<std::uint8_t> BmpFile(const Drawing& d)
{
    const std::size_t stride = RowBytes(d.width, 24);
    const std::uint32_t pixelBytes = std::uint32_t(stride * std::size_t(d.height));
    Bytes out;
    out.U8('B'), out.U8('M');
    out.U32(14 + 40 + pixelBytes);
    out.U32(0);
    out.U32(14 + 40);
    InfoHeader(out, d.width, d.height, 24, pixelBytes);
    for (int y = d.height - 1; y >= 0; --y) {
        const std::size_t start = out.data.size();
        for (int x = 0; x < d.width; ++x)
            out.U8(d.At(x, y).b), out.U8(d.At(x, y).g), out.U8(d.At(x, y).r);
        out.Pad4(start);
    }
    return out.data;
}

std::vector<std::uint8_t> IconFile(const std::vector<IconImage>& images)
{
    std::vector<std::vector<std::uint8_t>> encoded;
    for (const IconImage& image : images)
        encoded.push_back(IconImageBytes(image));

    Bytes out;
    out.U16(0), out.U16(1), out.U16(unsigned(images.size()));
    // Image data begins after the 6-byte header and one 16-byte entry per image, so at 134 for
    // eight images.
    std::uint32_t offset = std::uint32_t(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        out.U8(unsigned(image.drawing.width)), out.U8(unsigned(image.drawing.height));
        // This gives 2 for 1 bit and 16 for 4 bits; 256 would not fit the byte, so 8 bits and more
        // store 0.
        out.U8(image.bitCount < 8 ? 1u << image.bitCount : 0u);
        out.U8(0);
        out.U16(1), out.U16(unsigned(image.bitCount));
        out.U32(std::uint32_t(encoded[i].size()));
        out.U32(offset);
        offset += std::uint32_t(encoded[i].size());
    }
    // The images must follow in the order in which the offsets were added up.
    for (const auto& bytes : encoded)
        out.data.insert(out.data.end(), bytes.begin(), bytes.end());
    return out.data;
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace artgen
