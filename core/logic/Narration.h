// What the rules did, told by the rules themselves as they do it, for whoever puts it into words.
#pragma once

#include "seam/UString.h"

#include <cstdint>
#include <span>

namespace logic {

class Narration {
public:
    // A click marked or unmarked the piece of that display name.
    virtual void Marked(const seam::UString& name, bool marked) = 0;
    // The boat crossed with these pieces, named in index order, to the right bank or the left.
    virtual void Crossed(std::span<const seam::UString> names, bool toRight) = 0;
    // A crossing was refused, its box has been closed and it cleared this many marks.
    virtual void Refused(std::int16_t cleared) = 0;
    // All are across, the win's box has been closed and its line logged, after this many crossings.
    virtual void Won(std::int16_t moves) = 0;

protected:
    ~Narration() = default;
};

} // namespace logic
