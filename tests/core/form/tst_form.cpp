// The core on the null front end, without any toolkit: the shared scenarios played through raw
// input, the rule that turns presses, releases and taps into events, the window deaf while a box
// is open, the end after a run-time error, the log's text box, and broken layout tables refused.
#include "form/LayoutCheck.h"
#include "form/Placement.h"
#include "form/Spoken.h"
#include "form/TestSeams.h"
#include "logic/Banks.h"
#include "null/NullWindow.h"
#include "seam/LineBreaks.h"
#include "support/Check.h"
#include "support/FormPlay.h"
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
using testing::Click;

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

void PlayScenarios(const std::vector<testing::Scenario>& scenarios)
{
    for (const auto& scenario : scenarios) {
        null::NullWindow window;
        const std::vector<null::Shown>& shown = window.boxes;
        std::vector<seam::UString>& told = window.told;
        std::string where;
        const testing::ScenarioStep* step = nullptr;
        window.whileOpen = [&](const null::Shown& box) {
            const std::size_t k = shown.size() - 1;
            Check(k < step->boxes.size(), where + ": an unexpected box " + testing::Quoted(box.title));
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
        };
        std::size_t stepNumber = 0;
        for (const auto& s : scenario.steps) {
            where = scenario.name + " step " + std::to_string(++stepNumber);
            step = &s;
            window.boxes.clear();
            told.clear();
            const form::ControlLayout& entry
                = window.Form().Entry(testing::IdOf(s.target), s.target == testing::Target::Piece ? std::int16_t(s.index) : -1);
            if (s.hold) {
                window.Form().ButtonDown(&entry, MouseButton::Left, 1);
                CheckEqual(window.Picture(entry.id).BorderStyle(), std::int16_t(s.pressed ? 1 : 0),
                           where + ": the border while the button is held");
                window.Form().ButtonUp(MouseButton::Left, &entry);
            } else {
                Click(window, entry, s.doubleClick);
            }
            CheckEqual(Joined(told), Joined(s.told), where + ": told");
            CheckEqual(shown.size(), s.boxes.size(), where + ": the boxes shown");
            for (std::size_t k = 0; k < std::min(shown.size(), s.boxes.size()); ++k) {
                CheckEqual(shown[k].title, s.boxes[k].title, where + ": the title of box " + std::to_string(k));
                CheckEqual(shown[k].prompt, s.boxes[k].prompt, where + ": the prompt of box " + std::to_string(k));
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
//   dL1 a press of the left button (R right, M middle, O other) on the control with its count in
//   a row, dL@300 with no count but its time in milliseconds, dL1_ on no control,
//   uL+ its release over the control (uL- over none, uL> over the other of help and boat),
//   x the pointer taken away, T a finger down, t up, p1 its tap with the count of taps in a row
//   (p@300 with its time), a a click without press.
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
    {"released over another control", ControlId::cmdHelp, "dL1 uL>", "10", "00"},
    {"boat released over another control", ControlId::lblLodka, "dL1 uL>", "10", "00"},
    {"pressed on no control, then on it while held", ControlId::cmdHelp, "dR1_ dL1 uL+ uR+", "0000", "0000"},
    {"a press on no control ends with its release", ControlId::cmdHelp, "dR1_ uR+ dL1 uL+", "0010", "0001"},
    {"double click without a count", ControlId::cmdHelp, "dL@0 uL+ dL@499 uL+", "1000", "0111"},
    {"two clicks without a count", ControlId::cmdHelp, "dL@0 uL+ dL@500 uL+", "1010", "0112"},
    {"triple click without a count", ControlId::cmdHelp, "dL@0 uL+ dL@300 uL+ dL@600 uL+", "100010", "011112"},
    {"a right press between two left ones", ControlId::cmdHelp, "dL@0 uL+ dR@100 uR+ dL@200 uL+", "101010", "011112"},
    {"boat, double click without a count", ControlId::lblLodka, "dL@0 uL+ dL@100 uL+", "1000", "0111"},
    {"double tap without a count", ControlId::cmdHelp, "T t p@0 T t p@400", "100100", "001111"},
    {"two taps without a count", ControlId::cmdHelp, "T t p@0 T t p@900", "100100", "001112"},
};

MouseButton ButtonOf(char c)
{
    return c == 'L' ? MouseButton::Left : c == 'R' ? MouseButton::Right : c == 'M' ? MouseButton::Middle : MouseButton::Other;
}

void Apply(form::Form& form, const form::ControlLayout& entry, const std::string& fact)
{
    const form::ControlLayout& other = form.Entry(entry.id == ControlId::cmdHelp ? ControlId::lblLodka : ControlId::cmdHelp);
    // The count of a press or tap, or its time after an @.
    const bool timed = fact.find('@') != std::string::npos;
    auto number = [&] { return std::stoi(fact.substr(fact.find_first_of("0123456789"))); };
    auto time = [&] { return std::chrono::milliseconds(number()); };
    switch (fact.at(0)) {
    case 'd': {
        const form::ControlLayout* on = fact.back() == '_' ? nullptr : &entry;
        timed ? form.ButtonDown(on, ButtonOf(fact.at(1)), time()) : form.ButtonDown(on, ButtonOf(fact.at(1)), number());
        break;
    }
    case 'u': form.ButtonUp(ButtonOf(fact.at(1)), fact.at(2) == '+' ? &entry : fact.at(2) == '>' ? &other : nullptr); break;
    case 'x': form.PressLost(); break;
    case 'T': form.TouchDown(entry); break;
    case 't': form.TouchUp(); break;
    case 'p': timed ? form.Tap(entry, time()) : form.Tap(entry, number()); break;
    case 'a': form.Activate(entry); break;
    default: throw std::logic_error("no such input fact " + fact);
    }
}

void InputRule()
{
    for (const InputCase& c : InputCases) {
        null::NullWindow window;
        form::Form& form = window.Form();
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
            clicks += char('0' + (c.control == ControlId::cmdHelp ? int(window.boxes.size()) : form.Puzzle().MoveCount));
            if (c.control == ControlId::lblLodka && form.Puzzle().MoveCount > 0 && !form.Puzzle().IsSelected(3)) {
                // Mark the monster again where it now stands, so that the next press may show the look.
                Click(window, form.Entry(ControlId::Label1, 3), false);
            }
        }
        CheckEqual(borders, std::string(c.borders), std::string(c.what) + " (" + c.facts + "): the border after each fact");
        CheckEqual(clicks, std::string(c.clicks), std::string(c.what) + " (" + c.facts + "): the clicks after each fact");
        Check(window.endings.empty(), std::string(c.what) + ": the game ended");
    }
}

// The boat looks pressed only with a marked piece on its bank.
void BoatLook()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    const form::ControlLayout& boat = form.Entry(ControlId::lblLodka);
    form.ButtonDown(&boat, MouseButton::Right, 1);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(0), "the boat pressed with nothing marked");
    form.ButtonUp(MouseButton::Right, &boat);
    Click(window, form.Entry(ControlId::Label1, 0), false);
    form.ButtonDown(&boat, MouseButton::Middle, 1);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(1), "the boat pressed with a marked piece");
    form.ButtonUp(MouseButton::Middle, nullptr);
    CheckEqual(window.Picture(ControlId::lblLodka).BorderStyle(), std::int16_t(0), "the boat released");
}

