// The label layer and the legend of the analysis scene: label colours and contrast, label
// positions and leader lines, value texts, region shapes, and the legend's fill, optimum row,
// position and drag.
#include "ScriptedPrompts.h"
#include "DefaultPresetFixture.h"
#include "LegibilityCheck.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TextContrast.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace {

// Scene items carry the index of their region under this data key. regionItems matches on it, so a
// value that differs from the one the scene items use would leave each lookup empty.
constexpr int kRegionKey = 257;
// The test picture is 2400 x 1800, so every drawn length is 1.5 times its nominal size.
constexpr double kScale = 1.5;

// A plain picture, handed over as base64 text of a PNG because that is the form imageData takes
// here. Its size matters more than its colour: positions such as the legend's right edge at 2400
// and the factor kScale depend on it.
QByteArray pictureData()
{
    QImage image(2400, 1800, QImage::Format_RGB32);
    image.fill(QColor(120, 130, 120));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// Fills only the fields the tests vary and leaves the others at their defaults; tests that need a
// label position or a label colour set it afterwards. Type 0 with one point is drawn as a circle,
// type 1 as a polygon through its points.
RegionData region(int type, const QList<QPointF> &points, const QString &label,
                  const QString &style = QStringLiteral("orthogonal"))
{
    RegionData r;
    r.type = type;
    r.geometry = points;
    r.label = label;
    r.annotationStyle = style;
    return r;
}

// The analysis view over the test picture with the given regions, its scene rebuilt.
std::unique_ptr<BildanalyseModul> analysisWith(const QList<RegionData> &regions, bool shown = false)
{
    // Most tests only inspect the scene and need no window. With shown set, the widget gets its
    // size before it appears, and a window that is not exposed in time gives nullptr, which the
    // caller has to check.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    if (shown) {
        module->resize(1400, 900);
        module->show();
        if (!QTest::qWaitForWindowExposed(module.get()))
            return nullptr;
    }
    // The template data are written straight into the module, so the scene knows nothing of them
    // until the rebuild below. Tests that change data or settings later call refreshAnalyseScene()
    // or rely on a handler to do it.
    module->templateData().imageData = pictureData();
    module->templateData().regions = regions;
    module->rebuildAnalyseScene();
    return module;
}

// The top-level items of the region at the z value.
QList<QGraphicsItem *> regionItems(const BildanalyseModul &module, int regionIndex, double z)
{
    QList<QGraphicsItem *> found;
    for (QGraphicsItem *item : module.analyseGraphicsScene()->items()) {
        // The validity check is needed because an unset QVariant converts to 0 and would pass as
        // region 0. Items with a parent are left out, so the parts of a group are not counted.
        // Comparing z exactly works because the layers are small whole numbers.
        if (!item->parentItem() && item->zValue() == z && item->data(kRegionKey).isValid()
            && item->data(kRegionKey).toInt() == regionIndex)
            found.append(item);
    }
    return found;
}

// Gives nullptr when the layer holds no item, more than one item, or one item of another type. A
// single QVERIFY on the result therefore also catches a label or shape that was drawn twice.
template <typename Item>
Item *singleRegionItem(const BildanalyseModul &module, int regionIndex, double z)
{
    const QList<QGraphicsItem *> items = regionItems(module, regionIndex, z);
    if (items.size() != 1)
        return nullptr;
    return dynamic_cast<Item *>(items.first());
}

// Each layer of a region has its own z: 1 for the shape, 3 for leader line and anchor dot, 4 for
// the label's box, 5 for its text, 6 for a value below it and 15 for a value centred on the
// region.
QGraphicsSimpleTextItem *labelText(const BildanalyseModul &module, int regionIndex)
{
    return singleRegionItem<QGraphicsSimpleTextItem>(module, regionIndex, 5);
}

// Looks at direct children only. childItems() returns them in stacking order, by z and then by
// insertion, and legendRowsAndOptimum relies on this: title first, then the rows in the order of
// the steps.
template <typename Item>
QList<Item *> legendChildren(const LegendItemGroup *legend)
{
    QList<Item *> found;
    for (QGraphicsItem *child : legend->childItems()) {
        if (auto *item = dynamic_cast<Item *>(child))
            found.append(item);
    }
    return found;
}

// The legend's box and the colour squares of its rows are both rectangles, so z tells them apart:
// the box is at 0, the squares at 2.
QGraphicsRectItem *legendBackground(const LegendItemGroup *legend)
{
    for (QGraphicsRectItem *rect : legendChildren<QGraphicsRectItem>(legend)) {
        if (rect->zValue() == 0)
            return rect;
    }
    return nullptr;
}

// The title comes first, followed by one text for each step of the colour system.
QStringList legendTexts(const LegendItemGroup *legend)
{
    QStringList texts;
    for (QGraphicsSimpleTextItem *text : legendChildren<QGraphicsSimpleTextItem>(legend))
        texts << text->text();
    return texts;
}

