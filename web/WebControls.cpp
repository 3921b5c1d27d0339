// Picture buttons and the move log: the state the rules read lives here, the page shows it.
#include "web/WebControls.h"

#include "form/Spoken.h"
#include "seam/Twips.h"
#include "seam/LineBreaks.h"
#include "web/View.h"

namespace web {
namespace {

int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

PictureBox::PictureBox(int id, bool tellsBank, float left, seam::UString tag, seam::UString toolTipText)
    : seam::StoredPicture(left, std::move(tag), std::move(toolTipText))
    , m_id(id)
    , m_tellsBank(tellsBank)
{
}

seam::UString PictureBox::Label() const
{
    return m_tellsBank ? form::PlaceWords(*this) : seam::UString();
}

void PictureBox::LeftChanged(float)
{
    const seam::UString label = Label();
    view_move(m_id, seam::TwipsToPixels(Left()), label.data(), Length(label));
}

void PictureBox::BorderStyleChanged()
{
    view_border(m_id, BorderStyle());
}

void LogBox::TextReplaced()
{
    const seam::UString shown = seam::LinesForView(Text());
    view_log_set(shown.data(), Length(shown));
}

void LogBox::TextAppended(const seam::UString& tail)
{
    const seam::UString shown = seam::LinesForView(tail);
    view_log_append(shown.data(), Length(shown));
}

void LogBox::CaretMoved()
{
    if (static_cast<std::size_t>(SelStart()) == Text().size())
        view_log_scroll_end();
}

} // namespace web
