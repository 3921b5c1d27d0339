// The wiring table of the window's events, and the controls that the handlers reach by name.
#include "form/Form.h"

#include "form/ButtonFeedback.h"
#include "form/HelpMessage.h"
#include "form/LayoutCheck.h"
#include "seam/MessageBox.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace form {
namespace {

using Event = Form::Event;

struct Wire {
    std::string_view control;
    Event event;
    void (*handler)(Form& form, seam::PictureControl& control, std::int16_t index);
};

// Every event that has a handler; any other event of any control is not handled.
constexpr Wire Wiring[] = {
    {"Label1", Event::Click, [](Form& f, seam::PictureControl&, std::int16_t i) { f.Puzzle().Label1_Click(i); }},
    {"lblLodka", Event::Click, [](Form& f, seam::PictureControl&, std::int16_t) { f.Puzzle().lblLodka_Click(); }},
    {"lblLodka", Event::MouseDown,
     [](Form& f, seam::PictureControl& c, std::int16_t) { lblLodka_MouseDown(f.Puzzle(), f.Label1(), c); }},
    {"lblLodka", Event::MouseUp, [](Form&, seam::PictureControl& c, std::int16_t) { lblLodka_MouseUp(c); }},
    {"cmdHelp", Event::Click, [](Form&, seam::PictureControl&, std::int16_t) { cmdHelp_Click(); }},
    {"cmdHelp", Event::MouseDown, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseDown(c); }},
    {"cmdHelp", Event::MouseUp, [](Form&, seam::PictureControl& c, std::int16_t) { cmdHelp_MouseUp(c); }},
};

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

void Form::Attach(const ControlLayout& entry, seam::PictureControl& control)
{
    if (entry.name == "Label1")
        m_pieces.at(static_cast<std::size_t>(entry.index)) = &control;
    else if (entry.name == "lblLodka")
        m_lblLodka = &control;
    else if (entry.name == "cmdHelp")
        m_cmdHelp = &control;
}

void Form::Attach(const ControlLayout& entry, seam::TextBox& control)
{
    if (entry.name == "Text1")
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
    m_puzzle->Form_Load();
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

seam::PictureControl* Form::ControlOf(const ControlLayout& entry) const
{
    if (entry.name == "Label1")
        return m_pieces.at(static_cast<std::size_t>(entry.index));
    if (entry.name == "lblLodka")
        return m_lblLodka;
    if (entry.name == "cmdHelp")
        return m_cmdHelp;
    return nullptr;
}

void Form::Raise(Event event, const ControlLayout& entry)
{
    if (seam::BoxIsOpen())
        return;
    if (!m_puzzle)
        throw std::logic_error("an event came before the window's Load");
    for (const Wire& wire : Wiring)
        if (wire.control == entry.name && wire.event == event)
            wire.handler(*this, *ControlOf(entry), entry.index);
    m_announcer->Flush();
}

void Form::Click(const ControlLayout& entry)
{
    Raise(Event::Click, entry);
}

void Form::MouseDown(const ControlLayout& entry)
{
    Raise(Event::MouseDown, entry);
}

void Form::MouseUp(const ControlLayout& entry)
{
    Raise(Event::MouseUp, entry);
}

} // namespace form
