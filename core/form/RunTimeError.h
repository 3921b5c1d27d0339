// The end of the game after a run-time error: the words the player reads, the exit status, and
// the presenter that each front end supplies.
#pragma once

#include "seam/UString.h"

#include <functional>
#include <string>

namespace form {

inline constexpr std::u16string_view RunTimeErrorTitle = u"Ошибка выполнения";
inline constexpr std::u16string_view RunTimeErrorPrompt =
    u"Произошла ошибка выполнения, и игра будет закрыта.";
// EX_SOFTWARE of sysexits: the program's own fault, apart from 1 for a start that failed.
inline constexpr int RunTimeErrorStatus = 70;

// Shows the title and prompt and ends the program with the status; `detail` is the failure in
// English for a log or console, never shown to the player. A front end whose program cannot end
// (a web page) returns, and the form takes no event after it.
using FatalPresenter =
    std::function<void(const seam::UString& title, const seam::UString& prompt, const std::string& detail, int status)>;

void SetFatalPresenter(FatalPresenter presenter);

// Hands the failure to the presenter; without one, a front end that set none, it is rethrown.
void RunTimeError(const std::string& detail);

} // namespace form
