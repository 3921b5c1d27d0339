// The core without any toolkit: the form on plain controls plays the shared scenarios and tells
// each change in words, stays deaf while a box is open, and refuses broken layout tables and
// unknown box styles by name.
#include "form/Form.h"
#include "form/LayoutCheck.h"
#include "form/Spoken.h"
#include "logic/Banks.h"
#include "seam/Announcement.h"
#include "seam/MessageBox.h"
#include "support/Check.h"
#include "support/ScenarioTable.h"
#include "support/Utf8.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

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

// Each sentence told, in brackets, so that two told as one show.
std::string Joined(const std::vector<seam::UString>& texts)
{
    seam::UString out;
    for (const auto& text : texts)
        out += u"[" + text + u"]";
    return testing::Quoted(out);
}

class Picture : public seam::PictureControl {
public:
    Picture(const form::ControlLayout& entry)
        : m_left(entry.left), m_tag(entry.tag), m_tip(entry.toolTipText) {}
    float Left() const override { return m_left; }
    void setLeft(float twips) override { m_left = twips; }
    std::int16_t BorderStyle() const override { return m_border; }
    void setBorderStyle(std::int16_t style) override
    {
        if (style != 0 && style != 1)
            throw std::invalid_argument("BorderStyle " + std::to_string(style));
        m_border = style;
    }
    const seam::UString& Tag() const override { return m_tag; }
    const seam::UString& ToolTipText() const override { return m_tip; }

private:
    float m_left;
    std::int16_t m_border = 0;
    seam::UString m_tag;
    seam::UString m_tip;
};

class Log : public seam::TextBox {
public:
    const seam::UString& Text() const override { return m_text; }
    void setText(const seam::UString& text) override { m_text = text; }
    void AppendText(const seam::UString& tail) override { m_text += tail; }
    std::int32_t SelStart() const override { return m_selStart; }
    void setSelStart(std::int32_t position) override { m_selStart = position; }

private:
    seam::UString m_text;
    std::int32_t m_selStart = 0;
};

// A window built the way every front end builds it: one control per entry of the table.
struct Window {
    explicit Window(std::span<const form::ControlLayout> table = form::frmMainControls)
        : form(table)
    {
        for (const auto& entry : form.Table()) {
            if (entry.kind == form::ControlKind::Picture) {
                pictures.push_back(std::make_unique<Picture>(entry));
                form.Attach(entry, *pictures.back());
            } else if (entry.kind == form::ControlKind::TextBox) {
                form.Attach(entry, text);
            }
        }
        form.Load();
    }

    const form::ControlLayout& Entry(std::string_view name, int index = -1) const
    {
        for (const auto& entry : form.Table())
            if (entry.name == name && entry.index == index)
                return entry;
        throw std::logic_error("no such control");
    }

    // A press and release of the left button, as the front ends report a click.
    void Click(const form::ControlLayout& entry, bool twice)
    {
        form.MouseDown(entry);
        form.MouseUp(entry);
        form.Click(entry);
        if (twice) {
            // The second press of a double click is a double click event, which nothing handles.
            form.MouseUp(entry);
        }
    }

    std::array<bool, 6> Marks() const
    {
        std::array<bool, 6> marks{};
        for (int i = 0; i < 6; ++i)
            marks[std::size_t(i)] = form.Label1()(std::int16_t(i)).BorderStyle() == 1;
        return marks;
    }

    form::Form form;
    std::vector<std::unique_ptr<Picture>> pictures;
    Log text;
};

const Picture& ControlOf(const Window& window, std::string_view name)
{
    const auto& table = window.form.Table();
    std::size_t k = 0;
    for (const auto& entry : table) {
        if (entry.kind != form::ControlKind::Picture)
            continue;
        if (entry.name == name)
            return *window.pictures[k];
        ++k;
    }
    throw std::logic_error("no such control");
}

const form::ControlLayout& EntryOf(const Window& window, const testing::ScenarioStep& step)
{
    using testing::Target;
    switch (step.target) {
    case Target::Piece: return window.Entry("Label1", step.index);
    case Target::Boat: return window.Entry("lblLodka");
    case Target::Help: return window.Entry("cmdHelp");
    case Target::River: return window.Entry("Image1");
    case Target::Log: return window.Entry("Text1");
    }
    throw std::logic_error("no such target");
}

