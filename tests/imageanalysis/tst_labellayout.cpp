// The label auto-layout solver and the editor's label placement around it: placements, leader
// lines and their crossings, the fallback, the rotation variants and the stored positions.
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/core/EditorLabelPlacement.h"
#include "imageanalysis/core/LabelLayout.h"

#include <QSettings>

#include <cmath>
#include <numbers>

namespace {

// Anchors on a circle around `center`, one label box each.
QList<LabelLayoutItem> ringItems(const QPointF &center, double radius, int count, const QSizeF &size)
{
    // The offset of 0.3 rad keeps the anchors off the horizontal and vertical axes, so none sits
    // on a borderline direction. Ids equal the list index, which lets callers look up an item by
    // its placement id.
    QList<LabelLayoutItem> items;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count + 0.3;
        items.append({i, center + radius * QPointF(std::cos(angle), std::sin(angle)), size, 6.0});
    }
    return items;
}

// The crossings of a finished layout, each leader counted against the ones placed before it.
int totalCrossings(const QList<LabelLayoutItem> &items, const QList<LabelLayoutPlacement> &placements)
{
    // Leaders are compared only with earlier ones, so each pair counts once. Appending after
    // counting keeps a leader from being compared with itself.
    QList<PlacedLeader> leaders;
    int crossings = 0;
    for (const LabelLayoutPlacement &placement : placements) {
        // Placements come in the solver's order and may omit items, so the matching item is found
        // by id and not by position.
        for (const LabelLayoutItem &item : items) {
            if (item.id != placement.id)
                continue;
            const QRectF box(placement.topLeft, item.size);
            crossings += countLeaderCrossings(item.anchor, box, leaders);
            leaders.append({item.anchor, leaderLineSegments(item.anchor, box)});
        }
    }
    return crossings;
}

// One record for each of the four label styles used here. The ids must differ because the editor
// layout returns a hash keyed by them; -1 for the free label is a valid key like the others.
QList<EditorLabelLayoutRecord> editorRecords()
{
    return {{0, QStringLiteral("orthogonal"), QPointF(300, 300), QSizeF(90, 30), 20, 7},
            {1, QStringLiteral("orthogonal_top"), QPointF(650, 260), QSizeF(120, 34), 22, 7},
            {2, QStringLiteral("direct"), QPointF(820, 520), QSizeF(70, 28), 18, 7},
            {-1, QStringLiteral("free"), QPointF(420, 600), QSizeF(110, 30), 20, 7}};
}

} // namespace

class TestLabelLayout : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void emptyInputGivesEmptyResult();
    void singleItemOnItsRay_data();
    void singleItemOnItsRay();
    void fallbackPlacement_data();
    void fallbackPlacement();
    void ringKeepsBoxesApartInsideAndUncrossed();
    void equalAnglesInIdOrder();
    void variantsWrapAround();
    void leaderSegments_data();
    void leaderSegments();
    void leaderCrossings_data();
    void leaderCrossings();

    void outwardFactorFromSettings_data();
    void outwardFactorFromSettings();
    void ninthPlacementRepeatsFirst();
    void storedPositions_data();
    void storedPositions();
};

// Items whose box has no area are skipped: a width of 0 or a height of -1 is enough. A list made
// up of such items gives the same empty result as an empty list.
void TestLabelLayout::emptyInputGivesEmptyResult()
{
    LabelLayoutParams params;
    params.bounds = QRectF(0, 0, 1000, 800);
    QVERIFY(computeLabelAutoLayout({}, params).isEmpty());
    const QList<LabelLayoutItem> unsized = {{1, QPointF(100, 100), QSizeF(0, 20), 4},
                                            {2, QPointF(300, 100), QSizeF(40, -1), 4}};
    QVERIFY(computeLabelAutoLayout(unsized, params).isEmpty());

    // A skipped item leaves no entry, the others are placed.
    const QList<LabelLayoutItem> mixed = {unsized.first(), {7, QPointF(300, 300), QSizeF(40, 20), 4}};
    const QList<LabelLayoutPlacement> placed = computeLabelAutoLayout(mixed, params);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().id, 7);
}

