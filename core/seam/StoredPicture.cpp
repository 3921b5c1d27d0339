// The picture control's stored state and the values its border may take.
#include "seam/StoredPicture.h"

#include <stdexcept>
#include <string>

namespace seam {

StoredPicture::StoredPicture(float left, UString tag, UString toolTipText)
    : m_left(left)
    , m_tag(std::move(tag))
    , m_toolTipText(std::move(toolTipText))
{
}

void StoredPicture::setLeft(float twips)
{
    const float before = m_left;
    m_left = twips;
    LeftChanged(before);
}

void StoredPicture::setBorderStyle(std::int16_t style)
{
    if (style != 0 && style != 1)
        throw std::invalid_argument("BorderStyle " + std::to_string(style) + " is neither 0 nor 1");
    if (style == m_borderStyle)
        return;
    m_borderStyle = style;
    BorderStyleChanged();
}

} // namespace seam
