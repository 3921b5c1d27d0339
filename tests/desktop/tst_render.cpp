// The window as drawn: pictures at their places, transparency over the ground, the river
// stretched, the ground cut off; at high density every picture scaled without smoothing.
#include "support/GameFixture.h"

#include "desktop/FrmMain.h"
#include "desktop/Pictures.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <set>

using namespace testing;

// Every test gets a fresh, exposed window from init, grabs it into an image and compares single
// pixels with the pictures the controls themselves hold. Expected colours are thus read from the
// same QImages the controls paint, while positions come from the widgets' geometry.
class RenderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::FrmMain> window;

    // The 32 by 32 boxes: the boat, the help button and the six pieces. The pointers are borrowed
    // from the window, so they are valid until cleanup destroys it.
    std::vector<desktop::PictureBox*> Icons() const
    {
        std::vector<desktop::PictureBox*> icons{&window->lblLodka(), &window->cmdHelp()};
        for (int i = 0; i < 6; ++i)
            icons.push_back(&window->Label1(std::int16_t(i)));
        return icons;
    }

    QImage Shot() const
    {
        // RGB32 has no alpha, so pixel() gives 0xFF in the top byte; expected colours are ORed
        // with 0xFF000000 to match.
        QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot;
    }

    // Each icon pixel over the ground at its control's place; transparent ones show the ground.
    void ExpectIcons(const QImage& shot)
    {
        // The ground is indexed with window coordinates, which works because the form's picture
        // has the window's size and starts at its top left corner.
        const QImage& ground = window->Picture();
        for (desktop::PictureBox* box : Icons()) {
            const QImage& icon = box->Picture();
            QCOMPARE(icon.size(), QSize(32, 32));
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QPoint at = box->pos() + QPoint(x, y);
                    // The help button starts at x 340 and is 32 wide, so its last column is 371,
                    // one past the window's last column, 370.
                    if (!shot.rect().contains(at))
                        continue;
                    const QRgb seen = shot.pixel(at) | 0xFF000000;
                    // Alpha counts as all or nothing: a pixel with any alpha must appear in its
                    // full colour, unblended. The other branch expects bare ground, so it holds
                    // for boxes that do not lie over the river.
                    const QRgb expected = qAlpha(icon.pixel(x, y)) ? icon.pixel(x, y) : ground.pixel(at);
                    QCOMPARE(seen, expected | 0xFF000000);
                }
        }
    }