// The front control at a point, in twips, with the boat and the pieces where they stand now; the
// lines, which have no width, are never hit, and the river lies over them.
void HitTest()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    auto at = [&](float x, float y) {
        const form::ControlLayout* hit = form.HitTest(x, y);
        return hit == nullptr ? std::string("none") : std::string(hit->name) + (hit->index >= 0 ? std::to_string(hit->index) : "");
    };
    const struct {
        float x, y;
        const char* expected;
    } before[] = {
        {100, 50, "lblLodka"}, {483.9f, 433.9f, "lblLodka"}, {484, 50, "none"}, {99.9f, 50, "none"},
        {120, 720, "Label10"}, {300, 3500, "Label15"}, {4100, 100, "cmdHelp"}, {1320, 100, "Image1"},
        {2900, 2000, "Image1"}, {60, 4100, "Text1"}, {1000, 1000, "none"}, {-1, -1, "none"},
    };
    for (const auto& c : before)
        CheckEqual(at(c.x, c.y), std::string(c.expected), "the control at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    Click(window, form.Entry(ControlId::Label1, 3), false);
    Click(window, form.Entry(ControlId::lblLodka), false);
    CheckEqual(at(200, 100), std::string("none"), "the boat's old place after the crossing");
    CheckEqual(at(3100, 100), std::string("lblLodka"), "the boat after the crossing");
    CheckEqual(at(3100, 2500), std::string("Label13"), "the monster after the crossing");
}

