// A picture control on a child window: Left in twips, a border, a tip, mouse events.
#pragma once

#include "form/Layout.h"
#include "seam/StoredPicture.h"
#include "windows/Pixels.h"
#include "windows/Presented.h"

#include <windows.h>

#include <functional>

namespace windows {

// What lies behind the picture controls, at the window's density: the ground, the lines and
// the river, drawn once in device pixels of the client area.
struct Backdrop {
    unsigned dpi = 96;
    Pixels pixels;
};

class ControlAccess;

class PictureBox final : public seam::StoredPicture, public Presented {
public:
    PictureBox(HWND parent, const form::ControlLayout& entry, const Pixels& picture, const Backdrop& ground);
    ~PictureBox() override;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Places the window again and scales the picture anew for the backdrop's density.
    void Place();

    // Raised for any mouse button; Click only for a left press and release over the control.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onClick;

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
    void ButtonDown(bool left);
    void ButtonUp(bool left, LPARAM at);
    ControlAccess& Access();

    float m_top;
    float m_width;
    float m_height;
    const Pixels& m_picture;
    const Backdrop& m_ground;
    Pixels m_scaled;
    HWND m_hwnd = nullptr;
    bool m_leftButtonDown = false;
    Kind m_role;
    ControlAccess* m_access = nullptr;
};

} // namespace windows