// Saves a colour system into the folder that refreshSystemLists() reads. The name serves as file
// name and as legend title, and each test uses a name of its own so that no file replaces another.
// A failed save is only logged here; it shows up when the path is not found in the system list.
QString writeColourSystem(const QString &name, double reference, const QList<ColorSystemEntry> &steps)
{
    const QString path = QDir(symbolFarbSystemeFolder()).filePath(name + QStringLiteral(".json"));
    QString error;
    if (!saveSystemFile(path, name, QStringLiteral("color"), steps, {}, reference, &error))
        qWarning() << error;
    return path;
}

// Shows the legend with the colour system of the file chosen in the system list.
void showLegendWithSystem(BildanalyseModul &module, const QString &path)
{
    // The file was written after the module was created, so the list has to be read again before
    // the new path can be found in it.
    module.refreshSystemLists();
    QComboBox *box = module.form()->comboBox_analyseColorSystem;
    const int index = box->findData(path);
    // findData() gives -1 for an unknown path, and entry 0 is not accepted as a system file
    // either, so a valid hit starts at 1.
    QVERIFY(index >= 1);
    box->setCurrentIndex(index);
    module.form()->checkBox_showLegend->setChecked(true);
    module.refreshAnalyseScene();
    QVERIFY(module.analyseLegendGroup());
}

} // namespace

// Each test builds a module with analysisWith(), sets template data, form widgets or camera
// values, refreshes the scene and then reads the finished graphics items back by region index and
// z. Legend tests first write a colour system to disk and select it through
// showLegendWithSystem(). A test with a _data twin runs once per row. The ScriptedPrompts object
// in most tests has to exist before any handler can open a dialog.
class TestAnalysisLabels : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so that the expected colours, sizes and switches are those
    // of the form and the template data alone and not of a default preset.
    void initTestCase() { disableDefaultAnalysePreset(); }

    void textContrast_data();
    void textContrast();
    void labelColoursFollowTheValue_data();
    void labelColoursFollowTheValue();
    void labelPlacesLeadersAndShapes();
    void valueTexts_data();
    void valueTexts();
    void legendFill_data();
    void legendFill();
    void legendTextsStandOut_data();
    void legendTextsStandOut();
    void legendRowsAndOptimum_data();
    void legendRowsAndOptimum();
    void legendPosition_data();
    void legendPosition();
    void legendBackgroundColourChoice();
    void draggedLegendKeepsItsPlace();
    void builtinTemplateLabelsApart_data();
    void builtinTemplateLabelsApart();
};

// A wanted colour is returned unchanged when it contrasts enough with the background; otherwise
// one of two greys takes its place, 30 for light backgrounds and 240 for dark ones. The grey
// values #767676 and #777777 sit on either side of the limit.
void TestAnalysisLabels::textContrast_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << QColor(30, 30, 30);
    QTest::newRow("navy on navy") << QColor(0, 0, 128) << QColor(0, 0, 128) << QColor(240, 240, 240);
    QTest::newRow("black on white") << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::black);
    // #767676 on white is 4.54:1, #777777 only 4.48:1.
    QTest::newRow("just enough") << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << QColor(0x76, 0x76, 0x76);
    QTest::newRow("just too little") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << QColor(30, 30, 30);
    // The background is white with alpha 0. It still counts as white, so white text is refused
    // just as in the first row.
    QTest::newRow("alpha of the background ignored") << QColor(255, 255, 255, 0) << QColor(Qt::white)
                                                     << QColor(30, 30, 30);
    // An invalid QColor stands for no wish at all and leads straight to the fallback grey.
    QTest::newRow("no wanted colour") << QColor(10, 10, 10) << QColor() << QColor(240, 240, 240);
    // The traffic light's green and yellow are below a luminance of 0.5, yet light grey on them
    // stands out by 1.9:1 and 1.6:1 only; on its red it stands out by more than 3:1.
    QTest::newRow("green of the traffic light") << QColor(0x22, 0xc5, 0x5e) << QColor(226, 232, 240)
                                                << QColor(30, 30, 30);
    QTest::newRow("yellow of the traffic light") << QColor(0xea, 0xb3, 0x08) << QColor(226, 232, 240)
                                                 << QColor(30, 30, 30);
    // The wanted colour reaches only about 3.05:1 on this red and is replaced. The light grey
    // comes to about 3.3:1 and the dark one would come to about 4.4:1, so this row pins that the
    // stronger contrast alone does not decide.
    QTest::newRow("red of the traffic light") << QColor(0xef, 0x44, 0x44) << QColor(226, 232, 240)
                                              << QColor(240, 240, 240);
}

void TestAnalysisLabels::textContrast()
{
    QFETCH(QColor, background);
    QFETCH(QColor, wanted);
    QFETCH(QColor, expected);
    QCOMPARE(readableTextColor(background, wanted), expected);
    // The two ends of the luminance scale. Against 0.0 the fuzzy comparison of doubles has no
    // tolerance, so black has to give exactly zero.
    QCOMPARE(relativeLuminance(Qt::white), 1.0);
    QCOMPARE(relativeLuminance(Qt::black), 0.0);
}

