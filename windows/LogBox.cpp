// The log view: appends replace the empty selection at the end, so a long log costs no more
// per line than a short one.
#include "windows/LogBox.h"

#include "form/Spoken.h"
#include "windows/Dpi.h"

#include <stdexcept>
#include <string>

namespace windows {
namespace {

std::wstring Wide(const seam::UString& text)
{
    return std::wstring(text.begin(), text.end());
}

} // namespace

LogBox::LogBox(HWND parent, const form::ControlLayout& entry, unsigned dpi)
    : m_left(entry.left)
    , m_top(entry.top)
    , m_width(entry.width)
    , m_height(entry.height)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Screen readers name an edit control after the static text just above it in the z-order;
    // this one has no size, so it names the log without showing.
    const std::wstring name(form::LogName.begin(), form::LogName.end());
    m_label = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, parent,
                              nullptr, instance, nullptr);
    SetWindowPos(m_label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | ES_MULTILINE
                                 | ES_READONLY | ES_AUTOVSCROLL,
                             0, 0, 0, 0, parent, nullptr, instance, nullptr);
    if (m_label == nullptr || m_hwnd == nullptr)
        throw std::runtime_error("cannot create the log " + std::string(entry.name));
    SetWindowPos(m_hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The text the game appends is not the player's typing: no limit applies to it.
    SendMessageW(m_hwnd, EM_SETLIMITTEXT, 0, 0);
    Place(dpi);
}

LogBox::~LogBox()
{
    if (m_hwnd != nullptr)
        DestroyWindow(m_hwnd);
    if (m_label != nullptr)
        DestroyWindow(m_label);
    if (m_font != nullptr)
        DeleteObject(m_font);
}

void LogBox::Place(unsigned dpi)
{
    SetWindowPos(m_hwnd, nullptr, TwipsToDevice(m_left, dpi), TwipsToDevice(m_top, dpi), TwipsToDevice(m_width, dpi),
                 TwipsToDevice(m_height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    // The system's message font at this density; no font is set for the log but the default.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi))
        font = metrics.lfMessageFont;
    else
        font.lfHeight = -MulDiv(9, int(dpi), 72);
    HFONT previous = m_font;
    m_font = CreateFontIndirectW(&font);
    SendMessageW(m_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    if (previous != nullptr)
        DeleteObject(previous);
}

// The EDIT control breaks its lines at CR LF itself.
void LogBox::TextReplaced()
{
    SetWindowTextW(m_hwnd, Wide(Text()).c_str());
}

void LogBox::TextAppended(const seam::UString& tail)
{
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(m_hwnd));
    SendMessageW(m_hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(tail).c_str()));
}

void LogBox::CaretMoved()
{
    SendMessageW(m_hwnd, EM_SETSEL, static_cast<WPARAM>(SelStart()), static_cast<LPARAM>(SelStart()));
    SendMessageW(m_hwnd, EM_SCROLLCARET, 0, 0);
}

} // namespace windows
