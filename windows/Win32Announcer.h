// The window's announcements: a line of text without size that a screen reader is told about
// whenever the game says something, wherever the focus is.
#pragma once

#include "seam/UString.h"
#include "windows/Presented.h"

#include <deque>
#include <utility>

namespace windows {

class Win32Announcer final : public Presented {
public:
    explicit Win32Announcer(HWND parent);
    ~Win32Announcer() override;
    Win32Announcer(const Win32Announcer&) = delete;
    Win32Announcer& operator=(const Win32Announcer&) = delete;

    void Tell(const seam::UString& words);

    HWND Window() const override { return m_hwnd; }
    Kind Role() const override { return Kind::LiveText; }
    std::wstring Name() const override;
    std::wstring Description() const override { return {}; }
    bool On() const override { return false; }
    void Press() override {}
    std::wstring Told(long number) const override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    long m_count = 0;
    std::deque<std::pair<long, std::wstring>> m_told;
};

} // namespace windows
