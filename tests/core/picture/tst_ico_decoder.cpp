// The icon decoder: every image of the game's icons, every depth with its mask, against the
// pixels it must give (the art the icons are drawn from, or the images of 4 and 1 bits as
// decoded once into grids beside this test), a hand-made file, and malformed files refused with
// a clear error, as a value.
// Usage: tst_ico_decoder ASSETS-DIR ART-DIR REFERENCE-DIR
#include "Drawing.h"
#include "picture/IcoDecoder.h"
#include "support/Check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using picture::ico::DecodeImage;
using testing::Check;
using testing::CheckEqual;
using Bytes = std::vector<std::uint8_t>;

// Filled from the command line in main before the first test runs; the tests build their file
// paths from them.
std::string assets, art, reference;

// A file that cannot be opened is reported as a failed check and read as empty, so the caller goes
// on and the decoder sees no bytes.
Bytes Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    Check(bool(in), "cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes two digits per byte, so "1600" gives 0x16 and 0x00. The text must hold digits only,
// without spaces, and a single digit left at the end is dropped.
Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Writes the low byte first, as the icon format stores numbers: 0xFFFFFFF0 becomes F0 FF FF FF. A
// position past the end makes at() throw instead of writing outside the vector.
void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (std::size_t i = 0; i < 4; ++i)
        b.at(at + i) = std::uint8_t(v >> (8 * i));
}

void Put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b.at(at) = std::uint8_t(v);
    b.at(at + 1) = std::uint8_t(v >> 8);
}

// Offsets in a file with one image: the directory entry, then the bitmap header at 22.
constexpr std::size_t EntryWidth = 6, EntryHeight = 7, EntrySize = 14, EntryOffset = 18;
// Six bytes of file header and one directory entry of sixteen make 22. From here the tests reach
// the height at +8, planes at +12, bits per pixel at +14, compression at +16 and the number of
// palette entries at +32.
constexpr std::size_t Header = 22;

// Works on a file small enough to check by eye. Its 64 bytes of image are 40 of header, 8 of
// palette, 8 of colour rows and 8 of mask. The header gives the height as 4 because it counts the
// colour rows and the mask rows together.
void HandMadeOneBitIcon()
{
    // 8 x 2 pixels, two palette entries; rows bottom-up, each padded to four bytes.
    const Bytes file = FromHex("000001000100"                            // reserved, type 1, one image
                               "0802020001000100" "40000000" "16000000" // 8 x 2, 2 colours, 64 bytes at 22
                               "28000000" "08000000" "04000000" "0100" "0100" "00000000" "00000000"
                               "00000000" "00000000" "00000000" "00000000" // BITMAPINFOHEADER
                               "30201000" "d0e0f000"                     // palette: 0x102030, 0xf0e0d0
                               "0f000000" "a0000000"                     // colour rows: bottom, then top
                               "00000000" "01000000");                   // mask: the top row's last pixel clear
    const auto image = DecodeImage(file, 0);
    Check(bool(image), "refused the hand-made icon: " + image.error);
    if (!image)
        return;
    Check(image->width == 8 && image->height == 2 && image->bitCount == 1, "the hand-made icon's size and depth");
    // Top row first, although the file stores the bottom row first: 0xa0 is 1010 0000 and gives
    // the first eight, 0x0f is 0000 1111 and gives the last eight.
    const std::vector<std::uint8_t> index{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    Check(image->index == index, "the hand-made icon's palette indexes");
    const auto argb = image->Argb();
    // Palette bytes lie as blue, green, red, so 30 20 10 reads as 0x102030. The first pixel has
    // index 1 and the second index 0.
    Check(image->rgb[0] == 0xF0E0D0u && image->rgb[1] == 0x102030u, "the hand-made icon's colours");
    // The top mask row is 0x01, whose lowest bit belongs to pixel 7. A clear pixel becomes plain 0
    // and loses its colour, while its neighbour keeps the palette colour with full alpha.
    Check(argb[7] == 0u && argb[6] == 0xFF102030u, "the hand-made icon's mask");
    CheckEqual(std::count(image->masked.begin(), image->masked.end(), 1), std::ptrdiff_t(1), "the hand-made icon's clear pixels");
}

// 0xAARRGGBB as the decoder gives them: transparent where the grid has ".", opaque elsewhere.
std::vector<std::uint32_t> Argb(const artgen::Drawing& grid)
{
    std::vector<std::uint32_t> argb;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const artgen::Rgb c = grid.At(x, y);
            // The conditional binds more loosely than the ORs, so the whole combined colour is its
            // second branch. Red 0x10, green 0x20 and blue 0x30 give 0xFF102030.
            argb.push_back(grid.Clear(x, y) ? 0u : 0xFF000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b);
        }
    return argb;
}

