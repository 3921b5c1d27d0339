// The stored layout of the main window: its settings and its twelve controls, in twips.
#pragma once

#include "seam/UString.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace form {

enum class ControlKind { TextBox, Picture, Image, Line };

// What the wiring, the layout check and the spoken words know a control by; the elements of the
// piece array share one id and differ by their index.
enum class ControlId : std::uint8_t { Text1, cmdHelp, lblLodka, Label1, Image1, Line2, Line1 };
inline constexpr std::size_t ControlIdCount = 7;

struct ControlLayout {
    ControlId id;
    // The name as the window shows it to drivers and style sheets, checked against the id.
    std::string_view name;
    std::int16_t index; // element of a control array, or -1
    ControlKind kind;
    // For a line: left/top are X1/Y1 and width/height are X2 - X1 and Y2 - Y1.
    float left;
    float top;
    float width;
    float height;
    std::u16string_view tag;
    std::u16string_view toolTipText;
    std::string_view picture; // file name in assets/, empty for none
};

struct WindowLayout {
    std::u16string_view caption;
    float clientWidth;
    float clientHeight;
    std::string_view picture;
    std::string_view icon;
};

// The elements of the piece array Label1.
inline constexpr std::int16_t PieceCount = 6;

inline constexpr WindowLayout frmMainLayout{u"The Dorviks", 4452, 5352, "background.jpg", "piece0.ico"};

inline constexpr std::u16string_view BoatTip =
    u"Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров";

// Front to back: the first control lies over all the others.
inline constexpr std::array<ControlLayout, 12> frmMainControls{{
    {ControlId::Text1, "Text1", -1, ControlKind::TextBox, 50, 4080, 4332, 1212, u"", u"", ""},
    {ControlId::cmdHelp, "cmdHelp", -1, ControlKind::Picture, 4080, 48, 384, 384, u"", u"Как играть", "help.ico"},
    {ControlId::lblLodka, "lblLodka", -1, ControlKind::Picture, 120, 50, 384, 384, u"", BoatTip, "boat.ico"},
    {ControlId::Label1, "Label1", 5, ControlKind::Picture, 120, 3360, 384, 384, u"М", u"Монстр 3", "piece5.ico"},
    {ControlId::Label1, "Label1", 4, ControlKind::Picture, 120, 2880, 384, 384, u"М", u"Монстр 2", "piece4.ico"},
    {ControlId::Label1, "Label1", 3, ControlKind::Picture, 120, 2400, 384, 384, u"М", u"Монстр 1", "piece3.ico"},
    {ControlId::Label1, "Label1", 2, ControlKind::Picture, 120, 1680, 384, 384, u"Ч", u"Ниэла Дорвик", "piece2.ico"},
    {ControlId::Label1, "Label1", 1, ControlKind::Picture, 120, 1200, 384, 384, u"Ч", u"Тошен Дорвик", "piece1.ico"},
    {ControlId::Label1, "Label1", 0, ControlKind::Picture, 120, 720, 384, 384, u"Ч", u"Ульвен Дорвик", "piece0.ico"},
    {ControlId::Image1, "Image1", -1, ControlKind::Image, 1320, 0, 1632, 4080, u"", u"", "river.bmp"},
    {ControlId::Line2, "Line2", -1, ControlKind::Line, 2900, 0, 0, 2520, u"", u"", ""},
    {ControlId::Line1, "Line1", -1, ControlKind::Line, 1320, 0, 0, 2520, u"", u"", ""},
}};

} // namespace form
