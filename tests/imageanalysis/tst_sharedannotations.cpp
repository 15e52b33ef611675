// Shared labels of the template editor: made from the current region, assigned and released in
// the side panel, dragged on the picture; every change makes the template ask before it is
// replaced.
#include "TestMain.h"

#include "ScriptedPrompts.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QPushButton>

#include <memory>

namespace {

QByteArray pictureData(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(100, 120, 110));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A 1200 x 1200 picture (s = 1): regions 0 and 1 share label 1 ("Verdauung"), region 2 has its
// own "direct" label in a cloud.
std::unique_ptr<BildanalyseModul> openSharedEditor()
{
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    RadbildData &data = module->templateData();
    data.imageData = pictureData(1200, 1200);
    for (const QPointF at : {QPointF(200, 300), QPointF(400, 700), QPointF(800, 500)}) {
        RegionData region;
        region.geometry = {at};
        region.label = QStringLiteral("eigen");
        region.labelPos = at + QPointF(30, -30);
        data.regions.append(region);
    }
    data.regions[0].sharedAnnotationId = 1;
    data.regions[1].sharedAnnotationId = 1;
    RegionData &direct = data.regions[2];
    direct.label = QStringLiteral("Herz");
    direct.annotationStyle = QStringLiteral("direct");
    direct.annotationShape = QStringLiteral("cloud");
    direct.fontSize = 40;
    SharedAnnotation shared;
    shared.id = 1;
    shared.label = QStringLiteral("Verdauung");
    shared.labelPos = QPointF(600, 200);
    data.sharedAnnotations = {shared};
    data.nextSharedAnnotationId = 2;
    module->rebuildEditorScene();
    return module;
}

// The label texts drawn in the editor scene.
QStringList drawnLabels(const BildanalyseModul &module)
{
    QStringList texts;
    for (QGraphicsItem *item : module.editorGraphicsScene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            texts.append(text->toPlainText());
    }
    texts.sort();
    return texts;
}

QGraphicsTextItem *labelItem(const BildanalyseModul &module, int key, int value)
{
    for (QGraphicsItem *item : module.editorGraphicsScene()->items()) {
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->data(key).toInt() == value)
            return text;
    }
    return nullptr;
}

// The region becomes the side panel's current one, with the shared-label section switched on.
void selectRegion(BildanalyseModul &module, int regionIndex)
{
    module.showInspectorForRegion(regionIndex);
    module.form()->groupBox_inspectorGeteilte->setChecked(true);
    module.updateInspectorEnabledState();
}

void chooseShared(BildanalyseModul &module, int id)
{
    QComboBox *combo = module.form()->comboBox_inspectorSharedAnnotation;
    combo->setCurrentIndex(combo->findData(id));
}

} // namespace

class TestSharedAnnotations : public QObject
{
    Q_OBJECT

private slots:
    void newSharedLabelCopiesTheRegion();
    void newSharedLabelTakesAFreeId();
    void releaseAndAssign();
    void everyChangeMarksTheTemplate_data();
    void everyChangeMarksTheTemplate();
    void draggedLabelsStoreTheirPlace();
};

// "Neu" on a "direct" cloud label of size 40 without colours: the next id, the same text, place,
// style, shape and size, unset colours; the region's own label gives way to the shared one.
void TestSharedAnnotations::newSharedLabelCopiesTheRegion()
{
    auto module = openSharedEditor();
    selectRegion(*module, 2);
    module->form()->pushButton_sharedAnnotationNeu->click();

    const RadbildData &data = module->templateData();
    QCOMPARE(data.sharedAnnotations.size(), 2);
    const SharedAnnotation &made = data.sharedAnnotations.last();
    QCOMPARE(made.id, 2);
    QCOMPARE(data.nextSharedAnnotationId, 3);
    QCOMPARE(data.regions.at(2).sharedAnnotationId, 2);
    QCOMPARE(made.label, QStringLiteral("Herz"));
    QCOMPARE(made.labelPos, QPointF(830, 470));
    QCOMPARE(made.annotationStyle, QStringLiteral("direct"));
    QCOMPARE(made.annotationShape, QStringLiteral("cloud"));
    QCOMPARE(made.fontSize, 40);
    QCOMPARE(made.lineWidth, 8);
    QVERIFY(!made.labelColor.isValid() && !made.backgroundColor.isValid() && !made.lineColor.isValid());

    QVERIFY(!labelItem(*module, 257, 2));
    QGraphicsTextItem *shared = labelItem(*module, 258, 2);
    QVERIFY(shared);
    QCOMPARE(shared->pos(), QPointF(830, 470));
    QCOMPARE(module->form()->comboBox_inspectorSharedAnnotation->findText(QStringLiteral("Herz")), 2);

    // An empty style and shape give the defaults; an empty label is listed by its id.
    module->templateData().regions[1].annotationStyle.clear();
    module->templateData().regions[1].annotationShape.clear();
    module->templateData().regions[1].label.clear();
    selectRegion(*module, 1);
    module->form()->pushButton_sharedAnnotationNeu->click();
    QCOMPARE(data.sharedAnnotations.last().id, 3);
    QCOMPARE(data.sharedAnnotations.last().annotationStyle, QStringLiteral("orthogonal"));
    QCOMPARE(data.sharedAnnotations.last().annotationShape, QStringLiteral("rectangle"));
    QVERIFY(module->form()->comboBox_inspectorSharedAnnotation->findText(QStringLiteral("Geteilt 3")) > 0);
}

