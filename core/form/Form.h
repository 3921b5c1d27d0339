// The window as the game sees it: its controls by id, the raw input turned into its events, and
// the one place where a handler's run-time error ends the game.
#pragma once

#include "form/FrontEnd.h"
#include "form/Layout.h"
#include "form/Narrator.h"
#include "logic/Puzzle.h"
#include "seam/Controls.h"
#include "seam/MessageBox.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <span>

namespace form {

enum class MouseButton { Left, Right, Middle, Other };

// What front ends must do with it is told in form/FrontEnd.h; the rules show their boxes through
// the form, which hands them to the front end, and what each handler did is announced there.
class Form final : public seam::ModalBox {
public:
    // The front end does the form's duties for as long as the form lives.
    explicit Form(FrontEnd& frontEnd, std::span<const ControlLayout> table = frmMainControls);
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

    // The raw input of the window's controls, as the platform reports it; the form routes it.
    // A press names the control under the pointer (null for none: the ground, a part of the window
    // with no control). The first press while no button is held takes the pointer; every press and
    // release until all buttons are up goes to that control, wherever the pointer is, and a left
    // release clicks when it is over that control. `count` is the platform's count of quick presses
    // in a row (1 for a single press, 2 for the second press of a double click; a platform that only
    // flags the second press gives 2 for it and 1 otherwise); where the platform counts none, the
    // press gives its time on any steady clock and the form counts by DoubleClickTime.
    void ButtonDown(const ControlLayout* entry, MouseButton button, int count);
    void ButtonDown(const ControlLayout* entry, MouseButton button, std::chrono::milliseconds at);
    // `under` is the control under the pointer at the release, null for none.
    void ButtonUp(MouseButton button, const ControlLayout* under);
    // A finger or pen: the pressed look comes at once and lasts until it is lifted; the tap that
    // follows comes with the platform's count of taps in a row, or with its time.
    void TouchDown(const ControlLayout& entry);
    void TouchUp();
    void Tap(const ControlLayout& entry, int count);
    void Tap(const ControlLayout& entry, std::chrono::milliseconds at);
    // The window system took the pointer away between press and release: no click follows.
    void PressLost();
    // A click that comes without press and release: assistive technology, a script.
    void Activate(const ControlLayout& entry);

    // The front control at a point of the client area, in twips, with the picture controls where
    // they stand now; null where there is none. For a front end that draws the window itself.
    const ControlLayout* HitTest(float x, float y) const;

    // Two presses of one button on one control, or two taps, closer in time than this are a
    // double click where the platform counts none.
    static constexpr std::chrono::milliseconds DoubleClickTime{500};

    // True once a run-time error has ended the game; no event reaches a handler after it.
    bool Ended() const { return m_ended; }
    // True from the moment a box is shown until it has been closed, nested boxes included; the
    // window's input reaches no handler meanwhile.
    bool BoxIsOpen() const { return m_openBoxes > 0; }
    // The box the rules and the help button show, handed to the front end once what led to it
    // has been told.
    void MsgBox(const seam::UString& prompt, std::int16_t style, const seam::UString& title) override;

    logic::Puzzle& Puzzle() { return *m_puzzle; }
    const logic::Puzzle& Puzzle() const { return *m_puzzle; }
    const seam::ControlArray& Label1() const { return *m_label1; }
    seam::PictureControl& Control(const ControlLayout& entry) const;

    enum class Event { Click, MouseDown, MouseUp };

private:
    friend void ArmFault(Form& form, ControlId id);
    friend class BoxStandIn;

    // Presses of one button on one control, or taps, in a row, as the form counts them itself.
    struct Streak {
        const ControlLayout* entry = nullptr;
        MouseButton button = MouseButton::Left;
        std::chrono::milliseconds at{};
        int count = 0;

        int Next(const ControlLayout* on, MouseButton with, std::chrono::milliseconds when);
    };

    void Raise(Event event, const ControlLayout& entry);
    void Tell();
    // Input reaches no handler while a box is open or after the end.
    bool Deaf() const { return m_ended || BoxIsOpen(); }
    // What the pointer held is forgotten once a box has come between press and release; the count
    // of presses in a row goes on, as a platform's does.
    void ForgetPointer();
    // The one place that catches a handler's run-time error; a plain function, so that a build
    // which catches exceptions only where it is told to can name it.
    void Guarded(const std::function<void()>& handler);

    FrontEnd* m_frontEnd;
    std::span<const ControlLayout> m_table;
    std::array<seam::PictureControl*, PieceCount> m_pieces{};
    seam::PictureControl* m_lblLodka = nullptr;
    seam::PictureControl* m_cmdHelp = nullptr;
    seam::TextBox* m_text1 = nullptr;
    std::unique_ptr<seam::ControlArray> m_label1;
    std::unique_ptr<logic::Puzzle> m_puzzle;
    // The buttons held, one bit each, and the control that took the first of them (null: none).
    unsigned m_held = 0;
    const ControlLayout* m_grab = nullptr;
    // Whether the left button went down on m_grab as a press that a release over it makes a click.
    bool m_leftPressed = false;
    // The window system took the pointer away: the next release, wherever, ends what was held.
    bool m_lost = false;
    // The control a finger is on.
    const ControlLayout* m_touched = nullptr;
    Streak m_presses;
    Streak m_taps;
    bool m_ended = false;
    int m_openBoxes = 0;
    bool m_faultArmed = false;
    ControlId m_fault = ControlId::Text1;
    Narrator m_narrator;
};

} // namespace form
