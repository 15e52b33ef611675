// The boxes of the database overlays in the analysis view: which regions with a drawn entry get
// one, what the box shows under the display switches, and how large it is.
#include "TestMain.h"

#include "ScriptedPrompts.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/core/DbLayerOverlayData.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGraphicsScene>

#include <memory>

namespace {

QByteArray pngBytes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 180, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

RegionData region(int type, const QList<QPointF> &points, const QString &label, double symbolSize = 25)
{
    RegionData result;
    result.type = type;
    result.geometry = points;
    result.label = label;
    result.symbolSize = symbolSize;
    return result;
}

DbLayerEntry entry(const QString &name, const QString &description, const QString &text, bool picture)
{
    DbLayerEntry result;
    result.databasePath = QStringLiteral("/daten/Kraeuter.pro");
    result.id = 7;
    result.name = name;
    result.description = description;
    result.sendText = text;
    if (picture)
        result.picture = pngBytes(80, 40);
    return result;
}

// A 1200 x 1200 picture (k = 1) in the database display mode with one drawn entry per region:
// 0 a point with a pictured entry, 1 a point without a point, 2 a segment of two points,
// 3 a hidden point, 4 an unlabelled segment whose entry has only a description, 5 a point whose
// entry has only a send text; then entries for no region.
std::unique_ptr<BildanalyseModul> openDatabaseAnalysis()
{
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    RadbildData &data = module->templateData();
    data.imageData = pngBytes(1200, 1200).toBase64();
    data.regions = {region(0, {QPointF(300, 300)}, QStringLiteral("Leber")),
                    region(0, {}, QStringLiteral("leer")),
                    region(1, {QPointF(10, 10), QPointF(50, 10)}, QStringLiteral("Strich")),
                    region(0, {QPointF(600, 600)}, QStringLiteral("versteckt")),
                    region(1, {QPointF(700, 700), QPointF(900, 700), QPointF(800, 900)}, QString(), 500),
                    region(0, {QPointF(1000, 200)}, QStringLiteral("Milz"), 0)};
    module->rebuildAnalyseScene();
    module->setDisplayMode(2, false);
    for (int i = 0; i < data.regions.size(); ++i)
        data.regions[i].symbolSize = i == 4 ? 500 : i == 5 ? 0 : 25;
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("ausblenden"), QMessageBox::Yes);
        module->hideAnalyseRegions({3});
    }
    const DbLayerEntry pictured =
        entry(QStringLiteral("Arnica - Bergwohlverleih"), QStringLiteral("Prellungen"), QString(), true);
    module->setDatabaseResults({pictured, pictured, pictured, pictured,
                                entry(QStringLiteral("  "), QStringLiteral("Calendula, Ringelblume"), QString(), false),
                                entry(QString(), QStringLiteral("  "), QStringLiteral("Sendetext"), false),
                                pictured, pictured},
                               {0, 1, 2, 3, 4, 5, 99, -1, 0});
    return module;
}

void setSwitches(BildanalyseModul &module, bool pictures, bool texts, bool merge)
{
    module.form()->checkBox_dbLayerShowEntryImages->setChecked(pictures);
    module.form()->checkBox_dbLayerShowEntryText->setChecked(texts);
    module.form()->checkBox_dbLayerMergeLabelsWithResults->setChecked(merge);
    module.syncDbLayerSettingsFromUi();
}

QList<int> overlayRegions(const QList<DbLayerOverlayData> &records)
{
    QList<int> regions;
    for (const DbLayerOverlayData &record : records)
        regions.append(record.regionIndex);
    return regions;
}

} // namespace

class TestDbOverlayBoxes : public QObject
{
    Q_OBJECT

private slots:
    void mergedBoxShowsLabelPictureAndHeadline();
    void switchesDecideWhichRegionsGetABox_data();
    void switchesDecideWhichRegionsGetABox();
};

