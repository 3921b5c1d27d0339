// A picture control that acts as a button: Left in twips, a border, a tip, mouse events.
#pragma once

#include "form/Form.h"
#include "form/Placement.h"
#include "form/Spoken.h"
#include "seam/StoredPicture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace desktop {

class PictureBox final : public QWidget, public seam::StoredPicture {
public:
    // The control of the table's entry, its mouse input reported to the form; places and sizes
    // are twips, the picture is drawn at its natural size from the top-left.
    PictureBox(QWidget* parent, form::Form& form, const form::Placement& placement, const form::ControlLayout& entry,
               QImage picture);

    const QImage& Picture() const { return m_picture; }
    form::PictureRole AccessibleKind() const { return form::RoleOf(m_entry); }

    // A click that comes without press and release, as a screen reader's press action.
    void Activate();
    // While the game shows a box, the window takes no input.
    bool BoxIsOpen() const { return m_form.BoxIsOpen(); }

protected:
    void LeftChanged(float before) override;
    void BorderStyleChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    // The picture in the display's own format, so that a repaint is a plain copy.
    QPixmap m_pixmap;
    form::Form& m_form;
    const form::Placement& m_placement;
    const form::ControlLayout& m_entry;
};

} // namespace desktop
