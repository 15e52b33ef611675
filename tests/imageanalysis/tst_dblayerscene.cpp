// The database layer in the analysis view of a three-region template: the draw over real
// database files, the overlays with their leader lines, drags and placement buttons, the mouse
// on an overlay, and the results list of the panel with its context menu.
#include "DbLayerFixture.h"
#include "DefaultPresetFixture.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QString kHint = QStringLiteral("Doppelklick: Bearbeiten · Rechtsklick: weitere Aktionen");
const QStringList kResultMenu = {"Farbsystem…", "Symbolsystem…", "-", "Bearbeiten…", "-", "Bild ersetzen…",
                                 "Bild entfernen", "-", "Wähle aus Datenbank…", "-", "Ergebnis löschen", "-",
                                 "Region ausblenden"};

QByteArray pngBytes(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QString databasesRoot()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

DbLayerPoolEntry poolEntry(const QString &fileName)
{
    return {databasesRoot() + QLatin1Char('/') + fileName, QFileInfo(fileName).baseName(), 3};
}

DbLayerEntry entry(const QString &fileName, const QString &name, const QString &description, bool picture)
{
    DbLayerEntry result;
    result.databasePath = databasesRoot() + QLatin1Char('/') + fileName;
    result.id = 2;
    result.name = name;
    result.description = description;
    if (picture)
        result.picture = pngBytes(40, 20, QColor(60, 120, 200));
    return result;
}

RegionData pointRegion(QPointF at, const QString &label)
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    region.symbolSize = 20;
    return region;
}

// The analysis view, shown, over a 600 x 600 picture (scale 0.5) with three point regions, the
// third without a label, in the database display mode with the panel expanded.
std::unique_ptr<BildanalyseModul> openDatabaseAnalysis()
{
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData().imageData = pngBytes(600, 600, QColor(200, 190, 170)).toBase64();
    module->templateData().regions = {pointRegion({150, 400}, QStringLiteral("Leber")),
                                      pointRegion({300, 450}, QStringLiteral("Galle")),
                                      pointRegion({450, 400}, QString())};
    module->resize(1400, 900);
    module->show();
    if (!QTest::qWaitForWindowExposed(module.get()))
        return nullptr;
    module->rebuildAnalyseScene();
    module->syncAnalyseRegionTexts();
    module->setDisplayMode(2, false);
    module->form()->groupBox_analysePalette->setChecked(true);
    return module;
}

QList<DbLayerOverlayGroup *> overlayGroups(const BildanalyseModul &module)
{
    QList<DbLayerOverlayGroup *> groups;
    for (QGraphicsItem *item : module.analyseGraphicsScene()->items(Qt::AscendingOrder)) {
        if (item->type() == DbLayerOverlayGroup::Type)
            groups.append(static_cast<DbLayerOverlayGroup *>(item));
    }
    std::sort(groups.begin(), groups.end(), [](auto *a, auto *b) { return a->regionIndex < b->regionIndex; });
    return groups;
}

DbLayerOverlayGroup *overlayOf(const BildanalyseModul &module, int region)
{
    for (DbLayerOverlayGroup *group : overlayGroups(module)) {
        if (group->regionIndex == region)
            return group;
    }
    return nullptr;
}

QList<int> overlayRegions(const BildanalyseModul &module)
{
    QList<int> regions;
    for (const DbLayerOverlayGroup *group : overlayGroups(module))
        regions.append(group->regionIndex);
    return regions;
}

// Where an overlay without a stored position stands: centred above its region's marker (radius
// 0.5 x 50 after the switch to the database mode), its box ending 3 above the marker.
QHash<int, QPointF> defaultPositions(const BildanalyseModul &module)
{
    QHash<int, QPointF> positions;
    for (const DbLayerOverlayData &record : module.collectLabelLayoutItems()) {
        const QPointF centre = module.templateData().regions.at(record.regionIndex).geometry.first();
        positions.insert(record.regionIndex, QPointF(centre.x() - record.size.width() / 2,
                                                     centre.y() - 25 - record.size.height() - 3));
    }
    return positions;
}