// With coloured text the wanted text colour is the step colour itself, which on a box of the same
// colour has a contrast of 1:1 and falls back to a grey. Without it the region's own colour or the
// default light text is used, and it stays where it is readable.
void TestAnalysisLabels::labelColoursFollowTheValue_data()
{
    QTest::addColumn<QColor>("stepColour");
    QTest::addColumn<bool>("colorizeLabel");
    QTest::addColumn<QColor>("ownLabelColour");
    QTest::addColumn<QColor>("expectedText");

    QTest::newRow("white value, coloured text") << QColor(Qt::white) << true << QColor() << QColor(30, 30, 30);
    QTest::newRow("white value, own black text") << QColor(Qt::white) << false << QColor(Qt::black)
                                                 << QColor(Qt::black);
    QTest::newRow("navy value, default text") << QColor(0, 0, 128) << false << QColor() << QColor(226, 232, 240);
    QTest::newRow("navy value, coloured text") << QColor(0, 0, 128) << true << QColor() << QColor(240, 240, 240);
}

void TestAnalysisLabels::labelColoursFollowTheValue()
{
    QFETCH(QColor, stepColour);
    QFETCH(bool, colorizeLabel);
    QFETCH(QColor, ownLabelColour);
    QFETCH(QColor, expectedText);
    ScriptedPrompts prompts;

    RegionData labelled = region(0, {QPointF(600, 600)}, QStringLiteral("Leber"));
    labelled.labelColor = ownLabelColour;
    // The second region has no value: its label keeps the template's colours.
    auto module = analysisWith({labelled, region(0, {QPointF(1200, 900)}, QStringLiteral("Galle"))});
    // One step from 0 to 60. Camera values run in thousandths of the scale, so the 500 set below
    // is 50 percent and falls into the step, while -1 means that the region has no value.
    module->templateData().colorEntries = {{0, 60, stepColour, QStringLiteral("Stufe")}};
    module->form()->checkBox_analyseColorizeLabel->setChecked(colorizeLabel);
    // setChecked() sends no signal when the box already has that state, so the handler is called
    // directly to make it run in each row.
    module->onAnalyseColorizeLabelToggled(colorizeLabel);
    module->setAnalysisValuesFromCamera({500, -1});
    module->refreshAnalyseScene();

    QGraphicsSimpleTextItem *text = labelText(*module, 0);
    QVERIFY(text);
    QCOMPARE(text->brush().color(), expectedText);
    auto *shape = singleRegionItem<QGraphicsPathItem>(*module, 0, 4);
    QVERIFY(shape);
    QColor fill = stepColour;
    // The label's box is slightly translucent with alpha 235, as the default dark box is, while
    // its outline keeps the full step colour.
    fill.setAlpha(235);
    QCOMPARE(shape->brush().color(), fill);
    QCOMPARE(shape->pen().color(), stepColour);
    // Leader line and anchor dot carry the value colour too.
    const QList<QGraphicsItem *> lineLayer = regionItems(*module, 0, 3);
    // Exactly one leader path and one anchor dot. The count comes first because the loop below
    // takes whatever is not a path to be the dot.
    QCOMPARE(lineLayer.size(), 2);
    for (QGraphicsItem *item : lineLayer) {
        if (auto *leader = dynamic_cast<QGraphicsPathItem *>(item))
            QCOMPARE(leader->pen().color(), stepColour);
        else
            QCOMPARE(dynamic_cast<QGraphicsEllipseItem *>(item)->brush().color(), stepColour);
    }

    auto *otherShape = singleRegionItem<QGraphicsPathItem>(*module, 1, 4);
    QVERIFY(otherShape);
    // A region without a value keeps the default dark box and light text, even though its
    // neighbour is coloured in the same pass.
    QCOMPARE(otherShape->brush().color(), QColor(45, 55, 72, 235));
    QCOMPARE(labelText(*module, 1)->brush().color(), QColor(226, 232, 240));
}