// A template whose stored counter lags behind its labels (here it would give 1 again) still
// gives "Neu" an id no label has, so the regions of label 1 keep their own label.
void TestSharedAnnotations::newSharedLabelTakesAFreeId()
{
    auto module = openSharedEditor();
    RadbildData &data = module->templateData();
    SharedAnnotation four;
    four.id = 4;
    four.label = QStringLiteral("Lunge");
    data.sharedAnnotations.append(four);
    data.nextSharedAnnotationId = 1;
    module->rebuildEditorScene();
    selectRegion(*module, 2);
    module->form()->pushButton_sharedAnnotationNeu->click();

    QCOMPARE(data.sharedAnnotations.size(), 3);
    QCOMPARE(data.sharedAnnotations.last().id, 5);
    QCOMPARE(data.regions.at(2).sharedAnnotationId, 5);
    QCOMPARE(data.nextSharedAnnotationId, 6);
    QList<int> ids;
    for (const SharedAnnotation &annotation : std::as_const(data.sharedAnnotations))
        ids.append(annotation.id);
    QCOMPARE(ids, (QList<int>{1, 4, 5}));
    QCOMPARE(data.sharedAnnotations.first().label, QStringLiteral("Verdauung"));
    QVERIFY(labelItem(*module, 258, 1));
    QCOMPARE(labelItem(*module, 258, 1)->toPlainText(), QStringLiteral("Verdauung"));
}

// "Lösen" on the last member keeps the shared label in the template and the choice box but no
// longer draws it; choosing it again draws it, "Keine" brings the region's own label back.
void TestSharedAnnotations::releaseAndAssign()
{
    auto module = openSharedEditor();
    QCOMPARE(drawnLabels(*module), (QStringList{QStringLiteral("Herz"), QStringLiteral("Verdauung")}));
    for (const int member : {0, 1}) {
        selectRegion(*module, member);
        module->form()->pushButton_sharedAnnotationLoesen->click();
        QCOMPARE(module->templateData().regions.at(member).sharedAnnotationId, -1);
    }
    QCOMPARE(module->templateData().sharedAnnotations.size(), 1);
    QVERIFY(module->form()->comboBox_inspectorSharedAnnotation->findData(1) > 0);
    QCOMPARE(drawnLabels(*module),
             (QStringList{QStringLiteral("Herz"), QStringLiteral("eigen"), QStringLiteral("eigen")}));

    selectRegion(*module, 2);
    chooseShared(*module, 1);
    QCOMPARE(module->templateData().regions.at(2).sharedAnnotationId, 1);
    QCOMPARE(drawnLabels(*module),
             (QStringList{QStringLiteral("Verdauung"), QStringLiteral("eigen"), QStringLiteral("eigen")}));
    chooseShared(*module, -1);
    QCOMPARE(module->templateData().regions.at(2).sharedAnnotationId, -1);
    QVERIFY(labelItem(*module, 257, 2));

    // Without a current region nothing is made or released.
    auto bare = openSharedEditor();
    bare->onSharedAnnotationNeu();
    bare->onSharedAnnotationLoesen();
    QCOMPARE(bare->templateData().sharedAnnotations.size(), 1);
    QCOMPARE(bare->templateData().regions.at(0).sharedAnnotationId, 1);
    QVERIFY(!bare->isProjectModified());
}

void TestSharedAnnotations::everyChangeMarksTheTemplate_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"new", "assign", "release", "drag"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// A shared-label change marks the template, so that "Neue Vorlage" asks before dropping it.
void TestSharedAnnotations::everyChangeMarksTheTemplate()
{
    QFETCH(QString, change);
    auto module = openSharedEditor();
    QVERIFY(!module->isProjectModified());
    if (change == QLatin1String("new")) {
        selectRegion(*module, 2);
        module->form()->pushButton_sharedAnnotationNeu->click();
    } else if (change == QLatin1String("assign")) {
        selectRegion(*module, 2);
        chooseShared(*module, 1);
    } else if (change == QLatin1String("release")) {
        selectRegion(*module, 0);
        module->form()->pushButton_sharedAnnotationLoesen->click();
    } else {
        labelItem(*module, 258, 1)->setPos(500, 500);
    }
    QVERIFY(module->isProjectModified());

    const QList<SharedAnnotation> kept = module->templateData().sharedAnnotations;
    ScriptedPrompts prompts;
    prompts.expectMessage(QStringLiteral("Ungespeicherte Änderungen"), QMessageBox::Cancel);
    module->onProjectNew();
    QCOMPARE(module->templateData().sharedAnnotations.size(), kept.size());
}

// A shared label stops 8 inside the picture and takes its leaders along; an "orthogonal_top"
// label dragged with its corner to (100, 50) stores its line 8 below the label.
void TestSharedAnnotations::draggedLabelsStoreTheirPlace()
{
    auto module = openSharedEditor();
    QGraphicsTextItem *shared = labelItem(*module, 258, 1);
    QVERIFY(shared);
    shared->setPos(5000, -40);
    QCOMPARE(module->templateData().sharedAnnotations.first().labelPos, QPointF(1192, 8));
    QCOMPARE(shared->pos(), QPointF(1192, 8));
    QCOMPARE(labelItem(*module, 258, 1), shared);

    module->templateData().regions[2].annotationStyle = QStringLiteral("orthogonal_top");
    module->refreshEditorLabels();
    QGraphicsTextItem *top = labelItem(*module, 257, 2);
    QVERIFY(top);
    const double height = top->boundingRect().height();
    top->setPos(100, 50);
    QCOMPARE(module->templateData().regions.at(2).labelPos, QPointF(100, 50 + height + 8));
    QCOMPARE(top->pos(), QPointF(100, 50));
}

QIVO_TEST_MAIN(TestSharedAnnotations)
#include "tst_sharedannotations.moc"
