// The contract between the core and a front end: the duties a front end does for the form, and
// what it may call. null/NullWindow.h keeps it with nothing shown, the example for a new one.
#pragma once

#include "seam/UString.h"

#include <string>

namespace form {

// What the form asks of the front end that it is handed when it is made: the modal information
// box with its one OK button, its lines parted by CR LF (seam::LinesForView for a view that
// parts them at LF); the end after a run-time error, an error box and then the program's end
// with `status` (`detail` is the failure in English for a log or a console, never shown); one
// sentence for a screen reader, said politely after those before it and never merged with the
// next. The prompt comes first, then the title.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;

    // Returns once the player has closed the box; called on the window's thread, in a handler.
    virtual void ShowBox(const seam::UString& prompt, const seam::UString& title) = 0;
    // Returns only where no program can end (a web page); called on the window's thread.
    virtual void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                               int status) = 0;
    // Returns at once, before the words are spoken; called on the window's thread.
    virtual void Announce(const seam::UString& words) = 0;
};

// A front end also
// - makes the window of form::frmMainLayout: its caption, its client size, its background picture
//   at natural size and its icon; closing it ends the program at once;
// - makes form::Form with itself and the layout table, which checks the table and throws
//   form::LayoutError naming the first fault; makes a control for each entry of Form::Table():
//   a seam::StoredPicture for each picture control, which shows each change of Left and
//   BorderStyle, and the move log, a form::LogView that shows the lines it is given and scrolls
//   to the caret; the stretched image and the lines take no input. It attaches the picture
//   controls and the log, then calls Load once, before the window shows;
// - draws each control where form::Placement puts it at the front end's scale, in the order of
//   form::DrawingOrder;
// - reports the raw input as its platform has it (form/Form.h): presses with the control under
//   the pointer, releases, a finger's touch and tap, the pointer taken away, a click without
//   press or release; a front end that draws the window itself finds the control with
//   Form::HitTest. The form routes every release to the control that took the press and raises
//   MouseDown, MouseUp and Click, a double click as one click, and nothing while a box is open or
//   after a run-time error;
// - tells a screen reader what form::RoleOf and the words of form/Spoken.h say.

} // namespace form
