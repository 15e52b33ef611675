// Region selection in the analysis view: the blue highlight, the hit tests on the picture,
// the selection-mode box and the region list, and hiding regions for the current analysis
// with its question, the struck-out list entries and showing them again.
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "DefaultPresetFixture.h"
#include "TestMain.h"
#include "imageanalysis/core/AnalysePreset.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QAbstractGraphicsShapeItem>
#include <QBuffer>
#include <QComboBox>
#include <QGraphicsView>
#include <QContextMenuEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <memory>

// Lets a test table hold a RegionData in a column. It has to stand outside any namespace and
// before the first use with addColumn or QFETCH.
Q_DECLARE_METATYPE(RegionData)

namespace {

// The key under which scene items carry the index of their region. Items without a valid index
// under it belong to no region.
constexpr int kRegionKey = Qt::UserRole + 1;
// The highlight is found by this pen colour, opacity included. If the module draws it in another
// colour, the tests find no highlight at all.
const QColor kHighlight(9, 105, 218, 200);

// Returns a one-colour PNG in base64 as the template stores it. The content does not matter to
// these tests, but the size does: it sets the scale of the marker radius.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 190, 170));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A point region of type 0 with exactly one point. The size of 20 is given here, so the expected
// radii do not hang on the default of RegionData.
RegionData pointRegion(QPointF at, const QString &label = QString(), double symbolSize = 20)
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    region.symbolSize = symbolSize;
    return region;
}

// A region of type 1. The number of corners is not checked, which lets the tests build a segment
// of two corners that encloses no area.
RegionData segmentRegion(const QList<QPointF> &corners, const QString &label = QString())
{
    RegionData region;
    region.type = 1;
    region.geometry = corners;
    region.label = label;
    return region;
}

// The analysis view over a 600 x 2400 picture (scale 0.5) with the given regions.
std::unique_ptr<BildanalyseModul> openAnalysis(const QList<RegionData> &regions)
{
    // The data goes straight into the template, so the scene and the region texts have to be
    // brought up to date by hand before anything is tested.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = pictureData(600, 2400);
    module->templateData().regions = regions;
    module->rebuildAnalyseScene();
    module->syncAnalyseRegionTexts();
    // The regions section of the inspector is open, as when the practitioner works in it.
    module->form()->groupBox_analyseRegionen->setChecked(true);
    return module;
}

// Four point regions in a row, 100 units apart.
QList<RegionData> fourPoints()
{
    // The distance of 100 is far more than the hit radius of 10 that size 20 has here, so no two
    // of these regions overlap. The tests use the indices 0 to 3 in this order.
    return {pointRegion({100, 100}, QStringLiteral("Leber")), pointRegion({200, 100}, QStringLiteral("Galle")),
            pointRegion({300, 100}, QStringLiteral("Niere")), pointRegion({400, 100}, QStringLiteral("Milz"))};
}

// Searches the scene itself and not the module's own list of overlay items, so that the two can be
// compared. The cast to the common shape class catches both rings and polygons; qgraphicsitem_cast
// would need one concrete type.
QList<QAbstractGraphicsShapeItem *> highlightItems(QGraphicsScene *scene)
{
    QList<QAbstractGraphicsShapeItem *> found;
    for (QGraphicsItem *item : scene->items()) {
        auto *shape = dynamic_cast<QAbstractGraphicsShapeItem *>(item);
        if (shape && shape->pen().color() == kHighlight)
            found << shape;
    }
    return found;
}

// Finds the entry by the region index it carries, not by its row. The list keeps the ownership;
// null means that the region has no entry.
QListWidgetItem *listItem(BildanalyseModul &module, int region)
{
    QListWidget *list = module.form()->listWidget_analyseRegions;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == region)
            return list->item(row);
    }
    return nullptr;
}

// Closes the region menu that the next call opens, without choosing an entry.
void closeNextMenu(QObject *context)
{
    // Has to be called before the call that opens the menu, since that one returns only when the
    // menu is closed. The timer fires inside the menu's event loop. If no menu is open by then,
    // nothing happens.
    QTimer::singleShot(0, context, [] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            menu->close();
    });
}

// Keeps the commas of a value list inside parentheses; bare braces in QCOMPARE would be split into
// several macro arguments.
QSet<int> set(std::initializer_list<int> values)
{
    return QSet<int>(values);
}

