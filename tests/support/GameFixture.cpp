// Test support shared by the rules and window tests.
#include "support/GameFixture.h"

#include "desktop/QtText.h"

#include <QTest>

#include <stdexcept>
#include <string>

namespace testing {

// Plays the Qt window with simulated mouse clicks and checks it with the same model comparison as
// the null window. The recorder gives m_standIn a callback that stores each box before it calls
// whileOpen, so the hook already finds the box in the list. The callback captures this, so the
// recorder must stay at its address as long as it can be called.
MsgBoxRecorder::MsgBoxRecorder(desktop::FrmMain& window)
    : m_standIn(window.Form(), [this](const seam::UString& prompt, const seam::UString& title) {
        const BoxShown box{prompt, seam::vbInformation, title};
        boxes.push_back(box);
        // The hook gets the local box, not the vector's element, so a further box recorded
        // meanwhile cannot invalidate its argument.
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

std::optional<std::string> DifferenceFromModel(desktop::FrmMain& window, const ReferenceModel& model)
{
    // The form's state is compared first; what follows covers only what the widgets add to it.
    if (auto difference = DifferenceFromModel(window.Form(), model))
        return difference;
    // RectOf is asked for the left bank, which is enough because only the row is compared.
    for (int i = 0; i < ReferenceModel::Pieces; ++i)
        if (window.Label1(static_cast<std::int16_t>(i)).y() != RectOf(Target::Piece, i).y)
            return "piece " + std::to_string(i) + " lost its row";
    return std::nullopt;
}

std::vector<seam::UString> LogLines(const desktop::FrmMain& window)
{
    return LogLines(window.Text1().Text());
}

QString Q(const seam::UString& text)
{
    return desktop::ToQString(text);
}

} // namespace testing
