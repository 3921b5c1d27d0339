// The move log as every front end shows it: the Text kept whole in the core's text box, the view
// holding only its last lines, so that a long game costs the view no more than a short one.
#pragma once

#include "seam/StoredText.h"

#include <cstddef>

namespace form {

class LogView : public seam::StoredText {
public:
    // How the view parts its lines: at LF alone, as seam::LinesForView gives them, or at CR LF as
    // the Text does.
    enum class Breaks { Lf, CrLf };

    // How many of the log's last lines the view keeps, the caret's empty last line among them. A
    // view's own store of lines costs many times the text itself (some 600 bytes a line in Qt's
    // document and layout); a thousand lines are more than a player scrolls back through, and
    // the Text keeps them all.
    static constexpr int KeptLines = 1000;

    // Once the view holds `batch` lines more than it keeps, they are dropped from its top at once.
    LogView(Breaks breaks, std::size_t batch);

protected:
    // What the view is told, each once the Text holds the change: its whole text anew; a tail
    // for its end; its first `lines` lines to drop, `length` of its characters with their
    // breaks; the caret at `position` of its text, `atEnd` after the last character.
    virtual void ShowText(const seam::UString& text) = 0;
    virtual void ShowAppended(const seam::UString& tail) = 0;
    virtual void DropLines(std::size_t lines, std::size_t length) = 0;
    virtual void ShowCaret(std::size_t position, bool atEnd) = 0;

private:
    void TextReplaced() final;
    void TextAppended(const seam::UString& tail) final;
    void CaretMoved() final;
    seam::UString ForView(const seam::UString& text) const;
    // The view's characters for the part [from, to) of the Text.
    std::size_t ViewLength(std::size_t from, std::size_t to) const;

    Breaks m_breaks;
    std::size_t m_batch;
    // The view shows the Text from here on, and the CR LF pairs from here to the end.
    std::size_t m_viewStart = 0;
    std::size_t m_viewBreaks = 0;
};

} // namespace form
