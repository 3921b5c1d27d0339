// The text type of the game: UTF-16 code units, compared exactly, counted by characters.
#pragma once

#include <cstdint>
#include <string>

namespace seam {

using UString = std::u16string;

// A line break inside any text of the game.
inline const UString CrLf = u"\r\n";

// Decimal digits of a 16-bit value, a minus sign ahead of a negative one, no leading space.
UString DecimalText(std::int16_t value);

} // namespace seam
