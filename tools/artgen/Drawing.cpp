// Reading the text grids that the portraits and icons are drawn in.
#include "Drawing.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace artgen {

// Builds drawings, either by copying a rectangle out of another one or by parsing a text grid. The
// parser first collects the palette and the rows, and turns characters into pixels only once the
// whole file is read, when the size is known. Colours and transparency are stored apart, so both
// paths fill the two arrays side by side. Faults end in an exception, and no partial drawing is
// returned.
Drawing Drawing::Crop(int x, int y, int w, int h) const
{
    if (x < 0 || y < 0 || x + w > width || y + h > height)
        throw std::runtime_error("crop outside the picture");
    Drawing part(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            part.At(i, j) = At(x + i, y + j);
            part.transparent[std::size_t(j * w + i)] = Clear(x + i, y + j);
        }
    return part;
}

Drawing ReadGrid(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    // This always throws, so the code after a call can rely on the tested condition.
    auto fail = [&](int line, const std::string& what) {
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
    };

    std::map<char, Rgb> palette;
    std::vector<std::string> rows;
    bool inGrid = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!inGrid) {
            // Skipping applies only above the "--" line; below it, "#" is an ordinary pixel
            // character and an empty line counts as a row.
            if (line.empty() || line[0] == '#')
                continue;
            if (line == "--") {
                inGrid = true;
                continue;
            }
            std::istringstream fields(line);
            char name = 0;
            int r = -1, g = -1, b = -1;
            if (!(fields >> name >> r >> g >> b) || name == '.' || r < 0 || r > 255 || g < 0 || g > 255 || b < 0
                || b > 255)
                fail(number, "expected a palette line: a character and three values 0 to 255");
            if (!palette.emplace(name, Rgb{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)}).second)
                fail(number, std::string("palette character '") + name + "' named twice");
        } else {
            // Equal lengths keep the lookup by x and y below within each row.
            if (!rows.empty() && line.size() != rows.front().size())
                fail(number, "rows of different lengths");
            rows.push_back(line);
        }
    }
    if (rows.empty() || rows.front().empty())
        fail(number, "no grid");

    Drawing drawing(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x) {
            const char c = rows[std::size_t(y)][std::size_t(x)];
            if (c == '.') {
                // The pixel itself keeps its initial black.
                drawing.transparent[std::size_t(y * drawing.width + x)] = true;
                continue;
            }
            const auto colour = palette.find(c);
            if (colour == palette.end())
                fail(0, std::string("grid character '") + c + "' is not in the palette");
            drawing.At(x, y) = colour->second;
        }
    return drawing;
}

} // namespace artgen
