// The window of the last lines over the Text, and positions in the Text turned into the view's.
#include "form/LogView.h"

#include "seam/LineBreaks.h"

namespace form {

LogView::LogView(Breaks breaks, std::size_t batch)
    : m_breaks(breaks)
    , m_batch(batch == 0 ? 1 : batch)
{
}

seam::UString LogView::ForView(const seam::UString& text) const
{
    return m_breaks == Breaks::Lf ? seam::LinesForView(text) : text;
}

std::size_t LogView::ViewLength(std::size_t from, std::size_t to) const
{
    const std::size_t length = to - from;
    return m_breaks == Breaks::Lf ? length - seam::CountLineBreaks(Text(), from, to) : length;
}

void LogView::TextReplaced()
{
    const seam::UString& text = Text();
    const std::size_t lines = seam::CountLineBreaks(text) + 1;
    const auto kept = static_cast<std::size_t>(KeptLines);
    m_viewStart = lines > kept ? seam::SkipLineBreaks(text, 0, lines - kept) : 0;
    m_viewBreaks = seam::CountLineBreaks(text, m_viewStart);
    ShowText(ForView(text.substr(m_viewStart)));
}

void LogView::TextAppended(const seam::UString& tail)
{
    m_viewBreaks += seam::CountLineBreaks(tail);
    ShowAppended(ForView(tail));
    const auto kept = static_cast<std::size_t>(KeptLines);
    if (m_viewBreaks + 1 < kept + m_batch)
        return;
    const std::size_t dropped = m_viewBreaks + 1 - kept;
    const std::size_t start = seam::SkipLineBreaks(Text(), m_viewStart, dropped);
    const std::size_t length = ViewLength(m_viewStart, start);
    m_viewStart = start;
    m_viewBreaks -= dropped;
    DropLines(dropped, length);
}

void LogView::CaretMoved()
{
    // A position in the lines the view no longer keeps is shown at its first line.
    const auto position = static_cast<std::size_t>(SelStart());
    ShowCaret(position <= m_viewStart ? 0 : ViewLength(m_viewStart, position), position == Text().size());
}

} // namespace form
