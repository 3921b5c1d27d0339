// What a screen reader reads of the game through MSAA and UI Automation, as a Win32 client: it
// hosts the real window in its own process, or, given --remote, reads the window of a game
// running beside it. The reading runs on a thread of its own, as a reader's would: UI Automation
// must not be asked from the thread of the window it asks about. One command a line on stdin,
// each answer ending with a line ".":
//
//   controls    each picture control: "msaa", name, role, state, description, default action;
//               then "uia", name, control type, help text, toggle state, enabled (UI Automation)
//   press NAME  the default action of the control named NAME; "ok" or the failing HRESULT; it
//               runs once the call has returned, so its effects are polled for
//   told        the announcements since the last "told", by their events: "msaa" and the words
//               read from the event's object when it came, "uia" and the words UI Automation
//               cached with its event
//   boxes       the boxes shown since the last "boxes" (hosted only): title, prompt
//
// A field that could not be read is "?" with the HRESULT. Texts are UTF-8 with tabs, CR and LF
// escaped as \t, \r, \n.
#include "form/TestSeams.h"
#include "windows/AccessApi.h"
#include "windows/FrmMain.h"

#include <windows.h>
#include <oleacc.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

namespace {

// The client functions of MSAA and of UI Automation that Wine 8 has, loaded by name: the build
// machine has no import library for the one, and the other's clashes with the GUID library.
struct Msaa {
    decltype(&AccessibleObjectFromWindow) fromWindow = nullptr;
    decltype(&AccessibleObjectFromEvent) fromEvent = nullptr;
};

using windows::Find;

const Msaa& MsaaFunctions()
{
    static const Msaa msaa = [] {
        Msaa m;
        HMODULE library = LoadLibraryW(L"oleacc.dll");
        Find(library, "AccessibleObjectFromWindow", m.fromWindow);
        Find(library, "AccessibleObjectFromEvent", m.fromEvent);
        return m;
    }();
    return msaa;
}

using Node = void*;
struct CacheRequest {
    const int* viewCondition;
    int scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int mode;
};
struct EventArgs {
    int type;
    int id;
};
using EventCallback = void(WINAPI*)(EventArgs*, SAFEARRAY*, BSTR);
struct Uia {
    HRESULT(WINAPI* nodeFromHandle)(HWND, Node*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(Node, int, VARIANT*) = nullptr;
    BOOL(WINAPI* nodeRelease)(Node) = nullptr;
    HRESULT(WINAPI* addEvent)(Node, int, EventCallback, int, int*, int, CacheRequest*, void**) = nullptr;
};

Uia& UiaFunctions()
{
    static Uia uia = [] {
        Uia u;
        HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
        Find(library, "UiaNodeFromHandle", u.nodeFromHandle);
        Find(library, "UiaGetPropertyValue", u.getPropertyValue);
        Find(library, "UiaNodeRelease", u.nodeRelease);
        Find(library, "UiaAddEvent", u.addEvent);
        return u;
    }();
    return uia;
}

constexpr int UiaNameProperty = 30005;
constexpr int UiaControlTypeProperty = 30003;
constexpr int UiaHelpTextProperty = 30013;
constexpr int UiaIsEnabledProperty = 30010;
constexpr int UiaToggleStateProperty = 30086;
constexpr int UiaLiveRegionChanged = 20024;

std::string Utf8(const std::wstring& text)
{
    std::string out(text.size() * 4 + 1, '\0');
    out.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(),
                                                int(out.size()), nullptr, nullptr)));
    std::string escaped;
    for (const char c : out)
        escaped += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return escaped;
}

std::wstring Wide(const std::string& text)
{
    std::wstring out(text.size() + 1, L'\0');
    out.resize(std::size_t(MultiByteToWideChar(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), int(out.size()))));
    return out;
}

std::string Failed(HRESULT hr)
{
    char text[32];
    std::snprintf(text, sizeof text, "?%08lx", static_cast<unsigned long>(hr));
    return text;
}

// The text is taken by reference: it is filled by the call that gives the HRESULT.
std::string Text(HRESULT hr, BSTR& text)
{
    std::string out = hr == S_OK && text != nullptr ? Utf8(text) : hr == S_FALSE ? "" : Failed(hr);
    SysFreeString(text);
    return out;
}

