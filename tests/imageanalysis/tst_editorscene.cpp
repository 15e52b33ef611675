// The template editor's scene driven with the mouse and keys: point and segment tools, the hand
// tool's click and drag, Escape and Delete, and labels dragged on the picture.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QGraphicsPathItem>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace {

// Upper bound for waiting on the delayed rebuild. The wait ends as soon as its condition holds, so
// a large value costs time only when the test fails.
constexpr int kHangGuardMs = 60000;

// Builds a plain picture in the form the template keeps it: PNG bytes as base64 text. The buffer
// writes straight into the byte array, so the bytes are complete once save() returns.
QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// Type 0 is a point and has exactly one geometry entry. The label position stays at its default,
// so tests that look at it set it themselves.
RegionData pointRegion(QPointF at, const QString &label = QString())
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    return region;
}

// The module in its editor view, shown, with a 2400 x 1800 picture (s = 1.5) and the given regions.
std::unique_ptr<BildanalyseModul> openEditor(const QList<RegionData> &regions = {})
{
    // The first argument picks the view; 0 is the editor.
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    module->resize(1400, 900);
    module->show();
    // Mouse positions are taken from the laid-out view, so the window has to be on screen first.
    // QVERIFY cannot return from a function with a result, hence the null pointer, which each
    // caller checks.
    if (!QTest::qWaitForWindowExposed(module.get()))
        return nullptr;
    // The data is written past the user interface, so the scene knows nothing of it until the
    // rebuild below. Neither step marks the template as modified, which the hand tool test relies
    // on.
    module->templateData().imageData = pictureData(2400, 1800);
    module->templateData().regions = regions;
    module->rebuildEditorScene();
    return module;
}

QWidget *viewport(BildanalyseModul &module)
{
    return module.form()->graphicsView_editor->viewport();
}

// mapFromScene rounds to whole pixels. Unless the zoom is 100 %, a click therefore lands slightly
// beside the requested scene point, and tests compare with the stored geometry instead of the
// requested one.
QPoint viewPos(BildanalyseModul &module, QPointF scenePos)
{
    return module.form()->graphicsView_editor->mapFromScene(scenePos);
}

void clickAt(BildanalyseModul &module, QPointF scenePos)
{
    QTest::mouseClick(viewport(module), Qt::LeftButton, {}, viewPos(module, scenePos));
}

} // namespace

// Drives the editor through real mouse and key events and then compares three things that must
// agree: the regions in the template data, the shape items of the scene and the rows of the table.
// Most tests start from openEditor(), choose a tool by its button and click at scene points
// converted to view pixels. Region items carry their region's index under data key 257, and items
// of a shared annotation carry its id under 258; the tests find items by these keys. The picture
// of 2400 x 1800 gives s = 1.5, from which the expected sizes follow.
class TestEditorScene : public QObject
{
    Q_OBJECT

private slots:
    void pointClickMakesScaledRegion();
    void handClickChangesNothingButDragMoves();
    void segmentClosesNearFirstPoint();
    void doubleClickNeedsThreePointsAndEscapeDrops();
    void regionWithoutShapeKeepsItemsAligned();
    void draggedFreeLabelRebuiltAfterPause();
    void sharedLabelLeadsToEveryMember();
    void autoPointsBecomePointRegions();
};

