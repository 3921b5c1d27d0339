// The real modal message box, and the hook that tests put in its place.
#include "platform/MessageBox.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QWindow>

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

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::ToolTip:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Keeps every input event from the windows behind the box. Qt's own modality would do that
// too, but it also swallows the window system's request to close a blocked window, and the
// game's window must close at once even while a box is open.
class InputBlocker final : public QObject {
public:
    explicit InputBlocker(QWidget* box) : m_box(box) {}

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!IsInput(event->type()))
            return false;
        if (auto* widget = qobject_cast<QWidget*>(target))
            return widget->window() != m_box;
        if (auto* window = qobject_cast<QWindow*>(target))
            return window != m_box->windowHandle();
        return false;
    }

private:
    QWidget* m_box;
};

QWidget* OwnerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->isWindow())
            return top;
    return nullptr;
}

void ShowModalBox(const UString& prompt, std::int16_t style, const UString& title)
{
    QMessageBox box(IconOf(style), ToQString(title), ToDisplayLines(prompt), QMessageBox::Ok, OwnerWindow());
    box.setWindowModality(Qt::NonModal);
    InputBlocker blocker(&box);
    qApp->installEventFilter(&blocker);

    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    // Returns when the box is closed, or when the program is told to end.
    loop.exec();
    qApp->removeEventFilter(&blocker);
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
