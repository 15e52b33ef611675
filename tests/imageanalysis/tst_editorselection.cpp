// The template editor's selection: the rubber band and the regions it marks, the regions
// table's context menu with the shape items kept at their region's index, region groups and
// the unsaved-changes question they cause, and the region inspector's fields.
#include "LegibilityCheck.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/AppTheme.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

// Returns the picture as base64 text of a PNG, the form in which the template data takes it. Both
// the editor tests and the analysis test use it.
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

// Type 0 is a point with one position, type 1 a segment. A segment with two points is allowed here
// and serves as the case without a shape.
RegionData region(int type, const QList<QPointF> &points, const QString &label)
{
    RegionData r;
    r.type = type;
    r.geometry = points;
    r.label = label;
    // No label drawn, so presses on empty space start a rubber band wherever they are.
    r.annotationStyle = QStringLiteral("none");
    return r;
}

// Puts the single position into the list that region() expects, so points share its style without
// a label.
RegionData point(QPointF at, const QString &label)
{
    return region(0, {at}, label);
}

// The module in its editor view at 100 % on a 600 x 400 picture, so one view pixel is one
// scene unit and the whole picture is in sight.
std::unique_ptr<BildanalyseModul> openEditor(const QList<RegionData> &regions)
{
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    module->resize(1400, 900);
    module->show();
    // The view needs its final size before scene points can be turned into pixels. A null result
    // is caught by the QVERIFY(module) in the calling test.
    if (!QTest::qWaitForWindowExposed(module.get()))
        return nullptr;
    module->templateData().imageData = pictureData(600, 400);
    module->templateData().regions = regions;
    module->rebuildEditorScene();
    // With one pixel per scene unit, tests may use pixel distances as scene distances; a drag by
    // (20, 10) pixels moves a region by exactly (20, 10).
    module->onEditorZoomChanged(100);
    module->form()->graphicsView_editor->centerOn(300, 200);
    return module;
}

QWidget *viewport(BildanalyseModul &module)
{
    return module.form()->graphicsView_editor->viewport();
}

QPoint viewPos(BildanalyseModul &module, QPointF scenePos)
{
    return module.form()->graphicsView_editor->mapFromScene(scenePos);
}

// A hand-tool drag over empty space from one scene corner to the other.
void band(BildanalyseModul &module, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {})
{
    // The modifiers go with the press and the release; QTest::mouseMove has no parameter for them.
    QTest::mousePress(viewport(module), Qt::LeftButton, modifiers, viewPos(module, from));
    // The stop halfway makes the drag arrive as a growing band instead of a single jump.
    QTest::mouseMove(viewport(module), viewPos(module, (from + to) / 2));
    QTest::mouseMove(viewport(module), viewPos(module, to));
    QTest::mouseRelease(viewport(module), Qt::LeftButton, modifiers, viewPos(module, to));
}

// Opens the regions table's menu on a row (-1: below the rows), records each entry's enabled
// state and triggers the entry `choose` (empty: closes the menu).
QMap<QString, bool> tableMenu(BildanalyseModul &module, int row, const QString &choose)
{
    QMap<QString, bool> enabled;
    QTableWidget *table = module.form()->tableWidget_regions;
    // The menu is modal, so the call that opens it does not return until it closes. The timer is
    // started first and fires inside the menu's own event loop; the captured map is still alive
    // then, because this function is waiting.
    QTimer::singleShot(0, &module, [&enabled, choose] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // If no menu is open, the map stays empty and the caller's comparisons fail.
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            enabled.insert(action->text(), action->isEnabled());
            if (action->text() == choose)
                chosen = action;
        }
        // A disabled entry is not triggered, as a user could not choose it either.
        if (chosen && chosen->isEnabled())
            chosen->trigger();
        // Closing ends the modal loop; without it the call below would not return.
        menu->close();
    });
    // Both positions are in the table's viewport coordinates. The large y lies below the last row,
    // where there is no item.
    const QPoint at = row >= 0 ? table->visualItemRect(table->item(row, 1)).center() : QPoint(5, 100000);
    module.onRegionsTableContextMenu(at);
    return enabled;
}

