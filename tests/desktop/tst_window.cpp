// The main window as the player meets it: layout, clicks and double clicks, pressed look, help.
#include "support/GameFixture.h"

#include "desktop/FrmMain.h"

#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace testing;
using seam::UString;

namespace {

// Shared by the layout table and the hover test. Both compare the whole string, so the wording has
// to match the control's tip exactly.
const UString BoatTip = u"Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров";

// Finds a control by its object name, such as "Label1(5)", and gives null when there is none.
// Children of the controls themselves are not searched.
QWidget* Control(desktop::FrmMain& window, const QString& name)
{
    return window.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Counts the mouse events that reach a widget, to show that a test produced the sequence it meant.
class EventCounter final : public QObject {
public:
    // Qt drops the filter by itself when either object is destroyed, so the counter needs no
    // clean-up.
    explicit EventCounter(QObject* target) { target->installEventFilter(this); }
    int doubleClicks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            ++doubleClicks;
        // False passes the event on to the target, so counting does not change what the widget
        // does.
        return false;
    }
};

// A double click as the window system delivers it: two presses close together on the window,
// from which Qt makes press, release, double click, release.
void DoubleClick(QWidget& target)
{
    // Sent to the native window, not to the widget, so that Qt looks up the widget under the point
    // for each press. If the target moves away after the first click, the second press lands on
    // whatever is there instead. The window must have been shown, or it has no handle.
    QTest::mouseDClick(target.window()->windowHandle(), Qt::LeftButton, {},
                       target.mapTo(target.window(), target.rect().center()));
}

} // namespace

// Plays the game through Qt's mouse, key and help events on a real, exposed window, then reads the
// results from the controls and from the puzzle's move count. A new window is built before every
// test and every data row, so no test inherits marks, moves or log text. Tests that may raise a
// message box set up a MsgBoxRecorder before they click.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::FrmMain> window;

