// Decoding of the compiled-in pictures.
#include "ui/Pictures.h"

namespace ui {

QImage LoadPicture(std::string_view)
{
    return {};
}

} // namespace ui
