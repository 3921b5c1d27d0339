// Picture buttons and the move log: the state the rules read lives here, the page shows it.
#include "web/WebControls.h"

#include "form/Spoken.h"
#include "seam/Twips.h"
#include "web/View.h"

#include <stdexcept>

namespace web {
namespace {

int Length(std::u16string_view text)
{
    return static_cast<int>(text.size());
}

} // namespace

WebPicture::WebPicture(int id, bool tellsBank, float left, seam::UString tag, seam::UString toolTipText)
    : seam::StoredPicture(left, std::move(tag), std::move(toolTipText))
    , m_id(id)
    , m_tellsBank(tellsBank)
{
}

seam::UString WebPicture::Label() const
{
    return m_tellsBank ? form::PlaceWords(*this) : seam::UString();
}

void WebPicture::LeftChanged(float)
{
    const seam::UString label = Label();
    view_move(m_id, seam::TwipsToPixels(Left()), label.data(), Length(label));
}

void WebPicture::BorderStyleChanged()
{
    view_border(m_id, BorderStyle());
}

void WebLog::setText(const seam::UString& text)
{
    m_text = text;
    view_log_set(m_text.data(), Length(m_text));
}

void WebLog::AppendText(const seam::UString& tail)
{
    m_text += tail;
    view_log_append(tail.data(), Length(tail));
}

void WebLog::setSelStart(std::int32_t position)
{
    if (position < 0)
        throw std::out_of_range("SelStart below 0");
    // Beyond the end the caret goes to the end, as in any text box.
    if (static_cast<std::size_t>(position) > m_text.size())
        position = static_cast<std::int32_t>(m_text.size());
    m_selStart = position;
    if (static_cast<std::size_t>(position) == m_text.size())
        view_log_scroll_end();
}

} // namespace web
