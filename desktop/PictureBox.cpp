// Picture controls: exact positions in twips, borders drawn at once, click semantics of a button.
#include "desktop/PictureBox.h"

#include "desktop/QtText.h"
#include "form/Spoken.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace desktop {

namespace {

form::MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return form::MouseButton::Left;
    case Qt::RightButton: return form::MouseButton::Right;
    case Qt::MiddleButton: return form::MouseButton::Middle;
    default: return form::MouseButton::Other;
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent, form::Form& form, const form::Placement& placement,
                       const form::ControlLayout& entry, QImage picture)
    : QWidget(parent)
    , seam::StoredPicture(entry.left, seam::UString(entry.tag), seam::UString(entry.toolTipText))
    , m_picture(std::move(picture))
    , m_pixmap(m_picture.isNull() ? QPixmap() : QPixmap::fromImage(m_picture))
    , m_form(form)
    , m_placement(placement)
    , m_entry(entry)
{
    const form::PixelRect place = placement.Of(entry);
    setGeometry(place.left, place.top, place.width, place.height);
    setFocusPolicy(Qt::NoFocus);
    if (!ToolTipText().empty())
        setToolTip(ToQString(ToolTipText()));
}

void PictureBox::LeftChanged(float before)
{
    move(m_placement.Pixels(Left()), y());
    if (AccessibleKind() != form::PictureRole::Button && QAccessible::isActive() && form::BankWords(*this) != form::BankWords(before)) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::BorderStyleChanged()
{
    update();
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        if (AccessibleKind() == form::PictureRole::Piece)
            changed.checked = true;
        else
            changed.pressed = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::Activate()
{
    m_form.Activate(m_entry);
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
        // A light frame: a dark one would vanish into the cracks of the ground. One logical
        // pixel wide on every edge at any density, where a pen's outline would be one device
        // pixel with the right and bottom edges one device pixel in.
        const QColor frame(255, 244, 214);
        const int w = width(), h = height();
        painter.fillRect(0, 0, w, 1, frame);
        painter.fillRect(0, h - 1, w, 1, frame);
        painter.fillRect(0, 0, 1, h, frame);
        painter.fillRect(w - 1, 0, 1, h, frame);
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    m_form.ButtonDown(&m_entry, ButtonOf(event->button()), 1);
}

// Qt flags the second press of a pair; it does not count further presses.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_form.ButtonDown(&m_entry, ButtonOf(event->button()), 2);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const auto* under = dynamic_cast<PictureBox*>(parentWidget()->childAt(mapToParent(event->position().toPoint())));
    m_form.ButtonUp(ButtonOf(event->button()), under != nullptr ? &under->m_entry : nullptr);
}

} // namespace desktop