void TestEditorScene::pointClickMakesScaledRegion()
{
    auto module = openEditor();
    QVERIFY(module);
    // The tool has to be chosen before the click, as the same click with the hand tool would
    // select instead of adding.
    module->form()->pushButton_modePoint->click();
    QCOMPARE(module->editorToolMode(), 1);
    clickAt(*module, QPointF(1200, 900));

    QCOMPARE(module->templateData().regions.size(), 1);
    const RegionData &region = module->templateData().regions.first();
    QCOMPARE(region.type, 0);
    QCOMPARE(region.geometry.size(), 1);
    // The offset is the base (18, -10) times 1.5. It is measured from the stored point, so the
    // pixel rounding of the click drops out.
    QCOMPARE(region.labelPos - region.geometry.first(), QPointF(27, -15));
    QCOMPARE(region.symbolSize, 25.0);
    // value(0) yields a null pointer for an empty list, so a missing item fails the check below
    // instead of crashing.
    auto *circle = dynamic_cast<QGraphicsEllipseItem *>(module->editorRegionShapeItems().value(0));
    QVERIFY(circle);
    // Twice the scaled point radius: 2 * 14 * 1.5 = 42.
    QCOMPARE(circle->rect().width(), 42.0);
    QCOMPARE(circle->rect().center(), region.geometry.first());
    // Key 257 holds the region's index, which leads from a clicked item back to its region.
    QCOMPARE(circle->data(257).toInt(), 0);
    QVERIFY(module->isProjectModified());
    QCOMPARE(module->currentEditorRegion(), 0);
    QCOMPARE(module->form()->tableWidget_regions->item(0, 0)->text(), QStringLiteral("Punkt"));
    // The kind follows from the region's type and must not be typed over in the table.
    QVERIFY(!(module->form()->tableWidget_regions->item(0, 0)->flags() & Qt::ItemIsEditable));

    // A second click on the circle, under the current region's outline, adds nothing.
    clickAt(*module, region.geometry.first());
    QCOMPARE(module->templateData().regions.size(), 1);
}

void TestEditorScene::handClickChangesNothingButDragMoves()
{
    auto module = openEditor({pointRegion(QPointF(800, 600))});
    QVERIFY(module);
    QVERIFY(!module->isProjectModified());
    QWidget *port = viewport(*module);
    const QPoint at = viewPos(*module, QPointF(800, 600));

    QTest::mousePress(port, Qt::LeftButton, {}, at);
    // A release three by two pixels away still counts as a click: the region becomes current, but
    // a trembling hand neither moves it nor marks the template modified.
    QTest::mouseRelease(port, Qt::LeftButton, {}, at + QPoint(3, 2));
    QCOMPARE(module->currentEditorRegion(), 0);
    QCOMPARE(module->templateData().regions.first().geometry.first(), QPointF(800, 600));
    QVERIFY(!module->isProjectModified());

    // A real drag moves the region by the scene distance and marks the template modified.
    QTest::mousePress(port, Qt::LeftButton, {}, at);
    QTest::mouseMove(port, at + QPoint(40, 0));
    QTest::mouseRelease(port, Qt::LeftButton, {}, at + QPoint(40, 0));
    QGraphicsView *view = module->form()->graphicsView_editor;
    // The view is zoomed, so 40 pixels are not 40 scene units. Mapping both pixel positions back
    // gives the true distance, and the rounding of the start position cancels out in the
    // difference.
    const double moved = view->mapToScene(at + QPoint(40, 0)).x() - view->mapToScene(at).x();
    QCOMPARE(module->templateData().regions.first().geometry.first(), QPointF(800 + moved, 600));
    // The item is fetched again by index, so the check holds whether the drag moves the old item
    // or draws a new one.
    auto *circle = dynamic_cast<QGraphicsEllipseItem *>(module->editorRegionShapeItems().value(0));
    QCOMPARE(circle->rect().center(), QPointF(800 + moved, 600));
    QVERIFY(module->isProjectModified());
}

void TestEditorScene::segmentClosesNearFirstPoint()
{
    auto module = openEditor();
    QVERIFY(module);
    module->form()->pushButton_modeSegment->click();
    const QList<QPointF> corners = {QPointF(400, 400), QPointF(1000, 420), QPointF(700, 1000)};
    for (const QPointF &corner : corners)
        clickAt(*module, corner);
    // Three clicks only collect points; the region comes into being when the outline is closed.
    QCOMPARE(module->pendingSegment().size(), 3);
    // The fourth click lands on the first point's marker, well within m(12) = 18 scene units.
    QTest::mouseClick(viewport(*module), Qt::LeftButton, {}, viewPos(*module, corners.first()) + QPoint(1, 1));

    QCOMPARE(module->templateData().regions.size(), 1);
    const RegionData &segment = module->templateData().regions.first();
    QCOMPARE(segment.type, 1);
    // The closing click adds no fourth point.
    QCOMPARE(segment.geometry.size(), 3);
    QVERIFY(module->pendingSegment().isEmpty());
    QVERIFY(dynamic_cast<QGraphicsPolygonItem *>(module->editorRegionShapeItems().value(0)));
    // The label position comes from the mean of the points.
    QPointF mean;
    // The mean is taken over the stored points, since the clicked corners were rounded to pixels.
    for (const QPointF &point : segment.geometry)
        mean += point / 3;
    QCOMPARE(segment.labelPos, mean + QPointF(27, -15));
}

