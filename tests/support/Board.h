// Where the window's controls stand, in logical pixels of the client area, from the layout table.
#pragma once

#include "form/Layout.h"

namespace testing {

// What a player can click.
enum class Target { Piece, Boat, Help, River, Log };

form::ControlId IdOf(Target target);

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The control's rectangle; pieces (index 0 to 5) and the boat where they stand on the given bank.
Rect RectOf(Target target, int index = -1, bool right = false);

} // namespace testing
