// What a screen reader finds in the window: named buttons with their marks, a read-only log.
#include "support/GameFixture.h"

#include "desktop/Accessibility.h"
#include "desktop/FrmMain.h"

#include <QAccessible>
#include <QTest>

#include <memory>

using namespace testing;

// Drives the main window through Qt's accessibility interfaces, as a screen reader would. A new
// window is built and shown for each test function, so marks and log start empty, and Of fetches
// the interface of a widget in it. The tests check what the pictures report, that their press
// action plays a move, and how the log reads.
class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::FrmMain> window;

    static QAccessibleInterface* Of(QWidget& widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
        if (!face)
            qFatal("no accessible interface");
        return face;
    }

private slots:
    // Runs once, before init builds the first window.
    void initTestCase() { desktop::InstallAccessibility(); }
    void init()
    {
        window = std::make_unique<desktop::FrmMain>();
        window->show();
    }
    void cleanup() { window.reset(); }

    void picturesAreNamedButtons()
    {
        // The boat and Help are joined by the six pieces, so eight controls must pass the same
        // checks.
        std::vector<desktop::PictureBox*> buttons{&window->lblLodka(), &window->cmdHelp()};
        for (int i = 0; i < 6; ++i)
            buttons.push_back(&window->Label1(std::int16_t(i)));
        for (desktop::PictureBox* button : buttons) {
            QAccessibleInterface* face = Of(*button);
            QCOMPARE(face->text(QAccessible::Name), Q(button->ToolTipText()));
            QCOMPARE(face->role(), QAccessible::Button);
            QVERIFY(face->state().checkable);
            QVERIFY(!face->state().checked);
            QVERIFY(!face->state().focusable);
            // QVERIFY leaves the function on a null pointer, so the next line can use the
            // interface.
            QVERIFY(face->actionInterface());
            QCOMPARE(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        }
    }

    void pressActionPlaysLikeAClick()
    {
        MsgBoxRecorder recorder;
        // Pieces 3 to 5 are the monsters, so index 4 is the "Монстр 2" in the log below.
        QAccessibleInterface* monster = Of(window->Label1(4));
        monster->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(monster->state().checked);
        Of(window->lblLodka())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The same interface is asked again: the crossing must have cleared the mark.
        QVERIFY(!monster->state().checked);
        QCOMPARE(Q(window->Text1().Text()), Q(u"Монстр 2 ->\r\n"));

        Of(window->cmdHelp())->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // One box in total, so the crossing before it showed none.
        QCOMPARE(recorder.boxes.size(), std::size_t(1));
        QCOMPARE(Q(recorder.boxes[0].title), QStringLiteral("Help"));
    }

    void theLogIsReadOnlyText()
    {
        MsgBoxRecorder recorder;
        ClickPiece(*window, 3);
        ClickBoat(*window);
        QAccessibleInterface* log = Of(window->Text1());
        QVERIFY(log->state().readOnly);
        QVERIFY(log->state().focusable);
        QVERIFY(log->textInterface());
        // The text interface gives the line break as a lone LF, while Text() in the test above
        // returns CR LF.
        QCOMPARE(log->textInterface()->text(0, log->textInterface()->characterCount()),
                 QStringLiteral("Монстр 1 ->\n"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
