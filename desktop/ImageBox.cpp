// The stretched picture: width and height scale independently to fill the box.
#include "desktop/ImageBox.h"

#include "desktop/Blit.h"

#include <QPainter>

namespace desktop {

ImageBox::ImageBox(QWidget* parent, form::PixelRect place, QImage picture)
    : QWidget(parent)
    , m_picture(std::move(picture))
{
    setGeometry(place.left, place.top, place.width, place.height);
    setFocusPolicy(Qt::NoFocus);
    // Clicks fall through to the window, which handles none.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(128, 128, 128));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    if (m_stretched.size() != device) {
        m_stretched = QPixmap::fromImage(m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_stretched.setDevicePixelRatio(ratio);
    }
    DrawPixmapInStrips(painter, QPoint(0, 0), m_stretched, rect());
}

} // namespace desktop
