// UTF-16 to UTF-8 for failure messages; a lone surrogate shows as U+FFFD.
#include "support/Utf8.h"

namespace testing {
namespace {

// Turns UTF-16 text into a quoted UTF-8 string. Quoted walks the units, joins surrogate pairs and
// passes whole code points to Put, which picks one to four bytes by size. Put does not look for
// surrogates, so Quoted has to replace lone ones first.
void Put(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string Quoted(const seam::UString& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // D83D DE80 gives 0x10000 + 0xF400 + 0x280 = 0x1F680.
            Put(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // Reached by a low half with no high half before it, or a high half with no low half
            // after it.
            Put(out, 0xFFFD);
        } else {
            Put(out, c);
        }
    }
    return out + "\"";
}

} // namespace testing