void TestAnalysisLabels::labelPlacesLeadersAndShapes()
{
    ScriptedPrompts prompts;
    RegionData placed = region(0, {QPointF(900, 900)}, QStringLiteral("Platziert"));
    // The x of zero is deliberate: a position with one coordinate at zero still counts as placed
    // and must not be replaced by the automatic one at the anchor.
    placed.labelPos = QPointF(0, 7);
    auto module = analysisWith({
        region(0, {QPointF(600, 600)}, QStringLiteral("Punkt")),
        placed,
        region(1, {QPointF(100, 100), QPointF(300, 300)}, QStringLiteral("Strecke")),
        region(1, {QPointF(1000, 1000), QPointF(1200, 1000), QPointF(1100, 1200)}, QStringLiteral("Fläche")),
        region(0, {QPointF(400, 1500)}, QStringLiteral("Oben"), QStringLiteral("orthogonal_top")),
        region(0, {QPointF(2000, 1500)}, QString()),
    });
    module->refreshAnalyseScene();

    // Unplaced labels stand 18 s right of and 10 s above the anchor; a placed one where it is.
    QCOMPARE(labelText(*module, 0)->pos(), QPointF(600 + 18 * kScale, 600 - 10 * kScale));
    QCOMPARE(labelText(*module, 1)->pos(), QPointF(0, 7));
    // The leader runs from the anchor at 45 degrees, then level into the label's corner.
    QGraphicsPathItem *leaderLine = nullptr;
    for (QGraphicsItem *item : regionItems(*module, 0, 3)) {
        if (auto *path = dynamic_cast<QGraphicsPathItem *>(item))
            leaderLine = path;
    }
    QVERIFY(leaderLine);
    const QPainterPath path = leaderLine->path();
    // The label's corner is at (627, 585), which is 15 above the anchor. The slanted part
    // therefore goes 15 right and 15 up to (615, 585), and the level part covers the remaining 12.
    QCOMPARE(path.elementCount(), 3);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(600, 600));
    QCOMPARE(QPointF(path.elementAt(1)), QPointF(615, 585));
    QCOMPARE(QPointF(path.elementAt(2)), QPointF(627, 585));
    QCOMPARE(leaderLine->pen().widthF(), 8 * kScale);

    // A two-point segment has no shape, but its label sits off the middle of its points.
    QVERIFY(regionItems(*module, 2, 1).isEmpty());
    // The middle of (100, 100) and (300, 300) is (200, 200), which puts the label at (227, 185).
    QCOMPARE(labelText(*module, 2)->pos(), QPointF(200 + 18 * kScale, 200 - 10 * kScale));
    // Three points are enough for a closed shape. The polygon keeps exactly these three and does
    // not repeat the first at its end.
    auto *polygon = singleRegionItem<QGraphicsPolygonItem>(*module, 3, 1);
    QVERIFY(polygon);
    QCOMPARE(polygon->pen().color(), QColor(Qt::blue));
    QCOMPARE(polygon->polygon().size(), 3);
    auto *circle = singleRegionItem<QGraphicsEllipseItem>(*module, 0, 1);
    QVERIFY(circle);
    // The radius is 20 nominal units, so 30 here, and the rectangle runs from 570 to 630 in both
    // directions.
    QCOMPARE(circle->rect(), QRectF(600 - 20 * kScale, 600 - 20 * kScale, 40 * kScale, 40 * kScale));
    QCOMPARE(circle->brush().color(), QColor(Qt::white));

    // A label on its line: the text stands 8 s above the line, the line underlines it.
    QGraphicsSimpleTextItem *top = labelText(*module, 4);
    QVERIFY(top);
    // The automatic position gives (427, 1485). In this style it is the height of the line and not
    // the top of the text, so the text's own height has to be subtracted as well.
    const QPointF linePos(400 + 18 * kScale, 1500 - 10 * kScale);
    QCOMPARE(top->pos(), QPointF(linePos.x(), linePos.y() - 8 * kScale - top->boundingRect().height()));
    for (QGraphicsItem *item : regionItems(*module, 4, 3)) {
        // The layer also holds the anchor dot, which the cast skips. The level part starts at x
        // 415, where the 45 degree part has climbed its 15 units, and has to end to the right of
        // 427 to run under the text.
        if (auto *line = dynamic_cast<QGraphicsPathItem *>(item)) {
            const QPainterPath underline = line->path();
            QCOMPARE(QPointF(underline.elementAt(1)), QPointF(400 + 10 * kScale, linePos.y()));
            QCOMPARE(underline.elementAt(2).y, linePos.y());
            QVERIFY(underline.elementAt(2).x > linePos.x());
        }
    }

    // Without a label a region keeps its shape and gets nothing else.
    QCOMPARE(regionItems(*module, 5, 1).size(), 1);
    // These are the layers for leader and dot, label box, label text, value below and centred
    // value. An empty label must leave none of them behind.
    for (double z : {3.0, 4.0, 5.0, 6.0, 15.0})
        QVERIFY(regionItems(*module, 5, z).isEmpty());

    // A rebuild replaces the layer instead of adding to it.
    const int before = int(module->analyseGraphicsScene()->items().size());
    // The count covers the whole scene. Items left over from the previous build would lie exactly
    // beneath the new ones and would show up only in this number.
    module->refreshAnalyseScene();
    QCOMPARE(int(module->analyseGraphicsScene()->items().size()), before);
}

// The mode is the index in the value display box: 0 shows no value, 1 puts it in brackets after
// the label, 2 centres it on the region and 3 sets it below the label. valueZ is the layer of a
// separate value text and stays 0 where none is expected.
void TestAnalysisLabels::valueTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("von");
    QTest::addColumn<double>("bis");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<double>("valueZ");

    // The value 250 is a quarter of the scale of 1000, so in a range from 0 to 10 it reads 2.5.
    QTest::newRow("in brackets") << 1 << false << 0.0 << 10.0 << 250 << "Label (2.5)" << QString() << 0.0;
    // Whole numbers round the half up, so 2.5 becomes 3.
    QTest::newRow("in brackets, whole") << 1 << true << 0.0 << 10.0 << 250 << "Label (3)" << QString() << 0.0;
    QTest::newRow("no value") << 1 << false << 0.0 << 10.0 << -1 << "Label" << QString() << 0.0;
    QTest::newRow("below") << 3 << false << 0.0 << 10.0 << 250 << "Label" << "2.5" << 6.0;
    // With both ends at 5 the range has no width, and each value has to read 5.0 instead of
    // failing on the empty span.
    QTest::newRow("centred, empty range") << 2 << false << 5.0 << 5.0 << 250 << "Label" << "5.0" << 15.0;
    QTest::newRow("off") << 0 << false << 0.0 << 10.0 << 250 << "Label" << QString() << 0.0;
}

