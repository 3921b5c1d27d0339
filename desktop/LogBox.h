// The multi-line, read-only text box: Text kept whole in the core's text box, its last lines
// shown in a plain-text view.
#pragma once

#include "seam/LineBreaks.h"
#include "seam/StoredText.h"

#include <QPlainTextEdit>

namespace desktop {

class LogBox final : public QPlainTextEdit, public seam::StoredText {
public:
    LogBox(QWidget* parent, float left, float top, float width, float height);

    // How many of the log's last lines the view keeps.
    static constexpr int KeptLines = seam::LogViewLines;

private:
    void TextReplaced() override;
    void TextAppended(const seam::UString& tail) override;
    void CaretMoved() override;
    // The view counts a CR LF pair as one block break; this maps a position of Text to the view.
    int ToViewPosition(std::int32_t position) const;
    // After the view has dropped lines from its top: where in Text its first line now starts.
    void FollowDroppedLines();

    // CR LF pairs in Text: the view would hold one line more than that if it dropped none.
    std::size_t m_pairs = 0;
    // Where in Text the view's first line starts, and how many lines before it the view dropped.
    std::size_t m_viewStart = 0;
    std::size_t m_dropped = 0;
};

} // namespace desktop
