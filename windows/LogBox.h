// The move log on a read-only multi-line EDIT control, its Text kept in the core's text box.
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

    float m_left;
    float m_top;
    float m_width;
    float m_height;
    HWND m_label = nullptr;
    HWND m_hwnd = nullptr;
    HFONT m_font = nullptr;
};

} // namespace windows