void setSwitches(BildanalyseModul &module, bool pictures, bool texts, bool merge)
{
    module.form()->checkBox_dbLayerShowEntryImages->setChecked(pictures);
    module.form()->checkBox_dbLayerShowEntryText->setChecked(texts);
    module.form()->checkBox_dbLayerMergeLabelsWithResults->setChecked(merge);
}

// Runs `open`, which may open a menu; records its entries ("-" for a separator) and closes it.
// An empty list: no menu opened.
QStringList runMenu(QObject *context, const std::function<void()> &open)
{
    QStringList entries;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, context, [&entries] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->close();
    });
    timer.start(0);
    open();
    timer.stop();
    return entries;
}

// Database, row ID and name of each entry.
QStringList described(const QList<DbLayerEntry> &entries)
{
    QStringList result;
    for (const DbLayerEntry &entry : entries)
        result.append(QStringLiteral("%1|%2|%3").arg(QFileInfo(entry.databasePath).fileName()).arg(entry.id).arg(entry.name));
    return result;
}

QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

class TestDbLayerScene : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawFollowsPoolValuesAndRegionChoice();
    void overlaysStandAboveTheirRegions();
    void overlayContentFollowsTheSwitches_data();
    void overlayContentFollowsTheSwitches();
    void draggedOverlayStaysInsideAndIsKept();
    void placementButtonsCycleAndReset();
    void mouseOnAnOverlay();
    void resultRowsNameRegionHeadlineAndDatabase();
    void resultsListContextMenu();
    void topChoiceEnablesTheRegionCount();
    void oneShowSwitchAlwaysStaysOn();
};

void TestDbLayerScene::initTestCase()
{
    disableDefaultAnalysePreset();
    QStringList a;
    QStringList b;
    for (int i = 0; i < 10; ++i) {
        a.append(QStringLiteral("A%1").arg(i));
        b.append(QStringLiteral("B%1").arg(i));
    }
    DbLayerFixture::writeNamed(databasesRoot() + QStringLiteral("/A.pro"), a);
    DbLayerFixture::writeNamed(databasesRoot() + QStringLiteral("/Sub/B.pro"), b);
}

// The draw takes the pool, the total from the panel and the top regions by value, lays the
// overlays out once (the next placement uses variant 1) and lists the results. The same values
// draw the same entries; an empty pool keeps them; a pool without entries clears them.
void TestDbLayerScene::drawFollowsPoolValuesAndRegionChoice()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    module->setDatabasePool({poolEntry(QStringLiteral("A.pro")), poolEntry(QStringLiteral("Sub/B.pro"))});
    form->radioButton_dbLayerTopN->setChecked(true);
    form->spinBox_dbLayerRegionCount->setValue(2);
    form->spinBox_dbLayerResultCount->setValue(2);

    module->setAnalysisValuesFromCamera({500, 900, 700});
    QCOMPARE(module->databaseResultRegions(), (QList<int>{1, 2}));
    const QStringList drawn = described(module->databaseResults());
    QCOMPARE(drawn.size(), 2);
    // Two per run in total: one from each database, in the shuffled database order.
    QCOMPARE(QSet<QChar>({drawn.at(0).at(0), drawn.at(1).at(0)}), (QSet<QChar>{'A', 'B'}));
    QCOMPARE(module->databaseOverlayLayoutVariant(), 1);
    QCOMPARE(overlayRegions(*module), (QList<int>{1, 2}));
    QCOMPARE(form->listWidget_dbLayerResults->count(), 2);

    module->setAnalysisValuesFromCamera({500, 900, 700});
    QCOMPARE(described(module->databaseResults()), drawn);

    module->setDatabasePool({});
    module->drawDbLayerResults();
    QCOMPARE(described(module->databaseResults()), drawn);
    QCOMPARE(module->databaseResultRegions(), (QList<int>{1, 2}));

    module->setDatabasePool({poolEntry(QStringLiteral("fehlt.pro"))});
    module->drawDbLayerResults();
    QVERIFY(module->databaseResults().isEmpty());
    QVERIFY(module->databaseResultRegions().isEmpty());
    QVERIFY(overlayGroups(*module).isEmpty());
    QVERIFY(form->listWidget_dbLayerResults->isHidden());
}

