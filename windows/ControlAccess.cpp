// One control to MSAA and UI Automation: what the standard proxy of its window does not know
// (role, name, state, bank, default action) comes from the control; place, parent and hit test
// from the proxy.
#include "windows/ControlAccess.h"

#include "form/Spoken.h"

#include <string>

namespace windows {
namespace {

bool IsSelf(const VARIANT& child)
{
    // MSAA names the object itself by a VT_I4 variant holding child id 0. A variant of another
    // type, or one with another number, does not count as self.
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Hands a string to a COM caller, who then owns the BSTR. The out pointer is cleared first, so no
// path past the null check leaves it undefined. Empty text gives S_FALSE with a null string, which
// is how MSAA says "no such text"; a failed allocation gives E_OUTOFMEMORY.
HRESULT Text(const std::wstring& text, BSTR* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = NewText(text.c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

VARIANT Int(long value)
{
    VARIANT v = EmptyVariant();
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT Bool(bool value)
{
    VARIANT v = EmptyVariant();
    v.vt = VT_BOOL;
    // A VARIANT_BOOL true is -1 with every bit set, not 1, so the C++ bool cannot simply be
    // assigned.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

std::wstring Wide(std::u16string_view text)
{
    // wchar_t is a 16-bit UTF-16 unit on Windows, so copying unit by unit keeps surrogate pairs
    // whole.
    return std::wstring(text.begin(), text.end());
}

} // namespace

// The object starts with one reference, held by its creator. Clients add their own, so it can
// outlive the control: the control calls Detach before it goes and then gives up its reference
// with Release.
ControlAccess::ControlAccess(Presented& control)
    : m_control(&control)
{
}

// Private, and reached through Release when the last reference goes. The proxy is released here
// because Standard keeps it for the whole life of the object.
ControlAccess::~ControlAccess()
{
    if (m_standard != nullptr)
        m_standard->Release();
}

LRESULT ControlAccess::Answer(WPARAM wParam, LPARAM lParam)
{
    const AccessApi& api = Access();
    // Object ids are negative 32-bit numbers, and a 64-bit lParam may carry them with or without
    // sign extension. Cutting to long makes both alike: 0xFFFFFFFC and 0xFFFFFFFFFFFFFFFC both
    // become -4, which is OBJID_CLIENT.
    const auto id = static_cast<long>(lParam);
    if (id == OBJID_CLIENT && api.lresultFromObject != nullptr)
        return api.lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(this));
    if (id == uia::RootObjectId && api.returnRawElementProvider != nullptr)
        return api.returnRawElementProvider(m_control->Window(), wParam, lParam,
                                            static_cast<IRawElementProviderSimple*>(this));
    // Zero means that no object was handed out: another object id was asked for, or the system
    // lacks the function.
    return 0;
}

void ControlAccess::Detach()
{
    // Makes a second call harmless.
    if (m_control == nullptr)
        return;
    // Clients that still hold the object learn that it is gone.
    if (AccessLoaded() && Access().disconnectProvider != nullptr)
        Access().disconnectProvider(this);
    // Answer hands the object out through Access(), so while that is not loaded there is no client
    // from there to cut off. Both disconnects come before m_control is cleared; a client inside
    // the process may still hold a pointer afterwards, and the null m_control is what its calls
    // then meet.
    if (AccessLoaded() && Access().coDisconnectObject != nullptr)
        Access().coDisconnectObject(static_cast<IAccessible*>(this), 0);
    m_control = nullptr;
}

// Takes over both variants and clears them even when the system has no such event. Callers must
// therefore pass fresh variants and not use them again.
void ControlAccess::RaiseProperty(int property, VARIANT before, VARIANT after)
{
    if (Access().raisePropertyChangedEvent != nullptr)
        Access().raisePropertyChangedEvent(this, property, before, after);
    Clear(before);
    Clear(after);
}

// Expects the control to hold its new state already: the old value comes from the caller, the new
// one from On(). A box just ticked arrives with before false and raises Off to On. A push button
// has no toggle pattern, so it raises the MSAA event alone.
void ControlAccess::StateChanged(bool before)
{
    if (m_control == nullptr)
        return;
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_control->Window(), OBJID_CLIENT, CHILDID_SELF);
    // The window event above costs little and goes out regardless; building variants for UI
    // Automation is skipped when nobody there listens.
    if (!AutomationListens())
        return;
    if (m_control->Role() == Presented::Kind::CheckBox || m_control->Role() == Presented::Kind::ToggleButton)
        RaiseProperty(uia::ToggleStateProperty, Int(before ? ToggleState_On : ToggleState_Off),
                      Int(m_control->On() ? ToggleState_On : ToggleState_Off));
}

void ControlAccess::DescriptionChanged(const std::wstring& before)
{
    if (m_control == nullptr)
        return;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, m_control->Window(), OBJID_CLIENT, CHILDID_SELF);
    // MSAA help is answered with the description, so a new description changes both and needs both
    // events.
    NotifyWinEvent(EVENT_OBJECT_HELPCHANGE, m_control->Window(), OBJID_CLIENT, CHILDID_SELF);
    if (!AutomationListens())
        return;
    const std::wstring after = m_control->Description();
    // HelpText and FullDescription give the same text in GetPropertyValue, so both are announced.
    // Each call gets its own variants because RaiseProperty clears those it is given.
    RaiseProperty(uia::HelpTextProperty, TextVariant(before.c_str()), TextVariant(after.c_str()));
    RaiseProperty(uia::FullDescriptionProperty, TextVariant(before.c_str()), TextVariant(after.c_str()));
}

void ControlAccess::AvailabilityChanged(bool enabled)
{
    if (m_control == nullptr)
        return;
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_control->Window(), OBJID_CLIENT, CHILDID_SELF);
    // The old value is taken to be the opposite of the new one, so this is to be called only when
    // availability really changed.
    if (AutomationListens())
        RaiseProperty(uia::IsEnabledProperty, Bool(!enabled), Bool(enabled));
}

void ControlAccess::NameChanged(const std::wstring& before)
{
    if (m_control == nullptr)
        return;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_control->Window(), OBJID_CLIENT, CHILDID_SELF);
    if (!AutomationListens())
        return;
    const std::wstring after = m_control->Name();
    RaiseProperty(uia::NameProperty, TextVariant(before.c_str()), TextVariant(after.c_str()));
}

// The number travels as the event's child id. With told = 3, a client gets child 3 in the event,
// asks get_accName for VT_I4 3 and receives Told(3). The notification for UI Automation carries
// the control's current name instead, so the name must already be the new sentence when this is
// called.
void ControlAccess::Announced(long told)
{
    if (m_control == nullptr)
        return;
    // A reader of MSAA hears the live region whatever UI Automation's clients do: that one of
    // them listens, of any program, tells nothing of the reader that reads this window.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_control->Window(), OBJID_CLIENT, told);
    if (!AutomationListens())
        return;
    const AccessApi& api = Access();
    if (api.raiseNotificationEvent != nullptr) {
        // Where the system has notifications, the reader queues each one: nothing is merged.
        VARIANT text = TextVariant(m_control->Name().c_str());
        VARIANT activity = TextVariant(L"dorviks");
        // The strings are only lent to the call, so they are cleared here afterwards.
        api.raiseNotificationEvent(this, uia::ActionCompleted, uia::ProcessAll, text.bstrVal, activity.bstrVal);
        Clear(text);
        Clear(activity);
    } else if (api.raiseAutomationEvent != nullptr) {
        api.raiseAutomationEvent(this, uia::LiveRegionChangedEvent);
    }
}

HRESULT ControlAccess::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Once detached, the object passes for live text, which has no pattern: IAccessible and the
    // provider interface can still be had, toggle and invoke cannot.
    const Presented::Kind kind = m_control != nullptr ? m_control->Role() : Presented::Kind::LiveText;
    // Four COM bases mean four IUnknown parts at different addresses. COM tells objects apart by
    // their IUnknown pointer, so that question must get the same base each time, here the
    // IAccessible one. The casts pick the matching vtable.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible)
        *object = static_cast<IAccessible*>(this);
    else if (riid == IID_IRawElementProviderSimple)
        *object = static_cast<IRawElementProviderSimple*>(this);
    else if (riid == __uuidof(IToggleProvider)
             && (kind == Presented::Kind::CheckBox || kind == Presented::Kind::ToggleButton))
        *object = static_cast<IToggleProvider*>(this);
    else if (riid == __uuidof(IInvokeProvider) && kind == Presented::Kind::PushButton)
        *object = static_cast<IInvokeProvider*>(this);
    else
        return E_NOINTERFACE;
    // The caller receives a reference of its own and has to release it.
    AddRef();
    return S_OK;
}

