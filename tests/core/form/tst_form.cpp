// The core on the null front end, without any toolkit: the shared scenarios played through raw
// input, the rule that turns presses, releases and taps into events, the window deaf while a box
// is open, the end after a run-time error, the log's text box, and broken layout tables refused.
#include "form/FrontEnd.h"
#include "logic/Banks.h"
#include "null/NullWindow.h"
#include "seam/Announcement.h"
#include "support/Check.h"
#include "support/ScenarioTable.h"
#include "support/Utf8.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using form::ControlId;
using form::MouseButton;
using testing::Check;
using testing::CheckEqual;

// Six flags as "x" for set and "." for clear, piece 0 first.
std::string Flags(const std::array<bool, 6>& flags)
{
    std::string text;
    for (bool flag : flags)
        text += flag ? 'x' : '.';
    return text;
}

seam::UString Joined(const std::vector<seam::UString>& texts)
{
    seam::UString out;
    for (const auto& text : texts)
        out += u"[" + text + u"]";
    return out;
}

std::array<bool, 6> Marks(const null::NullWindow& window)
{
    std::array<bool, 6> marks{};
    for (int i = 0; i < 6; ++i)
        marks[std::size_t(i)] = window.Form().Label1()(std::int16_t(i)).BorderStyle() == 1;
    return marks;
}

// A left click as a platform reports it; a double click adds the second press of the pair.
void Click(null::NullWindow& window, const form::ControlLayout& entry, bool twice)
{
    if (entry.kind != form::ControlKind::Picture)
        return; // the river, the lines and the log take no input of the game's
    form::Form& form = window.Form();
    for (int count = 1; count <= (twice ? 2 : 1); ++count) {
        form.ButtonDown(entry, MouseButton::Left, count);
        form.ButtonUp(entry, MouseButton::Left, true);
    }
}

void PlayScenarios(const std::vector<testing::Scenario>& scenarios)
{
    for (const auto& scenario : scenarios) {
        null::NullWindow window;
        std::vector<std::pair<seam::UString, seam::UString>> shown;
        std::string where;
        const testing::ScenarioStep* step = nullptr;
        std::vector<seam::UString> told;
        seam::SetAnnouncementPresenter([&](const seam::UString& words) { told.push_back(words); });
        seam::SetMsgBoxHook([&](const seam::UString& prompt, std::int16_t, const seam::UString& title) {
            const std::size_t k = shown.size();
            shown.emplace_back(title, prompt);
            Check(k < step->boxes.size(), where + ": an unexpected box " + testing::Quoted(title));
            if (k >= step->boxes.size())
                return;
            CheckEqual(Joined(told), Joined(step->boxes[k].toldBefore), where + ": told before the box");
            told.clear();
            CheckEqual(window.Text1().Text(), step->boxes[k].logWhileOpen, where + ": the log while the box is open");
            CheckEqual(Flags(Marks(window)), Flags(step->boxes[k].markedWhileOpen), where + ": the marks while the box is open");
            // The window is deaf while the box is open: clicks anywhere change nothing.
            const seam::UString log = window.Text1().Text();
            const auto marks = Marks(window);
            const auto moves = window.Form().Puzzle().MoveCount;
            for (const auto& entry : window.Form().Table())
                Click(window, entry, false);
            Check(window.Text1().Text() == log && Marks(window) == marks && window.Form().Puzzle().MoveCount == moves,
                  where + ": a click behind the open box was handled");
        });
        std::size_t stepNumber = 0;
        for (const auto& s : scenario.steps) {
            where = scenario.name + " step " + std::to_string(++stepNumber);
            step = &s;
            shown.clear();
            told.clear();
            const form::ControlLayout& entry
                = window.Form().Entry(testing::IdOf(s.target), s.target == testing::Target::Piece ? std::int16_t(s.index) : -1);
            if (s.hold) {
                window.Form().ButtonDown(entry, MouseButton::Left, 1);
                CheckEqual(window.Picture(entry.id).BorderStyle(), std::int16_t(s.pressed ? 1 : 0),
                           where + ": the border while the button is held");
                window.Form().ButtonUp(entry, MouseButton::Left, true);
            } else {
                Click(window, entry, s.doubleClick);
            }
            CheckEqual(Joined(told), Joined(s.told), where + ": told");
            CheckEqual(shown.size(), s.boxes.size(), where + ": the boxes shown");
            for (std::size_t k = 0; k < std::min(shown.size(), s.boxes.size()); ++k) {
                CheckEqual(shown[k].first, s.boxes[k].title, where + ": the title of box " + std::to_string(k));
                CheckEqual(shown[k].second, s.boxes[k].prompt, where + ": the prompt of box " + std::to_string(k));
            }
            CheckEqual(window.Text1().Text(), s.log, where + ": the log");
            CheckEqual(window.Text1().SelStart(), std::int32_t(s.log.size()), where + ": the caret");
            CheckEqual(Flags(Marks(window)), Flags(s.marked), where + ": the marks");
            std::array<bool, 6> right{};
            for (int i = 0; i < 6; ++i)
                right[std::size_t(i)] = window.Form().Label1()(std::int16_t(i)).Left() == logic::RightBank;
            CheckEqual(Flags(right), Flags(s.right), where + ": the pieces on the right bank");
            Check((window.Form().Puzzle().BoatLeft == logic::RightBank) == s.boatRight, where + ": the boat's bank");
            // The pressed look lasts only while the button is held.
            for (ControlId button : {ControlId::lblLodka, ControlId::cmdHelp})
                CheckEqual(window.Picture(button).BorderStyle(), std::int16_t(0), where + ": the border after the release");
        }
        seam::SetMsgBoxHook({});
        seam::SetAnnouncementPresenter({});
    }
}

