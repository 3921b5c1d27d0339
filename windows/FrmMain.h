// The one window of the game: built from the stored layout, its events wired to the handlers.
#pragma once

#include "form/Form.h"
#include "form/FrontEnd.h"
#include "form/Placement.h"
#include "windows/Win32Announcer.h"
#include "windows/LogBox.h"
#include "windows/PictureBox.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace windows {

// Throws form::LayoutError, naming the control, when the stored layout is broken. The window is
// the form's front end: the Win32 box, the end after a run-time error, the announcer's line.
class FrmMain final : private form::FrontEnd {
public:
    FrmMain();
    ~FrmMain() override;
    FrmMain(const FrmMain&) = delete;
    FrmMain& operator=(const FrmMain&) = delete;

    HWND Handle() const { return m_hwnd; }
    form::Form& Form() { return m_form; }

private:
    void ShowBox(const seam::UString& prompt, const seam::UString& title) override;
    void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                       int status) override;
    void Announce(const seam::UString& words) override;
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
    // The window's density, the placement at it, and what lies behind the picture controls at
    // it: the ground, the lines and the river, drawn once in device pixels of the client area.
    // 96 dots per inch is 100 % on Windows, where one pixel of the layout is one device pixel.
    static constexpr unsigned DefaultDpi = 96;
    unsigned m_dpi = DefaultDpi;
    form::Placement m_placement;
    Pixels m_backdrop;
    std::vector<std::unique_ptr<PictureBox>> m_pictures;
    std::unique_ptr<LogBox> m_text1;
    std::unique_ptr<Win32Announcer> m_announcer;
};

} // namespace windows
