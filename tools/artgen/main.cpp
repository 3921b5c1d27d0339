// The picture generator: makes the ten files of assets/ from the grids in tools/art and two
// seeded textures, and the application icon in the sizes a desktop asks for.
// Usage: artgen ART-DIR OUTPUT-DIR
//        artgen --app-icon GRID OUTPUT-DIR SIZE...
#include "Dib.h"
#include "Drawing.h"
#include "Textures.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <exception>

using namespace artgen;

namespace {

QImage ToQImage(const Drawing& d)
{
    QImage image(d.width, d.height, QImage::Format_RGB32);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            image.setPixel(x, y, qRgb(d.At(x, y).r, d.At(x, y).g, d.At(x, y).b));
    return image;
}

void WriteJpeg(const std::filesystem::path& file, const Drawing& d)
{
    QImageWriter writer(QString::fromStdString(file.string()), "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    if (!writer.write(ToQImage(d)))
        throw std::runtime_error("cannot write " + file.string() + ": " + writer.errorString().toStdString());
}

void Generate(const std::filesystem::path& art, const std::filesystem::path& out)
{
    std::filesystem::create_directories(out);

    WriteJpeg(out / "background.jpg", CrackedEarth(511, 765, 1913));
    WriteFile(out / "river.bmp", BmpFile(Water(116, 140, {31, 108, 186}, {17, 81, 144}, 2207)));

    WriteFile(out / "help.ico", IconFile({{ReadGrid(art / "help32.txt"), 24}, {ReadGrid(art / "help16.txt"), 24}}));

    // The small images show the middle of the badge at full size, where nothing is transparent.
    const Drawing badge = ReadGrid(art / "boat32.txt");
    const Drawing middle = badge.Crop(8, 8, 16, 16);
    std::vector<IconImage> boat;
    for (int bits : {24, 8, 4, 1}) {
        boat.push_back({badge, bits});
        boat.push_back({middle, bits});
    }
    WriteFile(out / "boat.ico", IconFile(boat));

    for (int piece = 0; piece < 6; ++piece) {
        const std::string name = "piece" + std::to_string(piece);
        WriteFile(out / (name + ".ico"), IconFile({{ReadGrid(art / (name + ".txt")), 8}}));
    }
}

// SIZE.png for each size: the grid enlarged without smoothing, transparent around the figure.
void AppIcons(const std::filesystem::path& grid, const std::filesystem::path& out, const std::vector<int>& sizes)
{
    const Drawing d = ReadGrid(grid);
    QImage image(d.width, d.height, QImage::Format_ARGB32);
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            image.setPixel(x, y, d.Clear(x, y) ? 0u : qRgb(d.At(x, y).r, d.At(x, y).g, d.At(x, y).b));
    std::filesystem::create_directories(out);
    for (int size : sizes) {
        const std::filesystem::path file = out / (std::to_string(size) + ".png");
        if (size % d.width != 0 || !image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                         .save(QString::fromStdString(file.string()), "png"))
            throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool appIcon = argc >= 4 && std::string(argv[1]) == "--app-icon";
    if (!appIcon && argc != 3) {
        std::fprintf(stderr, "usage: artgen ART-DIR OUTPUT-DIR\n       artgen --app-icon GRID OUTPUT-DIR SIZE...\n");
        return 2;
    }
    // The image writers are Qt plugins, which need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        if (appIcon) {
            std::vector<int> sizes;
            for (int i = 4; i < argc; ++i)
                sizes.push_back(std::stoi(argv[i]));
            AppIcons(argv[2], argv[3], sizes);
        } else {
            Generate(argv[1], argv[2]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
