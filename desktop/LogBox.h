// The multi-line, read-only text box: Text kept exactly in the seam, shown in a plain-text view.
#pragma once

#include "seam/Controls.h"

#include <QPlainTextEdit>


namespace desktop {

class LogBox final : public QPlainTextEdit, public seam::TextBox {
public:
    LogBox(QWidget* parent, float left, float top, float width, float height);

    const seam::UString& Text() const override { return m_text; }
    void setText(const seam::UString& text) override;
    void AppendText(const seam::UString& tail) override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;

private:
    // The view counts a CR LF pair as one block break; these map between the two counts.
    int ToViewPosition(std::int32_t position) const;

    seam::UString m_text;
};

} // namespace desktop