void TestLabelLayout::singleItemOnItsRay_data()
{
    QTest::addColumn<double>("outwardFactor");
    QTest::addColumn<double>("radius");

    // Bounds 1000 × 1000: the box centre may go out to 9 of 28 diagonal steps. The nearest radius
    // is the anchor's distance 100 + gap 5 + half the box 20.
    const double outermost = 9.0 * std::hypot(1000.0, 1000.0) / 28.0;
    QTest::newRow("factor 1: as close as allowed") << 1.0 << 125.0;
    // Factors from 1 to 4 run linearly from the nearest to the outermost radius. (2.5 - 1) / (4 -
    // 1) = 0.5, so the radius is 125 + 0.5 · 329.57 = 289.78.
    QTest::newRow("factor 2.5: half way") << 2.5 << 125.0 + 0.5 * (outermost - 125.0);
    QTest::newRow("factor 4: outermost fitting step") << 4.0 << outermost;
}

void TestLabelLayout::singleItemOnItsRay()
{
    QFETCH(double, outwardFactor);
    QFETCH(double, radius);

    LabelLayoutParams params;
    params.bounds = QRectF(0, 0, 1000, 1000);
    params.center = QPointF(500, 500);
    params.spacing = 2;
    params.outwardFactor = outwardFactor;
    const QList<LabelLayoutPlacement> placed =
        computeLabelAutoLayout({{3, QPointF(600, 500), QSizeF(40, 20), 5}}, params);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().id, 3);
    // Half the box, 20 × 10, is subtracted from its centre. For factor 1 the left edge is at 500 +
    // 125 - 20 = 605, which is the anchor at 600 plus the gap of 5.
    QCOMPARE(placed.first().topLeft, QPointF(500 + radius - 20, 490));
}

void TestLabelLayout::fallbackPlacement_data()
{
    QTest::addColumn<QRectF>("bounds");
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("gap");
    QTest::addColumn<QPointF>("topLeft");

    // Zero-width bounds: nothing fits, the box goes outward from (0, 0) and is not clamped.
    QTest::newRow("empty bounds") << QRectF(0, 0, 0, 100) << QPointF(30, 40) << QSizeF(20, 10) << 5.0
                                  << QPointF(29, 47);
    // Wider than the bounds: pushed inside vertically only.
    QTest::newRow("box wider than bounds") << QRectF(0, 0, 100, 100) << QPointF(50, 90) << QSizeF(150, 20) << 0.0
                                           << QPointF(-25, 80);
}

// An item that fits nowhere still gets a placement, so a caller finds an entry for each item with
// a valid box even when space runs out.
void TestLabelLayout::fallbackPlacement()
{
    QFETCH(QRectF, bounds);
    QFETCH(QPointF, anchor);
    QFETCH(QSizeF, size);
    QFETCH(double, gap);
    QFETCH(QPointF, topLeft);

    LabelLayoutParams params;
    params.bounds = bounds;
    const QList<LabelLayoutPlacement> placed = computeLabelAutoLayout({{0, anchor, size, gap}}, params);
    QCOMPARE(placed.size(), 1);
    QCOMPARE(placed.first().topLeft, topLeft);
}