ULONG ControlAccess::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG ControlAccess::Release()
{
    // The count is kept in a local because m_references is gone after the delete.
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT ControlAccess::GetTypeInfoCount(UINT* count)
{
    // Zero type descriptions tells a client that there is nothing to ask GetTypeInfo for.
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ControlAccess::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT ControlAccess::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT ControlAccess::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Makes the system's proxy for the window on first need and keeps it. If creation fails,
// m_standard stays null and the next call tries again. The pointer is borrowed: callers must not
// release it, and must expect null.
IAccessible* ControlAccess::Standard()
{
    if (m_standard == nullptr && m_control != nullptr && Access().createStdAccessibleObject != nullptr)
        Access().createStdAccessibleObject(m_control->Window(), OBJID_CLIENT, IID_IAccessible,
                                           reinterpret_cast<void**>(&m_standard));
    return m_standard;
}

bool ControlAccess::Available() const
{
    // Asks the window itself rather than a copy of the flag, so it cannot disagree with what the
    // mouse meets. A detached control counts as not available.
    return m_control != nullptr && IsWindowEnabled(m_control->Window());
}

// Reads m_control without a check, so callers must have ruled out a detached control first. The
// flags add up: a ticked check box in a disabled window gives CHECKED 0x10 and UNAVAILABLE 0x1,
// together 0x11.
long ControlAccess::State() const
{
    long state = 0;
    // IsWindowVisible is also false when a parent window is hidden, so a control in a hidden
    // window reports invisible too.
    if (!IsWindowVisible(m_control->Window()))
        state |= STATE_SYSTEM_INVISIBLE;
    if (!Available())
        state |= STATE_SYSTEM_UNAVAILABLE;
    switch (m_control->Role()) {
    case Presented::Kind::CheckBox:
        state |= m_control->On() ? STATE_SYSTEM_CHECKED : 0;
        break;
    case Presented::Kind::ToggleButton:
    case Presented::Kind::PushButton:
        state |= m_control->On() ? STATE_SYSTEM_PRESSED : 0;
        break;
    case Presented::Kind::LiveText:
        state |= STATE_SYSTEM_READONLY;
        break;
    }
    return state;
}

HRESULT ControlAccess::get_accParent(IDispatch** parent)
{
    // Place, parent, navigation and hit test all follow this pattern: the proxy answers, its
    // result goes back unchanged, and without a proxy the client hears that the object is
    // disconnected.
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->get_accParent(parent) : RPC_E_DISCONNECTED;
}

HRESULT ControlAccess::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT ControlAccess::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr)
        return E_POINTER;
    *dispatch = nullptr;
    // A told sentence is an element without an object of its own, asked through this one.
    return m_control != nullptr && child.vt == VT_I4 && !m_control->Told(child.lVal).empty() ? S_FALSE
                                                                                              : E_INVALIDARG;
}

