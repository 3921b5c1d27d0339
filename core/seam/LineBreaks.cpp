// A text's CR LF pairs as a view that breaks lines at LF shows them.
#include "seam/LineBreaks.h"

namespace seam {

UString LinesForView(const UString& text)
{
    UString shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            shown += u'\n';
            ++i;
        } else if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029) {
            shown += u'\uFFFD';
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace seam
