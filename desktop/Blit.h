// Drawing large pictures on the game's one thread.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QRect>

namespace desktop {

// Draws the part `source` of the pixmap at `target`, unscaled. Qt hands a large blit to a pool
// of threads; strips of 16 rows stay below its threshold, which keeps the game single-threaded
// and spares it starting those threads, which costs more than the blit itself at this size.
void DrawPixmapInStrips(QPainter& painter, QPoint target, const QPixmap& pixmap, QRect source);

} // namespace desktop
