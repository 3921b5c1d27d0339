// The crossing and the selection played through the form on the null front end: the solution,
// the win, the refusals, the names in index order, the clicks that change nothing, the snap to
// a bank and the counter's limit.
#include "logic/Banks.h"
#include "null/NullWindow.h"
#include "support/Check.h"
#include "support/FormPlay.h"
#include "support/LogShapes.h"
#include "support/Texts.h"

#include <string>
#include <vector>

namespace {

using namespace testing;
using seam::UString;

// In the lists of clicks below, this value stands for the boat and the numbers 0 to 5 for the
// pieces.
constexpr int Boat = ReferenceModel::Boat;

// Gives a reference into the window's own control, so a read after a click sees the new state. It
// must not be kept longer than the window lives.
const seam::PictureControl& Piece(const null::NullWindow& window, int index)
{
    return window.Form().Label1()(static_cast<std::int16_t>(index));
}

// Reads the drawn control, not the puzzle's BoatLeft. The two are separate values, so a test that
// cares about both has to check both.
float BoatAt(const null::NullWindow& window)
{
    return window.Picture(form::ControlId::lblLodka).Left();
}

// Folds the six borders into one text, so that a single comparison covers them all: with pieces 0
// and 3 marked it gives "x..x..".
std::string Marks(const null::NullWindow& window)
{
    std::string marks;
    for (int i = 0; i < 6; ++i)
        marks += Piece(window, i).BorderStyle() == 1 ? 'x' : '.';
    return marks;
}

// Looks at a window in which nothing has been clicked. The left bank is 100 and the right bank
// 3000 throughout these tests.
void StartPosition()
{
    null::NullWindow window;
    for (int i = 0; i < 6; ++i)
        Check(Piece(window, i).Left() == 100.0f, "piece " + std::to_string(i) + " starts on the left bank");
    CheckEqual(Marks(window), std::string("......"), "the marks at the start");
    Check(BoatAt(window) == 100.0f && window.Form().Puzzle().BoatLeft == 100, "the boat starts on the left bank");
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(0), "MoveCount at the start");
    CheckEqual(window.Text1().Text(), UString(), "the log at the start");
    CheckEqual(window.Text1().SelStart(), std::int32_t(0), "the caret at the start");
}

