// MessageBoxW with the game's window kept enabled, so that a request to close it still reaches
// it; the input of its controls is dropped instead while the box is open.
#include "windows/Win32MessageBox.h"

#include "seam/MessageBox.h"

#include <string>

namespace windows {
namespace {

HWND& Owner()
{
    static HWND owner = nullptr;
    return owner;
}

// Input to the window's client area and its controls. The frame's own input (the title bar, its
// close button, the control menu and its keys) still passes: closing must work with a box open.
bool IsInput(UINT message)
{
    const bool systemKey = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR
                           || message == WM_SYSDEADCHAR;
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
           || (message >= WM_KEYFIRST && message <= WM_KEYLAST && !systemKey) || message == WM_CONTEXTMENU;
}

// Every message any loop of the thread takes, the box's own loop included, passes here first.
LRESULT CALLBACK DropInput(int code, WPARAM remove, LPARAM message)
{
    if (code == HC_ACTION) {
        auto* msg = reinterpret_cast<MSG*>(message);
        const HWND owner = Owner();
        // Only the controls are kept from input: the window's own client area has no handler,
        // and the system tracks a press on its close button through the window's messages.
        if (IsInput(msg->message) && msg->hwnd != nullptr && IsChild(owner, msg->hwnd))
            msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, remove, message);
}

void ShowModalBox(const seam::UString& prompt, std::int16_t, const seam::UString& title)
{
    const std::wstring text(prompt.begin(), prompt.end());
    const std::wstring caption(title.begin(), title.end());
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, DropInput, nullptr, GetCurrentThreadId());
    MessageBoxW(Owner(), text.c_str(), caption.c_str(), MB_ICONINFORMATION | MB_OK);
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
}

} // namespace

void InstallMessageBox(HWND owner)
{
    Owner() = owner;
    seam::SetMsgBoxPresenter(ShowModalBox);
}

} // namespace windows
