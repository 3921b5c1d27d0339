// The move log on a read-only multi-line EDIT control that shows its last lines, its Text kept
// whole in the core's log view.
#pragma once

#include "form/Layout.h"
#include "form/LogView.h"
#include "form/Placement.h"

#include <windows.h>

namespace windows {

class LogBox final : public form::LogView {
public:
    LogBox(HWND parent, const form::ControlLayout& entry, const form::Placement& placement, unsigned dpi);
    ~LogBox() override;
    LogBox(const LogBox&) = delete;
    LogBox& operator=(const LogBox&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Places the control again at the window's placement, with the system's font at its density.
    void Place(unsigned dpi);

private:
    void ShowText(const seam::UString& text) override;
    void ShowAppended(const seam::UString& tail) override;
    void DropLines(std::size_t lines, std::size_t length) override;
    void ShowCaret(std::size_t position, bool atEnd) override;

    const form::ControlLayout& m_entry;
    const form::Placement& m_placement;
    HWND m_label = nullptr;
    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
};

} // namespace windows
