// The floor that the toolkit sets: a bare Qt Widgets window of the game's size with as many
// widgets in the same tree (a plain-text box and eleven plain widgets), and nothing else.
#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(371, 446);
    for (int i = 0; i < 11; ++i)
        (new QWidget(&window))->setGeometry(8, 4 + 36 * i, 32, 32);
    auto* log = new QPlainTextEdit(&window);
    log->setGeometry(4, 340, 361, 101);
    log->setReadOnly(true);
    window.show();
    return QApplication::exec();
}