void TestEditorScene::doubleClickNeedsThreePointsAndEscapeDrops()
{
    auto module = openEditor();
    QVERIFY(module);
    module->form()->pushButton_modeSegment->click();
    clickAt(*module, QPointF(300, 300));
    // A double click arrives as a press, a release and the double-click event.
    clickAt(*module, QPointF(900, 300));
    // With two points there is no area to close, so the double click neither finishes the segment
    // nor adds its position a second time.
    QTest::mouseDClick(viewport(*module), Qt::LeftButton, {}, viewPos(*module, QPointF(900, 300)));
    QCOMPARE(module->pendingSegment().size(), 2);
    QVERIFY(module->templateData().regions.isEmpty());

    // The hand tool keeps the pending points; Escape in the segment tool drops them.
    module->form()->pushButton_modeHand->click();
    module->form()->pushButton_modeSegment->click();
    QCOMPARE(module->pendingSegment().size(), 2);
    // Counted right before Escape, so that the difference shows only what the key removes.
    const int sceneItems = module->editorGraphicsScene()->items().size();
    QTest::keyClick(module->form()->graphicsView_editor, Qt::Key_Escape);
    QVERIFY(module->pendingSegment().isEmpty());
    // Two markers and one drawn edge with its halo are gone.
    QCOMPARE(module->editorGraphicsScene()->items().size(), sceneItems - 4);
    QVERIFY(module->templateData().regions.isEmpty());
    // Pending points are not part of the template, so drawing and dropping them leaves nothing to
    // save.
    QVERIFY(!module->isProjectModified());
}

void TestEditorScene::regionWithoutShapeKeepsItemsAligned()
{
    // A two-point segment read from a file has no shape; the point region after it must still
    // be the one that a click and Delete hit.
    RegionData open;
    // Type 1 is a segment; it needs at least three points to get a shape.
    open.type = 1;
    open.geometry = {QPointF(100, 100), QPointF(300, 100)};
    open.label = QStringLiteral("Offen");
    auto module = openEditor({open, pointRegion(QPointF(1500, 900), QStringLiteral("Punkt B"))});
    QVERIFY(module);
    QCOMPARE(module->editorRegionShapeItems().size(), 2);
    // The list keeps a null entry for the shapeless region. Were it left out, the point's item
    // would move to index 0 and Delete would hit the wrong region.
    QVERIFY(!module->editorRegionShapeItems().at(0));
    QCOMPARE(module->form()->tableWidget_regions->rowCount(), 2);

    clickAt(*module, QPointF(1500, 900));
    QCOMPARE(module->currentEditorRegion(), 1);
    // Delete goes to the module and acts on the current region, so the click before it decides
    // what is removed.
    QTest::keyClick(module.get(), Qt::Key_Delete);
    QCOMPARE(module->templateData().regions.size(), 1);
    QCOMPARE(module->templateData().regions.first().label, QStringLiteral("Offen"));
    QCOMPARE(module->editorRegionShapeItems().size(), 1);

    // The shapeless region is still deletable from the table.
    module->form()->tableWidget_regions->selectRow(0);
    // With no item to click on, the table row is the way to make this region current before
    // Delete.
    QCOMPARE(module->currentEditorRegion(), 0);
    QTest::keyClick(module.get(), Qt::Key_Delete);
    QVERIFY(module->templateData().regions.isEmpty());
    QCOMPARE(module->form()->tableWidget_regions->rowCount(), 0);
}

