// The game's line breaks, CR LF pairs: counted and skipped for views that keep only the last
// lines, and turned into a view's own.
#pragma once

#include "seam/UString.h"

#include <cstddef>

namespace seam {

// The CR LF pairs that lie wholly in [from, to) of the text.
inline std::size_t CountLineBreaks(const UString& text, std::size_t from = 0, std::size_t to = UString::npos)
{
    if (to > text.size())
        to = text.size();
    std::size_t pairs = 0;
    for (std::size_t i = from; i + 1 < to; ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            ++pairs;
            ++i;
        }
    return pairs;
}

// The position just after the count-th CR LF pair from `from` on; the end if there are fewer.
inline std::size_t SkipLineBreaks(const UString& text, std::size_t from, std::size_t count)
{
    std::size_t i = from;
    for (; count > 0 && i + 1 < text.size(); ++i)
        if (text[i] == u'\r' && text[i + 1] == u'\n') {
            --count;
            ++i;
        }
    return count > 0 ? text.size() : i;
}

// The text for a view that breaks lines at LF: each CR LF pair one LF, and a lone CR or LF,
// which is no line break of the game's, a replacement character, as are the Unicode line and
// paragraph separators.
UString LinesForView(const UString& text);

} // namespace seam
