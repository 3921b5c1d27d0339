// Texts of the game as UTF-8 for a failure message, with the line breaks made visible.
#pragma once

#include "seam/UString.h"

#include <string>

namespace testing {

// The text in double quotes, CR and LF written as \r and \n so that a missing break shows.
std::string Quoted(const seam::UString& text);

} // namespace testing
