// The difference between two looks at the window, put into words.
#include "form/Announcer.h"

#include "form/Spoken.h"
#include "logic/Banks.h"
#include "seam/Announcement.h"

#include <vector>

namespace form {

Announcer::Announcer(const seam::ControlArray& pieces, const logic::Puzzle& puzzle, const seam::TextBox& log)
    : m_pieces(pieces)
    , m_puzzle(puzzle)
    , m_log(log)
{
    Remember();
}

void Announcer::Remember()
{
    for (std::int16_t i = 0; i < m_pieces.Count(); ++i) {
        m_marked.at(std::size_t(i)) = m_pieces(i).BorderStyle() == 1;
        m_right.at(std::size_t(i)) = m_pieces(i).Left() == float(logic::RightBank);
    }
    m_logLength = m_log.Text().size();
}

void Announcer::BoxOpening()
{
    Flush();
    m_boxShown = true;
}

void Announcer::Flush()
{
    std::vector<seam::UString> moved;
    std::vector<seam::UString> toggled;
    std::size_t cleared = 0;
    for (std::int16_t i = 0; i < m_pieces.Count(); ++i) {
        const seam::PictureControl& piece = m_pieces(i);
        const bool marked = piece.BorderStyle() == 1;
        const bool right = piece.Left() == float(logic::RightBank);
        if (right != m_right.at(std::size_t(i)))
            moved.push_back(piece.ToolTipText());
        else if (marked != m_marked.at(std::size_t(i))) {
            toggled.push_back(MarkWords(piece.ToolTipText(), marked));
            cleared += marked ? 0 : 1;
        }
    }
    const bool logged = m_log.Text().size() > m_logLength;
    const bool boxShown = m_boxShown;
    Remember();
    m_boxShown = false;

    // A crossing clears the marks of those it carried, which goes without saying; a line added
    // to the log with nobody moved is the win's, written once its box is closed.
    if (!moved.empty()) {
        seam::Announce(CrossingWords(moved, m_puzzle.BoatLeft == logic::RightBank));
    } else if (logged) {
        seam::Announce(WinWords(m_puzzle.MoveCount));
    } else if (boxShown && cleared > 0 && cleared == toggled.size()) {
        seam::Announce(RefusalWords(cleared));
    } else {
        for (const seam::UString& words : toggled)
            seam::Announce(words);
    }
}

} // namespace form
