// The null front end: the whole contract of form/FrontEnd.h with nothing shown, for the core's
// tests and as the example for a new front end.
#pragma once

#include "form/Form.h"
#include "form/FrontEnd.h"
#include "form/LogView.h"
#include "seam/StoredPicture.h"

#include <functional>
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

class NullLog final : public form::LogView {
public:
    NullLog() : form::LogView(Breaks::Lf, 1) {}

private:
    void ShowText(const seam::UString&) override {}
    void ShowAppended(const seam::UString&) override {}
    void DropLines(std::size_t, std::size_t) override {}
    void ShowCaret(std::size_t, bool) override {}
};

// A box or a run-time error as the front end was handed it.
struct Shown {
    seam::UString prompt;
    seam::UString title;
    std::string detail;
    int status = 0;
};

// The window built the way every front end builds it: one control per entry of the table, then
// Load. A box is recorded and closed at once, after `whileOpen` has looked at the window; a
// run-time error is recorded and the window returns, as the web page does; announcements are
// recorded.
class NullWindow final : public form::FrontEnd {
public:
    explicit NullWindow(std::span<const form::ControlLayout> table = form::frmMainControls);
    NullWindow(const NullWindow&) = delete;
    NullWindow& operator=(const NullWindow&) = delete;

    form::Form& Form() { return m_form; }
    const form::Form& Form() const { return m_form; }
    const seam::StoredPicture& Picture(form::ControlId id, std::int16_t index = -1) const;
    const NullLog& Text1() const { return m_text1; }

    std::vector<Shown> boxes;
    std::vector<Shown> endings;
    std::vector<seam::UString> told;
    std::function<void(const Shown&)> whileOpen;

private:
    void ShowBox(const seam::UString& prompt, const seam::UString& title) override;
    void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                       int status) override;
    void Announce(const seam::UString& words) override;

    std::vector<std::unique_ptr<NullPicture>> m_pictures;
    NullLog m_text1;
    form::Form m_form;
};

} // namespace null
