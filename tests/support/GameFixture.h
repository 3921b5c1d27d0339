// Test support: the recording message box, player actions on the real window, log helpers.
#pragma once

#include "seam/MessageBox.h"
#include "support/Texts.h"
#include "seam/UString.h"
#include "desktop/FrmMain.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace testing {

struct BoxShown {
    seam::UString prompt;
    std::int16_t style;
    seam::UString title;
};

// Replaces the modal box for its lifetime: every box is recorded and closed at once.
// whileOpen runs as the box would be on the screen, before the handler goes on.
class MsgBoxRecorder {
public:
    MsgBoxRecorder();
    ~MsgBoxRecorder();
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    std::vector<BoxShown> boxes;
    std::function<void(const BoxShown&)> whileOpen;

private:
    seam::MsgBoxHook m_previous;
};

// A left click in the middle of a control, as the player makes it.
void ClickPiece(desktop::FrmMain& window, int index);
void ClickBoat(desktop::FrmMain& window);

// The log split at its CR LF pairs; the text after the last pair must be empty.
std::vector<seam::UString> LogLines(const desktop::FrmMain& window);

QString Q(const seam::UString& text);

} // namespace testing
