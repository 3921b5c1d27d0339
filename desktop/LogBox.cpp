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

std::size_t CountPairs(const seam::UString& text)
{
    std::size_t pairs = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            ++pairs;
            ++i;
        }
    return pairs;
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
    // Qt's document and layout take some 600 bytes a line, twenty times the line's own text: a
    // view of every line of a long game would grow by that much per crossing. A thousand lines
    // are more than a player scrolls back through; older ones stay in Text, and Qt drops them
    // from the view's top as new ones come.
    setMaximumBlockCount(KeptLines);
    setAccessibleName(QString::fromUtf16(form::LogName.data(), static_cast<qsizetype>(form::LogName.size())));
}

void LogBox::TextReplaced()
{
    m_pairs = CountPairs(Text());
    m_viewStart = 0;
    m_dropped = 0;
    setPlainText(ToView(Text()));
    FollowDroppedLines();
}

void LogBox::TextAppended(const seam::UString& tail)
{
    m_pairs += CountPairs(tail);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToView(tail));
    FollowDroppedLines();
}

void LogBox::FollowDroppedLines()
{
    const seam::UString& text = Text();
    const std::size_t dropped = m_pairs + 1 - static_cast<std::size_t>(document()->blockCount());
    std::size_t i = m_viewStart;
    for (; m_dropped < dropped && i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            ++m_dropped;
            m_viewStart = i + 2;
            ++i;
        }
}

int LogBox::ToViewPosition(std::int32_t position) const
{
    // A position in the lines the view no longer keeps is shown at the view's first line.
    if (static_cast<std::size_t>(position) <= m_viewStart)
        return 0;
    const seam::UString& text = Text();
    int pairs = 0;
    for (auto i = static_cast<std::int32_t>(m_viewStart); i + 1 < position; ++i)
        if (text[static_cast<std::size_t>(i)] == u'\r' && text[static_cast<std::size_t>(i) + 1] == u'\n') {
            ++pairs;
            ++i;
        }
    return position - static_cast<std::int32_t>(m_viewStart) - pairs;
}

void LogBox::CaretMoved()
{
    const bool atEnd = static_cast<std::size_t>(SelStart()) == Text().size();
    if (atEnd) {
        // The caret already at the end (appends carry it along) needs only the scroll; setting
        // the same cursor again would lay out and repaint the view a second time.
        const QTextCursor current = textCursor();
        if (!current.hasSelection() && current.atEnd()) {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            return;
        }
    }
    QTextCursor cursor(document());
    if (atEnd)
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(ToViewPosition(SelStart()));
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace desktop
