// The real modal message box of Windows, and its blocking of input to the window behind.
#pragma once

#include <windows.h>

namespace windows {

// Sets the game's box: MessageBoxW owned by `owner`, with the information icon and OK.
void InstallMessageBox(HWND owner);

} // namespace windows
