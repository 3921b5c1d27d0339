// The multi-line, read-only text box: Text kept whole in the core's log view, its last lines
// shown in a plain-text view.
#pragma once

#include "form/LogView.h"
#include "form/Placement.h"

#include <QPlainTextEdit>

namespace desktop {

class LogBox final : public QPlainTextEdit, public form::LogView {
public:
    LogBox(QWidget* parent, form::PixelRect place);

private:
    void ShowText(const seam::UString& text) override;
    void ShowAppended(const seam::UString& tail) override;
    void DropLines(std::size_t lines, std::size_t length) override;
    void ShowCaret(std::size_t position, bool atEnd) override;
};

} // namespace desktop
