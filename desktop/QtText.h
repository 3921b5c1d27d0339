// Conversions between the game's text type and Qt's, for the widgets that show the texts.
#pragma once

#include "seam/LineBreaks.h"
#include "seam/UString.h"

#include <QString>

namespace desktop {

inline QString ToQString(const seam::UString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Widgets break lines at LF: a box's prompt with its lines as the core parts them for a view.
inline QString ToDisplayLines(const seam::UString& text)
{
    return ToQString(seam::LinesForView(text));
}

} // namespace desktop
