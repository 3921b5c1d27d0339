// The real modal message box, and the hook that tests put in its place.
#include "platform/MessageBox.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QMessageBox>

#include <stdexcept>
#include <string>

namespace platform {
namespace {

MsgBoxHook& Hook()
{
    static MsgBoxHook hook;
    return hook;
}

QMessageBox::Icon IconOf(std::int16_t style)
{
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

void ShowModalBox(const UString& prompt, std::int16_t style, const UString& title)
{
    QMessageBox box(IconOf(style), ToQString(title), ToDisplayLines(prompt), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace

void MsgBox(const UString& prompt, std::int16_t style, const UString& title)
{
    // Only single-button boxes exist in the game; any other button set is a programming error.
    if ((style & 0x0F) != vbOKOnly || (style & ~0x7F) != 0)
        throw std::invalid_argument("unsupported message box style " + std::to_string(style));
    if (Hook())
        Hook()(prompt, style, title);
    else
        ShowModalBox(prompt, style, title);
}

MsgBoxHook SetMsgBoxHook(MsgBoxHook hook)
{
    MsgBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace platform