void TestEditorScene::draggedFreeLabelRebuiltAfterPause()
{
    RegionData region = pointRegion(QPointF(600, 600), QStringLiteral("Leber"));
    // In the free style the label stands at labelPos itself, which allows the exact comparison
    // below.
    region.annotationStyle = QStringLiteral("free");
    region.labelPos = QPointF(700, 500);
    auto module = openEditor({region});
    QVERIFY(module);
    QGraphicsTextItem *label = nullptr;
    // Searches the scene afresh on each call, because a rebuild replaces the item and leaves the
    // old pointer dangling. It relies on the scene holding a single region with index 0.
    const auto findLabel = [&] {
        label = nullptr;
        for (QGraphicsItem *item : module->editorGraphicsScene()->items()) {
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->data(257).toInt() == 0)
                label = text;
        }
        return label;
    };
    QVERIFY(findLabel());
    QCOMPARE(label->pos(), QPointF(700, 500));

    // A move reported by the item stores the position at once; the item itself lives on until
    // the rebuild that follows the pause.
    const QPointer<QGraphicsTextItem> dragged = label;
    // Moving the item by code takes the same path as a drag, since the item reports its own
    // position change.
    label->setPos(900, 800);
    QCOMPARE(module->templateData().regions.first().labelPos, QPointF(900, 800));
    QVERIFY(module->isProjectModified());
    // Deleting the item inside its own move would pull it away under the mouse, so it must still
    // exist here.
    QVERIFY(!dragged.isNull());
    // The macro runs the event loop while it waits, which lets the delayed rebuild happen. The
    // QPointer turns null when the old item is destroyed; from then on label must not be used
    // until it is looked up again.
    QTRY_VERIFY_WITH_TIMEOUT(dragged.isNull(), kHangGuardMs);
    QVERIFY(findLabel());
    QCOMPARE(label->pos(), QPointF(900, 800));
    // Clamped to the picture shrunk by m(8) = 12.
    label->setPos(-50, 5000);
    // -50 is raised to 12, and 5000 is lowered to 1800 - 12 = 1788.
    QCOMPARE(module->templateData().regions.first().labelPos, QPointF(12, 1788));
}

void TestEditorScene::sharedLabelLeadsToEveryMember()
{
    QList<RegionData> regions;
    for (const QPointF at : {QPointF(300, 300), QPointF(600, 900), QPointF(900, 500)}) {
        // The members get labels of their own to show that the shared label replaces them.
        regions.append(pointRegion(at, QStringLiteral("eigen")));
        regions.last().sharedAnnotationId = 1;
    }
    // No mouse is used here, so the module is not shown; the scene can be built without a window.
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    SharedAnnotation shared;
    shared.id = 1;
    shared.label = QStringLiteral("Verdauung");
    shared.labelPos = QPointF(1400, 600);
    SharedAnnotation unnamed;
    // An annotation without label or members draws nothing, as the counts below show, but it still
    // appears in the combo box.
    unnamed.id = 2;
    module->templateData().sharedAnnotations = {shared, unnamed};
    module->templateData().imageData = pictureData(2400, 1800);
    module->templateData().regions = regions;
    module->rebuildEditorScene();

    QList<QGraphicsTextItem *> labels;
    QList<QGraphicsPathItem *> leaders;
    int dots = 0;
    QGraphicsPathItem *shape = nullptr;
    // The order of the tests matters: a path item with key 258 is the shape around the label, and
    // the remaining paths are leaders. Points are ellipses too, so the leader dots are told apart
    // by their z value of 3.
    for (QGraphicsItem *item : module->editorGraphicsScene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            labels.append(text);
        else if (auto *path = dynamic_cast<QGraphicsPathItem *>(item); path && path->data(258).isValid())
            shape = path;
        else if (auto *path = dynamic_cast<QGraphicsPathItem *>(item))
            leaders.append(path);
        else if (dynamic_cast<QGraphicsEllipseItem *>(item) && item->zValue() == 3)
            ++dots;
    }
    // The members' own labels give way to the one shared label.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->toPlainText(), QStringLiteral("Verdauung"));
    QCOMPARE(labels.first()->data(258).toInt(), 1);
    QVERIFY(shape);
    QCOMPARE(dots, 3);
    QCOMPARE(leaders.size(), 3);
    // Every leader ends at the left middle of the label box grown by the margin (9 at s = 1.5).
    const QRectF box = labels.first()->boundingRect().translated(shared.labelPos).adjusted(-9, -9, 9, 9);
    for (QGraphicsPathItem *leader : std::as_const(leaders))
        QCOMPARE(leader->path().currentPosition(), QPointF(box.left(), box.center().y()));

    module->refreshSharedAnnotationCombo();
    QComboBox *combo = module->form()->comboBox_inspectorSharedAnnotation;
    // The entry for no annotation comes first, followed by the two annotations; the one without a
    // label is listed by its id.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Keine"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Verdauung"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Geteilt 2"));
}

