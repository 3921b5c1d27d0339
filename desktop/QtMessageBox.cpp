// The real modal message box of the desktop, and its blocking of input to the window behind.
#include "desktop/QtMessageBox.h"

#include "desktop/Accessibility.h"
#include "desktop/QtText.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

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

// Qt pairs two presses into a double click by their time, place and button alone, whichever
// window took the first. A press that the box kept from the window behind it, or one on the box
// itself, made the window's next press at that place, right after the box closed, the second of
// a double click, which the game takes as no click at all: a player's click was lost. Here a
// double click is two presses that both reached the same window; any other second press reaches
// the window as the press it is, and may itself begin a double click.
class PressPairing final : public QObject {
public:
    static PressPairing& Installed()
    {
        static PressPairing* pairing = [] {
            auto* made = new PressPairing(qApp);
            qApp->installEventFilter(made);
            return made;
        }();
        return *pairing;
    }

    // The blocker kept a press from every window.
    void HeldBack()
    {
        m_lastPressed = nullptr;
        m_pairedHere = false;
        m_single.reset();
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(target);
        if (window == nullptr || event == m_resent)
            return false;
        if (event->type() == QEvent::MouseButtonDblClick && window == m_unpaired) {
            // The second press went on as a single press.
            m_unpaired = nullptr;
            return true;
        }
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        auto* press = static_cast<QMouseEvent*>(event);
        const bool pairedByQt = press->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
        // After a pair made here, Qt takes its second press for a first one.
        const bool firstHere = m_lastPressed == window && !std::exchange(m_pairedHere, false);
        const std::optional<Press> single = std::exchange(m_single, std::nullopt);
        m_lastPressed = window;
        if (pairedByQt && !firstHere) {
            m_unpaired = window;
            m_single = Press{window, press->timestamp(), press->globalPosition(), press->button()};
            Resend(QEvent::MouseButtonPress, window, *press);
            return true;
        }
        // Qt starts afresh after a pair it made; the press that was unpaired may still begin one.
        if (!pairedByQt && single && single->Pairs(window, *press)) {
            m_pairedHere = true;
            Resend(QEvent::MouseButtonDblClick, window, *press);
            return true;
        }
        return false;
    }

private:
    using QObject::QObject;

    struct Press {
        QPointer<QWindow> window;
        quint64 time;
        QPointF at;
        Qt::MouseButton button;

        bool Pairs(QWindow* second, const QMouseEvent& next) const
        {
            const QStyleHints* hints = QGuiApplication::styleHints();
            const QPointF moved = next.globalPosition() - at;
            return window == second && next.button() == button
                   && next.timestamp() - time < quint64(hints->mouseDoubleClickInterval())
                   && qAbs(moved.x()) <= hints->mouseDoubleClickDistance()
                   && qAbs(moved.y()) <= hints->mouseDoubleClickDistance();
        }
    };

    // The event sent instead passes this filter unseen.
    void Resend(QEvent::Type type, QWindow* window, const QMouseEvent& press)
    {
        QMouseEvent resent(type, press.position(), press.scenePosition(), press.globalPosition(), press.button(),
                           press.buttons(), press.modifiers(), press.pointingDevice());
        resent.setTimestamp(press.timestamp());
        m_resent = &resent;
        QCoreApplication::sendEvent(window, &resent);
        m_resent = nullptr;
    }

    QPointer<QWindow> m_lastPressed;
    QPointer<QWindow> m_unpaired;
    std::optional<Press> m_single;
    bool m_pairedHere = false;
    const QEvent* m_resent = nullptr;
};

// Keeps every input event from the windows behind the box, and the keyboard on the box. Qt's
// own modality would do both, but it also swallows the window system's request to close a
// blocked window, and the game's window must close at once even while a box is open.
class InputBlocker final : public QObject {
public:
    explicit InputBlocker(QWidget* box) : m_box(box)
    {
        PressPairing::Installed();
        // A click on the window behind makes the window manager, and Qt itself, activate that
        // window; its keys would then be dropped here and the box could not be closed from the
        // keyboard. The box takes the activation back, on the next turn of the loop, once the
        // activation it answers has been handled.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
            if (focused && focused != m_box->windowHandle())
                QMetaObject::invokeMethod(this, [this] { m_box->activateWindow(); }, Qt::QueuedConnection);
        });
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!IsInput(event->type()))
            return false;
        if (auto* widget = qobject_cast<QWidget*>(target))
            return widget->window() != m_box;
        if (auto* window = qobject_cast<QWindow*>(target)) {
            if (window == m_box->windowHandle())
                return false;
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                PressPairing::Installed().HeldBack();
            return true;
        }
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