void TestAnalysisLabels::valueTexts()
{
    QFETCH(int, mode);
    QFETCH(bool, integer);
    QFETCH(double, von);
    QFETCH(double, bis);
    QFETCH(int, value);
    QFETCH(QString, label);
    QFETCH(QString, valueText);
    QFETCH(double, valueZ);
    ScriptedPrompts prompts;

    // The label stands well away from the point, so a value centred on the point covers nothing.
    RegionData point = region(0, {QPointF(600, 600)}, QStringLiteral("Label"));
    point.labelPos = QPointF(1400, 300);
    auto module = analysisWith({point});
    Ui::BildanalyseModul *form = module->form();
    form->checkBox_showValues->setChecked(true);
    form->checkBox_analyseValueDisplayInteger->setChecked(integer);
    form->doubleSpinBox_analyseDisplayRangeBis->setValue(bis);
    form->doubleSpinBox_analyseDisplayRangeVon->setValue(von);
    // A spin box reports only real changes, so a row whose value is already set would send
    // nothing. Calling both handlers hands the range to the module in each row.
    module->onDisplayRangeVonChanged(von);
    module->onDisplayRangeBisChanged(bis);
    form->comboBox_analyseValueDisplay->setCurrentIndex(mode);
    module->onAnalyseValueDisplayChanged(mode);
    module->setAnalysisValuesFromCamera({value});
    module->refreshAnalyseScene();

    QGraphicsSimpleTextItem *text = labelText(*module, 0);
    QVERIFY(text);
    QCOMPARE(text->text(), label);
    QList<QGraphicsSimpleTextItem *> values;
    for (double z : {6.0, 15.0}) {
        // The marker layer writes its own value text (a rich-text item) at z 15 too.
        for (QGraphicsItem *item : regionItems(*module, 0, z)) {
            if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                values.append(simple);
        }
    }
    // With the display off, the value in brackets or no value at all, no separate text may exist
    // on either value layer.
    if (valueText.isEmpty()) {
        QVERIFY(values.isEmpty());
        return;
    }
    if (valueZ == 15.0) {
        // Centred on the region stands the marker's value text, and it alone: a second one of
        // the label layer would lie over it.
        QVERIFY(values.isEmpty());
        QList<QGraphicsTextItem *> onMarker;
        for (QGraphicsItem *item : regionItems(*module, 0, 15.0)) {
            if (auto *rich = dynamic_cast<QGraphicsTextItem *>(item))
                onMarker.append(rich);
        }
        QCOMPARE(onMarker.size(), 1);
        QCOMPARE(onMarker.first()->toPlainText(), valueText);
        // The centre is compared, not the corner, because the size of the text depends on the
        // font.
        QCOMPARE(onMarker.first()->sceneBoundingRect().center(), QPointF(600, 600));
        return;
    }
    QCOMPARE(values.size(), 1);
    QGraphicsSimpleTextItem *shown = values.first();
    QCOMPARE(shown->text(), valueText);
    QCOMPARE(shown->zValue(), valueZ);
    QCOMPARE(shown->brush().color(), text->brush().color());
    if (valueZ == 15.0) {
        QCOMPARE(shown->sceneBoundingRect().center(), QPointF(600, 600));
    } else {
        const QRectF labelRect = text->sceneBoundingRect();
        // The value starts flush with the left edge of the label text, 3 units below its lower
        // edge.
        QCOMPARE(shown->pos(), QPointF(labelRect.left(), labelRect.bottom() + 2 * kScale));
        // The label shape takes in the value below.
        auto *shape = singleRegionItem<QGraphicsPathItem>(*module, 0, 4);
        QVERIFY(shape);
        QVERIFY(shape->path().boundingRect().contains(shown->sceneBoundingRect()));
    }
}

// The full setting ends at alpha 235, not 255. Half gives 127, which is half of 255 cut down to a
// whole number and not half of 235, so the percentage is not simply stretched over 0 to 235.
void TestAnalysisLabels::legendFill_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");

    QTest::newRow("opaque") << 100 << 235;
    QTest::newRow("half") << 50 << 127;
    QTest::newRow("clear") << 0 << 0;
}

void TestAnalysisLabels::legendFill()
{
    QFETCH(int, percent);
    QFETCH(int, alpha);
    ScriptedPrompts prompts;

    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))});
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Fuellung"), 100,
                                                    {{0, 100, QColor(Qt::green), QStringLiteral("gut")}}));
    module->form()->spinBox_legendBackgroundAlpha->setValue(percent);

    // The legend is fetched only now because a rebuild of the scene creates a new group, and a
    // pointer taken before the spin box changed could refer to a deleted one.
    const LegendItemGroup *legend = module->analyseLegendGroup();
    QVERIFY(legend);
    QCOMPARE(legend->zValue(), 15.0);
    // The legend can be dragged but not selected.
    QVERIFY(legend->flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(!(legend->flags() & QGraphicsItem::ItemIsSelectable));
    QGraphicsRectItem *background = legendBackground(legend);
    QVERIFY(background);
    QCOMPARE(background->brush().color(), QColor(45, 55, 72, alpha));
    // The frame stays whatever the fill.
    QCOMPARE(background->pen().color(), QColor(71, 85, 105));
    QCOMPARE(background->pen().widthF(), kScale);
}

