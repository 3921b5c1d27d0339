// The compiled-in pictures of the window, decoded once when the window is built.
#pragma once

#include <QImage>
#include <QSize>

#include <string_view>

namespace desktop {

// The decoded picture of a file in assets/, or a null image (with one warning on standard
// error naming the picture) when it cannot be decoded. Decoded once per run. With a size, only
// the part from the top-left corner that a box of that size shows is decoded, where the
// format allows it.
QImage LoadPicture(std::string_view file, QSize shown = QSize());

} // namespace desktop
