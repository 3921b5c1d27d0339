// A picture control on a child window: Left in twips, a border, a tip, mouse events.
#pragma once

#include "form/Form.h"
#include "form/Placement.h"
#include "seam/StoredPicture.h"
#include "windows/Pixels.h"
#include "windows/Presented.h"

#include <windows.h>


namespace windows {

class PictureBox final : public seam::StoredPicture, public Presented {
public:
    // The control of the table's entry, its mouse input reported to the form; `ground` is what
    // lies behind the picture controls, drawn in device pixels of the client area at the
    // window's placement.
    PictureBox(HWND parent, form::Form& form, const form::ControlLayout& entry, const Pixels& picture,
               const Pixels& ground, const form::Placement& placement);
    ~PictureBox() override;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Places the window again and scales the picture anew for the window's new density.
    void Place();

    HWND Window() const override { return m_hwnd; }
    Kind Role() const override { return m_role; }
    std::wstring Name() const override;
    std::wstring Description() const override;
    bool On() const override { return BorderStyle() == 1; }
    void Press() override;

private:
    void LeftChanged(float before) override;
    void BorderStyleChanged() override;
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void ButtonDown(form::MouseButton button, int count);
    void ButtonUp(form::MouseButton button, LPARAM at);

    form::Form& m_form;
    const form::ControlLayout& m_entry;
    const Pixels& m_picture;
    const Pixels& m_ground;
    const form::Placement& m_placement;
    Pixels m_scaled;
    HWND m_hwnd = nullptr;
    // Set while the control gives up the capture itself, which takes no press away.
    bool m_releasing = false;
    Kind m_role;
};

} // namespace windows
