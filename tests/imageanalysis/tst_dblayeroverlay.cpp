// Geometry of the database overlays that needs no scene: scale, box, positions, leader lines.
#include "TestMain.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"

#include <numbers>


// Checks the overlay geometry with fixed numbers, so each expected value can be worked out by
// hand. The scale from the scene rectangle comes first, since margins, gaps and marker radius are
// multiplied by it. From these follow the box size, its default place above the marker and the
// limits for a dragged box. The leader line then joins a point to an anchor on the finished box.
// The tests share no state.
class TestDbLayerOverlay : public QObject
{
    Q_OBJECT

private slots:
    void scaleAndOctants();
    void leaderLineAnchors_data();
    void leaderLineAnchors();
    void leaderLinePaths();
    void pens();
    void boxSizes_data();
    void boxSizes();
    void defaultPosition();
    void draggedPositionClamped_data();
    void draggedPositionClamped();
};

void TestDbLayerOverlay::scaleAndOctants()
{
    QCOMPARE(overlayScaleForRect(QRectF(0, 0, 2400, 1200)), 1.0);
    // The shorter side divided by 1200 gives the scale. The negative width counts as 600, hence
    // 0.5; a rectangle without area falls back to 1.
    QCOMPARE(overlayScaleForRect(QRectF(0, 0, -600, 2400)), 0.5);
    QCOMPARE(overlayScaleForRect(QRectF()), 1.0);

    QCOMPARE(octantAngle(0), 0.0);
    QCOMPARE(octantAngle(9), std::numbers::pi / 4);
    // Octants are steps of 45 degrees and wrap at 8 in both directions, so -1 is octant 7 and not
    // a negative angle.
    QCOMPARE(octantAngle(-1), 7 * std::numbers::pi / 4);
    QCOMPARE(octantAngle(8), 0.0);
}

void TestDbLayerOverlay::leaderLineAnchors_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPointF>("anchor");

    const QRectF box(100, 100, 50, 20);
    // x = 125 is midway between the corners at 100 and 150, and the left one is expected. In these
    // rows a point mostly above or below goes to a lower corner, one mostly beside the box to the
    // near side at its own height.
    QTest::newRow("box above the point") << QPointF(125, 200) << box << QPointF(100, 120);
    QTest::newRow("box below, mostly below") << QPointF(120, 50) << box << QPointF(100, 120);
    QTest::newRow("box lower and to the right") << QPointF(0, 105) << box << QPointF(100, 105);
    QTest::newRow("box lower and to the left") << QPointF(300, 105) << box << QPointF(150, 105);
    QTest::newRow("height clamped to the box") << QPointF(0, 95) << QRectF(100, 100, 50, 100) << QPointF(100, 100);
    QTest::newRow("empty box") << QPointF(7, 8) << QRectF(100, 100, 0, 20) << QPointF(7, 8);
}

void TestDbLayerOverlay::leaderLineAnchors()
{
    QFETCH(QPointF, point);
    QFETCH(QRectF, box);
    QFETCH(QPointF, anchor);
    QCOMPARE(leaderLineAnchor(point, box), anchor);
}

void TestDbLayerOverlay::leaderLinePaths()
{
    const QRectF box(100, 100, 50, 20);

    // A 45-degree leg from the point, then a vertical leg to the corner.
    QPainterPath path = leaderLinePath(QPointF(125, 200), box);
    QCOMPARE(path.elementCount(), 3);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(125, 200));
    // The diagonal covers the smaller of both distances, here min(25, 80) = 25, which ends at
    // (100, 175).
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(100, 175));
    QCOMPARE(QPointF(path.elementAt(2)), QPointF(100, 120));

    // On one horizontal line the diagonal leg has length 0: a straight line.
    path = leaderLinePath(QPointF(0, 105), box);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(0, 105));
    QCOMPARE(path.currentPosition(), QPointF(100, 105));
    QCOMPARE(path.boundingRect(), QRectF(0, 105, 100, 0));

    QVERIFY(leaderLinePath(QPointF(0, 0), QRectF()).isEmpty());
}

void TestDbLayerOverlay::pens()
{
    const DbLayerOverlayPens pens = makeDbLayerOverlayPens();
    QCOMPARE(pens.haloPen.color(), QColor(255, 255, 255, 235));
    QCOMPARE(pens.haloPen.widthF(), 8.0);
    QCOMPARE(pens.linePen.color(), QColor(30, 30, 30, 240));
    QCOMPARE(pens.linePen.widthF(), 3.5);
    for (const QPen &pen : {pens.haloPen, pens.linePen}) {
        // A cosmetic pen keeps its width in pixels at any zoom. On the same path the halo shows (8
        // - 3.5) / 2 = 2.25 on each side of the line.
        QVERIFY(pen.isCosmetic());
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.capStyle(), Qt::RoundCap);
        QCOMPARE(pen.joinStyle(), Qt::RoundJoin);
    }
}

