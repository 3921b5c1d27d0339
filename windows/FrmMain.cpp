// Building the window from its layout table: the ground, the river and the lines drawn behind
// the controls, a child window for each picture control and the log, tool tips on the buttons
// once the window is up.
#include "windows/FrmMain.h"

#include "windows/Pictures.h"
#include "windows/Win32MessageBox.h"
#include "windows/WindowOwner.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace windows {
namespace {

constexpr wchar_t ClassName[] = L"DorviksMain";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr int IconResource = 1;
constexpr UINT AddTipsMessage = WM_APP;
constexpr UINT BackToBoxMessage = WM_APP + 1;

// While a box is open the frame's buttons still work on the window: closing, its control menu,
// minimizing. Every other press on it, the board included, is eaten and wakes no activation.
bool FramePassesWhileBoxOpen(int hit)
{
    return hit == HTCLOSE || hit == HTSYSMENU || hit == HTMINBUTTON;
}

void Fill(Pixels& target, int left, int top, int width, int height, std::uint32_t colour)
{
    for (int y = std::max(0, top); y < std::min(target.height, top + height); ++y)
        for (int x = std::max(0, left); x < std::min(target.width, left + width); ++x)
            target.argb[std::size_t(y) * std::size_t(target.width) + std::size_t(x)] = colour;
}

void Put(Pixels& target, const Pixels& source, int left, int top)
{
    for (int y = 0; y < source.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.height)
            continue;
        for (int x = 0; x < source.width; ++x) {
            const int tx = left + x;
            if (tx >= 0 && tx < target.width)
                target.argb[std::size_t(ty) * std::size_t(target.width) + std::size_t(tx)] = source.At(x, y);
        }
    }
}

std::uint32_t SystemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return 0xFF000000u | std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

void RegisterWindowClass(WNDPROC procedure)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The first human's portrait: the same picture as his piece.
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconResource), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconResource), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = ClassName;
    RegisterClassExW(&wc);
}

} // namespace

FrmMain::FrmMain()
    : m_form(*this)
{
    RegisterWindowClass(WindowProc);
    const std::wstring caption(form::frmMainLayout.caption.begin(), form::frmMainLayout.caption.end());
    // Placed by the system; the size follows once the window knows its density.
    m_hwnd = CreateWindowExW(0, ClassName, caption.c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("cannot create the main window");
    m_dpi = GetDpiForWindow(m_hwnd);
    m_placement = form::Placement(m_dpi, DefaultDpi);
    SetClientSize(nullptr);
    DrawBackdrop();
    BuildControls();
    m_announcer = std::make_unique<Win32Announcer>(m_hwnd);
    m_form.Load();
    // The tip control is a window of its own that nobody sees before the mouse rests on a
    // button: it is made once the window is up, from the message loop.
    PostMessageW(m_hwnd, AddTipsMessage, 0, 0);
}

FrmMain::~FrmMain()
{
    m_announcer.reset();
    m_pictures.clear();
    m_text1.reset();
    if (m_hwnd != nullptr) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
}

void FrmMain::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    ShowModalBox(m_hwnd, prompt, title);
}