// Child 0 is the control's own name. Another number is looked up as a told sentence, and one for
// which Told gives nothing is refused as an invalid argument.
HRESULT ControlAccess::get_accName(VARIANT child, BSTR* name)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    if (IsSelf(child))
        return Text(m_control->Name(), name);
    const std::wstring told = child.vt == VT_I4 ? m_control->Told(child.lVal) : std::wstring();
    return told.empty() ? E_INVALIDARG : Text(told, name);
}

HRESULT ControlAccess::get_accValue(VARIANT, BSTR* value)
{
    if (value != nullptr)
        *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccess::get_accDescription(VARIANT child, BSTR* description)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    return IsSelf(child) ? Text(m_control->Description(), description) : E_INVALIDARG;
}

HRESULT ControlAccess::get_accRole(VARIANT child, VARIANT* role)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    if (!IsSelf(child) || role == nullptr)
        return E_INVALIDARG;
    switch (m_control->Role()) {
    case Presented::Kind::CheckBox:
        *role = Int(ROLE_SYSTEM_CHECKBUTTON);
        break;
    case Presented::Kind::ToggleButton:
    // MSAA has no role of its own for a toggle button; it is a push button whose PRESSED state,
    // set in State, shows that it is on.
    case Presented::Kind::PushButton:
        *role = Int(ROLE_SYSTEM_PUSHBUTTON);
        break;
    case Presented::Kind::LiveText:
        *role = Int(ROLE_SYSTEM_STATICTEXT);
        break;
    }
    return S_OK;
}

