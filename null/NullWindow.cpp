// Building the null window from the layout table, and its three duties: each one recorded.
#include "null/NullWindow.h"

namespace null {

NullPicture::NullPicture(float left, seam::UString tag, seam::UString toolTipText)
    : seam::StoredPicture(left, std::move(tag), std::move(toolTipText))
{
}

NullWindow::NullWindow(std::span<const form::ControlLayout> table)
    : m_form(*this, table)
{
    // One slot per table entry, so a picture's index here equals its entry's index in the table;
    // entries of other kinds leave their slot null.
    m_pictures.resize(m_form.Table().size());
    for (std::size_t i = 0; i < m_form.Table().size(); ++i) {
        const form::ControlLayout& entry = m_form.Table()[i];
        if (entry.kind == form::ControlKind::Picture) {
            m_pictures[i] =
                std::make_unique<NullPicture>(entry.left, seam::UString(entry.tag), seam::UString(entry.toolTipText));
            m_form.Attach(entry, *m_pictures[i]);
        } else if (entry.kind == form::ControlKind::TextBox) {
            m_form.Attach(entry, m_text1);
        }
    }
    // Load comes last, when the controls are attached. A box raised during it is recorded, but
    // whileOpen is still empty then.
    m_form.Load();
}

const seam::StoredPicture& NullWindow::Picture(form::ControlId id, std::int16_t index) const
{
    const form::ControlLayout& entry = m_form.Entry(id, index);
    // The entry's distance from the table's start is the slot: the third entry gives 2. The id
    // must name a picture, since other slots are null.
    return *m_pictures.at(static_cast<std::size_t>(&entry - m_form.Table().data()));
}

void NullWindow::ShowBox(const seam::UString& prompt, const seam::UString& title)
{
    const Shown box{prompt, title, {}, 0};
    // Recorded before the callback, which gets the local copy: a further box opened from inside it
    // may reallocate the vector.
    boxes.push_back(box);
    if (whileOpen)
        whileOpen(box);
}

void NullWindow::EndAfterError(const seam::UString& prompt, const seam::UString& title, const std::string& detail,
                               int status)
{
    endings.push_back({prompt, title, detail, status});
}

void NullWindow::Announce(const seam::UString& words)
{
    told.push_back(words);
}

} // namespace null
