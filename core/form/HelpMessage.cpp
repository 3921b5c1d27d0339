// The help text, line by line, and the box that shows it.
#include "form/HelpMessage.h"

#include <array>
#include <string_view>

namespace form {
namespace {

constexpr std::array<std::u16string_view, 23> HelpLines{{
    u"Как это работает:",
    u"",
    u"На левом берегу собралось",
    u"равное количество человек и монстров.",
    u"",
    u"Задача:",
    u"Переправить всех на правый берег,",
    u"используя лодку (Planet Express).",
    u"",
    u"Нельзя допускать что бы на одном",
    u"берегу количество монстров",
    u"превышало количество людей,",
    u"иначи монстры их съедят.",
    u"",
    u"Лодка за один раз может перевезти",
    u"одного или двоих.",
    u"",
    u"Пометьте мышой, кого нужно перевезти",
    u"и нажмите значок лодки (Planet Express).",
    u"",
    u"   with best regards",
    u"   Harlun",
    // A reserved example domain: the address belongs to nobody.
    u"   https://dorviks.example.org",
}};

} // namespace

seam::UString HelpText()
{
    seam::UString text;
    for (std::size_t i = 0; i < HelpLines.size(); ++i) {
        if (i > 0)
            text += seam::CrLf;
        text += HelpLines[i];
    }
    return text;
}

void cmdHelp_Click(seam::ModalBox& box)
{
    box.MsgBox(HelpText(), seam::vbInformation, u"Help");
}

} // namespace form
