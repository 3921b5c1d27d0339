// Leaks on purpose, from a test slot and from an event handler, so that the suite proves the
// leak check sees what runs below Qt's frames. Built only under the sanitizers; expected to fail.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

// The pointer is stored where the compiler cannot drop the allocation, then forgotten.
int* volatile forgotten = nullptr;

void Leak()
{
    forgotten = new int[4];
    forgotten = nullptr;
}

// A handler as the game's are: called from QApplication::notify for a mouse press.
class LeakingWidget final : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { Leak(); }
};

} // namespace

class LeakCanary : public QObject {
    Q_OBJECT

private slots:
    void leakFromSlot() { Leak(); }

    void leakFromHandler()
    {
        LeakingWidget widget;
        widget.resize(20, 20);
        widget.show();
        QTest::mouseClick(&widget, Qt::LeftButton);
    }
};

QTEST_MAIN(LeakCanary)
#include "leak_canary.moc"
