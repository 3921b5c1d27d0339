// Each account of the rules, one sentence.
#include "form/Narrator.h"

#include "form/Spoken.h"

#include <utility>

namespace form {

// Words each event of the rules as a sentence and queues it until Take hands the queue over.
void Narrator::Marked(const seam::UString& name, bool marked)
{
    m_pending.push_back(MarkWords(name, marked));
}

void Narrator::Crossed(std::span<const seam::UString> names, bool toRight)
{
    // Replaces the whole queue, which drops the marks still waiting in it.
    m_pending.assign(1, CrossingWords(names, toRight));
}

void Narrator::Refused(std::int16_t cleared)
{
    m_pending.push_back(RefusalWords(static_cast<std::size_t>(cleared)));
}

void Narrator::Won(std::int16_t moves)
{
    m_pending.push_back(WinWords(moves));
}

std::vector<seam::UString> Narrator::Take()
{
    // Leaves the queue empty, so no sentence is handed out twice.
    return std::exchange(m_pending, {});
}

} // namespace form
