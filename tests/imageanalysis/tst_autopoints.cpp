// Automatic analysis points: the grid, the four detection methods on drawn pictures, the
// merging of close points, the preview picture and its status line.
#include "TestMain.h"

#include "imageanalysis/core/AutoPointDetection.h"

#include <QImage>
#include <QPainter>

#include <cmath>

// QtTest keeps the columns of its data tables as meta types, so this type has to be declared
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(FeatureDetectionOptions)

namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// 400 x 400 black with one coloured 80-pixel block in the middle (block row 2, column 2).
QImage blackWithMiddleBlock(QColor colour)
{
    QImage image = filled(QSize(400, 400), Qt::black);
    // The painter is a temporary and ends with this statement, so it no longer holds the image
    // when it is returned.
    QPainter(&image).fillRect(QRect(160, 160, 80, 80), colour);
    return image;
}

// Vertical stripes two pixels wide: every inner column lies on an edge.
QImage stripes()
{
    QImage image = filled(QSize(400, 400), Qt::black);
    QPainter painter(&image);
    // White covers x = 2 and 3, 6 and 7 and so on, with black pairs between, so each column has a
    // neighbour of the other colour on one side.
    for (int x = 2; x < 400; x += 4)
        painter.fillRect(QRect(x, 0, 2, 400), Qt::white);
    return image;
}

// The default distance of 30 is smaller than the 80 pixels between block centres, so merging plays
// no part unless a test asks for a larger distance.
FeatureDetectionOptions method(const char *key, int sensitivity, int blockSize = 80, int minDistance = 30)
{
    return FeatureDetectionOptions{QString::fromLatin1(key), sensitivity, blockSize, minDistance};
}

// Centres of a square of count x count blocks of 80 pixels, row by row, the order in which the
// detection returns them; the lists are compared element by element. blockCentres(3, 1, 1) runs
// from (120, 120) to (280, 280).
QList<QPointF> blockCentres(int count, int firstRow = 0, int firstColumn = 0)
{
    QList<QPointF> points;
    for (int r = firstRow; r < firstRow + count; ++r) {
        for (int c = firstColumn; c < firstColumn + count; ++c)
            points.append(QPointF(80 * c + 40, 80 * r + 40));
    }
    return points;
}

} // namespace

// Follows the way of a picture through the functions: prepareDetectionImage reduces it,
// detectFeaturePoints examines its blocks and returns points in source pixels, and
// renderPointPreview and pointPreviewStatus present them. The pictures are drawn in memory, so
// each expected point can be worked out by hand.
class TestAutoPoints : public QObject
{
    Q_OBJECT

private slots:
    void grid_data();
    void grid();
    void detectionPicture();
    void detection_data();
    void detection();
    void blocksOfAReducedPicture();
    void mergingClosePoints_data();
    void mergingClosePoints();
    void previewAndStatus();
};

void TestAutoPoints::grid_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPointF>("first");
    QTest::addColumn<QPointF>("last");

    // Ten steps fit on each axis, 0 to 900; 1000 is already outside the picture.
    QTest::newRow("1000 x 1000 at 100") << QSize(1000, 1000) << 100 << 0 << 0 << 100 << QPointF(0, 0)
                                        << QPointF(900, 900);
    // 150 modulo 100 leaves 50, so the grid begins at x = 50 and keeps all ten columns.
    QTest::newRow("offsets taken modulo the spacing") << QSize(1000, 1000) << 100 << 150 << 30 << 100
                                                      << QPointF(50, 30) << QPointF(950, 930);
    // A width of 201 has room for x = 0, 100 and 200, while a height of 100 allows y = 0 only,
    // because a point must lie below the edge and not on it.
    QTest::newRow("a grid point below the far edges only") << QSize(201, 100) << 100 << 0 << 0 << 3
                                                           << QPointF(0, 0) << QPointF(200, 0);
    QTest::newRow("no picture") << QSize() << 100 << 0 << 0 << 0 << QPointF() << QPointF();
}

void TestAutoPoints::grid()
{
    QFETCH(QSize, size);
    QFETCH(int, spacing);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(int, count);
    QFETCH(QPointF, first);
    QFETCH(QPointF, last);

    const QList<QPointF> points = computeGridPoints(size, spacing, offsetX, offsetY);
    QCOMPARE(points.size(), count);
    // Without points there is no first or last element to read, so the empty case ends with the
    // count.
    if (count > 0) {
        QCOMPARE(points.first(), first);
        QCOMPARE(points.last(), last);
    }
}

