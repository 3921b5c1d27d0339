// What a handler changed, told through the seam as the sentences of form/Spoken.h.
#pragma once

#include "logic/Puzzle.h"
#include "seam/Controls.h"

#include <array>
#include <cstddef>

namespace form {

// Compares the window with what it was when last told and announces the difference: the marks
// that came and went, a crossing with who went to which bank, a refusal and the win. The form
// calls Flush just before a box is shown and once the handler has returned, so each change is
// told once, in order, and what led to a box is heard before the box.
class Announcer {
public:
    Announcer(const seam::ControlArray& pieces, const logic::Puzzle& puzzle, const seam::TextBox& log);

    void BoxOpening();
    void Flush();

private:
    void Remember();

    const seam::ControlArray& m_pieces;
    const logic::Puzzle& m_puzzle;
    const seam::TextBox& m_log;
    std::array<bool, 6> m_marked{};
    std::array<bool, 6> m_right{};
    std::size_t m_logLength = 0;
    bool m_boxShown = false;
};

} // namespace form
