// The program: one window, no command line of its own.
#include "windows/FrmMain.h"

#include "form/LayoutCheck.h"
#include "form/RunTimeError.h"
#include "form/TestSeams.h"

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <exception>
#include <string>

// The C++ run time's own terminate handler prints the failing exception's demangled type to a
// console this program does not have; this one in its place keeps the demangler, a tenth of
// the program, out of the file. The core's form catches every handler's errors anyway.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
} // namespace __gnu_cxx

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        windows::FrmMain window;
#ifdef DORVIKS_FAULT_SEAM
        // The test build: the help button's next click makes a failing property access.
        form::ArmFault(window.Form(), form::ControlId::cmdHelp);
#endif
        // A run-time error in Load has ended the game before the loop would run.
        if (window.Form().Ended())
            return form::RunTimeErrorStatus;
        ShowWindow(window.Handle(), show);
        UpdateWindow(window.Handle());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return static_cast<int>(message.wParam);
    } catch (const form::LayoutError& error) {
        // A program without a console tells a broken layout table in a box of one line.
        const std::string line = error.what();
        MessageBoxW(nullptr, std::wstring(line.begin(), line.end()).c_str(), L"The Dorviks", MB_OK | MB_ICONERROR);
        return EXIT_FAILURE;
    }
}