// Plays the solution step by step, looks at the window from inside the win's box and again after
// it, then wins a second time. The second half builds on what the first leaves: all six pieces and
// the boat on the right bank, and a count of 11.
void ShortestSolutionWinsAndPlayGoesOn()
{
    // The log lines expected, in order. Six crossings to the right carry two pieces each and the
    // five back carry 1, 1, 2, 1 and 1, so 12 - 6 = 6 pieces end up across.
    const UString solution[] = {
        CrossingLine({u"Монстр 1", u"Монстр 2"}, Toward::Right), CrossingLine({u"Монстр 1"}, Toward::Left),
        CrossingLine({u"Монстр 1", u"Монстр 3"}, Toward::Right), CrossingLine({u"Монстр 1"}, Toward::Left),
        CrossingLine({u"Ульвен Дорвик", u"Тошен Дорвик"}, Toward::Right),
        CrossingLine({u"Ульвен Дорвик", u"Монстр 2"}, Toward::Left),
        CrossingLine({u"Ульвен Дорвик", u"Ниэла Дорвик"}, Toward::Right), CrossingLine({u"Монстр 3"}, Toward::Left),
        CrossingLine({u"Монстр 1", u"Монстр 2"}, Toward::Right), CrossingLine({u"Монстр 1"}, Toward::Left),
        CrossingLine({u"Монстр 1", u"Монстр 3"}, Toward::Right),
    };
    null::NullWindow window;
    // Runs while a box is open, the only moment at which the state between the last crossing and
    // the closing line can be seen. It has to be taken off before the second win, when the log
    // already holds 14 lines and the count of 11 below would fail.
    window.whileOpen = [&](const null::Shown&) {
        // The last crossing is drawn and logged, the marks cleared, the closing line not yet there.
        const auto lines = LogLines(window.Text1().Text());
        // The size is compared first, so back() is not reached on an empty log. A closing line
        // written too early would make it 12.
        Check(lines.size() == 11 && lines.back() == solution[10], "the log while the win's box is open");
        for (int i = 0; i < 6; ++i)
            Check(Piece(window, i).Left() == 3000.0f, "piece " + std::to_string(i) + " across while the box is open");
        CheckEqual(Marks(window), std::string("......"), "the marks while the win's box is open");
        Check(BoatAt(window) == 3000.0f, "the boat across while the box is open");
    };
    for (const ScenarioStep& step : ShortestSolution()) {
        // Checked before each step, not after it, so the eleventh step may open the win's box
        // while a box from one of the first ten is still caught.
        Check(window.boxes.empty(), "a box before the win");
        Play(window, step);
    }
    CheckEqual(window.boxes.size(), std::size_t(1), "the boxes of the solution");
    // A failed check does not end the test, so the count is tested again before the box is
    // indexed.
    if (window.boxes.size() == 1) {
        CheckEqual(window.boxes[0].prompt, WinPrompt(11), "the win's prompt");
        CheckEqual(window.boxes[0].title, WinTitle, "the win's title");
    }
    UString expected;
    for (const UString& line : solution)
        expected += line + seam::CrLf;
    // The closing line ends with a line break like the others, and the caret belongs behind that
    // break, at the full length of the text.
    expected += WinLine + seam::CrLf;
    CheckEqual(window.Text1().Text(), expected, "the log of the solution");
    CheckEqual(window.Text1().SelStart(), std::int32_t(expected.size()), "the caret after the win");
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(11), "MoveCount after the win");

    // After the win nothing is reset: take a monster back and bring it over again.
    window.whileOpen = nullptr;
    // Piece 3 goes back alone. A single mark waits for the click on the boat, whereas a second
    // mark starts the crossing by itself. The count rises to 12, but with one piece on the left
    // bank there is no win and no new box.
    ClickPiece(window, 3);
    ClickBoat(window);
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(12), "MoveCount after the win, one more crossing");
    CheckEqual(window.boxes.size(), std::size_t(1), "the boxes back on the left bank");
    // The same piece returns, all six are across again, and the win is told a second time with the
    // count as it now stands, 13.
    ClickPiece(window, 3);
    ClickBoat(window);
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(13), "MoveCount after the second win");
    CheckEqual(window.boxes.size(), std::size_t(2), "the boxes after the second win");
    if (window.boxes.size() == 2)
        CheckEqual(window.boxes[1].prompt, WinPrompt(13), "the second win's prompt");
    CheckEqual(window.Text1().Text(),
               expected + LogText({CrossingLine({u"Монстр 1"}, Toward::Left), CrossingLine({u"Монстр 1"}, Toward::Right), WinLine}),
               "the log after the second win");
}

// Clicks that set the scene, the attempt, and the refusal it must meet.
struct Refusal {
    const char* what;
    // These clicks must not open a box themselves, or the count of boxes after the attempt would
    // be wrong.
    std::vector<int> before;
    std::vector<int> attempt;
    // Held by reference, so the text has to outlive the table of cases.
    const UString& prompt;
};

