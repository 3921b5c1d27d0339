// Whole-pixel scaling of the portrait for the window icon.
#include "desktop/WindowIcon.h"

#include <QEvent>
#include <QPixmap>
#include <QWidget>

namespace desktop {
namespace {

// Waits for the window's first paint; once that is done, gives the icon and goes.
class IconAfterFirstFrame final : public QObject {
public:
    IconAfterFirstFrame(QWidget& window, const QImage& portrait) : QObject(&window), m_window(window), m_portrait(portrait)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] {
                m_window.setWindowIcon(WindowIcon(m_portrait));
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_window;
    QImage m_portrait;
};

// Each source pixel becomes a square of factor × factor pixels.
QImage Enlarged(const QImage& image, int factor)
{
    QImage big(image.width() * factor, image.height() * factor, image.format());
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.setPixel(x, y, image.pixel(x / factor, y / factor));
    return big;
}

// Every second pixel of every second row, starting at the first.
QImage Halved(const QImage& image)
{
    QImage small(image.width() / 2, image.height() / 2, image.format());
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, image.pixel(2 * x, 2 * y));
    return small;
}

// Size 48 is no whole multiple of 32: the portrait sits unscaled in the middle, with a
// transparent margin, rather than with pixels of two different widths.
QImage Framed(const QImage& image, int size)
{
    QImage framed(size, size, image.format());
    framed.fill(Qt::transparent);
    const int dx = (size - image.width()) / 2;
    const int dy = (size - image.height()) / 2;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            framed.setPixel(x + dx, y + dy, image.pixel(x, y));
    return framed;
}

} // namespace

std::vector<QImage> WindowIconImages(const QImage& portrait)
{
    const QImage base = portrait.convertToFormat(QImage::Format_ARGB32);
    std::vector<QImage> images;
    for (const int size : WindowIconSizes) {
        if (size == base.width())
            images.push_back(base);
        else if (size < base.width())
            images.push_back(Halved(base));
        else if (size % base.width() == 0)
            images.push_back(Enlarged(base, size / base.width()));
        else
            images.push_back(Framed(base, size));
    }
    return images;
}

QIcon WindowIcon(const QImage& portrait)
{
    QIcon icon;
    if (portrait.isNull())
        return icon;
    for (const QImage& image : WindowIconImages(portrait))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void SetWindowIconAfterFirstFrame(QWidget& window, const QImage& portrait)
{
    if (!portrait.isNull())
        new IconAfterFirstFrame(window, portrait);
}

} // namespace desktop
