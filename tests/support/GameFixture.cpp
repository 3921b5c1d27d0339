// Test support shared by the rules and window tests.
#include "support/GameFixture.h"

#include "desktop/QtText.h"
#include "logic/Banks.h"

#include <QTest>

#include <stdexcept>
#include <string>

namespace testing {

MsgBoxRecorder::MsgBoxRecorder(desktop::FrmMain& window)
    : m_standIn(window.Form(), [this](const seam::UString& prompt, const seam::UString& title) {
        const BoxShown box{prompt, seam::vbInformation, title};
        boxes.push_back(box);
        if (whileOpen)
            whileOpen(box);
    })
{
}

void ClickPiece(desktop::FrmMain& window, int index)
{
    QTest::mouseClick(&window.Label1(static_cast<std::int16_t>(index)), Qt::LeftButton);
}

void ClickBoat(desktop::FrmMain& window)
{
    QTest::mouseClick(&window.lblLodka(), Qt::LeftButton);
}

void ClickAction(desktop::FrmMain& window, int action)
{
    action == ReferenceModel::Boat ? ClickBoat(window) : ClickPiece(window, action);
}

void Play(desktop::FrmMain& window, const ScenarioStep& step)
{
    QWidget* control = nullptr;
    switch (step.target) {
    case Target::Piece: control = &window.Label1(static_cast<std::int16_t>(step.index)); break;
    case Target::Boat: control = &window.lblLodka(); break;
    case Target::Help: control = &window.cmdHelp(); break;
    case Target::River: control = &window.Image1(); break;
    case Target::Log: control = &window.Text1(); break;
    }
    if (step.doubleClick)
        QTest::mouseDClick(control, Qt::LeftButton);
    else
        QTest::mouseClick(control, Qt::LeftButton);
}

std::vector<ScenarioStep> ShortestSolution()
{
    std::vector<ScenarioStep> steps;
    for (const ScenarioStep& step : SharedScenario("solution").steps) {
        steps.push_back(step);
        if (!step.boxes.empty() && step.boxes.front().title == WinTitle)
            return steps;
    }
    throw std::logic_error("the table's solution does not win");
}

std::optional<std::string> DifferenceFromModel(const desktop::FrmMain& window, const ReferenceModel& model)
{
    auto& w = const_cast<desktop::FrmMain&>(window);
    const float boat = model.boatRight ? float(logic::RightBank) : float(logic::LeftBank);
    if (float(w.Puzzle().BoatLeft) != boat || w.lblLodka().Left() != boat)
        return "the boat is on the wrong bank";
    int marked = 0;
    for (int i = 0; i < ReferenceModel::Pieces; ++i) {
        const auto& piece = w.Label1(static_cast<std::int16_t>(i));
        const std::string which = "piece " + std::to_string(i);
        if (piece.Left() != (model.right[std::size_t(i)] ? float(logic::RightBank) : float(logic::LeftBank)))
            return which + " stands at " + std::to_string(piece.Left());
        if (piece.BorderStyle() != (model.selected == i ? 1 : 0))
            return which + " has border " + std::to_string(piece.BorderStyle());
        if (piece.BorderStyle() == 1 && piece.Left() != boat)
            return which + " is marked away from the boat";
        marked += piece.BorderStyle();
        if (piece.y() != RectOf(Target::Piece, i).y || piece.ToolTipText() != ReferenceModel::Name(i))
            return which + " lost its row or name";
    }
    if (marked > 1)
        return "more than one piece marked";
    if (w.Puzzle().MoveCount != model.moves)
        return "MoveCount is " + std::to_string(w.Puzzle().MoveCount);
    return std::nullopt;
}

std::vector<seam::UString> LogLines(const desktop::FrmMain& window)
{
    const seam::UString& text = window.Text1().Text();
    std::vector<seam::UString> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(seam::CrLf, start)) != seam::UString::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start != text.size())
        throw std::runtime_error("log does not end in CR LF");
    return lines;
}

QString Q(const seam::UString& text)
{
    return desktop::ToQString(text);
}

} // namespace testing
