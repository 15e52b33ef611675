// The analysis scene's label box of the regions labelled in the "legend" style, its shared labels
// with their leader lines, and the template's free texts and free pictures over the analysis.
#include "DefaultPresetFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/FreeTextGraphicsItem.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <memory>

namespace {

// Item data key. Items that belong to a region hold its index here as an int, while free texts
// hold their background colour under the same key, so the value's type depends on the item.
constexpr int kRegionKey = 257;

// The result is base64 text of a PNG, the form the template's image data takes in these tests. The
// single fill colour does not matter to the checks; only the pixel size does.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 130, 120));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A single point gives type 0 and more points give type 1, so the tests pick the kind of region by
// the number of points alone. A sharedId of 0 leaves the region outside every shared label.
RegionData region(const QList<QPointF> &points, const QString &label, const QString &style, int sharedId = 0)
{
    RegionData r;
    r.type = points.size() > 1 ? 1 : 0;
    r.geometry = points;
    r.label = label;
    r.annotationStyle = style;
    r.sharedAnnotationId = sharedId;
    return r;
}

// The analysis view over a 2400 x 1800 picture (every length 1.5 times its nominal size).
std::unique_ptr<BildanalyseModul> analysisWith(const QList<RegionData> &regions)
{
    // The picture and the regions must be in the template before the scene is built from them.
    // Tests that change the template afterwards call refreshAnalyseScene() to bring the scene up
    // to date.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = pictureData(2400, 1800);
    module->templateData().regions = regions;
    module->rebuildAnalyseScene();
    return module;
}

// Top-level items of the type at the z value; `region` -1 takes the items without a region,
// -2 every item.
template <typename Item>
QList<Item *> itemsAt(const BildanalyseModul &module, double z, int region = -1)
{
    // Ascending order lists items from bottom to top, and siblings of equal z in the order they
    // were inserted. Tests that read results by position depend on this.
    QList<Item *> found;
    for (QGraphicsItem *item : module.analyseGraphicsScene()->items(Qt::AscendingOrder)) {
        auto *typed = dynamic_cast<Item *>(item);
        // Children are skipped, so a picture inside its holder is not counted as an item of its
        // own. The z value is compared exactly, because it is what tells the layers apart.
        if (!typed || item->parentItem() || item->zValue() != z)
            continue;
        const QVariant data = item->data(kRegionKey);
        // With -1 an item counts only if nothing is stored under the key, which separates shared
        // labels from the regions' own labels on the same layer. With 0 or more the stored value
        // must equal the region index.
        if (region == -2 || (region < 0 && !data.isValid()) || (region >= 0 && data.isValid() && data.toInt() == region))
            found.append(typed);
    }
    return found;
}

// The metrics come from the same default font at the size the box uses, 10 points times 1.5.
// Expected sizes are computed from them rather than written as numbers, since glyph sizes differ
// between systems.
QFontMetricsF boxMetrics()
{
    QFont font;
    font.setPointSize(15);
    return QFontMetricsF(font);
}

} // namespace

// Each test builds its own module, so no scene or template state passes from one test to the next.
// The checks find items by type, z value and region index.
class TestAnalysisSharedLabels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the preset is already off when the
    // modules are built.
    void initTestCase() { disableDefaultAnalysePreset(); }
    void labelBoxListsTheLegendRegions();
    void labelBoxRowsTakeValueColours();
    void sharedLabelLeadsToEveryMember();
    void freeTextsAndPicturesOverTheAnalysis();
};

