// The page's entry points: the window is built once the pictures are in, then events come in.
#include "web/FrmMain.h"

#include <emscripten.h>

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

EMSCRIPTEN_KEEPALIVE void dorviks_start()
{
    Window();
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
