// Screen-reader support: picture buttons expose their tip as name, a button role and their mark.
#pragma once

namespace desktop {

// Installs the accessibility factory for the picture controls; call once after QApplication exists.
void InstallAccessibility();

} // namespace desktop
