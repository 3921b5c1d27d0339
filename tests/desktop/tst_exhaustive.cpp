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
// Searches the puzzle's states in order of crossings, trying each click from 0 to Boat in every
// state it takes up. A state is held as the model plus the clicks that lead to it, and each trial
// replays those clicks on a new window before making its own. Window and model must agree after
// the replay and again after the trial, message boxes included. States that are new, or reached
// with fewer crossings than before, join the queue.
constexpr int Pieces = Model::Pieces;
constexpr int Boat = Model::Boat;

// The window's state against the model, and the invariants that hold between two actions.
void ExpectSame(const desktop::FrmMain& window, const Model& model)
{
    // QFAIL and QCOMPARE return from this helper alone, so a caller has to ask
    // QTest::currentTestFailed() before it goes on.
    if (const auto difference = DifferenceFromModel(window, model))
        QFAIL(difference->c_str());
    auto& w = const_cast<desktop::FrmMain&>(window);
    for (int i = 0; i < Pieces; ++i)
        QCOMPARE(Q(w.Label1(static_cast<std::int16_t>(i)).Tag()), Q(Model::Human(i) ? u"Ч" : u"М"));
    QCOMPARE(Q(w.Text1().Text()), Q(model.log));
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
        std::map<int, int> crossings{{Model{}.Key(), 0}};
        int visited = 0;
        int actionsTried = 0;
        std::optional<int> fewestToWin;

        while (!queue.empty()) {
            Node node = std::move(queue.front());
            queue.pop_front();
            // A cheaper way was found while this node waited: its state was stored at, say, 4
            // crossings and then reached at 3. Dropping the node with 4 also keeps visited at one
            // count per state.
            if (crossings.at(node.model.Key()) < node.model.moves)
                continue;
            ++visited;

            for (int action = 0; action <= Boat; ++action) {
                desktop::FrmMain window;
                MsgBoxRecorder recorder(window);
                for (int step : node.path)
                    ClickAction(window, step);
                ExpectSame(window, node.model);
                if (QTest::currentTestFailed())
                    return;
                // The replay may have shown boxes of its own; only those of the tried action are
                // compared.
                recorder.boxes.clear();

                Model next = node.model;
                const auto expectedBoxes = next.Click(action);
                ClickAction(window, action);
                ++actionsTried;

                QCOMPARE(recorder.boxes.size(), expectedBoxes.size());
                for (std::size_t b = 0; b < expectedBoxes.size(); ++b) {
                    QCOMPARE(Q(recorder.boxes[b].prompt), Q(expectedBoxes[b].prompt));
                    QCOMPARE(Q(recorder.boxes[b].title), Q(expectedBoxes[b].title));
                    QCOMPARE(recorder.boxes[b].style, expectedBoxes[b].style);
                }
                ExpectSame(window, next);
                if (QTest::currentTestFailed())
                    return;
                // Nodes leave the queue in order of crossings, so the first win is kept and later
                // ones do not replace it.
                if (!expectedBoxes.empty() && expectedBoxes[0].title == WinTitle && !fewestToWin)
                    fewestToWin = next.moves;

                const auto known = crossings.find(next.Key());
                // An equal count is refused too, or clicks that return to a state without crossing
                // would be queued forever.
                if (known != crossings.end() && known->second <= next.moves)
                    continue;
                crossings[next.Key()] = next.moves;
                Node child{node.path, next};
                child.path.push_back(action);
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
