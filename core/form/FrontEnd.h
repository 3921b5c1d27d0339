// The contract between the core and a front end: what a front end provides, and what it may call.
// null/NullWindow.cpp is the smallest front end that keeps it, the example for a new one.
#pragma once

#include "form/Form.h"
#include "form/Layout.h"
#include "form/LayoutCheck.h"
#include "form/RunTimeError.h"
#include "form/Spoken.h"
#include "seam/MessageBox.h"
#include "seam/StoredPicture.h"
#include "seam/StoredText.h"
#include "seam/Twips.h"

// A front end provides
// - the window of form::frmMainLayout: its caption, its client size in twips, its background
//   picture at natural size and its icon; closing it ends the program at once;
// - for each entry of form::Form::Table(), front to back: a picture control, a seam::StoredPicture
//   that shows each change of Left and BorderStyle; the move log, a seam::StoredText that shows
//   its text (StoredText::LinesForView where its view breaks lines at LF) and scrolls to the
//   caret; the stretched image and the lines, which take no input;
// - the modal message box, through seam::SetMsgBoxPresenter, which returns once the player has
//   closed it;
// - the end after a run-time error, through form::SetFatalPresenter: the Russian title and
//   prompt, then a clean exit with the status it is given.
//
// It may call
// - form::Form(table), which checks the table and throws form::LayoutError naming the first
//   fault; Attach for every picture control and the log; Load once, before the window shows;
// - the raw input of a picture control as its platform reports it: ButtonDown and ButtonUp with
//   the button, the press count and whether the release is over the control; TouchDown, TouchUp
//   and Tap for a finger; PressLost when the pointer is taken away; Activate for a click without
//   press or release. The form raises MouseDown, MouseUp and Click from them, a double click as
//   one click, and nothing while a box is open or after a run-time error;
// - form::RoleOf and the words of form/Spoken.h for what a screen reader is told.
