// The preview strips of colour and symbol systems and of database pictures, read by pixel.
#include "TestMain.h"

#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/SystemPreviewStrips.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

namespace {

// Each index gives a different colour, so a strip's pixels can be traced back to one step. Step 0
// is (10, 250, 60) and step 9 is (190, 70, 123). Green falls by 20 per step, so indices above 12
// would leave the 0 to 255 range.
QColor stepColour(int i)
{
    return QColor(10 + i * 20, 250 - i * 20, 60 + i * 7);
}

// The steps divide 0 to 100 into equal ranges that touch: with 3 steps, step 1 runs from 33.3 to
// 66.7. The label is the step's index.
QList<ColorSystemEntry> colourSteps(int count)
{
    QList<ColorSystemEntry> steps;
    for (int i = 0; i < count; ++i)
        steps.append({100.0 * i / count, 100.0 * (i + 1) / count, stepColour(i), QString::number(i)});
    return steps;
}

// PNG is lossless, so the pixel tests can compare colours exactly after the picture has been
// encoded and decoded.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray solidPng(const QColor &colour, const QSize &size = QSize(10, 10))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return pngBytes(image);
}

// Carries both a resource path and embedded data. The data is a plain square in the given colour,
// so finding that colour in a strip proves that the embedded picture was drawn and not the drawing
// behind the path.
SymbolSystemEntry embeddedSymbol(const QColor &colour)
{
    SymbolSystemEntry step;
    step.imagePath = QStringLiteral(":/symbols/bildanalyse/optimal.svg");
    step.imageData = solidPng(colour).toBase64();
    return step;
}

// Writes a system file with both step lists into the systems folder and returns its listing row.
SavedSystemInfo systemFile(const QString &name, const QString &type, const QList<ColorSystemEntry> &colours,
                           const QList<SymbolSystemEntry> &symbols)
{
    QJsonArray colourArray;
    for (const ColorSystemEntry &step : colours)
        colourArray.append(colorEntryToJson(step));
    QJsonArray symbolArray;
    for (const SymbolSystemEntry &step : symbols)
        symbolArray.append(symbolEntryToJson(step));
    const QJsonObject object{{QStringLiteral("name"), name},
                             {QStringLiteral("type"), type},
                             {QStringLiteral("colorEntries"), colourArray},
                             {QStringLiteral("symbolEntries"), symbolArray}};
    const QString path = symbolFarbSystemeFolder() + QLatin1Char('/') + name + QStringLiteral(".json");
    QFile file(path);
    // A failed write only logs. The row is still returned, and the test then fails at its pixel
    // comparison.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(object).toJson()) < 0)
        qWarning() << "cannot write" << path;
    // The file closes when the function returns, which flushes it before the caller has the strip
    // painted from this path. The type goes into both the file and the row, so a caller can give a
    // type that contradicts the step lists.
    return {path, name, type, 100.0};
}

// The colour of each column in the middle row.
QList<QColor> columnColours(const QImage &image)
{
    QList<QColor> colours;
    for (int x = 0; x < image.width(); ++x)
        colours.append(image.pixelColor(x, image.height() / 2));
    return colours;
}

// The columns whose middle pixel has the colour, as runs "first-last".
QStringList runsOf(const QImage &image, const QColor &colour)
{
    // Runs come out from left to right, and a colour that is absent gives an empty list. Comparing
    // with a one-element list therefore also proves that the colour appears nowhere else in the
    // middle row.
    QStringList runs;
    const QList<QColor> columns = columnColours(image);
    for (int x = 0; x < columns.size(); ++x) {
        if (columns.at(x).rgb() != colour.rgb())
            continue;
        int last = x;
        while (last + 1 < columns.size() && columns.at(last + 1).rgb() == colour.rgb())
            ++last;
        runs.append(QStringLiteral("%1-%2").arg(x).arg(last));
        // Jumps to the end of the run; the loop's own increment then moves to the first column
        // after it, so a run is not reported again from its second column.
        x = last;
    }
    return runs;
}

} // namespace

// The tests write system files with the helpers above, have strips painted from them and compare
// runs of columns. Expected runs follow from integer cell widths and centring, so a change in
// rounding shows up as a shift of one column.
class TestPreviewStrips : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so the rows that reuse the
    // file name "Stufen" each start after a reset.
    void init() { TestHome::reset(); }

    void colourCells_data();
    void colourCells();
    void symbolStrips();
    void kindFollowsTheSteps();
    void databasePictures();
};

