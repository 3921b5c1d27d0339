// A Win32 helper the Wine tests run beside the game: it reads, as any other program may, what
// the window system knows of the game's windows, and answers one command a line on stdin.
//
//   children TITLE  each child window of the top-level window titled TITLE, one line each:
//                   class, text, left, top, width, height (client pixels of that window), visible
//   frame TITLE     on screen: the window's rectangle, its client area's origin, the centre of
//                   its close button (where the window draws its own title bar)
//   tips TITLE      the tools of the tool tip control owned by that window: the window each
//                   tool belongs to, its text; then "shown" and the tip's text while one is shown
//   cross N PIECE<TAB>BOAT<TAB>TITLE
//                   N crossings, each a left click on the child window of TITLE whose text is
//                   PIECE and then one on the child whose text is BOAT, sent as the mouse's
//                   press and release messages; then "done N"
//   firstline TITLE the first line that the window's edit control shows
//   zorder          the titles of the visible top-level windows that have one, topmost first,
//                   then "foreground" and the title of the window that has the keyboard, and
//                   the class of the control in it that has the focus
//
// Texts are written in UTF-8 with backslash, CR and LF escaped, so a line is one answer line;
// each answer ends with a line holding a single ".". An unknown title answers "none".
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string out;
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    out.resize(std::size_t(size));
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr, nullptr);
    std::string escaped;
    for (const char c : out) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\t')
            escaped += "\\t";
        else
            escaped += c;
    }
    return escaped;
}

std::wstring Wide(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    out.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), int(out.size()))));
    return out;
}

std::wstring TextOf(HWND window)
{
    // WM_GETTEXT is copied across processes by the window system; the length comes first.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(got));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, 128);
    return name;
}

