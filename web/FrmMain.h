// The main window on the page: built from the layout table, its input handed to the form.
#pragma once

#include "form/Form.h"
#include "form/FrontEnd.h"
#include "form/Placement.h"
#include "web/WebControls.h"

#include <array>
#include <memory>

namespace web {

// The page is the form's front end: its box, its end after a run-time error, its live region.
class FrmMain final : private form::FrontEnd {
public:
    FrmMain();

    // The form, for the raw input of the control at the layout table's entry `id`; null for an
    // id outside the table.
    form::Form& Form() { return m_form; }
    const form::ControlLayout* Entry(int id) const;

    const seam::UString& LogText() const { return m_text1.Text(); }

private:
    void ShowBox(const seam::UString& prompt, const seam::UString& title) override;
    void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                       int status) override;
    void Announce(const seam::UString& words) override;
    void BuildControls();

    // The browser scales CSS pixels to the display itself.
    const form::Placement m_placement;
    form::Form m_form;
    std::array<std::unique_ptr<PictureBox>, form::frmMainControls.size()> m_pictures;
    LogBox m_text1;
};

} // namespace web
