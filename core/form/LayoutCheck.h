// The check of the stored layout that every front end runs before it builds the window.
#pragma once

#include "form/Layout.h"

#include <span>
#include <stdexcept>
#include <string>

namespace form {

// A layout table the window cannot be built from; the message is one line naming the control.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first fault of the table, in one line naming the control, or nothing: an unknown control,
// a duplicate, a control of the wrong kind, a gap in the piece array, a slanting line, or a
// control that the window needs and the table lacks.
std::string LayoutProblem(std::span<const ControlLayout> table);

// Throws LayoutError with the table's first fault, if it has one.
void CheckLayout(std::span<const ControlLayout> table);

} // namespace form