// Decodes each listed image and compares it pixel by pixel with its grid. A refused image is
// reported and skipped, so the rest are still tested.
void TheGamesIconsGiveTheirPixels()
{
    const artgen::Drawing badge = artgen::ReadGrid(art + "/boat32.txt");
    // The small boat is the middle of the large one, cut out from 8, 8 and not scaled down, so it
    // needs no grid of its own.
    const artgen::Drawing middle = badge.Crop(8, 8, 16, 16);
    auto grid = [](const std::string& file) { return artgen::ReadGrid(file); };
    // The boat's 24-bit and 8-bit images must give the very same pixels and share a grid. Those of
    // 4 and 1 bits are held against grids of their own.
    const struct {
        std::string file;
        std::size_t which;
        int bitCount;
        artgen::Drawing expected;
    } cases[] = {
        {"piece0.ico", 0, 8, grid(art + "/piece0.txt")}, {"piece1.ico", 0, 8, grid(art + "/piece1.txt")},
        {"piece2.ico", 0, 8, grid(art + "/piece2.txt")}, {"piece3.ico", 0, 8, grid(art + "/piece3.txt")},
        {"piece4.ico", 0, 8, grid(art + "/piece4.txt")}, {"piece5.ico", 0, 8, grid(art + "/piece5.txt")},
        {"help.ico", 0, 24, grid(art + "/help32.txt")},  {"help.ico", 1, 24, grid(art + "/help16.txt")},
        {"boat.ico", 0, 24, badge},                      {"boat.ico", 1, 24, middle},
        {"boat.ico", 2, 8, badge},                       {"boat.ico", 3, 8, middle},
        {"boat.ico", 4, 4, grid(reference + "/boat-4bit-32.txt")}, {"boat.ico", 5, 4, grid(reference + "/boat-4bit-16.txt")},
        {"boat.ico", 6, 1, grid(reference + "/boat-1bit-32.txt")}, {"boat.ico", 7, 1, grid(reference + "/boat-1bit-16.txt")},
    };
    for (const auto& c : cases) {
        const std::string what = c.file + " image " + std::to_string(c.which);
        const Bytes file = Read(assets + "/" + c.file);
        const auto image = DecodeImage(file, c.which);
        Check(bool(image), what + " refused: " + image.error);
        if (!image)
            continue;
        Check(image->width == c.expected.width && image->height == c.expected.height && image->bitCount == c.bitCount,
              what + ": its size or depth");
        const auto got = image->Argb();
        const auto expected = Argb(c.expected);
        // Stops at the end of the shorter range, so both iterators must have reached their ends;
        // otherwise a picture cut short would pass.
        const auto differs = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
        Check(differs.first == got.end() && differs.second == expected.end(),
              what + ": the pixels differ from pixel " + std::to_string(differs.first - got.begin()) + " on");
    }
    // Images count from 0 and the boat has 0 to 7, so 8 is the first that does not exist.
    const auto ninth = DecodeImage(Read(assets + "/boat.ico"), 8);
    Check(!ninth && ninth.error.find("no image 8") != std::string::npos, "a ninth image of the boat: " + ninth.error);
}

