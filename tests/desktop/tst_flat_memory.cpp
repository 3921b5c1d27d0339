// A long game clicked on the real window: its resident memory grows by at most 100 bytes per
// crossing, while the log's Text stays complete and exact.
#include "support/GameFixture.h"

#include <QTest>

#include <fstream>

#include <unistd.h>

using namespace testing;

namespace {

// Resident bytes of this process, as the kernel counts them.
long long Resident()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long pages = 0;
    statm >> size >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

constexpr long long MostBytesPerCrossing = 100;

} // namespace

class FlatMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void residentMemoryStaysFlat()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer keeps freed memory and shadow memory of its own: no figure of the game's");
#endif
        desktop::FrmMain window;
        MsgBoxRecorder recorder(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        int crossings = 0;
        auto playTo = [&](int until) {
            while (crossings < until) {
                ClickPiece(window, 3);
                ClickBoat(window);
                // The window lays out and paints between a player's clicks; a thousand crossings
                // at a time keep that part of the cost without making the test slow.
                if (++crossings % 1000 == 0)
                    QCoreApplication::processEvents();
            }
        };
        playTo(1'000);
        const long long at1k = Resident();
        playTo(10'000);
        const long long at10k = Resident();
        playTo(100'000);
        const long long at100k = Resident();
        const long long perCrossing = (at100k - at10k) / 90'000;
        qInfo("resident memory after 1e3 crossings %lld KB, 1e4 %lld KB, 1e5 %lld KB: %lld bytes per crossing "
              "from 1e4 to 1e5, %lld from 1e3",
              at1k / 1024, at10k / 1024, at100k / 1024, perCrossing, (at100k - at1k) / 99'000);
        QVERIFY2(perCrossing <= MostBytesPerCrossing,
                 qPrintable(QString("%1 bytes per crossing").arg(perCrossing)));

        const seam::UString right = CrossingLine({u"Монстр 1"}, Toward::Right);
        const seam::UString left = CrossingLine({u"Монстр 1"}, Toward::Left);
        const auto lines = LogLines(window);
        QCOMPARE(int(lines.size()), crossings);
        for (int n = 0; n < crossings; ++n)
            if (lines[std::size_t(n)] != (n % 2 ? left : right))
                QFAIL(qPrintable(QString("line %1 is %2").arg(n + 1).arg(Q(lines[std::size_t(n)]))));
        QVERIFY(recorder.boxes.empty());
    }

    // Text and SelStart stay those of the whole log while the view keeps only its last lines.
    void viewKeepsTheLastLines()
    {
        desktop::FrmMain window;
        MsgBoxRecorder recorder(window);
        desktop::LogBox& log = window.Text1();
        const int kept = form::LogView::KeptLines;
        const int crossings = 3 * kept + 7;
        for (int n = 0; n < crossings; ++n) {
            window.Puzzle().Label1_Click(3);
            window.Puzzle().lblLodka_Click();
        }
        const seam::UString& text = log.Text();
        QCOMPARE(int(LogLines(window).size()), crossings);
        QCOMPARE(log.SelStart(), std::int32_t(text.size()));

        // The view: the Text's last lines, one a block, and the empty line after the last break.
        const QStringList shown = log.toPlainText().split(u'\n');
        QCOMPARE(int(shown.size()), kept);
        QCOMPARE(shown.last(), QString());
        const auto lines = LogLines(window);
        for (int i = 0; i + 1 < kept; ++i)
            QCOMPARE(shown[i], Q(lines[lines.size() - std::size_t(kept - 1) + std::size_t(i)]));

        // A caret reads back as set; the view shows one in the dropped lines at its first line.
        std::size_t firstKept = 0;
        for (std::size_t i = 0; i < lines.size() - std::size_t(kept - 1); ++i)
            firstKept += lines[i].size() + seam::CrLf.size();
        // In the view a CR LF pair is one character: the second kept line starts a character early.
        const int lineLength = int(lines.back().size());
        const std::pair<std::size_t, int> carets[] = {
            {firstKept, 0}, {firstKept + 4, 4}, {firstKept + 13, lineLength + 1}, {3, 0}};
        for (const auto& [at, shownAt] : carets) {
            log.setSelStart(std::int32_t(at));
            QCOMPARE(log.SelStart(), std::int32_t(at));
            QCOMPARE(log.textCursor().position(), shownAt);
        }

        // A new Text starts the view afresh.
        log.setText(u"a\r\nb");
        QCOMPARE(log.toPlainText(), QStringLiteral("a\nb"));
        log.setSelStart(4);
        QCOMPARE(log.SelStart(), 4);
        QCOMPARE(log.textCursor().position(), 3);
    }
};

QTEST_MAIN(FlatMemoryTest)
#include "tst_flat_memory.moc"
