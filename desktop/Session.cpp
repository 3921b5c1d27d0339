// The session seen from the game: XWayland preferred, no autolaunched bus, one line without a
// display that can show it, Russian Qt texts.
#include "desktop/Session.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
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

// The libraries under Qt write to the standard error's descriptor itself, never through Qt:
// while the guard holds, that descriptor is an anonymous file, and the real one is kept aside.
int realStderr = -1;
int heldStderr = -1;

void HoldStderr()
{
    std::fflush(stderr);
    realStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    heldStderr = memfd_create("dorviks-held-stderr", MFD_CLOEXEC);
    if (realStderr < 0 || heldStderr < 0 || dup2(heldStderr, STDERR_FILENO) < 0) {
        // Nothing held: the libraries' lines go out as they come.
        if (realStderr >= 0)
            close(realStderr);
        if (heldStderr >= 0)
            close(heldStderr);
        realStderr = heldStderr = -1;
    }
}

void WriteAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

// The real standard error back in its place, with what was written meanwhile, or without it.
void ReleaseStderr(bool passOn)
{
    if (realStderr < 0)
        return;
    std::fflush(stderr);
    dup2(realStderr, STDERR_FILENO);
    if (passOn && lseek(heldStderr, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t got; (got = read(heldStderr, buffer, sizeof buffer)) > 0;)
            WriteAll(STDERR_FILENO, buffer, static_cast<std::size_t>(got));
    }
    close(heldStderr);
    close(realStderr);
    realStderr = heldStderr = -1;
}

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

// The game's one line, on the real standard error whether or not the guard still holds it.
void SayLine(const std::string& line)
{
    std::fflush(stderr);
    WriteAll(realStderr >= 0 ? realStderr : STDERR_FILENO, line.data(), line.size());
}

// Qt ends with a fatal message when no platform plugin could open the window system; that is
// the one fatal message it can give before the application object exists.
void Holding(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::string line = "dorviks: нет дисплея, окно открыть негде (" + Shown("DISPLAY") + ", "
                           + Shown("WAYLAND_DISPLAY");
        // A Wayland socket named without a path lies in the runtime directory.
        if (IsSet("WAYLAND_DISPLAY") && !qgetenv("WAYLAND_DISPLAY").startsWith('/') && !IsSet("XDG_RUNTIME_DIR"))
            line += ", " + Shown("XDG_RUNTIME_DIR");
        if (IsSet("QT_QPA_PLATFORM"))
            line += ", " + Shown("QT_QPA_PLATFORM");
        line += ")\n";
        SayLine(line);
        std::_Exit(EXIT_FAILURE);
    }
    held->push_back({type, context.line, context.file, context.function, context.category, text});
}

// Qt draws a window through an image in the display's own pixel format, and it has none below
// 15 bits a pixel but for a grey scale: on fewer it would paint nothing and crash in the log's
// first paint. The colours of the game need more than a grey scale anyway.
constexpr int LeastDepth = 15;

bool DeepEnough()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr || screen->depth() >= LeastDepth)
        return true;
    std::string line = "dorviks: дисплей показывает " + std::to_string(screen->depth())
                       + " бит цвета на точку, игре нужно не меньше " + std::to_string(LeastDepth) + " (";
    line += QGuiApplication::platformName() == QLatin1String("xcb") ? Shown("DISPLAY") : Shown("WAYLAND_DISPLAY");
    line += ")\n";
    SayLine(line);
    return false;
}

// Window managers offer full screen to every normal window, fixed size or not (openbox lists
// it among the allowed actions whatever the size hints say), and full screen takes the title
// bar away with its close and minimize buttons. Maximize is refused the same way, wherever a
// window manager would offer it after all.
class SizeKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && (widget->windowState() & Enlarged)) {
                // Changing the state from inside its own change notification is lost on some
                // platforms; the next turn of the event loop puts it back.
                QTimer::singleShot(0, widget, [widget] { widget->setWindowState(widget->windowState() & ~Enlarged); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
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
    HoldStderr();
}

bool DisplayGuard::Opened()
{
    if (m_open)
        return true;
    m_open = true;
    const bool shows = DeepEnough();
    ReleaseStderr(shows);
    qInstallMessageHandler(previousHandler);
    if (shows) {
        for (const HeldMessage& message : *held) {
            const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData());
            previousHandler(message.type, context, message.text);
        }
    }
    delete held;
    held = nullptr;
    return shows;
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

void KeepWindowsAtTheirSize(QApplication& app)
{
    app.installEventFilter(new SizeKeeper(&app));
}

} // namespace desktop
