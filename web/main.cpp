// The page's entry points: the window is built once the pictures are in, then events come in.
#include "web/FrmMain.h"

#include "form/Layout.h"
#include "form/LayoutCheck.h"

#include <emscripten.h>

#include <string>

namespace {

web::FrmMain* Window()
{
    static web::FrmMain* window = nullptr;
    if (window == nullptr)
        window = new web::FrmMain();
    return window;
}

} // namespace

extern "C" {

// 0 once the window is built; 1, with one line on the console, for a broken layout table, which
// this build, catching no exceptions, must find before it builds anything.
EMSCRIPTEN_KEEPALIVE int dorviks_start()
{
    const std::string problem = form::LayoutProblem(form::frmMainControls);
    if (!problem.empty()) {
        emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "dorviks: %s", problem.c_str());
        return 1;
    }
    Window();
    return 0;
}

// 0 Click, 1 MouseDown, 2 MouseUp of the control at the layout table's entry `id`.
EMSCRIPTEN_KEEPALIVE void dorviks_event(int id, int event)
{
    if (event >= 0 && event <= 2)
        Window()->Raise(id, static_cast<web::FrmMain::Event>(event));
}

// The log's Text exactly as the game keeps it, CR LF pairs included.
EMSCRIPTEN_KEEPALIVE const char16_t* dorviks_log_text()
{
    return Window()->LogText().data();
}

EMSCRIPTEN_KEEPALIVE int dorviks_log_length()
{
    return static_cast<int>(Window()->LogText().size());
}

} // extern "C"
