// Loading MSAA and UI Automation on first use.
#include "windows/AccessApi.h"

namespace windows {
namespace {

bool& Loaded()
{
    static bool loaded = false;
    return loaded;
}

template <typename Function>
void Find(HMODULE library, const char* name, Function& function)
{
    function = library != nullptr ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                                  : nullptr;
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
        Loaded() = true;
        return a;
    }();
    return api;
}

bool AccessLoaded()
{
    return Loaded();
}

bool AutomationListens()
{
    return AccessLoaded() && Access().clientsAreListening != nullptr && Access().clientsAreListening();
}

VARIANT TextVariant(const wchar_t* text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

} // namespace windows
