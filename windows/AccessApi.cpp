// Loading MSAA and UI Automation on first use.
#include "windows/AccessApi.h"

namespace windows {
namespace {

// Finds the accessibility functions at run time and wraps the few that make and free texts. The
// first call of Access() loads the libraries, fills one table for the whole process and then sets
// the flag here. The flag stands apart from the table so that AccessLoaded() can be asked without
// loading anything.
bool& Loaded()
{
    static bool loaded = false;
    return loaded;
}

} // namespace

const AccessApi& Access()
{
    static const AccessApi api = [] {
        AccessApi a;
        HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        Find(oleacc, "LresultFromObject", a.lresultFromObject);
        Find(oleacc, "CreateStdAccessibleObject", a.createStdAccessibleObject);
        HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
        Find(uia, "UiaReturnRawElementProvider", a.returnRawElementProvider);
        Find(uia, "UiaHostProviderFromHwnd", a.hostProviderFromHwnd);
        Find(uia, "UiaRaiseAutomationEvent", a.raiseAutomationEvent);
        Find(uia, "UiaRaiseAutomationPropertyChangedEvent", a.raisePropertyChangedEvent);
        Find(uia, "UiaRaiseNotificationEvent", a.raiseNotificationEvent);
        Find(uia, "UiaClientsAreListening", a.clientsAreListening);
        Find(uia, "UiaDisconnectProvider", a.disconnectProvider);
        Find(LoadLibraryW(L"oleaut32.dll"), "SysAllocString", a.sysAllocString);
        Find(LoadLibraryW(L"oleaut32.dll"), "SysFreeString", a.sysFreeString);
        Find(LoadLibraryW(L"ole32.dll"), "CoDisconnectObject", a.coDisconnectObject);
        Loaded() = true;
        return a;
    }();
    return api;
}

bool AccessLoaded()
{
    return Loaded();
}

// The order matters: AccessLoaded() comes first, or merely asking would load the libraries.
bool AutomationListens()
{
    return AccessLoaded() && Access().clientsAreListening != nullptr && Access().clientsAreListening();
}

BSTR NewText(const wchar_t* text)
{
    return Access().sysAllocString != nullptr ? Access().sysAllocString(text) : nullptr;
}

VARIANT EmptyVariant()
{
    VARIANT v{};
    v.vt = VT_EMPTY;
    return v;
}

// The text may be null when it could not be made; the type is VT_BSTR all the same. The receiver
// owns it and gives it back through Clear().
VARIANT TextVariant(const wchar_t* text)
{
    VARIANT v = EmptyVariant();
    v.vt = VT_BSTR;
    v.bstrVal = NewText(text);
    return v;
}

// Frees texts alone, the one kind made here that owns memory. Resetting the value makes a second
// Clear() harmless.
void Clear(VARIANT& value)
{
    if (value.vt == VT_BSTR && value.bstrVal != nullptr && Access().sysFreeString != nullptr)
        Access().sysFreeString(value.bstrVal);
    value = EmptyVariant();
}

} // namespace windows