// k = 1: text width 150, margin 4; symbol size 25 gives marker radius 25 and a picture within
// 50 x 50; 500 counts as 200 and 0 as 1. The merged label stands above a separator, and the
// callout text is the label and the keyed title two line feeds apart.
void TestDbOverlayBoxes::mergedBoxShowsLabelPictureAndHeadline()
{
    auto module = openDatabaseAnalysis();
    QCOMPARE(module->analyseGraphicsScene()->sceneRect(), QRectF(0, 0, 1200, 1200));
    setSwitches(*module, true, true, true);
    const QList<DbLayerOverlayData> records = module->collectLabelLayoutItems();
    QCOMPARE(overlayRegions(records), (QList<int>{0, 4, 5}));

    const DbLayerOverlayData &leber = records.at(0);
    QCOMPARE(leber.anchor, QPointF(300, 300));
    QCOMPARE(leber.pictureSize, 25.0);
    QCOMPARE(leber.picture.size(), QSize(50, 25));
    QCOMPARE(leber.maxTextWidth, 150.0);
    QCOMPARE(leber.innerMargin, 4.0);
    QVERIFY(leber.mergeLabel);
    QCOMPARE(leber.titleText, QStringLiteral("Leber"));
    QVERIFY(leber.titleFont.bold());
    QCOMPARE(leber.bodyText, QStringLiteral("Arnica"));
    QVERIFY(!leber.bodyFont.bold());
    QVERIFY(leber.hasSeparator);
    QCOMPARE(leber.entryText, QStringLiteral("Leber\n\nArnica - Bergwohlverleih\nPrellungen\n(Kraeuter)"));
    QCOMPARE(leber.entry.name, QStringLiteral("Arnica - Bergwohlverleih"));
    QCOMPARE(leber.region.label, QStringLiteral("Leber"));
    QVERIFY(leber.measured);
    // Texts are set at the full text width: 150 + 6, plus the margins on both sides.
    QCOMPARE(leber.titleWidth, 150.0);
    QCOMPARE(leber.size.width(), 164.0);
    QCOMPARE(leber.size.height(),
             4 + leber.titleHeight + 4 + 2 * 4 + 1 + 25 + 4 + leber.bodyHeight + 4 + 4);

    // An entry without a name takes its description as the headline; no label, no title, no
    // separator.
    const DbLayerOverlayData &calendula = records.at(1);
    QCOMPARE(calendula.pictureSize, 200.0);
    QVERIFY(calendula.titleText.isEmpty());
    QCOMPARE(calendula.bodyText, QStringLiteral("Calendula"));
    QVERIFY(!calendula.hasSeparator);
    QCOMPARE(calendula.entryText, QStringLiteral("Calendula, Ringelblume\n(Kraeuter)"));

    // Only the label: a send text is no headline, so the callout is the label alone.
    const DbLayerOverlayData &milz = records.at(2);
    QCOMPARE(milz.pictureSize, 1.0);
    QCOMPARE(milz.titleText, QStringLiteral("Milz"));
    QVERIFY(milz.bodyText.isEmpty());
    QVERIFY(!milz.hasSeparator);
    QCOMPARE(milz.entryText, QStringLiteral("Milz"));

    // Without labels merged the callout is the keyed title alone.
    setSwitches(*module, true, true, false);
    QCOMPARE(module->collectLabelLayoutItems().first().entryText,
             QStringLiteral("Arnica - Bergwohlverleih\nPrellungen\n(Kraeuter)"));

    // No drawn entries, no boxes.
    module->setDatabaseResults({}, {});
    QVERIFY(module->collectLabelLayoutItems().isEmpty());
}

void TestDbOverlayBoxes::switchesDecideWhichRegionsGetABox_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<bool>("texts");
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("labels");
    QTest::addColumn<QList<int>>("regions");

    QTest::newRow("everything") << true << true << true << true << QList<int>{0, 4, 5};
    QTest::newRow("labels kept apart") << true << true << false << true << QList<int>{0, 4};
    QTest::newRow("labels hidden") << true << true << true << false << QList<int>{0, 4};
    QTest::newRow("texts only") << false << true << false << true << QList<int>{0, 4};
    QTest::newRow("pictures and labels") << true << false << true << true << QList<int>{0, 5};
    QTest::newRow("pictures alone") << true << false << false << true << QList<int>{0};
    // Both show switches off cannot stand: reading the panel switches both back on.
    QTest::newRow("both off read as both on") << false << false << false << true << QList<int>{0, 4};
}

// A box needs something to show: a picture, a headline, or (merged) the region's label. Regions
// that are hidden, out of range, without a point, or segments of two points never get one.
void TestDbOverlayBoxes::switchesDecideWhichRegionsGetABox()
{
    QFETCH(bool, pictures);
    QFETCH(bool, texts);
    QFETCH(bool, merge);
    QFETCH(bool, labels);
    QFETCH(QList<int>, regions);

    auto module = openDatabaseAnalysis();
    module->templateData().showLabels = labels;
    setSwitches(*module, pictures, texts, merge);
    const QList<DbLayerOverlayData> records = module->collectLabelLayoutItems();
    QCOMPARE(overlayRegions(records), regions);
    for (const DbLayerOverlayData &record : records) {
        QCOMPARE(record.mergeLabel, merge && labels);
        QVERIFY(record.size.width() >= 1 && record.size.height() >= 1);
        QCOMPARE(record.picture.isNull(), !pictures || record.regionIndex != 0);
    }
    // The layout of the overlays starts from the same boxes, in the same order.
    const QList<DbOverlayLayoutAnchor> anchors = module->dbOverlayLayoutAnchors();
    QCOMPARE(anchors.size(), records.size());
    for (int i = 0; i < anchors.size(); ++i) {
        QCOMPARE(anchors.at(i).region, records.at(i).regionIndex);
        QCOMPARE(anchors.at(i).boxSize, records.at(i).size);
    }
}

QIVO_TEST_MAIN(TestDbOverlayBoxes)
#include "tst_dboverlayboxes.moc"
