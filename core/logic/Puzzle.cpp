// The steps of the new game, the selection and the crossing, in the order the rules give them.
#include "logic/Puzzle.h"

#include "logic/Banks.h"
#include "seam/MessageBox.h"

#include <limits>
#include <vector>

namespace logic {
namespace {

using seam::UString;

const UString RefusalTitle = u"Так низзя...";
const UString LeftBankPrompt = u"Нельзя чтобы на этом берегу монстров оставалось больше чем человек";
const UString OtherBankPrompt = u"Нельзя что бы на другом берегу монстров стало больше чем человек";
const UString WinTitle = u"Поздравляю!!!";
const UString WinLine = u"!!!Конец!!!";

// The largest count a 16-bit counter holds; crossings beyond it are still made and logged.
constexpr std::int16_t MoveCountLimit = std::numeric_limits<std::int16_t>::max();

} // namespace

// The humans and monsters of one bank.
struct Puzzle::Census {
    std::int16_t humans = 0;
    std::int16_t monsters = 0;

    bool Outnumbered() const { return monsters > humans && humans > 0; }
};

Puzzle::Puzzle(seam::ControlArray& Label1, seam::PictureControl& lblLodka, seam::TextBox& Text1, seam::ModalBox& box,
               Narration& told)
    : Label1(Label1)
    , lblLodka(lblLodka)
    , Text1(Text1)
    , m_box(box)
    , m_told(told)
{
}

bool Puzzle::OnBoatBank(std::int16_t index) const
{
    return Label1(index).Left() == static_cast<float>(BoatLeft);
}

bool Puzzle::IsSelected(std::int16_t index) const
{
    return Label1(index).BorderStyle() == 1;
}

bool Puzzle::IsHuman(std::int16_t index) const
{
    return Label1(index).Tag() == HumanTag;
}

bool Puzzle::IsMonster(std::int16_t index) const
{
    return Label1(index).Tag() == MonsterTag;
}

std::int16_t Puzzle::SelectedCount() const
{
    std::int16_t selected = 0;
    const std::int16_t count = Label1.Count();
    for (std::int16_t i = 0; i < count; ++i)
        if (IsSelected(i))
            ++selected;
    return selected;
}

// Adds the humans and monsters among the pieces that pass the filter, in index order.
template <typename Filter>
void Puzzle::Tally(Census& census, Filter filter) const
{
    const std::int16_t count = Label1.Count();
    for (std::int16_t i = 0; i < count; ++i) {
        if (filter(i)) {
            if (IsHuman(i))
                ++census.humans;
            else if (IsMonster(i))
                ++census.monsters;
        }
    }
}

void Puzzle::Form_Load()
{
    const std::int16_t count = Label1.Count();
    for (std::int16_t i = 0; i < count; ++i)
        Label1(i).setLeft(LeftBank);
    BoatLeft = LeftBank;
    Text1.setSelStart(static_cast<std::int32_t>(Text1.Text().size()));
    MoveCount = 0;
    lblLodka.setLeft(LeftBank);
}

void Puzzle::SnapToBank(const std::int16_t& Index)
{
    seam::PictureControl& piece = Label1(Index);
    piece.setLeft(piece.Left() < SnapThreshold ? LeftBank : RightBank);
}

void Puzzle::Label1_Click(std::int16_t Index)
{
    if (!OnBoatBank(Index))
        return;
    seam::PictureControl& piece = Label1(Index);
    const std::int16_t mark = IsSelected(Index) ? 0 : 1;
    piece.setBorderStyle(mark);
    SnapToBank(Index);
    m_told.Marked(piece.ToolTipText(), mark == 1);

    if (SelectedCount() == 2)
        SailBoat();
}

void Puzzle::lblLodka_Click()
{
    SailBoat();
}

void Puzzle::ClearSelection()
{
    const std::int16_t count = Label1.Count();
    for (std::int16_t i = 0; i < count; ++i) {
        Label1(i).setBorderStyle(0);
        SnapToBank(i);
    }
}

void Puzzle::Refuse(const UString& prompt)
{
    // The marked pieces keep their borders while the box is open.
    m_box.MsgBox(prompt, seam::vbInformation, RefusalTitle);
    const std::int16_t cleared = SelectedCount();
    ClearSelection();
    m_told.Refused(cleared);
}

void Puzzle::AppendToLog(const UString& line)
{
    Text1.AppendText(line + seam::CrLf);
    Text1.setSelStart(static_cast<std::int32_t>(Text1.Text().size()));
}

void Puzzle::SailBoat()
{
    if (SelectedCount() == 0)
        return;

    // The bank being left: only the pieces that stay behind count.
    Census left;
    Tally(left, [this](std::int16_t i) { return OnBoatBank(i) && !IsSelected(i); });
    if (left.Outnumbered())
        return Refuse(LeftBankPrompt);

    // The bank being reached: those waiting there, then those in the boat.
    Census reached;
    Tally(reached, [this](std::int16_t i) { return !OnBoatBank(i) && !IsSelected(i); });
    Tally(reached, [this](std::int16_t i) { return OnBoatBank(i) && IsSelected(i); });
    if (reached.Outnumbered())
        return Refuse(OtherBankPrompt);

    const std::int16_t count = Label1.Count();

    UString line;
    if (BoatLeft == LeftBank) {
        BoatLeft = RightBank;
    } else {
        BoatLeft = LeftBank;
        line = u"<- ";
    }
    lblLodka.setLeft(BoatLeft);

    std::vector<UString> names;
    for (std::int16_t i = 0; i < count; ++i) {
        if (IsSelected(i)) {
            Label1(i).setLeft(BoatLeft);
            if (names.size() == 1)
                line += u" & ";
            names.push_back(Label1(i).ToolTipText());
            line += names.back();
        }
    }
    if (BoatLeft != LeftBank)
        line += u" ->";
    AppendToLog(line);

    ClearSelection();
    m_told.Crossed(names, BoatLeft == RightBank);

    std::int16_t across = 0;
    for (std::int16_t i = 0; i < count; ++i)
        if (Label1(i).Left() == static_cast<float>(RightBank))
            ++across;

    // The counter holds at its limit rather than wrapping to a negative count.
    if (MoveCount < MoveCountLimit)
        ++MoveCount;

    if (across != count)
        return;

    m_box.MsgBox(u"Конец." + seam::CrLf + u"Задача решена с " + seam::DecimalText(MoveCount) + u" ходов",
                 seam::vbInformation, WinTitle);
    AppendToLog(WinLine);
    m_told.Won(MoveCount);
}

} // namespace logic
