// The desktop's real message boxes: the game's, which keeps all input from the windows behind
// it, and the one of a run-time error, after which the program ends.
#pragma once

#include "seam/UString.h"

#include <string>

namespace desktop {

// The game's box, owned by the active window; returns once the player has closed it.
void ShowModalBox(const seam::UString& prompt, const seam::UString& title);

// The failure on standard error, the player's words in a box; then the event loop ends with the
// status, and with it the program, back through main.
void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail, int status);

} // namespace desktop
