// What the window tells a screen reader without moving the focus: the front end's presenter.
#pragma once

#include "seam/UString.h"

#include <functional>

namespace seam {

using AnnouncementPresenter = std::function<void(const UString& words)>;

// Hands one sentence to the front end, which speaks it politely, after anything told before it
// and without merging it with the next. Without a presenter the words go nowhere.
void Announce(const UString& words);

// Sets what Announce calls (the front end once, tests a recorder); returns the one in place.
AnnouncementPresenter SetAnnouncementPresenter(AnnouncementPresenter presenter);

} // namespace seam
