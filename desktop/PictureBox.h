// A picture control that acts as a button: Left in twips, a border, a tip, mouse events.
#pragma once

#include "form/Spoken.h"
#include "seam/StoredPicture.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace desktop {

class PictureBox final : public QWidget, public seam::StoredPicture {
public:
    // Places and sizes are twips; the picture is drawn at its natural size from the top-left.
    PictureBox(QWidget* parent, float left, float top, float width, float height, seam::UString tag,
               seam::UString toolTipText, QImage picture);

    const QImage& Picture() const { return m_picture; }

    // Raised for any mouse button; Click only for a left press and release over the control.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onClick;

    form::PictureRole AccessibleKind() const { return m_kind; }
    void setAccessibleKind(form::PictureRole kind) { m_kind = kind; }

    // One click of the control as the handlers see it: the Click event alone.
    void Press();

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
    bool m_leftButtonDown = false;
    form::PictureRole m_kind = form::PictureRole::Button;
};

} // namespace desktop
