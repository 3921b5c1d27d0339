// The shapes of the move log's lines as the tests expect them; the one place that writes the arrows.
#pragma once

#include "seam/UString.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace testing {

enum class Toward { Right, Left };

// "A & B ->" for a crossing to the right bank, "<- A & B" for one back to the left.
seam::UString CrossingLine(const std::vector<seam::UString>& names, Toward toward);

// The lines as the log holds them, each followed by CR LF.
seam::UString LogText(std::initializer_list<seam::UString> lines);

} // namespace testing
