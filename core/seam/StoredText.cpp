// The log's text, its caret and the clamp of the caret to the end.
#include "seam/StoredText.h"

#include <stdexcept>

namespace seam {

void StoredText::setText(const UString& text)
{
    m_text = text;
    TextReplaced();
}

void StoredText::AppendText(const UString& tail)
{
    // Has to be worked out before the append, since afterwards back() is the tail's last unit.
    // With "a\r" stored and "\nb" arriving, LinesForView had turned the lone CR into U+FFFD; only
    // the whole text converted again makes the pair one LF.
    const bool joinsPair = !m_text.empty() && m_text.back() == u'\r' && !tail.empty() && tail.front() == u'\n';
    m_text += tail;
    if (joinsPair)
        TextReplaced();
    else
        TextAppended(tail);
}

void StoredText::setSelStart(std::int32_t position)
{
    if (position < 0)
        throw std::out_of_range("SelStart below 0");
    // The cast is sound because negatives have already thrown. In a text of 5 units, 9 becomes 5.
    if (static_cast<std::size_t>(position) > m_text.size())
        position = static_cast<std::int32_t>(m_text.size());
    m_selStart = position;
    CaretMoved();
}

} // namespace seam
