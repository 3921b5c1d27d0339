// The move log on a read-only multi-line EDIT control that shows its last lines, its Text kept
// whole in the core's text box.
#pragma once

#include "form/Layout.h"
#include "seam/StoredText.h"

#include <windows.h>

namespace windows {

class LogBox final : public seam::StoredText {
public:
    LogBox(HWND parent, const form::ControlLayout& entry, unsigned dpi);
    ~LogBox() override;
    LogBox(const LogBox&) = delete;
    LogBox& operator=(const LogBox&) = delete;

    HWND Handle() const { return m_hwnd; }
    void Place(unsigned dpi);

private:
    void TextReplaced() override;
    void TextAppended(const seam::UString& tail) override;
    void CaretMoved() override;
    // Drops lines from the control's top once it holds a batch more than it keeps.
    void DropOldLines();

    float m_left;
    float m_top;
    float m_width;
    float m_height;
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
