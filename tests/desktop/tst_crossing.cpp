// The crossing and the selection played through the real window: solution, win, refusals.
#include "support/GameFixture.h"

#include "desktop/Accessibility.h"
#include "desktop/FrmMain.h"

#include <QTest>

#include <memory>

using namespace testing;
using seam::UString;

namespace {

// Plays the crossing through a real window and checks what the clicks leave behind: positions,
// borders, log text, the move count and the message boxes. Clicks go to pieces or the boat; a
// second mark starts a crossing by itself, while a single marked piece needs a click on the boat.
// A recorder notes the boxes and can run checks while one is open. Each test gets a fresh window,
// so a scene has to be built up from the left bank by clicks. The lines here are the log the
// shortest solution must leave: eleven crossings, then the closing line.
const UString SolutionLog[] = {
    CrossingLine({u"Монстр 1", u"Монстр 2"}, Toward::Right),
    CrossingLine({u"Монстр 1"}, Toward::Left),
    CrossingLine({u"Монстр 1", u"Монстр 3"}, Toward::Right),
    CrossingLine({u"Монстр 1"}, Toward::Left),
    CrossingLine({u"Ульвен Дорвик", u"Тошен Дорвик"}, Toward::Right),
    CrossingLine({u"Ульвен Дорвик", u"Монстр 2"}, Toward::Left),
    CrossingLine({u"Ульвен Дорвик", u"Ниэла Дорвик"}, Toward::Right),
    CrossingLine({u"Монстр 3"}, Toward::Left),
    CrossingLine({u"Монстр 1", u"Монстр 2"}, Toward::Right),
    CrossingLine({u"Монстр 1"}, Toward::Left),
    CrossingLine({u"Монстр 1", u"Монстр 3"}, Toward::Right),
    u"!!!Конец!!!",
};

} // namespace

