// The modal message box of the game: the run time's box, and a hook that tests put in its place.
#pragma once

#include "seam/UString.h"

#include <cstdint>
#include <functional>

namespace seam {

// The one style the game uses: an information icon and a single OK button.
inline constexpr std::int16_t vbInformation = 64;

using MsgBoxHook = std::function<void(const UString& prompt, std::int16_t style, const UString& title)>;

// Shows a modal box and returns once the player has closed it; the answer is not reported
// because the game has only boxes with a single OK button. While it is open, BoxIsOpen() is
// true and the window's events reach no handler.
void MsgBox(const UString& prompt, std::int16_t style, const UString& title);

// True from the moment a box is shown until it has been closed, nested boxes included.
bool BoxIsOpen();

// The front end's real modal box; set once when the window is built.
void SetMsgBoxPresenter(MsgBoxHook presenter);

// Called just before each box is shown, the hook's and the real one alike, so that what the
// handler has changed so far is told before the box; returns the listener that was in place.
using BoxOpeningListener = std::function<void()>;
BoxOpeningListener SetBoxOpeningListener(BoxOpeningListener listener);

// Replaces what MsgBox shows (tests record the boxes and go on); an empty hook restores the
// front end's box. Returns the hook that was in place.
MsgBoxHook SetMsgBoxHook(MsgBoxHook hook);

} // namespace seam
