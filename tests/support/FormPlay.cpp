// Clicks on the null window, and the form's state against the model.
#include "support/FormPlay.h"

#include "logic/Banks.h"
#include "support/Texts.h"

#include <stdexcept>

namespace testing {

// Drives the form through button events on the null window and holds its state against the
// reference model. The click helpers and Play each look up a layout entry and end in Click, which
// passes over entries that are not pictures. DifferenceFromModel only reads, so it can be called
// after any action.
void Click(null::NullWindow& window, const form::ControlLayout& entry, bool twice)
{
    if (entry.kind != form::ControlKind::Picture)
        return;
    form::Form& form = window.Form();
    // Each press carries its place in the series: a double click sends press 1, release, press 2,
    // release.
    for (int count = 1; count <= (twice ? 2 : 1); ++count) {
        form.ButtonDown(&entry, form::MouseButton::Left, count);
        form.ButtonUp(form::MouseButton::Left, &entry);
    }
}

void ClickPiece(null::NullWindow& window, int index)
{
    Click(window, window.Form().Entry(form::ControlId::Label1, static_cast<std::int16_t>(index)));
}

void ClickBoat(null::NullWindow& window)
{
    Click(window, window.Form().Entry(form::ControlId::lblLodka));
}

void ClickAction(null::NullWindow& window, int action)
{
    // The boat's value has to be tested first, since any other action is passed on as a piece's
    // index.
    action == ReferenceModel::Boat ? ClickBoat(window) : ClickPiece(window, action);
}

void Play(null::NullWindow& window, const ScenarioStep& step)
{
    // Controls other than pieces are looked up under index -1, whatever the step holds.
    const std::int16_t index = step.target == Target::Piece ? static_cast<std::int16_t>(step.index) : -1;
    Click(window, window.Form().Entry(IdOf(step.target), index), step.doubleClick);
}

std::vector<ScenarioStep> ShortestSolution()
{
    std::vector<ScenarioStep> steps;
    for (const ScenarioStep& step : SharedScenario("solution").steps) {
        // The step is stored before the test, so the winning one is included and the scenario's
        // later steps are dropped.
        steps.push_back(step);
        if (!step.boxes.empty() && step.boxes.front().title == WinTitle)
            return steps;
    }
    throw std::logic_error("the table's solution does not win");
}

std::optional<std::string> DifferenceFromModel(const form::Form& form, const ReferenceModel& model)
{
    const float boat = model.boatRight ? float(logic::RightBank) : float(logic::LeftBank);
    // The boat's place is kept twice, in the puzzle's state and in the control, and both must
    // agree with the model.
    if (float(form.Puzzle().BoatLeft) != boat || form.Control(form.Entry(form::ControlId::lblLodka)).Left() != boat)
        return "the boat is on the wrong bank";
    int marked = 0;
    for (int i = 0; i < ReferenceModel::Pieces; ++i) {
        const seam::PictureControl& piece = form.Label1()(static_cast<std::int16_t>(i));
        const std::string which = "piece " + std::to_string(i);
        if (piece.Left() != (model.right[std::size_t(i)] ? float(logic::RightBank) : float(logic::LeftBank)))
            return which + " stands at " + std::to_string(piece.Left());
        if (piece.BorderStyle() != (model.selected == i ? 1 : 0))
            return which + " has border " + std::to_string(piece.BorderStyle());
        // Place and border already match the model here, so this catches a model that has itself
        // selected a piece on the other bank.
        if (piece.BorderStyle() == 1 && piece.Left() != boat)
            return which + " is marked away from the boat";
        marked += piece.BorderStyle();
        if (piece.ToolTipText() != ReferenceModel::Name(i) || piece.Tag() != (ReferenceModel::Human(i) ? u"Ч" : u"М"))
            return which + " lost its name or kind";
    }
    if (marked > 1)
        return "more than one piece marked";
    if (form.Puzzle().MoveCount != model.moves)
        return "MoveCount is " + std::to_string(form.Puzzle().MoveCount);
    return std::nullopt;
}

std::vector<seam::UString> LogLines(const seam::UString& text)
{
    std::vector<seam::UString> lines;
    std::size_t start = 0;
    // Stepping by 2 skips the CR LF pair: in "a", CR LF, "b", CR LF the ends are 1 and 4, and
    // start finishes at 6, the text's size. An empty text gives no lines.
    for (std::size_t end; (end = text.find(seam::CrLf, start)) != seam::UString::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size())
        throw std::runtime_error("log does not end in CR LF");
    return lines;
}

} // namespace testing
