// Picture buttons and the move log: the state the rules read lives here, the page shows it.
#include "web/WebControls.h"

#include "form/Spoken.h"
#include "web/View.h"

namespace web {
namespace {

int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

// `placement` is kept by reference and must outlive the box; FrmMain declares its own before
// m_pictures, so it is destroyed after them.
PictureBox::PictureBox(int id, bool tellsBank, const form::Placement& placement, float left, seam::UString tag,
                       seam::UString toolTipText)
    : seam::StoredPicture(left, std::move(tag), std::move(toolTipText))
    , m_id(id)
    , m_tellsBank(tellsBank)
    , m_placement(placement)
{
}

seam::UString PictureBox::Label() const
{
    return m_tellsBank ? form::PlaceWords(*this) : seam::UString();
}

void PictureBox::LeftChanged(float)
{
    // The label is worked out again on each move, from the box's present state; the argument, the
    // edge before the move, is not needed.
    const seam::UString label = Label();
    view_move(m_id, m_placement.Pixels(Left()), label.data(), Length(label));
}

void PictureBox::BorderStyleChanged()
{
    view_border(m_id, BorderStyle());
}

// The base gets the same LinesPerBlock that BuildControls passes to view_log, so both sides count
// in blocks of 64 lines.
LogBox::LogBox()
    : form::LogView(form::LogView::Breaks::Lf, LinesPerBlock)
{
}

void LogBox::ShowText(const seam::UString& text)
{
    view_log_set(text.data(), Length(text));
}

void LogBox::ShowAppended(const seam::UString& tail)
{
    view_log_append(tail.data(), Length(tail));
}

// The second argument, a length, is ignored because the page drops by line count.
void LogBox::DropLines(std::size_t lines, std::size_t)
{
    view_log_drop(static_cast<int>(lines));
}

void LogBox::ShowCaret(std::size_t position, bool atEnd)
{
    view_log_caret(static_cast<int>(position), atEnd ? 1 : 0);
}

} // namespace web