// Every shape item sits at its region's index and carries that index; a region without a
// drawable shape has none.
void verifyItemsAligned(BildanalyseModul &module)
{
    // The checks return from this helper only, so after a failure the calling test runs on, though
    // it counts as failed.
    const QList<RegionData> &regions = module.templateData().regions;
    const QList<QGraphicsItem *> &items = module.editorRegionShapeItems();
    QCOMPARE(items.size(), regions.size());
    for (int i = 0; i < regions.size(); ++i) {
        // A point has a shape in any case, a segment only from three points on. The list must hold
        // a null entry for the rest, so that indices do not shift.
        const bool drawable = regions.at(i).type == 0 || regions.at(i).geometry.size() > 2;
        QCOMPARE(items.at(i) != nullptr, drawable);
        if (!items.at(i))
            continue;
        QCOMPARE(items.at(i)->data(257).toInt(), i);
        // The index alone could be right on a wrong circle, so the position is compared with the
        // region's as well.
        if (auto *circle = dynamic_cast<QGraphicsEllipseItem *>(items.at(i)))
            QCOMPARE(circle->rect().center(), regions.at(i).geometry.first());
    }
}

// value() returns a default region for an index out of range, so a wrong index shows up as an
// unequal label and not as a crash.
QString label(BildanalyseModul &module, int index)
{
    return module.templateData().regions.value(index).label;
}

} // namespace

// Tests how a selection is made, kept and used. Bands and clicks fill the set of marked regions
// and the current region; the inspector, the table and the delete button follow from these two.
// Several tests are one long sequence in which a step starts from the selection or the row order
// left by the step before, so steps cannot be swapped. Modal menus and prompts are prepared before
// the call that opens them. Selecting must leave the template unmodified, whereas edits, moves and
// group changes must mark it.
class TestEditorSelection : public QObject
{
    Q_OBJECT

private slots:
    void rubberBandMarksRegions();
    void narrowBandDeselects();
    void regionsTableDeletesAndMoves();
    void regionsTableRowsTakeTheLargestType();
    void groupChangesMarkTemplate_data();
    void groupChangesMarkTemplate();
    void groupIdsAreNotReused();
    void inspectorFieldsAndRanges();
    void multiSelectionComparesScales_data();
    void multiSelectionComparesScales();
    void inspectorEditsApplyToMarkedRegions();
    void analysisBandFollowsSelectionMode();
};

void TestEditorSelection::rubberBandMarksRegions()
{
    // 0: a triangle whose corners all lie outside the band while its area crosses it; 1: a
    // two-point segment inside the band; 2: a point inside; 3: a point in the second band.
    auto module = openEditor({region(1, {QPointF(100, 100), QPointF(300, 100), QPointF(200, 300)}, QStringLiteral("Dreieck")),
                              region(1, {QPointF(40, 185), QPointF(130, 160)}, QStringLiteral("Strich")),
                              point(QPointF(60, 170), QStringLiteral("Innen")),
                              point(QPointF(450, 300), QStringLiteral("Weit"))});
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();

    // The triangle's left edge passes x = 125 at y = 150, so its area reaches into the band, which
    // ends at x = 140. The band starts clear of all shapes, since a press on a shape would drag
    // that region.
    band(*module, QPointF(20, 150), QPointF(140, 190));
    // Region 1 lies wholly inside the band but has no shape, so it is not marked.
    QCOMPARE(module->editorMultiSelection(), QSet<int>({0, 2}));
    QCOMPARE(module->editorMultiSelectionHighlights().size(), 2);
    // The lowest marked index becomes the current region.
    QCOMPARE(module->currentEditorRegion(), 0);
    QVERIFY(form->label_inspectorHint->isVisible());
    QCOMPARE(form->label_inspectorHint->text(), QStringLiteral("2 Regionen markiert – Änderungen gelten für alle."));
    QCOMPARE(form->pushButton_regionDelete->text(), QStringLiteral("2 Regionen löschen"));
    // Marking is not a change to the template.
    QVERIFY(!module->isProjectModified());

    // A second band with Control adds its region to the marked set.
    band(*module, QPointF(430, 280), QPointF(470, 320), Qt::ControlModifier);
    QCOMPARE(module->editorMultiSelection(), QSet<int>({0, 2, 3}));
    QCOMPARE(module->editorMultiSelectionHighlights().size(), 3);
    QCOMPARE(form->label_inspectorHint->text(), QStringLiteral("3 Regionen markiert – Änderungen gelten für alle."));
    QCOMPARE(form->pushButton_regionDelete->text(), QStringLiteral("3 Regionen löschen"));

    // A band over one region marks it with the ordinary inspector texts.
    band(*module, QPointF(430, 280), QPointF(470, 320));
    QCOMPARE(module->editorMultiSelection(), QSet<int>({3}));
    QCOMPARE(module->currentEditorRegion(), 3);
    // The hint is reserved for several regions or none, so it disappears for a single one.
    QVERIFY(!form->label_inspectorHint->isVisible());
    QCOMPARE(form->pushButton_regionDelete->text(), QStringLiteral("Region löschen"));
    QVERIFY(!module->isProjectModified());
}

