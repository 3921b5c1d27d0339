// What a layout table must hold: each control once, of its kind and by its name, and the pieces
// 0 to 5.
#include "form/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <string>

namespace form {
namespace {

// Measures a layout table against a fixed list of the controls the window needs and words the
// first mismatch as one line. A pass over the table's rows rejects what is unknown, misnamed or
// repeated, then a pass over the list finds what is absent. LayoutProblem returns that line, empty
// for a good table, and CheckLayout throws it.
struct KnownControl {
    ControlId id;
    std::string_view name;
    ControlKind kind;
    // Elements of a control array; 0 for a single control.
    std::int16_t elements;
};

// In the order of the ids, so that an id finds its entry by its value.
constexpr std::array<KnownControl, ControlIdCount> KnownControls{{
    {ControlId::Text1, "Text1", ControlKind::TextBox, 0},
    {ControlId::cmdHelp, "cmdHelp", ControlKind::Picture, 0},
    {ControlId::lblLodka, "lblLodka", ControlKind::Picture, 0},
    {ControlId::Label1, "Label1", ControlKind::Picture, PieceCount},
    {ControlId::Image1, "Image1", ControlKind::Image, 0},
    {ControlId::Line2, "Line2", ControlKind::Line, 0},
    {ControlId::Line1, "Line1", ControlKind::Line, 0},
}};
// LayoutProblem indexes this array by the id's value, so an entry out of order stops the build
// instead of checking a control against another's name and kind.
static_assert(std::all_of(KnownControls.begin(), KnownControls.end(), [](const KnownControl& k) {
    return &k - KnownControls.begin() == static_cast<std::ptrdiff_t>(k.id);
}));

// An index of -1 leaves the bare name, as in "cmdHelp"; index 3 gives "Label1(3)".
std::string NameOf(std::string_view name, std::int16_t index)
{
    std::string text(name);
    if (index >= 0)
        text.append("(").append(std::to_string(index)).append(")");
    return text;
}

std::string Broken(const std::string& what)
{
    return "the window's layout is broken: " + what;
}

} // namespace

std::string LayoutProblem(std::span<const ControlLayout> table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ControlLayout& c = table[i];
        const auto id = static_cast<std::size_t>(c.id);
        // Must come before the lookup below, which would read past the array for an enum value
        // outside the list.
        if (id >= KnownControls.size())
            return Broken("unknown control " + NameOf(c.name, c.index));
        const KnownControl& known = KnownControls[id];
        if (c.name != known.name)
            return Broken(NameOf(known.name, c.index) + " is misnamed " + std::string(c.name));
        if (c.kind != known.kind)
            return Broken(NameOf(c.name, c.index) + " is of the wrong kind");
        // A single control must carry -1; a piece must lie in 0 to 5, so both -1 and 6 fail.
        if (known.elements == 0 ? c.index != -1 : c.index < 0 || c.index >= known.elements)
            return Broken(NameOf(c.name, c.index) + " has an index outside its array");
        if (c.kind == ControlKind::Line && c.width != 0 && c.height != 0)
            return Broken(NameOf(c.name, c.index) + " is neither horizontal nor vertical");
        // Looks back only, so the later row of a pair is the one reported.
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].id == c.id && table[j].index == c.index)
                return Broken(NameOf(c.name, c.index) + " appears twice");
    }
    // A single control runs the inner loop once, with index -1, and Label1 runs it for 0 to 5. An
    // empty table passes the first loop and is reported here as "Text1 is missing".
    for (const KnownControl& k : KnownControls) {
        const std::int16_t first = k.elements == 0 ? -1 : 0;
        const std::int16_t last = k.elements == 0 ? -1 : static_cast<std::int16_t>(k.elements - 1);
        for (std::int16_t index = first; index <= last; ++index)
            if (std::none_of(table.begin(), table.end(),
                             [&](const ControlLayout& c) { return c.id == k.id && c.index == index; }))
                return Broken(NameOf(k.name, index) + " is missing");
    }
    return {};
}

void CheckLayout(std::span<const ControlLayout> table)
{
    if (const std::string problem = LayoutProblem(table); !problem.empty())
        throw LayoutError(problem);
}

} // namespace form
