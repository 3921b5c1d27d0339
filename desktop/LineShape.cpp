// Line shapes: a widget one pixel across that spans the line.
#include "desktop/LineShape.h"

#include <QPainter>

namespace desktop {

LineShape::LineShape(QWidget* parent, form::PixelRect place)
    : QWidget(parent)
{
    setGeometry(place.left, place.top, place.width, place.height);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace desktop