// Each case gets a window of its own: play the scene, note the state, make the attempt, then
// compare. A refusal may clear the marks but must leave the log, the count, the boat and the
// pieces as they were.
void Refusals()
{
    // Monsters 3 and 4 cross, 3 returns, 3 and 5 cross, 3 returns. That leaves 4 and 5 on the
    // right bank and the boat on the left with pieces 0 to 3, so a lone human who arrives meets
    // two monsters, while the two humans left behind face only one.
    const std::vector<int> fourMoves{3, 4, 3, Boat, 3, 5, 3, Boat};
    const Refusal cases[] = {
        {"one human leaves two humans with three monsters", {}, {0, Boat}, LeavingPrompt},
        {"two humans, refused at the second mark", {}, {0, 1}, LeavingPrompt},
        {"second mark in reverse order", {}, {2, 1}, LeavingPrompt},
        {"one human arrives where two monsters wait", fourMoves, {0, Boat}, ReachedPrompt},
        {"human and monster arrive where two monsters wait", fourMoves, {3, 2}, ReachedPrompt},
    };
    for (const Refusal& c : cases) {
        null::NullWindow window;
        for (int target : c.before)
            ClickAction(window, target);
        Check(window.boxes.empty(), std::string(c.what) + ": a box while setting the scene");
        // The state is noted after the scene and not at the start, because the scene may have made
        // crossings of its own: fourMoves leaves four log lines and a count of 4.
        const UString logBefore = window.Text1().Text();
        const std::int16_t movesBefore = window.Form().Puzzle().MoveCount;
        const std::int16_t boatBefore = window.Form().Puzzle().BoatLeft;
        float leftBefore[6];
        for (int i = 0; i < 6; ++i)
            leftBefore[i] = Piece(window, i).Left();

        window.whileOpen = [&](const null::Shown&) {
            // The marked pieces still show their borders while the box is open.
            for (int target : c.attempt)
                if (target != Boat)
                    CheckEqual(Piece(window, target).BorderStyle(), std::int16_t(1), std::string(c.what) + ": a mark while the box is open");
        };
        // The attempts with two pieces contain no boat click, since the second mark is what sets
        // off the crossing and so the refusal.
        for (int target : c.attempt)
            ClickAction(window, target);

        CheckEqual(window.boxes.size(), std::size_t(1), std::string(c.what) + ": the boxes");
        if (window.boxes.size() == 1) {
            CheckEqual(window.boxes[0].prompt, c.prompt, std::string(c.what) + ": the prompt");
            CheckEqual(window.boxes[0].title, RefusalTitle, std::string(c.what) + ": the title");
        }
        CheckEqual(Marks(window), std::string("......"), std::string(c.what) + ": the marks after the box");
        CheckEqual(window.Text1().Text(), logBefore, std::string(c.what) + ": the log");
        CheckEqual(window.Form().Puzzle().MoveCount, movesBefore, std::string(c.what) + ": MoveCount");
        CheckEqual(window.Form().Puzzle().BoatLeft, boatBefore, std::string(c.what) + ": BoatLeft");
        // Compares the drawn boat with the member's value from before the attempt, so it also
        // fails if the two have drifted apart.
        Check(BoatAt(window) == float(boatBefore), std::string(c.what) + ": the boat moved");
        for (int i = 0; i < 6; ++i)
            Check(Piece(window, i).Left() == leftBefore[i], std::string(c.what) + ": piece " + std::to_string(i) + " moved");
    }
}

// Marks piece 4 before piece 0 and expects the log to name 0 first: the line follows the index,
// not the order of the clicks.
void NamesStandInIndexOrder()
{
    null::NullWindow window;
    ClickPiece(window, 4);
    CheckEqual(Piece(window, 4).BorderStyle(), std::int16_t(1), "the first mark");
    // This second mark makes the crossing without a click on the boat. It is allowed because two
    // humans stay with two monsters and one of each arrives.
    ClickPiece(window, 0);
    Check(window.boxes.empty(), "a box for a crossing the rules allow");
    CheckEqual(window.Text1().Text(), LogText({CrossingLine({u"Ульвен Дорвик", u"Монстр 2"}, Toward::Right)}),
               "the names in index order");
    Check(Piece(window, 0).Left() == 3000.0f && Piece(window, 4).Left() == 3000.0f && BoatAt(window) == 3000.0f,
          "the crossing's pieces and the boat across");
    CheckEqual(Marks(window), std::string("......"), "the marks after the crossing");
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(1), "MoveCount after one crossing");
}

