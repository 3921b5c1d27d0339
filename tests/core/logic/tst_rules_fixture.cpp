// The rules on hand-built boards that the six pieces of the game can never reach, on the null
// front end's controls, without any toolkit.
#include "logic/Puzzle.h"
#include "null/NullWindow.h"
#include "support/Check.h"
#include "support/LogShapes.h"
#include "support/Texts.h"

#include <memory>
#include <vector>

namespace {

using seam::UString;
using testing::Check;
using testing::CheckEqual;

// A board of any pieces: "h" and "m" stand for the Cyrillic kind tags, anything else is literal.
// Its boxes are recorded and closed at once; what the rules tell is not listened to.
struct Board final : seam::ModalBox, logic::Narration {
    explicit Board(std::vector<UString> tags)
    {
        for (std::size_t i = 0; i < tags.size(); ++i) {
            const UString tag = tags[i] == u"h" ? u"Ч" : tags[i] == u"m" ? u"М" : tags[i];
            UString name = u"P";
            name += seam::DecimalText(std::int16_t(i));
            pieces.push_back(std::make_unique<null::NullPicture>(120, tag, name));
        }
        std::vector<seam::PictureControl*> elements;
        for (auto& p : pieces)
            elements.push_back(p.get());
        array = std::make_unique<seam::ControlArray>(elements);
        puzzle = std::make_unique<logic::Puzzle>(*array, boat, log, *this, *this);
        puzzle->Form_Load();
    }

    void MsgBox(const UString& prompt, std::int16_t, const UString&) override { prompts.push_back(prompt); }
    void Marked(const UString&, bool) override {}
    void Crossed(std::span<const UString>, bool) override {}
    void Refused(std::int16_t) override {}
    void Won(std::int16_t) override {}

    std::vector<std::unique_ptr<null::NullPicture>> pieces;
    null::NullPicture boat{120, u"", u"boat"};
    null::NullLog log;
    std::unique_ptr<seam::ControlArray> array;
    std::unique_ptr<logic::Puzzle> puzzle;
    std::vector<UString> prompts;
};

void BothChecksFailingShowOnlyTheFirst()
{
    // Two humans and three monsters on each bank: whoever of one human goes, both banks fail.
    Board board({u"h", u"h", u"m", u"m", u"m", u"h", u"h", u"m", u"m", u"m"});
    for (int i = 5; i < 10; ++i)
        board.pieces[std::size_t(i)]->setLeft(3000);
    board.puzzle->Label1_Click(0);
    board.puzzle->lblLodka_Click();
    CheckEqual(board.prompts.size(), std::size_t(1), "both checks failing: the boxes");
    if (!board.prompts.empty())
        CheckEqual(board.prompts[0], testing::LeavingPrompt, "both checks failing: the box");
    CheckEqual(board.pieces[0]->BorderStyle(), std::int16_t(0), "both checks failing: the mark");
    CheckEqual(board.log.Text(), UString(), "both checks failing: the log");
}

void ALatinMCountsAsNeitherKind()
{
    // With the Latin letter the "monsters" are nobody, and a lone human may leave them.
    Board board({u"h", u"h", u"M", u"M", u"M"});
    board.puzzle->Label1_Click(0);
    board.puzzle->lblLodka_Click();
    CheckEqual(board.prompts.size(), std::size_t(0), "a Latin M: the boxes");
    CheckEqual(board.log.Text(), testing::LogText({testing::CrossingLine({u"P0"}, testing::Toward::Right)}),
               "a Latin M: the log");
}

void TheBoatsBankIsTheMemberNotTheControl()
{
    Board board({u"h", u"m"});
    board.boat.setLeft(3000);
    board.puzzle->Label1_Click(1);
    CheckEqual(board.pieces[1]->BorderStyle(), std::int16_t(1), "the boat's bank: the mark");
    board.puzzle->lblLodka_Click();
    CheckEqual(board.log.Text(), testing::LogText({testing::CrossingLine({u"P1"}, testing::Toward::Right)}),
               "the boat's bank: the log");
    Check(board.boat.Left() == 3000.0f, "the boat's bank: the boat was moved");
    CheckEqual(board.log.SelStart(), std::int32_t(7), "the boat's bank: the caret");
}

} // namespace

int main()
{
    BothChecksFailingShowOnlyTheFirst();
    ALatinMCountsAsNeitherKind();
    TheBoatsBankIsTheMemberNotTheControl();
    return testing::CheckSummary();
}
