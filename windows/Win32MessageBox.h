// The real modal message box of Windows, owned by the game's window, whose controls it disables.
#pragma once

#include "seam/UString.h"

#include <windows.h>

namespace windows {

// The game's box: MessageBoxW owned by `owner`, with the information icon and OK; returns once
// the player has closed it.
void ShowModalBox(HWND owner, const seam::UString& prompt, const seam::UString& title);

// The box owned by `owner` that is open now, or null.
HWND OpenBoxWindow(HWND owner);

} // namespace windows
