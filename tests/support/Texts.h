// The game's texts as the tests expect them, written out here again so that a typo in the game shows.
#pragma once

#include "seam/UString.h"

#include <string>

namespace testing {

// Holds the expected wording of the boxes and of the log's last line. ReferenceModel puts these
// texts into its results, and the scenario code also uses RefusalTitle to tell a refusal from a
// win, so that title must stay different from WinTitle.
inline const seam::UString RefusalTitle = u"Так низзя...";
inline const seam::UString LeavingPrompt = u"Нельзя чтобы на этом берегу монстров оставалось больше чем человек";
inline const seam::UString ReachedPrompt = u"Нельзя что бы на другом берегу монстров стало больше чем человек";
inline const seam::UString WinTitle = u"Поздравляю!!!";
// Kept without a line break: LogText adds the CR LF, and Play counts those 2 characters separately
// when it cuts this line off.
inline const seam::UString WinLine = u"!!!Конец!!!";
inline const seam::UString HelpTitle = u"Help";
inline const seam::UString HelpPrompt =
    u"Как это работает:\r\n"
    u"\r\n"
    u"На левом берегу собралось\r\n"
    u"равное количество человек и монстров.\r\n"
    u"\r\n"
    u"Задача:\r\n"
    u"Переправить всех на правый берег,\r\n"
    u"используя лодку (Planet Express).\r\n"
    u"\r\n"
    u"Нельзя допускать что бы на одном\r\n"
    u"берегу количество монстров\r\n"
    u"превышало количество людей,\r\n"
    u"иначи монстры их съедят.\r\n"
    u"\r\n"
    u"Лодка за один раз может перевезти\r\n"
    u"одного или двоих.\r\n"
    u"\r\n"
    u"Пометьте мышой, кого нужно перевезти\r\n"
    u"и нажмите значок лодки (Planet Express).\r\n"
    u"\r\n"
    u"   with best regards\r\n"
    u"   Harlun\r\n"
    u"   https://dorviks.example.org";

inline seam::UString WinPrompt(int moves)
{
    // Decimal digits are ASCII, so copying them char by char into UTF-16 is exact; 11 moves end
    // the text with "с 11 ходов".
    const std::string digits = std::to_string(moves);
    return u"Конец.\r\nЗадача решена с " + seam::UString(digits.begin(), digits.end()) + u" ходов";
}

} // namespace testing
