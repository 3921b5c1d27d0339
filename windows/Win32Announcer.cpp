// The announcer's window answers WM_GETOBJECT like a control and draws nothing.
#include "windows/Win32Announcer.h"

#include "windows/ControlAccess.h"
#include "windows/WindowOwner.h"

#include <stdexcept>

namespace windows {
namespace {

constexpr wchar_t ClassName[] = L"DorviksAnnouncer";
// Enough for a reader that falls behind by a whole game's worth of crossings.
constexpr std::size_t Kept = 64;

} // namespace

Win32Announcer::Win32Announcer(HWND parent)
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = ClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // Visible, so that readers count it, but without size, so nobody sees or clicks it.
    m_hwnd = CreateWindowExW(0, ClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent, nullptr,
                             GetModuleHandleW(nullptr), this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("cannot create the announcer");
}

Win32Announcer::~Win32Announcer()
{
    DetachAccess();
    if (m_hwnd != nullptr) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

void Win32Announcer::Tell(const seam::UString& words)
{
    const std::wstring before = Name();
    m_told.emplace_back(++m_count, std::wstring(words.begin(), words.end()));
    if (m_told.size() > Kept)
        m_told.pop_front();
    Access().NameChanged(before);
    Access().Announced(m_count);
}

std::wstring Win32Announcer::Name() const
{
    return m_told.empty() ? std::wstring() : m_told.back().second;
}

std::wstring Win32Announcer::Told(long number) const
{
    for (const auto& [told, words] : m_told)
        if (told == number)
            return words;
    return {};
}

LRESULT CALLBACK Win32Announcer::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Announcer* self = WindowOwner<Win32Announcer>(hwnd, message, lParam);
    if (self != nullptr && message == WM_GETOBJECT)
        return self->AnswerGetObject(wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace windows
