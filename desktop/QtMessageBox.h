// The desktop's real message boxes: the game's, which keeps all input from the windows behind
// it, and the one of a run-time error, after which the program ends.
#pragma once

namespace desktop {

// Makes MsgBox show the Qt box and a run-time error end the program; call once QApplication
// exists.
void InstallMessageBox();

} // namespace desktop
