// Borders on press and release; the mouse button, shift state and position are not used.
#include "form/ButtonFeedback.h"

namespace form {

void cmdHelp_MouseDown(seam::PictureControl& cmdHelp)
{
    cmdHelp.setBorderStyle(1);
}

void cmdHelp_MouseUp(seam::PictureControl& cmdHelp)
{
    cmdHelp.setBorderStyle(0);
}

void lblLodka_MouseDown(const logic::Puzzle& puzzle, const seam::ControlArray& Label1,
                        seam::PictureControl& lblLodka)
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

void lblLodka_MouseUp(seam::PictureControl& lblLodka)
{
    lblLodka.setBorderStyle(0);
}

} // namespace form
