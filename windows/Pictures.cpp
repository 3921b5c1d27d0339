// Decoding of the compiled-in pictures: icons with the game's own decoder, the river as the
// packed bitmap it is, the ground with stb_image's baseline JPEG decoder.
#include "windows/Pictures.h"

#include "picture/IcoDecoder.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <span>
#include <string>

#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_NO_THREAD_LOCALS
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace windows {
namespace {

// The pictures are RCDATA resources named after their files, in capitals as windres stores them.
std::span<const std::uint8_t> Resource(std::string_view file)
{
    std::wstring name;
    for (const char c : file)
        name += wchar_t(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // The null module means the program's own executable, and type 10 is RCDATA. A name that isn't
    // there ends as an empty span, which Decode turns into an empty picture.
    HRSRC found = FindResourceW(nullptr, name.c_str(), MAKEINTRESOURCEW(10));
    if (found == nullptr)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    if (loaded == nullptr)
        return {};
    // The span points straight into the loaded module, so nothing is copied and nobody frees it.
    return {static_cast<const std::uint8_t*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

// A file the decoder refuses is no picture, as a missing one.
Pixels DecodeIcon(std::span<const std::uint8_t> bytes)
{
    const picture::ico::Decoded<picture::ico::Image> icon = picture::ico::DecodeImage(bytes, 0);
    if (!icon)
        return {};
    return {icon->width, icon->height, icon->Argb()};
}

// Little-endian: the bytes 36 00 00 00 give 54. Each byte is widened before its shift, as a high
// byte shifted by 24 in a plain int would reach the sign bit. The caller makes sure that four
// bytes are there.
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
           | std::uint32_t(b[at + 3]) << 24;
}

// Uncompressed 24-bit bitmaps, bottom-up or top-down; anything else is not a picture here.
Pixels DecodeBmp(std::span<const std::uint8_t> b)
{
    // 54 bytes are the file header of 14 and the info header of 40, so every fixed offset read
    // below is in range.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return {};
    const std::uint32_t offset = Read32(b, 10);
    const auto width = std::int32_t(Read32(b, 18));
    const auto height = std::int32_t(Read32(b, 22));
    const unsigned bits = unsigned(b[28]) | unsigned(b[29]) << 8;
    const std::uint32_t compression = Read32(b, 30);
    if (bits != 24 || compression != 0 || width <= 0 || height == 0)
        return {};
    const int rows = height < 0 ? -height : height;
    // Rows are padded to a multiple of four bytes: a width of 5 takes 15 bytes and is stored in
    // 16.
    const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
    // The offset is tested first, since the unsigned subtraction would wrap otherwise. Dividing
    // what remains avoids a product of stride and rows that could overflow. Passing here also
    // bounds the buffer allocated next by the size of the file.
    if (offset > b.size() || (b.size() - offset) / stride < std::size_t(rows))
        return {};
    Pixels image{width, rows, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(rows))};
    for (int y = 0; y < rows; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, y = 0 reads stored
        // row 2.
        const std::size_t from = offset + stride * std::size_t(height < 0 ? y : rows - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = b.data() + from + std::size_t(x) * 3;
            // The file holds blue, green, red; with no alpha stored, each pixel is made opaque.
            image.argb[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
    }
    return image;
}

Pixels DecodeJpeg(std::span<const std::uint8_t> bytes)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 3 asks for three bytes per pixel even from a grey JPEG, so the loop below can step
    // by three whatever channels reports.
    stbi_uc* rgb = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 3);
    if (rgb == nullptr)
        return {};
    Pixels image{width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    for (std::size_t i = 0; i < image.argb.size(); ++i)
        image.argb[i] = 0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    stbi_image_free(rgb);
    return image;
}

// The ending picks the decoder and must be in lower case, although Resource finds the name in
// either case.
Pixels Decode(std::string_view file)
{
    const std::span<const std::uint8_t> bytes = Resource(file);
    if (bytes.empty())
        return {};
    if (file.ends_with(".ico"))
        return DecodeIcon(bytes);
    if (file.ends_with(".bmp"))
        return DecodeBmp(bytes);
    if (file.ends_with(".jpg"))
        return DecodeJpeg(bytes);
    return {};
}

} // namespace

const Pixels& LoadPicture(std::string_view file)
{
    // Map nodes never move, so a returned reference stays good while later pictures are added.
    // Failures are kept too, as empty pictures, and are not tried again.
    static std::map<std::string, Pixels, std::less<>> decoded;
    const auto known = decoded.find(file);
    if (known != decoded.end())
        return known->second;
    return decoded.emplace(std::string(file), Decode(file)).first->second;
}

} // namespace windows
