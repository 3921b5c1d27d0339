// The value model of the rules: both checks, the log line, the win, the count's limit.
#include "support/ReferenceModel.h"

#include "support/LogShapes.h"
#include "support/Texts.h"

#include <algorithm>

namespace testing {

using Boxes = std::vector<BoxShown>;

// Plays the river crossing on plain values. Click marks or unmarks a piece, or passes the one or
// two travellers to Cross, which checks both banks as they would be after the trip and only then
// moves anyone. A refused trip clears the selection and leaves banks, count and log as they were.
const seam::UString& ReferenceModel::Name(int piece)
{
    static const seam::UString names[Pieces] = {u"Ульвен Дорвик", u"Тошен Дорвик", u"Ниэла Дорвик",
                                                    u"Монстр 1",      u"Монстр 2",     u"Монстр 3"};
    return names[piece];
}

int ReferenceModel::Key() const
{
    int key = 0;
    for (int i = 0; i < Pieces; ++i)
        key |= right[std::size_t(i)] << i;
    // Bits 0 to 5 are the banks, bit 6 the boat, and the selection starts at bit 7, shifted by one
    // so that -1 becomes 0. Piece 0 and the boat on the right, nothing selected, give 1 + 64 = 65.
    return key | boatRight << Pieces | (selected + 1) << (Pieces + 1);
}

Boxes ReferenceModel::Click(int action)
{
    if (action == Boat)
        return selected < 0 ? Boxes{} : Cross({selected});
    if (right[std::size_t(action)] != boatRight)
        return {};
    if (selected == action) {
        selected = -1;
        return {};
    }
    if (selected < 0) {
        selected = action;
        return {};
    }
    // Sorted, so the log names the pair in piece order: clicking 4 and then 1 crosses {1, 4}.
    return Cross({std::min(selected, action), std::max(selected, action)});
}

Boxes ReferenceModel::Cross(std::vector<int> boat)
{
    selected = -1;
    auto inBoat = [&](int i) { return std::find(boat.begin(), boat.end(), i) != boat.end(); };
    // A bank without humans passes with any number of monsters: 0 against 3 is allowed, 1 against
    // 2 is not.
    auto unsafe = [](int h, int m) { return h > 0 && m > h; };
    int stayH = 0, stayM = 0, thereH = 0, thereM = 0;
    for (int i = 0; i < Pieces; ++i) {
        const bool stays = right[std::size_t(i)] == boatRight && !inBoat(i);
        const bool here = right[std::size_t(i)] == boatRight;
        if (here && !stays)
            (Human(i) ? thereH : thereM) += 1; // in the boat
        else if (stays)
            (Human(i) ? stayH : stayM) += 1;
        else
            (Human(i) ? thereH : thereM) += 1; // waiting on the other bank
    }
    // With three humans and three monsters in all, both banks cannot be outnumbered at once, so at
    // most one refusal applies.
    if (unsafe(stayH, stayM))
        return {{LeavingPrompt, seam::vbInformation, RefusalTitle}};
    if (unsafe(thereH, thereM))
        return {{ReachedPrompt, seam::vbInformation, RefusalTitle}};

    boatRight = !boatRight;
    std::vector<seam::UString> names;
    for (int piece : boat) {
        right[std::size_t(piece)] = boatRight;
        names.push_back(Name(piece));
    }
    log += LogText({CrossingLine(names, boatRight ? Toward::Right : Toward::Left)});
    moves = std::min(moves + 1, 32767);
    if (std::find(right.begin(), right.end(), false) != right.end())
        return {};
    log += LogText({WinLine});
    return {{WinPrompt(moves), seam::vbInformation, WinTitle}};
}

} // namespace testing