void TestAnalysisSharedLabels::labelBoxListsTheLegendRegions()
{
    ScriptedPrompts prompts;
    // Regions 1 and 3 are the ones that must not get a row: region 1 has the right style but no
    // label, region 3 has a label but another style.
    auto module = analysisWith({region({QPointF(300, 300)}, QStringLiteral("Alpha"), QStringLiteral("legend")),
                                region({QPointF(400, 300)}, QString(), QStringLiteral("legend")),
                                region({QPointF(500, 300)}, QStringLiteral("Gamma lang"), QStringLiteral("legend")),
                                region({QPointF(600, 300)}, QStringLiteral("Delta"), QStringLiteral("orthogonal")),
                                region({QPointF(700, 300)}, QStringLiteral("Beta"), QStringLiteral("legend"))});
    // The box shows whether or not labels are shown.
    module->templateData().showLabels = false;
    module->refreshAnalyseScene();

    const QFontMetricsF metrics = boxMetrics();
    const double h = metrics.height();
    // The widest label sets the width, with a margin of 12 on either side.
    const double width = metrics.horizontalAdvance(QStringLiteral("Gamma lang")) + 24;
    const QList<QGraphicsRectItem *> boxes = itemsAt<QGraphicsRectItem>(*module, 5);
    QCOMPARE(boxes.size(), 1);
    const QRectF box = boxes.first()->rect();
    QCOMPARE(box.width(), width);
    // Three rows of text height plus 3, with 4 above and 6 below. A row for the unlabelled region
    // 1 would make this four.
    QCOMPARE(box.height(), 4 + 3 * (h + 3) + 6);
    // The box sits in the top right corner of the picture, 24 (16 times 1.5) from the right and
    // upper edges.
    QCOMPARE(box.topLeft(), QPointF(2400 - width - 24, 24));
    QCOMPARE(boxes.first()->pen().color(), QColor(71, 85, 105));
    QCOMPARE(boxes.first()->pen().widthF(), 1.5);
    QCOMPARE(boxes.first()->brush().color(), QColor(45, 55, 72, 235));

    const QStringList expected = {QStringLiteral("Alpha"), QStringLiteral("Gamma lang"), QStringLiteral("Beta")};
    const QList<int> rowRegions = {0, 2, 4};
    for (int row = 0; row < 3; ++row) {
        // Rows carry the index of their region, not of their row, so the third row is found under
        // region 4. Its position still uses row 2, because skipped regions leave no gap.
        const QList<QGraphicsSimpleTextItem *> texts = itemsAt<QGraphicsSimpleTextItem>(*module, 6, rowRegions[row]);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->text(), expected[row]);
        QCOMPARE(texts.first()->pos(), QPointF(box.left() + 12, 24 + 9 + row * (h + 3)));
        QCOMPARE(texts.first()->font().pointSize(), 15);
    }
    // Without values there are no colour squares; "Delta" has no label at all with labels off.
    QCOMPARE(itemsAt<QGraphicsRectItem>(*module, 7, 0).size(), 0);
    // A region's own label lies at z 5, and the rows of the box at z 6.
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 5, 3).size(), 0);

    // Hidden regions have no row; with every "legend" region hidden there is no box.
    prompts.expectMessage(QStringLiteral("ausblenden"), QMessageBox::Yes);
    // The answer has to be queued before this call, because hiding asks for confirmation while it
    // runs.
    module->hideAnalyseRegions({2});
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 6, 2).size(), 0);
    QCOMPARE(itemsAt<QGraphicsRectItem>(*module, 5).first()->rect().height(), 4 + 2 * (h + 3) + 6);
    prompts.expectMessage(QStringLiteral("ausblenden"), QMessageBox::Yes);
    // Region 1 is still visible here, but it has no label and so cannot keep the box alive. Region
    // 2 stays hidden from the call before.
    module->hideAnalyseRegions({0, 4});
    QCOMPARE(itemsAt<QGraphicsRectItem>(*module, 5).size(), 0);
    // Both queued answers were used, so each hide call did ask.
    QCOMPARE(prompts.pending(), 0);
}

void TestAnalysisSharedLabels::labelBoxRowsTakeValueColours()
{
    ScriptedPrompts prompts;
    RegionData own = region({QPointF(900, 300)}, QStringLiteral("Eigen"), QStringLiteral("legend"));
    own.labelColor = QColor(10, 10, 10);
    auto module = analysisWith({region({QPointF(300, 300)}, QStringLiteral("Hell"), QStringLiteral("legend")),
                                region({QPointF(600, 300)}, QStringLiteral("Leer"), QStringLiteral("legend")), own});
    module->templateData().colorEntries = {{0, 60, QColor(Qt::white), QStringLiteral("Weiß")}};
    // Camera values are in tenths: 500 is 50.0 and falls in the step from 0 to 60, while -1 means
    // no value.
    module->setAnalysisValuesFromCamera({500, -1, 500});
    module->refreshAnalyseScene();

    const double h = boxMetrics().height();
    const QRectF box = itemsAt<QGraphicsRectItem>(*module, 5).value(0)->rect();
    QVERIFY(!box.isEmpty());
    // A white row with the default text colour: grey 30 for contrast.
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 6, 0).value(0)->brush().color(), QColor(30, 30, 30));
    const QList<QGraphicsRectItem *> squares = itemsAt<QGraphicsRectItem>(*module, 7, 0);
    QCOMPARE(squares.size(), 1);
    // The 18 wide square is centred on the text's height: the text starts at 24 + 9, its middle is
    // h / 2 further down, and half the square is 9.
    QCOMPARE(squares.first()->rect(), QRectF(box.left() + 6, 24 + 9 + h / 2 - 9, 18, 18));
    QCOMPARE(squares.first()->brush().color(), QColor(Qt::white));
    QCOMPARE(squares.first()->pen().color(), QColor(Qt::black));
    // No value: no square, the default text on the dark box.
    QCOMPARE(itemsAt<QGraphicsRectItem>(*module, 7, 1).size(), 0);
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 6, 1).value(0)->brush().color(), QColor(226, 232, 240));
    // A dark own colour reads on white.
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 6, 2).value(0)->brush().color(), QColor(10, 10, 10));
}