std::string Shown(const form::PixelRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

// Where each control is drawn at the layout's own scale and at 150 %: every length rounded on its
// own, half away from zero; a line one layout pixel across, at least one device pixel; the table
// drawn from its back.
void Placement()
{
    const form::Placement one;
    const form::Placement half(144, 96);
    auto entry = [](ControlId id) -> const form::ControlLayout& {
        for (const auto& c : form::frmMainControls)
            if (c.id == id && (c.index == -1 || c.index == 0))
                return c;
        throw std::logic_error("no such control");
    };
    const struct {
        const char* what;
        form::PixelRect got;
        const char* atOne;
        form::PixelRect gotHalf;
        const char* atHalf;
    } cases[] = {
        {"the client area", one.Client(), "0,0 371x446", half.Client(), "0,0 557x669"},
        {"the boat on the left bank", one.Of(entry(ControlId::lblLodka), 100), "8,4 32x32",
         half.Of(entry(ControlId::lblLodka), 100), "13,6 48x48"},
        {"the boat on the right bank", one.Of(entry(ControlId::lblLodka), 3000), "250,4 32x32",
         half.Of(entry(ControlId::lblLodka), 3000), "375,6 48x48"},
        {"the first piece in the layout", one.Of(entry(ControlId::Label1)), "10,60 32x32",
         half.Of(entry(ControlId::Label1)), "15,90 48x48"},
        {"the river", one.Of(entry(ControlId::Image1)), "110,0 136x340", half.Of(entry(ControlId::Image1)), "165,0 204x510"},
        {"the log", one.Of(entry(ControlId::Text1)), "4,340 361x101", half.Of(entry(ControlId::Text1)), "6,510 542x152"},
        {"Line2", one.Line(entry(ControlId::Line2)), "242,0 1x210", half.Line(entry(ControlId::Line2)), "363,0 2x315"},
        {"a line drawn from right to left",
         one.Line({ControlId::Line1, "Line1", -1, form::ControlKind::Line, 120, 24, -48, 0, u"", u"", ""}), "6,2 4x1",
         half.Line({ControlId::Line1, "Line1", -1, form::ControlKind::Line, 120, 24, -48, 0, u"", u"", ""}), "9,3 6x2"},
    };
    for (const auto& c : cases) {
        CheckEqual(Shown(c.got), std::string(c.atOne), std::string(c.what) + " at 100 %");
        CheckEqual(Shown(c.gotHalf), std::string(c.atHalf), std::string(c.what) + " at 150 %");
    }
    CheckEqual(half.Scaled(32), 48, "a 32-pixel icon at 150 %");
    CheckEqual(form::Placement(120, 96).Thickness(), 1, "one layout pixel at 125 %");
    const auto order = form::DrawingOrder(form::frmMainControls);
    std::string names;
    for (const form::ControlLayout* c : order)
        names += std::string(c->name) + (c->index >= 0 ? std::to_string(c->index) : "") + " ";
    CheckEqual(names, std::string("Line1 Line2 Image1 Label10 Label11 Label12 Label13 Label14 Label15 lblLodka cmdHelp Text1 "),
               "the drawing order, back to front");
}

// While a box is open every fact on every control is dropped, and a press made then is no press
// for a release after the box has closed.
void DeafBehindTheBox()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    const form::ControlLayout& help = form.Entry(ControlId::cmdHelp);
    window.whileOpen = [&](const null::Shown&) {
        for (const auto& entry : form.Table()) {
            if (entry.kind != form::ControlKind::Picture)
                continue;
            form.TouchDown(entry);
            form.Tap(entry, 1);
            form.Activate(entry);
            form.ButtonDown(&entry, MouseButton::Left, 1);
            CheckEqual(window.Picture(entry.id, entry.index).BorderStyle(), std::int16_t(0),
                       "a press behind the box on " + std::string(entry.name));
        }
    };
    form.ButtonDown(&help, MouseButton::Left, 1);
    form.ButtonUp(MouseButton::Left, &help);
    CheckEqual(window.boxes.size(), std::size_t(1), "boxes after one click on help, with presses behind it");
    form.ButtonUp(MouseButton::Left, &help);
    CheckEqual(window.boxes.size(), std::size_t(1), "boxes after the release of a press made behind the box");
    CheckEqual(Flags(Marks(window)), std::string("......"), "the marks after presses behind the box");
}