// Starts each damaged case from one good icon and breaks it in one respect, so that the complaint
// can be traced to that change.
void MalformedFilesAreRefused()
{
    const Bytes good = Read(assets + "/piece0.ico");
    // Changes a copy, so the good file stays whole for the cases that follow.
    auto with = [&](std::function<void(Bytes&)> change) {
        Bytes bad = good;
        change(bad);
        return bad;
    };
    // Keeps the first bytes only. The count must not exceed the file's size, or the range would
    // run past its end.
    auto left = [&](std::size_t count) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(count)); };
    const struct {
        const char* what;
        Bytes file;
        const char* complaint;
    } cases[] = {
        {"empty", {}, "truncated"},
        {"five bytes", left(5), "truncated"},
        {"cursor, not icon", with([](Bytes& b) { Put16(b, 2, 2); }), "not an icon"},
        {"reserved set", with([](Bytes& b) { Put16(b, 0, 1); }), "not an icon"},
        {"no image", with([](Bytes& b) { Put16(b, 4, 0); }), "no image"},
        {"directory past the end", with([](Bytes& b) { Put16(b, 4, 200); }), "truncated"},
        {"cut in the header", left(40), "truncated"},
        {"cut in the mask", left(good.size() - 10), "truncated"},
        {"offset past the end", with([](Bytes& b) { Put32(b, EntryOffset, 0xFFFFFFF0u); }), "truncated"},
        {"size past the end", with([](Bytes& b) { Put32(b, EntrySize, 0x7FFFFFFFu); }), "truncated"},
        {"small header", with([](Bytes& b) { Put32(b, Header, 12); }), "too small"},
        {"width unlike the directory", with([](Bytes& b) { b[EntryWidth] = 16; }), "listed as"},
        {"height not doubled", with([](Bytes& b) { Put32(b, Header + 8, 32); }), "listed as"},
        {"negative height", with([](Bytes& b) { Put32(b, Header + 8, std::uint32_t(-64)); }), "listed as"},
        {"two planes", with([](Bytes& b) { Put16(b, Header + 12, 2); }), "planes"},
        {"16 bits", with([](Bytes& b) { Put16(b, Header + 14, 16); }), "not supported"},
        {"run-length compressed", with([](Bytes& b) { Put32(b, Header + 16, 1); }), "compressed"},
        {"palette too large", with([](Bytes& b) { Put32(b, Header + 32, 300); }), "palette"},
        {"pixel beyond the palette", with([](Bytes& b) { Put32(b, Header + 32, 2); }), "palette entry"},
        {"PNG image", with([](Bytes& b) { std::copy_n("\x89PNG", 4, b.begin() + Header); }), "PNG"},
        {"height larger than the file", with([](Bytes& b) {
             // A directory height of 0 stands for 256, and 512 is twice that, so the two sizes
             // agree. Only the missing pixel data is left to refuse.
             b[EntryHeight] = 0;
             Put32(b, Header + 8, 512);
         }), "truncated"},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeImage(c.file, 0);
        // Looks for a part of the message, so the wording around it may change, but a refusal for
        // another reason still fails the case.
        Check(!decoded && decoded.error.find(c.complaint) != std::string::npos,
              std::string(c.what) + ": accepted, or refused with '" + decoded.error + "'");
        // The directory alone is what the count reads: it refuses what is wrong there, the same way.
        const auto count = picture::ico::ImageCount(c.file);
        // Damage behind the directory need not trouble the count, so a number is accepted here
        // too; what is not accepted is a refusal with an empty message.
        Check(count || !count.error.empty(), std::string(c.what) + ": the count refused it without a word");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: tst_ico_decoder ASSETS-DIR ART-DIR REFERENCE-DIR\n";
        // A wrong call ends with 2 before any test has run.
        return 2;
    }
    assets = argv[1];
    art = argv[2];
    reference = argv[3];
    HandMadeOneBitIcon();
    TheGamesIconsGiveTheirPixels();
    MalformedFilesAreRefused();
    return testing::CheckSummary();
}