// Holds the window that the slots share; init and cleanup limit its life to one test or one data
// row. A recorder is a local of its test, so it is gone before cleanup destroys the window it
// refers to.
class CrossingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::FrmMain> window;

    // A failed comparison returns from this helper, not from the slot that called it, though the
    // test is still marked as failed.
    void ExpectNothingMarked()
    {
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window->Label1(static_cast<std::int16_t>(i)).BorderStyle(), 0);
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so no marks, log
    // lines or moves carry over between rows.
    void init()
    {
        window = std::make_unique<desktop::FrmMain>();
        window->show();
    }
    void cleanup() { window.reset(); }

    // The left bank is 100 both on the controls, as a float, and in BoatLeft, as a 16-bit integer.
    // The other tests count on this start, with an empty log and no moves.
    void startPosition()
    {
        for (int i = 0; i < 6; ++i) {
            const auto& piece = window->Label1(static_cast<std::int16_t>(i));
            QCOMPARE(piece.Left(), 100.0f);
            QCOMPARE(piece.BorderStyle(), 0);
        }
        QCOMPARE(window->lblLodka().Left(), 100.0f);
        QCOMPARE(window->Puzzle().BoatLeft, std::int16_t(100));
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(0));
        QVERIFY(window->Text1().Text().empty());
        QCOMPARE(window->Text1().SelStart(), 0);
    }

    void shortestSolutionWinsAndPlayGoesOn()
    {
        MsgBoxRecorder recorder(*window);
        // Runs inside the last click, while the handler still waits in the box, so it sees the
        // state between the final crossing and the closing line.
        recorder.whileOpen = [this](const BoxShown&) {
            // The last crossing is drawn and logged, borders cleared, the closing line not yet there.
            const auto lines = LogLines(*window);
            QCOMPARE(lines.size(), std::size_t(11));
            // Index 10 is the eleventh crossing, the last entry before the closing line.
            QCOMPARE(Q(lines.back()), Q(SolutionLog[10]));
            for (int i = 0; i < 6; ++i) {
                QCOMPARE(window->Label1(static_cast<std::int16_t>(i)).Left(), 3000.0f);
                QCOMPARE(window->Label1(static_cast<std::int16_t>(i)).BorderStyle(), 0);
            }
            QCOMPARE(window->lblLodka().Left(), 3000.0f);
        };
        for (const ScenarioStep& step : ShortestSolution()) {
            // Checked before each step, so only the last step of the solution can have opened the
            // box.
            QVERIFY(recorder.boxes.empty());
            Play(*window, step);
        }
        QCOMPARE(recorder.boxes.size(), std::size_t(1));
        QCOMPARE(Q(recorder.boxes[0].prompt), Q(WinPrompt(11)));
        QCOMPARE(Q(recorder.boxes[0].title), Q(WinTitle));
        QCOMPARE(recorder.boxes[0].style, std::int16_t(64));

        UString expected;
        for (const UString& line : SolutionLog)
            expected += line + u"\r\n";
        QCOMPARE(Q(window->Text1().Text()), Q(expected));
        // The caret stands behind the last line break, so its position equals the length of the
        // whole log.
        QCOMPARE(window->Text1().SelStart(), static_cast<std::int32_t>(expected.size()));
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(11));

        // After the win nothing is reset: take a monster back and bring it over again.
        recorder.whileOpen = nullptr;
        // Piece 3 goes back alone as move 12, which opens no box; its return as move 13 completes
        // the right bank again and opens the second one.
        ClickPiece(*window, 3);
        ClickBoat(*window);
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(12));
        QCOMPARE(recorder.boxes.size(), std::size_t(1));
        ClickPiece(*window, 3);
        ClickBoat(*window);
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(13));
        QCOMPARE(recorder.boxes.size(), std::size_t(2));
        QCOMPARE(Q(recorder.boxes[1].prompt), Q(WinPrompt(13)));
        QCOMPARE(Q(window->Text1().Text()),
                 Q(expected + LogText({CrossingLine({u"Монстр 1"}, Toward::Left), CrossingLine({u"Монстр 1"}, Toward::Right), u"!!!Конец!!!"})));
    }

    // The clicks in "before" must all be accepted; the last click in "attempt" must open the
    // refusal box with the given prompt.
    void refusal_data()
    {
        QTest::addColumn<QList<int>>("before"); // clicks that set the scene: pieces, or the boat
        QTest::addColumn<QList<int>>("attempt");
        QTest::addColumn<QString>("prompt");

        const QString leaving = Q(LeavingPrompt);
        const QString reached = Q(ReachedPrompt);
        constexpr int boat = ReferenceModel::Boat;
        // Pieces 3 and 4 cross, 3 returns, 3 and 5 cross, 3 returns. That leaves 4 and 5 on the
        // right bank and the boat on the left with 0, 1, 2 and 3.
        const QList<int> fourMoves{3, 4, 3, boat, 3, 5, 3, boat};
        QTest::newRow("one human leaves two humans with three monsters") << QList<int>{} << QList<int>{0, boat} << leaving;
        QTest::newRow("two humans, refused at the second mark") << QList<int>{} << QList<int>{0, 1} << leaving;
        QTest::newRow("second mark in reverse order") << QList<int>{} << QList<int>{2, 1} << leaving;
        // Leaving is fine here, as two humans stay with one monster; on arrival one human would
        // face two, so the other prompt is due.
        QTest::newRow("one human arrives where two monsters wait") << fourMoves << QList<int>{0, boat} << reached;
        // Pieces 0 and 1 stay behind with no monster, but piece 2 would stand against 3, 4 and 5
        // on the right bank.
        QTest::newRow("human and monster arrive where two monsters wait") << fourMoves << QList<int>{3, 2} << reached;
    }

    void refusal()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, attempt);
        QFETCH(QString, prompt);

        MsgBoxRecorder recorder(*window);
        auto act = [this](int target) { ClickAction(*window, target); };
        for (int target : before)
            act(target);
        QVERIFY(recorder.boxes.empty());

        // Taken after the setup clicks, since the rows with fourMoves already have four log lines,
        // four moves and pieces on both banks.
        const UString logBefore = window->Text1().Text();
        const std::int16_t movesBefore = window->Puzzle().MoveCount;
        const std::int16_t boatBefore = window->Puzzle().BoatLeft;
        float leftBefore[6];
        for (int i = 0; i < 6; ++i)
            leftBefore[i] = window->Label1(static_cast<std::int16_t>(i)).Left();

        // Marks are cleared only after the box closes. The boat's entry is skipped because it is a
        // click target, not a piece index.
        recorder.whileOpen = [&](const BoxShown&) {
            // The marked pieces still show their borders while the box is open.
            for (int target : attempt)
                if (target != ReferenceModel::Boat)
                    QCOMPARE(window->Label1(static_cast<std::int16_t>(target)).BorderStyle(), 1);
        };
        for (int target : attempt)
            act(target);

        QCOMPARE(recorder.boxes.size(), std::size_t(1));
        QCOMPARE(Q(recorder.boxes[0].prompt), prompt);
        QCOMPARE(Q(recorder.boxes[0].title), Q(RefusalTitle));
        QCOMPARE(recorder.boxes[0].style, std::int16_t(64));
        ExpectNothingMarked();
        QCOMPARE(Q(window->Text1().Text()), Q(logBefore));
        QCOMPARE(window->Puzzle().MoveCount, movesBefore);
        QCOMPARE(window->Puzzle().BoatLeft, boatBefore);
        // The drawn boat and the stored BoatLeft must agree, so both are held against the same
        // earlier value.
        QCOMPARE(window->lblLodka().Left(), static_cast<float>(boatBefore));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window->Label1(static_cast<std::int16_t>(i)).Left(), leftBefore[i]);
    }

    // Piece 4 is marked before piece 0, yet the log names 0 first: the order comes from the
    // indexes, not from the clicks.
    void namesStandInIndexOrder()
    {
        MsgBoxRecorder recorder(*window);
        ClickPiece(*window, 4);
        QCOMPARE(window->Label1(4).BorderStyle(), 1);
        ClickPiece(*window, 0);
        QVERIFY(recorder.boxes.empty());
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Ульвен Дорвик", u"Монстр 2"}, Toward::Right)})));
        QCOMPARE(window->Label1(0).Left(), 3000.0f);
        QCOMPARE(window->Label1(4).Left(), 3000.0f);
        QCOMPARE(window->lblLodka().Left(), 3000.0f);
        ExpectNothingMarked();
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(1));
    }

    void clicksThatChangeNothing()
    {
        MsgBoxRecorder recorder(*window);
        // Nothing marked: the boat does nothing.
        ClickBoat(*window);
        QCOMPARE(window->lblLodka().Left(), 100.0f);

        // A piece clicked twice is unmarked, and no crossing starts.
        ClickPiece(*window, 5);
        QCOMPARE(window->Label1(5).BorderStyle(), 1);
        ClickPiece(*window, 5);
        QCOMPARE(window->Label1(5).BorderStyle(), 0);

        // Pieces on the other bank ignore clicks; those that just crossed take them.
        ClickPiece(*window, 3);
        ClickBoat(*window);
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Монстр 1"}, Toward::Right)})));
        // Piece 0 is still on the left while the boat is on the right. The boat click that follows
        // shows that no hidden mark was kept: the count stays at 1.
        ClickPiece(*window, 0);
        QCOMPARE(window->Label1(0).BorderStyle(), 0);
        ClickBoat(*window);
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(1));
        ClickPiece(*window, 3);
        QCOMPARE(window->Label1(3).BorderStyle(), 1);

        QVERIFY(recorder.boxes.empty());
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Монстр 1"}, Toward::Right)})));
    }

    // Positions below 1000 go to 100, and those from 1000 up go to 3000, including values outside
    // the two banks.
    void snapToBank_data()
    {
        QTest::addColumn<float>("from");
        QTest::addColumn<float>("to");
        QTest::newRow("left bank") << 100.0f << 100.0f;
        QTest::newRow("layout position") << 120.0f << 100.0f;
        QTest::newRow("just below the threshold") << 999.0f << 100.0f;
        QTest::newRow("threshold") << 1000.0f << 3000.0f;
        QTest::newRow("right bank") << 3000.0f << 3000.0f;
        QTest::newRow("below 0") << -250.5f << 100.0f;
        QTest::newRow("beyond the right bank") << 4500.0f << 3000.0f;
        // Rounding to a whole number before the comparison would make this 1000 and send the piece
        // to the wrong bank.
        QTest::newRow("fraction below the threshold") << 999.9999f << 100.0f;
    }

    void snapToBank()
    {
        QFETCH(float, from);
        QFETCH(float, to);
        auto& piece = window->Label1(2);
        // The mark is set first to show that snapping moves the piece without clearing its border;
        // piece 1 is checked to stay where it was.
        piece.setBorderStyle(1);
        piece.setLeft(from);
        const std::int16_t index = 2;
        window->Puzzle().SnapToBank(index);
        QCOMPARE(piece.Left(), to);
        QCOMPARE(piece.BorderStyle(), 1);
        QCOMPARE(window->Label1(1).Left(), 100.0f);
    }

    void moveCountHoldsAtItsLimit()
    {
        MsgBoxRecorder recorder(*window);
        // One below the largest 16-bit signed value: the first crossing reaches 32767 and the next
        // two must leave it there instead of overflowing. The crossings themselves go on, right,
        // left and right, so the piece ends at 3000 with three log lines.
        window->Puzzle().MoveCount = 32766;
        for (int crossing = 0; crossing < 3; ++crossing) {
            ClickPiece(*window, 3);
            ClickBoat(*window);
        }
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(32767));
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Монстр 1"}, Toward::Right), CrossingLine({u"Монстр 1"}, Toward::Left), CrossingLine({u"Монстр 1"}, Toward::Right)})));
        QCOMPARE(window->Label1(3).Left(), 3000.0f);
        QVERIFY(recorder.boxes.empty());
    }
};

QTEST_MAIN(CrossingTest)
#include "tst_crossing.moc"
