// The shared play scenarios: the table's reader, its expectations from the model, its JSON.
#include "support/ScenarioTable.h"

#include "form/Spoken.h"
#include "seam/Utf8.h"
#include "support/ReferenceModel.h"
#include "support/Texts.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing {
namespace {

// Turns a plain-text table of clicks into steps that carry everything a test must see, and writes
// the result as JSON. LoadScenarios parses a line into a step and at once plays it on one running
// ReferenceModel, so what a step expects depends on the steps before it in the same scenario. Play
// fills in the click point, the boxes, the spoken words and the final state by comparing the model
// before and after the click. ScenariosJson only reads finished steps, and SharedScenario keeps
// one loaded table for the whole process.
struct Point {
    int x;
    int y;
};

// The point a player clicks: the middle of the control, where it stands on the given bank.
Point PlaceOf(Target target, int index, bool right)
{
    const Rect rect = RectOf(target, index, right);
    // Integer division rounds the offset down: a control 33 pixels wide is clicked 16 pixels from
    // its left edge.
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void Place(ScenarioStep& step, const ReferenceModel& model)
{
    // The index is read only for a piece, because the other targets carry -1, which would fall
    // outside the array.
    const bool right = step.target == Target::Piece ? model.right[std::size_t(step.index)] : model.boatRight;
    const Point point = PlaceOf(step.target, step.index, right);
    step.x = point.x;
    step.y = point.y;
}

std::string Json(Point point)
{
    return "{\"x\": " + std::to_string(point.x) + ", \"y\": " + std::to_string(point.y) + "}";
}

std::string BanksJson(Target target, int index)
{
    return "{\"left\": " + Json(PlaceOf(target, index, false)) + ", \"right\": " + Json(PlaceOf(target, index, true))
         + "}";
}

std::array<bool, 6> Marks(const ReferenceModel& model)
{
    // The model holds one selected index, so at most one flag is set here, and none when it is -1.
    // The second mark of a refused piece is added by Play.
    std::array<bool, 6> marked{};
    if (model.selected >= 0)
        marked[std::size_t(model.selected)] = true;
    return marked;
}

// What the screen reader is told when the model goes from one state to the next without a box:
// who crossed to which bank, or else each mark that came or went.
std::vector<seam::UString> ToldBetween(const ReferenceModel& before, const ReferenceModel& after)
{
    std::vector<seam::UString> moved;
    for (int i = 0; i < ReferenceModel::Pieces; ++i)
        if (before.right[std::size_t(i)] != after.right[std::size_t(i)])
            moved.push_back(ReferenceModel::Name(i));
    // A crossing hides the mark changes that come with it: if even one piece changed bank, a
    // single text is told. The bank named is the boat's after the click, the one just reached.
    if (!moved.empty())
        return {form::CrossingWords(moved, after.boatRight)};
    std::vector<seam::UString> told;
    const std::array<bool, 6> marksBefore = Marks(before);
    const std::array<bool, 6> marksAfter = Marks(after);
    // With no crossing, only differences are told. If nothing was selected before and piece 2 is
    // selected after, the list holds one text, for piece 2 gaining its mark.
    for (int i = 0; i < ReferenceModel::Pieces; ++i)
        if (marksBefore[std::size_t(i)] != marksAfter[std::size_t(i)])
            told.push_back(form::MarkWords(ReferenceModel::Name(i), marksAfter[std::size_t(i)]));
    return told;
}

// Plays one step on the model and records what the window must show while and after it.
void Play(ScenarioStep& step, ReferenceModel& model)
{
    // This must come before the click on the model, since a crossing moves the controls and the
    // player clicks where they stood beforehand.
    Place(step, model);
    // Help always looks pressed; the boat only with a piece of its bank marked, the only kind there is.
    step.pressed = step.hold && (step.target == Target::Help || model.selected >= 0);
    if (step.target == Target::Help) {
        // Help leaves the model alone, so the box shows the current log and marks, and nothing is
        // told before or after it.
        step.boxes.push_back({HelpTitle, HelpPrompt, model.log, Marks(model), {}});
    } else if (step.target == Target::Piece || step.target == Target::Boat) {
        // Click changes the model in place, so the state from before the click has to be copied
        // first; the boxes and the told words are worked out from it.
        const ReferenceModel before = model;
        const std::array<bool, 6> markedBefore = Marks(model);
        const seam::UString logBefore = model.log;
        const int action = step.target == Target::Boat ? ReferenceModel::Boat : step.index;
        const std::vector<BoxShown> shown = model.Click(action);
        // Each box starts from the log and marks before the click, which a refusal keeps. A win
        // instead takes the new log without its end: the win line and the two characters of its CR
        // LF, so that line must be the last in the log.
        for (const BoxShown& one : shown) {
            ExpectedBox box{one.title, one.prompt, logBefore, markedBefore, {}};
            if (one.title == RefusalTitle) {
                // The marks stay on screen until the box is closed, the second one included,
                // and that mark is told before the box.
                if (step.target == Target::Piece) {
                    box.markedWhileOpen[std::size_t(step.index)] = true;
                    box.toldBefore.push_back(form::MarkWords(ReferenceModel::Name(step.index), true));
                }
                // Counted after the clicked piece was added: with piece 1 marked and piece 4
                // refused, two marks are cleared. A refused boat click adds none, so only the
                // marks already there count.
                const auto cleared = std::count(box.markedWhileOpen.begin(), box.markedWhileOpen.end(), true);
                step.told.push_back(form::RefusalWords(std::size_t(cleared)));
            } else {
                // The win is shown once the crossing is logged and told and the marks are gone;
                // its line follows when the box is closed.
                box.logWhileOpen = model.log.substr(0, model.log.size() - WinLine.size() - 2);
                box.markedWhileOpen = {};
                box.toldBefore = ToldBetween(before, model);
                step.told.push_back(form::WinWords(std::int16_t(model.moves)));
            }
            step.boxes.push_back(box);
        }
        // When a box was shown, the loop has already split the words between before and after it;
        // filling them in here too would overwrite those.
        if (shown.empty())
            step.told = ToldBetween(before, model);
    }
    // Recorded for every target. A click on the river or the log skips both branches above, so it
    // expects the state left by the step before.
    step.log = model.log;
    step.marked = Marks(model);
    step.right = model.right;
    step.boatRight = model.boatRight;
}

// Matches whole words in lower case. An empty word throws too, which is how a step without a
// target is refused.
Target ParseTarget(const std::string& word)
{
    if (word == "piece") return Target::Piece;
    if (word == "boat") return Target::Boat;
    if (word == "help") return Target::Help;
    if (word == "river") return Target::River;
    if (word == "log") return Target::Log;
    throw std::runtime_error("no such target '" + word + "'");
}

const char* TargetName(Target target)
{
    switch (target) {
    case Target::Piece: return "piece";
    case Target::Boat: return "boat";
    case Target::Help: return "help";
    case Target::River: return "river";
    case Target::Log: return "log";
    }
    return "";
}

// Quotes, backslashes and control characters are escaped; everything else, Russian letters
// included, passes through and becomes UTF-8 at the end.
std::string Json(const seam::UString& text)
{
    seam::UString escaped = u"\"";
    for (const char16_t c : text) {
        switch (c) {
        case u'"': escaped += u"\\\""; break;
        case u'\\': escaped += u"\\\\"; break;
        case u'\r': escaped += u"\\r"; break;
        case u'\n': escaped += u"\\n"; break;
        case u'\t': escaped += u"\\t"; break;
        default:
            if (c < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
                escaped.append(code, code + 6);
            } else {
                escaped += c;
            }
        }
    }
    return seam::Utf8(escaped + u"\"");
}

std::string Json(const std::array<bool, 6>& flags)
{
    std::string out = "[";
    for (std::size_t i = 0; i < flags.size(); ++i)
        out += std::string(i ? "," : "") + (flags[i] ? "true" : "false");
    return out + "]";
}

std::string Json(const std::vector<seam::UString>& texts)
{
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += std::string(i ? ", " : "") + Json(texts[i]);
    return out + "]";
}

} // namespace

std::vector<Scenario> LoadScenarios(std::istream& table)
{
    std::vector<Scenario> scenarios;
    ReferenceModel model;
    std::string line;
    // The number goes up in the loop header, so lines skipped with continue still count and an
    // error names the true line of the table.
    for (int number = 1; std::getline(table, line); ++number) {
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#')
            continue;
        try {
            if (verb == "scenario") {
                Scenario scenario;
                if (!(words >> scenario.name))
                    throw std::runtime_error("a scenario needs a name");
                scenarios.push_back(scenario);
                // Each scenario starts from a fresh model; otherwise its expectations would carry
                // on from the end of the one before.
                model = ReferenceModel{};
                continue;
            }
            // The step is stored in the last scenario, so there must be one.
            if (scenarios.empty())
                throw std::runtime_error("a step before the first scenario");
            if (verb != "click" && verb != "double" && verb != "hold")
                throw std::runtime_error("no such action '" + verb + "'");
            ScenarioStep step;
            step.doubleClick = verb == "double";
            step.hold = verb == "hold";
            std::string target;
            words >> target;
            step.target = ParseTarget(target);
            if (step.hold && step.target != Target::Boat && step.target != Target::Help)
                throw std::runtime_error("only the boat and help have a pressed look to hold");
            // The range check protects the arrays that Play indexes with this number. For other
            // targets nothing is read and the index stays -1.
            if (step.target == Target::Piece
                && (!(words >> step.index) || step.index < 0 || step.index >= ReferenceModel::Pieces))
                throw std::runtime_error("a piece needs an index from 0 to 5");
            // A leftover word is an error, not ignored: "click boat 3" fails on the "3".
            std::string rest;
            if (words >> rest)
                throw std::runtime_error("unexpected '" + rest + "'");
            // Play must finish first, because the scenario stores a copy of the step.
            Play(step, model);
            scenarios.back().steps.push_back(step);
        } catch (const std::runtime_error& error) {
            // Adds the line number to whatever was thrown above and ends the whole load; no
            // partial list is returned.
            throw std::runtime_error("scenario table, line " + std::to_string(number) + ": " + error.what());
        }
    }
    return scenarios;
}

std::string ScenariosJson(const std::vector<Scenario>& scenarios)
{
    // Where each control is clicked, for drivers that look at a control outside the steps.
    std::string out = "{\"places\": {\"pieces\": [";
    for (int i = 0; i < ReferenceModel::Pieces; ++i)
        out += std::string(i ? ", " : "") + BanksJson(Target::Piece, i);
    out += "],\n  \"boat\": " + BanksJson(Target::Boat, -1) + ", \"help\": " + Json(PlaceOf(Target::Help, -1, false))
         + ", \"river\": " + Json(PlaceOf(Target::River, -1, false)) + ", \"log\": "
         + Json(PlaceOf(Target::Log, -1, false)) + "},\n";
    out += "\"scenarios\": [\n";
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        // The name is widened one char at a time, which suits ASCII names, so that it goes through
        // the same escaping as the other texts.
        out += "  {\"name\": " + Json(seam::UString(scenarios[s].name.begin(), scenarios[s].name.end()))
             + ", \"steps\": [\n";
        const auto& steps = scenarios[s].steps;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const ScenarioStep& step = steps[k];
            // The pressed look is written only for a hold, so a reader must not expect that key on
            // other steps.
            out += "    {\"action\": \"" + std::string(step.hold ? "hold" : step.doubleClick ? "double" : "click")
                 + "\", \"target\": \"" + TargetName(step.target) + "\", \"index\": " + std::to_string(step.index)
                 + ", \"x\": " + std::to_string(step.x) + ", \"y\": " + std::to_string(step.y)
                 + (step.hold ? std::string(", \"pressed\": ") + (step.pressed ? "true" : "false") : "")
                 + ",\n     \"boxes\": [";
            for (std::size_t b = 0; b < step.boxes.size(); ++b) {
                const ExpectedBox& box = step.boxes[b];
                out += std::string(b ? ", " : "") + "{\"title\": " + Json(box.title) + ", \"prompt\": "
                     + Json(box.prompt) + ", \"logWhileOpen\": " + Json(box.logWhileOpen)
                     + ", \"markedWhileOpen\": " + Json(box.markedWhileOpen)
                     + ", \"toldBefore\": " + Json(box.toldBefore) + "}";
            }
            out += "],\n     \"told\": " + Json(step.told) + ",\n     \"log\": " + Json(step.log) + ",\n     \"marked\": " + Json(step.marked)
                 + ", \"right\": " + Json(step.right) + ", \"boatRight\": " + (step.boatRight ? "true" : "false")
                 + "}" + (k + 1 < steps.size() ? "," : "") + "\n";
        }
        // JSON allows no comma after the last element: with three scenarios, only the first two
        // get one.
        out += std::string("  ]}") + (s + 1 < scenarios.size() ? "," : "") + "\n";
    }
    return out + "]}\n";
}

const Scenario& SharedScenario(std::string_view name)
{
    // Loaded on the first call and kept until the program ends, so the returned references stay
    // valid. If loading throws, the next call tries again.
    static const std::vector<Scenario> scenarios = [] {
        std::ifstream table(DORVIKS_SCENARIO_TABLE);
        if (!table)
            throw std::runtime_error("cannot read the scenario table " DORVIKS_SCENARIO_TABLE);
        return LoadScenarios(table);
    }();
    // The first match wins if a name occurs twice in the table.
    for (const Scenario& scenario : scenarios)
        if (scenario.name == name)
            return scenario;
    throw std::logic_error("the scenario table has no scenario " + std::string(name));
}

} // namespace testing
