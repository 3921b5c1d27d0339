// The two banks of the river and the kinds of pieces, as the rules compare them.
#pragma once

#include "seam/UString.h"

#include <cstdint>

namespace logic {

inline constexpr std::int16_t LeftBank = 100;
inline constexpr std::int16_t RightBank = 3000;
// A piece at or beyond this x belongs to the right bank.
inline constexpr float SnapThreshold = 1000.0f;

// Cyrillic capital Che and Em: a Latin M counts as neither kind.
inline const seam::UString HumanTag = u"Ч";
inline const seam::UString MonsterTag = u"М";

} // namespace logic
