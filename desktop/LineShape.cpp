// Line shapes: a widget one pixel across that spans the line.
#include "desktop/LineShape.h"

#include "seam/Twips.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace desktop {

LineShape::LineShape(QWidget* parent, float x1, float y1, float x2, float y2)
    : QWidget(parent)
{
    // Exact comparison: one coordinate must be the very same float at both ends. A single point
    // passes too.
    if (x1 != x2 && y1 != y2)
        throw std::invalid_argument("only horizontal and vertical lines are supported");
    const int left = seam::TwipsToPixels(std::min(x1, x2));
    const int top = seam::TwipsToPixels(std::min(y1, y2));
    // Both ends are rounded before subtracting, and the flat direction gives 0, which would leave
    // nothing to paint. From (120, 240) to (600, 240) twips the widget is 40 by 1 pixels at (10,
    // 20).
    const int width = std::max(1, seam::TwipsToPixels(std::max(x1, x2)) - left);
    const int height = std::max(1, seam::TwipsToPixels(std::max(y1, y2)) - top);
    setGeometry(left, top, width, height);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace desktop