// An invalid fill means that the template sets no colour and the legend keeps its dark default
// box.
void TestAnalysisLabels::legendTextsStandOut_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("percent");
    QTest::newRow("dark box") << QColor() << 100;
    QTest::newRow("dark box as the default preset sets it") << QColor() << 92;
    QTest::newRow("white box") << QColor(Qt::white) << 92;
}

// The title and the rows in their steps' colours ("Schriftfarbe aus Farbsystem?") stand out from
// the legend's box by 3:1 whatever the picture behind it; each row keeps its step's hue.
void TestAnalysisLabels::legendTextsStandOut()
{
    QFETCH(QColor, fill);
    QFETCH(int, percent);
    ScriptedPrompts prompts;
    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))});
    const QList<ColorSystemEntry> steps = {{0, 33, QColor(0xef, 0x44, 0x44), QStringLiteral("Kritisch")},
                                           {33, 66, QColor(0xea, 0xb3, 0x08), QStringLiteral("Belastet")},
                                           {66, 100, QColor(0x22, 0xc5, 0x5e), QStringLiteral("Ideal")}};
    // The fill is set before the legend is first built, so that the build already reads it.
    module->templateData().legendBackgroundColor = fill;
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Ampelfarben"), 100, steps));
    module->form()->spinBox_legendBackgroundAlpha->setValue(percent);
    // A precondition of the test: only with this switch on do the rows take their steps' colours,
    // which the hue check below depends on.
    QVERIFY(module->form()->checkBox_legendColorFromSystem->isChecked());
    const LegendItemGroup *legend = module->analyseLegendGroup();
    QVERIFY(legend);
    const QColor box = legendBackground(legend)->brush().color();
    // At such an alpha the picture adds no more than about a tenth to the colour behind the text.
    // At 100 percent the alpha is 235, at 92 percent just below it.
    QVERIFY(box.alpha() >= 230);
    // Blends the translucent box over an opaque picture colour, channel by channel. For the dark
    // box at alpha 235, its red of 45 becomes about 61 over white and about 41 over black.
    const auto over = [&box](const QColor &picture) {
        const double a = box.alphaF();
        return QColor::fromRgbF(box.redF() * a + picture.redF() * (1 - a), box.greenF() * a + picture.greenF() * (1 - a),
                                box.blueF() * a + picture.blueF() * (1 - a));
    };
    int rows = 0;
    for (QGraphicsSimpleTextItem *text : legendChildren<QGraphicsSimpleTextItem>(legend)) {
        const QColor colour = text->brush().color();
        // White and black are the extremes that a picture can put behind the box, so colours in
        // between shift it less.
        for (const QColor &picture : {QColor(Qt::white), QColor(Qt::black)})
            QVERIFY2(LegibilityCheck::contrastRatio(colour.rgb(), over(picture).rgb()) >= LegibilityCheck::kMinimumContrast,
                     qPrintable(QStringLiteral("%1 in %2 on %3").arg(text->text(), colour.name(), over(picture).name())));
        // The title matches no step description and gets only the contrast check; the rows are
        // also checked for their hue.
        for (const ColorSystemEntry &step : steps) {
            if (text->text() != step.description)
                continue;
            ++rows;
            // Only the hue is compared, because a row may be made lighter or darker until it is
            // readable. The 12 degrees leave room for the shift this brings.
            QVERIFY2(std::abs(colour.hslHue() - step.color.hslHue()) <= 12,
                     qPrintable(QStringLiteral("%1 in %2").arg(text->text(), colour.name())));
        }
    }
    // Without this count the hue check would pass unnoticed if the rows were absent or carried
    // other texts.
    QCOMPARE(rows, 3);
}

void TestAnalysisLabels::legendRowsAndOptimum_data()
{
    QTest::addColumn<double>("reference");
    QTest::addColumn<QStringList>("rows");

    const QString optimum = QStringLiteral("tief (Optimum)");
    // A reference of 50 lies inside the scale and marks a step as the optimum. The spaces around
    // the first description are trimmed, and the description made of spaces alone is shown as a
    // dash.
    QTest::newRow("bipolar") << 50.0 << QStringList{optimum, QStringLiteral("\u2014"), QStringLiteral("hoch")};
    // 100 lies in the last step, from 50 to 100, yet no row is marked, because a reference at the
    // end of the scale has no optimum between two sides.
    QTest::newRow("one-sided") << 100.0
                               << QStringList{QStringLiteral("tief"), QStringLiteral("\u2014"), QStringLiteral("hoch")};
}

