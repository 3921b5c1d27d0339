// The control vocabulary on the page: picture buttons and the move log, each backed by the view.
#pragma once

#include "form/Placement.h"
#include "form/LogView.h"
#include "seam/StoredPicture.h"

namespace web {

// A picture control whose place and border the page shows at once.
class PictureBox final : public seam::StoredPicture {
public:
    PictureBox(int id, bool tellsBank, const form::Placement& placement, float left, seam::UString tag,
               seam::UString toolTipText);

    // The name a screen reader reads: with the bank it stands on, or none for a control whose
    // bank means nothing (its tip names it).
    seam::UString Label() const;

private:
    void LeftChanged(float before) override;
    void BorderStyleChanged() override;

    int m_id;
    bool m_tellsBank;
    const form::Placement& m_placement;
};

// The move log: the page's view holds the last lines, parted by LF, in blocks of LinesPerBlock;
// it drops them a block's worth at a time.
class LogBox final : public form::LogView {
public:
    static constexpr std::size_t LinesPerBlock = 64;

    LogBox();

private:
    void ShowText(const seam::UString& text) override;
    void ShowAppended(const seam::UString& tail) override;
    void DropLines(std::size_t lines, std::size_t length) override;
    void ShowCaret(std::size_t position, bool atEnd) override;
};

} // namespace web
