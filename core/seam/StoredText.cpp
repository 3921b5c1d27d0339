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

UString StoredText::LinesForView(const UString& text)
{
    UString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A CR as the very last unit has no partner, so it falls to the next branch: "a\r\nb\r"
        // gives a, LF, b, U+FFFD.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            shown += u'\uFFFD';
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace seam
