// The template editor's label placement buttons: which labels they move, the standard places of
// "Zurücksetzen", and the rotating arrangement of "Automatisch platzieren".
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGraphicsScene>
#include <QPushButton>

#include <memory>

namespace {

QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(120, 100, 90));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

RegionData pointRegion(QPointF at, const QString &label, const QString &style = QStringLiteral("orthogonal"))
{
    RegionData region;
    region.type = 0;
    region.geometry = {at};
    region.label = label;
    region.annotationStyle = style;
    region.labelPos = QPointF(50, 50);
    return region;
}

// A 1200 x 800 picture (k = 2/3): region labels in every style, two regions sharing label 1,
// a shared label without members (2) and one whose style stands at no stored place (3).
std::unique_ptr<BildanalyseModul> openPlacementEditor()
{
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    RadbildData &data = module->templateData();
    data.imageData = pictureData(1200, 800);
    data.regions = {pointRegion(QPointF(300, 200), QStringLiteral("Leber")),
                    pointRegion(QPointF(900, 200), QStringLiteral("Milz"), QStringLiteral("orthogonal_top")),
                    pointRegion(QPointF(300, 600), QStringLiteral("Niere"), QStringLiteral("direct")),
                    pointRegion(QPointF(900, 600), QStringLiteral("Herz"), QStringLiteral("free")),
                    pointRegion(QPointF(600, 400), QStringLiteral("Lunge"), QStringLiteral("centered")),
                    pointRegion(QPointF(650, 450), QStringLiteral("Magen"), QStringLiteral("legend")),
                    pointRegion(QPointF(700, 300), QString()),
                    pointRegion(QPointF(500, 100), QStringLiteral("eigen")),
                    pointRegion(QPointF(700, 700), QStringLiteral("eigen")),
                    pointRegion(QPointF(100, 400), QStringLiteral("eigen"))};
    data.regions[7].sharedAnnotationId = 1;
    data.regions[8].sharedAnnotationId = 1;
    data.regions[9].sharedAnnotationId = 3;
    SharedAnnotation shared;
    shared.id = 1;
    shared.label = QStringLiteral("Verdauung");
    shared.labelPos = QPointF(60, 60);
    SharedAnnotation lonely = shared;
    lonely.id = 2;
    lonely.label = QStringLiteral("ohne Regionen");
    SharedAnnotation unplaced = shared;
    unplaced.id = 3;
    unplaced.label = QStringLiteral("Legende");
    unplaced.annotationStyle = QStringLiteral("legend");
    data.sharedAnnotations = {shared, lonely, unplaced};
    data.nextSharedAnnotationId = 4;
    module->rebuildEditorScene();
    // The placement controls sit in the label section of the side panel.
    module->form()->groupBox_inspectorBeschriftung->setChecked(true);
    module->updateInspectorEnabledState();
    return module;
}

QList<QPointF> storedPositions(const BildanalyseModul &module)
{
    QList<QPointF> positions;
    for (const RegionData &region : module.templateData().regions)
        positions.append(region.labelPos);
    for (const SharedAnnotation &annotation : module.templateData().sharedAnnotations)
        positions.append(annotation.labelPos);
    return positions;
}

bool fuzzyEqual(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

} // namespace

class TestLabelPlacement : public QObject
{
    Q_OBJECT

private slots:
    void movableLabelsAreCollected();
    void resetPutsLabelsBesideTheirRegions();
    void autoLayoutRotatesAndRepeatsAfterEightClicks();
    void nothingMovableChangesNothing();
};

