// The rules' account of what they did, put into the sentences of form/Spoken.h for a screen reader.
#pragma once

#include "logic/Narration.h"
#include "seam/UString.h"

#include <vector>

namespace form {

// Holds what a handler has told until the form takes it: just before a box is shown, so that
// what led to the box is heard before it, and once the handler has returned. A crossing says
// who went where; the marks that led to it go without saying.
class Narrator final : public logic::Narration {
public:
    void Marked(const seam::UString& name, bool marked) override;
    void Crossed(std::span<const seam::UString> names, bool toRight) override;
    void Refused(std::int16_t cleared) override;
    void Won(std::int16_t moves) override;

    // The sentences told since the last call, in order.
    std::vector<seam::UString> Take();

private:
    std::vector<seam::UString> m_pending;
};

} // namespace form
