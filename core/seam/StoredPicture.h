// A picture control's state as every front end keeps it, with the one check of its border.
#pragma once

#include "seam/Controls.h"

namespace seam {

// Holds Left, BorderStyle, Tag and ToolTipText exactly as set; a front end shows each change in
// the hooks, which run after the new value is in place.
class StoredPicture : public PictureControl {
public:
    StoredPicture(float left, UString tag, UString toolTipText);

    float Left() const final { return m_left; }
    // Every call reaches the hook, also one that sets the same value.
    void setLeft(float twips) final;
    std::int16_t BorderStyle() const final { return m_borderStyle; }
    // Throws std::invalid_argument for a style other than 0 or 1; the same style is no change.
    void setBorderStyle(std::int16_t style) final;
    const UString& Tag() const final { return m_tag; }
    const UString& ToolTipText() const final { return m_toolTipText; }

protected:
    virtual void LeftChanged(float before) = 0;
    virtual void BorderStyleChanged() = 0;

private:
    float m_left;
    std::int16_t m_borderStyle = 0;
    UString m_tag;
    UString m_toolTipText;
};

} // namespace seam
