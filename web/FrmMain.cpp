// Building the window from its layout table, as every front end does, and the box that waits.
#include "web/FrmMain.h"

#include "form/Layout.h"
#include "form/Spoken.h"
#include "picture/IcoDecoder.h"
#include "seam/LineBreaks.h"
#include "web/View.h"

#include <emscripten.h>

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace web {
namespace {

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
    const picture::ico::Decoded<picture::ico::Image> decoded =
        picture::ico::DecodeImage(std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size)), 0);
    std::free(bytes);
    if (!decoded)
        return;
    const picture::ico::Image& icon = *decoded;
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
    view_board(m_placement.Client().width, m_placement.Client().height, window.picture.data(),
               Length(window.picture), window.icon.data(), Length(window.icon), window.caption.data(),
               Length(window.caption));
    BuildControls();
    m_form.Load();
}

void FrmMain::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    const seam::UString lines = seam::LinesForView(prompt);
    view_box(lines.data(), Length(lines), title.data(), Length(title));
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
    // Elements made later lie in front.
    for (const form::ControlLayout* entry : form::DrawingOrder(table)) {
        const form::ControlLayout& c = *entry;
        const int id = static_cast<int>(entry - table.data());
        const auto [left, top, width, height] = c.kind == form::ControlKind::Line ? m_placement.Line(c) : m_placement.Of(c);
        switch (c.kind) {
        case form::ControlKind::Picture: {
            const int kind = ViewKindOf(form::RoleOf(c));
            auto& box = m_pictures.at(static_cast<std::size_t>(id));
            box = std::make_unique<PictureBox>(id, kind != ViewButton, m_placement, c.left, seam::UString(c.tag),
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
        case form::ControlKind::Line:
            view_line(id, left, top, width, height);
            break;
        case form::ControlKind::TextBox:
            view_log(id, left, top, width, height, form::LogName.data(), Length(form::LogName),
                     static_cast<int>(LogBox::LinesPerBlock));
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