void TestEditorSelection::narrowBandDeselects()
{
    auto module = openEditor({point(QPointF(100, 100), QStringLiteral("A")), point(QPointF(200, 100), QStringLiteral("B")),
                              point(QPointF(110, 300), QStringLiteral("C"))});
    QVERIFY(module);
    band(*module, QPointF(50, 50), QPointF(250, 150));
    QCOMPARE(module->editorMultiSelection().size(), 2);

    // 20 x 7 scene units over region C: nothing is marked and everything is deselected.
    band(*module, QPointF(92, 297), QPointF(112, 304), Qt::ControlModifier);
    QVERIFY(module->editorMultiSelection().isEmpty());
    QVERIFY(module->editorMultiSelectionHighlights().isEmpty());
    QCOMPARE(module->currentEditorRegion(), -1);
    // State 0 goes with the hint for an empty selection.
    QCOMPARE(module->editorInspectorState(), 0);
    QCOMPARE(module->form()->label_inspectorHint->text(),
             QStringLiteral("Klicken Sie auf eine Region im Bild oder wählen Sie eine in der Liste „Regionen“."));
    QVERIFY(!module->form()->pushButton_regionDelete->isVisible());
    QVERIFY(module->form()->tableWidget_regions->selectedItems().isEmpty());
}

void TestEditorSelection::regionsTableDeletesAndMoves()
{
    auto module = openEditor({point(QPointF(100, 100), QStringLiteral("A")),
                              region(1, {QPointF(300, 50), QPointF(350, 60)}, QStringLiteral("Strich")),
                              point(QPointF(200, 300), QStringLiteral("B")), point(QPointF(400, 300), QStringLiteral("C"))});
    QVERIFY(module);
    module->form()->groupBox_inspectorRegionen->setChecked(true);
    // C at index 3 becomes current, so the deletions and moves below have an index to correct.
    module->showInspectorForRegion(3);

    // An empty choice closes the menu again, so this only reads the states. The first row cannot
    // move up.
    QMap<QString, bool> first = tableMenu(*module, 0, QString());
    QCOMPARE(first.value(QStringLiteral("Zeile löschen")), true);
    QCOMPARE(first.value(QStringLiteral("Nach oben")), false);
    QCOMPARE(first.value(QStringLiteral("Nach unten")), true);
    // Below the rows there is no region to act on, so all three entries are disabled. Comparing
    // the whole map also shows that the menu has no further entries.
    QCOMPARE(tableMenu(*module, -1, QString()),
             (QMap<QString, bool>{{QStringLiteral("Zeile löschen"), false}, {QStringLiteral("Nach oben"), false},
                                  {QStringLiteral("Nach unten"), false}}));
    QVERIFY(!module->isProjectModified());

    // Deleting a row above the current region keeps that region current.
    tableMenu(*module, 0, QStringLiteral("Zeile löschen"));
    QCOMPARE(module->templateData().regions.size(), 3);
    QCOMPARE(module->currentEditorRegion(), 2);
    QCOMPARE(label(*module, 2), QStringLiteral("C"));
    QVERIFY(module->isProjectModified());
    // The shapeless Strich has moved to index 0, so a null entry must have moved with it.
    verifyItemsAligned(*module);
    QCOMPARE(module->form()->tableWidget_regions->rowCount(), 3);
    QCOMPARE(module->form()->tableWidget_regions->item(2, 1)->text(), QStringLiteral("C"));

    // C moves above B and stays current; a click on it afterwards finds it at its new index.
    tableMenu(*module, 2, QStringLiteral("Nach oben"));
    QCOMPARE(label(*module, 1), QStringLiteral("C"));
    QCOMPARE(label(*module, 2), QStringLiteral("B"));
    QCOMPARE(module->currentEditorRegion(), 1);
    verifyItemsAligned(*module);
    // B's circle has not moved in the picture, but its stored index must now be 2; a stale one
    // would select C.
    QTest::mouseClick(viewport(*module), Qt::LeftButton, {}, viewPos(*module, QPointF(200, 300)));
    QCOMPARE(module->currentEditorRegion(), 2);
    QTest::mouseClick(viewport(*module), Qt::LeftButton, {}, viewPos(*module, QPointF(400, 300)));
    QCOMPARE(module->currentEditorRegion(), 1);

    // The shapeless segment moves down past C; deleting the current region leaves none.
    tableMenu(*module, 0, QStringLiteral("Nach unten"));
    QCOMPARE(label(*module, 0), QStringLiteral("C"));
    QCOMPARE(module->currentEditorRegion(), 0);
    verifyItemsAligned(*module);
    tableMenu(*module, 0, QStringLiteral("Zeile löschen"));
    // The next region does not take over as current, so a second delete cannot remove it unasked.
    QCOMPARE(module->currentEditorRegion(), -1);
    QVERIFY(!module->form()->lineEdit_inspectorLabel->isEnabled());
    QVERIFY(module->form()->label_inspectorHint->isVisible());
    verifyItemsAligned(*module);
}

