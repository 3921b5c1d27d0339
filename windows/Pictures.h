// The compiled-in pictures of the window, decoded once from the program's resources.
#pragma once

#include "windows/Pixels.h"

#include <string_view>

namespace windows {

// The decoded picture of a file in assets/, or an empty one when it cannot be decoded (the
// control then shows a plain grey box; a program without a console has nowhere to say why).
// Icons keep their mask in the alpha channel.
const Pixels& LoadPicture(std::string_view file);

} // namespace windows
