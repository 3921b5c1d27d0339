// The check of the stored layout that every front end runs before it builds the window.
#pragma once

#include "form/Layout.h"

#include <span>
#include <stdexcept>

namespace form {

// A layout table the window cannot be built from; the message is one line naming the control.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws LayoutError for an unknown control, a duplicate, a control of the wrong kind, a gap in
// the piece array, or a control that the window needs and the table lacks.
void CheckLayout(std::span<const ControlLayout> table);

} // namespace form