void Children(HWND top)
{
    std::vector<HWND> children;
    EnumChildWindows(
        top, [](HWND child, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
        std::printf("%s\t%s\t%ld\t%ld\t%ld\t%ld\t%d\n", Utf8(ClassOf(child)).c_str(), Utf8(TextOf(child)).c_str(), r.left,
                    r.top, r.right - r.left, r.bottom - r.top, IsWindowVisible(child) ? 1 : 0);
    }
}

// The tool tip messages carry pointers, which the window system does not copy to the other
// process: the structures live in memory allocated inside the game's process.
void Tips(HWND top)
{
    struct Found {
        HWND top;
        HWND tips = nullptr;
    } found{top};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* f = reinterpret_cast<Found*>(data);
            if (GetWindow(window, GW_OWNER) == f->top && ClassOf(window) == TOOLTIPS_CLASSW)
                f->tips = window;
            return f->tips == nullptr;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.tips == nullptr)
        return;
    DWORD pid = 0;
    GetWindowThreadProcessId(found.tips, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process == nullptr)
        return;
    constexpr std::size_t TextChars = 512;
    auto* remote = static_cast<char*>(
        VirtualAllocEx(process, nullptr, sizeof(TTTOOLINFOW) + TextChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    auto* remoteText = reinterpret_cast<wchar_t*>(remote + sizeof(TTTOOLINFOW));
    auto ask = [&](UINT message, WPARAM index, TTTOOLINFOW& info, std::wstring& text) {
        info = TTTOOLINFOW{};
        info.cbSize = sizeof info;
        info.lpszText = remoteText;
        const std::vector<wchar_t> blank(TextChars, L'\0');
        WriteProcessMemory(process, remoteText, blank.data(), TextChars * sizeof(wchar_t), nullptr);
        WriteProcessMemory(process, remote, &info, sizeof info, nullptr);
        const LRESULT ok = SendMessageW(found.tips, message, index, reinterpret_cast<LPARAM>(remote));
        ReadProcessMemory(process, remote, &info, sizeof info, nullptr);
        std::vector<wchar_t> buffer(TextChars, L'\0');
        ReadProcessMemory(process, remoteText, buffer.data(), TextChars * sizeof(wchar_t), nullptr);
        buffer.back() = L'\0';
        text = buffer.data();
        return ok != 0;
    };
    const auto count = SendMessageW(found.tips, TTM_GETTOOLCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        TTTOOLINFOW info;
        std::wstring text;
        if (ask(TTM_ENUMTOOLSW, WPARAM(i), info, text)) {
            const HWND tool = (info.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(info.uId) : info.hwnd;
            std::printf("tool\t%s\t%s\t%s\n", Utf8(ClassOf(tool)).c_str(), Utf8(TextOf(tool)).c_str(),
                        Utf8(text).c_str());
        }
    }
    if (IsWindowVisible(found.tips)) {
        TTTOOLINFOW info;
        std::wstring text;
        if (ask(TTM_GETCURRENTTOOLW, 0, info, text))
            std::printf("shown\t%s\n", Utf8(text).c_str());
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
}

void Frame(HWND top)
{
    RECT window{};
    GetWindowRect(top, &window);
    POINT client{0, 0};
    ClientToScreen(top, &client);
    // The close button is the last of the title bar's buttons, inside the fixed frame.
    const long closeX = window.right - GetSystemMetrics(SM_CXFIXEDFRAME) - GetSystemMetrics(SM_CXSIZE) / 2;
    const long closeY = window.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
    std::printf("%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\t%ld\n", window.left, window.top, window.right - window.left,
                window.bottom - window.top, client.x, client.y, closeX, closeY);
}

HWND ChildTitled(HWND top, const std::wstring& text)
{
    for (HWND child = GetWindow(top, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        if (TextOf(child) == text)
            return child;
    return nullptr;
}

void Click(HWND control)
{
    const LPARAM at = MAKELPARAM(4, 4);
    SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(control, WM_LBUTTONUP, 0, at);
}

void Cross(HWND top, int crossings, const std::wstring& piece, const std::wstring& boat)
{
    HWND pieceWindow = ChildTitled(top, piece);
    HWND boatWindow = ChildTitled(top, boat);
    if (pieceWindow == nullptr || boatWindow == nullptr) {
        std::printf("none\n");
        return;
    }
    for (int n = 0; n < crossings; ++n) {
        Click(pieceWindow);
        Click(boatWindow);
    }
    std::printf("done %d\n", crossings);
}

void FirstLine(HWND top)
{
    HWND edit = FindWindowExW(top, nullptr, L"EDIT", nullptr);
    if (edit != nullptr)
        std::printf("%ld\n", long(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)));
}

void ZOrder()
{
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
        if (IsWindowVisible(w) && !TextOf(w).empty())
            std::printf("%s\n", Utf8(TextOf(w)).c_str());
    const HWND foreground = GetForegroundWindow();
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(foreground, nullptr), &thread);
    std::printf("foreground\t%s\t%s\n", Utf8(TextOf(foreground)).c_str(),
                thread.hwndFocus != nullptr ? Utf8(ClassOf(thread.hwndFocus)).c_str() : "");
}

} // namespace

int main()
{
    // Aware of each monitor's density, as the game is: a program that is not would be told every
    // window's place and size as at 96 dpi, as Windows tells it and Wine does from version 10.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::string command(line);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        const std::size_t space = command.find(' ');
        const std::string verb = command.substr(0, space);
        std::wstring title = space == std::string::npos ? L"" : Wide(command.substr(space + 1));
        int crossings = 0;
        std::wstring piece, boat;
        if (verb == "cross") {
            // N, then the two controls' texts and the window's title, parted by tabs.
            const std::size_t number = title.find(L' ');
            const std::size_t tab1 = title.find(L'\t');
            const std::size_t tab2 = tab1 == std::wstring::npos ? tab1 : title.find(L'\t', tab1 + 1);
            if (number != std::wstring::npos && tab2 != std::wstring::npos) {
                crossings = _wtoi(title.substr(0, number).c_str());
                piece = title.substr(number + 1, tab1 - number - 1);
                boat = title.substr(tab1 + 1, tab2 - tab1 - 1);
                title = title.substr(tab2 + 1);
            }
        }
        HWND top = FindWindowW(nullptr, title.c_str());
        if (verb == "zorder")
            ZOrder();
        else if (top == nullptr)
            std::printf("none\n");
        else if (verb == "cross")
            Cross(top, crossings, piece, boat);
        else if (verb == "children")
            Children(top);
        else if (verb == "frame")
            Frame(top);
        else if (verb == "tips")
            Tips(top);
        else if (verb == "firstline")
            FirstLine(top);
        std::printf(".\n");
        std::fflush(stdout);
    }
    return 0;
}
