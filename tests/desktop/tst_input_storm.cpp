// A seeded storm of low-level mouse events on the real window: every button, double clicks,
// drags from one control to another, clicks on the river, the log and the ground. After every
// event the window must agree with the value model of the rules and with the button semantics.
#include "support/GameFixture.h"
#include "support/ReferenceModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>

using namespace testing;

namespace {

struct Event {
    enum Kind { Press, Release, DoubleClick, Move } kind;
    Qt::MouseButton button;
    QPoint at;
};

std::string Describe(const Event& e)
{
    static const char* kinds[] = {"press", "release", "double-click", "move"};
    const char* button = e.button == Qt::LeftButton ? "left" : e.button == Qt::RightButton ? "right" : "middle";
    std::ostringstream out;
    out << kinds[e.kind];
    if (e.kind == Event::Press || e.kind == Event::Release)
        out << ' ' << button;
    out << " at " << e.at.x() << ',' << e.at.y();
    return out.str();
}

// Control ids of the oracle: pieces 0 to 5, then the boat, the help button, anything else.
constexpr int BoatId = ReferenceModel::Boat, HelpId = BoatId + 1, Elsewhere = HelpId + 1;

// What the player's events must do, told from the events alone.
struct Oracle {
    ReferenceModel game;
    int grab = -1;
    std::set<int> held;
    bool leftDown = false;
    int boatBorder = 0;
    int helpBorder = 0;
    std::vector<BoxShown> boxes;

