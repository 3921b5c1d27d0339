// The pressed look of the two picture buttons, the boat and the help button.
#pragma once

#include "logic/Puzzle.h"
#include "seam/Controls.h"

namespace form {

// The help button always looks pressed while a mouse button is held on it.
void cmdHelp_MouseDown(seam::PictureControl& cmdHelp);
void cmdHelp_MouseUp(seam::PictureControl& cmdHelp);

// The boat looks pressed only when a marked piece stands on the boat's bank.
void lblLodka_MouseDown(const logic::Puzzle& puzzle, const seam::ControlArray& Label1,
                        seam::PictureControl& lblLodka);
void lblLodka_MouseUp(seam::PictureControl& lblLodka);

} // namespace form
