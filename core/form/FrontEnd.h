// The contract between the core and a front end: the duties a front end does for the form, and
// what it may call. null/NullWindow.h keeps it with nothing shown, the example for a new one.
#pragma once

#include "seam/UString.h"

#include <string>

namespace form {

// What the form asks of the front end that it is handed when it is made. Every duty is called on
// the window's one thread, from inside a handler; the prompt comes first, then the title.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // The modal information box (one OK button); returns once the player has closed it, and the
    // handler goes on. Lines are parted by CR LF (seam::LinesForView for a view that parts at LF).
    virtual void ShowBox(const seam::UString& prompt, const seam::UString& title) = 0;
    // The end after a run-time error: the error box, then the program ends with `status`; returns
    // only where no program can end (a web page), and no event reaches a handler after it.
    // `detail` is the failure in English for a log or console, never shown to the player.
    virtual void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                               int status) = 0;
    // One sentence for a screen reader, said politely after those before it and never merged
    // with the next; returns at once, without waiting for it to be spoken.
    virtual void Announce(const seam::UString& words) = 0;
};

// A front end also
// - makes the window of form::frmMainLayout: its caption, its client size, its background picture
//   at natural size and its icon; closing it ends the program at once;
// - makes form::Form with itself and the layout table, which checks the table and throws
//   form::LayoutError naming the first fault; makes a control for each entry of Form::Table():
//   a seam::StoredPicture for each picture control, which shows each change of Left and
//   BorderStyle, and the move log, a seam::StoredText that shows its text and scrolls to the
//   caret; the stretched image and the lines take no input. It attaches the picture controls
//   and the log, then calls Load once, before the window shows;
// - reports the raw input of a picture control as its platform has it (form/Form.h): presses and
//   releases, a finger's touch and tap, the pointer taken away, a click without press or
//   release. The form raises MouseDown, MouseUp and Click from them, a double click as one
//   click, and nothing while a box is open or after a run-time error;
// - tells a screen reader what form::RoleOf and the words of form/Spoken.h say.

} // namespace form
