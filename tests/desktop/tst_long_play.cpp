// A long game: past the counter's limit every crossing is still made and logged.
#include "support/GameFixture.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace testing;

class LongPlayTest : public QObject {
    Q_OBJECT

private slots:
    void beyondTheLimitOfTheCounter()
    {
        MsgBoxRecorder recorder;
        desktop::FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        constexpr int Crossings = 33000;
        QElapsedTimer timer;
        timer.start();
        qint64 previous = 0;
        for (int n = 1; n <= Crossings; ++n) {
            window.Puzzle().Label1_Click(3);
            window.Puzzle().lblLodka_Click();
            QCOMPARE(int(window.Puzzle().MoveCount), std::min(n, 32767));
            if (n % 5000 == 0) {
                // Let the window paint and take events, as it would between a player's clicks.
                QCoreApplication::processEvents();
                qInfo("crossings %d to %d took %lld ms", n - 4999, n, timer.elapsed() - previous);
                previous = timer.elapsed();
            }
        }
        const auto lines = LogLines(window);
        QCOMPARE(int(lines.size()), Crossings);
        for (int n = 0; n < Crossings; ++n)
            QCOMPARE(Q(lines[std::size_t(n)]), n % 2 ? Q(CrossingLine({u"Монстр 1"}, Toward::Left)) : Q(CrossingLine({u"Монстр 1"}, Toward::Right)));
        QVERIFY(recorder.boxes.empty());

        // Still playable by mouse at the end, and the log shows its last line.
        QCOMPARE(window.Puzzle().BoatLeft, std::int16_t(100));
        ClickPiece(window, 3);
        ClickBoat(window);
        QCOMPARE(Q(LogLines(window).back()), Q(CrossingLine({u"Монстр 1"}, Toward::Right)));
        QCOMPARE(window.Puzzle().MoveCount, std::int16_t(32767));
        // The view keeps the last lines, ending with the one just made and an empty line.
        const QTextDocument& view = *window.Text1().document();
        QCOMPARE(view.blockCount(), desktop::LogBox::KeptLines);
        QCOMPARE(view.lastBlock().previous().text(), Q(CrossingLine({u"Монстр 1"}, Toward::Right)));
    }
};

QTEST_MAIN(LongPlayTest)
#include "tst_long_play.moc"
