// The controls' rectangles, read off the one layout table and its twips.
#include "support/Board.h"

#include "form/Layout.h"
#include "form/Placement.h"
#include "logic/Banks.h"

#include <stdexcept>
#include <string>

namespace testing {
namespace {

// Turns a target into a rectangle in steps: IdOf gives the control's id, Entry searches the layout
// table by id and index, and form::Placement makes pixels of the entry. A pair that is not in the
// table throws, so a test cannot go on with a wrong place.
const form::ControlLayout& Entry(form::ControlId id, int index)
{
    for (const auto& entry : form::frmMainControls)
        if (entry.id == id && entry.index == index)
            return entry;
    throw std::logic_error("the layout has no control " + std::to_string(int(id)));
}

} // namespace

form::ControlId IdOf(Target target)
{
    using form::ControlId;
    // Indexed by the enumerator's value, so the order must follow Target: River is 3 and gives
    // Image1.
    static constexpr ControlId ids[] = {ControlId::Label1, ControlId::lblLodka, ControlId::cmdHelp, ControlId::Image1,
                                        ControlId::Text1};
    return ids[int(target)];
}

Rect RectOf(Target target, int index, bool right)
{
    // Only pieces are looked up by index; for other targets the caller's index is ignored.
    const form::ControlLayout& entry = Entry(IdOf(target), target == Target::Piece ? index : -1);
    float left = entry.left;
    if (target == Target::Piece || target == Target::Boat)
        left = float(right ? logic::RightBank : logic::LeftBank);
    const form::PixelRect place = form::Placement().Of(entry, left);
    return {place.left, place.top, place.width, place.height};
}

} // namespace testing
