// The pressed look of the two picture buttons, the boat and the help button.
#pragma once

#include "logic/Puzzle.h"
#include "platform/Controls.h"

namespace ui {

// The help button always looks pressed while a mouse button is held on it.
void cmdHelp_MouseDown(platform::PictureControl& cmdHelp);
void cmdHelp_MouseUp(platform::PictureControl& cmdHelp);

// The boat looks pressed only when a marked piece stands on the boat's bank.
void lblLodka_MouseDown(const logic::Puzzle& puzzle, const platform::ControlArray& Label1,
                        platform::PictureControl& lblLodka);
void lblLodka_MouseUp(platform::PictureControl& lblLodka);

} // namespace ui
