// The null front end: the whole contract of form/FrontEnd.h with nothing shown, for the core's
// tests and as the example for a new front end.
#pragma once

#include "form/FrontEnd.h"

#include <memory>
#include <string>
#include <vector>

namespace null {

class NullPicture final : public seam::StoredPicture {
public:
    NullPicture(float left, seam::UString tag, seam::UString toolTipText);

private:
    void LeftChanged(float) override {}
    void BorderStyleChanged() override {}
};

class NullLog final : public seam::StoredText {
private:
    void TextReplaced() override {}
    void TextAppended(const seam::UString&) override {}
    void CaretMoved() override {}
};

// A run-time error as the presenter was handed it; the null front end records it and returns,
// as the web page does.
struct Ended {
    seam::UString title;
    seam::UString prompt;
    std::string detail;
    int status = 0;
};

// The window built the way every front end builds it: one control per entry of the table, then
// Load. Message boxes close at once unless a test hooks them; run-time errors are recorded.
class NullWindow {
public:
    explicit NullWindow(std::span<const form::ControlLayout> table = form::frmMainControls);
    ~NullWindow();
    NullWindow(const NullWindow&) = delete;
    NullWindow& operator=(const NullWindow&) = delete;

    form::Form& Form() { return m_form; }
    const form::Form& Form() const { return m_form; }
    const seam::StoredPicture& Picture(form::ControlId id, std::int16_t index = -1) const;
    const NullLog& Text1() const { return m_text1; }
    const std::vector<Ended>& Endings() const { return m_endings; }

private:
    form::Form m_form;
    std::vector<std::unique_ptr<NullPicture>> m_pictures;
    NullLog m_text1;
    std::vector<Ended> m_endings;
};

} // namespace null
