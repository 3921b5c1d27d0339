// Announce: the one presenter that the front end or a test has set.
#include "seam/Announcement.h"

namespace seam {
namespace {

AnnouncementPresenter& Presenter()
{
    static AnnouncementPresenter presenter;
    return presenter;
}

} // namespace

void Announce(const UString& words)
{
    if (Presenter())
        Presenter()(words);
}

AnnouncementPresenter SetAnnouncementPresenter(AnnouncementPresenter presenter)
{
    AnnouncementPresenter previous = std::move(Presenter());
    Presenter() = std::move(presenter);
    return previous;
}

} // namespace seam
