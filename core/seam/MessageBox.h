// The modal message box as the rules call it: prompt, style, title, as the forms run time has it.
#pragma once

#include "seam/UString.h"

#include <cstdint>

namespace seam {

// The one style the game uses: an information icon and a single OK button.
inline constexpr std::int16_t vbInformation = 64;

class ModalBox {
public:
    // Shows a modal box and returns once the player has closed it; the answer is not reported
    // because the game has only boxes with a single OK button. A style other than vbInformation
    // is a failing call (std::invalid_argument), and no box is shown.
    virtual void MsgBox(const UString& prompt, std::int16_t style, const UString& title) = 0;

protected:
    ~ModalBox() = default;
};

} // namespace seam