void TestAnalysisLabels::legendRowsAndOptimum()
{
    QFETCH(double, reference);
    QFETCH(QStringList, rows);
    ScriptedPrompts prompts;

    // 50 lies in all three steps; only the first is the optimum.
    const QList<ColorSystemEntry> steps = {{0, 50, QColor(Qt::blue), QStringLiteral(" tief ")},
                                           {40, 60, QColor(Qt::yellow), QStringLiteral("  ")},
                                           {50, 100, QColor(Qt::red), QStringLiteral("hoch")}};
    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))});
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Spannung"), reference, steps));

    const LegendItemGroup *legend = module->analyseLegendGroup();
    QCOMPARE(legendTexts(legend), QStringList{QStringLiteral("Spannung")} + rows);
    // Each row has its colour square in front and its text in the step's colour.
    QList<QGraphicsRectItem *> squares;
    for (QGraphicsRectItem *rect : legendChildren<QGraphicsRectItem>(legend)) {
        // The box at z 0 is a rectangle as well and would otherwise be counted as a fourth square.
        if (rect->zValue() == 2)
            squares.append(rect);
    }
    QCOMPARE(squares.size(), 3);
    const QList<QGraphicsSimpleTextItem *> texts = legendChildren<QGraphicsSimpleTextItem>(legend);
    // The title keeps the default light text colour and belongs to no step, which is why the loop
    // below pairs square row with text row + 1.
    QCOMPARE(texts.first()->brush().color(), QColor(226, 232, 240));
    QCOMPARE(texts.at(2)->brush().color(), QColor(Qt::yellow));  // stands out as it is
    const double inner = 8 * kScale;
    // The side comes to 1.2 x 30 x 1.5 = 54. With the inner margin of 12 and a gap of 9, the row
    // texts start at x 75.
    const double side = 1.2 * 30 * kScale;  // the first region's font size 30
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(squares.at(row)->brush().color(), steps.at(row).color);
        QCOMPARE(squares.at(row)->pen().color(), QColor(Qt::black));
        QCOMPARE(squares.at(row)->rect().left(), inner);
        QCOMPARE(squares.at(row)->rect().width(), side);
        // The step's colour, lightened where it would not stand out from the dark box by 3:1.
        QCOMPARE(texts.at(row + 1)->brush().color(),
                 legibleTextOnTranslucent(steps.at(row).color, QColor(45, 55, 72, 235), 3.0));
        QCOMPARE(texts.at(row + 1)->pos().x(), inner + 6 * kScale + side);
    }
}

// The expected place is given as a corner because its coordinates depend on the size of the
// legend, which is known only once it is built. Stored coordinates of (0, 0) mean that the legend
// has not been placed yet.
void TestAnalysisLabels::legendPosition_data()
{
    QTest::addColumn<QPointF>("stored");
    QTest::addColumn<QString>("expected");

    QTest::newRow("unplaced: top right") << QPointF(0, 0) << "topRight";
    QTest::newRow("far out: pulled inside") << QPointF(1e6, 1e6) << "bottomRight";
    QTest::newRow("far before: pulled inside") << QPointF(-5000, -5000) << "topLeft";
    QTest::newRow("inside: kept") << QPointF(300, 200) << "kept";
}

void TestAnalysisLabels::legendPosition()
{
    QFETCH(QPointF, stored);
    QFETCH(QString, expected);
    ScriptedPrompts prompts;

    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))});
    // Has to be stored before the legend is shown, since the position is worked out when the
    // legend is built.
    module->templateData().legendScenePos = stored;
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Lage"), 100,
                                                    {{0, 100, QColor(Qt::green), QStringLiteral("gut")}}));
    const LegendItemGroup *legend = module->analyseLegendGroup();
    // Measured on the box itself and not on the group's bounding rectangle, which would include
    // the width of the frame.
    const QSizeF size = legendBackground(legend)->rect().size();
    // The margin is 24 here. Positions outside are pulled in to this margin and not just to the
    // edge of the picture.
    const double margin = 16 * kScale;
    QPointF position = stored;
    if (expected == QLatin1String("topRight"))
        position = QPointF(2400 - size.width() - margin, margin);
    else if (expected == QLatin1String("bottomRight"))
        position = QPointF(2400 - size.width() - margin, 1800 - size.height() - margin);
    else if (expected == QLatin1String("topLeft"))
        position = QPointF(margin, margin);
    QCOMPARE(legend->pos(), position);
    // The corrected position is written back to the template data, so the stored value and the
    // visible legend agree.
    QCOMPARE(module->templateData().legendScenePos, position);
}

void TestAnalysisLabels::legendBackgroundColourChoice()
{
    ScriptedPrompts prompts;
    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))});
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Farbe"), 100,
                                                    {{0, 100, QColor(Qt::green), QStringLiteral("gut")}}));
    QSpinBox *alpha = module->form()->spinBox_legendBackgroundAlpha;
    const int alphaBefore = alpha->value();

    // The answer has to be queued before the handler runs, because the handler asks for the colour
    // while it is being called. This first answer is a cancelled dialog, which must leave the
    // colour unset and the spin box as it was.
    prompts.expectInput(QVariant(), false, QStringLiteral("Hintergrundfarbe Legende"));
    module->onLegendBackgroundColorClicked();
    QVERIFY(!module->templateData().legendBackgroundColor.isValid());
    QCOMPARE(alpha->value(), alphaBefore);

    const QColor chosen(200, 10, 10, 128);
    prompts.expectInput(chosen, true, QStringLiteral("Hintergrundfarbe Legende"));
    module->onLegendBackgroundColorClicked();
    QCOMPARE(module->templateData().legendBackgroundColor, chosen);
    QCOMPARE(module->templateData().legendBackgroundAlpha, 128);
    // Alpha 128 of 255 is 50.2 percent and shows as 50. Turning 50 percent back into an alpha
    // would give 127, so updating the spin box must not overwrite the stored 128; the checks on
    // the stored alpha and on the legend's fill both depend on this.
    QCOMPARE(alpha->value(), 50);
    // The button shows the red, green and blue parts of the chosen colour, 200, 10 and 10, as a
    // hex name without the alpha.
    QVERIFY(module->form()->pushButton_legendBackgroundColor->styleSheet().contains(QStringLiteral("#c80a0a")));
    QCOMPARE(legendBackground(module->analyseLegendGroup())->brush().color(), chosen);
}