// One group per result at z 14, at its default place above the region; its leader line runs
// from the region's point to the lower-left corner of the content, where the anchor dot sits on
// the point. Redraws replace the groups, other display modes remove them.
void TestDbLayerScene::overlaysStandAboveTheirRegions()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    module->setDatabaseResults({entry(QStringLiteral("A.pro"), QStringLiteral("Arnica - Bergwohlverleih"),
                                      QStringLiteral("Prellungen"), true),
                                entry(QStringLiteral("A.pro"), QStringLiteral("Calendula"), QString(), false),
                                entry(QStringLiteral("Sub/B.pro"), QString(), QString(), true)},
                               {0, 1, 2});
    module->refreshAnalyseValueMarkers();
    module->refreshAnalyseScene();

    const QList<DbLayerOverlayGroup *> groups = overlayGroups(*module);
    QCOMPARE(overlayRegions(*module), (QList<int>{0, 1, 2}));
    const QHash<int, QPointF> defaults = defaultPositions(*module);
    for (DbLayerOverlayGroup *group : groups) {
        const int r = group->regionIndex;
        QCOMPARE(group->type(), 65547);
        QCOMPARE(group->zValue(), 14.0);
        QVERIFY(group->flags().testFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable));
        QCOMPARE(group->pos(), defaults.value(r));
        QCOMPARE(module->databaseOverlayPositions().value(r), group->pos());

        const QPointF point = module->templateData().regions.at(r).geometry.first();
        const QRectF content = overlayContentRect(group);
        QCOMPARE(group->boxSize, content.size());
        const QPainterPath line = group->leaderLine->path();
        QCOMPARE(group->mapToScene(line.elementAt(0)), point);
        QCOMPARE(line.currentPosition(), content.bottomLeft());
        QCOMPARE(group->leaderShadow->path(), line);
        QCOMPARE(group->mapToScene(group->anchorDot->rect().center()), point);
        QCOMPARE(group->anchorDot->rect().width(), 3.0);  // radius max(3 x 0.5, 0.5)
        QVERIFY(group->toolTip().endsWith(kHint));
        for (QGraphicsItem *child : group->childItems()) {
            const bool decoration = child == group->leaderLine || child == group->leaderShadow || child == group->anchorDot;
            QCOMPARE(child->toolTip().isEmpty(), decoration);
        }
    }
    QCOMPARE(groups.at(0)->toolTip(), QStringLiteral("Leber\n\nArnica - Bergwohlverleih\nPrellungen\n(A)\n") + kHint);
    QCOMPARE(groups.at(2)->toolTip(), kHint);

    module->refreshAnalyseValueMarkers();
    module->refreshAnalyseScene();
    QCOMPARE(overlayGroups(*module).size(), 3);

    module->setDisplayMode(0, false);
    QVERIFY(overlayGroups(*module).isEmpty());
}

void TestDbLayerScene::overlayContentFollowsTheSwitches_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("texts");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("picturedEntry");
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<bool>("framed");

    QTest::newRow("merged") << true << true << true << true
                            << QStringList{"picture", "separator", "text", "title"} << true;
    QTest::newRow("apart") << true << true << false << true << QStringList{"background", "picture", "text"} << false;
    QTest::newRow("bare picture") << true << false << false << true << QStringList{"picture"} << false;
    QTest::newRow("merged label alone") << true << false << true << false << QStringList{"title"} << true;
}