void TestAnalysisSharedLabels::sharedLabelLeadsToEveryMember()
{
    ScriptedPrompts prompts;
    // The anchor expected below is the mean of the corners: x (900 + 1000 + 950) / 3 = 950, y (300
    // + 300 + 420) / 3 = 340. The middle of the bounding box would give y 360 instead.
    const QList<QPointF> triangle = {QPointF(900, 300), QPointF(1000, 300), QPointF(950, 420)};
    auto module = analysisWith({region({QPointF(300, 900)}, QStringLiteral("A"), QStringLiteral("orthogonal"), 1),
                                region({QPointF(600, 1200)}, QStringLiteral("B"), QStringLiteral("orthogonal"), 1),
                                region(triangle, QStringLiteral("C"), QStringLiteral("orthogonal"), 1),
                                region({QPointF(1800, 900)}, QStringLiteral("D"), QStringLiteral("orthogonal"), 2)});
    SharedAnnotation group;
    group.id = 1;
    group.label = QStringLiteral("Gruppe");
    group.labelPos = QPointF(1500, 600);
    group.lineWidth = 4;
    SharedAnnotation unnamed;
    unnamed.id = 2;
    SharedAnnotation unused;
    unused.id = 3;
    unused.label = QStringLiteral("Niemand");
    module->templateData().sharedAnnotations = {group, unnamed, unused};
    // The group's colour is the step of the mean over its members with a value: (10 + 50) / 2.
    const QColor red(200, 0, 0);
    module->templateData().colorEntries = {{0, 25, QColor(Qt::green), QStringLiteral("a")},
                                           {25, 35, red, QStringLiteral("b")},
                                           {35, 100, QColor(Qt::blue), QStringLiteral("c")}};
    // The values become 10, 50, none and 90. The mean of 10 and 50 is 30, which is red, though
    // neither member alone is red. Counting the missing value as 0 would give 20 and green;
    // including region 3 of the other group would give 50 and blue.
    module->setAnalysisValuesFromCamera({100, 500, -1, 900});
    module->refreshAnalyseScene();

    const QList<QGraphicsSimpleTextItem *> texts = itemsAt<QGraphicsSimpleTextItem>(*module, 5);
    // Only the first group is drawn: the second has a member but no label, the third a label but
    // no member.
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first()->text(), QStringLiteral("Gruppe"));
    QCOMPARE(texts.first()->pos(), QPointF(1500, 600));
    QCOMPARE(texts.first()->font().pointSize(), 45);
    QCOMPARE(itemsAt<QGraphicsPathItem>(*module, 4).size(), 1);
    const QList<QGraphicsEllipseItem *> dots = itemsAt<QGraphicsEllipseItem>(*module, 3);
    const QList<QGraphicsPathItem *> lines = itemsAt<QGraphicsPathItem>(*module, 3);
    QCOMPARE(dots.size(), 3);
    QCOMPARE(lines.size(), 3);
    const QRectF textRect(texts.first()->pos(), texts.first()->boundingRect().size());
    // All members lie left of the label, so the lines end at the middle of its left side, 9 (6
    // times 1.5) short of the text.
    const QPointF target(textRect.left() - 9, textRect.center().y());
    QList<QPointF> starts;
    for (QGraphicsPathItem *line : lines) {
        const QPainterPath path = line->path();
        QCOMPARE(QPointF(path.elementAt(path.elementCount() - 1)), target);
        // Lines may come in any order, so the start points are collected and looked up afterwards.
        starts.append(path.elementAt(0));
        QCOMPARE(line->pen().color(), red);
        // The group's line width of 4 times 1.5.
        QCOMPARE(line->pen().widthF(), 6.0);
    }
    for (const QPointF anchor : {QPointF(300, 900), QPointF(600, 1200), QPointF(950, 340)})
        QVERIFY(starts.contains(anchor));
    for (QGraphicsEllipseItem *dot : dots) {
        QCOMPARE(dot->rect().width(), 10.0);
        QCOMPARE(dot->brush().color(), red);
    }
    // Members of a shared label have no label of their own.
    for (int member = 0; member < 3; ++member)
        QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 5, member).size(), 0);

    // Without a stored position the label stands off the first member's anchor.
    module->templateData().sharedAnnotations[0].labelPos = QPointF(0, 0);
    module->refreshAnalyseScene();
    // The first member's anchor (300, 900) moved by 90 to the right and 60 up, which is 60 and 40
    // times 1.5. A stored position of (0, 0) counts as none.
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 5).value(0)->pos(), QPointF(390, 840));

    // Shared labels follow "show labels".
    module->templateData().showLabels = false;
    module->refreshAnalyseScene();
    QCOMPARE(itemsAt<QGraphicsSimpleTextItem>(*module, 5).size(), 0);
    QCOMPARE(itemsAt<QGraphicsPathItem>(*module, 3).size(), 0);
}

