// The real modal message box of Windows, owned by the game's window, whose controls it disables.
#pragma once

#include <windows.h>

namespace windows {

// Sets the game's box: MessageBoxW owned by `owner`, with the information icon and OK.
void InstallMessageBox(HWND owner);

// The box that is open now, or null.
HWND OpenBoxWindow();

} // namespace windows
