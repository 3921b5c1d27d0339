// Building the window from its layout table, as every front end does, and the box that waits.
#include "web/FrmMain.h"

#include "form/Layout.h"
#include "form/Spoken.h"
#include "seam/IcoDecoder.h"
#include "seam/Twips.h"
#include "web/View.h"

#include <emscripten.h>

#include <cstdlib>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace web {
namespace {

using seam::TwipsToPixels;

int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

int Length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// The icon's first image through the game's own decoder, its mask made transparent. A picture
// the page could not fetch, and one that arrived but is no icon (cut short, empty, a host's
// error page sent as the file), leave the control without one: the player sees the same empty
// box either way, and the board plays on.
void ShowIcon(int id, std::string_view file)
{
    int size = 0;
    std::uint8_t* bytes = view_picture_bytes(file.data(), Length(file), &size);
    if (bytes == nullptr)
        return;
    const seam::ico::Decoded<seam::ico::Image> decoded =
        seam::ico::DecodeImage(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)), 0);
    std::free(bytes);
    if (!decoded)
        return;
    const seam::ico::Image& icon = *decoded;
    const std::vector<std::uint32_t> argb = icon.Argb();
    std::vector<std::uint8_t> rgba(argb.size() * 4);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        rgba[4 * i] = static_cast<std::uint8_t>(argb[i] >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(argb[i] >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(argb[i]);
        rgba[4 * i + 3] = static_cast<std::uint8_t>(argb[i] >> 24);
    }
    view_icon(id, icon.width, icon.height, rgba.data());
}

// Resolves once the player has closed the box; Asyncify keeps the handler's stack meanwhile.
EM_ASYNC_JS(void, view_box, (const char16_t* prompt, int promptLength, const char16_t* title, int titleLength), {
    await DorviksView.box(DorviksView.u16(prompt, promptLength), DorviksView.u16(title, titleLength));
});

int ViewKindOf(form::PictureRole role)
{
    return role == form::PictureRole::Piece ? ViewPiece : role == form::PictureRole::Boat ? ViewBoat : ViewButton;
}

} // namespace

FrmMain::FrmMain()
    : m_form(*this)
{
    const form::WindowLayout& window = form::frmMainLayout;
    view_board(TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight), window.picture.data(),
               Length(window.picture), window.icon.data(), Length(window.icon), window.caption.data(),
               Length(window.caption));
    BuildControls();
    m_form.Load();
}

void FrmMain::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    view_box(prompt.data(), Length(prompt), title.data(), Length(title));
}

void FrmMain::EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                            int status)
{
    view_end(title.data(), Length(title), prompt.data(), Length(prompt), detail.data(), Length(detail), status);
}

void FrmMain::Announce(const seam::UString& words)
{
    view_announce(words.data(), Length(words));
}

void FrmMain::BuildControls()
{
    const std::span<const form::ControlLayout> table = m_form.Table();
    // Elements made later lie in front, so the table is built from its back end.
    for (std::size_t entry = table.size(); entry-- > 0;) {
        const form::ControlLayout& c = table[entry];
        const int id = static_cast<int>(entry);
        const int left = TwipsToPixels(c.left);
        const int top = TwipsToPixels(c.top);
        const int width = TwipsToPixels(c.width);
        const int height = TwipsToPixels(c.height);
        switch (c.kind) {
        case form::ControlKind::Picture: {
            const int kind = ViewKindOf(form::RoleOf(c));
            auto& box = m_pictures.at(static_cast<std::size_t>(id));
            box = std::make_unique<PictureBox>(id, kind != ViewButton, c.left, seam::UString(c.tag),
                                               seam::UString(c.toolTipText));
            const seam::UString label = box->Label();
            view_picture(id, kind, c.name.data(), Length(c.name), c.index, left, top, width, height,
                         c.toolTipText.data(), Length(c.toolTipText), label.data(), Length(label));
            ShowIcon(id, c.picture);
            m_form.Attach(c, *box);
            break;
        }
        case form::ControlKind::Image:
            view_image(id, left, top, width, height, c.picture.data(), Length(c.picture), form::RiverName.data(),
                       Length(form::RiverName));
            break;
        case form::ControlKind::Line: {
            // A line is one pixel across; left/top are X1/Y1 and width/height the span to X2/Y2.
            const int x2 = TwipsToPixels(c.left + c.width);
            const int y2 = TwipsToPixels(c.top + c.height);
            view_line(id, std::min(left, x2), std::min(top, y2), std::max(1, std::abs(x2 - left)),
                      std::max(1, std::abs(y2 - top)));
            break;
        }
        case form::ControlKind::TextBox:
            view_log(id, left, top, width, height, form::LogName.data(), Length(form::LogName));
            m_form.Attach(c, m_text1);
            break;
        }
    }
}

const form::ControlLayout* FrmMain::Entry(int id) const
{
    const std::span<const form::ControlLayout> table = m_form.Table();
    if (id < 0 || static_cast<std::size_t>(id) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(id)];
}

} // namespace web