void TestLabelLayout::ringKeepsBoxesApartInsideAndUncrossed()
{
    // Ten anchors on a ring have enough room here, so the solver must find a clean layout for the
    // three factors, from tight to far out, combined with the eight starting angles.
    const QRectF bounds(5, 5, 1190, 790);
    const QList<LabelLayoutItem> items = ringItems(QPointF(600, 400), 160, 10, QSizeF(90, 26));
    for (double factor : {1.0, 2.5, 4.0}) {
        for (int variant = 0; variant < 8; ++variant) {
            // The loops run inside one test without data rows, so the message has to name the
            // combination that failed.
            const QString context = QStringLiteral("factor %1, variant %2").arg(factor).arg(variant);
            LabelLayoutParams params;
            params.bounds = bounds;
            params.center = QPointF(600, 400);
            params.spacing = 5;
            params.outwardFactor = factor;
            params.angleOffset = octantAngle(variant);
            const QList<LabelLayoutPlacement> placed = computeLabelAutoLayout(items, params);
            QVERIFY2(placed.size() == items.size(), qPrintable(context));

            QList<QRectF> boxes;
            QList<int> ids;
            for (const LabelLayoutPlacement &placement : placed) {
                const QRectF box(placement.topLeft, items.at(placement.id).size);
                QVERIFY2(bounds.contains(box), qPrintable(context));
                for (const QRectF &other : std::as_const(boxes)) {
                    // Both boxes are grown by the spacing, which demands a distance of 10 along at
                    // least one axis. Boxes ending at 100 and starting at 110 meet at 105, an
                    // overlap of zero width; the tolerance absorbs rounding there.
                    const QRectF overlap = box.adjusted(-5, -5, 5, 5).intersected(other.adjusted(-5, -5, 5, 5));
                    QVERIFY2(overlap.width() <= 1e-9 || overlap.height() <= 1e-9, qPrintable(context));
                }
                boxes.append(box);
                ids.append(placement.id);
            }
            std::sort(ids.begin(), ids.end());
            // Sorting removes the placement order. The list then shows that each of the ten ids
            // occurs exactly once, which the size check alone would not prove.
            QCOMPARE(ids, QList<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
            // Leaders are rebuilt from the finished placements, so this checks the result itself
            // and not a count kept by the solver.
            QVERIFY2(totalCrossings(items, placed) == 0, qPrintable(context));
        }
    }
}

// Results come in the order of placement, which follows the angle around the centre. For equal
// angles the order must be fixed, or the layout would depend on the order of the input.
void TestLabelLayout::equalAnglesInIdOrder()
{
    LabelLayoutParams params;
    params.bounds = QRectF(0, 0, 1200, 800);
    params.center = QPointF(600, 400);
    params.spacing = 4;
    // Both anchors lie on the ray to the right of the centre.
    const QList<LabelLayoutItem> items = {{5, QPointF(700, 400), QSizeF(60, 20), 4},
                                          {2, QPointF(650, 400), QSizeF(60, 20), 4},
                                          {9, QPointF(600, 250), QSizeF(60, 20), 4}};
    QList<int> order;
    for (const LabelLayoutPlacement &placement : computeLabelAutoLayout(items, params))
        order.append(placement.id);
    // Id 9 lies straight above the centre and comes before the two on the right. Of those, 2
    // precedes 5 although 5 stands first in the input.
    QCOMPARE(order, QList<int>({9, 2, 5}));
}

void TestLabelLayout::variantsWrapAround()
{
    const QList<LabelLayoutItem> items = ringItems(QPointF(500, 380), 120, 7, QSizeF(70, 24));
    // Just the variant changes between calls, so a different layout can come only from the
    // starting angle.
    const auto layout = [&items](int variant) {
        LabelLayoutParams params;
        params.bounds = QRectF(0, 0, 1000, 760);
        params.spacing = 4;
        params.outwardFactor = 1.5;
        params.angleOffset = octantAngle(variant);
        return computeLabelAutoLayout(items, params);
    };
    QCOMPARE(layout(8), layout(0));
    // Negative variants wrap as well. The C++ remainder of -1 by 8 is -1, so a plain modulo would
    // not lead to 7.
    QCOMPARE(layout(-1), layout(7));
    // Without this check the two comparisons above would also pass if the angle had no effect.
    QVERIFY(layout(1) != layout(0));
}

void TestLabelLayout::leaderSegments_data()
{
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QList<QLineF>>("segments");

    // The leader ends at the box's top-left corner (100, 50). The diagonal covers the shorter
    // distance, 50 in both directions, and the remaining 50 run horizontally.
    QTest::newRow("right and below: 45° then horizontal")
        << QPointF(0, 0) << QRectF(100, 50, 40, 20)
        << QList<QLineF>{QLineF(0, 0, 50, 50), QLineF(50, 50, 100, 50)};
    // The box reaches down to y = -80, so the target is (-20, -80). The diagonal uses up the 20 in
    // x, and the other 60 go straight up.
    QTest::newRow("above: 45° then vertical into the bottom-left corner")
        << QPointF(0, 0) << QRectF(-20, -100, 40, 20)
        << QList<QLineF>{QLineF(0, 0, -20, -20), QLineF(-20, -20, -20, -80)};
    // A box without width has no corner to lead to, so the result is an empty list and not a
    // leader of zero length.
    QTest::newRow("empty box") << QPointF(0, 0) << QRectF(10, 10, 0, 5) << QList<QLineF>();
}

void TestLabelLayout::leaderSegments()
{
    QFETCH(QPointF, anchor);
    QFETCH(QRectF, box);
    QFETCH(QList<QLineF>, segments);
    QCOMPARE(leaderLineSegments(anchor, box), segments);
}

void TestLabelLayout::leaderCrossings_data()
{
    QTest::addColumn<QPointF>("placedAnchor");
    QTest::addColumn<QLineF>("placedSegment");
    QTest::addColumn<int>("crossings");

    // The new leader runs (0, 0) → (50, 50) → (100, 50).
    QTest::newRow("crossing the diagonal leg") << QPointF(25, 100) << QLineF(25, 100, 25, -10) << 1;
    // Both lines end at (100, 50). Touching at an end is not a crossing, otherwise leaders meeting
    // at a corner would be penalised.
    QTest::newRow("meeting only at a shared end") << QPointF(100, 0) << QLineF(100, 0, 100, 50) << 0;
    // The line runs 10 below the diagonal. It passes y = 50 at x = 40, still left of the
    // horizontal leg, so that leg is not hit either.
    QTest::newRow("parallel") << QPointF(0, 10) << QLineF(0, 10, 50, 60) << 0;
    // The line stops at y = 40, ten short of the horizontal leg. Intersections of the extended
    // lines must not count.
    QTest::newRow("meeting only when extended") << QPointF(60, 0) << QLineF(60, 0, 60, 40) << 0;
    // The lines do meet, near (5.45, 5.45), but the new leader starts just 2 from the placed
    // anchor. Legs that both start there are exempt, so close anchors are not charged for crossing
    // at their roots.
    QTest::newRow("both starting at the placed anchor") << QPointF(2, 0) << QLineF(2, 0, 40, 60) << 0;
    // The same line counts once its anchor is at the far end, (40, 60): the exemption depends on
    // the placed anchor, not on the segment's direction.
    QTest::newRow("the same legs from another anchor") << QPointF(40, 60) << QLineF(2, 0, 40, 60) << 1;
}

void TestLabelLayout::leaderCrossings()
{
    QFETCH(QPointF, placedAnchor);
    QFETCH(QLineF, placedSegment);
    QFETCH(int, crossings);
    const QList<PlacedLeader> placed = {{placedAnchor, {placedSegment}}};
    QCOMPARE(countLeaderCrossings(QPointF(0, 0), QRectF(100, 50, 40, 20), placed), crossings);
    // An empty box has no leader, so nothing can be crossed whatever was placed before.
    QCOMPARE(countLeaderCrossings(QPointF(0, 0), QRectF(), placed), 0);
}

void TestLabelLayout::outwardFactorFromSettings_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<double>("factor");

    // A missing key gives 1.5. Stored values are limited to 1 to 4, the range the solver test
    // above runs through: 7 becomes 4, 0.5 becomes 1, and 2.5 passes unchanged.
    QTest::newRow("missing") << QVariant() << 1.5;
    QTest::newRow("7") << QVariant(7.0) << 4.0;
    QTest::newRow("0.5") << QVariant(0.5) << 1.0;
    QTest::newRow("2.5") << QVariant(2.5) << 2.5;
}

