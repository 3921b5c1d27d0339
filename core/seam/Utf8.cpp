// UTF-16 code units to UTF-8 bytes, pairs of surrogates joined into one character.
#include "seam/Utf8.h"

namespace seam {
namespace {

// Utf8 walks the text once, joins or replaces surrogates and hands each code point to Put, which
// picks one to four bytes by its size. Put does not look for surrogates, so its caller must have
// dealt with them.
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

bool High(char16_t c)
{
    return c >= 0xD800 && c < 0xDC00;
}

bool Low(char16_t c)
{
    return c >= 0xDC00 && c < 0xE000;
}

} // namespace

std::string Utf8(const UString& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (High(c) && i + 1 < text.size() && Low(text[i + 1])) {
            // Each half carries ten bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            Put(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            // A high half that ends the text lands here too.
            Put(out, High(c) || Low(c) ? char32_t(0xFFFD) : char32_t(c));
        }
    }
    return out;
}

} // namespace seam