// What a box holds: with labels merged a framed title above a separator, otherwise the
// headline on its own background; a bare picture has neither, and its leader line ends at the
// picture itself.
void TestDbLayerScene::overlayContentFollowsTheSwitches()
{
    QFETCH(bool, pictures);
    QFETCH(bool, texts);
    QFETCH(bool, merge);
    QFETCH(bool, picturedEntry);
    QFETCH(QStringList, content);
    QFETCH(bool, framed);

    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    module->setDatabaseResults({entry(QStringLiteral("A.pro"), QStringLiteral("Arnica"), QString(), picturedEntry)}, {0});
    setSwitches(*module, pictures, texts, merge);
    module->refreshAnalyseScene();

    DbLayerOverlayGroup *group = overlayOf(*module, 0);
    QVERIFY(group);
    QStringList kinds;
    for (QGraphicsItem *child : group->childItems()) {
        if (child == group->leaderLine || child == group->leaderShadow || child == group->anchorDot
            || child == group->frame)
            continue;
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(child))
            kinds << (text->toPlainText() == QStringLiteral("Leber") ? QStringLiteral("title") : QStringLiteral("text"));
        else if (dynamic_cast<QGraphicsPixmapItem *>(child))
            kinds << QStringLiteral("picture");
        else if (auto *rect = dynamic_cast<QGraphicsRectItem *>(child))
            kinds << (rect->brush().color() == QColor(120, 130, 145, 180) ? QStringLiteral("separator")
                                                                          : QStringLiteral("background"));
    }
    kinds.sort();
    QCOMPARE(kinds, content);

    const QRectF inside = overlayContentRect(group);
    QCOMPARE(group->frame != nullptr, framed);
    if (framed)
        QCOMPARE(group->frame->boundingRect(), inside.adjusted(-2, -2, 2, 2));
    if (content == QStringList{"picture"}) {
        QCOMPARE(inside.size(), QSizeF(50, 25));
        QCOMPARE(group->leaderLine->path().currentPosition(), inside.bottomLeft());
    }
}

// A drag past the edge stops where the content still lies 4 (8 x 0.5) inside the picture; the
// kept position is stored and survives a redraw.
void TestDbLayerScene::draggedOverlayStaysInsideAndIsKept()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    module->setDatabaseResults({entry(QStringLiteral("A.pro"), QStringLiteral("Arnica"), QString(), true)}, {0});
    module->refreshAnalyseScene();
    DbLayerOverlayGroup *group = overlayOf(*module, 0);
    QVERIFY(group);
    const QSizeF size = overlayContentRect(group).size();

    group->setPos(-1e4, -1e4);
    QCOMPARE(group->pos(), QPointF(4, 4));
    QCOMPARE(module->databaseOverlayPositions().value(0), QPointF(4, 4));

    group->setPos(1e4, 1e4);
    const QPointF corner(596 - size.width(), 596 - size.height());
    QCOMPARE(group->pos(), corner);
    QCOMPARE(module->databaseOverlayPositions().value(0), corner);
    QCOMPARE(group->mapToScene(group->anchorDot->rect().center()), QPointF(150, 400));

    group->setPos(200, 100);
    QCOMPARE(module->databaseOverlayPositions().value(0), QPointF(200, 100));
    module->refreshAnalyseScene();
    QCOMPARE(overlayOf(*module, 0)->pos(), QPointF(200, 100));
}

// After a draw the next placement is variant 1; nine clicks on "Automatisch platzieren" end at
// variant 2, each one placing every overlay inside the picture. "Zurücksetzen" sends every
// overlay back to its default place. Outside the database mode the button does nothing.
void TestDbLayerScene::placementButtonsCycleAndReset()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    module->setDatabasePool({poolEntry(QStringLiteral("A.pro")), poolEntry(QStringLiteral("Sub/B.pro"))});
    module->setAnalysisValuesFromCamera({500, 900, 700});
    QCOMPARE(module->databaseOverlayLayoutVariant(), 1);
    const QRectF bounds = module->analyseGraphicsScene()->sceneRect().adjusted(4, 4, -4, -4);

    for (int click = 0; click < 9; ++click) {
        form->pushButton_dbLayerAutoLayoutPositions->click();
        const QList<DbLayerOverlayGroup *> groups = overlayGroups(*module);
        QCOMPARE(groups.size(), 3);
        for (const DbLayerOverlayData &record : module->collectLabelLayoutItems()) {
            const DbLayerOverlayGroup *group = overlayOf(*module, record.regionIndex);
            QCOMPARE(group->pos(), module->databaseOverlayPositions().value(record.regionIndex));
            QVERIFY(bounds.contains(QRectF(group->pos(), record.size)));
        }
    }
    QCOMPARE(module->databaseOverlayLayoutVariant(), 2);

    overlayOf(*module, 0)->setPos(20, 20);
    form->pushButton_dbLayerResetPositions->click();
    QCOMPARE(module->databaseOverlayLayoutVariant(), 0);
    const QHash<int, QPointF> defaults = defaultPositions(*module);
    QCOMPARE(module->databaseOverlayPositions(), defaults);
    for (DbLayerOverlayGroup *group : overlayGroups(*module))
        QCOMPARE(group->pos(), defaults.value(group->regionIndex));

    module->setDisplayMode(0, false);
    form->pushButton_dbLayerAutoLayoutPositions->click();
    QCOMPARE(module->databaseOverlayLayoutVariant(), 0);
    QCOMPARE(module->databaseOverlayPositions(), defaults);
}

