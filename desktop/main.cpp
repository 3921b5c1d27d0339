// The program: one window, no command line of its own.
#include "desktop/Accessibility.h"
#include "desktop/FrmMain.h"
#include "desktop/Session.h"
#include "form/Layout.h"
#include "form/LayoutCheck.h"
#include "form/RunTimeError.h"
#include "form/TestSeams.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <optional>

int main(int argc, char** argv)
{
    desktop::PrepareSession();
    // The game reads no command line: Qt is handed the program's name alone, so none of its
    // options act. What the environment sets for every Qt program still does.
    static char fallbackName[] = "dorviks";
    static char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    static int qtArgc = 1;
    // The name gives the window its WM class, the desktop file name links it to its menu entry.
    QApplication::setApplicationName(QStringLiteral("dorviks"));
    QApplication::setApplicationVersion(QStringLiteral(DORVIKS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(DORVIKS_APP_ID));
    desktop::DisplayGuard display;
    QApplication app(qtArgc, qtArgv);
    if (!display.Opened())
        return EXIT_FAILURE;
    desktop::InstallQtTranslation(app);
    desktop::KeepWindowsAtTheirSize(app);
    desktop::InstallAccessibility();
    // A broken layout table is the build's fault, not the player's: one line naming the control.
    std::optional<desktop::FrmMain> window;
    try {
        window.emplace();
    } catch (const form::LayoutError& error) {
        std::fprintf(stderr, "dorviks: %s\n", error.what());
        return EXIT_FAILURE;
    }
#ifdef DORVIKS_FAULT_SEAM
    // The test build: the help button's next click makes a failing property access.
    form::ArmFault(window->Form(), form::ControlId::cmdHelp);
#endif
    // A run-time error in Load has ended the game before the loop would run.
    if (window->Form().Ended())
        return form::RunTimeErrorStatus;
    window->show();
    return QApplication::exec();
}
