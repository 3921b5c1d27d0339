// The real modal message box of the desktop, and its blocking of input to the window behind.
#include "desktop/QtMessageBox.h"

#include "desktop/Accessibility.h"
#include "desktop/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QWindow>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace desktop {
namespace {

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

} // namespace

void ShowModalBox(const seam::UString& prompt, const seam::UString& title)
{
    QMessageBox box(QMessageBox::Information, ToQString(title), ToDisplayLines(prompt), QMessageBox::Ok, OwnerWindow());
    box.setWindowModality(Qt::NonModal);
    InputBlocker blocker(&box);
    qApp->installEventFilter(&blocker);

    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    BoxOpening();
    box.show();
    box.raise();
    box.activateWindow();
    // Returns when the box is closed, or when the program is told to end.
    loop.exec();
    qApp->removeEventFilter(&blocker);
    BoxClosed();
}

// The failure in English on standard error for whoever reads it.
void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail, int status)
{
    std::fprintf(stderr, "dorviks: run-time error: %s\n", detail.c_str());
    QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(prompt), QMessageBox::Ok, OwnerWindow());
    box.exec();
    QCoreApplication::exit(status);
}

} // namespace desktop