// The complete text for a single region. hideQuestion compares it word for word with what was
// shown, so new wording in the module has to be repeated here.
QString oneRegionQuestion(const QString &name)
{
    return QStringLiteral("Region „%1“ in dieser Auswertung ausblenden?\n\nDie Vorlage bleibt unverändert. Über "
                          "„Region(en) einblenden“ können Sie die Region in dieser Auswertung wieder holen.")
        .arg(name);
}

} // namespace

// The test functions share no state; each opens its own module with its own regions. Where hiding
// is tested, the expected question has to be queued before the call that asks it.
class TestAnalysisSelection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { disableDefaultAnalysePreset(); }

    // An empty rectangle in the last column means that no highlight may appear.
    void highlightShape_data()
    {
        QTest::addColumn<RegionData>("region");
        QTest::addColumn<int>("displayMode");
        QTest::addColumn<bool>("ring");
        QTest::addColumn<QRectF>("bounds");  // of the shape, without the pen

        // The ring has the radius 12: size 20 times the scale 0.5 gives 10, and 2 units are added.
        // Around (100, 200) that is the square from (88, 188) to (112, 212).
        QTest::newRow("point of size 20") << pointRegion({100, 200}) << 0 << true << QRectF(88, 188, 24, 24);
        // The same size gives a radius of 7 here, half of the 10 plus the same 2 units.
        QTest::newRow("in database mode") << pointRegion({100, 200}) << 2 << true << QRectF(93, 193, 14, 14);
        // With size 1 the radius is 1 x 0.5 + 2 = 2.5, so even a region of size 0 gets a visible
        // ring.
        QTest::newRow("size 0 as 1") << pointRegion({100, 200}, {}, 0) << 0 << true << QRectF(97.5, 197.5, 5, 5);
        // The outline follows the corners without a margin: x runs from 10 to 60 and y from 10 to
        // 80.
        QTest::newRow("segment") << segmentRegion({{10, 10}, {60, 10}, {60, 80}}) << 0 << false
                                 << QRectF(10, 10, 50, 70);
        // Two corners enclose nothing and get no outline, although the region itself can be
        // selected.
        QTest::newRow("segment of two points") << segmentRegion({{10, 10}, {60, 10}}) << 0 << false << QRectF();
        QTest::newRow("point without points") << RegionData() << 0 << true << QRectF();
    }

    void highlightShape()
    {
        QFETCH(RegionData, region);
        QFETCH(int, displayMode);
        QFETCH(bool, ring);
        QFETCH(QRectF, bounds);

        auto module = openAnalysis({});
        if (displayMode == 2)
            module->setDisplayMode(2, false);
        // The database mode gives every region its own size; the case sets the size it tests.
        module->templateData().regions = {region};
        // The regions were exchanged behind the module's back, so the scene has to be built again
        // before the selection is drawn.
        module->rebuildAnalyseScene();
        module->selectAnalyseRegion(0);

        const QList<QAbstractGraphicsShapeItem *> items = highlightItems(module->analyseGraphicsScene());
        // Both the scene and the module's own list must be empty, so that no item is remembered
        // that was not drawn.
        if (bounds.isNull()) {
            QVERIFY(items.isEmpty());
            QVERIFY(module->selectionOverlaySceneItems().isEmpty());
            return;
        }
        QCOMPARE(items.size(), 1);
        QAbstractGraphicsShapeItem *item = items.first();
        QCOMPARE(module->selectionOverlaySceneItems(), QList<QGraphicsItem *>{item});
        // Lies above the markers, which the panel test finds at 10, and below the value texts,
        // which highlightLiesUnderTheValues checks.
        QCOMPARE(item->zValue(), 13.5);
        // Without a region index the outline cannot be taken for a region's own item by the code
        // that reads this key.
        QVERIFY(!item->data(kRegionKey).isValid());
        QCOMPARE(item->pen().widthF(), 3.0);
        QCOMPARE(item->pen().style(), Qt::SolidLine);
        QCOMPARE(item->pen().capStyle(), Qt::SquareCap);
        QCOMPARE(item->pen().joinStyle(), Qt::BevelJoin);
        // No filling, so the region stays visible inside its outline.
        QCOMPARE(item->brush().style(), Qt::NoBrush);
        if (ring) {
            auto *ellipse = qgraphicsitem_cast<QGraphicsEllipseItem *>(item);
            QVERIFY(ellipse);
            QCOMPARE(ellipse->rect(), bounds);
        } else {
            auto *polygon = qgraphicsitem_cast<QGraphicsPolygonItem *>(item);
            QVERIFY(polygon);
            QCOMPARE(polygon->polygon().boundingRect(), bounds);
        }
    }

    void highlightFollowsTheSelection()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis(fourPoints());
        QGraphicsScene *scene = module->analyseGraphicsScene();

        // An index outside the regions changes nothing.
        module->selectAnalyseRegion(2);
        // -1 and 4 lie just outside the valid indices 0 to 3. Selection, current region and
        // highlight all have to stay at region 2.
        for (int invalid : {-1, 4}) {
            module->selectAnalyseRegion(invalid);
            QCOMPARE(module->selectedAnalyseRegions(), set({2}));
            QCOMPARE(module->currentAnalyseRegion(), 2);
            QCOMPARE(highlightItems(scene).size(), 1);
        }

        QListWidget *list = module->form()->listWidget_analyseRegions;
        // Several regions can be marked in this mode. The clearing that follows removes what the
        // earlier steps left selected.
        module->form()->comboBox_analyseRegionSelection->setCurrentIndex(1);
        list->clearSelection();
        for (int row : {0, 1, 3})
            list->item(row)->setSelected(true);
        QCOMPARE(module->selectedAnalyseRegions(), set({0, 1, 3}));
        // One outline for each selected region, without any further call: the list selection alone
        // updates the scene.
        QCOMPARE(highlightItems(scene).size(), 3);
        list->clearSelection();
        QVERIFY(module->selectedAnalyseRegions().isEmpty());
        QVERIFY(highlightItems(scene).isEmpty());

        // A hidden region that gets selected (as a database result can do) is outlined all the same.
        module->selectAnalyseRegion(1);
        prompts.expectMessage(oneRegionQuestion(QStringLiteral("Galle")), QMessageBox::Yes);
        module->hideAnalyseRegion(1);
        // Hiding takes the region out of the selection; the next line brings it back on purpose.
        QVERIFY(module->selectedAnalyseRegions().isEmpty());
        module->selectAnalyseRegion(1);
        QCOMPARE(highlightItems(scene).size(), 1);

        // A rebuild of the scene drops the highlight until the next update.
        module->rebuildAnalyseScene();
        QVERIFY(module->selectionOverlaySceneItems().isEmpty());
        QVERIFY(highlightItems(scene).isEmpty());
        // The selection itself survived the rebuild, so the update can draw the same outline
        // again.
        module->updateAnalyseSelectionOverlay();
        QCOMPARE(highlightItems(scene).size(), 1);
    }

    // A preset that selects every region (as the shipped ones do) outlines them under their
    // values: each value text is drawn above every outline, before and after a marker rebuild,
    // which keeps the outlines.
    void highlightLiesUnderTheValues()
    {
        auto module = openAnalysis(fourPoints());
        module->setAnalysisValuesFromCamera({100, 400, 700, 900});
        AnalysePreset preset;
        preset.showValues = true;
        preset.valueDisplayMode = 2;
        // The value 2 selects every region, as the check after applying the preset shows.
        preset.regionSelectionMode = 2;
        module->applyAnalysePreset(preset);
        QCOMPARE(module->selectedAnalyseRegions(), set({0, 1, 2, 3}));
        QGraphicsScene *scene = module->analyseGraphicsScene();
        // The first pass looks at the scene after the preset, the second after the refresh at the
        // end of the loop body.
        for (const QString &pass : {QStringLiteral("nach der Voreinstellung"), QStringLiteral("nach dem Neuaufbau")}) {
            const QList<QAbstractGraphicsShapeItem *> outlines = highlightItems(scene);
            QCOMPARE(outlines.size(), 4);
            int values = 0;
            for (QGraphicsItem *item : scene->items()) {
                auto *text = dynamic_cast<QGraphicsTextItem *>(item);
                // A value text is a text item with a region index; other texts in the scene are
                // not compared.
                if (!text || !text->data(kRegionKey).isValid())
                    continue;
                ++values;
                // The height has to be strictly smaller. With equal heights the order would depend
                // on which item was added later.
                for (const QAbstractGraphicsShapeItem *outline : outlines)
                    QVERIFY2(outline->zValue() < text->zValue(),
                             qPrintable(QStringLiteral("%1: Umriss über dem Wert %2").arg(pass, text->toPlainText())));
            }
            // Guards against an empty success: without the count, a scene without value texts
            // would pass the comparison above.
            QCOMPARE(values, 4);
            module->refreshAnalyseValueMarkers();
        }
    }

    void hitTests()
    {
        ScriptedPrompts prompts;
        // Regions 0 and 1 overlap (the lower index wins); region 2 is a triangle; regions 3 and
        // 4 have too few points to be hit.
        auto module = openAnalysis({pointRegion({100, 100}, QStringLiteral("A")), pointRegion({105, 100}),
                                    segmentRegion({{200, 200}, {300, 200}, {200, 300}}),
                                    segmentRegion({{400, 400}, {500, 500}}), RegionData()});
        // Size 20 gives a hit radius of 10, so region 0 reaches from x = 90 to 110 and region 1
        // from 95 to 115. 109.9 lies in both and goes to region 0, 110.5 only in region 1, 115 is
        // still on the edge, 115.5 is outside. (290, 290) lies in the bounding box of the triangle
        // but beyond its long side, where x + y = 500. (450, 450) is on the line between the two
        // corners of region 3.
        const struct
        {
            QPointF at;
            int region;
        } cases[] = {
            {{100, 100}, 0},   {{109.9, 100}, 0}, {{110.5, 100}, 1}, {{115, 100}, 1}, {{115.5, 100}, -1},
            {{210, 210}, 2},   {{290, 290}, -1},  {{450, 450}, -1},  {{0, 0}, -1},
        };
        for (const auto &c : cases)
            QVERIFY2(module->findAnalyseRegionAt(c.at) == c.region,
                     qPrintable(QStringLiteral("(%1, %2)").arg(c.at.x()).arg(c.at.y())));

        // On a label away from the region, the label's item names the region; the geometric
        // test finds nothing there. A child of a tagged item counts as well.
        QGraphicsScene *scene = module->analyseGraphicsScene();
        // Stands in for a label: tagged with region 2 but about 700 units below it, so a hit can
        // only come from the tag.
        auto *label = scene->addRect(QRectF(400, 1000, 120, 40));
        label->setZValue(4);
        label->setData(kRegionKey, 2);
        // The child has no tag of its own. At (420, 1020) it lies on top, and the region has to be
        // taken from its parent.
        auto *text = new QGraphicsRectItem(QRectF(410, 1010, 20, 20), label);
        QCOMPARE(module->analyseRegionIndexAt({500, 1020}), 2);
        QCOMPARE(module->analyseRegionIndexAt({420, 1020}), 2);
        // The purely geometric test knows nothing of items, so it finds no region at the same
        // spot.
        QCOMPARE(module->findAnalyseRegionAt({500, 1020}), -1);
        // An item whose tag is no valid region gives way to the geometric test.
        text->setData(kRegionKey, 99);
        auto *stray = scene->addRect(QRectF(90, 90, 20, 20));
        // Puts the item on top of everything at this spot, so it is the first one the search
        // meets.
        stray->setZValue(30);
        stray->setData(kRegionKey, QStringLiteral("x"));
        // The text "x" is no index; the search must not stop there or read it as 0 by accident of
        // the item, but come to region 0 by its geometry.
        QCOMPARE(module->analyseRegionIndexAt({100, 100}), 0);
        // The child now carries 99, which is no region here; the label beneath it still gives the
        // answer 2.
        QCOMPARE(module->analyseRegionIndexAt({420, 1020}), 2);
        // Inside the picture but away from items with a tag and from regions.
        QCOMPARE(module->analyseRegionIndexAt({50, 2000}), -1);

        // A hidden region is passed over.
        prompts.expectMessage(QStringLiteral("„A“"), QMessageBox::Yes);
        module->hideAnalyseRegion(0);
        // The point is 5 units from the centre of region 1 and so within its radius of 10; only
        // the lower index of region 0 had kept it from winning before.
        QCOMPARE(module->findAnalyseRegionAt({100, 100}), 1);

        // On a tiny picture the hit radius stays half a unit.
        scene->setSceneRect(0, 0, 12, 12);
        // At this size the scaled radius would be smaller than half a unit. The centre is x = 105:
        // 0.4 away is a hit, 0.6 away is not.
        QCOMPARE(module->findAnalyseRegionAt({105.4, 100}), 1);
        QCOMPARE(module->findAnalyseRegionAt({105.6, 100}), -1);
    }

    void modeBox()
    {
        auto module = openAnalysis(fourPoints());
        QComboBox *box = module->form()->comboBox_analyseRegionSelection;
        QListWidget *list = module->form()->listWidget_analyseRegions;
        // isHidden tells what was set on the list itself and therefore works although the window
        // is never shown here; isVisible would be false in any case.
        QVERIFY(list->isHidden());

        box->setCurrentIndex(2);
        QCOMPARE(module->selectedAnalyseRegions(), set({0, 1, 2, 3}));
        // Which region becomes the current one is left open, but it has to be one of the selected.
        QVERIFY(module->selectedAnalyseRegions().contains(module->currentAnalyseRegion()));
        QCOMPARE(module->regionsForInspector(), set({0, 1, 2, 3}));
        QVERIFY(list->isHidden());

        // "Alle Regionen" to "Markierte Regionen" starts from nothing.
        box->setCurrentIndex(1);
        // The selection of all four must not be carried over, as the user would then have to
        // unmark regions one by one.
        QVERIFY(module->selectedAnalyseRegions().isEmpty());
        QCOMPARE(module->currentAnalyseRegion(), -1);
        QVERIFY(!list->isHidden());
        QVERIFY(module->regionsForInspector().isEmpty());

        // Selecting in the list keeps "Markierte Regionen", also for a single region.
        list->item(2)->setSelected(true);
        // A single marked region must not throw the box back to "Einzelne Region" while the user
        // is still marking.
        QCOMPARE(module->analyseRegionSelectionMode(), 1);
        QCOMPARE(module->currentAnalyseRegion(), 2);
        list->item(3)->setSelected(true);
        // The current region is moved by the picture without changing the selection.
        module->onAnalyseRegionClicked(3);
        QCOMPARE(module->currentAnalyseRegion(), 3);
        // The click moved the current region from 2 to 3, both of which were selected already.
        QCOMPARE(module->selectedAnalyseRegions(), set({2, 3}));

        // To "Einzelne Region": the current region stays when it is selected.
        box->setCurrentIndex(0);
        // Of the two selected regions the current one, 3, remains; region 2 is dropped.
        QCOMPARE(module->selectedAnalyseRegions(), set({3}));
        QCOMPARE(module->currentAnalyseRegion(), 3);
        QVERIFY(list->isHidden());
        // The list has to follow the reduced selection even while it is hidden, since it is shown
        // again in the next step.
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>{list->item(3)});

        // "Einzelne Region" to "Markierte Regionen" keeps the selection.
        box->setCurrentIndex(1);
        QCOMPARE(module->selectedAnalyseRegions(), set({3}));
        QCOMPARE(module->analyseRegionSelectionMode(), 1);

        // Selecting every row of the list is "Alle Regionen".
        list->selectAll();
        // The mode follows from the selection here; the box is brought along without anyone
        // touching it.
        QCOMPARE(module->analyseRegionSelectionMode(), 2);
        QCOMPARE(box->currentIndex(), 2);

        // A click on a region that is not selected makes it the target only without a selection.
        module->selectAnalyseRegion(1);
        module->onAnalyseRegionClicked(2);
        // The selection of region 1 goes before the click on region 2, so size and font changes
        // still reach region 1.
        QCOMPARE(module->regionsForInspector(), set({1}));
        // Empties the selection first, so that the following click finds no selected region to
        // give way to.
        list->clearSelection();
        box->setCurrentIndex(0);
        module->onAnalyseRegionClicked(2);
        // Without a selection the clicked region becomes the target, although it does not count as
        // selected.
        QCOMPARE(module->regionsForInspector(), set({2}));
        QCOMPARE(module->analyseRegionSelectionMode(), 0);
    }

    void templateWithoutRegions()
    {
        auto module = openAnalysis({});
        module->deriveRegionSelectionMode();
        QCOMPARE(module->analyseRegionSelectionMode(), 0);
        // Starts with 2 because the box stands at 0 after opening; so each of the three settings
        // is a real change that signals.
        for (int mode : {2, 1, 0}) {
            module->form()->comboBox_analyseRegionSelection->setCurrentIndex(mode);
            QVERIFY(module->selectedAnalyseRegions().isEmpty());
            QCOMPARE(module->currentAnalyseRegion(), -1);
            QVERIFY(module->regionsForInspector().isEmpty());
        }
        // Both buttons need a region to act on and stay off.
        QVERIFY(!module->form()->pushButton_analyseHideRegions->isEnabled());
        QVERIFY(!module->form()->pushButton_analyseShowRegions->isEnabled());
    }

    void regionHasValue()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis(fourPoints());
        QVERIFY(!module->regionHasValue(0));
        // The -1 marks region 1 as without a value; the other three have one.
        module->setAnalysisValuesFromCamera({500, -1, 300, 700});
        QVERIFY(module->regionHasValue(0));
        QVERIFY(!module->regionHasValue(1));
        // 4 and -1 are no regions here and have to give false instead of reading outside the list.
        QVERIFY(!module->regionHasValue(4));
        QVERIFY(!module->regionHasValue(-1));
        prompts.expectMessage(QStringLiteral("„Niere“"), QMessageBox::Yes);
        module->hideAnalyseRegion(2);
        // Region 2 did get the value 300, but as long as it is hidden it counts as having none.
        QVERIFY(!module->regionHasValue(2));
        // Hiding one region leaves the answer for its neighbours as it was.
        QVERIFY(module->regionHasValue(3));
    }

    void hideQuestion_data()
    {
        QTest::addColumn<QSet<int>>("hiddenBefore");
        QTest::addColumn<QSet<int>>("toHide");
        QTest::addColumn<QString>("question");  // empty: nothing is asked

        // The label in the test is " Leber " with blanks around it; the question has to show it
        // without them.
        QTest::newRow("one") << QSet<int>() << set({0}) << oneRegionQuestion(QStringLiteral("Leber"));
        // A label of blanks alone is replaced by the number counted from one, so index 2 becomes
        // "Region 3".
        QTest::newRow("blank label") << QSet<int>() << set({2}) << oneRegionQuestion(QStringLiteral("Region 3"));
        QTest::newRow("two") << QSet<int>() << set({0, 1})
                             << QStringLiteral("2 Regionen in dieser Auswertung ausblenden?\n\nDie Vorlage bleibt "
                                               "unverändert. Über „Region(en) einblenden“ können Sie die Regionen in "
                                               "dieser Auswertung wieder holen.");
        // Of the three indices 0 is hidden already and 7 does not exist. Only region 1 remains, so
        // the question is the one for a single region.
        QTest::newRow("one new in a mixed set") << set({0}) << set({0, 1, 7}) << oneRegionQuestion(QStringLiteral("Galle"));
        // Nothing new would be hidden, so there is nothing to ask.
        QTest::newRow("all hidden already") << set({0}) << set({0}) << QString();
        // With three regions the valid indices are 0 to 2, so both -1 and 3 fall away.
        QTest::newRow("invalid only") << QSet<int>() << set({-1, 3}) << QString();
    }

    void hideQuestion()
    {
        QFETCH(QSet<int>, hiddenBefore);
        QFETCH(QSet<int>, toHide);
        QFETCH(QString, question);

        auto module = openAnalysis({pointRegion({100, 100}, QStringLiteral(" Leber ")),
                                    pointRegion({200, 100}, QStringLiteral("Galle")),
                                    pointRegion({300, 100}, QStringLiteral("   "))});
        ScriptedPrompts prompts;
        if (!hiddenBefore.isEmpty()) {
            prompts.expectMessage(QString(), QMessageBox::Yes);
            module->hideAnalyseRegions(hiddenBefore);
        }
        module->form()->comboBox_analyseRegionSelection->setCurrentIndex(2);
        // Remembered from the module, so the checks below compare with what was really selected at
        // this point.
        const QSet<int> selectedBefore = module->selectedAnalyseRegions();

        // No keeps everything as it was.
        if (!question.isEmpty())
            prompts.expectMessage(question, QMessageBox::No);
        module->hideAnalyseRegions(toHide);
        // A queued answer that is still waiting would mean that the question never came.
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(module->hiddenAnalyseRegions(), hiddenBefore);
        // The module gives the hidden regions through two calls; both have to report the same set
        // before and after each answer.
        QCOMPARE(module->hiddenAnalyseResultRegions(), hiddenBefore);
        QCOMPARE(module->selectedAnalyseRegions(), selectedBefore);
        if (question.isEmpty())
            return;
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Region(en) ausblenden"));
        QCOMPARE(prompts.shown().last().text, question);

        prompts.expectMessage(question, QMessageBox::Yes);
        module->hideAnalyseRegions(toHide);
        QSet<int> hidden = hiddenBefore;
        // Builds the expected set from the valid indices alone; the three regions of this test
        // have the indices 0 to 2.
        for (int index : toHide) {
            if (index >= 0 && index < 3)
                hidden.insert(index);
        }
        QCOMPARE(module->hiddenAnalyseRegions(), hidden);
        QCOMPARE(module->hiddenAnalyseResultRegions(), hidden);
        // Only regions hidden before stay selected.
        const QSet<int> selectedAfter = selectedBefore - (hidden - hiddenBefore);
        QCOMPARE(module->selectedAnalyseRegions(), selectedAfter);
        QVERIFY(module->selectedAnalyseRegions().contains(module->currentAnalyseRegion()));
        // More than one remaining region means mode 1. In the row "two" only region 2 is left, and
        // so the mode is 0.
        QCOMPARE(module->analyseRegionSelectionMode(), selectedAfter.size() > 1 ? 1 : 0);
    }

    void hiddenRegionsInTheList()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis(fourPoints());
        QListWidget *list = module->form()->listWidget_analyseRegions;
        QPushButton *hide = module->form()->pushButton_analyseHideRegions;
        QPushButton *show = module->form()->pushButton_analyseShowRegions;
        QCOMPARE(listItem(*module, 1)->text(), QStringLiteral("Galle"));
        // Nothing is selected and nothing is hidden yet, so neither button has anything to do.
        QVERIFY(!hide->isEnabled());
        QVERIFY(!show->isEnabled());

        module->selectAnalyseRegion(1);
        QVERIFY(hide->isEnabled());
        prompts.expectMessage(oneRegionQuestion(QStringLiteral("Galle")), QMessageBox::Yes);
        hide->click();
        // The pointer is used again after the region has been shown, so the module has to change
        // this entry in place and must not replace it.
        QListWidgetItem *galle = listItem(*module, 1);
        QCOMPARE(galle->text(), QStringLiteral("Galle (ausgeblendet)"));
        QVERIFY(galle->font().strikeOut());
        QCOMPARE(galle->foreground().color(), QColor(140, 140, 140));
        QCOMPARE(galle->foreground().style(), Qt::SolidPattern);
        QCOMPARE(listItem(*module, 0)->text(), QStringLiteral("Leber"));
        QVERIFY(!listItem(*module, 0)->font().strikeOut());
        // The list comes into view once a region is hidden, although modeBox finds it hidden after
        // opening; it is where the region can be reached again.
        QVERIFY(!list->isHidden());
        QCOMPARE(module->currentAnalyseRegion(), -1);
        QVERIFY(!hide->isEnabled());
        // Enabled without any selection, since one hidden region is enough to bring back.
        QVERIFY(show->isEnabled());

        // New values keep the region hidden.
        module->setAnalysisValuesFromCamera({100, 200, 300, 400});
        QVERIFY(module->hiddenAnalyseRegions().contains(1));
        QCOMPARE(listItem(*module, 1)->text(), QStringLiteral("Galle (ausgeblendet)"));

        // "Region(en) einblenden" with nothing hidden among the targets brings every hidden
        // region back, selected, and the entry loses grey and strike-out.
        module->selectAnalyseRegion(3);
        show->click();
        QVERIFY(module->hiddenAnalyseRegions().isEmpty());
        // Region 1 joins the selected region 3 instead of replacing it, and region 3 stays the
        // current one.
        QCOMPARE(module->selectedAnalyseRegions(), set({1, 3}));
        QCOMPARE(module->currentAnalyseRegion(), 3);
        QCOMPARE(galle->text(), QStringLiteral("Galle"));
        QVERIFY(!galle->font().strikeOut());
        // The colour has to be removed from the entry and not just set to another one; then the
        // list draws it in its normal text colour.
        QVERIFY(!galle->data(Qt::ForegroundRole).isValid());
        QVERIFY(!show->isEnabled());

        // "Alle Regionen" hides every region; nothing stays selected.
        module->form()->comboBox_analyseRegionSelection->setCurrentIndex(2);
        // Only the number is given here; the full wording for several regions is checked in
        // hideQuestion.
        prompts.expectMessage(QStringLiteral("4 Regionen"), QMessageBox::Yes);
        hide->click();
        QCOMPARE(module->hiddenAnalyseRegions(), set({0, 1, 2, 3}));
        QVERIFY(module->selectedAnalyseRegions().isEmpty());
        QCOMPARE(module->currentAnalyseRegion(), -1);
        // An empty selection leads back from "Alle Regionen" to the mode for a single region.
        QCOMPARE(module->analyseRegionSelectionMode(), 0);
        QVERIFY(!hide->isEnabled());

        // A double click on a hidden entry shows that region alone.
        emit list->itemDoubleClicked(listItem(*module, 2));
        QCOMPARE(module->hiddenAnalyseRegions(), set({0, 1, 3}));
        QCOMPARE(module->selectedAnalyseRegions(), set({2}));
        QCOMPARE(module->currentAnalyseRegion(), 2);
        QCOMPARE(listItem(*module, 2)->text(), QStringLiteral("Niere"));
    }

    void listContextMenu()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis(fourPoints());
        module->resize(1400, 900);
        module->show();
        // The position of an entry is taken from the laid-out list below, so the window has to be
        // on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(module.get()));
        QListWidget *list = module->form()->listWidget_analyseRegions;
        prompts.expectMessage(QStringLiteral("„Niere“"), QMessageBox::Yes);
        module->hideAnalyseRegion(2);
        QVERIFY(list->isVisible());

        // A hidden region offers only "Region einblenden", which shows it.
        QStringList entries;
        // Runs inside the event loop of the menu while the call below is still waiting. It notes
        // the entries first, because the key press closes the menu.
        QTimer::singleShot(0, this, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction *action : menu->actions())
                entries << action->text();
            // The return key triggers the active entry; without this line no entry would be
            // chosen.
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Returns after the menu has closed, so entries is filled and the region is shown again
        // when the checks run.
        module->onAnalyseRegionsListContextMenu(list->visualItemRect(listItem(*module, 2)).center());
        QCOMPARE(entries, QStringList{QStringLiteral("Region einblenden")});
        QVERIFY(module->hiddenAnalyseRegions().isEmpty());
        QCOMPARE(module->selectedAnalyseRegions(), set({2}));

        // A visible region becomes the selection; no point off the entries does anything.
        closeNextMenu(this);
        module->onAnalyseRegionsListContextMenu(list->visualItemRect(listItem(*module, 0)).center());
        // The region is selected as the menu opens: the menu was closed without choosing anything.
        QCOMPARE(module->selectedAnalyseRegions(), set({0}));
        QCOMPARE(module->currentAnalyseRegion(), 0);
        // No closing is queued for this call, as a point off the entries must not open a menu.
        module->onAnalyseRegionsListContextMenu(QPoint(-5, -5));
        QCOMPARE(module->selectedAnalyseRegions(), set({0}));
    }

    // The mouse on the picture: a right click on a region makes it the only selected one, on a
    // hidden region or on empty picture nothing changes; a double click selects only once
    // every region has its value.
    void doubleClickAndContextMenuOnThePicture()
    {
        ScriptedPrompts prompts;
        auto module = openAnalysis(fourPoints());
        module->resize(1400, 900);
        module->show();
        QVERIFY(QTest::qWaitForWindowExposed(module.get()));
        QGraphicsView *view = module->form()->graphicsView_analyse;
        QWidget *viewport = view->viewport();
        // Gives the place of a region's first point in the viewport, where the mouse events are
        // sent. It is worked out at each call, so it stays right if the view is scrolled or zoomed
        // in between.
        const auto at = [&](int region) { return view->mapFromScene(module->templateData().regions[region].geometry[0]); };
        // Sends the context menu event itself, since a simulated press of the right button does
        // not bring one about.
        const auto rightClick = [&](QPoint position) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, position, viewport->mapToGlobal(position));
            QApplication::sendEvent(viewport, &event);
            return event.isAccepted();
        };

        // There are no values yet, so the double click must neither select nor open a dialog that
        // would hold up the test.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(1));
        QVERIFY(module->selectedAnalyseRegions().isEmpty());

        module->setAnalysisValuesFromCamera({100, 400, 700, 900});
        QVERIFY(module->hasCompleteAnalysisValues());
        // Region 0 is selected first, so that the change to region 1 can be told apart from a
        // selection that merely stayed.
        module->selectAnalyseRegion(0);
        {
            // The double click opens the label dialog of the region.
            DialogAnswerer answers;
            // Has to be set before the double click, which does not return while the dialog is
            // open.
            answers.reject();
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(1));
            QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Beschriftung bearbeiten")});
        }
        // Cancelling the dialog does not take back the selection that the double click made.
        QCOMPARE(module->selectedAnalyseRegions(), set({1}));
        QCOMPARE(module->currentAnalyseRegion(), 1);

        closeNextMenu(this);
        rightClick(at(2));
        QCOMPARE(module->selectedAnalyseRegions(), set({2}));
        QCOMPARE(module->currentAnalyseRegion(), 2);

        prompts.expectMessage(QStringLiteral("„Milz“"), QMessageBox::Yes);
        module->hideAnalyseRegion(3);
        const QSet<int> before = module->selectedAnalyseRegions();
        // No closing is queued for the hidden region or for the empty spot: neither may open a
        // menu.
        rightClick(at(3));
        // (550, 2300) lies inside the picture of 600 x 2400 but far from the four points at y =
        // 100.
        rightClick(view->mapFromScene(QPointF(550, 2300)));
        QCOMPARE(module->selectedAnalyseRegions(), before);
    }
};

QIVO_TEST_MAIN(TestAnalysisSelection)
#include "tst_analysisselection.moc"