// Region labels of the positioned styles in index order, then one record per shared label with
// members, anchored at the mean of its members; the members contribute no label of their own.
void TestLabelPlacement::movableLabelsAreCollected()
{
    auto module = openPlacementEditor();
    const QList<EditorLabelLayoutRecord> records = module->collectEditorLabelLayoutItems();
    QList<int> ids;
    for (const EditorLabelLayoutRecord &record : records)
        ids.append(record.id);
    QCOMPARE(ids, (QList<int>{0, 1, 2, 3, -1}));
    QCOMPARE(records.last().anchor, QPointF(600, 400));
    QCOMPARE(records.last().annotationStyle, QStringLiteral("orthogonal"));
    QCOMPARE(records.first().anchor, QPointF(300, 200));
    // Gap at k = 2/3: max(1, round(2)) + 4.
    QVERIFY(qFuzzyCompare(records.first().gap, 2.0 + 4.0));
    for (const EditorLabelLayoutRecord &record : records) {
        // The box holds the text and its shape margin of round(4) on each side.
        QVERIFY(record.boxSize.height() >= record.textHeight + 8.0 - 1e-9);
        QVERIFY(record.textHeight > 0.0);
    }

    // Without regions, or without a scene, nothing is collected.
    module->templateData().regions.clear();
    QVERIFY(module->collectEditorLabelLayoutItems().isEmpty());
    BildanalyseModul bare(0, nullptr);
    QVERIFY(bare.computeEditorLabelAutoLayout().isEmpty());
}

// On 1200 x 800 a region label goes 12 right of and 6.67 above its centre ("orthogonal_top"
// stores its line position below the box), a shared label 40 right of and 26.67 above its first
// member; other labels keep their places. The variant starts again at 0.
void TestLabelPlacement::resetPutsLabelsBesideTheirRegions()
{
    auto module = openPlacementEditor();
    module->form()->pushButton_editorLabelAutoLayout->click();
    QCOMPARE(module->editorLabelLayoutVariant(), 1);
    const QList<EditorLabelLayoutRecord> records = module->collectEditorLabelLayoutItems();
    const QList<QPointF> before = storedPositions(*module);
    module->showInspectorForRegion(0);

    module->form()->pushButton_editorLabelResetPositions->click();
    const RadbildData &data = module->templateData();
    const double up = 10.0 * 2.0 / 3.0;
    QVERIFY(fuzzyEqual(data.regions.at(0).labelPos, QPointF(312, 200 - up)));
    // The side pane follows the current region's label.
    QCOMPARE(module->form()->lineEdit_inspectorLabelPos->text(), QStringLiteral("312.0, 193.3"));
    QVERIFY(fuzzyEqual(data.regions.at(1).labelPos, QPointF(912, 200 - up + records.at(1).textHeight + 8)));
    QVERIFY(fuzzyEqual(data.regions.at(2).labelPos, QPointF(312, 600 - up)));
    QVERIFY(fuzzyEqual(data.regions.at(3).labelPos, QPointF(912, 600 - up)));
    QVERIFY(fuzzyEqual(data.sharedAnnotations.at(0).labelPos, QPointF(540, 100 - 40.0 * 2.0 / 3.0)));
    for (const int untouched : {4, 5, 6, 7, 8, 9})
        QCOMPARE(data.regions.at(untouched).labelPos, before.at(untouched));
    QCOMPARE(data.sharedAnnotations.at(1).labelPos, QPointF(60, 60));
    QCOMPARE(data.sharedAnnotations.at(2).labelPos, QPointF(60, 60));
    QCOMPARE(module->editorLabelLayoutVariant(), 0);
    QVERIFY(module->isProjectModified());
}