    QRect RectOf(int id) const
    {
        const Rect r = id < BoatId ? testing::RectOf(Target::Piece, id, game.right[std::size_t(id)])
                       : id == BoatId ? testing::RectOf(Target::Boat, -1, game.boatRight)
                                      : testing::RectOf(Target::Help);
        return {r.x, r.y, r.width, r.height};
    }
    int At(QPoint p) const
    {
        for (int id = 0; id < Elsewhere; ++id)
            if (RectOf(id).contains(p))
                return id;
        return Elsewhere;
    }
    void MouseDown(int id)
    {
        if (id == HelpId)
            helpBorder = 1;
        else if (id == BoatId && game.selected >= 0)
            boatBorder = 1;
    }
    void MouseUp(int id)
    {
        if (id == HelpId)
            helpBorder = 0;
        else if (id == BoatId)
            boatBorder = 0;
    }
    void Click(int id)
    {
        if (id == HelpId) {
            boxes.push_back({u"", seam::vbInformation, HelpTitle});
            return;
        }
        for (auto& box : game.Click(id == BoatId ? ReferenceModel::Boat : id))
            boxes.push_back(box);
    }
    void Press(Qt::MouseButton b, QPoint p)
    {
        const int target = held.empty() ? At(p) : grab;
        grab = target;
        held.insert(int(b));
        if (target == Elsewhere)
            return;
        MouseDown(target);
        if (b == Qt::LeftButton)
            leftDown = true;
    }
    void Release(Qt::MouseButton b, QPoint p)
    {
        const int target = grab;
        held.erase(int(b));
        if (held.empty())
            grab = -1;
        if (target == Elsewhere)
            return;
        MouseUp(target);
        const bool click = b == Qt::LeftButton && leftDown && RectOf(target).contains(p);
        if (b == Qt::LeftButton)
            leftDown = false;
        if (click)
            Click(target);
    }
    // Press, release, then a second press that raises neither MouseDown nor Click, and a release.
    std::optional<std::string> DoubleClick(QPoint p)
    {
        const int first = At(p);
        Press(Qt::LeftButton, p);
        Release(Qt::LeftButton, p);
        const int second = At(p);
        if (second != first && second != Elsewhere)
            return "the oracle cannot tell a double click that lands on another control";
        grab = second;
        held.insert(Qt::LeftButton);
        Release(Qt::LeftButton, p);
        return std::nullopt;
    }
};

std::vector<Event> Storm(std::uint32_t seed, int count)
{
    std::mt19937 random(seed);
    auto below = [&](int n) { return int(random() % std::uint32_t(n)); };
    std::set<Qt::MouseButton> held;
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    auto point = [&] {
        if (below(10) < 6) {
            // Near a control, on either bank, sometimes just outside it.
            const int which = below(8);
            const bool right = below(2);
            const Rect r = which < BoatId ? RectOf(Target::Piece, which, right)
                           : which == BoatId ? RectOf(Target::Boat, -1, right)
                                             : RectOf(Target::Help);
            return QPoint(std::clamp(r.x + 16 + below(41) - 20, 0, 370), std::clamp(r.y + 16 + below(41) - 20, 0, 445));
        }
        return QPoint(below(371), below(446));
    };
    // The log is Qt's own text box, with behaviour of its own that the oracle does not model:
    // the right button opens its context menu, which takes the following events; a press on
    // selected text that moves starts a drag, which does too (and whether text is selected
    // depends on a triple-click timer in real time); a second button pressed meanwhile may go
    // to the control under the mouse. So a gesture that starts on the log is one button,
    // pressed and released in place.
    const QRect log(4, 340, 361, 101);
    bool onLog = false;
    QPoint logPress;
    auto avoidLog = [&](QPoint p) { return log.contains(p) ? QPoint(p.x(), p.y() - 120) : p; };
    std::vector<Event> events;
    while (int(events.size()) < count) {
        const int roll = below(100);
        if (held.empty()) {
            const QPoint at = point();
            if (roll < 40) {
                events.push_back({Event::Press, Qt::LeftButton, at});
                events.push_back({Event::Release, Qt::LeftButton, below(5) && !log.contains(at) ? point() : at});
            } else if (roll < 55) {
                events.push_back({Event::DoubleClick, Qt::LeftButton, at});
            } else if (roll < 90) {
                const Qt::MouseButton b = buttons[below(3)];
                events.push_back({Event::Press, b, b == Qt::RightButton ? avoidLog(at) : at});
                onLog = log.contains(events.back().at);
                logPress = events.back().at;
                held.insert(b);
            } else {
                events.push_back({Event::Move, Qt::NoButton, at});
            }
        } else if (onLog) {
            events.push_back({Event::Release, *held.begin(), logPress});
            held.clear();
        } else if (roll < 55) {
            auto it = held.begin();
            std::advance(it, below(int(held.size())));
            events.push_back({Event::Release, *it, point()});
            held.erase(it);
        } else if (roll < 70 && held.size() < 3) {
            Qt::MouseButton b;
            do
                b = buttons[below(3)];
            while (held.count(b));
            events.push_back({Event::Press, b, point()});
            held.insert(b);
        } else {
            events.push_back({Event::Move, Qt::NoButton, point()});
        }
    }
    return events;
}

// Plays the events on a new window; returns what first went wrong, with the event's number.
std::optional<std::string> Play(const std::vector<Event>& events, int fullLogCheckEvery = 1000)
{
    auto window = std::make_unique<desktop::FrmMain>();
    MsgBoxRecorder recorder(*window);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return "the window was not exposed";
    QWindow* handle = window->windowHandle();
    Oracle oracle;
    std::set<int> held;
    std::size_t logChecked = 0;
    std::optional<std::string> fault;

    auto check = [&](std::size_t n) -> std::optional<std::string> {
        auto wrong = [&](const std::string& what) { return "after event " + std::to_string(n) + ": " + what; };
        const ReferenceModel& g = oracle.game;
        // The oracle knows nothing of popups, which would take the events that follow.
        if (QApplication::activePopupWidget())
            return wrong(std::string("a popup opened: ") + QApplication::activePopupWidget()->metaObject()->className());
        if (const auto difference = DifferenceFromModel(*window, g))
            return wrong(*difference);
        if (window->lblLodka().BorderStyle() != oracle.boatBorder)
            return wrong("the boat's border is " + std::to_string(window->lblLodka().BorderStyle()));
        if (window->cmdHelp().BorderStyle() != oracle.helpBorder)
            return wrong("the help button's border is " + std::to_string(window->cmdHelp().BorderStyle()));
        if (window->Puzzle().MoveCount != g.moves)
            return wrong("MoveCount is " + std::to_string(window->Puzzle().MoveCount));
        const seam::UString& log = window->Text1().Text();
        if (log.size() != g.log.size() || log.compare(logChecked, log.npos, g.log, logChecked) != 0)
            return wrong("the log reads " + Q(log.substr(logChecked)).toStdString());
        if (n % std::size_t(fullLogCheckEvery) == 0 && log != g.log)
            return wrong("an earlier line of the log changed");
        // A change of the log puts its caret at the end; the player may move it elsewhere.
        if (log.size() != logChecked && window->Text1().SelStart() != std::int32_t(log.size()))
            return wrong("the caret is not at the end of the log");
        logChecked = log.size();
        if (recorder.boxes.size() != oracle.boxes.size())
            return wrong(std::to_string(recorder.boxes.size()) + " boxes shown, " + std::to_string(oracle.boxes.size())
                         + " expected");
        for (std::size_t b = 0; b < oracle.boxes.size(); ++b) {
            const bool help = oracle.boxes[b].title == HelpTitle;
            if (recorder.boxes[b].title != oracle.boxes[b].title
                || (!help && recorder.boxes[b].prompt != oracle.boxes[b].prompt))
                return wrong("box " + std::to_string(b) + " is " + Q(recorder.boxes[b].title).toStdString());
        }
        return std::nullopt;
    };

    for (std::size_t n = 0; n < events.size() && !fault; ++n) {
        const Event& e = events[n];
        switch (e.kind) {
        case Event::Press:
            oracle.Press(e.button, e.at);
            held.insert(int(e.button));
            QTest::mousePress(handle, e.button, {}, e.at);
            break;
        case Event::Release:
            oracle.Release(e.button, e.at);
            held.erase(int(e.button));
            QTest::mouseRelease(handle, e.button, {}, e.at);
            break;
        case Event::DoubleClick:
            fault = oracle.DoubleClick(e.at);
            QTest::mouseDClick(handle, Qt::LeftButton, {}, e.at);
            break;
        case Event::Move:
            QTest::mouseMove(handle, e.at);
            break;
        }
        if (!fault)
            fault = check(n);
    }
    if (!fault)
        fault = check(0);
    for (int b : held)
        QTest::mouseRelease(handle, Qt::MouseButton(b), {}, QPoint(360, 440));
    return fault;
}

// A player's hand presses only buttons that are up and releases only those that are down, and
// double-clicks with no button held.
bool WellFormed(const std::vector<Event>& events)
{
    std::set<int> held;
    for (const Event& e : events) {
        if ((e.kind == Event::Press && !held.insert(int(e.button)).second)
            || (e.kind == Event::Release && held.erase(int(e.button)) == 0)
            || (e.kind == Event::DoubleClick && !held.empty()))
            return false;
    }
    return true;
}

// Cuts a failing sequence down: the shortest failing prefix, then chunks that can go.
std::vector<Event> Shrink(std::vector<Event> events)
{
    QElapsedTimer budget;
    budget.start();
    std::size_t low = 1, high = events.size();
    while (low < high && budget.elapsed() < 60000) {
        const std::size_t mid = (low + high) / 2;
        if (Play({events.begin(), events.begin() + std::ptrdiff_t(mid)}, 1))
            high = mid;
        else
            low = mid + 1;
    }
    events.resize(high);
    for (std::size_t chunk = events.size() / 2; chunk >= 1 && budget.elapsed() < 120000; chunk /= 2)
        for (std::size_t at = 0; at + chunk <= events.size() && budget.elapsed() < 120000;) {
            std::vector<Event> fewer = events;
            fewer.erase(fewer.begin() + std::ptrdiff_t(at), fewer.begin() + std::ptrdiff_t(at + chunk));
            if (!fewer.empty() && WellFormed(fewer) && Play(fewer, 1))
                events = std::move(fewer);
            else
                at += chunk;
        }
    return events;
}

} // namespace