HRESULT ControlAccess::get_accState(VARIANT child, VARIANT* state)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    if (!IsSelf(child) || state == nullptr)
        return E_INVALIDARG;
    *state = Int(State());
    return S_OK;
}

HRESULT ControlAccess::get_accHelp(VARIANT child, BSTR* help)
{
    return get_accDescription(child, help);
}

HRESULT ControlAccess::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    if (file != nullptr)
        *file = nullptr;
    // -1 goes with the null file name: there is no help topic.
    if (topic != nullptr)
        *topic = -1;
    return S_FALSE;
}

HRESULT ControlAccess::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    // No keyboard play: no key reaches a piece.
    return Text(std::wstring(), shortcut);
}

HRESULT ControlAccess::get_accFocus(VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    *child = EmptyVariant();
    // An empty variant with S_FALSE says that nothing inside this object has the focus.
    return S_FALSE;
}

HRESULT ControlAccess::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_POINTER;
    *children = EmptyVariant();
    return S_FALSE;
}

HRESULT ControlAccess::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    if (!IsSelf(child))
        return E_INVALIDARG;
    // The words name what accDoDefaultAction does. Live text has no action, so it gives S_FALSE
    // and no string here, and the action itself is refused there.
    return Text(m_control->Role() == Presented::Kind::LiveText ? std::wstring() : Wide(form::PressWords), action);
}

HRESULT ControlAccess::accSelect(long, VARIANT)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccess::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accLocation(left, top, width, height, child) : RPC_E_DISCONNECTED;
}

HRESULT ControlAccess::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accNavigate(direction, start, end) : RPC_E_DISCONNECTED;
}

HRESULT ControlAccess::accHitTest(long left, long top, VARIANT* child)
{
    IAccessible* standard = Standard();
    return standard != nullptr ? standard->accHitTest(left, top, child) : RPC_E_DISCONNECTED;
}

// Differs from Toggle on a disabled control: MSAA gets S_OK and nothing happens, while UI
// Automation is told that the element is not enabled.
HRESULT ControlAccess::accDoDefaultAction(VARIANT child)
{
    if (m_control == nullptr)
        return RPC_E_DISCONNECTED;
    if (!IsSelf(child))
        return E_INVALIDARG;
    if (m_control->Role() == Presented::Kind::LiveText)
        return DISP_E_MEMBERNOTFOUND;
    // As a click on a disabled button: accepted, and nothing happens.
    if (Available())
        m_control->Press();
    return S_OK;
}

