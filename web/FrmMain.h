// The main window on the page: built from the layout table, its events handed to the form.
#pragma once

#include "form/Form.h"
#include "web/WebControls.h"

#include <array>
#include <memory>

namespace web {

class FrmMain {
public:
    FrmMain();

    enum class Event { Click = 0, MouseDown = 1, MouseUp = 2 };
    // An event of the control at `id`, its entry in the layout table.
    void Raise(int id, Event event);

    const seam::UString& LogText() const { return m_text1.Text(); }

private:
    void BuildControls();

    form::Form m_form;
    std::array<std::unique_ptr<WebPicture>, form::frmMainControls.size()> m_pictures;
    WebLog m_text1;
};

} // namespace web