void TestPreviewStrips::colourCells_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("width");
    // Per step shown, in order: the columns it covers.
    QTest::addColumn<QList<int>>("shownSteps");
    QTest::addColumn<QStringList>("runs");

    // 200 / 3 gives 66. Each cell starts at a multiple of 66 and is painted one column wider; the
    // next cell covers that extra column, so only the last one keeps it: 132 to 198. Column 199
    // stays white.
    QTest::newRow("3 steps at 200: cells of 66 painted 67 wide, last column white")
        << false << 3 << 200 << QList<int>{0, 1, 2} << QStringList{"0-65", "66-131", "132-198"};
    // Eight cells of 25 columns show ten steps. The expected choice equals i * 9 / 7 rounded down
    // for cell i, which keeps both the first and the last step: cell 4 gives 36 / 7 = 5, cell 7
    // gives 9. The last run is written with its extra column, 200, which the test cuts back to the
    // strip's edge.
    QTest::newRow("10 steps in the compact strip: 0 1 2 3 5 6 7 9")
        << true << 10 << 200 << QList<int>{0, 1, 2, 3, 5, 6, 7, 9}
        << QStringList{"0-24", "25-49", "50-74", "75-99", "100-124", "125-149", "150-174", "175-200"};
    QTest::newRow("3 steps in the compact strip") << true << 3 << 200 << QList<int>{0, 1, 2}
                                                  << QStringList{"0-65", "66-131", "132-198"};
    // 5 / 10 gives a cell width of 0, so all ten cells start at column 0 and are one column wide.
    // Each covers the one before, and step 9 remains.
    QTest::newRow("narrower than the steps: the last step in the first column")
        << false << 10 << 5 << QList<int>{9} << QStringList{"0-0"};
}

void TestPreviewStrips::colourCells()
{
    QFETCH(bool, compact);
    QFETCH(int, steps);
    QFETCH(int, width);
    QFETCH(QList<int>, shownSteps);
    QFETCH(QStringList, runs);

    const SavedSystemInfo info = systemFile(QStringLiteral("Stufen"), QStringLiteral("color"), colourSteps(steps), {});
    const QImage strip = compact ? compactSystemPreviewImage(info, QSize(width, 30))
                                 : systemPreviewImage(info, QSize(width, 30));
    QCOMPARE(strip.size(), QSize(width, 30));
    // The two lists run in parallel: entry i of runs is where the step shownSteps[i] must appear.
    for (int i = 0; i < shownSteps.size(); ++i) {
        QString run = runs.at(i);
        if (run.endsWith(QStringLiteral("-200")))  // the last cell reaches the strip's end
            run.replace(QStringLiteral("-200"), QStringLiteral("-%1").arg(width - 1));
        QCOMPARE(runsOf(strip, stepColour(shownSteps.at(i))), QStringList{run});
    }
    // Steps not shown leave no trace, and where no cell reaches the ground stays white.
    for (int step = 0; step < steps; ++step) {
        // For ten steps in the compact strip this checks steps 4 and 8; for the five-column strip
        // it checks steps 0 to 8, which were painted over.
        if (!shownSteps.contains(step))
            QVERIFY(runsOf(strip, stepColour(step)).isEmpty());
    }
    if (!compact && steps == 3)
        QCOMPARE(strip.pixelColor(width - 1, 0), QColor(Qt::white));
}

void TestPreviewStrips::symbolStrips()
{
    const QColor red(Qt::red);
    // Three identical symbols separate the two strips: the full one repeats the picture per step,
    // the compact one shows it once. In a cell of 80 the 30 wide picture starts at (80 - 30) / 2 =
    // 25, then at 105 and 185.
    const SavedSystemInfo same = systemFile(QStringLiteral("Gleich"), QStringLiteral("symbol"), {},
                                            {embeddedSymbol(red), embeddedSymbol(red), embeddedSymbol(red)});
    // Full strip 240 × 30: three cells of 80, each with the 10 × 10 picture scaled to 30 × 30.
    QCOMPARE(runsOf(systemPreviewImage(same, QSize(240, 30)), red), QStringList({"25-54", "105-134", "185-214"}));
    // Compact: one picture, scaled into a cell of 240 / 8, centred across the whole strip.
    QCOMPARE(runsOf(compactSystemPreviewImage(same, QSize(240, 30)), red), QStringList({"105-134"}));

    // The compact strip leaves out the empty entry and the second red one, so two pictures share
    // 240 columns. Each cell is 120 wide and the margin is (120 - 30) / 2 = 45, which puts red at
    // 45 and blue at 120 + 45 = 165.
    const SavedSystemInfo distinct =
        systemFile(QStringLiteral("Verschieden"), QStringLiteral("symbol"), {},
                   {embeddedSymbol(Qt::red), embeddedSymbol(Qt::blue), SymbolSystemEntry(), embeddedSymbol(Qt::red)});
    const QImage compact = compactSystemPreviewImage(distinct, QSize(240, 30));
    QCOMPARE(runsOf(compact, Qt::red), QStringList({"45-74"}));
    QCOMPARE(runsOf(compact, Qt::blue), QStringList({"165-194"}));

    // A drawing that only renders as SVG is drawn at the cell size.
    SymbolSystemEntry drawing;
    drawing.imagePath = QStringLiteral(":/symbols/bildanalyse/optimal.svg");
    const SavedSystemInfo svg = systemFile(QStringLiteral("Zeichnung"), QStringLiteral("symbol"), {}, {drawing});
    const QImage drawn = systemPreviewImage(svg, QSize(60, 30));
    // Counts the middle row's columns that are not white. A low threshold proves that something
    // was drawn without tying the test to the drawing's exact shape.
    int coloured = 0;
    for (const QColor &colour : columnColours(drawn))
        coloured += colour.rgb() != QColor(Qt::white).rgb();
    QVERIFY(coloured > 5);
}

