// The rules of the game as the help button shows them.
#pragma once

#include "seam/MessageBox.h"
#include "seam/UString.h"

namespace form {

// The 23 lines joined by CR LF, built anew on every call.
seam::UString HelpText();

// The help button's Click: the rules in an information box titled "Help".
void cmdHelp_Click(seam::ModalBox& box);

} // namespace form
