// The move log on a read-only multi-line EDIT control that shows its last lines, its Text kept
// whole and exactly beside it.
#pragma once

#include "form/Layout.h"
#include "seam/Controls.h"

#include <windows.h>

namespace windows {

class LogBox final : public seam::TextBox {
public:
    LogBox(HWND parent, const form::ControlLayout& entry, unsigned dpi);
    ~LogBox() override;
    LogBox(const LogBox&) = delete;
    LogBox& operator=(const LogBox&) = delete;

    const seam::UString& Text() const override { return m_text; }
    void setText(const seam::UString& text) override;
    void AppendText(const seam::UString& tail) override;
    std::int32_t SelStart() const override;
    void setSelStart(std::int32_t position) override;

    HWND Handle() const { return m_hwnd; }
    void Place(unsigned dpi);

private:
    float m_left;
    float m_top;
    float m_width;
    float m_height;
    // Drops lines from the control's top once it holds a batch more than it keeps.
    void DropOldLines();

    seam::UString m_text;
    // The control shows Text from here on: its last lines. Positions in it are those of Text
    // less this, CR LF pairs and all.
    std::size_t m_viewStart = 0;
    // The CR LF pairs from m_viewStart to the end of Text.
    std::size_t m_viewBreaks = 0;
    HWND m_label = nullptr;
    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
};

} // namespace windows
