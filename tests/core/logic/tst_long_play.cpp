// A long game on the null front end: past the counter's limit every crossing is still made and
// logged, the last by a click.
#include "null/NullWindow.h"
#include "support/Check.h"
#include "support/FormPlay.h"
#include "support/LogShapes.h"

#include <algorithm>
#include <string>

int main()
{
    using namespace testing;
    null::NullWindow window;
    constexpr int Crossings = 33000;
    logic::Puzzle& puzzle = window.Form().Puzzle();
    for (int n = 1; n <= Crossings; ++n) {
        puzzle.Label1_Click(3);
        puzzle.lblLodka_Click();
        if (puzzle.MoveCount != std::min(n, 32767)) {
            CheckEqual(int(puzzle.MoveCount), std::min(n, 32767), "MoveCount after crossing " + std::to_string(n));
            break;
        }
    }
    const auto lines = LogLines(window.Text1().Text());
    CheckEqual(lines.size(), std::size_t(Crossings), "the log's lines");
    const seam::UString right = CrossingLine({u"Монстр 1"}, Toward::Right);
    const seam::UString left = CrossingLine({u"Монстр 1"}, Toward::Left);
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (lines[n] != (n % 2 ? left : right)) {
            CheckEqual(lines[n], n % 2 ? left : right, "line " + std::to_string(n));
            break;
        }
    Check(window.boxes.empty(), "a box in the long game");

    // Still playable by clicks at the end.
    CheckEqual(puzzle.BoatLeft, std::int16_t(100), "the boat after an even count of crossings");
    ClickPiece(window, 3);
    ClickBoat(window);
    CheckEqual(LogLines(window.Text1().Text()).back(), right, "the last line, clicked");
    CheckEqual(puzzle.MoveCount, std::int16_t(32767), "MoveCount held at its limit");
    return CheckSummary();
}
