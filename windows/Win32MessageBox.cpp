// MessageBoxW owned by the game's window. The window's controls are disabled while it is open,
// which keeps every kind of mouse input from them, their scroll bars included, and tells screen
// readers that they are unavailable. The window itself stays enabled, so that a request to close
// it still reaches it.
#include "windows/Win32MessageBox.h"

#include <string>
#include <vector>

namespace windows {
namespace {

std::vector<HWND> EnabledControls(HWND owner)
{
    std::vector<HWND> controls;
    EnumChildWindows(
        owner,
        [](HWND child, LPARAM list) -> BOOL {
            if (IsWindowEnabled(child))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

} // namespace

void ShowModalBox(HWND owner, const seam::UString& prompt, const seam::UString& title)
{
    const std::wstring text(prompt.begin(), prompt.end());
    const std::wstring caption(title.begin(), title.end());
    const std::vector<HWND> controls = EnabledControls(owner);
    for (HWND control : controls)
        EnableWindow(control, FALSE);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONINFORMATION | MB_OK);
    for (HWND control : controls)
        EnableWindow(control, TRUE);
}

HWND OpenBoxWindow(HWND owner)
{
    struct Search {
        HWND owner;
        HWND box = nullptr;
    } search{owner};
    // The box is a dialog of this thread owned by the window; it is the only one there is.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (GetWindow(window, GW_OWNER) == s->owner && std::wstring(name) == L"#32770")
                s->box = window;
            return s->box == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

} // namespace windows