// A press on an overlay selects its region, a double click opens the result's editing, a right
// click the result's menu.
void TestDbLayerScene::mouseOnAnOverlay()
{
    DialogAnswerer answers;
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    module->setDatabaseResults({entry(QStringLiteral("A.pro"), QStringLiteral("Arnica"), QString(), true),
                                entry(QStringLiteral("A.pro"), QStringLiteral("Calendula"), QString(), true)},
                               {0, 1});
    module->refreshAnalyseScene();
    QGraphicsView *view = module->form()->graphicsView_analyse;
    QWidget *viewport = view->viewport();
    DbLayerOverlayGroup *group = overlayOf(*module, 1);
    QVERIFY(group);
    const QPoint at = view->mapFromScene(group->mapToScene(overlayContentRect(group).center()));

    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(module->selectedAnalyseRegions(), QSet<int>{1});

    answers.reject();
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QCOMPARE(answers.shownTitles(), QStringList{QStringLiteral("Ergebnis bearbeiten")});

    module->selectAnalyseRegion(0);
    const QStringList menu = runMenu(this, [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
    });
    QCOMPARE(menu, kResultMenu);
    QCOMPARE(module->selectedAnalyseRegions(), QSet<int>{1});
}

// A row per listable result: the region (or "Region n"), the headline and the database key;
// results of no region or with nothing to show are left out. The rows and their two companions
// show only in the database mode with results.
void TestDbLayerScene::resultRowsNameRegionHeadlineAndDatabase()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    QListWidget *list = form->listWidget_dbLayerResults;
    QVERIFY(list->isHidden());

    module->setDatabaseResults(
        {entry(QStringLiteral("A.pro"), QStringLiteral("Arnica - Bergwohlverleih"), QStringLiteral("Prellungen"), false),
         entry(QStringLiteral("A.pro"), QStringLiteral("Verirrt"), QString(), true),
         entry(QStringLiteral("A.pro"), QStringLiteral("  "), QString(), false),
         entry(QStringLiteral("Sub/Foo.pro"), QString(), QString(), true),
         entry(QStringLiteral("A.pro"), QString(), QStringLiteral("Calendula, Ringelblume"), false)},
        {0, 7, 1, 2, 1});
    module->syncDbLayerResultsList();

    QCOMPARE(rowTexts(list), (QStringList{QStringLiteral("Leber — Arnica (A)"), QStringLiteral("Region 3 — (Bild) (Sub/Foo)"),
                                          QStringLiteral("Galle — Calendula (A)")}));
    QCOMPARE(list->item(0)->toolTip(), QStringLiteral("Arnica - Bergwohlverleih\nPrellungen\n") + kHint + QStringLiteral("\n(A)"));
    QCOMPARE(list->item(1)->toolTip(), QStringLiteral("(Bild)\n") + kHint + QStringLiteral("\n(Sub/Foo)"));
    const QList<std::pair<int, int>> roles = {{0, 0}, {2, 3}, {1, 4}};
    for (int row = 0; row < list->count(); ++row) {
        QCOMPARE(list->item(row)->data(Qt::UserRole).toInt(), roles.at(row).first);
        QCOMPARE(list->item(row)->data(Qt::UserRole + 4).toInt(), roles.at(row).second);
    }
    for (QWidget *widget : {static_cast<QWidget *>(form->label_dbLayerResults),
                            static_cast<QWidget *>(form->toolButton_dbLayerTransferToAblage), static_cast<QWidget *>(list)})
        QVERIFY(!widget->isHidden());

    module->setDisplayMode(0, false);
    QCOMPARE(list->count(), 0);
    for (QWidget *widget : {static_cast<QWidget *>(form->label_dbLayerResults),
                            static_cast<QWidget *>(form->toolButton_dbLayerTransferToAblage), static_cast<QWidget *>(list)})
        QVERIFY(widget->isHidden());
}

