// The end of the game after a run-time error: the words the player reads and the exit status.
#pragma once

#include <string_view>

namespace form {

inline constexpr std::u16string_view RunTimeErrorTitle = u"Ошибка выполнения";
inline constexpr std::u16string_view RunTimeErrorPrompt =
    u"Произошла ошибка выполнения, и игра будет закрыта.";
// EX_SOFTWARE of sysexits: the program's own fault, apart from 1 for a start that failed.
inline constexpr int RunTimeErrorStatus = 70;

} // namespace form
