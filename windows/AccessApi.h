// What the game tells screen readers through: MSAA and UI Automation, their few interfaces and
// identifiers that older headers lack, and their functions loaded on first use.
#pragma once

#include <windows.h>
#include <oleacc.h>
#include <uiautomationcore.h>

// The two pattern interfaces the controls offer, declared here where the headers lack them
// (mingw-w64 12 declares both, and the state as an enum of its own).
#ifndef __IToggleProvider_INTERFACE_DEFINED__
#define __IToggleProvider_INTERFACE_DEFINED__
enum ToggleState { ToggleState_Off = 0, ToggleState_On = 1, ToggleState_Indeterminate = 2 };

MIDL_INTERFACE("56d00bd0-c4f4-433c-a836-1a52a57e0892")
IToggleProvider : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ToggleState(enum ToggleState* state) = 0;
};
__CRT_UUID_DECL(IToggleProvider, 0x56d00bd0, 0xc4f4, 0x433c, 0xa8, 0x36, 0x1a, 0x52, 0xa5, 0x7e, 0x08, 0x92)
#endif

#ifndef __IInvokeProvider_INTERFACE_DEFINED__
#define __IInvokeProvider_INTERFACE_DEFINED__
MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75, 0x99, 0xa2)
#endif

namespace windows {

// The published numbers of UI Automation that the game uses. The build machine's
// uiautomationcoreapi.h does not compile as C++, so they are here.
namespace uia {
inline constexpr long RootObjectId = -25;
inline constexpr HRESULT ElementNotEnabled = static_cast<HRESULT>(0x80040200);
inline constexpr HRESULT ElementNotAvailable = static_cast<HRESULT>(0x80040201);
inline constexpr int ButtonControlType = 50000;
inline constexpr int CheckBoxControlType = 50002;
inline constexpr int TextControlType = 50020;
inline constexpr int InvokePattern = 10000;
inline constexpr int TogglePattern = 10015;
inline constexpr int ControlTypeProperty = 30003;
inline constexpr int NameProperty = 30005;
inline constexpr int IsKeyboardFocusableProperty = 30009;
inline constexpr int IsEnabledProperty = 30010;
inline constexpr int AutomationIdProperty = 30011;
inline constexpr int HelpTextProperty = 30013;
inline constexpr int ToggleStateProperty = 30086;
inline constexpr int LiveSettingProperty = 30135;
inline constexpr int FullDescriptionProperty = 30159;
inline constexpr int LiveRegionChangedEvent = 20024;
inline constexpr int Polite = 1;
// NotificationKind_ActionCompleted, NotificationProcessing_All: every announcement, in order.
inline constexpr int ActionCompleted = 2;
inline constexpr int ProcessAll = 2;
} // namespace uia

// oleacc.dll and uiautomationcore.dll are loaded when a client first asks, so a game nobody
// reads starts without them; a function the system lacks is null (Wine has no notification).
struct AccessApi {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, int event) = nullptr;
    HRESULT(WINAPI* raisePropertyChangedEvent)(IRawElementProviderSimple*, int property, VARIANT before,
                                               VARIANT after) = nullptr;
    HRESULT(WINAPI* raiseNotificationEvent)(IRawElementProviderSimple*, int kind, int processing, BSTR text,
                                            BSTR activity) = nullptr;
    BOOL(WINAPI* clientsAreListening)() = nullptr;
    HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;
    // COM's texts and the end of a marshalled object, from the libraries MSAA brings along:
    // the program imports neither, which keeps them out of its start.
    decltype(&SysAllocString) sysAllocString = nullptr;
    decltype(&SysFreeString) sysFreeString = nullptr;
    decltype(&CoDisconnectObject) coDisconnectObject = nullptr;
};

// Loads the libraries on the first call.
const AccessApi& Access();

// A function of a library loaded by name; null where the library or the function is missing.
template <typename Function>
void Find(HMODULE library, const char* name, Function& function)
{
    function = library != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                                  : nullptr;
}
// True once a client has asked: before that nobody listens to events.
bool AccessLoaded();

// UI Automation events go out only while a client listens.
bool AutomationListens();

// A text for a client, and the empty variant; both only once a client has asked.
BSTR NewText(const wchar_t* text);
VARIANT TextVariant(const wchar_t* text);
VARIANT EmptyVariant();
void Clear(VARIANT& value);

} // namespace windows
