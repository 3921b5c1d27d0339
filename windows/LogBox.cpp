// The log view: appends replace the empty selection at the end, and the control keeps the last
// lines only, so a long log costs no more time or memory per line than a short one.
#include "windows/LogBox.h"

#include "form/Spoken.h"

#include <stdexcept>
#include <string>

namespace windows {
namespace {

std::wstring Wide(const seam::UString& text)
{
    return std::wstring(text.begin(), text.end());
}

// Lines dropped at a time once the control holds that many more than it keeps: one edit of
// the control's top per hundred crossings. The EDIT control breaks its lines at CR LF itself.
constexpr std::size_t DropBatch = 100;

} // namespace

LogBox::LogBox(HWND parent, const form::ControlLayout& entry, const form::Placement& placement, unsigned dpi)
    : form::LogView(form::LogView::Breaks::CrLf, DropBatch)
    , m_entry(entry)
    , m_placement(placement)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    m_hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | WS_CLIPSIBLINGS | ES_MULTILINE
                                 | ES_READONLY | ES_AUTOVSCROLL,
                             0, 0, 0, 0, parent, nullptr, instance, nullptr);
    // Screen readers name an edit control after the static text just above it in the z-order;
    // this one has no size, so it names the log without showing.
    const std::wstring name(form::LogName.begin(), form::LogName.end());
    m_label = CreateWindowExW(0, L"STATIC", name.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, parent,
                              nullptr, instance, nullptr);
    if (m_label == nullptr || m_hwnd == nullptr)
        throw std::runtime_error("cannot create the log " + std::string(entry.name));
    SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(m_label, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
    const form::PixelRect place = m_placement.Of(m_entry);
    SetWindowPos(m_hwnd, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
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

void LogBox::ShowText(const seam::UString& text)
{
    SetWindowTextW(m_hwnd, Wide(text).c_str());
}

void LogBox::ShowAppended(const seam::UString& tail)
{
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(m_hwnd));
    SendMessageW(m_hwnd, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(Wide(tail).c_str()));
}

void LogBox::DropLines(std::size_t, std::size_t length)
{
    // The caret and any selection the player made stay where they are in Text.
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(m_hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const auto cut = static_cast<DWORD>(length);
    SendMessageW(m_hwnd, EM_SETSEL, 0, static_cast<LPARAM>(cut));
    SendMessageW(m_hwnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    from = from > cut ? from - cut : 0;
    to = to > cut ? to - cut : 0;
    SendMessageW(m_hwnd, EM_SETSEL, from, static_cast<LPARAM>(to));
}

void LogBox::ShowCaret(std::size_t position, bool)
{
    const auto at = static_cast<WPARAM>(position);
    SendMessageW(m_hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
    SendMessageW(m_hwnd, EM_SCROLLCARET, 0, 0);
}

} // namespace windows