void TestEditorSelection::groupChangesMarkTemplate_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("groupAfter");
    // The test sets the next id to 3, and the new group is given to the current region at once.
    QTest::newRow("create") << QStringLiteral("create") << 3;
    QTest::newRow("assign") << QStringLiteral("assign") << 2;
    // -1 stands for no group.
    QTest::newRow("release") << QStringLiteral("release") << -1;
    // Renaming and recolouring change the group itself; the region keeps its id 1.
    QTest::newRow("rename") << QStringLiteral("rename") << 1;
    QTest::newRow("recolour") << QStringLiteral("recolour") << 1;
    QTest::newRow("delete") << QStringLiteral("delete") << -1;
}

// Runs one group change per row through the same slots and widgets the user reaches, then checks
// that the template counts as modified and that the question about unsaved changes follows.
void TestEditorSelection::groupChangesMarkTemplate()
{
    QFETCH(QString, change);
    QFETCH(int, groupAfter);
    auto module = openEditor({point(QPointF(100, 100), QStringLiteral("A"))});
    QVERIFY(module);
    RadbildData &data = module->templateData();
    data.groups = {RegionGroup{1, QStringLiteral("Kopf"), QColor(0, 120, 215)},
                   RegionGroup{2, QStringLiteral("Bauch"), QColor(220, 80, 50)}};
    // Ids 1 and 2 are taken by hand above, so the counter has to be set past them.
    data.nextGroupId = 3;
    data.regions[0].groupId = 1;
    // Groups and membership were written straight into the data; this call brings the inspector's
    // box up to date.
    module->showInspectorForRegion(0);
    QComboBox *box = module->form()->comboBox_inspectorGruppe;
    // One entry for no group, then the two groups.
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentData().toInt(), 1);
    QVERIFY(!module->isProjectModified());

    ScriptedPrompts prompts;
    if (change == QLatin1String("create")) {
        // The spaces around the name test that it is trimmed before it is stored.
        prompts.expectInput(QStringLiteral("  Beine "), true, QStringLiteral("Gruppenname:"));
        module->onGruppeNeuClicked();
        QCOMPARE(data.groups.last().name, QStringLiteral("Beine"));
        // The colour depends on the number of groups already there; the third group gets this one.
        QCOMPARE(data.groups.last().color, QColor(40, 160, 80));
        QCOMPARE(box->currentData().toInt(), 3);
    } else if (change == QLatin1String("assign")) {
        // The entry is looked up by the group's id, which it carries as its data, not by its
        // position.
        box->setCurrentIndex(box->findData(2));
    } else if (change == QLatin1String("release")) {
        // Entry 0 means no group.
        box->setCurrentIndex(0);
    } else if (change == QLatin1String("rename")) {
        prompts.expectInput(QStringLiteral("Stirn"), true, QStringLiteral("Neuer Name:"));
        module->onGruppeUmbenennenClicked();
        QCOMPARE(data.groups.first().name, QStringLiteral("Stirn"));
    } else if (change == QLatin1String("recolour")) {
        prompts.expectInput(QColor(10, 20, 30), true, QStringLiteral("Gruppenfarbe wählen"));
        module->onGruppeFarbeClicked();
        QCOMPARE(data.groups.first().color, QColor(10, 20, 30));
    } else {
        // Deleting asks first, because it also takes the group away from its regions.
        prompts.expectMessage(QStringLiteral("Alle zugewiesenen Regionen werden aus der Gruppe entfernt."),
                              QMessageBox::Yes);
        module->onGruppeLoeschenClicked();
        QCOMPARE(data.groups.size(), 1);
        // The group box must return to the entry for no group along with the region.
        QCOMPARE(box->currentIndex(), 0);
    }
    QCOMPARE(data.regions.first().groupId, groupAfter);
    QVERIFY(module->isProjectModified());

    // "Neue Vorlage" now asks before it drops the change.
    prompts.expectMessage(QStringLiteral("Ungespeicherte Änderungen"), QMessageBox::Cancel);
    // The answer is Cancel, so the region has to survive. No prompt may be left over, which shows
    // that the question was really asked.
    module->onProjectNew();
    QCOMPARE(prompts.pending(), 0);
    QCOMPARE(data.regions.size(), 1);
}

