// A text in quotes for a failure message, its line breaks written out, in UTF-8.
#include "support/Utf8.h"

#include "seam/Utf8.h"

namespace testing {

std::string Quoted(const seam::UString& text)
{
    seam::UString shown = u"\"";
    for (const char16_t c : text)
        shown += c == u'\r' ? seam::UString(u"\\r") : c == u'\n' ? seam::UString(u"\\n") : seam::UString(1, c);
    return seam::Utf8(shown + u"\"");
}

} // namespace testing
