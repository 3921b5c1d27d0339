// The arrows of a crossing line and the CR LF after every line.
#include "support/LogShapes.h"

#include "seam/UString.h"

namespace testing {

seam::UString CrossingLine(const std::vector<seam::UString>& names, Toward toward)
{
    seam::UString line = toward == Toward::Left ? u"<- " : u"";
    for (std::size_t k = 0; k < names.size(); ++k)
        line += (k ? u" & " : u"") + names[k];
    return line + (toward == Toward::Right ? u" ->" : u"");
}

seam::UString LogText(std::initializer_list<seam::UString> lines)
{
    seam::UString text;
    for (const seam::UString& line : lines)
        text += line + seam::CrLf;
    return text;
}

} // namespace testing