void TestAnalysisSharedLabels::freeTextsAndPicturesOverTheAnalysis()
{
    auto module = analysisWith({});
    FreeTextData opaque;
    opaque.text = QStringLiteral("Deckend");
    opaque.scenePos = QPointF(100, 100);
    // Outside the range 0 to 1 on purpose, as is the -0.2 below; the items are expected at 1.0 and
    // 0.0.
    opaque.opacity = 1.7;
    opaque.rotation = 90;
    opaque.backgroundColor = QColor(255, 255, 255, 200);
    // Text and picture: only the text shows here.
    opaque.imageData = pictureData(400, 200);
    FreeTextData invisible;
    invisible.text = QStringLiteral("Unsichtbar");
    invisible.scenePos = QPointF(100, 400);
    invisible.opacity = -0.2;
    invisible.labelColor = QColor(0, 0, 200);
    FreeTextData blank;
    blank.scenePos = QPointF(100, 700);
    FreeTextData stored;
    stored.imageOnly = true;
    stored.imageData = pictureData(400, 200);
    stored.imageWidth = 0;
    stored.scenePos = QPointF(1000, 1000);
    stored.opacity = 0.4;
    FreeTextData scaled = stored;
    scaled.imageWidth = 200;
    scaled.imageBeforeText = false;
    scaled.opacity = 1.0;
    FreeTextData broken = stored;
    broken.imageData = QByteArrayLiteral("kaputt");
    module->templateData().freeTexts = {opaque, invisible, blank, stored, scaled, broken};
    // Free texts and pictures do not depend on this switch, unlike the labels of the regions.
    module->templateData().showLabels = false;
    module->refreshAnalyseScene();

    // The -2 is needed because the texts have a colour stored under the region key, and -1 would
    // leave them out.
    const QList<QGraphicsItem *> drawn = itemsAt<QGraphicsItem>(*module, 30, -2);
    // Six entries give four items: the blank text and the picture that cannot be decoded draw
    // nothing. The fully transparent text still gets its item.
    QCOMPARE(drawn.size(), 4);
    auto *first = dynamic_cast<FreeTextGraphicsItem *>(drawn.at(0));
    auto *second = dynamic_cast<FreeTextGraphicsItem *>(drawn.at(1));
    QVERIFY(first && second);
    QCOMPARE(first->toPlainText(), QStringLiteral("Deckend"));
    QCOMPARE(first->opacity(), 1.0);
    QCOMPARE(first->rotation(), 90.0);
    QCOMPARE(first->font().pointSize(), 30);
    QCOMPARE(first->defaultTextColor(), QColor(Qt::black));
    QCOMPARE(first->data(kRegionKey).value<QColor>(), QColor(255, 255, 255, 200));
    QVERIFY(first->childItems().isEmpty());
    QCOMPARE(first->index, -1);
    // In the analysis the texts are for display only: they cannot be moved, selected or edited.
    QVERIFY(!(first->flags() & (QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable)));
    QCOMPARE(first->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(second->opacity(), 0.0);
    QCOMPARE(second->defaultTextColor(), QColor(0, 0, 200));

    // Pictures: the stored size at width 0, else scaled; above or below the holder's point.
    QCOMPARE(drawn.at(2)->pos(), QPointF(1000, 1000));
    QCOMPARE(drawn.at(2)->opacity(), 0.4);
    auto *storedPicture = dynamic_cast<QGraphicsPixmapItem *>(drawn.at(2)->childItems().value(0));
    QVERIFY(storedPicture);
    // Width 0 keeps the picture's own pixels, without the factor of 1.5.
    QCOMPARE(storedPicture->pixmap().size(), QSize(400, 200));
    // Placed above the holder's point, so the offset is the picture's full height upwards.
    QCOMPARE(storedPicture->pos(), QPointF(0, -200));
    auto *scaledPicture = dynamic_cast<QGraphicsPixmapItem *>(drawn.at(3)->childItems().value(0));
    QVERIFY(scaledPicture);
    // Width 200 times 1.5 is 300, and the height follows the 2 to 1 proportions of the source.
    QCOMPARE(scaledPicture->pixmap().size(), QSize(300, 150));
    QCOMPARE(scaledPicture->pos(), QPointF(0, 0));
}

// The moc include after this line is required because the Q_OBJECT class is declared in a source
// file and not in a header.
QIVO_TEST_MAIN(TestAnalysisSharedLabels)
#include "tst_analysissharedlabels.moc"
