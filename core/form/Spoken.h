// What a screen reader is told of the window, in Russian words like every text a player meets:
// the banks, each piece's and the boat's place, and the sentence for each change of the game.
#pragma once

#include "form/Layout.h"
#include "logic/Banks.h"
#include "seam/Controls.h"
#include "seam/UString.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace form {

inline constexpr std::u16string_view LeftBankWords = u"левый берег";
inline constexpr std::u16string_view RightBankWords = u"правый берег";
// A piece's mark, in the words the reader uses for a check box.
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
    return control.id == ControlId::Label1 ? PictureRole::Piece
           : control.id == ControlId::lblLodka ? PictureRole::Boat
                                               : PictureRole::Button;
}

// The bank that a piece or the boat stands on: "левый берег" or "правый берег".
inline std::u16string_view BankWords(float left)
{
    return left < logic::SnapThreshold ? LeftBankWords : RightBankWords;
}
inline std::u16string_view BankWords(const seam::PictureControl& control)
{
    return BankWords(control.Left());
}

// A piece or the boat with its bank, as it is read where the reader goes over the window:
// "Ульвен Дорвик, левый берег". Punctuation the reader speaks at its default level (colons,
// dashes, arrows) stays out of every sentence here.
seam::UString PlaceWords(const seam::PictureControl& control);

// The sentences told when the game changes, one per change, in the order they happen.
// A mark or an unmark: "Монстр 1, отмечено", "Монстр 1, не отмечено".
seam::UString MarkWords(const seam::UString& name, bool marked);
// A crossing, with the names in index order: "Монстр 1 и Монстр 2 — на правом берегу".
seam::UString CrossingWords(std::span<const seam::UString> names, bool toRight);
// A refused crossing once its box is closed, with the number of marks it cleared.
seam::UString RefusalWords(std::size_t cleared);
// The win once its box is closed, with the crossings it took.
seam::UString WinWords(std::int16_t moves);

} // namespace form
