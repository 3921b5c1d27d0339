// The icon decoder: every depth with its mask, against Qt's reader and a hand-made file;
// malformed files are refused with a clear error, as a value.
#include "seam/IcoDecoder.h"
#include "support/ResourceBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include "support/ReadableCompare.h"

#include <span>

using seam::ico::DecodeImage;

using testing::Bytes;
using testing::Resource;

namespace {

void Put32(QByteArray& b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i) & 0xFF);
}

void Put16(QByteArray& b, int at, std::uint16_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// A file the test knows to be good; a refusal ends the test run with the decoder's word for it.
seam::ico::Image Decode(const QByteArray& file, std::size_t which)
{
    const auto decoded = DecodeImage(Bytes(file), which);
    if (!decoded)
        qFatal("refused a good icon: %s", decoded.error.c_str());
    return *decoded;
}

// Offsets in a file with one image: the directory entry, then the bitmap header at 22.
constexpr int EntryWidth = 6, EntryHeight = 7, EntrySize = 14, EntryOffset = 18;
constexpr int Header = 22;

} // namespace

class IcoDecoderTest : public QObject {
    Q_OBJECT

private slots:
    void handMadeOneBitIcon()
    {
        // 8 x 2 pixels, two palette entries; rows bottom-up, each padded to four bytes.
        const QByteArray file = QByteArray::fromHex(
            "000001000100"                         // directory: reserved, type 1, one image
            "0802020001000100" "40000000" "16000000" // 8 x 2, 2 colours, 64 bytes at 22
            "28000000" "08000000" "04000000" "0100" "0100" "00000000" "00000000"
            "00000000" "00000000" "00000000" "00000000" // BITMAPINFOHEADER
            "30201000" "d0e0f000"                  // palette: 0x102030, 0xf0e0d0
            "0f000000" "a0000000"                  // colour rows: bottom, then top
            "00000000" "01000000");                // mask rows: the top row's last pixel is clear
        const auto image = Decode(file, 0);
        QCOMPARE(image.width, 8);
        QCOMPARE(image.height, 2);
        QCOMPARE(image.bitCount, 1);
        const std::vector<std::uint8_t> index{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
        QCOMPARE(image.index, index);
        QCOMPARE(image.rgb[0], 0xF0E0D0u);
        QCOMPARE(image.rgb[1], 0x102030u);
        const auto argb = image.Argb();
        QCOMPARE(argb[7], 0u);
        QCOMPARE(argb[6], 0xFF102030u);
        QCOMPARE(std::count(image.masked.begin(), image.masked.end(), 1), 1);
    }

    void agreesWithQtsReader_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("which");
        for (int piece = 0; piece < 6; ++piece)
            QTest::addRow("piece%d", piece) << QString("piece%1.ico").arg(piece) << 0;
        for (int i = 0; i < 8; ++i)
            QTest::addRow("boat image %d", i) << "boat.ico" << i;
        QTest::newRow("help 32") << "help.ico" << 0;
        QTest::newRow("help 16") << "help.ico" << 1;
    }

    void agreesWithQtsReader()
    {
        QFETCH(QString, file);
        QFETCH(int, which);
        QByteArray data = Resource(file);
        const auto ours = Decode(data, std::size_t(which));

        QBuffer buffer(&data);
        QImageReader reader(&buffer, "ico");
        QVERIFY(reader.jumpToImage(which));
        const QImage theirs = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(theirs.size(), QSize(ours.width, ours.height));
        const auto argb = ours.Argb();
        for (int y = 0; y < ours.height; ++y)
            for (int x = 0; x < ours.width; ++x) {
                const std::uint32_t mine = argb[std::size_t(y * ours.width + x)];
                const QRgb qt = theirs.pixel(x, y);
                // Qt drops the mask of 24-bit images: there only the opaque colours compare.
                if (ours.bitCount == 24 && mine == 0)
                    continue;
                QCOMPARE(mine, std::uint32_t(qAlpha(qt) == 0 ? 0u : qt));
            }
    }