// The sentences themselves, written out: who crossed to which bank in words, a count with the
// word Russian puts after it, and none of the punctuation a reader speaks at its default level.
void Sentences()
{
    const seam::UString two[] = {u"Монстр 1", u"Монстр 2"};
    const seam::UString one[] = {u"Ульвен Дорвик"};
    null::NullWindow window;
    const struct {
        seam::UString got;
        seam::UString expected;
    } cases[] = {
        {form::CrossingWords(two, true), u"Монстр 1 и Монстр 2 — на правом берегу"},
        {form::CrossingWords(one, false), u"Ульвен Дорвик — на левом берегу"},
        {form::MarkWords(u"Ниэла Дорвик", true), u"Ниэла Дорвик, отмечено"},
        {form::MarkWords(u"Ниэла Дорвик", false), u"Ниэла Дорвик, не отмечено"},
        {form::RefusalWords(1), u"Лодка не отплыла, отметка снята"},
        {form::RefusalWords(2), u"Лодка не отплыла, отметки сняты"},
        {form::WinWords(11), u"Конец, все на правом берегу, задача решена за 11 ходов"},
        {form::WinWords(21), u"Конец, все на правом берегу, задача решена за 21 ход"},
        {form::WinWords(23), u"Конец, все на правом берегу, задача решена за 23 хода"},
        {form::WinWords(113), u"Конец, все на правом берегу, задача решена за 113 ходов"},
        {form::PlaceWords(window.Form().Label1()(2)), u"Ниэла Дорвик, левый берег"},
    };
    for (const auto& c : cases) {
        CheckEqual(c.got, c.expected, "a sentence");
        Check(c.got.find_first_of(u":-<>&") == seam::UString::npos, "punctuation in " + testing::Quoted(c.got));
    }
}

// Raw input, one fact a word, and after each the border of the control and the clicks it took:
//   dL1 a press of the left button (R right, M middle, O other) with its count in a row,
//   uL+ its release over the control (uL- elsewhere), x the pointer taken away,
//   T a finger down, t up, p1 its tap with the count of taps in a row, a a click without press.
// The help button counts its clicks in boxes; the boat, with a piece marked on its bank, in
// crossings.
struct InputCase {
    const char* what;
    ControlId control;
    const char* facts;
    const char* borders;
    const char* clicks;
};

