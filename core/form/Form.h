// The window as the game sees it: its controls found by their layout names, and its events.
#pragma once

#include "form/Announcer.h"
#include "form/Layout.h"
#include "logic/Puzzle.h"
#include "seam/Controls.h"

#include <array>
#include <memory>
#include <span>

namespace form {

// A front end checks the table through the constructor, builds a control for each entry, attaches
// those the handlers reach, calls Load, and hands every mouse event of a picture control to
// Click, MouseDown and MouseUp with that control's entry. What each handler changes is
// announced through the seam.
class Form {
public:
    explicit Form(std::span<const ControlLayout> table = frmMainControls);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::span<const ControlLayout> Table() const { return m_table; }

    void Attach(const ControlLayout& entry, seam::PictureControl& control);
    void Attach(const ControlLayout& entry, seam::TextBox& control);

    // The window's Load event, once all is attached: the piece array is built and the game starts.
    void Load();

    // While a message box is open no handler runs, whatever the event came from.
    void Click(const ControlLayout& entry);
    void MouseDown(const ControlLayout& entry);
    void MouseUp(const ControlLayout& entry);

    logic::Puzzle& Puzzle() { return *m_puzzle; }
    const logic::Puzzle& Puzzle() const { return *m_puzzle; }
    const seam::ControlArray& Label1() const { return *m_label1; }

    enum class Event { Click, MouseDown, MouseUp };

private:
    void Raise(Event event, const ControlLayout& entry);
    seam::PictureControl* ControlOf(const ControlLayout& entry) const;

    std::span<const ControlLayout> m_table;
    std::array<seam::PictureControl*, PieceCount> m_pieces{};
    seam::PictureControl* m_lblLodka = nullptr;
    seam::PictureControl* m_cmdHelp = nullptr;
    seam::TextBox* m_text1 = nullptr;
    std::unique_ptr<seam::ControlArray> m_label1;
    std::unique_ptr<logic::Puzzle> m_puzzle;
    std::unique_ptr<Announcer> m_announcer;
};

} // namespace form
