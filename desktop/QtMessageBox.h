// The desktop's real message box: a QMessageBox that keeps all input from the windows behind it.
#pragma once

namespace desktop {

// Makes MsgBox show the Qt box; call once QApplication exists.
void InstallMessageBox();

} // namespace desktop