void TestEditorSelection::groupIdsAreNotReused()
{
    auto module = openEditor({point(QPointF(100, 100), QStringLiteral("A")), point(QPointF(200, 100), QStringLiteral("B"))});
    QVERIFY(module);
    module->showInspectorForRegion(0);
    ScriptedPrompts prompts;
    // The answers are used in the order they are queued, one for each of the two calls below.
    prompts.expectInput(QStringLiteral("Eins")).expectInput(QStringLiteral("Zwei"));
    module->onGruppeNeuClicked();
    module->onGruppeNeuClicked();
    // The region was first given Eins and then Zwei, so it ends with id 2.
    QCOMPARE(module->templateData().regions.first().groupId, 2);

    prompts.expectMessage(QStringLiteral("Gruppe löschen?"), QMessageBox::No);
    // The group deleted is the one of the current region; with No as the answer both groups stay.
    module->onGruppeLoeschenClicked();
    QCOMPARE(module->templateData().groups.size(), 2);
    prompts.expectMessage(QStringLiteral("Gruppe löschen?"), QMessageBox::Yes);
    module->onGruppeLoeschenClicked();
    // Deleting must clear the id in the region, or it would point to a group that no longer
    // exists.
    QCOMPARE(module->templateData().regions.first().groupId, -1);

    // A blank name creates nothing; the next group gets id 3 and the colour of the reduced count.
    prompts.expectInput(QStringLiteral("   ")).expectInput(QStringLiteral("Drei"));
    module->onGruppeNeuClicked();
    // The blank name also uses up no id, as the next group still gets 3.
    QCOMPARE(module->templateData().groups.size(), 1);
    module->onGruppeNeuClicked();
    // Taking the highest remaining id plus one would give 2 again, the id of the deleted group.
    QCOMPARE(module->templateData().groups.last().id, 3);
    // One group is left, so the new one gets the second colour although its id is 3.
    QCOMPARE(module->templateData().groups.last().color, QColor(220, 80, 50));
    QCOMPARE(module->templateData().regions.first().groupId, 3);
    // A new group goes to the current region alone.
    QCOMPARE(module->templateData().regions.last().groupId, -1);
}

