// Finds the C++ object behind a window: the one passed as its creation parameter.
#pragma once

#include <windows.h>

namespace windows {

// Kept in the window's user data from WM_NCCREATE on; null for the few messages before it.
template <typename Owner>
Owner* WindowOwner(HWND hwnd, UINT message, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

} // namespace windows