// Runs as one sequence in one window, so every part depends on the clicks before it. The only real
// crossing is that of piece 3, which is why the count and the log hold exactly one at the end.
void ClicksThatChangeNothing()
{
    null::NullWindow window;
    // Nothing marked: the boat does nothing.
    ClickBoat(window);
    Check(BoatAt(window) == 100.0f, "the boat crossed with nothing marked");
    // A piece clicked twice is unmarked, and no crossing starts.
    ClickPiece(window, 5);
    CheckEqual(Piece(window, 5).BorderStyle(), std::int16_t(1), "a piece clicked once");
    ClickPiece(window, 5);
    CheckEqual(Piece(window, 5).BorderStyle(), std::int16_t(0), "a piece clicked twice");
    // Pieces on the other bank ignore clicks; those that just crossed take them.
    ClickPiece(window, 3);
    ClickBoat(window);
    // Piece 0 is still on the left bank while the boat has gone right with piece 3, so its click
    // must not mark it.
    ClickPiece(window, 0);
    CheckEqual(Piece(window, 0).BorderStyle(), std::int16_t(0), "a piece away from the boat took a click");
    ClickBoat(window);
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(1), "the boat crossed with nothing marked on its bank");
    // The crossing cleared this piece's mark and left it on the boat's bank, so one click marks it
    // afresh instead of unmarking it.
    ClickPiece(window, 3);
    CheckEqual(Piece(window, 3).BorderStyle(), std::int16_t(1), "the piece that just crossed");
    Check(window.boxes.empty(), "a box for clicks that change nothing");
    CheckEqual(window.Text1().Text(), LogText({CrossingLine({u"Монстр 1"}, Toward::Right)}), "the log");
}

// Calls the puzzle directly, because clicks alone do not put a piece between the banks. Anything
// below 1000 goes to 100, and 1000 or more goes to 3000.
void SnapToBank()
{
    // The value 999.9999 guards the comparison itself: rounded to a whole number first, it would
    // become 1000 and land on the wrong bank.
    const struct {
        const char* what;
        float from;
        float to;
    } cases[] = {
        {"left bank", 100.0f, 100.0f},          {"layout position", 120.0f, 100.0f},
        {"just below the threshold", 999.0f, 100.0f}, {"threshold", 1000.0f, 3000.0f},
        {"right bank", 3000.0f, 3000.0f},       {"below 0", -250.5f, 100.0f},
        {"beyond the right bank", 4500.0f, 3000.0f}, {"fraction below the threshold", 999.9999f, 100.0f},
    };
    for (const auto& c : cases) {
        null::NullWindow window;
        seam::PictureControl& piece = window.Form().Label1()(2);
        // Marked beforehand, so that a snap which also touched the border would show.
        piece.setBorderStyle(1);
        piece.setLeft(c.from);
        const std::int16_t index = 2;
        window.Form().Puzzle().SnapToBank(index);
        Check(piece.Left() == c.to, std::string(c.what) + ": snapped to " + std::to_string(piece.Left()));
        CheckEqual(piece.BorderStyle(), std::int16_t(1), std::string(c.what) + ": the mark");
        Check(Piece(window, 1).Left() == 100.0f, std::string(c.what) + ": another piece moved");
    }
}

// The count must stop at 32767, the largest value of its 16-bit type, while crossings go on being
// made and logged.
void MoveCountHoldsAtItsLimit()
{
    null::NullWindow window;
    // Set by hand to spare the long game. The first crossing reaches 32767 and the next two must
    // leave it there. Three is odd, so the monster ends on the right bank.
    window.Form().Puzzle().MoveCount = 32766;
    for (int crossing = 0; crossing < 3; ++crossing) {
        ClickPiece(window, 3);
        ClickBoat(window);
    }
    CheckEqual(window.Form().Puzzle().MoveCount, std::int16_t(32767), "MoveCount at its limit");
    CheckEqual(window.Text1().Text(),
               LogText({CrossingLine({u"Монстр 1"}, Toward::Right), CrossingLine({u"Монстр 1"}, Toward::Left),
                        CrossingLine({u"Монстр 1"}, Toward::Right)}),
               "the log past the limit");
    Check(Piece(window, 3).Left() == 3000.0f, "the monster across");
    Check(window.boxes.empty(), "a box past the limit");
}

} // namespace

// Each test builds its own windows, so they share no game state and their order is free.
int main()
{
    StartPosition();
    ShortestSolutionWinsAndPlayGoesOn();
    Refusals();
    NamesStandInIndexOrder();
    ClicksThatChangeNothing();
    SnapToBank();
    MoveCountHoldsAtItsLimit();
    return testing::CheckSummary();
}