void TestAutoPoints::detectionPicture()
{
    // The width is halved to 800 and the height follows. The scale is the factor back to the
    // source: 800 x 2.0 = 1600.
    const DetectionImage wide = prepareDetectionImage(filled(QSize(1600, 500), Qt::red));
    QCOMPARE(wide.image.size(), QSize(800, 250));
    QCOMPARE(wide.image.format(), QImage::Format_ARGB32);
    QCOMPARE(wide.scaleX, 2.0f);
    QCOMPARE(wide.scaleY, 2.0f);

    // Exactly 800 wide is the limit at which a picture still keeps its size, with a scale of 1.
    const DetectionImage narrow = prepareDetectionImage(filled(QSize(800, 300), Qt::red));
    QCOMPARE(narrow.image.size(), QSize(800, 300));
    QCOMPARE(narrow.scaleX, 1.0f);

    const DetectionImage none = prepareDetectionImage(QImage());
    QVERIFY(none.image.isNull());
    // Even the highest sensitivity finds nothing in a null picture, whichever method runs.
    for (const char *key : {"color", "brightness", "saturation", "edges"})
        QVERIFY(detectFeaturePoints(none, method(key, 100)).isEmpty());

    QCOMPARE(detectionBlockSize(80, 2.0f), 40);
    QCOMPARE(detectionBlockSize(45, 2.0f), 23);  // 22.5 rounds up
    // 10 divided by 4 would be 2.5 pixels; the lower limit takes over.
    QCOMPARE(detectionBlockSize(10, 4.0f), 4);   // never below 4
}

void TestAutoPoints::detection_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<FeatureDetectionOptions>("options");
    QTest::addColumn<QList<QPointF>>("expected");

    const QImage grey = filled(QSize(400, 400), QColor(128, 128, 128));
    for (const char *key : {"color", "brightness", "saturation", "edges"}) {
        // Both ends of the sensitivity and its middle: a uniform grey has neither contrast, colour
        // nor edges, so a high sensitivity must not invent points.
        for (int sensitivity : {1, 50, 100}) {
            QTest::addRow("uniform grey, %s at %d", key, sensitivity)
                << grey << method(key, sensitivity) << QList<QPointF>();
        }
    }

    const QImage red = blackWithMiddleBlock(Qt::red);
    QTest::newRow("colour contrast at 1: the red block") << red << method("color", 1)
                                                         << QList<QPointF>{{200, 200}};
    // The neighbours differ from the red block as much as it differs from them. Blocks further out
    // border on black alone and stay away even at 100.
    QTest::newRow("colour contrast at 100: with its eight neighbours") << red << method("color", 100)
                                                                       << blockCentres(3, 1, 1);
    // A height of 100 holds one full row of 80-pixel blocks, too few for a comparison between
    // rows.
    QTest::newRow("colour contrast needs two block rows") << filled(QSize(400, 100), Qt::red)
                                                          << method("color", 100) << QList<QPointF>();

    const QImage white = blackWithMiddleBlock(Qt::white);
    QTest::newRow("brightness at 1: the bright block") << white << method("brightness", 1)
                                                       << QList<QPointF>{{200, 200}};
    // All 25 blocks, so at full sensitivity a block no longer has to be bright to count.
    QTest::newRow("brightness at 100: the dark ones too") << white << method("brightness", 100)
                                                          << blockCentres(5);

    // Saturation is judged for each block by itself, so a uniform picture gives points here
    // although it gives none by colour contrast.
    QTest::newRow("saturation: every block of a saturated colour")
        << filled(QSize(400, 400), QColor(0, 200, 100)) << method("saturation", 1) << blockCentres(5);
    QTest::newRow("saturation: only the red block") << red << method("saturation", 50)
                                                    << QList<QPointF>{{200, 200}};

    QTest::newRow("edges on stripes") << stripes() << method("edges", 1) << blockCentres(5);
    QTest::newRow("an unknown key runs the edge method") << stripes() << method("kanten", 1) << blockCentres(5);
    // 114 lies just above the diagonal between neighbouring centres, 80 times the root of 2 =
    // 113.1. Direct and diagonal neighbours of a kept point are dropped, and every second centre,
    // 160 away, remains.
    QTest::newRow("merged by the minimum distance") << stripes() << method("edges", 1, 80, 114)
                                                    << QList<QPointF>{{40, 40}, {200, 40}, {360, 40},
                                                                      {40, 200}, {200, 200}, {360, 200},
                                                                      {40, 360}, {200, 360}, {360, 360}};
}

void TestAutoPoints::detection()
{
    QFETCH(QImage, picture);
    QFETCH(FeatureDetectionOptions, options);
    QFETCH(QList<QPointF>, expected);

    QCOMPARE(detectFeaturePoints(prepareDetectionImage(picture), options), expected);
}