void PlayScenarios(const std::vector<testing::Scenario>& scenarios)
{
    for (const auto& scenario : scenarios) {
        Window window;
        std::vector<std::pair<seam::UString, seam::UString>> shown;
        std::size_t stepNumber = 0;
        const testing::ScenarioStep* step = nullptr;
        std::vector<seam::UString> told;
        seam::SetAnnouncementPresenter([&](const seam::UString& words) { told.push_back(words); });
        seam::SetMsgBoxHook([&](const seam::UString& prompt, std::int16_t, const seam::UString& title) {
            const std::string where = scenario.name + " step " + std::to_string(stepNumber);
            const std::size_t k = shown.size();
            shown.emplace_back(title, prompt);
            Check(k < step->boxes.size(), where + ": an unexpected box " + testing::Quoted(title));
            if (k >= step->boxes.size())
                return;
            Check(told == step->boxes[k].toldBefore, where + ": told before the box: " + Joined(told));
            told.clear();
            CheckEqual(window.text.Text(), step->boxes[k].logWhileOpen, where + ": the log while the box is open");
            CheckEqual(Flags(window.Marks()), Flags(step->boxes[k].markedWhileOpen), where + ": the marks while the box is open");
            // The window is deaf while the box is open: clicks anywhere change nothing.
            const seam::UString log = window.text.Text();
            const auto marks = window.Marks();
            const auto moves = window.form.Puzzle().MoveCount;
            for (const auto& entry : window.form.Table())
                window.Click(entry, false);
            Check(window.text.Text() == log && window.Marks() == marks && window.form.Puzzle().MoveCount == moves,
                  where + ": a click behind the open box was handled");
        });
        for (const auto& s : scenario.steps) {
            ++stepNumber;
            step = &s;
            shown.clear();
            told.clear();
            window.Click(EntryOf(window, s), s.doubleClick);
            const std::string where = scenario.name + " step " + std::to_string(stepNumber);
            Check(told == s.told, where + ": told " + Joined(told));
            CheckEqual(shown.size(), s.boxes.size(), where + ": the boxes shown");
            for (std::size_t k = 0; k < std::min(shown.size(), s.boxes.size()); ++k) {
                CheckEqual(shown[k].first, s.boxes[k].title, where + ": the title of box " + std::to_string(k));
                CheckEqual(shown[k].second, s.boxes[k].prompt, where + ": the prompt of box " + std::to_string(k));
            }
            CheckEqual(window.text.Text(), s.log, where + ": the log");
            CheckEqual(Flags(window.Marks()), Flags(s.marked), where + ": the marks");
            std::array<bool, 6> right{};
            for (int i = 0; i < 6; ++i)
                right[std::size_t(i)] = window.form.Label1()(std::int16_t(i)).Left() == logic::RightBank;
            CheckEqual(Flags(right), Flags(s.right), where + ": the pieces on the right bank");
            Check((window.form.Puzzle().BoatLeft == logic::RightBank) == s.boatRight, where + ": the boat's bank");
            // The pressed look lasts only while the button is held.
            for (std::string_view button : {"lblLodka", "cmdHelp"})
                Check(ControlOf(window, button).BorderStyle() == 0, where + ": " + std::string(button) + " looks pressed");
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
    Window window;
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
        {form::PlaceWords(window.form.Label1()(2)), u"Ниэла Дорвик, левый берег"},
    };
    for (const auto& c : cases) {
        CheckEqual(c.got, c.expected, "a sentence");
        Check(c.got.find_first_of(u":-<>&") == seam::UString::npos, "punctuation in " + testing::Quoted(c.got));
    }
}

// Each broken table is refused before anything is built, with a message naming the control.
void BrokenTables()
{
    using Table = std::vector<form::ControlLayout>;
    const Table good(form::frmMainControls.begin(), form::frmMainControls.end());
    auto without = [&](std::string_view name, int index) {
        Table t;
        std::copy_if(good.begin(), good.end(), std::back_inserter(t),
                     [&](const form::ControlLayout& c) { return !(c.name == name && c.index == index); });
        return t;
    };
    auto with = [&](form::ControlLayout extra) {
        Table t = good;
        t.push_back(extra);
        return t;
    };
    auto changed = [&](std::string_view name, std::function<void(form::ControlLayout&)> change) {
        Table t = good;
        for (auto& c : t)
            if (c.name == name)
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
        {"a missing piece", without("Label1", 2), "Label1(2) is missing"},
        {"a missing boat", without("lblLodka", -1), "lblLodka is missing"},
        {"a missing help button", without("cmdHelp", -1), "cmdHelp is missing"},
        {"a missing log", without("Text1", -1), "Text1 is missing"},
        {"a missing line", without("Line1", -1), "Line1 is missing"},
        {"an unknown control", with({"Line3", -1, form::ControlKind::Line, 0, 0, 0, 10, u"", u"", ""}),
         "unknown control Line3"},
        {"a duplicate piece", with(piece), "Label1(5) appears twice"},
        {"a piece outside the array",
         changed("Label1", [](form::ControlLayout& c) { if (c.index == 0) c.index = 6; }),
         "Label1(6) has an index outside its array"},
        {"a log of the wrong kind", changed("Text1", [](form::ControlLayout& c) { c.kind = form::ControlKind::Picture; }),
         "Text1 is of the wrong kind"},
    };
    for (const Case& c : cases) {
        try {
            Window window(c.table);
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
    BrokenTables();
    BoxStyles();
    return testing::CheckSummary();
}
