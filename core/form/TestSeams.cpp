// The seams reach into the form as its friends.
#include "form/TestSeams.h"

#include <utility>

namespace form {

void ArmFault(Form& form, ControlId id)
{
    form.m_fault = id;
    form.m_faultArmed = true;
}

BoxStandIn::BoxStandIn(Form& form, Shown shown)
    : m_form(form)
    , m_replaced(*std::exchange(form.m_frontEnd, this))
    , m_shown(std::move(shown))
{
}

BoxStandIn::~BoxStandIn()
{
    m_form.m_frontEnd = &m_replaced;
}

void BoxStandIn::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    m_shown(prompt, title);
}

void BoxStandIn::EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                               int status)
{
    m_replaced.EndAfterError(prompt, title, detail, status);
}

void BoxStandIn::Announce(const seam::UString& words)
{
    m_replaced.Announce(words);
}

} // namespace form
