// The page's entry points: the window is built once the pictures are in, then events come in.
#include "web/FrmMain.h"

#include "form/Layout.h"
#include "form/LayoutCheck.h"
#include "form/TestSeams.h"

#include <emscripten.h>

#include <string>

namespace {

form::MouseButton ButtonOf(int button)
{
    switch (button) {
    case 0: return form::MouseButton::Left;
    case 1: return form::MouseButton::Middle;
    case 2: return form::MouseButton::Right;
    default: return form::MouseButton::Other;
    }
}

web::FrmMain* Window()
{
    static web::FrmMain* window = nullptr;
    if (window == nullptr)
        window = new web::FrmMain();
    return window;
}

} // namespace

extern "C" {

// 0 once the window is built; 1, with one line on the console, for a broken layout table, found
// before anything is built.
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

// The raw input of the page's board, as the page has it; the form routes it and makes the
// game's events of it. `id` is the layout table's entry of the control under the pointer, -1 for
// none; `button` is the DOM's: 0 left, 1 middle, 2 right.
EMSCRIPTEN_KEEPALIVE void dorviks_button_down(int id, int button, int count)
{
    Window()->Form().ButtonDown(Window()->Entry(id), ButtonOf(button), count);
}

EMSCRIPTEN_KEEPALIVE void dorviks_button_up(int id, int button)
{
    Window()->Form().ButtonUp(ButtonOf(button), Window()->Entry(id));
}

EMSCRIPTEN_KEEPALIVE void dorviks_touch_down(int id)
{
    if (const form::ControlLayout* entry = Window()->Entry(id))
        Window()->Form().TouchDown(*entry);
}

EMSCRIPTEN_KEEPALIVE void dorviks_touch_up()
{
    Window()->Form().TouchUp();
}

EMSCRIPTEN_KEEPALIVE void dorviks_tap(int id, int count)
{
    if (const form::ControlLayout* entry = Window()->Entry(id))
        Window()->Form().Tap(*entry, count);
}

EMSCRIPTEN_KEEPALIVE void dorviks_activate(int id)
{
    if (const form::ControlLayout* entry = Window()->Entry(id))
        Window()->Form().Activate(*entry);
}

// A test seam: the help button's next click makes a failing property access.
EMSCRIPTEN_KEEPALIVE void dorviks_arm_fault()
{
    form::ArmFault(Window()->Form(), form::ControlId::cmdHelp);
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
