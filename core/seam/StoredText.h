// The move log's state as every front end keeps it: Text exactly as set, the append, the caret.
#pragma once

#include "seam/Controls.h"

namespace seam {

// A front end shows each change in the hooks, which run after the new value is in place, and
// keeps nothing of the text itself.
class StoredText : public TextBox {
public:
    const UString& Text() const final { return m_text; }
    void setText(const UString& text) final;
    // Appends to the view alone, so that a long log costs no more per line; an append that
    // completes a CR LF pair parted by the one before shows the whole text anew instead.
    void AppendText(const UString& tail) final;
    std::int32_t SelStart() const final { return m_selStart; }
    // Throws std::out_of_range below 0; beyond the end the caret goes to the end, as in any
    // text box, and the view scrolls there.
    void setSelStart(std::int32_t position) final;

protected:
    virtual void TextReplaced() = 0;
    virtual void TextAppended(const UString& tail) = 0;
    virtual void CaretMoved() = 0;

private:
    UString m_text;
    std::int32_t m_selStart = 0;
};

} // namespace seam
