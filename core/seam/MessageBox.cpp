// MsgBox: the style check at the edge, the open-box count, and the choice of hook or real box.
#include "seam/MessageBox.h"

#include <stdexcept>
#include <string>

namespace seam {
namespace {

MsgBoxHook& Presenter()
{
    static MsgBoxHook presenter;
    return presenter;
}

MsgBoxHook& Hook()
{
    static MsgBoxHook hook;
    return hook;
}

BoxOpeningListener& Listener()
{
    static BoxOpeningListener listener;
    return listener;
}

int& OpenBoxes()
{
    static int open = 0;
    return open;
}

// Counts a box as open for as long as it is shown, also when the box throws.
class OpenBox {
public:
    OpenBox() { ++OpenBoxes(); }
    ~OpenBox() { --OpenBoxes(); }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;
};

} // namespace

void MsgBox(const UString& prompt, std::int16_t style, const UString& title)
{
    if (style != vbInformation)
        throw std::invalid_argument("unsupported message box style " + std::to_string(style));
    const MsgBoxHook& show = Hook() ? Hook() : Presenter();
    if (!show)
        throw std::logic_error("no message box: the front end has not set one");
    if (Listener())
        Listener()();
    OpenBox open;
    show(prompt, style, title);
}

bool BoxIsOpen()
{
    return OpenBoxes() > 0;
}

void SetMsgBoxPresenter(MsgBoxHook presenter)
{
    Presenter() = std::move(presenter);
}

BoxOpeningListener SetBoxOpeningListener(BoxOpeningListener listener)
{
    BoxOpeningListener previous = std::move(Listener());
    Listener() = std::move(listener);
    return previous;
}

MsgBoxHook SetMsgBoxHook(MsgBoxHook hook)
{
    MsgBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace seam
