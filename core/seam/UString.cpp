// Conversions of numbers to the game's text type.
#include "seam/UString.h"

namespace seam {

UString DecimalText(std::int16_t value)
{
    const std::string digits = std::to_string(value);
    return UString(digits.begin(), digits.end());
}

} // namespace seam
