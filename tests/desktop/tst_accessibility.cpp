// What a screen reader finds in the window and does with it: the tree, the actions, the boxes.
#include "support/GameFixture.h"

#include "desktop/Accessibility.h"
#include "desktop/FrmMain.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using namespace testing;

namespace {

QAccessibleInterface* Face(QObject& object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&object);
    if (!face)
        qFatal("no accessible interface");
    return face;
}

void PressAction(QObject& object)
{
    Face(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The game's real box, met as a player meets it: a timer looks for it while the handler waits
// in it, runs whileOpen for the first one, and closes every box by a click on its OK button.
// It keeps looking meanwhile, so that a box opened behind a box is seen and closed too; each
// look is a timer of its own, as Qt never fires one timer inside its own handler.
class BoxCloser final : public QObject {
public:
    BoxCloser()
    {
        Look();
        qApp->installEventFilter(this);
    }

    std::function<void(QMessageBox&)> whileOpen;
    // Runs the moment a box is shown, before anything else can happen.
    std::function<void()> onShow;
    QStringList titles;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(target) && onShow)
            onShow();
        return false;
    }

private:
    void Look()
    {
        QTimer::singleShot(5, this, [this] { Look(); });
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible() || m_handling.contains(box))
                continue;
            m_handling.push_back(box);
            titles.push_back(box->windowTitle());
            if (titles.size() == 1 && whileOpen)
                whileOpen(*box);
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            m_handling.removeAll(box);
            return;
        }
    }

    QList<QMessageBox*> m_handling;
};

// Everything of the game a click could change.
struct Snapshot {
    QString log;
    std::array<std::int16_t, 6> marks{};
    std::array<float, 6> lefts{};
    float boat = 0;
    std::int16_t boatBorder = 0;
    std::int16_t helpBorder = 0;
    std::int16_t boatLeft = 0;
    std::int16_t moveCount = 0;

    bool operator==(const Snapshot&) const = default;

    std::string Describe() const
    {
        std::ostringstream out;
        out << "marks";
        for (std::int16_t m : marks)
            out << ' ' << m;
        out << ", lefts";
        for (float l : lefts)
            out << ' ' << l;
        out << ", boat " << boat << " border " << boatBorder << ", help border " << helpBorder << ", BoatLeft "
            << boatLeft << ", MoveCount " << moveCount << ", log \"" << log.toStdString() << '"';
        return out.str();
    }
};

Snapshot Take(desktop::FrmMain& window)
{
    Snapshot s;
    s.log = Q(window.Text1().Text());
    for (std::int16_t i = 0; i < 6; ++i) {
        s.marks.at(std::size_t(i)) = window.Label1(i).BorderStyle();
        s.lefts.at(std::size_t(i)) = window.Label1(i).Left();
    }
    s.boat = window.lblLodka().Left();
    s.boatBorder = window.lblLodka().BorderStyle();
    s.helpBorder = window.cmdHelp().BorderStyle();
    s.boatLeft = window.Puzzle().BoatLeft;
    s.moveCount = window.Puzzle().MoveCount;
    return s;
}

QWidget& Control(desktop::FrmMain& window, char token)
{
    if (token == 'b')
        return window.lblLodka();
    if (token == 'h')
        return window.cmdHelp();
    return window.Label1(std::int16_t(token - '0'));
}

// Plays "3 4 3 b": a digit clicks that piece, b the boat, h the help button; real mouse clicks.
void Play(desktop::FrmMain& window, const QString& steps)
{
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts))
        QTest::mouseClick(&Control(window, step.at(0).toLatin1()), Qt::LeftButton);
}

QPoint InWindow(QWidget& control)
{
    return control.mapTo(control.window(), control.rect().center());
}

// Lets queued work, such as the clicks that press actions post, run to its end.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

const QString Solution = QStringLiteral("3 4 3 b 3 5 3 b 0 1 0 4 0 2 5 b 3 4 3 b 3 5");

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::FrmMain> window;

    std::vector<desktop::PictureBox*> Buttons() const
    {
        std::vector<desktop::PictureBox*> buttons{&window->lblLodka(), &window->cmdHelp()};
        for (std::int16_t i = 0; i < 6; ++i)
            buttons.push_back(&window->Label1(i));
        return buttons;
    }

    // What the notification nodes have told since the last call.
    QStringList NewlyTold()
    {
        const desktop::QtAnnouncer& told = window->Announcements();
        const QStringList now = told.ToldSince(m_toldBefore);
        m_toldBefore = told.ToldCount();
        return now;
    }
    qsizetype m_toldBefore = 0;

