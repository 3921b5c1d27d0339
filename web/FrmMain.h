// The main window on the page: built from the layout table, its input handed to the form.
#pragma once

#include "form/FrontEnd.h"
#include "web/WebControls.h"

#include <array>
#include <memory>

namespace web {

class FrmMain {
public:
    FrmMain();

    // The form, for the raw input of the control at the layout table's entry `id`; null for an
    // id outside the table.
    form::Form& Form() { return m_form; }
    const form::ControlLayout* Entry(int id) const;

    const seam::UString& LogText() const { return m_text1.Text(); }

private:
    void BuildControls();

    form::Form m_form;
    std::array<std::unique_ptr<PictureBox>, form::frmMainControls.size()> m_pictures;
    LogBox m_text1;
};

} // namespace web
