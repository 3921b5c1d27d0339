// Test support on any front end's form: the player's clicks on the null window as a platform
// reports them, the form held against the value model, the log's lines.
#pragma once

#include "form/Form.h"
#include "null/NullWindow.h"
#include "support/ReferenceModel.h"
#include "support/ScenarioTable.h"

#include <optional>
#include <string>
#include <vector>

namespace testing {

// A left click on a control as a platform reports it, press and release over it; a double
// click adds the second press of the pair. The river, the lines and the log take none.
void Click(null::NullWindow& window, const form::ControlLayout& entry, bool twice = false);
void ClickPiece(null::NullWindow& window, int index);
void ClickBoat(null::NullWindow& window);
// A piece's index, or ReferenceModel::Boat.
void ClickAction(null::NullWindow& window, int action);
// One step of the scenario table, clicked (or double-clicked) on its control.
void Play(null::NullWindow& window, const ScenarioStep& step);

// The steps of the table's shortest solution, up to the one that wins.
std::vector<ScenarioStep> ShortestSolution();

// What first differs between the form and the model: banks, marks and names, the boat, the
// count. The log and the boxes are each test's own business.
std::optional<std::string> DifferenceFromModel(const form::Form& form, const ReferenceModel& model);

// The log split at its CR LF pairs; the text after the last pair must be empty.
std::vector<seam::UString> LogLines(const seam::UString& text);

} // namespace testing
