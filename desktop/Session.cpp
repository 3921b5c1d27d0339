// The session seen from the game: XWayland preferred, no autolaunched bus, Russian Qt texts.
#include "desktop/Session.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

bool IsSet(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

// A local display ":N" is reachable only while its server's socket exists; a stale DISPLAY
// left in a Wayland session must not take the game away from a compositor that works.
bool XDisplayReachable()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    if (!display.startsWith(':'))
        return true;
    QByteArray number = display.mid(1);
    if (const int dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    struct stat info {};
    return stat(("/tmp/.X11-unix/X" + number).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Under a Wayland compositor that leaves the title bar to the client, Qt's own title bar
// offers maximize on every window, fixed size or not, and announces the client area as the
// window's fixed size although its title bar makes the window larger. Through XWayland the
// window manager draws the title bar and honours the fixed size. So where a Wayland session
// also offers an X display, the game uses it, with Wayland as Qt's fallback should the X
// server refuse it; without one it runs natively.
void PreferXWayland()
{
    if (IsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland = IsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    if (wayland && XDisplayReachable())
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// With no session bus, the accessibility bridge would ask libdbus for one, and libdbus would
// autolaunch a bus daemon that outlives the game. libdbus looks for the address in the
// environment, then for the user bus socket in the runtime directory, then autolaunches. Where
// neither is there, the address is pointed at the absent user bus, which fails at once.
void NoAutolaunchedBus()
{
    if (IsSet("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = IsSet("XDG_RUNTIME_DIR") ? qgetenv("XDG_RUNTIME_DIR")
                                                        : "/run/user/" + QByteArray::number(getuid());
    const QByteArray socket = runtime + "/bus";
    struct stat info {};
    if (stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + socket);
}

class Unmaximizer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->windowState().testFlag(Qt::WindowMaximized)) {
                // Changing the state from inside its own change notification is lost on some
                // platforms; the next turn of the event loop puts it back.
                QTimer::singleShot(0, widget, [widget] {
                    widget->setWindowState(widget->windowState() & ~Qt::WindowMaximized);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void PrepareSession()
{
    PreferXWayland();
    NoAutolaunchedBus();
}

void InstallQtTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

void KeepWindowsUnmaximized(QApplication& app)
{
    app.installEventFilter(new Unmaximizer(&app));
}

} // namespace desktop
