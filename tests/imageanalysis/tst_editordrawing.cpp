// The drawing helpers the template editor and the analysis view share: scene-scaled sizes,
// default label positions, annotation shapes and the hatch of segment regions.
#include "TestMain.h"

#include "imageanalysis/core/EditorDrawing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

// Checks free drawing functions against fixed numbers without opening a window. The data slots
// pair a scene, size or style with its result, and the slot they feed calls the helper once per
// row. The scene-scaled sizes share one factor, s = shorter scene side / 1200, with s = 1 when
// there is no scene, so 2400 x 1800 gives 1.5. Shapes are compared by their bounding box, the
// hatch by pixels of its tile, and wrapped text by widths measured with the font in use, so the
// result does not hang on one particular font.
class TestEditorDrawing : public QObject
{
    Q_OBJECT

private slots:
    void scaledSizes_data();
    void scaledSizes();
    void labelFontSizes_data();
    void labelFontSizes();
    void defaultLabelPositions_data();
    void defaultLabelPositions();
    void annotationShapes_data();
    void annotationShapes();
    void hatchAlphaFollowsOpacity_data();
    void hatchAlphaFollowsOpacity();
    void wrappedLabelText();
};

void TestEditorDrawing::scaledSizes_data()
{
    QTest::addColumn<QRectF>("scene");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("penF");
    QTest::addColumn<int>("pen");
    QTest::addColumn<double>("symbol");
    QTest::addColumn<double>("pointRadius");

    // A null rectangle means s = 1: pens and symbol keep the value, and the point radius is its
    // base of 14.
    QTest::newRow("no scene") << QRectF() << 6.0 << 6.0 << 6 << 6.0 << 14.0;
    // The shorter side decides: 1800 / 1200 = 1.5, so 12 becomes 18 and the radius 14 * 1.5 = 21.
    QTest::newRow("2400x1800") << QRectF(0, 0, 2400, 1800) << 12.0 << 18.0 << 18 << 18.0 << 21.0;
    // 5 * 0.5 = 2.5 rounds away from zero.
    QTest::newRow("half scale") << QRectF(0, 0, 600, 900) << 5.0 << 2.5 << 3 << 2.5 << 7.0;
    // s = 0.1 would give 0.02. The fractional pen and the symbol stop at 0.5 and the whole-number
    // pen at 1; the radius is 14 * 0.1 = 1.4.
    QTest::newRow("tiny values") << QRectF(0, 0, 120, 120) << 0.2 << 0.5 << 1 << 0.5 << 1.4;
    // The limit of 200 applies to the symbol size and not to the pens, which keep 500 at s = 1.
    QTest::newRow("symbol above 200") << QRectF(0, 0, 1200, 1200) << 500.0 << 500.0 << 500 << 200.0 << 14.0;
}

void TestEditorDrawing::scaledSizes()
{
    QFETCH(QRectF, scene);
    QFETCH(double, value);
    QFETCH(double, penF);
    QFETCH(int, pen);
    QFETCH(double, symbol);
    QFETCH(double, pointRadius);
    QCOMPARE(scaledPenWidthF(value, scene), penF);
    QCOMPARE(scaledPenWidth(value, scene), pen);
    QCOMPARE(scaledSymbolSize(value, scene), symbol);
    QCOMPARE(scaledEditorPointRadius(scene), pointRadius);
}

void TestEditorDrawing::labelFontSizes_data()
{
    QTest::addColumn<QRectF>("scene");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("points");

    // The shorter side of 800 makes s = 2/3, so 30 gives 20 points.
    const QRectF wide(0, 0, 1200, 800);
    QTest::newRow("30 on 1200x800") << wide << 30 << 20;
    // The limits 6 and 72 apply before scaling: 72 * 2/3 = 48, while limiting afterwards would
    // give 67.
    QTest::newRow("100 clamped to 72") << wide << 100 << 48;
    // 6 * 2/3 = 4, so the scaled result may lie below the lower limit of 6.
    QTest::newRow("3 raised to 6") << wide << 3 << 4;
    QTest::newRow("30 without scene") << QRectF() << 30 << 30;
    // s = 0.05 turns 6 into 0.3, which is raised to 1 point.
    QTest::newRow("never below 1") << QRectF(0, 0, 60, 60) << 6 << 1;
}

void TestEditorDrawing::labelFontSizes()
{
    QFETCH(QRectF, scene);
    QFETCH(int, fontSize);
    QFETCH(int, points);
    QCOMPARE(scaledLabelFontSize(fontSize, scene), points);
}

void TestEditorDrawing::defaultLabelPositions_data()
{
    QTest::addColumn<QRectF>("scene");
    QTest::addColumn<QPointF>("expected");

    // At s = 1 the label sits (18, -10) from the region's point (100, 200), that is to the right
    // and above, since y grows downwards.
    QTest::newRow("s = 1") << QRectF(0, 0, 1200, 1600) << QPointF(118, 190);
    QTest::newRow("s = 1.5") << QRectF(0, 0, 2400, 1800) << QPointF(127, 185);
    // s = 0.01 would shrink the offset to (0.18, -0.1); both components keep their sign and a size
    // of at least 0.5.
    QTest::newRow("floor of 0.5") << QRectF(0, 0, 12, 12) << QPointF(100.5, 199.5);
}

void TestEditorDrawing::defaultLabelPositions()
{
    QFETCH(QRectF, scene);
    QFETCH(QPointF, expected);
    QCOMPARE(defaultRegionLabelPosition(QPointF(100, 200), scene), expected);
}

