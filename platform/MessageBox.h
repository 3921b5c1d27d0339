// The modal message box of the game, behind one replaceable hook.
#pragma once

#include "platform/UString.h"

#include <cstdint>
#include <functional>

namespace platform {

// Style values understood by MsgBox: one OK button with an icon.
inline constexpr std::int16_t vbOKOnly = 0;
inline constexpr std::int16_t vbCritical = 16;
inline constexpr std::int16_t vbQuestion = 32;
inline constexpr std::int16_t vbExclamation = 48;
inline constexpr std::int16_t vbInformation = 64;

using MsgBoxHook = std::function<void(const UString& prompt, std::int16_t style, const UString& title)>;

// Shows a modal box and returns once the player has closed it; the answer is not reported
// because the game has only boxes with a single OK button.
void MsgBox(const UString& prompt, std::int16_t style, const UString& title);

// Replaces what MsgBox does (tests record the boxes and go on); an empty hook restores the
// real modal box. Returns the hook that was in place.
MsgBoxHook SetMsgBoxHook(MsgBoxHook hook);

} // namespace platform
