// The log view: appends go to the end of the view, so a long log costs no more per line.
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
    setAccessibleName(QString::fromUtf16(form::LogName.data(), static_cast<qsizetype>(form::LogName.size())));
}

void LogBox::TextReplaced()
{
    setPlainText(ToView(Text()));
    if (onTextChanged)
        onTextChanged();
}

void LogBox::TextAppended(const seam::UString& tail)
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(ToView(tail));
    if (onTextChanged)
        onTextChanged();
}

int LogBox::ToViewPosition(std::int32_t position) const
{
    const seam::UString& text = Text();
    int pairs = 0;
    for (std::int32_t i = 0; i + 1 < position; ++i)
        if (text[static_cast<std::size_t>(i)] == u'\r' && text[static_cast<std::size_t>(i) + 1] == u'\n') {
            ++pairs;
            ++i;
        }
    return position - pairs;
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
