// Unscaled blits in strips of rows.
#include "desktop/Blit.h"

#include <algorithm>

namespace desktop {

void DrawPixmapInStrips(QPainter& painter, QPoint target, const QPixmap& pixmap, QRect source)
{
    constexpr int Rows = 16;
    const qreal ratio = pixmap.devicePixelRatio();
    for (int top = source.top(); top <= source.bottom(); top += Rows) {
        // QRect::bottom() is the last row inside, hence the + 1: 40 rows go out as 16, 16 and 8.
        const int rows = std::min(Rows, source.bottom() + 1 - top);
        const QRect strip(source.left(), top, source.width(), rows);
        // The target is in logical units, the source in the pixmap's own pixels: at ratio 2, row
        // 16 is read from 32.
        painter.drawPixmap(QRectF(target + QPoint(0, top - source.top()), QSizeF(strip.size())), pixmap,
                           QRectF(QPointF(strip.topLeft()) * ratio, QSizeF(strip.size()) * ratio));
    }
}

} // namespace desktop