void TestEditorSelection::inspectorFieldsAndRanges()
{
    RegionData big = point(QPointF(100, 100), QStringLiteral("Groß"));
    // Lies above the box's maximum of 72, as a file could contain it.
    big.fontSize = 100;
    big.labelPos = QPointF(12.34, 56.78);
    big.annotationStyle = QStringLiteral("legend");
    big.annotationShape = QStringLiteral("hexagon");
    big.lineColor = QColor(1, 2, 3);
    auto module = openEditor({big, region(1, {QPointF(300, 100), QPointF(400, 100), QPointF(350, 200)}, QStringLiteral("S"))});
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    // The sections are opened first, since fields in a closed section are not visible and the
    // visibility checks below would fail.
    form->groupBox_inspectorBeschriftung->setChecked(true);
    form->toolButton_editorInspectorBerechnung->setChecked(true);
    form->groupBox_inspectorBerechnung->setChecked(true);

    module->showInspectorForRegion(0);
    QCOMPARE(form->spinBox_inspectorFontSize->minimum(), 6);
    QCOMPARE(form->spinBox_inspectorFontSize->maximum(), 72);
    // The box can only show 72, while the region still holds 100 until the first edit.
    QCOMPARE(form->spinBox_inspectorFontSize->value(), 72);
    QCOMPARE(form->label_inspectorTypValue->text(), QStringLiteral("Punkt"));
    // The position is shown with one decimal: 12.34 becomes 12.3 and 56.78 becomes 56.8.
    QCOMPARE(form->lineEdit_inspectorLabelPos->text(), QStringLiteral("12.3, 56.8"));
    QCOMPARE(form->comboBox_inspectorAnnotation->currentIndex(), 3);
    QCOMPARE(form->comboBox_inspectorShape->currentIndex(), 6);
    QVERIFY(form->pushButton_inspectorLineColor->styleSheet().contains(QLatin1String("#010203")));
    // No label colour was set, so the button shows the default.
    QVERIFY(form->pushButton_inspectorLabelColor->styleSheet().contains(QLatin1String("#24292f")));
    QVERIFY(form->spinBox_inspectorAmplifier->isVisible());
    // Opacity applies to the filled area of a segment, so it is locked for a point.
    QVERIFY(!form->spinBox_inspectorOpacity->isEnabled());
    // Filling the fields sends change signals too; they must not count as edits.
    QVERIFY(!module->isProjectModified());

    // An edit stores the font size clamped to the box's range.
    form->lineEdit_inspectorLabel->setText(QStringLiteral("Stirn"));
    QCOMPARE(module->templateData().regions.first().label, QStringLiteral("Stirn"));
    // The edit of the label writes the other fields along with it, so the stored 100 becomes 72
    // here.
    QCOMPARE(module->templateData().regions.first().fontSize, 72);
    QCOMPARE(form->tableWidget_regions->item(0, 1)->text(), QStringLiteral("Stirn"));
    QVERIFY(module->isProjectModified());
    // The spin box itself raises 3 to its minimum of 6 before the value reaches the region.
    form->spinBox_inspectorFontSize->setValue(3);
    QCOMPARE(module->templateData().regions.first().fontSize, 6);

    module->showInspectorForRegion(1);
    QCOMPARE(form->label_inspectorTypValue->text(), QStringLiteral("Segment"));
    QVERIFY(form->spinBox_inspectorOpacity->isEnabled());
    // The same field is open for the segment, and the value goes to region 1, the current one.
    form->spinBox_inspectorOpacity->setValue(80);
    QCOMPARE(module->templateData().regions.at(1).opacity, 80);

    // Collapsing the label section hides its fields.
    form->groupBox_inspectorBeschriftung->setChecked(false);
    QVERIFY(!form->lineEdit_inspectorLabel->isVisible());
}

void TestEditorSelection::multiSelectionComparesScales_data()
{
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("differs");
    QTest::newRow("equal") << 50.0 << 50.0 << false;
    // The rows fit the rule of qFuzzyCompare: the difference times 10^12 must not exceed the
    // smaller value. Here 10^-11 * 10^12 = 10, which is below 50.
    QTest::newRow("within twelve digits") << 50.0 << 50.00000000001 << false;
    // Now 10^-10 * 10^12 = 100 exceeds 50, so the values count as different.
    QTest::newRow("beyond twelve digits") << 50.0 << 50.0000000001 << true;
    // Against zero the smaller value is 0, so the slightest difference counts.
    QTest::newRow("zero against tiny") << 0.0 << 0.0000001 << true;
    QTest::newRow("zero against zero") << 0.0 << 0.0 << false;
}

void TestEditorSelection::multiSelectionComparesScales()
{
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(bool, differs);
    RegionData a = point(QPointF(100, 100), QStringLiteral("A"));
    RegionData b = point(QPointF(150, 100), QStringLiteral("B"));
    // Minimum and maximum get the same value, so one row tests both fields.
    a.scaleMin = a.scaleMax = first;
    b.scaleMin = b.scaleMax = second;
    auto module = openEditor({a, b});
    QVERIFY(module);
    band(*module, QPointF(50, 50), QPointF(200, 150));
    QCOMPARE(module->editorMultiSelection().size(), 2);
    // Differing values are announced by the tool tip; an empty one means that the selection
    // agrees.
    const QString expected = differs ? QStringLiteral("Verschiedene Werte in der Auswahl") : QString();
    QCOMPARE(module->form()->doubleSpinBox_inspectorScaleMin->toolTip(), expected);
    QCOMPARE(module->form()->doubleSpinBox_inspectorScaleMax->toolTip(), expected);
    // The font sizes are equal in all rows, so this field must not be reported along with the
    // scales.
    QCOMPARE(module->form()->spinBox_inspectorFontSize->toolTip(), QString());
}

