// Every state that clicks can reach, played through the form on the null front end and held
// against the value model.
#include "null/NullWindow.h"
#include "support/Check.h"
#include "support/FormPlay.h"
#include "support/ReferenceModel.h"
#include "support/Texts.h"

#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace testing;
using Model = ReferenceModel;

// The window against the model, and the log and its caret as the model keeps them.
bool Agrees(const null::NullWindow& window, const Model& model, const std::string& where)
{
    // The form is compared first, and a difference there ends the comparison, so the log is looked
    // at only when the form agrees.
    if (const auto difference = DifferenceFromModel(window.Form(), model)) {
        Check(false, where + ": " + *difference);
        return false;
    }
    const bool log = window.Text1().Text() == model.log && window.Text1().SelStart() == std::int32_t(model.log.size());
    CheckEqual(window.Text1().Text(), model.log, where + ": the log");
    return log;
}

// Names the clicks that led to a failure so it can be replayed by hand: 3, 4 and the boat give
// "after 3 4 boat".
std::string Path(const std::vector<int>& path)
{
    std::string text;
    for (int step : path)
        text += (text.empty() ? "" : " ") + (step == Model::Boat ? std::string("boat") : std::to_string(step));
    return "after " + (text.empty() ? std::string("nothing") : text);
}

} // namespace

// Searches the states outward from the start. For each one it tries every click in a new window
// and holds the result against the model, stopping at the first disagreement because later states
// would build on it.
int main()
{
    struct Node {
        // The clicks from the start, replayed to rebuild the window for this state.
        std::vector<int> path;
        Model model;
    };
    // Fewest crossings first: a click that crosses costs one, any other click nothing.
    std::deque<Node> queue{{{}, Model{}}};
    // The fewest crossings known so far for each state's key.
    std::map<int, int> crossings{{Model{}.Key(), 0}};
    int visited = 0;
    int actionsTried = 0;
    std::optional<int> fewestToWin;

    while (!queue.empty()) {
        Node node = std::move(queue.front());
        queue.pop_front();
        // A cheaper way to this state was found after this entry was queued, so the entry is out
        // of date.
        if (crossings.at(node.model.Key()) < node.model.moves)
            continue;
        ++visited;

        for (int action = 0; action <= Model::Boat; ++action) {
            null::NullWindow window;
            for (int step : node.path)
                ClickAction(window, step);
            if (!Agrees(window, node.model, Path(node.path)))
                return CheckSummary();
            // The replayed path may have opened boxes of its own; only those of the new action
            // count below.
            window.boxes.clear();

            Model next = node.model;
            const auto expected = next.Click(action);
            ClickAction(window, action);
            ++actionsTried;
            std::vector<int> path = node.path;
            path.push_back(action);
            const std::string where = Path(path);

            CheckEqual(window.boxes.size(), expected.size(), where + ": the boxes");
            for (std::size_t b = 0; b < std::min(expected.size(), window.boxes.size()); ++b) {
                CheckEqual(window.boxes[b].prompt, expected[b].prompt, where + ": the prompt");
                CheckEqual(window.boxes[b].title, expected[b].title, where + ": the title");
            }
            if (!Agrees(window, next, where) || window.boxes.size() != expected.size())
                return CheckSummary();
            // States leave the queue in order of crossings, so the first win met is also the
            // shortest.
            if (!expected.empty() && expected[0].title == WinTitle && !fewestToWin)
                fewestToWin = next.moves;

            const auto known = crossings.find(next.Key());
            if (known != crossings.end() && known->second <= next.moves)
                continue;
            // Recorded when queued, not when visited, so another path of equal cost is not queued
            // again.
            crossings[next.Key()] = next.moves;
            Node child{std::move(path), next};
            // A mark or a refusal costs no crossing and goes to the front; a crossing goes to the
            // back. This keeps the queue in order.
            if (next.moves == node.model.moves)
                queue.push_front(std::move(child));
            else
                queue.push_back(std::move(child));
        }
    }
    std::cout << "visited " << visited << " states, tried " << actionsTried << " actions\n";
    Check(fewestToWin.has_value(), "no path wins");
    if (fewestToWin)
        CheckEqual(*fewestToWin, 11, "the fewest crossings to win");
    return CheckSummary();
}