void TestDbLayerOverlay::boxSizes_data()
{
    QTest::addColumn<bool>("merged");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QSizeF>("size");

    // Scale 1: margin 4, text margins 6 and 4, picture gap 4, separator 1 with gaps of 4;
    // title 40 x 20, picture 30 x 20, text 50 x 10.
    QTest::newRow("merged title alone") << true << true << false << false << false << QSizeF(54, 32);
    // The width is the widest part plus both margins: max(40 + 6, 30, 50 + 6) + 8 = 64. The height
    // is title 24, picture 24, separator 9 and text 14, plus 8, which makes 79.
    QTest::newRow("merged, everything") << true << true << true << true << true << QSizeF(64, 79);
    QTest::newRow("bare picture") << false << false << true << false << false << QSizeF(38, 32);
    QTest::newRow("text alone") << false << false << false << true << false << QSizeF(64, 22);
}

void TestDbLayerOverlay::boxSizes()
{
    QFETCH(bool, merged);
    QFETCH(bool, title);
    QFETCH(bool, picture);
    QFETCH(bool, text);
    QFETCH(bool, separator);
    QFETCH(QSizeF, size);

    DbLayerOverlayData record;
    // The metrics have to be set before the box is measured. Title and text sizes are entered by
    // hand, so no font affects the result.
    setDbOverlayMetrics(record, 1.0);
    QCOMPARE(record.maxTextWidth, 150.0);
    record.mergeLabel = merged;
    if (title) {
        record.titleText = QStringLiteral("Leber");
        record.titleWidth = 40;
        record.titleHeight = 20;
    }
    if (picture)
        record.picture = QPixmap(30, 20);
    if (text) {
        record.bodyText = QStringLiteral("Arnica");
        record.bodyWidth = 50;
        record.bodyHeight = 10;
    }
    measureDbOverlayBox(record, 1.0);
    QVERIFY(record.measured);
    QCOMPARE(record.hasSeparator, separator);
    QCOMPARE(record.size, size);
    QCOMPARE(record.contentWidth, size.width());
}

void TestDbLayerOverlay::defaultPosition()
{
    // Centred above the marker (radius s × symbol size) with a gap of 6 s.
    QCOMPARE(defaultDbOverlayPosition(QPointF(500, 400), 20, QSizeF(100, 40), 0.5), QPointF(450, 347));
    // The symbol size is limited to 200: radius 100 and gap 3 put the box at 400 - 103 - 40 = 257.
    // In the next line an empty box counts as 1 × 1, so x is 499.5.
    QCOMPARE(defaultDbOverlayPosition(QPointF(500, 400), 500, QSizeF(100, 40), 0.5), QPointF(450, 257));
    QCOMPARE(defaultDbOverlayPosition(QPointF(500, 400), 20, QSizeF(0, 0), 0.5), QPointF(499.5, 386));
}

void TestDbLayerOverlay::draggedPositionClamped_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QRectF>("scene");
    QTest::addColumn<QPointF>("stored");

    // Scene 1200 × 800: s = 2/3, margin 16/3.
    const QRectF scene(0, 0, 1200, 800);
    const double m = 16.0 / 3.0;
    QTest::newRow("far up left") << QPointF(-1e4, -1e4) << scene << QPointF(m, m);
    QTest::newRow("far down right") << QPointF(1e4, 1e4) << scene << QPointF(1200 - m - 100, 800 - m - 50);
    QTest::newRow("inside") << QPointF(300, 200) << scene << QPointF(300, 200);
    // A scene this small sets no limits, and the position is stored as given.
    QTest::newRow("shrunk scene without area") << QPointF(-1e4, 5) << QRectF(0, 0, 0.8, 0.8) << QPointF(-1e4, 5);
}

void TestDbLayerOverlay::draggedPositionClamped()
{
    QFETCH(QPointF, position);
    QFETCH(QRectF, scene);
    QFETCH(QPointF, stored);
    QCOMPARE(clampDbOverlayPosition(position, QSizeF(100, 50), scene), stored);
}

QIVO_TEST_MAIN(TestDbLayerOverlay)
#include "tst_dblayeroverlay.moc"
