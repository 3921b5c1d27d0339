// The control vocabulary that the game's rules speak: picture controls, their array, the text box.
#pragma once

#include "seam/UString.h"

#include <cstdint>
#include <vector>

namespace seam {

// A picture control: a position in twips, a border, and two texts the layout gives it.
class PictureControl {
public:
    virtual ~PictureControl() = default;

    // Single-precision twips; a value read back is exactly the value last set.
    virtual float Left() const = 0;
    virtual void setLeft(float twips) = 0;

    // 0 no border, 1 a fixed single border; any other value is refused.
    virtual std::int16_t BorderStyle() const = 0;
    virtual void setBorderStyle(std::int16_t style) = 0;

    virtual const UString& Tag() const = 0;
    virtual const UString& ToolTipText() const = 0;
};

// A control array: elements reached by a 16-bit index from 0 to Count() - 1.
class ControlArray {
public:
    explicit ControlArray(std::vector<PictureControl*> elements);

    std::int16_t Count() const;
    // An index outside the array is a run-time error, as any failing property access.
    PictureControl& operator()(std::int16_t index) const;

private:
    std::vector<PictureControl*> m_elements;
};

// A multi-line text box whose Text is kept exactly as set, CR LF pairs included.
class TextBox {
public:
    virtual ~TextBox() = default;

    virtual const UString& Text() const = 0;
    virtual void setText(const UString& text) = 0;
    // Same as setText(Text() + tail), without building the whole text again.
    virtual void AppendText(const UString& tail) = 0;

    // Caret position in characters of Text; setting it to the length scrolls to the end.
    virtual std::int32_t SelStart() const = 0;
    virtual void setSelStart(std::int32_t position) = 0;
};

} // namespace seam
