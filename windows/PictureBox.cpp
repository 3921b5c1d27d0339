// Picture controls: exact positions in twips, borders drawn at once, click semantics of a button.
#include "windows/PictureBox.h"

#include "form/Spoken.h"
#include "windows/ControlAccess.h"
#include "windows/WindowOwner.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace windows {
namespace {

constexpr wchar_t ClassName[] = L"DorviksPicture";
// A screen reader's default action, run from the message loop once its call has returned.
constexpr UINT PressMessage = WM_APP;

Presented::Kind KindOf(const form::ControlLayout& entry)
{
    switch (form::RoleOf(entry)) {
    case form::PictureRole::Piece:
        return Presented::Kind::CheckBox;
    case form::PictureRole::Boat:
        return Presented::Kind::ToggleButton;
    case form::PictureRole::Button:
        break;
    }
    return Presented::Kind::PushButton;
}

form::MouseButton ButtonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return form::MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return form::MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return form::MouseButton::Middle;
    default: return form::MouseButton::Other;
    }
}

} // namespace

PictureBox::PictureBox(HWND parent, form::Form& form, const form::ControlLayout& entry, const Pixels& picture,
                       const Pixels& ground, const form::Placement& placement)
    : seam::StoredPicture(entry.left, seam::UString(entry.tag), seam::UString(entry.toolTipText))
    , m_form(form)
    , m_entry(entry)
    , m_picture(picture)
    , m_ground(ground)
    , m_placement(placement)
    , m_role(KindOf(entry))
{
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        // Without double-click messages a double click would arrive as two presses, two clicks.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = ClassName;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    // Screen readers name a window by its text: the tip is the control's name.
    const std::wstring text(ToolTipText().begin(), ToolTipText().end());
    m_hwnd = CreateWindowExW(0, ClassName, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                             parent, nullptr, GetModuleHandleW(nullptr), this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("cannot create the picture control " + std::string(entry.name));
    Place();
}

PictureBox::~PictureBox()
{
    DetachAccess();
    if (m_hwnd != nullptr) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

void PictureBox::Place()
{
    m_scaled = ScaleNearest(m_picture, m_picture.width, m_picture.height, m_placement.Scaled(m_picture.width),
                            m_placement.Scaled(m_picture.height));
    const form::PixelRect place = m_placement.Of(m_entry, Left());
    SetWindowPos(m_hwnd, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void PictureBox::LeftChanged(float before)
{
    // The control paints the ground beneath it itself: the old bits, copied along, would show
    // the other bank's ground through the picture's transparent pixels.
    const form::PixelRect place = m_placement.Of(m_entry, Left());
    SetWindowPos(m_hwnd, nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    const std::u16string_view was = form::BankWords(before);
    if (m_role != Kind::PushButton && was != form::BankWords(Left()))
        Access().DescriptionChanged(std::wstring(was.begin(), was.end()));
}

void PictureBox::BorderStyleChanged()
{
    InvalidateRect(m_hwnd, nullptr, FALSE);
    // The store only calls here for a real change, so the state before is the other one.
    Access().StateChanged(!On());
}

std::wstring PictureBox::Name() const
{
    return std::wstring(ToolTipText().begin(), ToolTipText().end());
}

std::wstring PictureBox::Description() const
{
    if (m_role == Kind::PushButton)
        return {};
    const std::u16string_view bank = form::BankWords(*this);
    return std::wstring(bank.begin(), bank.end());
}

void PictureBox::Press()
{
    PostMessageW(m_hwnd, PressMessage, 0, 0);
}

LRESULT CALLBACK PictureBox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PictureBox* self = WindowOwner<PictureBox>(hwnd, message, lParam);
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Known before CreateWindowExW returns, for the messages sent while the window is made.
    self->m_hwnd = hwnd;
    return self->Handle(message, wParam, lParam);
}

LRESULT PictureBox::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
        ButtonDown(ButtonOf(message), 1);
        return message == WM_XBUTTONDOWN ? TRUE : 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        ButtonUp(ButtonOf(message), lParam);
        return message == WM_XBUTTONUP ? TRUE : 0;
    // The class asks for double-click messages: the system flags the second press of a pair.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        ButtonDown(ButtonOf(message), 2);
        return message == WM_XBUTTONDBLCLK ? TRUE : 0;
    case WM_CAPTURECHANGED:
        if (!m_releasing)
            m_form.PressLost();
        return 0;
    case WM_CONTEXTMENU:
        return 0;
    case WM_GETOBJECT:
        return AnswerGetObject(wParam, lParam);
    case WM_ENABLE:
        Access().AvailabilityChanged(wParam != FALSE);
        return 0;
    case PressMessage:
        // One click, unless a box has opened since it was asked for.
        if (!m_form.BoxIsOpen() && IsWindowEnabled(m_hwnd))
            m_form.Activate(m_entry);
        return 0;
    default:
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

void PictureBox::ButtonDown(form::MouseButton button, int count)
{
    // The release comes here even when the pointer has left the control meanwhile.
    SetCapture(m_hwnd);
    m_form.ButtonDown(&m_entry, button, count);
}

void PictureBox::ButtonUp(form::MouseButton button, LPARAM at)
{
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    MapWindowPoints(m_hwnd, GetParent(m_hwnd), &point, 1);
    const HWND child = ChildWindowFromPointEx(GetParent(m_hwnd), point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    const auto* under = std::wstring(name) == ClassName
                            ? reinterpret_cast<const PictureBox*>(GetWindowLongPtrW(child, GWLP_USERDATA))
                            : nullptr;
    const bool anyHeld = (GetKeyState(VK_LBUTTON) | GetKeyState(VK_RBUTTON) | GetKeyState(VK_MBUTTON)
                          | GetKeyState(VK_XBUTTON1) | GetKeyState(VK_XBUTTON2)) & 0x8000;
    // Given up before the handlers run, so that a box they show finds the mouse free.
    if (!anyHeld && GetCapture() == m_hwnd) {
        m_releasing = true;
        ReleaseCapture();
        m_releasing = false;
    }
    m_form.ButtonUp(button, under != nullptr ? &under->m_entry : nullptr);
}

void PictureBox::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    RECT client{};
    GetClientRect(m_hwnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width > 0 && height > 0) {
        // The control's own pixels: what lies beneath it, its picture over that, its border.
        POINT origin{0, 0};
        MapWindowPoints(m_hwnd, GetParent(m_hwnd), &origin, 1);
        std::vector<std::uint32_t> canvas(std::size_t(width) * std::size_t(height), 0xFF808080u);
        const Pixels& ground = m_ground;
        for (int y = 0; y < height; ++y) {
            const int gy = origin.y + y;
            if (gy < 0 || gy >= ground.height)
                continue;
            for (int x = 0; x < width; ++x) {
                const int gx = origin.x + x;
                if (gx >= 0 && gx < ground.width)
                    canvas[std::size_t(y) * std::size_t(width) + std::size_t(x)] = ground.At(gx, gy);
            }
        }
        if (m_scaled.Empty()) {
            // A picture that could not be decoded still leaves a visible, clickable control.
            std::fill(canvas.begin(), canvas.end(), 0xFF808080u);
        } else {
            for (int y = 0; y < std::min(height, m_scaled.height); ++y)
                for (int x = 0; x < std::min(width, m_scaled.width); ++x) {
                    const std::uint32_t pixel = m_scaled.At(x, y);
                    if (pixel >> 24 != 0)
                        canvas[std::size_t(y) * std::size_t(width) + std::size_t(x)] = pixel;
                }
        }
        if (BorderStyle() == 1) {
            // A light frame one layout pixel wide: a dark one would vanish into the cracks.
            const int t = m_placement.Thickness();
            constexpr std::uint32_t Frame = 0xFFFFF4D6u;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (x < t || y < t || x >= width - t || y >= height - t)
                        canvas[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Frame;
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, DWORD(width), DWORD(height), 0, 0, 0, UINT(height), canvas.data(), &info,
                          DIB_RGB_COLORS);
    }
    EndPaint(m_hwnd, &ps);
}

} // namespace windows
