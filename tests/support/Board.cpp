// The controls' rectangles, read off the one layout table and its twips.
#include "support/Board.h"

#include "form/Layout.h"
#include "logic/Banks.h"
#include "seam/Twips.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace testing {
namespace {

const form::ControlLayout& Entry(std::string_view name, int index)
{
    for (const auto& entry : form::frmMainControls)
        if (entry.name == name && entry.index == index)
            return entry;
    throw std::logic_error("the layout has no " + std::string(name));
}

} // namespace

Rect RectOf(Target target, int index, bool right)
{
    static const char* const names[] = {"Label1", "lblLodka", "cmdHelp", "Image1", "Text1"};
    const form::ControlLayout& entry = Entry(names[int(target)], target == Target::Piece ? index : -1);
    float left = entry.left;
    if (target == Target::Piece || target == Target::Boat)
        left = float(right ? logic::RightBank : logic::LeftBank);
    return {seam::TwipsToPixels(left), seam::TwipsToPixels(entry.top), seam::TwipsToPixels(entry.width),
            seam::TwipsToPixels(entry.height)};
}

} // namespace testing
