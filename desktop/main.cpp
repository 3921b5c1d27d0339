// The program: one window, no command line of its own.
#include "desktop/Accessibility.h"
#include "desktop/FrmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The name gives the window its WM class, the desktop file name links it to its menu entry.
    QApplication::setApplicationName(QStringLiteral("dorviks"));
    QApplication::setApplicationVersion(QStringLiteral(DORVIKS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(DORVIKS_APP_ID));
    QApplication app(argc, argv);
    desktop::InstallAccessibility();
    desktop::FrmMain window;
    window.show();
    return QApplication::exec();
}
