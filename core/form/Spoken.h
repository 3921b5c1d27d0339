// What assistive technology tells of the window, in Russian like every text a player meets.
#pragma once

#include "form/Layout.h"
#include "logic/Banks.h"
#include "seam/Controls.h"

#include <string_view>

namespace form {

inline constexpr std::u16string_view LeftBankWords = u"левый берег";
inline constexpr std::u16string_view RightBankWords = u"правый берег";
// Told after a piece's name when its mark comes or goes.
inline constexpr std::u16string_view MarkedWords = u"отмечено";
inline constexpr std::u16string_view UnmarkedWords = u"не отмечено";
// The one action of a picture control, one click, where the reader asks for its name.
inline constexpr std::u16string_view PressWords = u"Нажать";
// The name of the move log, and of the river with its two lines as one picture.
inline constexpr std::u16string_view LogName = u"Журнал ходов";
inline constexpr std::u16string_view RiverName = u"Река";

// What a picture control is to a screen reader: a piece's border is its mark and its place a
// bank; the boat stands on a bank too; any other border is only the pressed look.
enum class PictureRole { Piece, Boat, Button };

inline PictureRole RoleOf(const ControlLayout& control)
{
    return control.name == "Label1" ? PictureRole::Piece
           : control.name == "lblLodka" ? PictureRole::Boat
                                        : PictureRole::Button;
}

// The bank that a piece or the boat stands on, as the description a screen reader speaks.
inline std::u16string_view BankWords(float left)
{
    return left < logic::SnapThreshold ? LeftBankWords : RightBankWords;
}
inline std::u16string_view BankWords(const seam::PictureControl& control)
{
    return BankWords(control.Left());
}

} // namespace form
