// The program: one window, no command line of its own.
#include "platform/Accessibility.h"
#include "ui/FrmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InstallAccessibility();
    ui::FrmMain window;
    window.show();
    return QApplication::exec();
}
