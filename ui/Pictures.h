// The compiled-in pictures of the window, decoded once when the window is built.
#pragma once

#include <QImage>

#include <string_view>

namespace ui {

// The decoded picture of a file in assets/, or a null image (with one warning on standard
// error naming the picture) when it cannot be decoded. Decoded once per run.
QImage LoadPicture(std::string_view file);

} // namespace ui
