// Seams for tests, outside the contract with a front end: what a test build or a test does to a
// form that no player can.
#pragma once

#include "form/Form.h"
#include "form/FrontEnd.h"

#include <functional>

namespace form {

// The next Click of the control makes a failing property access, a BorderStyle that no picture
// control takes, so that a front end's end after a run-time error can be watched.
void ArmFault(Form& form, ControlId id);

// Stands in for the form's front end for its lifetime: each box goes to `shown`, which records it
// and returns to close it; the end after a run-time error and the announcements go on to the
// front end it replaces.
class BoxStandIn final : public FrontEnd {
public:
    using Shown = std::function<void(const seam::UString& prompt, const seam::UString& title)>;

    BoxStandIn(Form& form, Shown shown);
    ~BoxStandIn() override;
    BoxStandIn(const BoxStandIn&) = delete;
    BoxStandIn& operator=(const BoxStandIn&) = delete;

private:
    void ShowBox(const seam::UString& prompt, const seam::UString& title) override;
    void EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                       int status) override;
    void Announce(const seam::UString& words) override;

    Form& m_form;
    FrontEnd& m_replaced;
    Shown m_shown;
};

} // namespace form
