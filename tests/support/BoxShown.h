// A message box as the game showed it or as the rules expect it to be shown.
#pragma once

#include "seam/MessageBox.h"
#include "seam/UString.h"

#include <cstdint>

namespace testing {

struct BoxShown {
    seam::UString prompt;
    std::int16_t style = seam::vbInformation;
    seam::UString title;
};

} // namespace testing
