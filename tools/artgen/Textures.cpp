// Texture procedures. Only integer hashing and plain arithmetic decide the pixels, so the same
// seed makes the same picture on every run.
#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace artgen {
namespace {

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed)
{
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// A value in [0, 1) from a hash.
double Unit(std::uint32_t h)
{
    return double(h >> 8) / double(1u << 24);
}

// Smooth value noise on a lattice that wraps after cellsX by cellsY cells.
double PeriodicNoise(double u, double v, int cellsX, int cellsY, std::uint32_t seed)
{
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    auto at = [&](int x, int y) {
        const int wx = ((x % cellsX) + cellsX) % cellsX, wy = ((y % cellsY) + cellsY) % cellsY;
        return Unit(Hash(std::uint32_t(wx), std::uint32_t(wy), seed));
    };
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

std::uint8_t Channel(double v)
{
    return std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
}

} // namespace

Drawing CrackedEarth(int width, int height, std::uint32_t seed)
{
    constexpr double Tau = 2 * std::numbers::pi;
    // One slab in each cell of a jittered grid keeps the slabs evenly spread.
    const int columns = 7, rows = 10;
    struct Slab {
        double x, y;
        double r, g, b;
    };
    std::vector<Slab> slabs;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const std::uint32_t n = std::uint32_t(j * columns + i);
            const double x = (i + 0.15 + 0.7 * Unit(Hash(n, 1, seed))) * width / columns;
            const double y = (j + 0.15 + 0.7 * Unit(Hash(n, 2, seed))) * height / rows;
            // Dark and middle browns with a red cast.
            const double light = 0.62 + 0.38 * Unit(Hash(n, 3, seed));
            const double red = (118 + 50 * Unit(Hash(n, 4, seed))) * light;
            slabs.push_back({x, y, red, red * (0.52 + 0.08 * Unit(Hash(n, 5, seed))),
                             red * (0.34 + 0.07 * Unit(Hash(n, 6, seed)))});
        }

    Drawing d(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A periodic warp bends the slab edges into irregular cracks without breaking the seams.
            const double u = double(x) / width, v = double(y) / height;
            const double wx = x + 7 * std::sin(Tau * (2 * u + v) + 1.3) + 3.5 * std::sin(Tau * (5 * u - 3 * v) + 0.4)
                              + 1.5 * std::sin(Tau * (11 * u + 7 * v));
            const double wy = y + 7 * std::sin(Tau * (u - 2 * v) + 2.1) + 3.5 * std::sin(Tau * (4 * u + 5 * v) + 5.0)
                              + 1.5 * std::sin(Tau * (9 * u - 13 * v));
            double d1 = 1e18, d2 = 1e18;
            const Slab* nearest = nullptr;
            for (const Slab& s : slabs) {
                double dx = std::fabs(wx - s.x), dy = std::fabs(wy - s.y);
                dx = std::fmod(dx, width), dy = std::fmod(dy, height);
                dx = std::min(dx, width - dx), dy = std::min(dy, height - dy);
                const double dist = std::sqrt(dx * dx + dy * dy);
                if (dist < d1)
                    d2 = d1, d1 = dist, nearest = &s;
                else if (dist < d2)
                    d2 = dist;
            }
            const double gap = d2 - d1;
            const double grain = PeriodicNoise(u * 64, v * 96, 64, 96, seed + 7) - 0.5;
            const double mottle = PeriodicNoise(u * 16, v * 24, 16, 24, seed + 9) - 0.5;
            const double fine = Unit(Hash(std::uint32_t(x), std::uint32_t(y), seed + 11)) - 0.5;
            Rgb& p = d.At(x, y);
            if (gap < 2.6 + 1.2 * mottle) {
                const double k = 26 + 10 * fine;
                p = {Channel(k), Channel(k * 0.7), Channel(k * 0.5)};
                continue;
            }
            // Slabs darken towards their edges, as if worn down to the cracks.
            const double edge = std::min(1.0, (gap - 2.0) / 9.0);
            const double shade = (0.72 + 0.28 * edge) * (1 + 0.22 * mottle + 0.12 * grain + 0.07 * fine);
            p = {Channel(nearest->r * shade), Channel(nearest->g * shade), Channel(nearest->b * shade)};
        }
    return d;
}

Drawing Water(int width, int height, Rgb top, Rgb bottom, std::uint32_t seed)
{
    Drawing d(width, height);
    std::vector<double> mottle(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mottle[std::size_t(y * width + x)] = 0.7 * (PeriodicNoise(x / 6.0, y / 5.0, 1 << 10, 1 << 10, seed) - 0.5)
                                                 + 0.3 * (Unit(Hash(std::uint32_t(x), std::uint32_t(y), seed + 1)) - 0.5);
    for (int y = 0; y < height; ++y) {
        // Each row's mottling averages to nothing, so the row keeps exactly its share of the gradient.
        double mean = 0;
        for (int x = 0; x < width; ++x)
            mean += mottle[std::size_t(y * width + x)];
        mean /= width;
        const double t = height > 1 ? double(y) / (height - 1) : 0;
        const double r = top.r + (bottom.r - top.r) * t, g = top.g + (bottom.g - top.g) * t,
                     b = top.b + (bottom.b - top.b) * t;
        for (int x = 0; x < width; ++x) {
            const double m = mottle[std::size_t(y * width + x)] - mean;
            d.At(x, y) = {Channel(r + 16 * m), Channel(g + 24 * m), Channel(b + 30 * m)};
        }
    }
    return d;
}

} // namespace artgen
