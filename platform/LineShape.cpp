// Line shapes: a widget one pixel across that spans the line.
#include "platform/LineShape.h"

#include "platform/Twips.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace platform {

// Reduces two endpoints in twips, given in either order, to a pixel rectangle fixed at
// construction; painting only fills it.
LineShape::LineShape(QWidget* parent, float x1, float y1, float x2, float y2)
    : QWidget(parent)
{
    if (x1 != x2 && y1 != y2)
        throw std::invalid_argument("only horizontal and vertical lines are supported");
    const int left = TwipsToPixels(std::min(x1, x2));
    const int top = TwipsToPixels(std::min(y1, y2));
    // Equal coordinates give 0, raised to 1 so there is a pixel to paint; a single point becomes 1
    // by 1.
    const int width = std::max(1, TwipsToPixels(std::max(x1, x2)) - left);
    const int height = std::max(1, TwipsToPixels(std::max(y1, y2)) - top);
    setGeometry(left, top, width, height);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is read at each paint, so a palette change needs no stored state.
    painter.fillRect(rect(), palette().color(QPalette::WindowText));
}

} // namespace platform