private slots:
    void initTestCase()
    {
        desktop::InstallAccessibility();
    }
    void init()
    {
        window = std::make_unique<desktop::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        Settle();
    }
    void cleanup() { window.reset(); }

    // The window is a frame named by its title; the river is one picture, the lines are left
    // out, and only the log can take the focus.
    void treeAsAReaderFindsIt()
    {
        QAccessibleInterface* frame = Face(*window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("The Dorviks"));

        QStringList found;
        for (int i = 0; i < frame->childCount(); ++i) {
            QAccessibleInterface* child = frame->child(i);
            QVERIFY(child);
            QCOMPARE(frame->indexOfChild(child), i);
            QCOMPARE(child->state().focusable, child->object() == &window->Text1());
            found.push_back(QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name)));
        }
        const auto entry = [](QAccessible::Role role, const QString& name) {
            return QStringLiteral("%1 %2").arg(int(role)).arg(name);
        };
        QStringList expected{entry(QAccessible::Graphic, QStringLiteral("Река")),
                             entry(QAccessible::EditableText, QStringLiteral("Журнал ходов")),
                             entry(QAccessible::Button, QStringLiteral("Как играть")),
                             entry(QAccessible::Button, Q(window->lblLodka().ToolTipText()) + QStringLiteral(", левый берег"))};
        for (int i = 0; i < 4; ++i)
            expected.push_back(entry(QAccessible::Notification, QString()));
        for (std::int16_t i = 0; i < 6; ++i)
            expected.push_back(entry(QAccessible::CheckBox, Q(window->Label1(i).ToolTipText()) + QStringLiteral(", левый берег")));
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);

        QAccessibleInterface* log = Face(window->Text1());
        QVERIFY(log->state().readOnly);
        QVERIFY(log->textInterface());
    }

    // Pieces say their bank in their name, with their mark, the boat its bank; no description
    // repeats a name; each change reaches the reader.
    void banksAndMarks()
    {
        for (desktop::PictureBox* button : Buttons()) {
            QAccessibleInterface* face = Face(*button);
            QCOMPARE(face->text(QAccessible::Name),
                     Q(button->ToolTipText()) + (button == &window->cmdHelp() ? QString() : QStringLiteral(", левый берег")));
            QCOMPARE(face->text(QAccessible::Description), QString());
            QCOMPARE(face->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            QVERIFY(!face->state().focusable);
            QCOMPARE(face->state().checkable, face->role() == QAccessible::CheckBox);
        }

        Play(*window, QStringLiteral("4"));
        QVERIFY(Face(window->Label1(4))->state().checked);
        QVERIFY(!Face(window->Label1(3))->state().checked);

        Play(*window, QStringLiteral("0"));
        QCOMPARE(Q(window->Text1().Text()), Q(LogText({CrossingLine({u"Ульвен Дорвик", u"Монстр 2"}, Toward::Right)})));
        for (desktop::PictureBox* button : Buttons()) {
            const bool moved = button == &window->lblLodka() || button == &window->Label1(0)
                               || button == &window->Label1(4);
            QCOMPARE(Face(*button)->text(QAccessible::Name),
                     Q(button->ToolTipText())
                         + (button == &window->cmdHelp() ? QString()
                                                         : moved ? QStringLiteral(", правый берег") : QStringLiteral(", левый берег")));
            QVERIFY(!Face(*button)->state().checked);
        }
    }

    // A press action answers before its click runs, so a box it opens holds up no caller; the
    // click then runs from the event loop exactly as a mouse click would.
    void pressAnswersAtOnce_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QChar>("pressed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("steps"); // the same play with mouse clicks

        QTest::newRow("mark") << "" << QChar(u'3') << "" << "3";
        QTest::newRow("unmark") << "3" << QChar(u'3') << "" << "3 3";
        QTest::newRow("second mark crosses") << "3" << QChar(u'4') << "" << "3 4";
        QTest::newRow("boat crosses") << "3" << QChar(u'b') << "" << "3 b";
        QTest::newRow("boat with nothing marked") << "" << QChar(u'b') << "" << "b";
        QTest::newRow("refusal") << "0" << QChar(u'b') << "Так низзя..." << "0 b";
        QTest::newRow("help") << "3" << QChar(u'h') << "Help" << "3 h";
        QTest::newRow("win") << Solution.chopped(2) << QChar(u'5') << "Поздравляю!!!" << Solution;
    }
    void pressAnswersAtOnce()
    {
        QFETCH(QString, before);
        QFETCH(QChar, pressed);
        QFETCH(QString, box);
        QFETCH(QString, steps);

        Snapshot expected;
        {
            BoxCloser closer;
            Play(*window, steps);
            QCOMPARE(closer.titles, box.isEmpty() ? QStringList() : QStringList{box});
            expected = Take(*window);
        }
        window = std::make_unique<desktop::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        BoxCloser closer;
        Play(*window, before);
        const Snapshot start = Take(*window);
        PressAction(Control(*window, pressed.toLatin1()));
        QVERIFY2(closer.titles.isEmpty(), "the action waited for the box it opened");
        QVERIFY2(Take(*window) == start, "the click ran inside the action's call");
        QTRY_COMPARE(closer.titles, box.isEmpty() ? QStringList() : QStringList{box});
        Settle();
        QVERIFY2(Take(*window) == expected, (Take(*window).Describe() + "\n   expected " + expected.Describe()).c_str());
    }

    // Behind any box the window takes nothing: mouse clicks through the window system, a press
    // held over a piece until after the box, and press actions; the buttons say they are
    // unavailable meanwhile and available again after.
    void nothingGetsPastABox_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("title");

        QTest::newRow("refused, bank left, by the boat") << "0 b" << "Так низзя...";
        QTest::newRow("refused, bank left, by a second mark") << "0 1" << "Так низзя...";
        QTest::newRow("refused, bank reached") << "3 5 3 b 3 4 3 b 0 b" << "Так низзя...";
        QTest::newRow("win") << Solution << "Поздравляю!!!";
        QTest::newRow("help with a piece marked") << "3 h" << "Help";
    }
    void nothingGetsPastABox()
    {
        QFETCH(QString, steps);
        QFETCH(QString, title);

        Snapshot expected;
        {
            BoxCloser closer;
            Play(*window, steps);
            QCOMPARE(closer.titles, QStringList{title});
            expected = Take(*window);
        }
        window = std::make_unique<desktop::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QStringList faults;
        desktop::PictureBox* held = nullptr;
        BoxCloser closer;
        closer.whileOpen = [&](QMessageBox&) {
            const Snapshot before = Take(*window);
            for (desktop::PictureBox* button : Buttons())
                if (!Face(*button)->state().disabled)
                    faults.push_back(Q(button->ToolTipText()) + QStringLiteral(" says it is available"));
            // A piece on the boat's bank, which a click would mark, and the boat, which would sail.
            for (std::int16_t i = 0; i < 6 && !held; ++i)
                if (window->Label1(i).Left() == window->Puzzle().BoatLeft && window->Label1(i).BorderStyle() == 0)
                    held = &window->Label1(i);
            QWindow* handle = window->windowHandle();
            for (QWidget* target : std::initializer_list<QWidget*>{held, &window->lblLodka(), &window->cmdHelp()}) {
                QTest::mouseClick(handle, Qt::LeftButton, {}, InWindow(*target));
                PressAction(*target);
                Settle();
            }
            QTest::mousePress(handle, Qt::LeftButton, {}, InWindow(*held));
            Settle();
            if (Take(*window) != before)
                faults.push_back(QStringLiteral("changed behind the box: ") + QString::fromStdString(Take(*window).Describe()));
        };
        Play(*window, steps);
        // The button held down over the piece comes up once the box has gone.
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, InWindow(*held));
        Settle();

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(closer.titles, QStringList{title});
        QVERIFY2(Take(*window) == expected, (Take(*window).Describe() + "\n   expected " + expected.Describe()).c_str());
        for (desktop::PictureBox* button : Buttons())
            QVERIFY(!Face(*button)->state().disabled);
        // And the window listens again.
        const Snapshot after = Take(*window);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, InWindow(*held));
        QVERIFY(Take(*window) != after);
    }

    // What the notification nodes tell, and when: each mark and unmark, each crossing with who
    // went to which bank, a refusal and the win after their box, and what a handler did before
    // its box before that box shows ("[box]").
    void toldAsItHappens_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("told");

        QTest::newRow("mark") << "" << "4" << QStringList{"Монстр 2, отмечено"};
        QTest::newRow("unmark") << "4" << "4" << QStringList{"Монстр 2, не отмечено"};
        QTest::newRow("one for each click") << "" << "4 4 4" << QStringList{
            "Монстр 2, отмечено", "Монстр 2, не отмечено", "Монстр 2, отмечено"};
        QTest::newRow("crossing by a second mark") << "4" << "0" << QStringList{"Ульвен Дорвик и Монстр 2 — на правом берегу"};
        QTest::newRow("crossing back by the boat") << "4 0 0" << "b" << QStringList{"Ульвен Дорвик — на левом берегу"};
        QTest::newRow("refusal by a second mark")
            << "0" << "1" << QStringList{"Тошен Дорвик, отмечено", "[box]", "Лодка не отплыла, отметки сняты"};
        QTest::newRow("refusal by the boat") << "0" << "b" << QStringList{"[box]", "Лодка не отплыла, отметка снята"};
        QTest::newRow("help tells nothing") << "3" << "h" << QStringList{"[box]"};
        QTest::newRow("win") << Solution.chopped(2) << "5"
                             << QStringList{"Монстр 1 и Монстр 3 — на правом берегу", "[box]",
                                            "Конец, все на правом берегу, задача решена за 11 ходов"};
    }
    void toldAsItHappens()
    {
        QFETCH(QString, setup);
        QFETCH(QString, steps);
        QFETCH(QStringList, told);

        Play(*window, setup);
        Settle();
        NewlyTold();
        QStringList heardSoFar;
        BoxCloser closer;
        closer.onShow = [&] { heardSoFar += NewlyTold() << QStringLiteral("[box]"); };
        for (const QString& step : steps.split(u' ')) {
            Play(*window, step);
            Settle();
            heardSoFar += NewlyTold();
        }
        QCOMPARE(heardSoFar, told);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