void TestLabelLayout::outwardFactorFromSettings()
{
    QFETCH(QVariant, stored);
    QFETCH(double, factor);
    {
        // The inner block ends the writer's life, and its destructor writes pending changes out
        // before the second object reads the file. An invalid QVariant leaves the key out.
        QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
        if (stored.isValid())
            settings.setValue(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), stored);
    }
    const QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(readEditorLabelAutoLayoutOutward(settings), factor);
}

void TestLabelLayout::ninthPlacementRepeatsFirst()
{
    const QRectF scene(0, 0, 1200, 800);
    const QList<EditorLabelLayoutRecord> records = editorRecords();
    QList<QHash<int, QPointF>> clicks;
    int variant = 0;
    for (int click = 0; click < 9; ++click) {
        // The current variant is used first and advanced afterwards, so the nine clicks use 0 to 7
        // and then 0 again.
        clicks.append(computeEditorLabelAutoLayout(records, scene, 2.0, variant));
        variant = nextEditorLabelAutoLayoutVariant(variant);
    }
    // After the ninth click the variant has moved on from 0, which leaves 1.
    QCOMPARE(variant, 1);
    QCOMPARE(clicks.first().keys().size(), records.size());
    QCOMPARE(clicks.at(8), clicks.at(0));
    QVERIFY(clicks.at(1) != clicks.at(0));

    // Every stored position stands for a box inside the scene shrunk by 8 k.
    const double margin = 8.0 * 800.0 / 1200.0;
    const QRectF bounds = scene.adjusted(margin, margin, -margin, -margin);
    for (const QHash<int, QPointF> &positions : std::as_const(clicks)) {
        for (const EditorLabelLayoutRecord &record : records) {
            QPointF corner = positions.value(record.id);
            // This style stores a position below the box corner, by the text height plus 8. For
            // record 1 that is 22 + 8 = 30, which is taken off again to recover the real corner.
            if (record.annotationStyle == QLatin1String("orthogonal_top"))
                corner.ry() -= record.textHeight + 8;
            // The bounds are widened by a tiny amount because boxes pushed against the margin may
            // miss it through rounding.
            QVERIFY(bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(QRectF(corner, record.boxSize)));
        }
    }
    QVERIFY(computeEditorLabelAutoLayout({}, scene, 2.0, 0).isEmpty());
}