void TestEditorSelection::inspectorEditsApplyToMarkedRegions()
{
    RegionData a = point(QPointF(100, 100), QStringLiteral("A"));
    RegionData b = point(QPointF(150, 100), QStringLiteral("B"));
    RegionData c = point(QPointF(200, 100), QStringLiteral("C"));
    // A and C keep the style "none" from the helper, so the marked regions disagree in style; the
    // line width of C makes them disagree there too.
    b.annotationStyle = QStringLiteral("direct");
    c.lineWidth = 3;
    auto module = openEditor({a, b, c, point(QPointF(400, 300), QStringLiteral("D"))});
    QVERIFY(module);
    Ui::BildanalyseModul *form = module->form();
    band(*module, QPointF(50, 50), QPointF(250, 150));
    QCOMPARE(module->currentEditorRegion(), 0);
    // No entry is chosen while the styles differ.
    QCOMPARE(form->comboBox_inspectorAnnotation->currentIndex(), -1);
    QCOMPARE(form->spinBox_inspectorLineWidth->toolTip(), QStringLiteral("Verschiedene Werte in der Auswahl"));

    // The label stays the current region's own; the other fields go to every marked region.
    form->lineEdit_inspectorLabel->setText(QStringLiteral("Neu"));
    form->spinBox_inspectorLineWidth->setValue(12);
    // A reference to the live list, so the checks below see each later change without fetching it
    // again.
    const QList<RegionData> &regions = module->templateData().regions;
    QCOMPARE(regions.at(0).label, QStringLiteral("Neu"));
    QCOMPARE(regions.at(1).label, QStringLiteral("B"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(regions.at(i).lineWidth, 12);
        // B had "direct" before. The edit writes the style along with the line width, so
        // afterwards all three marked regions have the same one.
        QCOMPARE(regions.at(i).annotationStyle, QStringLiteral("none"));
    }
    // D is not marked and keeps the default width of 8.
    QCOMPARE(regions.at(3).lineWidth, 8);

    // A colour goes to every marked region, and the button shows it.
    ScriptedPrompts prompts;
    prompts.expectInput(QColor(200, 10, 10), true, QStringLiteral("Hintergrundfarbe"));
    module->onInspectorBackgroundColorClicked();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(regions.at(i).backgroundColor, QColor(200, 10, 10));
    // An invalid colour means that none was set, so D was left alone.
    QVERIFY(!regions.at(3).backgroundColor.isValid());
    // 200, 10, 10 in hexadecimal is c8, 0a, 0a.
    QVERIFY(form->pushButton_inspectorBackgroundColor->styleSheet().contains(QLatin1String("#c80a0a")));

    // A plain press on a marked region drags all three; the highlight follows.
    const QPoint at = viewPos(*module, QPointF(150, 100));
    // Without Control an ordinary click would narrow the selection to one region; a press that
    // turns into a drag on a marked region must keep all of them.
    QTest::mousePress(viewport(*module), Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport(*module), at + QPoint(20, 10));
    QTest::mouseRelease(viewport(*module), Qt::LeftButton, {}, at + QPoint(20, 10));
    // All marked regions move by the same (20, 10), and D, checked below, stays where it is.
    QCOMPARE(regions.at(0).geometry.first(), QPointF(120, 110));
    QCOMPARE(regions.at(2).geometry.first(), QPointF(220, 110));
    QCOMPARE(regions.at(3).geometry.first(), QPointF(400, 300));
    QList<QPointF> centres;
    // The highlights are separate items from the shapes, so they have to be moved as well.
    for (QGraphicsItem *highlight : module->editorMultiSelectionHighlights())
        centres.append(highlight->sceneBoundingRect().center());
    // The marked regions form a QSet, which has no fixed order, so the centres are sorted by x
    // before the comparison.
    std::sort(centres.begin(), centres.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    QCOMPARE(centres, (QList<QPointF>{QPointF(120, 110), QPointF(170, 110), QPointF(220, 110)}));

    // Delete removes all marked regions.
    form->pushButton_regionDelete->click();
    QCOMPARE(regions.size(), 1);
    QCOMPARE(regions.first().label, QStringLiteral("D"));
    // The indices in the set would no longer fit the shortened list, so the selection must be
    // empty after deleting.
    QVERIFY(module->editorMultiSelection().isEmpty());
}

// Bands mean different things in the two selection modes, and the mode follows the number of
// selected regions. The steps therefore form one chain: the set checked after each drag is the
// starting point of the next.
void TestEditorSelection::analysisBandFollowsSelectionMode()
{
    // 1 as the first argument opens the analysis view, which has its own scene, zoom and
    // selection.
    BildanalyseModul module(1, nullptr);
    module.resize(1400, 900);
    module.show();
    QVERIFY(QTest::qWaitForWindowExposed(&module));
    module.templateData().imageData = pictureData(600, 400);
    module.templateData().regions = {point(QPointF(100, 100), QStringLiteral("A")),
                                     point(QPointF(200, 100), QStringLiteral("B")),
                                     point(QPointF(400, 300), QStringLiteral("C"))};
    module.rebuildAnalyseScene();
    QGraphicsView *view = module.form()->graphicsView_analyse;
    module.onAnalyseZoomChanged(100);
    view->centerOn(300, 200);
    // Like band() but for the analysis view, with one move straight to the end point.
    const auto drag = [view](QPointF from, QPointF to, Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, view->mapFromScene(from));
        QTest::mouseMove(view->viewport(), view->mapFromScene(to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, view->mapFromScene(to));
    };

    // Single selection: a band takes its regions; with two selected the mode is "several".
    drag(QPointF(50, 50), QPointF(250, 150), {});
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({0, 1}));
    // As in the editor, the lowest selected index becomes current.
    QCOMPARE(module.currentAnalyseRegion(), 0);
    QVERIFY(module.form()->groupBox_analyseRegionen->isChecked());
    // "Several": a Control band removes; single: a Control band adds.
    drag(QPointF(150, 50), QPointF(250, 150), Qt::ControlModifier);
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({0}));
    // The band encloses C alone. Adding it makes two selected regions again.
    drag(QPointF(350, 250), QPointF(450, 350), Qt::ControlModifier);
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({0, 2}));
    // "Several": a plain band adds; with every region selected a plain band replaces.
    drag(QPointF(150, 50), QPointF(250, 150), {});
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({0, 1, 2}));
    drag(QPointF(350, 250), QPointF(450, 350), {});
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({2}));
    QCOMPARE(module.currentAnalyseRegion(), 2);
    // Back to single: a click on empty space empties the selection, a Control click keeps it.
    drag(QPointF(500, 50), QPointF(502, 52), Qt::ControlModifier);
    QCOMPARE(module.selectedAnalyseRegions(), QSet<int>({2}));
    drag(QPointF(500, 50), QPointF(502, 52), {});
    QVERIFY(module.selectedAnalyseRegions().isEmpty());
    // An empty selection has no current region either.
    QCOMPARE(module.currentAnalyseRegion(), -1);
}

