// What the game takes from the user's session: window system, bus, Qt's own texts, window states.
#pragma once

class QApplication;

namespace desktop {

// Decides, before the application object exists, how the game meets the session: through
// XWayland where a Wayland session offers it, and with no session bus where none is running.
// Settings the user or the desktop made in the environment stay as they are.
void PrepareSession();

// Holds back what Qt says while it opens the window system. Where it finds no display it would
// print several lines of advice that does not apply and abort with a core; instead the game says
// so in one line and ends with status 1. Where a display exists, Qt's messages pass unchanged
// once it is open.
class DisplayGuard {
public:
    DisplayGuard();
    // The window system is open: what Qt said meanwhile goes out as it would have.
    void Opened();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;

private:
    bool m_open = false;
};

// Qt's own texts (the log's context menu, the boxes' button) in Russian, whatever the locale.
void InstallQtTranslation(QApplication& app);

// Every window of the game stays out of the maximized state, whoever asks for it.
void KeepWindowsUnmaximized(QApplication& app);

} // namespace desktop