void TestPreviewStrips::kindFollowsTheSteps()
{
    // Listed as symbols, holding colours: painted as colours; and the other way round.
    const SavedSystemInfo colours = systemFile(QStringLiteral("NurFarben"), QStringLiteral("symbol"), colourSteps(2), {});
    // Two steps over 100 columns give cells of 50, so step 1 starts at 50. Its extra column would
    // be 100, which lies outside the image.
    QCOMPARE(runsOf(systemPreviewImage(colours, QSize(100, 20)), stepColour(1)), QStringList({"50-99"}));
    const SavedSystemInfo symbols =
        systemFile(QStringLiteral("NurSymbole"), QStringLiteral("color"), {}, {embeddedSymbol(Qt::blue)});
    // A single symbol gets a cell of 80 / 8 = 10 columns, and centring puts it at (80 - 10) / 2 =
    // 35.
    QCOMPARE(runsOf(compactSystemPreviewImage(symbols, QSize(80, 10)), Qt::blue), QStringList({"35-44"}));

    // An unreadable file paints only the white ground.
    const SavedSystemInfo missing{symbolFarbSystemeFolder() + QStringLiteral("/fehlt.json"), QStringLiteral("fehlt"),
                                  QStringLiteral("color"), 100.0};
    for (const QImage &strip : {systemPreviewImage(missing, QSize(50, 10)), compactSystemPreviewImage(missing, QSize(50, 10))})
        QCOMPARE(runsOf(strip, Qt::white), QStringList({"0-49"}));
}

void TestPreviewStrips::databasePictures()
{
    // Background of the database strip, which differs from the white ground of the system strips.
    // It shows where a picture can't be decoded and where there are no pictures.
    const QColor ground(QStringLiteral("#e8f0fe"));
    QList<QByteArray> pictures;
    for (int i = 0; i < 8; ++i)
        pictures.append(solidPng(stepColour(i)));
    // These bytes are no image. The cell must stay empty in its place, at 40 to 59, and the later
    // pictures must not move up.
    pictures[2] = QByteArray("kein Bild");
    // A wide picture: the cell shows its middle, half red and half blue.
    QImage wide(40, 10, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    // The temporary painter ends with this statement, so the blue half is complete before the
    // image is encoded.
    QPainter(&wide).fillRect(20, 0, 20, 10, Qt::blue);
    pictures[4] = pngBytes(wide);

    // Six cells of 20 fill the 120 columns. The wide picture, 40 x 10, scales to 80 x 20 to fill
    // the cell's height, and its middle 20 columns are kept. The colour change at column 40 of the
    // scaled picture then falls in the middle of the cell, at strip column 90.
    const QImage strip = makePreviewStripImage(pictures, QSize(120, 20));
    QCOMPARE(strip.size(), QSize(120, 20));
    QCOMPARE(runsOf(strip, stepColour(0)), QStringList({"0-19"}));
    QCOMPARE(runsOf(strip, stepColour(1)), QStringList({"20-39"}));
    QCOMPARE(runsOf(strip, ground), QStringList({"40-59"}));
    QCOMPARE(runsOf(strip, stepColour(3)), QStringList({"60-79"}));
    // Smooth scaling may blend the two columns where red meets blue.
    for (int x = 80; x < 88; ++x)
        QCOMPARE(strip.pixelColor(x, 10), QColor(Qt::red));
    for (int x = 92; x < 100; ++x)
        QCOMPARE(strip.pixelColor(x, 10), QColor(Qt::blue));
    QCOMPARE(runsOf(strip, stepColour(5)), QStringList({"100-119"}));
    // Pictures 6 and 7 have no cell left and must not appear, not even squeezed into the strip.
    QVERIFY(runsOf(strip, stepColour(6)).isEmpty());
    QVERIFY(runsOf(strip, stepColour(7)).isEmpty());

    QCOMPARE(runsOf(makePreviewStripImage({}, QSize(30, 8)), ground), QStringList({"0-29"}));
}

QIVO_TEST_MAIN(TestPreviewStrips)
#include "tst_previewstrips.moc"
