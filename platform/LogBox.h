// The multi-line, read-only text box: Text kept exactly in the seam, shown in a plain-text view.
#pragma once

#include "platform/Controls.h"

#include <QPlainTextEdit>

namespace platform {

class LogBox final : public QPlainTextEdit, public TextBox {
public:
    LogBox(QWidget* parent, float left, float top, float width, float height);

    const UString& Text() const override { return m_text; }
    void setText(const UString& text) override;
    void AppendText(const UString& tail) override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;

private:
    // The view counts a CR LF pair as one block break; these map between the two counts.
    int ToViewPosition(std::int32_t position) const;

    UString m_text;
};

} // namespace platform
