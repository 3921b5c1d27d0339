// What the game takes from the user's session: window system, bus, Qt's own texts, window states.
#pragma once

class QApplication;

namespace desktop {

// Decides, before the application object exists, how the game meets the session: through
// XWayland where a Wayland session offers it, and with no session bus where none is running.
// Settings the user or the desktop made in the environment stay as they are.
void PrepareSession();

// Holds back what Qt and the libraries under it say while the window system is opened. Where
// no display can be opened Qt would print several lines of advice that does not apply and abort
// with a core, and libwayland or libxcb would have printed their own English lines first;
// instead the game says so in one line and ends with status 1. So it does where the display
// shows too few colours for Qt to draw into a window at all. Otherwise what was said meanwhile
// passes unchanged once the display is open.
class DisplayGuard {
public:
    DisplayGuard();
    // The window system is open: true, and what was held goes out as it would have; or false
    // once the line is said, where the display cannot show the game.
    bool Opened();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    bool m_open = false;
};

// Qt's own texts (the log's context menu, the boxes' button) in Russian, whatever the locale.
void InstallQtTranslation(QApplication& app);

// Every window of the game stays out of the maximized and full-screen states, whoever asks.
void KeepWindowsAtTheirSize(QApplication& app);

} // namespace desktop
