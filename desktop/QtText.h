// Conversions between the game's text type and Qt's, for the widgets that show the texts.
#pragma once

#include "seam/UString.h"

#include <QString>

namespace desktop {

inline QString ToQString(const seam::UString& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Widgets break lines at LF: a CR LF pair of the game's text becomes one LF.
inline QString ToDisplayLines(const seam::UString& text)
{
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace desktop
