// The control vocabulary on the page: picture buttons and the move log, each backed by the view.
#pragma once

#include "seam/Controls.h"
#include "seam/StoredPicture.h"

namespace web {

// A picture control whose place and border the page shows at once; it keeps its own Left so
// that a value read back is exactly the value set.
class WebPicture final : public seam::StoredPicture {
public:
    WebPicture(int id, bool tellsBank, float left, seam::UString tag, seam::UString toolTipText);

    // The name a screen reader reads: with the bank it stands on, or none for a control whose
    // bank means nothing (its tip names it).
    seam::UString Label() const;

private:
    void LeftChanged(float before) override;
    void BorderStyleChanged() override;

    int m_id;
    bool m_tellsBank;
};

// The move log: the game's Text kept here exactly, the page's view only ever appended to.
class WebLog final : public seam::TextBox {
public:
    const seam::UString& Text() const override { return m_text; }
    void setText(const seam::UString& text) override;
    void AppendText(const seam::UString& tail) override;
    std::int32_t SelStart() const override { return m_selStart; }
    void setSelStart(std::int32_t position) override;

private:
    seam::UString m_text;
    std::int32_t m_selStart = 0;
};

} // namespace web