HRESULT ControlAccess::put_accName(VARIANT, BSTR)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccess::put_accValue(VARIANT, BSTR)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ControlAccess::get_ProviderOptions(ProviderOptions* options)
{
    // With UseComThreading, UI Automation keeps to COM's apartment rules: calls for an object made
    // on a single-threaded apartment arrive on that thread, so the control is not touched from a
    // foreign one.
    if (options == nullptr)
        return E_POINTER;
    *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
    return S_OK;
}

// The kinds offered here must match those in QueryInterface, since a client given a pattern asks
// for its interface next. A pattern the control does not have is no error: S_OK with a null
// provider.
HRESULT ControlAccess::GetPatternProvider(PATTERNID pattern, IUnknown** provider)
{
    if (provider == nullptr)
        return E_POINTER;
    *provider = nullptr;
    if (m_control == nullptr)
        return uia::ElementNotAvailable;
    const Presented::Kind kind = m_control->Role();
    if (pattern == uia::TogglePattern && (kind == Presented::Kind::CheckBox || kind == Presented::Kind::ToggleButton))
        *provider = static_cast<IToggleProvider*>(this);
    else if (pattern == uia::InvokePattern && kind == Presented::Kind::PushButton)
        *provider = static_cast<IInvokeProvider*>(this);
    if (*provider != nullptr)
        (*provider)->AddRef();
    return S_OK;
}

// An empty variant with S_OK means that this provider has nothing to say about the property. UI
// Automation then turns to the window's host provider or the default, so unknown properties need
// no case here.
HRESULT ControlAccess::GetPropertyValue(PROPERTYID property, VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = EmptyVariant();
    if (m_control == nullptr)
        return uia::ElementNotAvailable;
    const Presented::Kind kind = m_control->Role();
    switch (property) {
    case uia::ControlTypeProperty:
        *value = Int(kind == Presented::Kind::CheckBox   ? uia::CheckBoxControlType
                     : kind == Presented::Kind::LiveText ? uia::TextControlType
                                                         : uia::ButtonControlType);
        break;
    case uia::NameProperty:
        *value = TextVariant(m_control->Name().c_str());
        break;
    case uia::HelpTextProperty:
    case uia::FullDescriptionProperty:
        // Without a description the value stays empty rather than becoming an empty string.
        if (!m_control->Description().empty())
            *value = TextVariant(m_control->Description().c_str());
        break;
    case uia::IsEnabledProperty:
        *value = Bool(Available());
        break;
    case uia::IsKeyboardFocusableProperty:
        *value = Bool(false);
        break;
    case uia::LiveSettingProperty:
        if (kind == Presented::Kind::LiveText)
            *value = Int(uia::Polite);
        break;
    default:
        break;
    }
    return S_OK;
}

// Ties the element to its window, from which UI Automation takes what is not answered here, such
// as the bounding rectangle. A null host with S_OK is given when detached or when the system lacks
// the function.
HRESULT ControlAccess::get_HostRawElementProvider(IRawElementProviderSimple** host)
{
    if (host == nullptr)
        return E_POINTER;
    *host = nullptr;
    if (m_control == nullptr || Access().hostProviderFromHwnd == nullptr)
        return S_OK;
    return Access().hostProviderFromHwnd(m_control->Window(), host);
}

HRESULT ControlAccess::Toggle()
{
    if (m_control == nullptr)
        return uia::ElementNotAvailable;
    if (!Available())
        return uia::ElementNotEnabled;
    // The new state is not reported from here; a client learns it from StateChanged or by asking
    // get_ToggleState.
    m_control->Press();
    return S_OK;
}

HRESULT ControlAccess::get_ToggleState(enum ToggleState* state)
{
    if (state == nullptr)
        return E_POINTER;
    if (m_control == nullptr)
        return uia::ElementNotAvailable;
    *state = m_control->On() ? ToggleState_On : ToggleState_Off;
    return S_OK;
}

HRESULT ControlAccess::Invoke()
{
    // Both patterns come down to one press with the same checks. QueryInterface offers a control
    // at most one of them, depending on its kind.
    return Toggle();
}

} // namespace windows
