// Borders on press and release; the mouse button, shift state and position are not used.
#include "ui/ButtonFeedback.h"

namespace ui {

void cmdHelp_MouseDown(platform::PictureControl& cmdHelp)
{
    cmdHelp.setBorderStyle(1);
}

void cmdHelp_MouseUp(platform::PictureControl& cmdHelp)
{
    cmdHelp.setBorderStyle(0);
}

void lblLodka_MouseDown(const logic::Puzzle& puzzle, const platform::ControlArray& Label1,
                        platform::PictureControl& lblLodka)
{
    const std::int16_t count = Label1.Count();
    for (std::int16_t i = 0; i < count; ++i) {
        // A piece's border is read only when it stands on the boat's bank.
        if (!puzzle.OnBoatBank(i))
            continue;
        if (puzzle.IsSelected(i)) {
            lblLodka.setBorderStyle(1);
            return;
        }
    }
}

void lblLodka_MouseUp(platform::PictureControl& lblLodka)
{
    lblLodka.setBorderStyle(0);
}

} // namespace ui
