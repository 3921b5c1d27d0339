// What the game takes from the user's session: window system, bus, Qt's own texts, window states.
#pragma once

class QApplication;

namespace desktop {

// Decides, before the application object exists, how the game meets the session: through
// XWayland where a Wayland session offers it, and with no session bus where none is running.
// Settings the user or the desktop made in the environment stay as they are.
void PrepareSession();

// Qt's own texts (the log's context menu, the boxes' button) in Russian, whatever the locale.
void InstallQtTranslation(QApplication& app);

// Every window of the game stays out of the maximized state, whoever asks for it.
void KeepWindowsUnmaximized(QApplication& app);

} // namespace desktop
