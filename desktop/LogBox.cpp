// The log view: appends go to the end of the view, so a long log costs no more per line, and
// the view keeps the last lines only, so a long log costs no more memory per line than its Text.
#include "desktop/LogBox.h"

#include "desktop/QtText.h"
#include "form/Spoken.h"
#include "seam/Twips.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace desktop {
namespace {

QString ToView(const seam::UString& text)
{
    return ToQString(seam::StoredText::LinesForView(text));
}

} // namespace

LogBox::LogBox(QWidget* parent, float left, float top, float width, float height)
    : QPlainTextEdit(parent)
{
    setGeometry(seam::TwipsToPixels(left), seam::TwipsToPixels(top), seam::TwipsToPixels(width), seam::TwipsToPixels(height));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::StrongFocus);
    setUndoRedoEnabled(false);
    // A view of every line of a long game would grow by some 600 bytes per crossing: Qt drops
    // lines from the view's top as new ones come, and the older ones stay in Text.
    setMaximumBlockCount(KeptLines);
    setAccessibleName(QString::fromUtf16(form::LogName.data(), static_cast<qsizetype>(form::LogName.size())));
}

void LogBox::TextReplaced()
{
    m_pairs = seam::CountLineBreaks(Text());
    m_viewStart = 0;
    m_dropped = 0;
    setPlainText(ToView(Text()));
    FollowDroppedLines();
}

void LogBox::TextAppended(const seam::UString& tail)
{
    m_pairs += seam::CountLineBreaks(tail);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToView(tail));
    FollowDroppedLines();
}

void LogBox::FollowDroppedLines()
{
    const std::size_t dropped = m_pairs + 1 - static_cast<std::size_t>(document()->blockCount());
    m_viewStart = seam::SkipLineBreaks(Text(), m_viewStart, dropped - m_dropped);
    m_dropped = dropped;
}

int LogBox::ToViewPosition(std::int32_t position) const
{
    // A position in the lines the view no longer keeps is shown at the view's first line.
    if (static_cast<std::size_t>(position) <= m_viewStart)
        return 0;
    const auto pairs = static_cast<std::int32_t>(
        seam::CountLineBreaks(Text(), m_viewStart, static_cast<std::size_t>(position)));
    return position - static_cast<std::int32_t>(m_viewStart) - pairs;
}

void LogBox::CaretMoved()
{
    QTextCursor cursor(document());
    const bool atEnd = static_cast<std::size_t>(SelStart()) == Text().size();
    if (atEnd) {
        cursor.movePosition(QTextCursor::End);
        // A Text that ends in a line break leaves an empty last line in the view. The caret
        // after the last character stands at the end of the last line written, not on that
        // empty line: Orca reads the caret's line after every click, whatever was clicked, and
        // would say "blank" before each crossing made by mouse; so it reads the crossing.
        if (document()->blockCount() > 1 && document()->lastBlock().length() == 1)
            cursor.movePosition(QTextCursor::PreviousCharacter);
    } else {
        cursor.setPosition(ToViewPosition(SelStart()));
    }
    // Setting the same cursor again would lay out and repaint the view a second time.
    const QTextCursor current = textCursor();
    if (current.hasSelection() || current.position() != cursor.position())
        setTextCursor(cursor);
    if (atEnd)
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else
        ensureCursorVisible();
}

} // namespace desktop
