// MessageBoxW with the game's window kept enabled, so that the window system's request to
// close it still reaches it; the window's input is dropped instead while the box is open.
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

bool IsInput(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST)
           || (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_CONTEXTMENU;
}

// Every message any loop of the thread takes, the box's own loop included, passes here first.
LRESULT CALLBACK DropInput(int code, WPARAM remove, LPARAM message)
{
    if (code == HC_ACTION) {
        auto* msg = reinterpret_cast<MSG*>(message);
        const HWND owner = Owner();
        if (IsInput(msg->message) && msg->hwnd != nullptr && (msg->hwnd == owner || IsChild(owner, msg->hwnd)))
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
