// The log view: appends go to the end of the view, so a long log costs no more per line, and
// the lines the core's view drops leave the top of the document.
#include "desktop/LogBox.h"

#include "desktop/QtText.h"
#include "form/Spoken.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace desktop {

// Qt's view breaks its blocks at LF; a line the core's view drops is one block.
LogBox::LogBox(QWidget* parent, form::PixelRect place)
    : QPlainTextEdit(parent)
    , form::LogView(form::LogView::Breaks::Lf, 1)
{
    setGeometry(place.left, place.top, place.width, place.height);
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFocusPolicy(Qt::StrongFocus);
    setUndoRedoEnabled(false);
    setAccessibleName(QString::fromUtf16(form::LogName.data(), static_cast<qsizetype>(form::LogName.size())));
}

void LogBox::ShowText(const seam::UString& text)
{
    setPlainText(ToQString(text));
}

void LogBox::ShowAppended(const seam::UString& tail)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToQString(tail));
}

void LogBox::DropLines(std::size_t lines, std::size_t)
{
    QTextCursor top(document());
    top.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(lines));
    top.removeSelectedText();
}

void LogBox::ShowCaret(std::size_t position, bool atEnd)
{
    QTextCursor cursor(document());
    if (atEnd) {
        cursor.movePosition(QTextCursor::End);
        // A Text that ends in a line break leaves an empty last line in the view. The caret
        // after the last character stands at the end of the last line written, not on that
        // empty line: Orca reads the caret's line after every click, whatever was clicked, and
        // would say "blank" before each crossing made by mouse; so it reads the crossing.
        if (document()->blockCount() > 1 && document()->lastBlock().length() == 1)
            cursor.movePosition(QTextCursor::PreviousCharacter);
    } else {
        cursor.setPosition(static_cast<int>(position));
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