// A failing property access in a handler ends the game once, through the presenter, with the
// Russian words and the status; no event reaches a handler after it, and nothing is rethrown.
void RunTimeError()
{
    null::NullWindow window;
    form::Form& form = window.Form();
    form::ArmFault(form, ControlId::cmdHelp);
    try {
        Click(window, form.Entry(ControlId::cmdHelp), false);
    } catch (const std::exception& error) {
        Check(false, std::string("the error unwound out of the form: ") + error.what());
    }
    CheckEqual(window.endings.size(), std::size_t(1), "endings after the forced error");
    if (!window.endings.empty()) {
        const null::Shown& ended = window.endings.front();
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
    CheckEqual(window.boxes.size(), std::size_t(0), "boxes after the end");
    CheckEqual(window.Picture(ControlId::cmdHelp).BorderStyle(), std::int16_t(0), "the help button after the end");
    CheckEqual(window.endings.size(), std::size_t(1), "endings after more input");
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
    CheckEqual(seam::LinesForView(u"a\r\nb\rc\nd\u2028e\r\n"), seam::UString(u"a\nb\uFFFDc\uFFFDd\uFFFDe\n"),
               "the text for a view");
}

// What a view of the log is told, applied to a text of its own.
class RecordedView final : public form::LogView {
public:
    RecordedView(Breaks breaks, std::size_t batch) : form::LogView(breaks, batch), m_breaks(breaks) {}

    seam::UString shown;
    std::size_t drops = 0;
    std::size_t caret = 0;
    bool atEnd = false;

private:
    void ShowText(const seam::UString& text) override { shown = text; }
    void ShowAppended(const seam::UString& tail) override { shown += tail; }
    void DropLines(std::size_t lines, std::size_t length) override
    {
        const seam::UString gone = shown.substr(0, length);
        const auto breaks = m_breaks == Breaks::Lf ? std::size_t(std::count(gone.begin(), gone.end(), u'\n'))
                                                   : seam::CountLineBreaks(gone);
        Check(breaks == lines && !gone.empty() && gone.back() == u'\n', "the lines dropped are not the length dropped");
        shown.erase(0, length);
        ++drops;
    }
    void ShowCaret(std::size_t position, bool end) override
    {
        caret = position;
        atEnd = end;
    }

    Breaks m_breaks;
};

// The Text's last `lines` lines, parted as the view parts them.
seam::UString LastLines(const seam::UString& text, std::size_t lines, form::LogView::Breaks breaks)
{
    const std::size_t all = seam::CountLineBreaks(text) + 1;
    const seam::UString tail = text.substr(all > lines ? seam::SkipLineBreaks(text, 0, all - lines) : 0);
    return breaks == form::LogView::Breaks::Lf ? seam::LinesForView(tail) : tail;
}

// The view of the log: the Text's last thousand lines (the caret's empty line among them), a
// batch more before they are dropped from its top at once, positions of the Text shown where
// the view has them, and the view's own line breaks.
void LogWindow()
{
    using Breaks = form::LogView::Breaks;
    const auto kept = std::size_t(form::LogView::KeptLines);
    for (const auto& [breaks, batch] : {std::pair{Breaks::Lf, std::size_t(1)}, std::pair{Breaks::CrLf, std::size_t(100)}}) {
        const std::string where = breaks == Breaks::Lf ? "a view parted at LF" : "a view parted at CR LF";
        RecordedView view(breaks, batch);
        std::size_t most = 0;
        for (int n = 1; n <= 2500; ++n) {
            view.AppendText(u"line " + seam::DecimalText(std::int16_t(n)) + seam::CrLf);
            const std::size_t lines = std::size_t(std::count(view.shown.begin(), view.shown.end(), u'\n')) + 1;
            most = std::max(most, lines);
            if (lines < std::min(std::size_t(n) + 1, kept) || lines >= kept + batch
                || view.shown != LastLines(view.Text(), lines, breaks)) {
                Check(false, where + ": after " + std::to_string(n) + " lines the view shows " + std::to_string(lines)
                                 + " lines, or not the last ones");
                break;
            }
        }
        CheckEqual(most, kept + batch - 1, where + ": the most lines the view held");
        CheckEqual(view.drops, (2501 - kept) / batch, where + ": the drops");
        // Positions of the Text where the view has them; one in the dropped lines at its start.
        const seam::UString& text = view.Text();
        const std::size_t lines = std::size_t(std::count(view.shown.begin(), view.shown.end(), u'\n')) + 1;
        const std::size_t viewStart = text.size() - LastLines(text, lines, Breaks::CrLf).size();
        for (const std::size_t at : {viewStart, viewStart + 3, viewStart + 11, text.size() - 2}) {
            view.setSelStart(std::int32_t(at));
            const seam::UString rest = breaks == Breaks::Lf ? seam::LinesForView(text.substr(at)) : text.substr(at);
            Check(view.shown.substr(view.caret) == rest && !view.atEnd, where + ": the caret at " + std::to_string(at));
        }
        view.setSelStart(2);
        CheckEqual(view.caret, std::size_t(0), where + ": a caret in the dropped lines");
        view.setSelStart(std::int32_t(text.size()));
        Check(view.atEnd && view.caret == view.shown.size(), where + ": the caret at the end");
        // A new Text shows its last lines at once.
        seam::UString fresh;
        for (int n = 0; n < 1200; ++n)
            fresh += u"x\r\n";
        view.setText(fresh);
        CheckEqual(view.shown, LastLines(fresh, kept, breaks), where + ": a new Text");
    }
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
        {"a slanting line", changed(ControlId::Line2, [](form::ControlLayout& c) { c.width = 10; }),
         "Line2 is neither horizontal nor vertical"},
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
    null::NullWindow window;
    form::Form& form = window.Form();
    for (std::int16_t style : {0, 16, 48, 65}) {
        bool refused = false;
        try {
            form.MsgBox(u"x", style, u"y");
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        Check(refused && window.boxes.empty(), "style " + std::to_string(style) + " was not refused");
        Check(!form.BoxIsOpen(), "a refused box left the window deaf");
    }
    bool openWhileShown = false;
    window.whileOpen = [&](const null::Shown&) { openWhileShown = form.BoxIsOpen(); };
    form.MsgBox(u"x", seam::vbInformation, u"y");
    Check(window.boxes.size() == 1 && openWhileShown && !form.BoxIsOpen(), "the information box");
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
    HitTest();
    Placement();
    DeafBehindTheBox();
    RunTimeError();
    LogBox();
    LogWindow();
    BrokenTables();
    BoxStyles();
    return testing::CheckSummary();
}
