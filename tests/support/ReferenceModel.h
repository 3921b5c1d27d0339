// The rules written again as a small value model, independent of the code under test:
// banks as booleans, the selection as an index, the log as the text it must be.
#pragma once

#include "seam/UString.h"
#include "support/BoxShown.h"

#include <array>
#include <vector>

namespace testing {

struct ReferenceModel {
    static constexpr int Pieces = 6;
    static constexpr int Boat = Pieces; // the action that clicks the boat

    std::array<bool, Pieces> right{};
    bool boatRight = false;
    int selected = -1;
    int moves = 0;
    seam::UString log;

    // A key for the position: banks, boat and selection, not the count or the log.
    int Key() const;

    // One click on a piece or the boat; returns the boxes it shows.
    std::vector<BoxShown> Click(int action);

    static const seam::UString& Name(int piece);
    static bool Human(int piece) { return piece < 3; }

private:
    std::vector<BoxShown> Cross(std::vector<int> boat);
};

} // namespace testing
