// Test support: the recording message box, player actions on the real window, log helpers.
#pragma once

#include "form/TestSeams.h"
#include "support/BoxShown.h"
#include "support/FormPlay.h"
#include "support/LogShapes.h"
#include "support/ReadableCompare.h"
#include "support/ReferenceModel.h"
#include "support/ScenarioTable.h"
#include "support/Texts.h"
#include "seam/UString.h"
#include "desktop/FrmMain.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing {

// Replaces the window's modal box for its lifetime: every box is recorded and closed at once.
// whileOpen runs as the box would be on the screen, before the handler goes on.
class MsgBoxRecorder {
public:
    explicit MsgBoxRecorder(desktop::FrmMain& window);

    std::vector<BoxShown> boxes;
    std::function<void(const BoxShown&)> whileOpen;

private:
    form::BoxStandIn m_standIn;
};

// A left click in the middle of a control, as the player makes it.
void ClickPiece(desktop::FrmMain& window, int index);
void ClickBoat(desktop::FrmMain& window);
// A piece's index, or ReferenceModel::Boat.
void ClickAction(desktop::FrmMain& window, int action);
// One step of the scenario table, clicked (or double-clicked) on its control.
void Play(desktop::FrmMain& window, const ScenarioStep& step);

// What first differs between the window and the model: the form's (FormPlay.h), then the pieces'
// rows on the screen.
std::optional<std::string> DifferenceFromModel(desktop::FrmMain& window, const ReferenceModel& model);

// The log's lines (FormPlay.h).
std::vector<seam::UString> LogLines(const desktop::FrmMain& window);

QString Q(const seam::UString& text);

} // namespace testing