// Every click places the movable labels inside the picture shrunk by 16/3 and turns the
// arrangement by another 45 degrees; the ninth click repeats the first. The factor "Nach außen"
// is read from the spin box at each click.
void TestLabelPlacement::autoLayoutRotatesAndRepeatsAfterEightClicks()
{
    auto module = openPlacementEditor();
    const QList<EditorLabelLayoutRecord> records = module->collectEditorLabelLayoutItems();
    QPushButton *button = module->form()->pushButton_editorLabelAutoLayout;
    QList<QList<QPointF>> clicks;
    for (int click = 0; click < 9; ++click) {
        button->click();
        clicks.append(storedPositions(*module));
        QCOMPARE(module->editorLabelLayoutVariant(), (click + 1) % 8);
    }
    QVERIFY(module->isProjectModified());
    QCOMPARE(clicks.at(8), clicks.at(0));
    QVERIFY(clicks.at(1) != clicks.at(0) || clicks.at(2) != clicks.at(0));

    const double m = 16.0 / 3.0;
    const QRectF bounds = QRectF(0, 0, 1200, 800).adjusted(m, m, -m, -m);
    for (const EditorLabelLayoutRecord &record : records) {
        QPointF stored = record.id >= 0 ? module->templateData().regions.at(record.id).labelPos
                                        : module->templateData().sharedAnnotations.at(-record.id - 1).labelPos;
        if (record.annotationStyle == QLatin1String("orthogonal_top"))
            stored.ry() -= record.textHeight + 8;
        const QRectF box(stored, record.boxSize);
        QVERIFY2(bounds.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(box), qPrintable(QString::number(record.id)));
    }
    // Members and labels of other styles stay where they were.
    for (const int untouched : {4, 5, 6, 7, 8, 9})
        QCOMPARE(module->templateData().regions.at(untouched).labelPos, QPointF(50, 50));
    QCOMPARE(module->templateData().sharedAnnotations.at(1).labelPos, QPointF(60, 60));

    // A larger factor pushes the labels further out: the same variant now places differently.
    const QList<QPointF> atDefault = clicks.at(8);
    module->form()->doubleSpinBox_editorLabelAutoLayoutOutward->setValue(4.0);
    QCOMPARE(module->editorLabelOutwardFactor(), 4.0);
    for (int click = 0; click < 8; ++click)
        button->click();
    QVERIFY(storedPositions(*module) != atDefault);
}

// Labels that all stand at no stored place: both buttons leave positions, variant and modified
// flag alone; in the analysis view the buttons do nothing at all.
void TestLabelPlacement::nothingMovableChangesNothing()
{
    auto module = openPlacementEditor();
    module->form()->pushButton_editorLabelAutoLayout->click();
    QCOMPARE(module->editorLabelLayoutVariant(), 1);

    auto fresh = std::make_unique<BildanalyseModul>(0, nullptr);
    fresh->templateData() = module->templateData();
    for (RegionData &region : fresh->templateData().regions)
        region.annotationStyle = QStringLiteral("centered");
    fresh->templateData().sharedAnnotations[0].annotationStyle = QStringLiteral("none");
    fresh->rebuildEditorScene();
    fresh->form()->groupBox_inspectorBeschriftung->setChecked(true);
    fresh->updateInspectorEnabledState();
    const QList<QPointF> before = storedPositions(*fresh);
    fresh->form()->pushButton_editorLabelAutoLayout->click();
    fresh->form()->pushButton_editorLabelResetPositions->click();
    QCOMPARE(storedPositions(*fresh), before);
    QCOMPARE(fresh->editorLabelLayoutVariant(), 0);
    QVERIFY(!fresh->isProjectModified());

    // The variant of a module stays too when its labels become unmovable.
    for (RegionData &region : module->templateData().regions)
        region.label.clear();
    module->templateData().sharedAnnotations[0].label.clear();
    module->form()->pushButton_editorLabelAutoLayout->click();
    module->form()->pushButton_editorLabelResetPositions->click();
    QCOMPARE(module->editorLabelLayoutVariant(), 1);

    auto analysis = openPlacementEditor();
    analysis->setActiveView(1);
    QCOMPARE(analysis->activeView(), 1);
    const QList<QPointF> unplaced = storedPositions(*analysis);
    analysis->onEditorLabelAutoLayoutPositions();
    analysis->onEditorLabelResetPositions();
    QCOMPARE(storedPositions(*analysis), unplaced);
    QCOMPARE(analysis->editorLabelLayoutVariant(), 0);
}

QIVO_TEST_MAIN(TestLabelPlacement)
#include "tst_labelplacement.moc"