    void laterImagesDecodeOnTheirOwn()
    {
        const QByteArray data = Resource("boat.ico");
        const auto first = Decode(data, 0);
        const auto middle = Decode(data, 1);
        // The small image is the middle of the big one at full size.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                QCOMPARE(middle.rgb[std::size_t(y * 16 + x)], first.rgb[std::size_t((y + 8) * 32 + x + 8)]);
        const auto ninth = DecodeImage(Bytes(data), 8);
        QVERIFY(!ninth);
        QVERIFY2(ninth.error.find("no image 8") != std::string::npos, ninth.error.c_str());
    }

    void malformed_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("complaint");
        const QByteArray good = Resource("piece0.ico");
        auto with = [&](auto change) {
            QByteArray bad = good;
            change(bad);
            return bad;
        };
        QTest::newRow("empty") << QByteArray() << "truncated";
        QTest::newRow("five bytes") << good.left(5) << "truncated";
        QTest::newRow("cursor, not icon") << with([](QByteArray& b) { Put16(b, 2, 2); }) << "not an icon";
        QTest::newRow("reserved set") << with([](QByteArray& b) { Put16(b, 0, 1); }) << "not an icon";
        QTest::newRow("no image") << with([](QByteArray& b) { Put16(b, 4, 0); }) << "no image";
        QTest::newRow("directory past the end") << with([](QByteArray& b) { Put16(b, 4, 200); }) << "truncated";
        QTest::newRow("cut in the header") << good.left(40) << "truncated";
        QTest::newRow("cut in the mask") << good.left(good.size() - 10) << "truncated";
        QTest::newRow("offset past the end") << with([](QByteArray& b) { Put32(b, EntryOffset, 0xFFFFFFF0u); }) << "truncated";
        QTest::newRow("size past the end") << with([](QByteArray& b) { Put32(b, EntrySize, 0x7FFFFFFFu); }) << "truncated";
        QTest::newRow("small header") << with([](QByteArray& b) { Put32(b, Header, 12); }) << "too small";
        QTest::newRow("width unlike the directory") << with([](QByteArray& b) { b[EntryWidth] = 16; }) << "listed as";
        QTest::newRow("height not doubled") << with([](QByteArray& b) { Put32(b, Header + 8, 32); }) << "listed as";
        QTest::newRow("negative height") << with([](QByteArray& b) { Put32(b, Header + 8, std::uint32_t(-64)); }) << "listed as";
        QTest::newRow("two planes") << with([](QByteArray& b) { Put16(b, Header + 12, 2); }) << "planes";
        QTest::newRow("16 bits") << with([](QByteArray& b) { Put16(b, Header + 14, 16); }) << "not supported";
        QTest::newRow("run-length compressed") << with([](QByteArray& b) { Put32(b, Header + 16, 1); }) << "compressed";
        QTest::newRow("palette too large") << with([](QByteArray& b) { Put32(b, Header + 32, 300); }) << "palette";
        QTest::newRow("pixel beyond the palette") << with([](QByteArray& b) { Put32(b, Header + 32, 2); }) << "palette entry";
        QTest::newRow("PNG image") << with([](QByteArray& b) { b.replace(Header, 4, "\x89PNG"); }) << "PNG";
        QTest::newRow("height larger than the file") << with([](QByteArray& b) {
            b[EntryHeight] = 0;
            Put32(b, Header + 8, 512);
        }) << "truncated";
    }

    void malformed()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, complaint);
        const auto decoded = DecodeImage(Bytes(file), 0);
        QVERIFY2(!decoded, "accepted a malformed file");
        QVERIFY2(QString::fromStdString(decoded.error).contains(complaint), decoded.error.c_str());
        // The directory alone is what the count reads: it refuses what is wrong there, the same way.
        const auto count = seam::ico::ImageCount(Bytes(file));
        if (!count)
            QVERIFY(!count.error.empty());
    }
};

QTEST_MAIN(IcoDecoderTest)
#include "tst_ico_decoder.moc"
