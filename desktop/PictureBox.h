// A picture control that acts as a button: Left in twips, a border, a tip, mouse events.
#pragma once

#include "seam/Controls.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

namespace desktop {

class PictureBox final : public QWidget, public seam::PictureControl {
public:
    // What the border and the position mean to a screen reader: a piece's border is its mark and
    // its place a bank; the boat stands on a bank too; any other border is only the pressed look.
    enum class Kind { Button, Boat, Piece };

    // Places and sizes are twips; the picture is drawn at its natural size from the top-left.
    PictureBox(QWidget* parent, float left, float top, float width, float height, seam::UString tag,
               seam::UString toolTipText, QImage picture);

    float Left() const override { return m_left; }
    void setLeft(float twips) override;
    std::int16_t BorderStyle() const override { return m_borderStyle; }
    void setBorderStyle(std::int16_t style) override;
    const seam::UString& Tag() const override { return m_tag; }
    const seam::UString& ToolTipText() const override { return m_toolTipText; }

    const QImage& Picture() const { return m_picture; }

    // Raised for any mouse button; Click only for a left press and release over the control.
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;
    std::function<void()> onClick;

    Kind AccessibleKind() const { return m_kind; }
    void setAccessibleKind(Kind kind) { m_kind = kind; }

    // Raised after every change of the border, from whatever handler made it.
    std::function<void()> onBorderChanged;

    // One click of the control as the handlers see it: the Click event alone.
    void Press();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    float m_left;
    std::int16_t m_borderStyle = 0;
    seam::UString m_tag;
    seam::UString m_toolTipText;
    QImage m_picture;
    // The picture in the display's own format, so that a repaint is a plain copy.
    QPixmap m_pixmap;
    bool m_leftButtonDown = false;
    Kind m_kind = Kind::Button;
};

} // namespace desktop