void TestAutoPoints::blocksOfAReducedPicture()
{
    // 1600 pixels wide are examined at 800; blocks of 80 source pixels are 40 detection pixels.
    const DetectionImage detection = prepareDetectionImage(filled(QSize(1600, 800), Qt::red));
    const QList<QPointF> points = detectFeaturePoints(detection, method("saturation", 50));
    // 1600 / 80 = 20 columns and 800 / 80 = 10 rows: the reduction changes neither the number of
    // blocks nor their place in the source.
    QCOMPARE(points.size(), 20 * 10);
    for (const QPointF &point : points) {
        // Points come back in source pixels, so each lies 40 past a multiple of 80. Without
        // scaling back they would be 40 apart and end at half the width.
        QCOMPARE(std::fmod(point.x(), 80.0), 40.0);
        QCOMPARE(std::fmod(point.y(), 80.0), 40.0);
    }
    QCOMPARE(points.last(), QPointF(1560, 760));
}

void TestAutoPoints::mergingClosePoints_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("minDistance");
    QTest::addColumn<QList<QPointF>>("expected");

    QTest::newRow("29.9 apart: the first stays") << QList<QPointF>{{10, 10}, {39.9, 10}} << 30
                                                 << QList<QPointF>{{10, 10}};
    QTest::newRow("30.0 apart: both stay") << QList<QPointF>{{10, 10}, {40, 10}} << 30
                                           << QList<QPointF>{{10, 10}, {40, 10}};
    // The second point is 20 from the first and is dropped. The third is 20 from the dropped point
    // but 40 from the first, and only kept points count, so it stays.
    QTest::newRow("a merged point merges nothing") << QList<QPointF>{{0, 0}, {20, 0}, {40, 0}} << 30
                                                   << QList<QPointF>{{0, 0}, {40, 0}};
    // 22 on each axis makes a distance of 31.1, above 30, although neither axis alone reaches it.
    QTest::newRow("diagonal distance") << QList<QPointF>{{0, 0}, {22, 22}} << 30
                                       << QList<QPointF>{{0, 0}, {22, 22}};
    QTest::newRow("nothing") << QList<QPointF>() << 30 << QList<QPointF>();
}

void TestAutoPoints::mergingClosePoints()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(int, minDistance);
    QFETCH(QList<QPointF>, expected);

    QCOMPARE(suppressClosePoints(points, minDistance), expected);
}

void TestAutoPoints::previewAndStatus()
{
    // Fitted into 700 x 500 keeping the aspect, small pictures enlarged.
    QCOMPARE(renderPointPreview(filled(QSize(350, 250), Qt::white), {}).size(), QSize(700, 500));
    QCOMPARE(renderPointPreview(filled(QSize(1400, 500), Qt::white), {}).size(), QSize(700, 250));
    QVERIFY(renderPointPreview(QImage(), {}).isNull());

    // 3001 points: the first 1500 are drawn, the rest only counted.
    QList<QPointF> points(1500, QPointF(100, 100));
    // The two halves sit at different places, so one pixel each tells whether that half was drawn.
    points += QList<QPointF>(1501, QPointF(500, 300));
    // The preview is half the size of the source: (100, 100) appears at (50, 50) and (500, 300) at
    // (250, 150), the pixels read below.
    const QImage preview = renderPointPreview(filled(QSize(1400, 1000), Qt::white), points);
    QCOMPARE(preview.size(), QSize(700, 500));
    const QColor drawn = preview.pixelColor(50, 50);
    QCOMPARE(drawn.red(), 255);
    QVERIFY2(drawn.green() < 120 && drawn.blue() < 120, qPrintable(drawn.name()));
    QCOMPARE(preview.pixelColor(250, 150), QColor(Qt::white));

    // The counts sit on both sides of each change: 0 and 1 for nothing found, 3000 and 3001 for
    // the warning about many points. Only 0 blocks accepting; the warning leaves it possible.
    const struct
    {
        int count;
        QString text;
        QString colour;
        bool enabled;
    } rows[] = {
        {0, QStringLiteral("Keine Punkte gefunden – Empfindlichkeit erhöhen oder Blockgröße verringern"),
         QStringLiteral("#d73a49"), false},
        {1, QStringLiteral("1 Punkt(e) gefunden"), QStringLiteral("#0969da"), true},
        {3000, QStringLiteral("3000 Punkt(e) gefunden"), QStringLiteral("#0969da"), true},
        {3001, QStringLiteral("3001 Punkte gefunden – viele Punkte, ggf. Empfindlichkeit verringern"),
         QStringLiteral("#bf8700"), true},
    };
    for (const auto &row : rows) {
        const PointPreviewStatus status = pointPreviewStatus(row.count);
        QCOMPARE(status.text, row.text);
        QCOMPARE(status.styleSheet,
                 QStringLiteral("font-weight: 600; color: %1; font-size: 13px;").arg(row.colour));
        QCOMPARE(status.acceptEnabled, row.enabled);
    }
}

QIVO_TEST_MAIN(TestAutoPoints)
#include "tst_autopoints.moc"
