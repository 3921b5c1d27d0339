// The window as the game sees it: its controls by id, the raw input turned into its events, and
// the one place where a handler's run-time error ends the game.
#pragma once

#include "form/Announcer.h"
#include "form/Layout.h"
#include "logic/Puzzle.h"
#include "seam/Controls.h"

#include <array>
#include <functional>
#include <memory>
#include <span>

namespace form {

enum class MouseButton { Left, Right, Middle, Other };

// What front ends must do with it is told in form/FrontEnd.h; what each handler changes is
// announced through the seam.
class Form {
public:
    explicit Form(std::span<const ControlLayout> table = frmMainControls);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    std::span<const ControlLayout> Table() const { return m_table; }
    // The entry of a control; throws std::out_of_range for one the table lacks.
    const ControlLayout& Entry(ControlId id, std::int16_t index = -1) const;

    void Attach(const ControlLayout& entry, seam::PictureControl& control);
    void Attach(const ControlLayout& entry, seam::TextBox& control);

    // The window's Load event, once all is attached: the piece array is built and the game starts.
    void Load();

    // Raw input on a picture control. `count` is the platform's count of quick presses in a row
    // (1 for a single press, 2 for the second press of a double click); a front end whose platform
    // only flags the second press passes 2 for it and 1 otherwise. `over` tells whether a release
    // is over the control that took the press; releases go to that control wherever they are.
    void ButtonDown(const ControlLayout& entry, MouseButton button, int count);
    void ButtonUp(const ControlLayout& entry, MouseButton button, bool over);
    // A finger or pen: the pressed look comes at once and lasts while it is held; the tap that
    // follows comes with the platform's count of taps in a row.
    void TouchDown(const ControlLayout& entry);
    void TouchUp(const ControlLayout& entry);
    void Tap(const ControlLayout& entry, int count);
    // The window system took the pointer away between press and release: no click follows.
    void PressLost();
    // A click that comes without press and release: assistive technology, a script.
    void Activate(const ControlLayout& entry);

    // True once a run-time error has ended the game; no event reaches a handler after it.
    bool Ended() const { return m_ended; }
    // A test seam: the next Click of the control makes a failing property access, a BorderStyle
    // that no picture control takes, so that a front end's end can be watched.
    void ArmFault(ControlId id) { m_fault = id; m_faultArmed = true; }

    logic::Puzzle& Puzzle() { return *m_puzzle; }
    const logic::Puzzle& Puzzle() const { return *m_puzzle; }
    const seam::ControlArray& Label1() const { return *m_label1; }
    seam::PictureControl& Picture(const ControlLayout& entry) const;

    enum class Event { Click, MouseDown, MouseUp };

private:
    void Raise(Event event, const ControlLayout& entry);
    // The one place that catches a handler's run-time error; a plain function, so that a build
    // which catches exceptions only where it is told to can name it.
    void Guarded(const std::function<void()>& handler);

    std::span<const ControlLayout> m_table;
    std::array<seam::PictureControl*, PieceCount> m_pieces{};
    seam::PictureControl* m_lblLodka = nullptr;
    seam::PictureControl* m_cmdHelp = nullptr;
    seam::TextBox* m_text1 = nullptr;
    std::unique_ptr<seam::ControlArray> m_label1;
    std::unique_ptr<logic::Puzzle> m_puzzle;
    // The control whose left press becomes a click if it is released over it.
    const ControlLayout* m_pressed = nullptr;
    bool m_ended = false;
    bool m_faultArmed = false;
    ControlId m_fault = ControlId::Text1;
    std::unique_ptr<Announcer> m_announcer;
};

} // namespace form
