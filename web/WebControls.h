// The control vocabulary on the page: picture buttons and the move log, each backed by the view.
#pragma once

#include "seam/StoredPicture.h"
#include "seam/StoredText.h"

namespace web {

// A picture control whose place and border the page shows at once.
class PictureBox final : public seam::StoredPicture {
public:
    PictureBox(int id, bool tellsBank, float left, seam::UString tag, seam::UString toolTipText);

    // The name a screen reader reads: with the bank it stands on, or none for a control whose
    // bank means nothing (its tip names it).
    seam::UString Label() const;

private:
    void LeftChanged(float before) override;
    void BorderStyleChanged() override;

    int m_id;
    bool m_tellsBank;
};

// The move log: the page's view is only ever appended to, its lines parted by LF.
class LogBox final : public seam::StoredText {
private:
    void TextReplaced() override;
    void TextAppended(const seam::UString& tail) override;
    void CaretMoved() override;
};

} // namespace web
