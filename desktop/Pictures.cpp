// Decoding of the compiled-in pictures: icon files with our own decoder, the rest with Qt's.
#include "desktop/Pictures.h"

#include "picture/IcoDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QHash>
#include <QtDebug>

#include <cstring>
#include <span>

namespace desktop {
namespace {

// Qt's icon reader drops the masks of 24-bit images, so icon files are decoded here; a null
// image with the decoder's word for a file it refuses.
QImage DecodeIcon(const QByteArray& bytes, QString& problem)
{
    const std::span<const std::uint8_t> file(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    const picture::ico::Decoded<picture::ico::Image> decoded = picture::ico::DecodeImage(file, 0);
    if (!decoded) {
        problem = QString::fromStdString(decoded.error);
        return {};
    }
    const picture::ico::Image& icon = *decoded;
    const std::vector<std::uint32_t> argb = icon.Argb();
    // Every pixel is either opaque or fully transparent with black colour, so the pixels are
    // already premultiplied.
    QImage image(icon.width, icon.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < icon.height; ++y)
        std::memcpy(image.scanLine(y), argb.data() + std::size_t(y) * std::size_t(icon.width),
                    std::size_t(icon.width) * sizeof(std::uint32_t));
    return image;
}

// The format is named from the file's extension, so that Qt loads only that one reader instead
// of asking every image plugin whether it knows the data.
QImage DecodeWithQt(const QByteArray& bytes, const QString& name, QSize shown)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, QFileInfo(name).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    // The JPEG reader stops at the last row that is shown, which halves the background's cost.
    if (shown.isValid() && reader.supportsOption(QImageIOHandler::ClipRect))
        reader.setClipRect(QRect(QPoint(0, 0), shown).intersected(QRect(QPoint(0, 0), reader.size())));
    return reader.read();
}

QImage Decode(const QString& name, QSize shown)
{
    QFile resource(QStringLiteral(":/assets/") + name);
    QString problem;
    if (resource.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = resource.readAll();
        if (name.endsWith(QStringLiteral(".ico"))) {
            QImage image = DecodeIcon(bytes, problem);
            if (!image.isNull())
                return image;
        } else {
            QImage image = DecodeWithQt(bytes, name, shown);
            if (!image.isNull())
                return image;
            problem = QStringLiteral("not a picture Qt can read");
        }
    } else {
        problem = QStringLiteral("not compiled in");
    }
    qWarning().noquote() << "dorviks: the picture" << name << "cannot be shown:" << problem;
    return {};
}

} // namespace

QImage LoadPicture(std::string_view file, QSize shown)
{
    // The pictures never change: each is decoded once, and every window shares the result.
    static QHash<QString, QImage> decoded;
    const QString name = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
    const QString key = shown.isValid() ? name + QStringLiteral("@%1x%2").arg(shown.width()).arg(shown.height()) : name;
    const auto known = decoded.constFind(key);
    if (known != decoded.constEnd())
        return *known;
    return decoded[key] = Decode(name, shown);
}

} // namespace desktop