std::string Variant(HRESULT hr, VARIANT& v)
{
    std::string out;
    if (FAILED(hr))
        out = Failed(hr);
    else if (v.vt == VT_BSTR)
        out = Utf8(v.bstrVal != nullptr ? v.bstrVal : L"");
    else if (v.vt == VT_I4)
        out = std::to_string(v.lVal);
    else if (v.vt == VT_BOOL)
        out = v.boolVal ? "true" : "false";
    else if (v.vt == VT_EMPTY)
        out = "";
    else
        out = "?vt" + std::to_string(v.vt);
    VariantClear(&v);
    return out;
}

std::vector<HWND> Pictures(HWND top)
{
    std::vector<HWND> found;
    EnumChildWindows(
        top,
        [](HWND child, LPARAM list) -> BOOL {
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            if (std::wstring(name) == L"DorviksPicture")
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND Announcer(HWND top)
{
    return FindWindowExW(top, nullptr, L"DorviksAnnouncer", nullptr);
}

IAccessible* ObjectOf(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(MsaaFunctions().fromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

std::string NameOf(IAccessible* object)
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    return Text(object->get_accName(self, &name), name);
}

void Controls(HWND top)
{
    for (HWND picture : Pictures(top)) {
        IAccessible* object = ObjectOf(picture);
        if (object == nullptr) {
            std::printf("msaa\t?no object\n");
            continue;
        }
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        VARIANT role{}, state{};
        BSTR description = nullptr, action = nullptr;
        const std::string name = NameOf(object);
        const std::string roleText = Variant(object->get_accRole(self, &role), role);
        const std::string stateText = Variant(object->get_accState(self, &state), state);
        const std::string descriptionText = Text(object->get_accDescription(self, &description), description);
        const std::string actionText = Text(object->get_accDefaultAction(self, &action), action);
        std::printf("msaa\t%s\t%s\t%s\t%s\t%s\n", name.c_str(), roleText.c_str(), stateText.c_str(),
                    descriptionText.c_str(), actionText.c_str());
        object->Release();
        Uia& uia = UiaFunctions();
        Node node = nullptr;
        const HRESULT found = uia.nodeFromHandle != nullptr ? uia.nodeFromHandle(picture, &node) : E_NOTIMPL;
        if (FAILED(found)) {
            std::printf("uia\t%s\n", Failed(found).c_str());
            continue;
        }
        std::string fields;
        for (const int property : {UiaNameProperty, UiaControlTypeProperty, UiaHelpTextProperty,
                                   UiaToggleStateProperty, UiaIsEnabledProperty}) {
            VARIANT value{};
            fields += "\t" + Variant(uia.getPropertyValue(node, property, &value), value);
        }
        std::printf("uia%s\n", fields.c_str());
        uia.nodeRelease(node);
    }
}

// UI Automation calls back on a thread of its own.
std::mutex& ToldLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& ToldList()
{
    static std::vector<std::string> told;
    return told;
}

// Numbered from the start of the run, so that a place stays valid after a "told".
std::size_t& ToldTaken()
{
    static std::size_t taken = 0;
    return taken;
}

std::size_t AddTold(std::string told)
{
    const std::lock_guard<std::mutex> hold(ToldLock());
    ToldList().push_back(std::move(told));
    return ToldTaken() + ToldList().size() - 1;
}

void SetTold(std::size_t place, std::string told)
{
    const std::lock_guard<std::mutex> hold(ToldLock());
    if (place >= ToldTaken() && place - ToldTaken() < ToldList().size())
        ToldList()[place - ToldTaken()] = std::move(told);
}

std::vector<std::string> TakeTold()
{
    const std::lock_guard<std::mutex> hold(ToldLock());
    ToldTaken() += ToldList().size();
    return std::exchange(ToldList(), {});
}

// Read when the event comes, as a reader does: the words of the sentence the event names. The
// read waits on the window's thread, and meanwhile the next event's callback may run here: the
// event keeps its place in the order from the start.
void CALLBACK LiveRegion(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    const std::size_t place = AddTold("msaa\t?no object");
    IAccessible* accessible = nullptr;
    VARIANT which{};
    if (FAILED(MsaaFunctions().fromEvent(window, DWORD(object), DWORD(child), &accessible, &which)))
        return;
    BSTR name = nullptr;
    const HRESULT hr = accessible->get_accName(which, &name);
    SetTold(place, "msaa\t" + Text(hr, name));
    accessible->Release();
}

void WINAPI UiaLiveRegion(EventArgs*, SAFEARRAY* data, BSTR)
{
    // The cache holds one row per element: the node, then the requested name.
    std::string words = "?no data";
    LONG rows = 0, columns = 0;
    if (data != nullptr && SafeArrayGetDim(data) == 2 && SUCCEEDED(SafeArrayGetUBound(data, 1, &rows))
        && SUCCEEDED(SafeArrayGetUBound(data, 2, &columns)) && columns >= 1) {
        LONG at[2] = {0, 1};
        VARIANT name{};
        words = Variant(SafeArrayGetElement(data, at, &name), name);
    }
    AddTold("uia\t" + words);
}

void Listen(HWND top, DWORD process)
{
    SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, LiveRegion, process, 0,
                    WINEVENT_OUTOFCONTEXT);
    Uia& uia = UiaFunctions();
    Node node = nullptr;
    const HRESULT got = uia.nodeFromHandle(Announcer(top), &node);
    if (uia.addEvent == nullptr || FAILED(got)) {
        AddTold("uia\t?no node");
        return;
    }
    static const int trueCondition = 0;
    static int name = UiaNameProperty;
    CacheRequest request{&trueCondition, 1, &name, 1, nullptr, 0, 1};
    void* event = nullptr;
    const HRESULT hr = uia.addEvent(node, UiaLiveRegionChanged, UiaLiveRegion, 1, nullptr, 0, &request, &event);
    if (FAILED(hr))
        AddTold("uia\t?addEvent " + Failed(hr));
}

// The reader's own messages: the events of its out-of-context hooks come through them.
void Pump(DWORD milliseconds)
{
    const DWORD until = GetTickCount() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(until - now) <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, until - now, QS_ALLINPUT);
    }
}

std::string Press(HWND top, const std::wstring& name)
{
    for (HWND picture : Pictures(top)) {
        IAccessible* object = ObjectOf(picture);
        if (object == nullptr)
            continue;
        if (Wide(NameOf(object)) == name) {
            VARIANT self{};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            const HRESULT hr = object->accDoDefaultAction(self);
            object->Release();
            return hr == S_OK ? "ok" : Failed(hr);
        }
        object->Release();
    }
    return "?no such control";
}

std::mutex& BoxesLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& Boxes()
{
    static std::vector<std::string> boxes;
    return boxes;
}

void AddBox(std::string box)
{
    const std::lock_guard<std::mutex> hold(BoxesLock());
    Boxes().push_back(std::move(box));
}

std::vector<std::string> TakeBoxes()
{
    const std::lock_guard<std::mutex> hold(BoxesLock());
    return std::exchange(Boxes(), {});
}

struct Reader {
    HWND top = nullptr;
    DWORD process = 0;
};

DWORD WINAPI Read(void* data)
{
    const Reader& reader = *static_cast<Reader*>(data);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Listen(reader.top, reader.process);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        std::string command(line);
        while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
            command.pop_back();
        Pump(50);
        if (command == "controls") {
            Controls(reader.top);
        } else if (command.rfind("press ", 0) == 0) {
            std::printf("%s\n", Press(reader.top, Wide(command.substr(6))).c_str());
        } else if (command == "told") {
            for (const std::string& told : TakeTold())
                std::printf("%s\n", told.c_str());
        } else if (command == "boxes") {
            for (const std::string& box : TakeBoxes())
                std::printf("box\t%s\n", box.c_str());
        }
        std::printf(".\n");
        std::fflush(stdout);
    }
    CoUninitialize();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const bool remote = argc > 1 && std::string(argv[1]) == "--remote";
    Reader reader;
    std::unique_ptr<windows::FrmMain> window;
    std::unique_ptr<form::BoxStandIn> boxes;
    if (remote) {
        reader.top = FindWindowW(nullptr, L"The Dorviks");
        if (reader.top == nullptr) {
            std::printf("none\n.\n");
            return 1;
        }
        GetWindowThreadProcessId(reader.top, &reader.process);
    } else {
        CoInitialize(nullptr);
        const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        window = std::make_unique<windows::FrmMain>();
        reader.top = window->Handle();
        ShowWindow(reader.top, SW_SHOWNORMAL);
        // The boxes are not what is read here: they are recorded and closed at once.
        boxes = std::make_unique<form::BoxStandIn>(window->Form(), [](const seam::UString& prompt,
                                                                       const seam::UString& title) {
            AddBox(Utf8(std::wstring(title.begin(), title.end())) + "\t"
                   + Utf8(std::wstring(prompt.begin(), prompt.end())));
        });
        reader.process = GetCurrentProcessId();
    }
    HANDLE thread = CreateThread(nullptr, 0, Read, &reader, 0, nullptr);
    if (remote) {
        WaitForSingleObject(thread, INFINITE);
        return 0;
    }
    // The window's thread runs its messages until the reader has read its last command.
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    boxes.reset();
    window.reset();
    CoUninitialize();
    return 0;
}