private slots:
    void init()
    {
        window = std::make_unique<desktop::FrmMain>();
        window->show();
        // Qt Test runs init before each test function. Waiting for exposure lets the window system
        // map the window before a test grabs or clicks it.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void iconsOverTheGroundOnBothBanks()
    {
        // The checks below take one image pixel per logical pixel; at another ratio the test stops
        // here instead of reporting misleading colours.
        QCOMPARE(window->devicePixelRatio(), 1.0);
        ExpectIcons(Shot());
        MsgBoxRecorder recorder(*window);
        ClickPiece(*window, 3);
        ClickPiece(*window, 4);
        // No click on the boat is made: the two piece clicks are enough to bring piece 3 from x 8
        // to 250, past the river's last column, 245.
        QCOMPARE(window->Label1(3).x(), 250);
        ExpectIcons(Shot());
    }

    void theWindowIconIsTheFirstHuman()
    {
        // The window takes its icon once its first frame is drawn.
        QTRY_VERIFY(!window->windowIcon().isNull());
        // QImage equality also compares formats, so both sides are converted to ARGB32 first.
        const QImage icon = window->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon, window->Label1(0).Picture().convertToFormat(QImage::Format_ARGB32));
    }

    void theRiverFillsItsBox()
    {
        const QImage shot = Shot();
        const QImage river = window->Image1().Picture();
        QCOMPARE(river.size(), QSize(116, 140));
        QCOMPARE(window->Image1().geometry(), QRect(110, 0, 136, 340));
        // Stretched without smoothing: every pixel is a water pixel from where it maps to.
        for (int y = 0; y < 340; ++y)
            for (int x = 0; x < 136; ++x) {
                // Maps the centre of a box pixel back into the picture. For x = 135, 135.5 * 116 /
                // 136 is 115.57, so column 115; for y = 339, 339.5 * 140 / 340 is 139.79, so row
                // 139.
                const int sx = int((x + 0.5) * 116 / 136), sy = int((y + 0.5) * 140 / 340);
                bool found = false;
                // One pixel of play in each direction allows for the painter rounding differently.
                // A blended colour still fails unless it happens to equal one of these neighbours.
                for (int dy = -1; dy <= 1 && !found; ++dy)
                    for (int dx = -1; dx <= 1 && !found; ++dx) {
                        const QPoint source(std::clamp(sx + dx, 0, 115), std::clamp(sy + dy, 0, 139));
                        found = (river.pixel(source) | 0xFF000000) == shot.pixel(110 + x, y);
                    }
                QVERIFY2(found, qPrintable(QString("river pixel %1, %2").arg(x).arg(y)));
            }
        // The water's edges are the box's edges.
        QVERIFY(shot.pixel(109, 10) != shot.pixel(110, 10));
        // The box covers columns 110 to 245, so 246 is the first ground column on the right.
        QVERIFY(shot.pixel(246, 10) != shot.pixel(245, 10));
    }

    void theGroundIsItsTopLeftCorner()
    {
        const QImage shot = Shot();
        // Loaded again from its source, so the form's picture is checked against something other
        // than itself. The crop to 371 by 446 shows that the ground is cut and not scaled down.
        const QImage ground = desktop::LoadPicture("background.jpg");
        QCOMPARE(ground.size(), QSize(511, 765));
        QCOMPARE(window->Picture(), ground.copy(0, 0, 371, 446));
        QRegion covered;
        // Direct children only: their geometry is in window coordinates, while a grandchild's is
        // relative to its own parent.
        for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            covered += child->geometry();
        int seen = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!covered.contains(QPoint(x, y))) {
                    QCOMPARE(shot.pixel(x, y), ground.pixel(x, y) | 0xFF000000);
                    ++seen;
                }
        // Guards against a loop that compared almost nothing. Of the 165466 window pixels the
        // river, the log and the icons cover 90861, which leaves 74605 of ground.
        QVERIFY(seen > 50000);
        QCOMPARE(shot.size(), QSize(371, 446));
    }

    void aMarkedPieceKeepsItsPictureInsideTheFrame()
    {
        auto& piece = window->Label1(5);
        const QRect box = piece.geometry();
        const QImage before = Shot().copy(box);
        MsgBoxRecorder recorder(*window);
        ClickPiece(*window, 5);
        QCOMPARE(piece.BorderStyle(), 1);
        const QImage after = Shot().copy(box);
        // The border may take the outermost ring of pixels; the inner 30 by 30 must stay as it
        // was, neither shifted nor shrunk.
        QCOMPARE(after.copy(1, 1, 30, 30), before.copy(1, 1, 30, 30));
        const QRgb frame = after.pixel(0, 0);
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(after.pixel(i, 0), frame);
            QCOMPARE(after.pixel(i, 31), frame);
            QCOMPARE(after.pixel(0, i), frame);
            QCOMPARE(after.pixel(31, i), frame);
        }
        // Proves that a frame was really drawn, since the corner no longer has its earlier colour.
        QVERIFY(frame != before.pixel(0, 0));
    }

    void aPictureThatFailsStillMakesAControl()
    {
        // A second control of the first human, without its picture: its click reaches the form.
        const form::ControlLayout& entry = window->Form().Entry(form::ControlId::Label1, 0);
        const form::Placement placement;
        // The box is a child of the window but lives on the stack. It is destroyed at the end of
        // the test, before cleanup, and so leaves the window's child list before the window
        // deletes its children.
        desktop::PictureBox box(window.get(), window->Form(), placement, entry, QImage());
        // From x 8 to 188, clear of the real piece, so that the click and the grab meet this box.
        box.move(box.x() + 180, box.y());
        // A child created after its parent was shown stays hidden until it is shown itself.
        box.show();
        QTest::mouseClick(&box, Qt::LeftButton);
        // Both boxes share one layout entry, so the click on the copy marks the real piece.
        QCOMPARE(window->Label1(0).BorderStyle(), 1);
        QCOMPARE(box.toolTip(), QStringLiteral("Ульвен Дорвик"));
        const QImage shot = Shot().copy(box.geometry());
        // A plain neutral fill, one colour over the whole box.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                QCOMPARE(shot.pixel(x, y), shot.pixel(0, 0));
        QCOMPARE(qRed(shot.pixel(0, 0)), qGreen(shot.pixel(0, 0)));
    }

    // Run with QT_SCALE_FACTOR set: the layout scales and the icons stay crisp, filling their boxes.
    void highDensity()
    {
        const qreal dpr = window->devicePixelRatio();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(dpr, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Fractional sizes are rounded: at a ratio of 1.5, 371 becomes 556.5 and then 557, while
        // 446 gives exactly 669.
        QCOMPARE(shot.size(), QSize(std::lround(371 * dpr), std::lround(446 * dpr)));
        // At a whole ratio an icon pixel becomes an exact square block, so its colour is compared
        // directly. At a fractional one the blocks differ in width, and the neighbourhood check
        // below takes over.
        const bool whole = dpr == std::floor(dpr);
        for (desktop::PictureBox* box : Icons()) {
            if (box == &window->cmdHelp())
                continue; // cut off by the window's edge
            const QImage& icon = box->Picture();
            // Device coordinates of the box: at 1.5 a piece at (8, 60) starts at (12, 90) and is
            // 48 pixels wide.
            const QPointF origin = QPointF(box->pos()) * dpr;
            const int size = int(std::lround(32 * dpr));
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx) {
                    const int lx = std::min(31, int(dx / dpr)), ly = std::min(31, int(dy / dpr));
                    const QRgb seen = shot.pixel(int(origin.x()) + dx, int(origin.y()) + dy);
                    if (whole) {
                        if (qAlpha(icon.pixel(lx, ly)))
                            QCOMPARE(seen, icon.pixel(lx, ly) | 0xFF000000);
                        continue;
                    }
                    // Where the whole neighbourhood is opaque, the pixel is one of its colours:
                    // smoothing would blend neighbours into colours that are not in the icon.
                    std::set<QRgb> near;
                    bool opaque = true;
                    for (int j = -1; j <= 1; ++j)
                        for (int i = -1; i <= 1; ++i) {
                            const QPoint p(std::clamp(lx + i, 0, 31), std::clamp(ly + j, 0, 31));
                            opaque = opaque && qAlpha(icon.pixel(p));
                            near.insert(icon.pixel(p) | 0xFF000000);
                        }
                    // A transparent neighbour could let the ground through at this spot, so such
                    // pixels are left out.
                    if (opaque)
                        QVERIFY2(near.count(seen), qPrintable(QString("smoothed pixel %1, %2").arg(dx).arg(dy)));
                }
        }
    }
};

// The class is declared in a source file, so the moc output has to be included here for its
// meta-object to be linked.
QTEST_MAIN(RenderTest)
#include "tst_render.moc"
