// The control array: bounds are checked at every access.
#include "seam/Controls.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace seam {

// Builds an array over controls it points to but does not own, so they must outlive it. The
// constructor's checks let later accesses test only the index.
ControlArray::ControlArray(std::vector<PictureControl*> elements)
    : m_elements(std::move(elements))
{
    // Keeps the cast in Count() from losing anything: at most 32767 elements.
    if (m_elements.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
        throw std::length_error("control array larger than a 16-bit count");
    // operator() dereferences without a null test because of this loop.
    for (PictureControl* element : m_elements)
        if (element == nullptr)
            throw std::invalid_argument("control array with a missing element");
}

std::int16_t ControlArray::Count() const
{
    return static_cast<std::int16_t>(m_elements.size());
}

PictureControl& ControlArray::operator()(std::int16_t index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("control array index " + std::to_string(index) + " out of range");
    return *m_elements[static_cast<std::size_t>(index)];
}

} // namespace seam
