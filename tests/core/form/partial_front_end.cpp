// A front end that leaves out the duty that DORVIKS_WITHOUT_SHOWBOX, _ENDAFTERERROR or _ANNOUNCE
// names: no form can be made with it, and the compiler names the duty it lacks. With none of
// them defined it has every duty and compiles.
#include "form/Form.h"
#include "form/FrontEnd.h"

class PartialFrontEnd : public form::FrontEnd {
#ifndef DORVIKS_WITHOUT_SHOWBOX
    void ShowBox(const seam::UString&, const seam::UString&) override {}
#endif
#ifndef DORVIKS_WITHOUT_ENDAFTERERROR
    void EndAfterError(const seam::UString&, const seam::UString&, const std::string&, int) override {}
#endif
#ifndef DORVIKS_WITHOUT_ANNOUNCE
    void Announce(const seam::UString&) override {}
#endif
};

int main()
{
    PartialFrontEnd frontEnd;
    form::Form form(frontEnd);
    return form.Ended() ? 1 : 0;
}
