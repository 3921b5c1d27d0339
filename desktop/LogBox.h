// The multi-line, read-only text box: Text kept in the core's text box, shown in a plain-text view.
#pragma once

#include "seam/StoredText.h"

#include <QPlainTextEdit>

#include <functional>

namespace desktop {

class LogBox final : public QPlainTextEdit, public seam::StoredText {
public:
    LogBox(QWidget* parent, float left, float top, float width, float height);

    // Raised after every change of Text.
    std::function<void()> onTextChanged;

private:
    void TextReplaced() override;
    void TextAppended(const seam::UString& tail) override;
    void CaretMoved() override;
    // The view counts a CR LF pair as one block break; this maps a position of Text to the view.
    int ToViewPosition(std::int32_t position) const;
};

} // namespace desktop
