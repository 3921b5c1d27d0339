// The sentences a screen reader is told, put together from names, banks and counts.
#include "form/Spoken.h"

namespace form {
namespace {

// "ход", "хода" or "ходов", as Russian counts them after a number.
std::u16string_view MovesWord(std::int16_t moves)
{
    const int n = moves < 0 ? -moves : moves;
    if (n % 10 == 1 && n % 100 != 11)
        return u"ход";
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return u"хода";
    return u"ходов";
}

} // namespace

seam::UString PlaceWords(const seam::PictureControl& control)
{
    return control.ToolTipText() + u", " + seam::UString(BankWords(control));
}

seam::UString MarkWords(const seam::UString& name, bool marked)
{
    return name + u", " + seam::UString(marked ? MarkedWords : UnmarkedWords);
}

seam::UString CrossingWords(std::span<const seam::UString> names, bool toRight)
{
    seam::UString words;
    for (std::size_t i = 0; i < names.size(); ++i)
        words += (i == 0 ? u"" : u" и ") + names[i];
    return words + (toRight ? u" — на правом берегу" : u" — на левом берегу");
}

seam::UString RefusalWords(std::size_t cleared)
{
    return cleared == 1 ? u"Лодка не отплыла, отметка снята" : u"Лодка не отплыла, отметки сняты";
}

seam::UString WinWords(std::int16_t moves)
{
    return u"Конец, все на правом берегу, задача решена за " + seam::DecimalText(moves) + u" "
         + seam::UString(MovesWord(moves));
}

} // namespace form