const InputCase InputCases[] = {
    {"left click", ControlId::cmdHelp, "dL1 uL+", "10", "01"},
    {"right click", ControlId::cmdHelp, "dR1 uR+", "10", "00"},
    {"middle click", ControlId::cmdHelp, "dM1 uM+", "10", "00"},
    {"side button", ControlId::cmdHelp, "dO1 uO+", "10", "00"},
    {"released elsewhere", ControlId::cmdHelp, "dL1 uL-", "10", "00"},
    {"double click", ControlId::cmdHelp, "dL1 uL+ dL2 uL+", "1000", "0111"},
    {"triple click", ControlId::cmdHelp, "dL1 uL+ dL2 uL+ dL3 uL+", "100010", "011112"},
    {"right double click", ControlId::cmdHelp, "dR1 uR+ dR2 uR+", "1000", "0000"},
    {"pointer taken away", ControlId::cmdHelp, "dL1 x uL+", "110", "000"},
    {"right held over a left click", ControlId::cmdHelp, "dR1 dL1 uL+ uR+", "1100", "0011"},
    {"left release after a right press", ControlId::cmdHelp, "dR1 uL+", "10", "00"},
    {"tap", ControlId::cmdHelp, "T t p1", "100", "001"},
    {"double tap", ControlId::cmdHelp, "T t p1 T t p2", "100100", "001111"},
    {"click without press", ControlId::cmdHelp, "a", "0", "1"},
    {"boat, left click", ControlId::lblLodka, "dL1 uL+", "10", "01"},
    {"boat, double click", ControlId::lblLodka, "dL1 uL+ dL2 uL+", "1000", "0111"},
    {"boat, right click", ControlId::lblLodka, "dR1 uR+", "10", "00"},
    {"boat, tap", ControlId::lblLodka, "T t p1", "100", "001"},
};

MouseButton ButtonOf(char c)
{
    return c == 'L' ? MouseButton::Left : c == 'R' ? MouseButton::Right : c == 'M' ? MouseButton::Middle : MouseButton::Other;
}

void Apply(form::Form& form, const form::ControlLayout& entry, const std::string& fact)
{
    switch (fact.at(0)) {
    case 'd': form.ButtonDown(entry, ButtonOf(fact.at(1)), fact.at(2) - '0'); break;
    case 'u': form.ButtonUp(entry, ButtonOf(fact.at(1)), fact.at(2) == '+'); break;
    case 'x': form.PressLost(); break;
    case 'T': form.TouchDown(entry); break;
    case 't': form.TouchUp(entry); break;
    case 'p': form.Tap(entry, fact.at(1) - '0'); break;
    case 'a': form.Activate(entry); break;
    default: throw std::logic_error("no such input fact " + fact);
    }
}

void InputRule()
{
    for (const InputCase& c : InputCases) {
        null::NullWindow window;
        form::Form& form = window.Form();
        int boxes = 0;
        seam::SetMsgBoxHook([&](const seam::UString&, std::int16_t, const seam::UString&) { ++boxes; });
        if (c.control == ControlId::lblLodka) {
            // One marked monster: the boat looks pressed, and each click is a crossing there and back.
            Click(window, form.Entry(ControlId::Label1, 3), false);
        }
        const form::ControlLayout& entry = form.Entry(c.control);
        std::istringstream facts(c.facts);
        std::string borders, clicks, fact;
        while (facts >> fact) {
            Apply(form, entry, fact);
            borders += char('0' + window.Picture(c.control).BorderStyle());
            clicks += char('0' + (c.control == ControlId::cmdHelp ? boxes : form.Puzzle().MoveCount));
            if (c.control == ControlId::lblLodka && form.Puzzle().MoveCount > 0 && !form.Puzzle().IsSelected(3)) {
                // Mark the monster again where it now stands, so that the next press may show the look.
                Click(window, form.Entry(ControlId::Label1, 3), false);
            }
        }
        seam::SetMsgBoxHook({});
        CheckEqual(borders, std::string(c.borders), std::string(c.what) + " (" + c.facts + "): the border after each fact");
        CheckEqual(clicks, std::string(c.clicks), std::string(c.what) + " (" + c.facts + "): the clicks after each fact");
        Check(window.Endings().empty(), std::string(c.what) + ": the game ended");
    }
}

// The boat looks pressed only with a marked piece on its bank.
void BoatLook()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    const form::ControlLayout& boat = form.Entry(ControlId::lblLodka);
    form.ButtonDown(boat, MouseButton::Right, 1);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(0), "the boat pressed with nothing marked");
    form.ButtonUp(boat, MouseButton::Right, true);
    Click(window, form.Entry(ControlId::Label1, 0), false);
    form.ButtonDown(boat, MouseButton::Middle, 1);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(1), "the boat pressed with a marked piece");
    form.ButtonUp(boat, MouseButton::Middle, false);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(0), "the boat released");
}

