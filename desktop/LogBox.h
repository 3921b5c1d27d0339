// The multi-line, read-only text box: Text kept whole and exact, its last lines shown in a view.
#pragma once

#include "seam/Controls.h"
#include "seam/LineBreaks.h"

#include <QPlainTextEdit>

#include <functional>

namespace desktop {

class LogBox final : public QPlainTextEdit, public seam::TextBox {
public:
    LogBox(QWidget* parent, float left, float top, float width, float height);

    const seam::UString& Text() const override { return m_text; }
    void setText(const seam::UString& text) override;
    void AppendText(const seam::UString& tail) override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;

    // Raised after every change of Text.
    std::function<void()> onTextChanged;

    // How many of the log's last lines the view keeps.
    static constexpr int KeptLines = seam::LogViewLines;

private:
    // The view counts a CR LF pair as one block break; these map between the two counts.
    int ToViewPosition(std::int32_t position) const;
    // After the view has dropped lines from its top: where in Text its first line now starts.
    void FollowDroppedLines();

    seam::UString m_text;
    // CR LF pairs in Text: the view would hold one line more than that if it dropped none.
    std::size_t m_pairs = 0;
    // Where in Text the view's first line starts, and how many lines before it the view dropped.
    std::size_t m_viewStart = 0;
    std::size_t m_dropped = 0;
};

} // namespace desktop