// At the largest type every row of the regions table shows its kind and its label whole within
// the items' padding.
void TestEditorSelection::regionsTableRowsTakeTheLargestType()
{
    applyAppTypography(qApp, 1.5);
    // The typography belongs to the whole application. The guard resets it even when a failed
    // check leaves the test early, so later tests are not run at 1.5. The module is declared after
    // the guard and is therefore destroyed first.
    const auto restore = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
    auto module = openEditor({region(1, {{20, 20}, {120, 20}, {120, 120}}, QStringLiteral("Leber")),
                              point({300, 200}, QStringLiteral("Magen")), point({450, 120}, QStringLiteral("Dickdarm"))});
    QVERIFY(module);
    // The module has a typography setting of its own, which is raised to the same factor.
    module->applyModuleTypography(1.5);
    module->showInspectorForRegion(0);
    module->form()->groupBox_inspectorRegionen->setChecked(true);
    QTableWidget *table = module->form()->tableWidget_regions;
    // The opened section is laid out only when events are processed, so the test waits until the
    // table has room for rows.
    QTRY_VERIFY(table->isVisible() && table->viewport()->height() > 60);
    QStringList cut;
    // The check covers the whole module, but only findings on the regions table count here. They
    // are collected first, so that a failure names all of them at once.
    for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Regionen"), module.get()))
        if (failure.objectName == QLatin1String("tableWidget_regions"))
            cut << failure.toString();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// As the test class with Q_OBJECT is defined in this .cpp file, its moc output has to be included
// below.
QIVO_TEST_MAIN(TestEditorSelection)
#include "tst_editorselection.moc"