// While a box is open every fact on every control is dropped, and a press made then is no press
// for a release after the box has closed.
void DeafBehindTheBox()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    const form::ControlLayout& help = form.Entry(ControlId::cmdHelp);
    int boxes = 0;
    seam::SetMsgBoxHook([&](const seam::UString&, std::int16_t, const seam::UString&) {
        ++boxes;
        for (const auto& entry : form.Table()) {
            if (entry.kind != form::ControlKind::Picture)
                continue;
            form.TouchDown(entry);
            form.Tap(entry, 1);
            form.Activate(entry);
            form.ButtonDown(entry, MouseButton::Left, 1);
            CheckEqual(window.Picture(entry.id, entry.index).BorderStyle(), std::int16_t(0),
                       "a press behind the box on " + std::string(entry.name));
        }
    });
    form.ButtonDown(help, MouseButton::Left, 1);
    form.ButtonUp(help, MouseButton::Left, true);
    CheckEqual(boxes, 1, "boxes after one click on help, with presses behind it");
    form.ButtonUp(help, MouseButton::Left, true);
    CheckEqual(boxes, 1, "boxes after the release of a press made behind the box");
    CheckEqual(Flags(Marks(window)), std::string("......"), "the marks after presses behind the box");
    seam::SetMsgBoxHook({});
}

// A failing property access in a handler ends the game once, through the presenter, with the
// Russian words and the status; no event reaches a handler after it, and nothing is rethrown.
void RunTimeError()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    int boxes = 0;
    seam::SetMsgBoxHook([&](const seam::UString&, std::int16_t, const seam::UString&) { ++boxes; });
    form.ArmFault(ControlId::cmdHelp);
    try {
        Click(window, form.Entry(ControlId::cmdHelp), false);
    } catch (const std::exception& error) {
        Check(false, std::string("the error unwound out of the form: ") + error.what());
    }
    CheckEqual(window.Endings().size(), std::size_t(1), "endings after the forced error");
    if (!window.Endings().empty()) {
        const null::Ended& ended = window.Endings().front();
        CheckEqual(ended.title, seam::UString(u"Ошибка выполнения"), "the title of the end");
        CheckEqual(ended.prompt, seam::UString(u"Произошла ошибка выполнения, и игра будет закрыта."), "the prompt of the end");
        CheckEqual(ended.status, 70, "the exit status");
        Check(ended.detail.find("BorderStyle 2") != std::string::npos, "the detail names the failure: " + ended.detail);
    }
    Check(form.Ended(), "the form has not ended");
    Click(window, form.Entry(ControlId::Label1, 3), false);
    Click(window, form.Entry(ControlId::cmdHelp), false);
    form.Activate(form.Entry(ControlId::cmdHelp));
    form.TouchDown(form.Entry(ControlId::cmdHelp));
    CheckEqual(Flags(Marks(window)), std::string("......"), "the marks after the end");
    CheckEqual(boxes, 0, "boxes after the end");
    CheckEqual(window.Picture(ControlId::cmdHelp).BorderStyle(), std::int16_t(0), "the help button after the end");
    CheckEqual(window.Endings().size(), std::size_t(1), "endings after more input");
    seam::SetMsgBoxHook({});
}

// The log's text box: kept exactly, the caret kept within the text, and what a view is told.
class RecordedLog final : public seam::StoredText {
public:
    std::string told;

private:
    void TextReplaced() override { told += "replaced "; }
    void TextAppended(const seam::UString& tail) override { told += "appended " + testing::Quoted(tail) + " "; }
    void CaretMoved() override { told += "caret " + std::to_string(SelStart()) + " "; }
};

void LogBox()
{
    RecordedLog log;
    log.setText(u"a\r\nb\rc\nd");
    log.AppendText(u"\r\ne");
    CheckEqual(log.Text(), seam::UString(u"a\r\nb\rc\nd\r\ne"), "the log's text");
    log.setSelStart(3);
    log.setSelStart(100);
    CheckEqual(log.SelStart(), std::int32_t(log.Text().size()), "the caret set beyond the end");
    // A pair parted across two appends is still one line break: the view is told the whole text.
    log.setText(u"x\r");
    log.AppendText(u"\ny");
    CheckEqual(log.told, std::string("replaced appended \"\\r\\ne\" caret 3 caret 11 replaced replaced "), "what the view was told");
    bool refused = false;
    try {
        log.setSelStart(-1);
    } catch (const std::out_of_range&) {
        refused = true;
    }
    Check(refused, "a caret below 0 was taken");
    CheckEqual(seam::StoredText::LinesForView(u"a\r\nb\rc\nd\u2028e\r\n"), seam::UString(u"a\nb\uFFFDc\uFFFDd\uFFFDe\n"),
               "the text for a view");
}