class InputStormTest : public QObject {
    Q_OBJECT

private slots:
    void storm_data()
    {
        QTest::addColumn<std::uint32_t>("seed");
        QTest::addColumn<int>("events");
        if (qEnvironmentVariableIsSet("DORVIKS_STORM_SEED")) {
            QTest::newRow("chosen seed") << qEnvironmentVariable("DORVIKS_STORM_SEED").toUInt() << 30000;
            return;
        }
        for (std::uint32_t seed : {20261221u, 1u, 77u, 4242u})
            QTest::addRow("seed %u", seed) << seed << 30000;
    }

    void storm()
    {
        QFETCH(std::uint32_t, seed);
        QFETCH(int, events);
        const std::vector<Event> sequence = Storm(seed, events);
        QVERIFY(WellFormed(sequence));
        const auto fault = Play(sequence);
        if (!fault)
            return;
        std::string report = "seed " + std::to_string(seed) + ": " + *fault + "\nshortest sequence found:";
        const std::vector<Event> shortest = Shrink(sequence);
        for (const Event& e : shortest)
            report += "\n  " + Describe(e);
        report += "\nwhich fails with: " + Play(shortest, 1).value_or("(nothing: flaky)");
        QFAIL(report.c_str());
    }
};

QTEST_MAIN(InputStormTest)
#include "tst_input_storm.moc"