private slots:
    void init()
    {
        window = std::make_unique<desktop::FrmMain>();
        window->show();
        // The tests that click through the native window need it mapped first.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void windowSettings()
    {
        QCOMPARE(window->windowTitle(), QStringLiteral("The Dorviks"));
        QCOMPARE(window->size(), QSize(371, 446));
        QCOMPARE(window->minimumSize(), QSize(371, 446));
        // Equal minimum and maximum sizes keep the player from resizing the window.
        QCOMPARE(window->maximumSize(), QSize(371, 446));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    // One row per visible control, listed from front to back. The column names and types must
    // match the QFETCH lines in layout.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // logical pixels after the new game
        QTest::addColumn<QString>("tip");
        QTest::addColumn<int>("stacking"); // 0 is the front

        QTest::newRow("Text1") << "Text1" << QRect(4, 340, 361, 101) << "" << 0;
        // The button reaches one pixel past the window: 340 + 32 is 372, and the window is 371
        // wide.
        QTest::newRow("cmdHelp") << "cmdHelp" << QRect(340, 4, 32, 32) << "Как играть" << 1;
        QTest::newRow("lblLodka") << "lblLodka" << QRect(8, 4, 32, 32) << Q(BoatTip) << 2;
        QTest::newRow("Label1(5)") << "Label1(5)" << QRect(8, 280, 32, 32) << "Монстр 3" << 3;
        QTest::newRow("Label1(4)") << "Label1(4)" << QRect(8, 240, 32, 32) << "Монстр 2" << 4;
        QTest::newRow("Label1(3)") << "Label1(3)" << QRect(8, 200, 32, 32) << "Монстр 1" << 5;
        QTest::newRow("Label1(2)") << "Label1(2)" << QRect(8, 140, 32, 32) << "Ниэла Дорвик" << 6;
        QTest::newRow("Label1(1)") << "Label1(1)" << QRect(8, 100, 32, 32) << "Тошен Дорвик" << 7;
        QTest::newRow("Label1(0)") << "Label1(0)" << QRect(8, 60, 32, 32) << "Ульвен Дорвик" << 8;
        QTest::newRow("Image1") << "Image1" << QRect(110, 0, 136, 340) << "" << 9;
        // Both lines fall inside the river's box, which spans x 110 to 245, and lie behind it in
        // the stacking.
        QTest::newRow("Line2") << "Line2" << QRect(242, 0, 1, 210) << "" << 10;
        QTest::newRow("Line1") << "Line1" << QRect(110, 0, 1, 210) << "" << 11;
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, tip);
        QFETCH(int, stacking);

        QWidget* control = Control(*window, name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->toolTip(), tip);
        QVERIFY(control->isVisible() && control->isEnabled());

        // Siblings later in the list lie in front; a node of no size, seen only by the screen
        // reader, lies nowhere.
        QList<QWidget*> backToFront;
        // children() is in stacking order, back to front, as long as siblings are raised or
        // lowered through Qt. Windows of their own, such as tooltips, are skipped because they
        // take no part in it.
        for (QObject* child : window->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !w->geometry().isEmpty())
                backToFront.append(w);
        QCOMPARE(backToFront.size(), 12);
        // The table counts from the front and the list from the back, so among 12 controls Text1
        // with 0 is expected at index 11 and Line1 with 11 at index 0.
        QCOMPARE(backToFront.indexOf(control), 11 - stacking);

        // Only the log takes the keyboard focus.
        QCOMPARE(control->focusPolicy() == Qt::NoFocus, name != "Text1");
    }

    void toolTipsShowOnTheEightButtonsOnly()
    {
        // Delivers the event Qt sends after the pointer has rested on a widget, without the wait.
        // QWidget shows its tip and leaves the event accepted, or ignores it when the tip is
        // empty.
        auto hover = [](QWidget* control) {
            const QPoint at = control->rect().center();
            QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
            QCoreApplication::sendEvent(control, &help);
            return help.isAccepted();
        };
        // Those without a tip first: nothing may show for them, nor for the background.
        const QStringList silent{"Text1", "Image1", "Line1", "Line2"};
        for (const QString& name : silent) {
            QWidget* control = Control(*window, name);
            QVERIFY(control->toolTip().isEmpty());
            // Qt offers an ignored tooltip event to the parent next, so a tip on the window itself
            // would also be caught here.
            QVERIFY(!hover(control));
        }
        QVERIFY(!hover(window.get()));
        QVERIFY(!QToolTip::isVisible());

        for (int i = 0; i < 6; ++i) {
            QVERIFY(hover(&window->Label1(std::int16_t(i))));
            QCOMPARE(QToolTip::text(), Q(window->Label1(std::int16_t(i)).ToolTipText()));
        }
        QVERIFY(hover(&window->lblLodka()));
        QCOMPARE(QToolTip::text(), Q(BoatTip));
        QVERIFY(hover(&window->cmdHelp()));
        QCOMPARE(QToolTip::text(), QStringLiteral("Как играть"));
        // The tooltip belongs to the application and not to the window, so it is hidden before the
        // next test.
        QToolTip::hideText();
    }

    void doubleClickActsAsOneClick()
    {
        MsgBoxRecorder recorder(*window);
        EventCounter pieceEvents(&window->Label1(3));
        DoubleClick(window->Label1(3));
        // Confirms that Qt really made a double click; with two plain clicks the check on the mark
        // would prove something else.
        QCOMPARE(pieceEvents.doubleClicks, 1);
        QCOMPARE(window->Label1(3).BorderStyle(), 1);

        // The first click sends the boat away, so the second press finds the background.
        DoubleClick(window->lblLodka());
        // One crossing line and a move count of 1 show that the boat went over once and was not
        // called back by the second press.
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Монстр 1"}, Toward::Right)})));
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(1));
        QVERIFY(recorder.boxes.empty());
    }

    // Four situations for each of three mouse buttons make twelve rows. The help button looks
    // pressed in all of its rows, the boat only in those where a piece was marked first.
    void pressedLook_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("markFirst"); // mark a piece on the boat's bank before the press
        QTest::addColumn<int>("whilePressed");

        for (auto [button, label] : {std::pair{Qt::LeftButton, "left"}, {Qt::RightButton, "right"},
                                     {Qt::MiddleButton, "middle"}}) {
            QTest::addRow("help, %s", label) << "cmdHelp" << int(button) << false << 1;
            QTest::addRow("help with a mark, %s", label) << "cmdHelp" << int(button) << true << 1;
            QTest::addRow("boat, nothing marked, %s", label) << "lblLodka" << int(button) << false << 0;
            QTest::addRow("boat, a piece marked, %s", label) << "lblLodka" << int(button) << true << 1;
        }
    }

    void pressedLook()
    {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(bool, markFirst);
        QFETCH(int, whilePressed);

        MsgBoxRecorder recorder(*window);
        if (markFirst)
            ClickPiece(*window, 5);
        // The cast is unchecked; it holds because the table names only cmdHelp and lblLodka, which
        // are both picture boxes.
        auto* box = static_cast<desktop::PictureBox*>(Control(*window, control));
        const auto b = Qt::MouseButton(button);
        QTest::mousePress(box, b);
        QCOMPARE(box->BorderStyle(), whilePressed);
        // The picture is the same under the border.
        QTest::mouseRelease(box, b);
        // The border must go for all three buttons, including those that trigger no action.
        QCOMPARE(box->BorderStyle(), 0);

        // Only a left click acts: the help box, or a crossing of the marked piece.
        const bool clicked = b == Qt::LeftButton;
        if (control == "cmdHelp")
            QCOMPARE(recorder.boxes.size(), std::size_t(clicked ? 1 : 0));
        else
            QCOMPARE(window->Puzzle().MoveCount, std::int16_t(clicked && markFirst ? 1 : 0));
    }

    void pressOnOneControlReleasedOnAnother()
    {
        MsgBoxRecorder recorder(*window);
        QWindow* handle = window->windowHandle();
        // The centre of the piece: 8 + 16 and 60 + 16. Qt keeps sending mouse events to the widget
        // that took the press, so the release at (24, 20), the boat's centre, still goes to the
        // piece.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(24, 76)); // Label1(0)
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(24, 20)); // over the boat
        // The piece is neither marked nor left looking pressed, and the boat, which got no press,
        // shows no border either.
        QCOMPARE(window->Label1(0).BorderStyle(), 0);
        QCOMPARE(window->lblLodka().BorderStyle(), 0);
        QVERIFY(recorder.boxes.empty());
    }

    void helpText()
    {
        MsgBoxRecorder recorder(*window);
        // A mark is set first so that there is some state which the help box could disturb.
        ClickPiece(*window, 4);
        QTest::mouseClick(&window->cmdHelp(), Qt::LeftButton);
        QTest::mouseClick(&window->cmdHelp(), Qt::LeftButton);

        QCOMPARE(recorder.boxes.size(), std::size_t(2));
        for (const BoxShown& box : recorder.boxes) {
            QCOMPARE(Q(box.prompt), Q(HelpPrompt));
            QCOMPARE(Q(box.title), Q(HelpTitle));
            QCOMPARE(box.style, std::int16_t(64));
        }
        // Help changes nothing in the game.
        QCOMPARE(window->Label1(4).BorderStyle(), 1);
        QVERIFY(window->Text1().Text().empty());
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(0));
    }

    void clicksAndTypingElsewhereChangeNothing()
    {
        MsgBoxRecorder recorder(*window);
        // One crossing is made first, so the log holds text that typing, deleting or pasting could
        // damage.
        ClickPiece(*window, 3);
        ClickBoat(*window);
        const UString log = window->Text1().Text();

        QWindow* handle = window->windowHandle();
        // In turn: the river, the river over Line2, the ground beside the left bank's pieces, the
        // ground right of the river, and the log.
        for (QPoint at : {QPoint(170, 100), QPoint(242, 50), QPoint(60, 60), QPoint(300, 300), QPoint(100, 380)})
            QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        // Even with the focus and direct key events the log must refuse letters, Return, Backspace
        // and paste.
        window->Text1().setFocus();
        QTest::keyClicks(&window->Text1(), "typed");
        QTest::keyClick(&window->Text1(), Qt::Key_Return);
        QTest::keyClick(&window->Text1(), Qt::Key_Backspace);
        QTest::keyClick(&window->Text1(), Qt::Key_V, Qt::ControlModifier);

        QCOMPARE(Q(window->Text1().Text()), Q(log));
        // The widget's own plain text has its line breaks as a single "\n", whatever form Text()
        // keeps.
        QCOMPARE(window->Text1().toPlainText(), Q(CrossingLine({u"Монстр 1"}, Toward::Right)) + QStringLiteral("\n"));
        QCOMPARE(window->Puzzle().MoveCount, std::int16_t(1));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(window->Label1(std::int16_t(i)).BorderStyle(), 0);
        QVERIFY(recorder.boxes.empty());
        QVERIFY(window->Text1().isReadOnly());
        QCOMPARE(window->Text1().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(window->Text1().lineWrapMode(), QPlainTextEdit::WidgetWidth);
    }

    void theLogKeepsItsTextExactly()
    {
        auto& log = window->Text1();
        // Mixes all three kinds of line break. The edit widget turns each into a block boundary
        // and forgets which it was, so Text() has to give back the original characters from
        // elsewhere.
        log.setText(u"a\r\nb\rc\nd");
        log.AppendText(u"\r\ne");
        QCOMPARE(Q(log.Text()), Q(u"a\r\nb\rc\nd\r\ne"));
        // Positions count characters of Text(), with CR and LF separate: a is 0, CR 1, LF 2, so 3
        // stands before b. In the widget's document the same place is 2.
        log.setSelStart(3);
        QCOMPARE(log.SelStart(), 3);
        // The end of the text, here 11, is a valid position too.
        log.setSelStart(std::int32_t(log.Text().size()));
        QCOMPARE(log.SelStart(), std::int32_t(log.Text().size()));
        // A pair split across two appends is still one line break.
        log.setText(u"x\r");
        log.AppendText(u"\ny");
        // Breaking at the CR and again at the LF would give an empty line between x and y.
        QCOMPARE(log.toPlainText(), QStringLiteral("x\ny"));
    }
};

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
