// The session seen from the game: XWayland preferred, no autolaunched bus, one line without a
// display, Russian Qt texts.
#include "desktop/Session.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// What Qt said while the guard held its messages, with copies of the context's texts, which
// live no longer than the call.
struct HeldMessage {
    QtMsgType type;
    int line;
    QByteArray file, function, category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;

// A variable as the line shows it: its value with control characters blanked, so that the line
// stays one line, or that it is not set.
std::string Shown(const char* name)
{
    std::string shown = name;
    if (qEnvironmentVariableIsEmpty(name))
        return shown + " не задана";
    shown += '=';
    for (const char c : qgetenv(name))
        shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return shown;
}

// Qt ends with a fatal message when no platform plugin could open the window system; that is
// the one fatal message it can give before the application object exists.
void Holding(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::string line = "dorviks: нет дисплея, окно открыть негде (" + Shown("DISPLAY") + ", "
                           + Shown("WAYLAND_DISPLAY");
        if (IsSet("QT_QPA_PLATFORM"))
            line += ", " + Shown("QT_QPA_PLATFORM");
        line += ")\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    held->push_back({type, context.line, context.file, context.function, context.category, text});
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

DisplayGuard::DisplayGuard()
{
    held = new std::vector<HeldMessage>;
    previousHandler = qInstallMessageHandler(Holding);
}

void DisplayGuard::Opened()
{
    if (m_open)
        return;
    m_open = true;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : *held) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        previousHandler(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

DisplayGuard::~DisplayGuard()
{
    Opened();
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
