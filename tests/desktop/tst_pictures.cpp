// The compiled-in pictures against their descriptions: sizes, depths, image counts, masks.
#include "picture/IcoDecoder.h"
#include "support/ResourceBytes.h"
#include "desktop/Pictures.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include "support/ReadableCompare.h"

#include <set>
#include <span>

using testing::Bytes;
using testing::Resource;

namespace {

// Checks the compiled-in pictures on two levels: the raw bytes, for format details that a loaded
// image no longer shows, and the decoded pixels. Icons go through the icon decoder, one data row
// per file, and have each image compared with the expected shape at the same position. The
// background and the river have header fields read at fixed offsets and are then loaded as the
// program loads them. The last tests compare the loaded pictures with each other and ask for a
// name that does not exist.
std::uint32_t U32(const QByteArray& b, int at)
{
    // Lowest byte first: 10 01 00 00 (hex) gives 272. The casts to uint8_t keep bytes from 0x80 up
    // from turning negative, and the top byte is widened before its shift so that it cannot reach
    // the sign bit of an int. The caller must make sure that four bytes exist from at on.
    return std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8 | std::uint8_t(b[at + 2]) << 16
           | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

using Shape = QList<QList<int>>; // width, height, bits per pixel of each image in order

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void icons_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Shape>("images");
        QTest::newRow("help") << "help.ico" << Shape{{32, 32, 24}, {16, 16, 24}};
        // Order matters: icons() matches these by index, so the same images stored in another
        // order fail.
        QTest::newRow("boat") << "boat.ico"
                              << Shape{{32, 32, 24}, {16, 16, 24}, {32, 32, 8}, {16, 16, 8},
                                       {32, 32, 4},  {16, 16, 4},  {32, 32, 1}, {16, 16, 1}};
        for (int piece = 0; piece < 6; ++piece)
            QTest::addRow("piece%d", piece) << QString("piece%1.ico").arg(piece) << Shape{{32, 32, 8}};
    }

    void icons()
    {
        QFETCH(QString, file);
        QFETCH(Shape, images);
        const QByteArray data = Resource(file);
        const auto count = picture::ico::ImageCount(Bytes(data));
        QVERIFY2(count, count.error.c_str());
        // Equal counts keep both images[i] and the decoder's index in range in the loop below.
        QCOMPARE(*count, std::size_t(images.size()));
        for (qsizetype i = 0; i < images.size(); ++i) {
            const auto decoded = picture::ico::DecodeImage(Bytes(data), std::size_t(i));
            QVERIFY2(decoded, decoded.error.c_str());
            const picture::ico::Image& image = *decoded;
            QCOMPARE(image.width, images[i][0]);
            QCOMPARE(image.height, images[i][1]);
            QCOMPARE(image.bitCount, images[i][2]);
            std::size_t clear = 0;
            for (std::size_t p = 0; p < image.rgb.size(); ++p)
                if (image.masked[p]) {
                    ++clear;
                    // Black beneath the mask, so that no pixel inverts the screen.
                    QCOMPARE(image.rgb[p], 0u);
                }
            // The boat's 16-pixel images must be fully opaque; every other image needs at least
            // one masked pixel.
            const bool small = image.width == 16;
            if (file == "boat.ico" && small)
                QCOMPARE(clear, std::size_t(0));
            else
                QVERIFY2(clear > 0, "an icon is transparent around its figure");
            if (file.startsWith("piece")) {
                QCOMPARE(image.paletteSize, 256);
                // The set leaves each palette index once. The whole index array goes in, so
                // indices under the mask count towards the 4 to 11 as well.
                const std::set<std::uint8_t> used(image.index.begin(), image.index.end());
                QVERIFY2(used.size() >= 4 && used.size() <= 11, qPrintable(QString::number(used.size())));
            }
        }
    }

    void background()
    {
        const QByteArray data = Resource("background.jpg");
        // A baseline frame header (SOF0) with three components.
        const qsizetype sof = data.indexOf(QByteArray("\xFF\xC0", 2));
        // indexOf gives -1 when the marker is absent, which would make the read at sof + 9
        // meaningless.
        QVERIFY(sof > 0);
        // FF C2 marks a progressive frame, which must not occur.
        QCOMPARE(data.indexOf(QByteArray("\xFF\xC2", 2)), -1);
        // The component count follows the marker (2 bytes), segment length (2), precision (1),
        // height (2) and width (2), hence offset 9.
        QCOMPARE(int(std::uint8_t(data[sof + 9])), 3);
        const QImage image = desktop::LoadPicture("background.jpg");
        QCOMPARE(image.size(), QSize(511, 765));
        QVERIFY(!image.hasAlphaChannel());
    }

    void river()
    {
        const QByteArray data = Resource("river.bmp");
        QCOMPARE(data.left(2), QByteArray("BM"));
        // The bits per pixel stand at 28, after the 14-byte file header and 14 bytes of the info
        // header; the low byte is enough for 24. The compression field follows at 30.
        QCOMPARE(int(std::uint8_t(data[28])), 24);
        QCOMPARE(U32(data, 30), 0u); // uncompressed
        const QImage image = desktop::LoadPicture("river.bmp");
        QCOMPARE(image.size(), QSize(116, 140));

        // Row averages run evenly from the top colour to the bottom colour.
        auto rowAverage = [&](int y) {
            double r = 0, g = 0, b = 0;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
            return std::array<double, 3>{r / image.width(), g / image.width(), b / image.width()};
        };
        const double top[3] = {31, 108, 186}, bottom[3] = {17, 81, 144};
        for (int y = 0; y < image.height(); ++y) {
            const auto average = rowAverage(y);
            // Dividing by height - 1 puts the last row exactly on the bottom colour: with 140
            // rows, y = 0 gives t = 0 and red 31, y = 139 gives t = 1 and red 17. Each channel's
            // average may stray by less than 1.
            const double t = double(y) / (image.height() - 1);
            for (int c = 0; c < 3; ++c)
                QVERIFY2(std::abs(average[c] - (top[c] + (bottom[c] - top[c]) * t)) < 1.0, qPrintable(QString::number(y)));
        }
    }

    void everyPictureIsItsOwn()
    {
        const QStringList names{"background.jpg", "river.bmp", "help.ico", "boat.ico", "piece0.ico",
                                "piece1.ico",     "piece2.ico", "piece3.ico", "piece4.ico", "piece5.ico"};
        QList<QImage> images;
        for (const QString& name : names) {
            images.append(desktop::LoadPicture(name.toStdString()));
            // Checked before the comparison, so that a picture that fails to load is not reported
            // as a duplicate of another.
            QVERIFY(!images.back().isNull());
        }
        for (qsizetype i = 0; i < images.size(); ++i)
            for (qsizetype j = i + 1; j < images.size(); ++j)
                QVERIFY2(images[i] != images[j], qPrintable(names[i] + " and " + names[j]));
    }

    void aMissingPictureIsNamedOnce()
    {
        // Must be set before the call; the test fails if this exact warning does not arrive.
        QTest::ignoreMessage(QtWarningMsg,
                             "dorviks: the picture nowhere.ico cannot be shown: not compiled in");
        QVERIFY(desktop::LoadPicture("nowhere.ico").isNull());
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