// "Auto-Punkte": without a picture only the notice; grid points taken over in the dialog
// become point regions; the radionic whole-picture request goes out with the picture's size.
void TestEditorScene::autoPointsBecomePointRegions()
{
    {
        QSettings settings(AppPaths::settingsFilePath(), QSettings::IniFormat);
        // Written before the button is pressed, so that no hint dialog gets in the way. The
        // settings object goes out of scope here, which flushes the value to the file.
        settings.setValue(QStringLiteral("Bildanalyse/AutoPunkteHintSuppressed"), true);
    }
    auto module = openEditor();
    QVERIFY(module);
    const QByteArray picture = module->templateData().imageData;
    module->templateData().imageData.clear();
    {
        // The expectation has to stand before the click, because the message is modal and click()
        // returns only after it has been answered.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte zuerst ein Bild laden"));
        module->form()->pushButton_autoPoints->click();
    }
    QVERIFY(module->templateData().regions.isEmpty());

    module->templateData().imageData = picture;
    module->rebuildEditorScene();
    DialogAnswerer answers;
    // Queued before the click for the same reason: the dialog runs inside click(), and this
    // function operates it from there.
    answers.answer([](QDialog *dialog) {
        dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget_autoPoints"))->setCurrentIndex(1);
        dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_gridSpacing"))->setValue(500);
        // The preview is refreshed after the spacing changes, so that the points taken over belong
        // to the new grid.
        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Vorschau aktualisieren"));
        // If the button cannot be clicked, the dialog is rejected; otherwise it would stay open
        // and the test would hang.
        if (!DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Als Punkte übernehmen")))
            dialog->reject();
    });
    module->form()->pushButton_autoPoints->click();
    QCOMPARE(module->templateData().regions.size(), 20); // 5 x 4 on 2400 x 1800
    // The grid starts at the picture's corner with steps of 500: x runs from 0 to 2000 and y from
    // 0 to 1500.
    QCOMPARE(module->templateData().regions.first().geometry, QList<QPointF>{QPointF(0, 0)});
    QCOMPARE(module->templateData().regions.last().geometry, QList<QPointF>{QPointF(2000, 1500)});
    QVERIFY(module->isProjectModified());

    QSignalSpy requests(module.get(), &BildanalyseModul::requestRadionicAutoPointsCapture);
    answers.answer([](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_wholeImage"))->click();
        if (!DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Radionik: Kamera öffnen")))
            dialog->reject();
    });
    module->form()->pushButton_autoPoints->click();
    QCOMPARE(requests.size(), 1);
    // Argument 1 tells that the whole picture was chosen, and argument 2 carries the picture's own
    // size, not that of the view.
    QCOMPARE(requests.at(0).at(1).toBool(), true);
    QCOMPARE(requests.at(0).at(2).toSize(), QSize(2400, 1800));
    QCOMPARE(requests.at(0).at(3).toInt(), 12);
    // The request alone adds no regions; the 20 grid points stay as they were.
    QCOMPARE(module->templateData().regions.size(), 20);
}

QIVO_TEST_MAIN(TestEditorScene)
#include "tst_editorscene.moc"