// The player's words in a box, the failure in English for a debugger; then the message loop
// ends with the status, and with it the program, back through wWinMain.
void FrmMain::EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                            int status)
{
    OutputDebugStringA(("dorviks: run-time error: " + detail + "\n").c_str());
    const std::wstring text(prompt.begin(), prompt.end());
    const std::wstring caption(title.begin(), title.end());
    MessageBoxW(m_hwnd, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
    PostQuitMessage(status);
}

void FrmMain::Announce(const seam::UString& words)
{
    if (m_announcer)
        m_announcer->Tell(words);
}

void FrmMain::SetClientSize(const RECT* suggested)
{
    RECT frame{0, 0, m_placement.Client().width, m_placement.Client().height};
    AdjustWindowRectExForDpi(&frame, Style, FALSE, 0, m_dpi);
    if (suggested != nullptr)
        SetWindowPos(m_hwnd, nullptr, suggested->left, suggested->top, frame.right - frame.left,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FrmMain::DrawBackdrop()
{
    Pixels& target = m_backdrop;
    target.width = m_placement.Client().width;
    target.height = m_placement.Client().height;
    // Where the ground does not reach, the window's own colour shows.
    target.argb.assign(std::size_t(target.width) * std::size_t(target.height), SystemColour(COLOR_3DFACE));

    // The ground at its natural size from the top-left corner, cut off at the edges: never tiled.
    const Pixels& ground = LoadPicture(form::frmMainLayout.picture);
    const form::PixelRect shown = form::Placement().Client();
    const int shownWidth = std::min(ground.width, shown.width);
    const int shownHeight = std::min(ground.height, shown.height);
    Put(target, ScaleNearest(ground, shownWidth, shownHeight, m_placement.Scaled(shownWidth),
                             m_placement.Scaled(shownHeight)), 0, 0);

    // The controls drawn here lie behind every child window.
    for (const form::ControlLayout* entry : form::DrawingOrder(m_form.Table())) {
        const form::ControlLayout& c = *entry;
        if (c.kind == form::ControlKind::Line) {
            const auto [left, top, width, height] = m_placement.Line(c);
            Fill(target, left, top, width, height, SystemColour(COLOR_WINDOWTEXT));
        } else if (c.kind == form::ControlKind::Image) {
            // Stretched: width and height scale independently to fill the box.
            const auto [left, top, width, height] = m_placement.Of(c);
            const Pixels& water = LoadPicture(c.picture);
            if (water.Empty())
                Fill(target, left, top, width, height, 0xFF808080u);
            else
                Put(target, ScaleNearest(water, water.width, water.height, width, height), left, top);
        }
    }
}

void FrmMain::BuildControls()
{
    // Each child is put above those made before it.
    for (const form::ControlLayout* entry : form::DrawingOrder(m_form.Table())) {
        const form::ControlLayout& c = *entry;
        if (c.kind == form::ControlKind::Picture) {
            auto box = std::make_unique<PictureBox>(m_hwnd, m_form, c, LoadPicture(c.picture), m_backdrop, m_placement);
            SetWindowPos(box->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            m_form.Attach(c, *box);
            m_pictures.push_back(std::move(box));
        } else if (c.kind == form::ControlKind::TextBox) {
            m_text1 = std::make_unique<LogBox>(m_hwnd, c, m_placement, m_dpi);
            m_form.Attach(c, *m_text1);
        }
    }
}

void FrmMain::AddTips()
{
    m_tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // Long tips wrap instead of running across the screen.
    SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, m_placement.Scaled(320));
    for (const auto& box : m_pictures) {
        if (box->ToolTipText().empty())
            continue;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = m_hwnd;
        tool.uId = reinterpret_cast<UINT_PTR>(box->Handle());
        std::wstring tip(box->ToolTipText().begin(), box->ToolTipText().end());
        tool.lpszText = tip.data();
        SendMessageW(m_tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void FrmMain::Paint()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hwnd, &ps);
    const Pixels& p = m_backdrop;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = p.width;
    info.bmiHeader.biHeight = -p.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, DWORD(p.width), DWORD(p.height), 0, 0, 0, UINT(p.height), p.argb.data(), &info,
                      DIB_RGB_COLORS);
    EndPaint(m_hwnd, &ps);
}

LRESULT CALLBACK FrmMain::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FrmMain* self = WindowOwner<FrmMain>(hwnd, message, lParam);
    if (self == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Known before CreateWindowExW returns, for the messages sent while the window is made.
    self->m_hwnd = hwnd;
    return self->Handle(message, wParam, lParam);
}

LRESULT FrmMain::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case AddTipsMessage:
        if (m_tips == nullptr)
            AddTips();
        return 0;
    case WM_CTLCOLORSTATIC:
        // A read-only edit control would be grey; the log reads as a white page, as a text box.
        if (m_text1 && reinterpret_cast<HWND>(lParam) == m_text1->Handle()) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_SETFOCUS:
        // The log is the only control that takes the keyboard focus; while a box is open the
        // keyboard belongs to the box.
        if (m_form.BoxIsOpen())
            PostMessageW(m_hwnd, BackToBoxMessage, 0, 0);
        else if (m_text1)
            SetFocus(m_text1->Handle());
        return 0;
    case WM_MOUSEACTIVATE:
        if (m_form.BoxIsOpen()) {
            if (FramePassesWhileBoxOpen(static_cast<short>(LOWORD(lParam))))
                return MA_NOACTIVATE;
            PostMessageW(m_hwnd, BackToBoxMessage, 0, 0);
            return MA_NOACTIVATEANDEAT;
        }
        break;
    case WM_ACTIVATE:
        // A window manager may still hand the window the focus: it goes back to the box, which
        // the window system keeps above the window that owns it.
        if (LOWORD(wParam) != WA_INACTIVE && m_form.BoxIsOpen())
            PostMessageW(m_hwnd, BackToBoxMessage, 0, 0);
        break;
    case BackToBoxMessage:
        // Also posted while a closing box hands the activation back: then the log, enabled again,
        // takes the focus it had.
        if (HWND box = OpenBoxWindow(m_hwnd); box != nullptr) {
            if (GetForegroundWindow() != box)
                SetForegroundWindow(box);
        } else if (m_text1 && GetActiveWindow() == m_hwnd) {
            SetFocus(m_text1->Handle());
        }
        return 0;
    case WM_ENABLE:
        // A box owned by a disabled window would make the window system's close request go
        // unheard; the box disables the window's controls instead.
        if (wParam == FALSE && m_form.BoxIsOpen())
            EnableWindow(m_hwnd, TRUE);
        return 0;
    case WM_CLOSE:
        // Closing ends the program at once, also from inside a handler that waits at a box:
        // no handler runs after it, nothing is asked.
        ExitProcess(0);
    case WM_DPICHANGED: {
        m_dpi = HIWORD(wParam);
        m_placement = form::Placement(m_dpi, DefaultDpi);
        SetClientSize(reinterpret_cast<const RECT*>(lParam));
        DrawBackdrop();
        for (const auto& box : m_pictures)
            box->Place();
        if (m_text1)
            m_text1->Place(m_dpi);
        if (m_tips != nullptr)
            SendMessageW(m_tips, TTM_SETMAXTIPWIDTH, 0, m_placement.Scaled(320));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

} // namespace windows
