// The game's text as UTF-8, for a console, a log, a terminal or a file.
#pragma once

#include "seam/UString.h"

#include <string>

namespace seam {

// Each character as UTF-8; a surrogate that is not half of a pair becomes U+FFFD.
std::string Utf8(const UString& text);

} // namespace seam
