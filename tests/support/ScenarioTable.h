// The shared play scenarios: read from their table and played on the reference model.
#pragma once

#include "seam/UString.h"
#include "support/Board.h"

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace testing {

struct ExpectedBox {
    seam::UString title;
    seam::UString prompt;
    seam::UString logWhileOpen;
    std::array<bool, 6> markedWhileOpen{};
    // What the screen reader is told, in order, between the click (or the box before) and this box.
    std::vector<seam::UString> toldBefore;
};

struct ScenarioStep {
    bool doubleClick = false;
    // Pressed and held while the window is looked at, then released over the control: a click.
    bool hold = false;
    // Whether the held button shows its pressed look meanwhile.
    bool pressed = false;
    Target target = Target::Piece;
    int index = -1; // pieces only
    // Where the player clicks, in logical pixels of the client area.
    int x = 0;
    int y = 0;
    std::vector<ExpectedBox> boxes;
    // What the screen reader is told after the last box, or after the click when none is shown.
    std::vector<seam::UString> told;
    seam::UString log;
    std::array<bool, 6> marked{};
    std::array<bool, 6> right{};
    bool boatRight = false;
};

struct Scenario {
    std::string name;
    std::vector<ScenarioStep> steps;
};

// Reads the table and fills in what the reference model expects; throws std::runtime_error
// naming the line for a step it does not understand.
std::vector<Scenario> LoadScenarios(std::istream& table);

// A scenario of the table in tests/support, read once; throws std::logic_error for an unknown name.
const Scenario& SharedScenario(std::string_view name);

// The scenarios as JSON, the form every end-to-end driver reads.
std::string ScenariosJson(const std::vector<Scenario>& scenarios);

} // namespace testing