void TestEditorDrawing::annotationShapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QRectF>("bounds");

    // Around (10, 10, 100, 20) with margin 6 the box is (4, 4, 112, 32), centre (60, 20).
    QTest::newRow("rectangle") << "rectangle" << QRectF(4, 4, 112, 32);
    // The longer side, 112, becomes the diameter around the centre, so the top lies at 20 - 56 =
    // -36.
    QTest::newRow("circle") << "circle" << QRectF(4, -36, 112, 112);
    QTest::newRow("divided circle") << "divided_circle" << QRectF(4, -36, 112, 112);
    // The bar keeps the full width and 0.4 of the height: 32 * 0.4 = 12.8, centred on y = 20.
    QTest::newRow("bar") << "bar" << QRectF(4, 20 - 6.4, 112, 12.8);
    // The bracket fills the right-hand quarter of the box: 112 / 4 = 28 wide, from 88 to 116.
    QTest::newRow("bracket") << "bracket" << QRectF(88, 4, 28, 32);
    QTest::newRow("unknown") << "zigzag" << QRectF(4, 4, 112, 32);
}

void TestEditorDrawing::annotationShapes()
{
    QFETCH(QString, shape);
    QFETCH(QRectF, bounds);
    const QRectF actual = shapePathForAnnotation(QRectF(10, 10, 100, 20), shape, 6).boundingRect();
    // qFuzzyCompare is relative and of little use near zero, so the coordinates are shifted by
    // 1000; the sizes are well above zero and need no shift.
    QVERIFY2(qFuzzyCompare(actual.x() + 1000, bounds.x() + 1000) && qFuzzyCompare(actual.y() + 1000, bounds.y() + 1000)
                 && qFuzzyCompare(actual.width(), bounds.width()) && qFuzzyCompare(actual.height(), bounds.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height())));
    // These two checks do not depend on the row and simply repeat with it.
    QVERIFY(isPositionedAnnotationStyle(QStringLiteral("orthogonal_top")));
    QVERIFY(!isPositionedAnnotationStyle(QStringLiteral("centered")));
}

void TestEditorDrawing::hatchAlphaFollowsOpacity_data()
{
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("alpha");

    // The alpha is 1.8 times the opacity: 50 * 1.8 = 90.
    QTest::newRow("default 50") << 50 << 90;
    // 33 * 1.8 = 59.4 loses its fraction.
    QTest::newRow("truncated") << 33 << 59;
    QTest::newRow("capped at 255") << 200 << 255;
}

void TestEditorDrawing::hatchAlphaFollowsOpacity()
{
    QFETCH(int, opacity);
    QFETCH(int, alpha);
    const QImage tile = hatchBrush(opacity).texture().toImage();
    QCOMPARE(tile.size(), QSize(8, 8));
    // A vertical and a horizontal line of the pen's alpha cover every pixel of the tile.
    const int covered = alpha + alpha * (255 - alpha) / 255;
    // The second line is blended over the first, so alpha 90 gives 90 + 90 * 165 / 255 = 148. Two
    // corners and an inner pixel would show a gap in the cover.
    for (const QPoint at : {QPoint(0, 0), QPoint(3, 5), QPoint(7, 7)}) {
        const QColor colour = tile.pixelColor(at);
        QVERIFY2(std::abs(colour.alpha() - covered) <= 1, qPrintable(QString::number(colour.alpha())));
        // Premultiplied storage rounds the colour channels by a few steps at low alpha.
        QVERIFY(std::abs(colour.red() - 100) <= 4 && std::abs(colour.green() - 120) <= 4
                && std::abs(colour.blue() - 160) <= 4);
    }
}

void TestEditorDrawing::wrappedLabelText()
{
    const QFont font;
    const QFontMetricsF metrics(font);
    const QString first = QStringLiteral("Leberwerte");
    const QString second = QStringLiteral("Nierenwerte");
    const QString third = QStringLiteral("Magenwerte");
    // Each word fits a line only alone.
    const double width = std::max({metrics.horizontalAdvance(first), metrics.horizontalAdvance(second),
                                   metrics.horizontalAdvance(third)}) + 2;
    // The double space tests that runs of spaces vanish at a break: the three-line result below
    // holds none.
    const QString text = first + QStringLiteral("  ") + second + QLatin1Char(' ') + third;

    const QStringList lines = formatWrappedLabelText(text, font, width, 2).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), first);
    // What does not fit is joined onto the last line and elided there.
    QVERIFY2(lines.at(1).startsWith(second.left(3)) && lines.at(1).endsWith(QChar(0x2026)), qPrintable(lines.at(1)));
    // The ellipsis has to fit into the width as well.
    QVERIFY(metrics.horizontalAdvance(lines.at(1)) <= width);

    // Enough lines: a plain wrap, nothing elided.
    QCOMPARE(formatWrappedLabelText(text, font, width, 3), first + QLatin1Char('\n') + second + QLatin1Char('\n') + third);
    // One line, or no space: elided only, never broken.
    for (const QString &single : {formatWrappedLabelText(text, font, width, 1),
                                  formatWrappedLabelText(first + second + third, font, width, 3)}) {
        QVERIFY(!single.contains(QLatin1Char('\n')));
        QVERIFY(single.endsWith(QChar(0x2026)));
    }
    // A word wider than a line that starts one ends the text there, elided.
    const QString wide = formatWrappedLabelText(first + second + QStringLiteral(" ab"), font, width, 3);
    // The first word is elided on line one, and "ab" is dropped although two more lines are free.
    QVERIFY(!wide.contains(QLatin1Char('\n')) && wide.endsWith(QChar(0x2026)));
    // A width of 1 or a line count of 0 leaves the text untouched, double space included.
    QCOMPARE(formatWrappedLabelText(text, font, 1, 2), text);
    QCOMPARE(formatWrappedLabelText(text, font, width, 0), text);
}

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp file.
QIVO_TEST_MAIN(TestEditorDrawing)
#include "tst_editordrawing.moc"