void TestAnalysisLabels::draggedLegendKeepsItsPlace()
{
    ScriptedPrompts prompts;
    // This test sends real mouse events to the view's viewport, so it needs a window that is shown
    // and laid out.
    auto module = analysisWith({region(0, {QPointF(600, 600)}, QStringLiteral("Punkt"))}, true);
    QVERIFY(module);
    showLegendWithSystem(*module, writeColourSystem(QStringLiteral("Zug"), 100,
                                                    {{0, 100, QColor(Qt::green), QStringLiteral("gut")}}));
    // Brings the whole picture into the viewport. Otherwise the legend near its right edge could
    // lie outside, and the mouse press would miss it.
    module->onAnalyseFitInView();
    QGraphicsView *view = module->form()->graphicsView_analyse;
    const QPointF before = module->analyseLegendGroup()->pos();
    const QPoint grab = view->mapFromScene(module->analyseLegendGroup()->sceneBoundingRect().center());
    // The unplaced legend starts at the top right, so the drag goes left and down, where there is
    // room and the margin does not hold it back.
    const QPoint drop = grab + QPoint(-60, 40);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grab);
    // A step on the way, so that the view sees a drag in progress and not a single jump to the
    // drop point.
    QTest::mouseMove(view->viewport(), grab + QPoint(-30, 20));
    QTest::mouseMove(view->viewport(), drop);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, drop);

    const QPointF moved = module->analyseLegendGroup()->pos();
    // Only the direction is checked, since the distance in the scene depends on how far the view
    // is zoomed.
    QVERIFY(moved.x() < before.x());
    QVERIFY(moved.y() > before.y());
    // Releasing the mouse has to store the new place in the template data, from which the next
    // build takes it.
    QCOMPARE(module->templateData().legendScenePos, moved);

    // The next rebuild puts the new legend where the old one was left.
    module->refreshAnalyseScene();
    QCOMPARE(module->analyseLegendGroup()->pos(), moved);
}

// Each row names a template from the program's resources, so the test needs no files on disk.
void TestAnalysisLabels::builtinTemplateLabelsApart_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("woman") << QStringLiteral(":/glimoratemplates/Mensch_Frau_Innere_Organe_01.glimora");
    QTest::newRow("dog") << QStringLiteral(":/glimoratemplates/Hund_Mannlich_Innere_Organe.glimora");
}

// The labels of the built-in templates, their own and the shared ones, do not cover each other
// in the analysis view.
void TestAnalysisLabels::builtinTemplateLabelsApart()
{
    QFETCH(QString, file);
    // Built directly and not through analysisWith(), because the template file brings its own
    // picture and regions.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    QVERIFY(loadRadbildFile(file, module->templateData()));
    // All label texts of the template, used below to pick the labels out of the scene's simple
    // texts; other texts, such as those of a legend, are passed over. The shared annotations have
    // labels too and must not be missing here.
    QSet<QString> labels;
    for (const RegionData &region : module->templateData().regions)
        labels << region.label;
    for (const SharedAnnotation &annotation : module->templateData().sharedAnnotations)
        labels << annotation.label;
    labels.remove(QString());
    module->templateData().showLabels = true;
    module->rebuildAnalyseScene();
    module->form()->checkBox_showLabels->setChecked(true);
    // Gives each region the same value in the middle of the scale, so that the labels are laid out
    // as in a finished analysis.
    module->setAnalysisValuesFromCamera(QList<int>(module->regionCount(), 500));

    QList<const QGraphicsSimpleTextItem *> shown;
    for (const QGraphicsItem *item : module->analyseGraphicsScene()->items()) {
        const auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item);
        if (text && text->isVisible() && labels.contains(text->text()))
            shown << text;
    }
    // Guards against an empty pass: if the labels were hidden or their texts did not match, the
    // loops below would have nothing to compare.
    QVERIFY(shown.size() >= 10);
    for (int i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 checks each pair once and never a label against itself. Bounding
        // rectangles that only touch at an edge do not count as intersecting.
        for (int j = i + 1; j < shown.size(); ++j)
            QVERIFY2(!shown.at(i)->sceneBoundingRect().intersects(shown.at(j)->sceneBoundingRect()),
                     qPrintable(shown.at(i)->text() + QStringLiteral(" over ") + shown.at(j)->text()));
    }
}

// The test class with its Q_OBJECT is declared in this .cpp, so the moc output has to be included
// after it; without it the class has no meta-object and the program does not link.
QIVO_TEST_MAIN(TestAnalysisLabels)
#include "tst_analysislabels.moc"
