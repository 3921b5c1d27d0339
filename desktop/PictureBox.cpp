// Picture controls: exact positions in twips, borders drawn at once, click semantics of a button.
#include "desktop/PictureBox.h"

#include "desktop/QtText.h"
#include "form/Spoken.h"
#include "seam/Twips.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace desktop {

PictureBox::PictureBox(QWidget* parent, float left, float top, float width, float height, seam::UString tag,
                       seam::UString toolTipText, QImage picture)
    : QWidget(parent)
    , seam::StoredPicture(left, std::move(tag), std::move(toolTipText))
    , m_picture(std::move(picture))
    , m_pixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture))
{
    setGeometry(seam::TwipsToPixels(left), seam::TwipsToPixels(top), seam::TwipsToPixels(width), seam::TwipsToPixels(height));
    setFocusPolicy(Qt::NoFocus);
    if (!ToolTipText().empty())
        setToolTip(ToQString(ToolTipText()));
}

void PictureBox::LeftChanged(float before)
{
    move(seam::TwipsToPixels(Left()), y());
    if (m_kind != form::PictureRole::Button && QAccessible::isActive() && form::BankWords(*this) != form::BankWords(before)) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::BorderStyleChanged()
{
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        if (m_kind == form::PictureRole::Piece)
            changed.checked = true;
        else
            changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::Press()
{
    if (onClick)
        onClick();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        // A picture that could not be decoded still leaves a visible, clickable control.
        painter.fillRect(rect(), QColor(128, 128, 128));
    } else {
        // Natural size, one picture pixel to one logical pixel; never smoothed at high density.
        painter.drawPixmap(QRect(QPoint(0, 0), m_picture.size()), m_pixmap);
    }
    if (BorderStyle() == 1) {
        // A light frame: a dark one would vanish into the cracks of the ground.
        painter.setPen(QPen(QColor(255, 244, 214), 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftButtonDown = true;
    if (onMouseDown)
        onMouseDown();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = event->button() == Qt::LeftButton && m_leftButtonDown
                       && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftButtonDown = false;
    if (onMouseUp)
        onMouseUp();
    if (click)
        Press();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double click raises neither MouseDown nor Click, so a double
    // click acts as one click; Qt's default would treat it as another press.
}

} // namespace desktop