// Each broken table is refused before anything is built, with a message naming the control.
void BrokenTables()
{
    using Table = std::vector<form::ControlLayout>;
    const Table good(form::frmMainControls.begin(), form::frmMainControls.end());
    auto without = [&](ControlId id, int index) {
        Table t;
        std::copy_if(good.begin(), good.end(), std::back_inserter(t),
                     [&](const form::ControlLayout& c) { return !(c.id == id && c.index == index); });
        return t;
    };
    auto with = [&](form::ControlLayout extra) {
        Table t = good;
        t.push_back(extra);
        return t;
    };
    auto changed = [&](ControlId id, std::function<void(form::ControlLayout&)> change) {
        Table t = good;
        for (auto& c : t)
            if (c.id == id)
                change(c);
        return t;
    };
    const form::ControlLayout piece = good[3];
    struct Case {
        const char* what;
        Table table;
        std::string expected;
    };
    const Case cases[] = {
        {"a missing piece", without(ControlId::Label1, 2), "Label1(2) is missing"},
        {"a missing boat", without(ControlId::lblLodka, -1), "lblLodka is missing"},
        {"a missing help button", without(ControlId::cmdHelp, -1), "cmdHelp is missing"},
        {"a missing log", without(ControlId::Text1, -1), "Text1 is missing"},
        {"a missing line", without(ControlId::Line1, -1), "Line1 is missing"},
        {"an unknown control",
         with({static_cast<ControlId>(form::ControlIdCount), "Line3", -1, form::ControlKind::Line, 0, 0, 0, 10, u"", u"", ""}),
         "unknown control Line3"},
        {"a misnamed control", changed(ControlId::Line1, [](form::ControlLayout& c) { c.name = "Line3"; }),
         "Line1 is misnamed Line3"},
        {"a duplicate piece", with(piece), "Label1(5) appears twice"},
        {"a piece outside the array",
         changed(ControlId::Label1, [](form::ControlLayout& c) { if (c.index == 0) c.index = 6; }),
         "Label1(6) has an index outside its array"},
        {"a log of the wrong kind", changed(ControlId::Text1, [](form::ControlLayout& c) { c.kind = form::ControlKind::Picture; }),
         "Text1 is of the wrong kind"},
    };
    for (const Case& c : cases) {
        try {
            null::NullWindow window(c.table);
            Check(false, std::string(c.what) + ": the window was built");
        } catch (const form::LayoutError& error) {
            const std::string message = error.what();
            Check(message.find(c.expected) != std::string::npos && message.find('\n') == std::string::npos,
                  std::string(c.what) + ": the message was '" + message + "'");
        }
    }
}

void BoxStyles()
{
    bool shown = false;
    seam::SetMsgBoxHook([&](const seam::UString&, std::int16_t, const seam::UString&) { shown = true; });
    for (std::int16_t style : {0, 16, 48, 65}) {
        bool refused = false;
        try {
            seam::MsgBox(u"x", style, u"y");
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        Check(refused && !shown, "style " + std::to_string(style) + " was not refused");
        Check(!seam::BoxIsOpen(), "a refused box left the window deaf");
    }
    seam::MsgBox(u"x", seam::vbInformation, u"y");
    Check(shown && !seam::BoxIsOpen(), "the information box");
    seam::SetMsgBoxHook({});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: tst_form SCENARIO-TABLE\n";
        return 2;
    }
    std::ifstream table(argv[1]);
    const auto scenarios = testing::LoadScenarios(table);
    Check(scenarios.size() >= 3, "the scenario table holds " + std::to_string(scenarios.size()) + " scenarios");
    PlayScenarios(scenarios);
    Sentences();
    InputRule();
    BoatLook();
    DeafBehindTheBox();
    RunTimeError();
    LogBox();
    BrokenTables();
    BoxStyles();
    return testing::CheckSummary();
}
