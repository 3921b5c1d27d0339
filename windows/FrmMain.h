// The one window of the game: built from the stored layout, its events wired to the handlers.
#pragma once

#include "form/FrontEnd.h"
#include "windows/Announcer.h"
#include "windows/Dpi.h"
#include "windows/LogBox.h"
#include "windows/PictureBox.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace windows {

// Throws form::LayoutError, naming the control, when the stored layout is broken.
class FrmMain {
public:
    FrmMain();
    ~FrmMain();
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    HWND Handle() const { return m_hwnd; }
    form::Form& Form() { return m_form; }

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    void AddTips();
    void DrawBackdrop();
    void SetClientSize(const RECT* suggested);
    void Paint();

    form::Form m_form;
    HWND m_hwnd = nullptr;
    HWND m_tips = nullptr;
    // The window's density, and what lies behind the picture controls at it: the ground, the
    // lines and the river, drawn once in device pixels of the client area.
    unsigned m_dpi = DefaultDpi;
    Pixels m_backdrop;
    std::vector<std::unique_ptr<PictureBox>> m_pictures;
    std::unique_ptr<LogBox> m_text1;
    std::unique_ptr<Announcer> m_announcer;
};

} // namespace windows
