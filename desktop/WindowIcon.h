// The window icon: the first human's portrait at every size a desktop asks for, pixels kept sharp.
#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

namespace desktop {

inline constexpr int WindowIconSizes[] = {16, 32, 48, 64, 128, 256};

// The portrait at each of WindowIconSizes, in that order. The 32-pixel image is the portrait
// itself; larger ones repeat each of its pixels, 48 holds it once in its middle, 16 keeps
// every second pixel.
std::vector<QImage> WindowIconImages(const QImage& portrait);

QIcon WindowIcon(const QImage& portrait);

} // namespace desktop
