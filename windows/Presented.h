// What a screen reader is shown of one control of the window, read afresh at every question.
#pragma once

#include <windows.h>

#include <string>

namespace windows {

class ControlAccess;

class Presented {
public:
    // A piece is a check box; the boat a toggle button whose pressed look is its state; help a
    // push button; the announcer a line of text whose changes are spoken.
    enum class Kind { CheckBox, ToggleButton, PushButton, LiveText };

    Presented() = default;
    Presented(const Presented&) = delete;
    Presented& operator=(const Presented&) = delete;
    virtual ~Presented();
    virtual HWND Window() const = 0;
    virtual Kind Role() const = 0;
    virtual std::wstring Name() const = 0;
    // Empty where there is none.
    virtual std::wstring Description() const = 0;
    // Checked for a check box, pressed for a button.
    virtual bool On() const = 0;
    // One click of the control, once the caller has had its answer; does nothing while the
    // control is unavailable.
    virtual void Press() = 0;
    // A line of text keeps each sentence it told under its own number, so that a reader who
    // comes to an event late still reads that event's words.
    virtual std::wstring Told(long) const { return {}; }

protected:
    // The control's accessible object, made when a client first asks for it.
    ControlAccess& Access();
    // What the window answers to WM_GETOBJECT.
    LRESULT AnswerGetObject(WPARAM wParam, LPARAM lParam);
    // A reader may keep the object past the control: a control detaches it before its window
    // goes, from then on the object answers "not available".
    void DetachAccess();

private:
    ControlAccess* m_access = nullptr;
};

} // namespace windows