// A right click on a row selects its region and opens the result's menu; on no row, or outside
// the database mode, nothing opens.
void TestDbLayerScene::resultsListContextMenu()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    module->setDatabaseResults({entry(QStringLiteral("A.pro"), QStringLiteral("Arnica"), QString(), true),
                                entry(QStringLiteral("A.pro"), QStringLiteral("Calendula"), QString(), true)},
                               {0, 2});
    module->refreshAnalyseScene();
    QListWidget *list = module->form()->listWidget_dbLayerResults;
    QCOMPARE(list->count(), 2);
    const QPoint second = list->visualItemRect(list->item(1)).center();
    const QPoint empty(5, list->visualItemRect(list->item(1)).bottom() + 20);
    QVERIFY(!list->itemAt(empty));

    QCOMPARE(runMenu(this, [&] { module->onDbLayerResultsListContextMenu(second); }), kResultMenu);
    QCOMPARE(module->selectedAnalyseRegions(), QSet<int>{2});
    QVERIFY(runMenu(this, [&] { module->onDbLayerResultsListContextMenu(empty); }).isEmpty());

    module->setDisplayMode(0, false);
    QVERIFY(runMenu(this, [&] { module->onDbLayerResultsListContextMenu(second); }).isEmpty());
}

// "Top" enables the region count and takes its value, 5 at first; "Alle" disables it and means
// every region again.
void TestDbLayerScene::topChoiceEnablesTheRegionCount()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    QVERIFY(!form->spinBox_dbLayerRegionCount->isEnabled());
    QCOMPARE(module->databaseRegionTargetCount(), 0);

    form->radioButton_dbLayerTopN->click();
    QVERIFY(form->spinBox_dbLayerRegionCount->isEnabled());
    QCOMPARE(module->databaseRegionTargetCount(), 5);
    form->spinBox_dbLayerRegionCount->setValue(2);
    QCOMPARE(module->databaseRegionTargetCount(), 2);

    form->radioButton_dbLayerAllRegions->click();
    QVERIFY(!form->spinBox_dbLayerRegionCount->isEnabled());
    QCOMPARE(module->databaseRegionTargetCount(), 0);
}

// Pictures and headlines cannot both be switched off: the box just unticked comes back, and
// reading the panel back never leaves the overlays with nothing to show.
void TestDbLayerScene::oneShowSwitchAlwaysStaysOn()
{
    auto module = openDatabaseAnalysis();
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    form->checkBox_dbLayerShowEntryText->click();
    QVERIFY(!form->checkBox_dbLayerShowEntryText->isChecked());
    form->checkBox_dbLayerShowEntryImages->click();
    QVERIFY(form->checkBox_dbLayerShowEntryImages->isChecked());
    QVERIFY(!form->checkBox_dbLayerShowEntryText->isChecked());

    const bool wasBlocked = form->checkBox_dbLayerShowEntryImages->blockSignals(true);
    form->checkBox_dbLayerShowEntryImages->setChecked(false);
    form->checkBox_dbLayerShowEntryImages->blockSignals(wasBlocked);
    form->checkBox_dbLayerMergeLabelsWithResults->setChecked(false);
    QCOMPARE(module->syncDbLayerSettingsFromUi(), false);
    QVERIFY(form->checkBox_dbLayerShowEntryImages->isChecked());
    QVERIFY(form->checkBox_dbLayerShowEntryText->isChecked());
}

QIVO_TEST_MAIN(TestDbLayerScene)
#include "tst_dblayerscene.moc"
