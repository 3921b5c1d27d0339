// The wiring table of the window's events, the controls that the handlers reach by id, the rule
// that turns presses and releases into events, and the guard around every handler.
#include "form/Form.h"

#include "form/ButtonFeedback.h"
#include "form/HelpMessage.h"
#include "form/LayoutCheck.h"
#include "form/RunTimeError.h"

#include <stdexcept>
#include <utility>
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
    {ControlId::cmdHelp, Event::Click, [](Form& f, seam::PictureControl&, std::int16_t) { cmdHelp_Click(f); }},
    {ControlId::cmdHelp, Event::MouseDown, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseDown(c); }},
    {ControlId::cmdHelp, Event::MouseUp, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseUp(c); }},
};

// The second press of a double click raises the double-click event, which nothing handles:
// neither MouseDown nor Click, so a double click acts as one click.
bool SecondOfPair(int count)
{
    return count >= 2 && count % 2 == 0;
}

unsigned ButtonBit(MouseButton button)
{
    return 1u << static_cast<unsigned>(button);
}

// Counts a box as open for as long as it is shown, also when the box throws.
class OpenBox {
public:
    explicit OpenBox(int& open) : m_open(++open) {}
    ~OpenBox() { --m_open; }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    int& m_open;
};

} // namespace

Form::Form(FrontEnd& frontEnd, std::span<const ControlLayout> table)
    : m_frontEnd(&frontEnd)
    , m_table(table)
{
    CheckLayout(table);
}

Form::~Form() = default;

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
    m_puzzle = std::make_unique<logic::Puzzle>(*m_label1, *m_lblLodka, *m_text1, *this, m_narrator);
    Guarded([&] { m_puzzle->Form_Load(); });
}

void Form::MsgBox(const seam::UString& prompt, std::int16_t style, const seam::UString& title)
{
    if (style != seam::vbInformation)
        throw std::invalid_argument("unsupported message box style " + std::to_string(style));
    Tell();
    {
        const OpenBox open(m_openBoxes);
        m_frontEnd->ShowBox(prompt, title);
    }
    if (!BoxIsOpen())
        ForgetPointer();
}

void Form::Tell()
{
    for (const seam::UString& words : m_narrator.Take())
        m_frontEnd->Announce(words);
}

seam::PictureControl& Form::Control(const ControlLayout& entry) const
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
        m_narrator.Take();
        m_frontEnd->EndAfterError(seam::UString(RunTimeErrorPrompt), seam::UString(RunTimeErrorTitle), error.what(),
                                  RunTimeErrorStatus);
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
        seam::PictureControl& control = Control(entry);
        if (event == Event::Click && m_faultArmed && entry.id == m_fault) {
            m_faultArmed = false;
            control.setBorderStyle(2);
        }
        for (const Wire& wire : Wiring)
            if (wire.control == entry.id && wire.event == event)
                wire.handler(*this, control, entry.index);
        Tell();
    });
}

// While a message box is open, or after the game has ended, input reaches no handler and moves
// nothing; what the pointer held before a box is forgotten when it closes, so that a release
// after the box is no click, and no second press of a pair.
void Form::ButtonDown(const ControlLayout* entry, MouseButton button, int count)
{
    if (Deaf())
        return;
    if (m_held == 0 || std::exchange(m_lost, false)) {
        m_held = 0;
        m_grab = entry;
        m_leftPressed = false;
    }
    m_held |= ButtonBit(button);
    if (m_grab == nullptr || SecondOfPair(count))
        return;
    if (button == MouseButton::Left)
        m_leftPressed = true;
    Raise(Event::MouseDown, *m_grab);
}

void Form::ButtonDown(const ControlLayout* entry, MouseButton button, std::chrono::milliseconds at)
{
    if (Deaf())
        return;
    ButtonDown(entry, button, m_presses.Next(m_held == 0 ? entry : m_grab, button, at));
}

void Form::ButtonUp(MouseButton button, const ControlLayout* under)
{
    if (Deaf() || m_held == 0)
        return;
    const bool lost = std::exchange(m_lost, false);
    const ControlLayout* target = m_grab;
    const bool click = button == MouseButton::Left && m_leftPressed && under == target;
    if (button == MouseButton::Left)
        m_leftPressed = false;
    m_held &= ~ButtonBit(button);
    if (m_held == 0 || lost) {
        m_held = 0;
        m_grab = nullptr;
    }
    if (target == nullptr)
        return;
    Raise(Event::MouseUp, *target);
    if (click && !Deaf())
        Raise(Event::Click, *target);
}

void Form::TouchDown(const ControlLayout& entry)
{
    if (Deaf())
        return;
    m_touched = &entry;
    Raise(Event::MouseDown, entry);
}

void Form::TouchUp()
{
    const ControlLayout* touched = std::exchange(m_touched, nullptr);
    if (Deaf() || touched == nullptr)
        return;
    Raise(Event::MouseUp, *touched);
}

void Form::Tap(const ControlLayout& entry, int count)
{
    if (Deaf() || SecondOfPair(count))
        return;
    Raise(Event::Click, entry);
}

void Form::Tap(const ControlLayout& entry, std::chrono::milliseconds at)
{
    if (Deaf())
        return;
    Tap(entry, m_taps.Next(&entry, MouseButton::Left, at));
}

// The release may still come, and ends the pressed look; if it goes elsewhere, the next press
// starts afresh.
void Form::PressLost()
{
    m_leftPressed = false;
    m_lost = true;
}

void Form::ForgetPointer()
{
    m_lost = false;
    m_held = 0;
    m_grab = nullptr;
    m_leftPressed = false;
    m_touched = nullptr;
}

void Form::Activate(const ControlLayout& entry)
{
    if (Deaf())
        return;
    Raise(Event::Click, entry);
}

const ControlLayout* Form::HitTest(float x, float y) const
{
    for (const ControlLayout& entry : m_table) {
        const float left = entry.kind == ControlKind::Picture && m_puzzle ? Control(entry).Left() : entry.left;
        if (x >= left && x < left + entry.width && y >= entry.top && y < entry.top + entry.height)
            return &entry;
    }
    return nullptr;
}

int Form::Streak::Next(const ControlLayout* on, MouseButton with, std::chrono::milliseconds when)
{
    const bool inARow = count > 0 && on == entry && with == button && when - at < DoubleClickTime;
    *this = {on, with, when, inARow ? count + 1 : 1};
    return count;
}

} // namespace form