void TestLabelLayout::storedPositions_data()
{
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPointF>("expected");

    // Two labels with equal boxes differ only in id and style, so differing results below come
    // from the style.
    const EditorLabelLayoutRecord top{0, QStringLiteral("orthogonal_top"), QPointF(), QSizeF(100, 40), 20, 0};
    const EditorLabelLayoutRecord plain{1, QStringLiteral("orthogonal"), QPointF(), QSizeF(100, 40), 20, 0};
    const QRectF scene(0, 0, 1200, 800);
    const double k = 800.0 / 1200.0;
    const double m = 8.0 * k;

    // 50 + 20 text height + 8 = 78; x is not affected.
    QTest::newRow("orthogonal_top stored below its corner")
        << labelAnchorForStyle(top.annotationStyle, QPointF(100, 50), 20) << QPointF(100, 78);
    QTest::newRow("other styles store the corner")
        << labelAnchorForStyle(plain.annotationStyle, QPointF(100, 50), 20) << QPointF(100, 50);
    // Limits apply to the box corner, not to the stored position. The corner moves to (5.33, 5.33)
    // and the offset of 28 is added afterwards, giving y = 33.33.
    QTest::newRow("clamped top-left, orthogonal_top")
        << clampEditorLabelPos(top, QPointF(-50, -50), scene) << QPointF(m, m + 28);
    // Box size and margin are both taken off the far edges: x = 1200 - 5.33 - 100 = 1094.67 and y
    // = 800 - 5.33 - 40 = 754.67.
    QTest::newRow("clamped bottom-right")
        << clampEditorLabelPos(plain, QPointF(5000, 5000), scene) << QPointF(1200 - m - 100, 800 - m - 40);
    // A box of 100 × 40 cannot fit into a scene of 1 × 10, so the position is returned as given
    // instead of being forced to one side.
    QTest::newRow("no room: unchanged")
        << clampEditorLabelPos(plain, QPointF(-7, 9), QRectF(0, 0, 1, 10)) << QPointF(-7, 9);
    // The label goes 12 to the right of the point and 10 k above it, so y = 93.33. The horizontal
    // offset does not scale with k.
    QTest::newRow("region label reset on 1200 × 800")
        << defaultRegionLabelPos(QPointF(100, 100), plain.annotationStyle, 20, k)
        << QPointF(112, 100 - 10 * k);
    // The style's offset of 20 + 8 comes on top: y = 100 + 28 - 6.67 = 121.33.
    QTest::newRow("orthogonal_top region label reset")
        << defaultRegionLabelPos(QPointF(100, 100), top.annotationStyle, 20, k)
        << QPointF(112, 128 - 10 * k);
    // Shared labels start further away, 40 to the right and 40 k up, which gives y = 73.33.
    QTest::newRow("shared label reset on 1200 × 800")
        << defaultSharedAnnotationLabelPos(QPointF(100, 100), k) << QPointF(140, 100 - 40 * k);
}

// The functions under test already run while the rows are built, so this body just compares.
// QPointF compares with a small tolerance, which the fractions of k need.
void TestLabelLayout::storedPositions()
{
    QFETCH(QPointF, position);
    QFETCH(QPointF, expected);
    QCOMPARE(position, expected);
}

QIVO_TEST_MAIN(TestLabelLayout)
#include "tst_labellayout.moc"
