// Every state that clicks can reach, played on the real window and held against a value model.
#include "support/GameFixture.h"
#include "support/ReferenceModel.h"

#include <QTest>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>

using namespace testing;
using seam::UString;

namespace {

using Model = ReferenceModel;
// Searches the states that clicks lead to, cheapest in crossings first, and tries each action from
// each of them. The window is rebuilt for every action by replaying the clicks that led to the
// state, then compared with the model before and after the new click. The model alone steers the
// search: its key tells states apart and its move count is their cost.
constexpr int Pieces = Model::Pieces;
constexpr int Boat = Model::Boat;
const int Tops[Pieces] = {60, 100, 140, 200, 240, 280}; // logical pixels of the layout's rows

// An action is a piece's index or Boat, the same numbering the model's Click takes, so one number
// drives both sides.
void Act(desktop::FrmMain& window, int action)
{
    action == Boat ? ClickBoat(window) : ClickPiece(window, action);
}

// The window's state against the model, and the invariants that hold between two actions.
void ExpectSame(const desktop::FrmMain& window, const Model& model)
{
    auto& w = const_cast<desktop::FrmMain&>(window);
    // Left is compared in twips, 100 for the left bank and 3000 for the right, while the rows in
    // Tops are pixels.
    const float boatBank = model.boatRight ? 3000.0f : 100.0f;
    QCOMPARE(float(w.Puzzle().BoatLeft), boatBank);
    QCOMPARE(w.lblLodka().Left(), boatBank);
    int marked = 0;
    for (int i = 0; i < Pieces; ++i) {
        const auto& piece = w.Label1(static_cast<std::int16_t>(i));
        QCOMPARE(piece.Left(), model.right[i] ? 3000.0f : 100.0f);
        QCOMPARE(piece.BorderStyle(), std::int16_t(model.selected == i ? 1 : 0));
        if (piece.BorderStyle() == 1) {
            ++marked;
            // A marked piece has to stand on the boat's bank, whatever the model says.
            QCOMPARE(piece.Left(), boatBank);
        }
        QCOMPARE(Q(piece.ToolTipText()), Q(Model::Name(i)));
        QCOMPARE(Q(piece.Tag()), Q(Model::Human(i) ? u"Ч" : u"М"));
        QCOMPARE(piece.y(), Tops[i]);
    }
    QVERIFY(marked <= 1);
    QCOMPARE(int(w.Puzzle().MoveCount), model.moves);
    QCOMPARE(Q(w.Text1().Text()), Q(model.log));
    // The caret must stand at the end of the log, after the last text added.
    QCOMPARE(w.Text1().SelStart(), std::int32_t(model.log.size()));
}

} // namespace

class ExhaustiveTest : public QObject {
    Q_OBJECT

private slots:
    void everyReachableStateAgreesWithTheModel()
    {
        struct Node {
            std::vector<int> path;
            Model model;
        };
        // Fewest crossings first: a click that crosses costs one, any other click nothing.
        std::deque<Node> queue{{{}, Model{}}};
        // Fewest moves known so far for each state key; the start costs 0.
        std::map<int, int> crossings{{Model{}.Key(), 0}};
        int visited = 0;
        int actionsTried = 0;
        std::optional<int> fewestToWin;

        while (!queue.empty()) {
            Node node = std::move(queue.front());
            queue.pop_front();
            // An entry goes stale when a cheaper way to its state is found while it waits: queued
            // with 3 moves, it is dropped once the map says 2.
            if (crossings.at(node.model.Key()) < node.model.moves)
                continue;
            ++visited;

            for (int action = 0; action <= Boat; ++action) {
                MsgBoxRecorder recorder;
                desktop::FrmMain window;
                for (int step : node.path)
                    Act(window, step);
                ExpectSame(window, node.model);
                // The replayed clicks may have shown boxes too; only those of the action under
                // test are to be counted.
                recorder.boxes.clear();

                Model next = node.model;
                const auto expectedBoxes = next.Click(action);
                Act(window, action);
                ++actionsTried;

                QCOMPARE(recorder.boxes.size(), expectedBoxes.size());
                for (std::size_t b = 0; b < expectedBoxes.size(); ++b) {
                    QCOMPARE(Q(recorder.boxes[b].prompt), Q(expectedBoxes[b].first));
                    QCOMPARE(Q(recorder.boxes[b].title), Q(expectedBoxes[b].second));
                    QCOMPARE(recorder.boxes[b].style, std::int16_t(64));
                }
                ExpectSame(window, next);
                if (!expectedBoxes.empty() && expectedBoxes[0].second == WinTitle && !fewestToWin)
                    fewestToWin = next.moves;

                const auto known = crossings.find(next.Key());
                // An equal or dearer route adds nothing, and skipping it is what ends the search,
                // since clicks can lead back to earlier states.
                if (known != crossings.end() && known->second <= next.moves)
                    continue;
                crossings[next.Key()] = next.moves;
                Node child{node.path, next};
                child.path.push_back(action);
                // Free clicks go to the front and crossings to the back, which keeps the queue
                // ordered by moves: from a node at 4, a child at 4 is taken before those at 5.
                if (next.moves == node.model.moves)
                    queue.push_front(std::move(child));
                else
                    queue.push_back(std::move(child));
            }
        }
        qInfo("visited %d states, tried %d actions", visited, actionsTried);
        QVERIFY(fewestToWin.has_value());
        QCOMPARE(*fewestToWin, 11);
    }
};

QTEST_MAIN(ExhaustiveTest)
#include "tst_exhaustive.moc"
