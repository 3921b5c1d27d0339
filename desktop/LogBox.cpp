// The log view: appends go to the end of the view, so a long log costs no more per line, and
// the view keeps the last lines only, so a long log costs no more memory per line than its Text.
#include "desktop/LogBox.h"

#include "desktop/QtText.h"
#include "form/Spoken.h"
#include "seam/Twips.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <stdexcept>

namespace desktop {
namespace {

// A CR LF pair becomes one line break of the view; a lone CR or LF would also break a line
// there and spoil the position mapping, so it shows as a replacement character instead.
QString ToView(const seam::UString& text)
{
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown.append(QChar(u'\n'));
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == 0x2029) {
            shown.append(QChar(QChar::ReplacementCharacter));
        } else {
            shown.append(QChar(c));
        }
    }
    return shown;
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

void LogBox::setText(const seam::UString& text)
{
    m_text = text;
    m_pairs = seam::CountLineBreaks(m_text);
    m_viewStart = 0;
    m_dropped = 0;
    setPlainText(ToView(text));
    FollowDroppedLines();
    if (onTextChanged)
        onTextChanged();
}

void LogBox::FollowDroppedLines()
{
    const std::size_t dropped = m_pairs + 1 - static_cast<std::size_t>(document()->blockCount());
    m_viewStart = seam::SkipLineBreaks(m_text, m_viewStart, dropped - m_dropped);
    m_dropped = dropped;
}

void LogBox::AppendText(const seam::UString& tail)
{
    // A CR at the end of the old text and an LF at the start of the tail make a pair that the
    // view has already shown as a replacement character: rebuild the view for that rare case.
    const bool splitsPair = !m_text.empty() && m_text.back() == u'\r' && !tail.empty() && tail.front() == u'\n';
    m_text += tail;
    if (splitsPair) {
        setText(m_text);
        return;
    }
    m_pairs += seam::CountLineBreaks(tail);
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToView(tail));
    FollowDroppedLines();
    if (onTextChanged)
        onTextChanged();
}

std::int32_t LogBox::SelStart() const
{
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const QTextBlock block = document()->findBlock(start);
    // Every block before the caret's ends in one CR LF pair of the text: one more character.
    return static_cast<std::int32_t>(m_viewStart + static_cast<std::size_t>(start + block.blockNumber()));
}

int LogBox::ToViewPosition(std::int32_t position) const
{
    // A position in the lines the view no longer keeps is shown at the view's first line.
    if (static_cast<std::size_t>(position) <= m_viewStart)
        return 0;
    const auto pairs = static_cast<std::int32_t>(
        seam::CountLineBreaks(m_text, m_viewStart, static_cast<std::size_t>(position)));
    return position - static_cast<std::int32_t>(m_viewStart) - pairs;
}

void LogBox::setSelStart(std::int32_t position)
{
    if (position < 0)
        throw std::out_of_range("SelStart below 0");
    // Beyond the end the caret goes to the end, as in any text box.
    if (static_cast<std::size_t>(position) > m_text.size())
        position = static_cast<std::int32_t>(m_text.size());
    if (static_cast<std::size_t>(position) == m_text.size()) {
        // The caret already at the end (appends carry it along) needs only the scroll; setting
        // the same cursor again would lay out and repaint the view a second time.
        const QTextCursor current = textCursor();
        if (!current.hasSelection() && current.atEnd()) {
            verticalScrollBar()->setValue(verticalScrollBar()->maximum());
            return;
        }
    }
    QTextCursor cursor(document());
    if (static_cast<std::size_t>(position) == m_text.size())
        cursor.movePosition(QTextCursor::End);
    else
        cursor.setPosition(ToViewPosition(position));
    setTextCursor(cursor);
    ensureCursorVisible();
}

} // namespace desktop
