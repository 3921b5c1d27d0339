// The wiring table of the window's events, the controls that the handlers reach by id, the rule
// that turns presses and releases into events, and the guard around every handler.
#include "form/Form.h"

#include "form/ButtonFeedback.h"
#include "form/HelpMessage.h"
#include "form/LayoutCheck.h"
#include "form/RunTimeError.h"
#include "seam/MessageBox.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace form {
namespace {

using Event = Form::Event;

struct Wire {
    ControlId control;
    Event event;
    void (*handler)(Form& form, seam::PictureControl& control, std::int16_t index);
};

// Every event that has a handler; any other event of any control is not handled.
constexpr Wire Wiring[] = {
    {ControlId::Label1, Event::Click, [](Form& f, seam::PictureControl&, std::int16_t i) { f.Puzzle().Label1_Click(i); }},
    {ControlId::lblLodka, Event::Click, [](Form& f, seam::PictureControl&, std::int16_t) { f.Puzzle().lblLodka_Click(); }},
    {ControlId::lblLodka, Event::MouseDown,
     [](Form& f, seam::PictureControl& c, std::int16_t) { lblLodka_MouseDown(f.Puzzle(), f.Label1(), c); }},
    {ControlId::lblLodka, Event::MouseUp, [](Form&, seam::PictureControl& c, std::int16_t) { lblLodka_MouseUp(c); }},
    {ControlId::cmdHelp, Event::Click, [](Form&, seam::PictureControl&, std::int16_t) { cmdHelp_Click(); }},
    {ControlId::cmdHelp, Event::MouseDown, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseDown(c); }},
    {ControlId::cmdHelp, Event::MouseUp, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseUp(c); }},
};

// The second press of a double click raises the double-click event, which nothing handles:
// neither MouseDown nor Click, so a double click acts as one click.
bool SecondOfPair(int count)
{
    return count >= 2 && count % 2 == 0;
}

std::vector<Form*>& LoadedForms()
{
    static std::vector<Form*> forms;
    return forms;
}

} // namespace

Form::Form(std::span<const ControlLayout> table)
    : m_table(table)
{
    CheckLayout(table);
}

Form::~Form()
{
    std::erase(LoadedForms(), this);
}

const ControlLayout& Form::Entry(ControlId id, std::int16_t index) const
{
    for (const ControlLayout& entry : m_table)
        if (entry.id == id && entry.index == index)
            return entry;
    throw std::out_of_range("no control " + std::to_string(static_cast<int>(id)) + " in the layout");
}

void Form::Attach(const ControlLayout& entry, seam::PictureControl& control)
{
    switch (entry.id) {
    case ControlId::Label1: m_pieces.at(static_cast<std::size_t>(entry.index)) = &control; break;
    case ControlId::lblLodka: m_lblLodka = &control; break;
    case ControlId::cmdHelp: m_cmdHelp = &control; break;
    default: break;
    }
}

void Form::Attach(const ControlLayout& entry, seam::TextBox& control)
{
    if (entry.id == ControlId::Text1)
        m_text1 = &control;
}

void Form::Load()
{
    // The table has been checked, so a control missing here is one the front end did not attach.
    for (std::size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i] == nullptr)
            throw LayoutError("the front end did not attach Label1(" + std::to_string(i) + ")");
    if (m_lblLodka == nullptr || m_cmdHelp == nullptr || m_text1 == nullptr)
        throw LayoutError("the front end did not attach lblLodka, cmdHelp and Text1");
    m_label1 = std::make_unique<seam::ControlArray>(
        std::vector<seam::PictureControl*>(m_pieces.begin(), m_pieces.end()));
    m_puzzle = std::make_unique<logic::Puzzle>(*m_label1, *m_lblLodka, *m_text1);
    Guarded([&] { m_puzzle->Form_Load(); });
    m_announcer = std::make_unique<Announcer>(*m_label1, *m_puzzle, *m_text1);
    // A box belongs to the handler running, and that is on the window loaded last that still
    // exists (tests build several windows one after another).
    if (LoadedForms().empty())
        seam::SetBoxOpeningListener([] {
            if (!LoadedForms().empty())
                LoadedForms().back()->m_announcer->BoxOpening();
        });
    LoadedForms().push_back(this);
}

seam::PictureControl& Form::Picture(const ControlLayout& entry) const
{
    seam::PictureControl* control = nullptr;
    switch (entry.id) {
    case ControlId::Label1: control = m_pieces.at(static_cast<std::size_t>(entry.index)); break;
    case ControlId::lblLodka: control = m_lblLodka; break;
    case ControlId::cmdHelp: control = m_cmdHelp; break;
    default: break;
    }
    if (control == nullptr)
        throw std::invalid_argument("control " + std::string(entry.name) + " is no attached picture control");
    return *control;
}

// A run-time error in a handler ends the game here, for every front end alike: it must not
// unwind through the window system's frames that delivered the event.
void Form::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        m_ended = true;
        RunTimeError(error.what());
    }
}

void Form::Raise(Event event, const ControlLayout& entry)
{
    if (!m_puzzle)
        throw std::logic_error("an event came before the window's Load");
    // The river, the lines and the log raise no event of the game's.
    if (entry.kind != ControlKind::Picture)
        return;
    Guarded([&] {
        seam::PictureControl& control = Picture(entry);
        if (event == Event::Click && m_faultArmed && entry.id == m_fault) {
            m_faultArmed = false;
            control.setBorderStyle(2);
        }
        for (const Wire& wire : Wiring)
            if (wire.control == entry.id && wire.event == event)
                wire.handler(*this, control, entry.index);
        m_announcer->Flush();
    });
}

// While a message box is open, or after the game has ended, input reaches no handler; a press
// made then is no press, so that its release after the box has closed is no click either.
void Form::ButtonDown(const ControlLayout& entry, MouseButton button, int count)
{
    if (m_ended || seam::BoxIsOpen()) {
        m_pressed = nullptr;
        return;
    }
    if (SecondOfPair(count))
        return;
    if (button == MouseButton::Left)
        m_pressed = &entry;
    Raise(Event::MouseDown, entry);
}

void Form::ButtonUp(const ControlLayout& entry, MouseButton button, bool over)
{
    const bool click = button == MouseButton::Left && m_pressed == &entry && over;
    if (button == MouseButton::Left)
        m_pressed = nullptr;
    if (m_ended || seam::BoxIsOpen())
        return;
    Raise(Event::MouseUp, entry);
    if (click && !m_ended)
        Raise(Event::Click, entry);
}

void Form::TouchDown(const ControlLayout& entry)
{
    if (m_ended || seam::BoxIsOpen())
        return;
    Raise(Event::MouseDown, entry);
}

void Form::TouchUp(const ControlLayout& entry)
{
    if (m_ended || seam::BoxIsOpen())
        return;
    Raise(Event::MouseUp, entry);
}

void Form::Tap(const ControlLayout& entry, int count)
{
    if (m_ended || seam::BoxIsOpen() || SecondOfPair(count))
        return;
    Raise(Event::Click, entry);
}

void Form::PressLost()
{
    m_pressed = nullptr;
}

void Form::Activate(const ControlLayout& entry)
{
    if (m_ended || seam::BoxIsOpen())
        return;
    Raise(Event::Click, entry);
}

} // namespace form
