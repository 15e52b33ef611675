// The marker layer of the analysis scene: colours by step, value texts, regions without value,
// symbol pictures and what loads as one, the value columns and bars, the sweep of a rebuild,
// the symbol sizes the values reset, and where value texts go that would cover other texts.
#include "DefaultPresetFixture.h"
#include "DialogAnswerer.h"
#include "FifoProbe.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/DataFilePath.h"
#include "app/core/FileWriting.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/MarkerPictures.h"
#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/SymbolPreviewPixmap.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/SystemPreviewStrips.h"
#include "imageanalysis/core/TemplatePictureStats.h"
#include "imageanalysis/core/ValueMarkerStyle.h"
#include "imageanalysis/core/ValueTextPlacement.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kRegionKey = Qt::UserRole + 1;

QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// 1200 x 1200 (scene scale 1): a point region at (100, 100) and a square segment.
RadbildData markerTemplate()
{
    RadbildData data;
    data.version = 12;
    data.imageData = pngBytes(QSize(1200, 1200), Qt::lightGray).toBase64();
    RegionData point;
    point.geometry = {QPointF(100, 100)};
    RegionData segment;
    segment.type = 1;
    segment.geometry = {QPointF(400, 400), QPointF(600, 400), QPointF(600, 600), QPointF(400, 600)};
    data.regions = {point, segment};
    data.colorEntries = {{0, 50, QColor(Qt::red), QString()}, {50, 100, QColor(Qt::green), QString()}};
    return data;
}

std::unique_ptr<BildanalyseModul> analysisModule(const RadbildData &data)
{
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    module->templateData() = data;
    module->setActiveView(1);
    return module;
}

template<typename Item>
QList<Item *> regionItems(QGraphicsScene *scene, int region, double z)
{
    QList<Item *> found;
    for (QGraphicsItem *item : scene->items()) {
        if (item->zValue() == z && item->data(kRegionKey).toInt() == region && item->data(kRegionKey).isValid()) {
            if (auto *typed = dynamic_cast<Item *>(item))
                found.append(typed);
        }
    }
    return found;
}

QString valueText(QGraphicsScene *scene, int region)
{
    const QList<QGraphicsTextItem *> texts = regionItems<QGraphicsTextItem>(scene, region, 15);
    return texts.size() == 1 ? texts.first()->toPlainText() : QString();
}

// Sets a combo box and makes sure its slot ran.
void forceIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index == 0 ? 1 : 0);
    box->setCurrentIndex(index);
}

void setSymbolMode(BildanalyseModul &module)
{
    module.form()->radioButton_displayModeSymbol->setChecked(true);
}

// A rectangle item that counts its deletions.
class CountedItem : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    ~CountedItem() override { ++deleted; }
    static int deleted;
};
int CountedItem::deleted = 0;

} // namespace

class TestValueMarkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerApplicationIdentity();
        disableDefaultAnalysePreset();
    }

    void colourAndTextRules()
    {
        const QList<ColorSystemEntry> touching = {{0, 50, Qt::red, {}}, {50, 100, Qt::green, {}}};
        const QList<ColorSystemEntry> gap = {{0, 40, Qt::red, {}}, {60, 100, Qt::green, {}}};
        QCOMPARE(colorForPercent(50, touching), QColor(Qt::red));
        QCOMPARE(colorForPercent(50.1, touching), QColor(Qt::green));
        QCOMPARE(colorForPercent(50, gap), QColor(128, 128, 128));
        QVERIFY(!colorForPercent(50, {}).isValid());

        QCOMPARE(displayValueText(25, 0, 10, false), QStringLiteral("2.5"));
        QCOMPARE(displayValueText(25, 0, 10, true), QStringLiteral("3"));
        QCOMPARE(displayValueText(80, 7, 7, false), QStringLiteral("7.0"));
        QCOMPARE(displayValueText(80, 7, 7, true), QStringLiteral("7"));

        QCOMPARE(textColorOnMarker(Qt::yellow), QColor(Qt::black));
        QCOMPARE(textColorOnMarker(Qt::blue), QColor(Qt::white));
        QCOMPARE(textColorOnMarker(QColor(128, 128, 128)), QColor(Qt::black));
        // Over what lies beneath: the marker's own colour where it stands out from that.
        QCOMPARE(valueTextColourOver(Qt::white, QColor(Qt::red)), QColor(Qt::white));
        QCOMPARE(valueTextColourOver(Qt::white, QColor(Qt::yellow)), QColor(Qt::black));
        QCOMPARE(valueTextColourOver(Qt::black, QColor(20, 40, 90)), QColor(Qt::white));
        QCOMPARE(valueTextColourOver(Qt::white, QColor()), QColor(Qt::white));

        // The middle third of the picture decides; transparency shows the light backdrop.
        QImage framed(9, 9, QImage::Format_ARGB32);
        framed.fill(Qt::white);
        for (int y = 3; y < 6; ++y)
            for (int x = 3; x < 6; ++x)
                framed.setPixelColor(x, y, Qt::black);
        QCOMPARE(contrastTextColorForImage(framed), QColor(Qt::white));
        QImage clear(9, 9, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        QCOMPARE(contrastTextColorForImage(clear), QColor(Qt::black));
        QImage tiny(2, 9, QImage::Format_ARGB32);
        tiny.fill(Qt::black);
        QCOMPARE(contrastTextColorForImage(tiny), QColor(Qt::black));
        QCOMPARE(contrastTextColorForPixmap(QPixmap()), QColor(Qt::black));
    }

    // Picture paths named by system and template files: a resource, or a regular file under
    // 32 MiB, a relative one beside the file; nothing else loads.
    void picturePathsThatLoad()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("gruen.png"));
        QFile file(png);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngBytes(QSize(10, 10), Qt::green));
        file.close();
        QFile big(dir.filePath(QStringLiteral("gross.png")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(32LL * 1024 * 1024));
        big.close();
        QDir(dir.path()).mkdir(QStringLiteral("ordner.png"));
        QVERIFY(QFile::link(png, dir.filePath(QStringLiteral("verweis.png"))));

        QCOMPARE(DataFilePath::loadable(QStringLiteral(":/symbols/x.svg"), QString()), QStringLiteral(":/symbols/x.svg"));
        QCOMPARE(DataFilePath::loadable(png, QString()), png);
        QCOMPARE(DataFilePath::loadable(QStringLiteral("gruen.png"), dir.path()), png);
        QCOMPARE(DataFilePath::loadable(QStringLiteral("verweis.png"), dir.path()),
                 dir.filePath(QStringLiteral("verweis.png")));
        QVERIFY(DataFilePath::loadable(QStringLiteral("gruen.png"), QString()).isEmpty());
        QVERIFY(DataFilePath::loadable(QStringLiteral("gruen.png"), QStringLiteral("relativ")).isEmpty());
        QVERIFY(DataFilePath::loadable(dir.filePath(QStringLiteral("gross.png")), QString()).isEmpty());
        QVERIFY(DataFilePath::loadable(dir.filePath(QStringLiteral("ordner.png")), QString()).isEmpty());
        QVERIFY(DataFilePath::loadable(dir.filePath(QStringLiteral("fehlt.png")), QString()).isEmpty());
        QVERIFY(DataFilePath::loadable(QStringLiteral("/dev/zero"), QString()).isEmpty());
        QCOMPARE(DataFilePath::folderOf(png), dir.path());

        const QString svg = QStringLiteral(":/symbols/bildanalyse/optimal.svg");
        // A damaged embedded picture gives way to the path.
        QVERIFY(!symbolEntryPixmap({0, 100, svg, "!!!!", QString()}, QString()).isNull());
        QCOMPARE(symbolEntryPixmap({0, 100, QStringLiteral("gruen.png"), QByteArray(), QString()}, dir.path()).size(),
                 QSize(10, 10));
        QVERIFY(symbolEntryPixmap({0, 100, QStringLiteral("gross.png"), QByteArray(), QString()}, dir.path()).isNull());
        QCOMPARE(symbolEntryPixmap({0, 100, QString(), pngBytes(QSize(7, 5), Qt::red).toBase64(), QString()}).size(),
                 QSize(7, 5));

        // The first matching step that loads, fitted into 2 r.
        const QList<SymbolSystemEntry> steps = {{0, 50, QStringLiteral("/nirgends.png"), QByteArray(), QString()},
                                                {0, 100, svg, QByteArray(), QString()}};
        QCOMPARE(symbolPixmapForPercent(20, steps, 12.7).size(), QSize(25, 25));
        QVERIFY(symbolPixmapForPercent(20, steps.mid(0, 1), 12.7).isNull());
        QVERIFY(symbolPixmapForPercent(120, steps, 12.7).isNull());
    }

    // Every reader of a picture or system path named in a data file, given a FIFO, a folder,
    // /dev/zero, a 40 MiB SVG and a dangling link, by absolute path and relative to the file's
    // folder: none of them opens the FIFO or reads the others, and nothing is drawn from them;
    // a small SVG at the same places loads.
    void hostileNamedPaths_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("relative");
        for (const char *kind : {"fifo", "folder", "dev zero", "40 MiB svg", "dangling link", "small svg"}) {
            QTest::addRow("%s by path", kind) << QString::fromLatin1(kind) << false;
            if (qstrcmp(kind, "dev zero") != 0)
                QTest::addRow("%s beside the file", kind) << QString::fromLatin1(kind) << true;
        }
    }
    void hostileNamedPaths()
    {
        QFETCH(QString, kind);
        QFETCH(bool, relative);
        const QByteArray smallSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                    "<rect width=\"10\" height=\"10\" fill=\"#d00000\"/>";
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QString system = dir.filePath(QStringLiteral("System.json"));
        int fifos = 0;

        // A path of the kind for each reader: a FIFO is made anew and watched by its own probe.
        std::unique_ptr<FifoProbe> probe;
        QString made;
        const auto makeTarget = [&]() -> QString {
            if (!made.isEmpty() && kind != QLatin1String("fifo"))
                return made;
            const QString name = QStringLiteral("ziel%1.svg").arg(++fifos);
            const QString path = dir.filePath(name);
            made = relative ? name : path;
            if (kind == QLatin1String("dev zero"))
                return made = QStringLiteral("/dev/zero");
            if (kind == QLatin1String("fifo")) {
                probe = std::make_unique<FifoProbe>(path);
                if (!probe->isValid())
                    return QString();
            } else if (kind == QLatin1String("folder")) {
                QDir(folder).mkdir(name);
            } else if (kind == QLatin1String("dangling link")) {
                QFile::link(dir.filePath(QStringLiteral("fehlt.svg")), path);
            } else {
                const QByteArray padding = kind == QLatin1String("40 MiB svg")
                                               ? "<!--" + QByteArray(40 * 1024 * 1024, 'x') + "-->"
                                               : QByteArray();
                if (!FileWriting::write(path, smallSvg + padding + "</svg>").isEmpty())
                    return QString();
            }
            return made;
        };
        const bool loads = kind == QLatin1String("small svg");
        const auto noFifoOpened = [&] { return !probe || !probe->wasOpened(); };

        const auto entry = [&](const QString &path) { return SymbolSystemEntry{0, 100, path, QByteArray(), QString()}; };
        const auto systemNaming = [&](const QString &path) {
            QString error;
            saveSystemFile(system, QStringLiteral("Feindlich"), QStringLiteral("symbol"), {}, {entry(path)}, 100,
                           &error);
            return SavedSystemInfo{system, QStringLiteral("Feindlich"), QStringLiteral("symbol"), 100};
        };
        const QColor red(0xd0, 0, 0);
        const auto hasRed = [&](const QImage &image) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == red)
                        return true;
            return false;
        };

        QString target = makeTarget();
        QVERIFY(!target.isEmpty());
        QCOMPARE(!symbolEntryPixmap(entry(target), folder).isNull(), loads);  // markers
        QVERIFY(noFifoOpened());
        target = makeTarget();
        QCOMPARE(!symbolEntryPixmap(entry(target), QSize(40, 40), folder).isNull(), loads);  // legend
        QVERIFY(noFifoOpened());
        target = makeTarget();
        QCOMPARE(!symbolPreviewPixmap(entry(target), QSize(40, 36), folder).isNull(), loads);  // palettes
        QVERIFY(noFifoOpened());
        target = makeTarget();
        QCOMPARE(hasRed(systemPreviewImage(systemNaming(target), QSize(60, 20))), loads);  // strips
        QVERIFY(noFifoOpened());
        target = makeTarget();
        QCOMPARE(hasRed(compactSystemPreviewImage(systemNaming(target), QSize(60, 20))), loads);
        QVERIFY(noFifoOpened());
        target = makeTarget();
        QCOMPARE(!decodeTemplatePicture(QByteArray(), target, folder).isNull(), loads);  // template picture
        QVERIFY(noFifoOpened());

        // A system named by a preset (by path, or beside the preset) is read by the same rule.
        target = makeTarget();
        const QString named = resolveSystemPath(target, dir.filePath(QStringLiteral("Systeme")), folder);
        QString error;
        loadSystemFile(named, &error);
        QVERIFY(noFifoOpened());
        if (loads)
            QVERIFY(!error.contains(QStringLiteral("32 MiB")));
        else
            QVERIFY2(error.contains(QStringLiteral("32 MiB")), qPrintable(error));
    }

    // Markers in colour mode: by step, grey between steps, the value text on them.
    void colourMarkers()
    {
        RadbildData data = markerTemplate();
        data.colorEntries = {{0, 40, QColor(Qt::red), QString()}, {60, 100, QColor(Qt::green), QString()}};
        const auto module = analysisModule(data);
        Ui::BildanalyseModul *ui = module->form();
        ui->doubleSpinBox_analyseDisplayRangeVon->setValue(0);
        ui->doubleSpinBox_analyseDisplayRangeBis->setValue(10);
        forceIndex(ui->comboBox_analyseValueDisplay, 2);
        ui->checkBox_analyseValueDisplayInteger->setChecked(false);
        module->setAnalysisValuesFromCamera({250, 500});
        QGraphicsScene *scene = module->analyseGraphicsScene();

        const QList<QGraphicsEllipseItem *> discs = regionItems<QGraphicsEllipseItem>(scene, 0, 10);
        QCOMPARE(discs.size(), 1);
        QCOMPARE(discs.first()->brush().color(), QColor(Qt::red));
        QCOMPARE(discs.first()->rect(), QRectF(75, 75, 50, 50));  // symbol size 25 at scale 1
        const QList<QGraphicsPolygonItem *> polygons = regionItems<QGraphicsPolygonItem>(scene, 1, 10);
        QCOMPARE(polygons.size(), 1);
        QCOMPARE(polygons.first()->brush().color(), QColor(128, 128, 128, 160));
        QCOMPARE(polygons.first()->pen().widthF(), 2.0);
        QCOMPARE(valueText(scene, 0), QStringLiteral("2.5"));
        QCOMPARE(valueText(scene, 1), QStringLiteral("5.0"));
        QCOMPARE(regionItems<QGraphicsTextItem>(scene, 0, 15).first()->defaultTextColor(), QColor(Qt::white));

        ui->checkBox_analyseValueDisplayInteger->setChecked(true);
        module->refreshAnalyseValueMarkers();
        QCOMPARE(valueText(scene, 0), QStringLiteral("3"));
        QCOMPARE(regionItems<QGraphicsEllipseItem>(scene, 0, 10).size(), 1);

        // The touching boundary belongs to the first step.
        module->templateData().colorEntries = {{0, 50, QColor(Qt::red), QString()},
                                               {50, 100, QColor(Qt::green), QString()}};
        module->refreshAnalyseValueMarkers();
        QCOMPARE(regionItems<QGraphicsPolygonItem>(scene, 1, 10).first()->brush().color(), QColor(255, 0, 0, 160));
    }

    // Where regions overlap, a value text on its own region may lie on another region's marker:
    // it takes the colour that stands out from that marker, not from its own.
    void valueTextOnAnotherMarker()
    {
        RadbildData data = markerTemplate();
        // The segment first, so that its text keeps its place; a point region in its middle.
        RegionData point;
        point.geometry = {QPointF(500, 500)};
        data.regions = {data.regions.at(1), point};
        data.colorEntries = {{0, 40, QColor(Qt::red), QString()}, {60, 100, QColor(Qt::yellow), QString()}};
        const auto module = analysisModule(data);
        forceIndex(module->form()->comboBox_analyseValueDisplay, 2);
        module->setAnalysisValuesFromCamera({250, 800});
        QGraphicsScene *scene = module->analyseGraphicsScene();
        const QList<QGraphicsTextItem *> texts = regionItems<QGraphicsTextItem>(scene, 0, 15);
        QCOMPARE(texts.size(), 1);
        QVERIFY(regionItems<QGraphicsEllipseItem>(scene, 1, 10).first()->sceneBoundingRect().contains(
            texts.first()->sceneBoundingRect().center()));
        QCOMPARE(texts.first()->defaultTextColor(), QColor(Qt::black));
    }

    // A region without value: the grey dashed outline, even in symbol mode; no text, no bar.
    void regionWithoutValue()
    {
        const auto module = analysisModule(markerTemplate());
        Ui::BildanalyseModul *ui = module->form();
        forceIndex(ui->comboBox_analyseValueDisplay, 2);
        forceIndex(ui->comboBox_analyseValueVisualization, 1);
        ui->checkBox_mgAktiv->setChecked(false);
        for (bool symbols : {false, true}) {
            if (symbols) {
                // The values shown meet the question whether they still fit.
                DialogAnswerer answers;
                answers.clickButton(QStringLiteral("Weiter mit vorhandenen Daten"));
                setSymbolMode(*module);
            }
            module->setAnalysisValuesFromCamera({-1, -1});
            QGraphicsScene *scene = module->analyseGraphicsScene();
            const QList<QGraphicsEllipseItem *> outline = regionItems<QGraphicsEllipseItem>(scene, 0, 10);
            QCOMPARE(outline.size(), 1);
            QCOMPARE(outline.first()->pen().style(), Qt::DashLine);
            QCOMPARE(outline.first()->pen().color(), QColor(160, 160, 160));
            QCOMPARE(outline.first()->pen().widthF(), 1.5);
            QCOMPARE(outline.first()->brush().style(), Qt::NoBrush);
            QCOMPARE(regionItems<QGraphicsPolygonItem>(scene, 1, 10).first()->pen().style(), Qt::DashLine);
            QVERIFY(valueText(scene, 0).isEmpty());
            QVERIFY(module->valueVisualizationSceneItems().isEmpty());
        }
    }

    // Symbol mode: the picture of the step centred on the point; a step whose picture fails
    // gives a grey disc with black text.
    void symbolMarkers()
    {
        RadbildData data = markerTemplate();
        data.symbolEntries = {{0, 50, QStringLiteral(":/symbols/bildanalyse/optimal.svg"), QByteArray(), QString()},
                              {50, 100, QStringLiteral("/nirgends/fehlt.png"), QByteArray(), QString()}};
        const auto module = analysisModule(data);
        forceIndex(module->form()->comboBox_analyseValueDisplay, 2);
        module->form()->checkBox_mgAktiv->setChecked(false);
        setSymbolMode(*module);
        module->setAnalysisValuesFromCamera({200, 800});
        QGraphicsScene *scene = module->analyseGraphicsScene();

        const QList<QGraphicsPixmapItem *> symbol = regionItems<QGraphicsPixmapItem>(scene, 0, 10);
        QCOMPARE(symbol.size(), 1);
        QCOMPARE(symbol.first()->pixmap().size(), QSize(50, 50));
        QCOMPARE(symbol.first()->pos(), QPointF(75, 75));

        const QList<QGraphicsPolygonItem *> grey = regionItems<QGraphicsPolygonItem>(scene, 1, 10);
        QCOMPARE(grey.size(), 1);
        QCOMPARE(grey.first()->brush().color(), QColor(128, 128, 128, 160));
        QCOMPARE(regionItems<QGraphicsTextItem>(scene, 1, 15).first()->defaultTextColor(), QColor(Qt::black));

        // A point whose symbol fails: a grey disc.
        module->templateData().symbolEntries[0].imagePath = QStringLiteral("/nirgends/fehlt.svg");
        module->refreshAnalyseValueMarkers();
        const QList<QGraphicsEllipseItem *> disc = regionItems<QGraphicsEllipseItem>(scene, 0, 10);
        QCOMPARE(disc.size(), 1);
        QCOMPARE(disc.first()->brush().color(), QColor(128, 128, 128));
    }

    void valueVisualizations_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("value");
        QTest::addColumn<QList<QRectF>>("rects");  // in drawing order: body, cap, gloss / bar
        QTest::addColumn<QList<double>>("zs");
        // Point at (100, 100), radius 25.
        QTest::newRow("column at 0 %") << 1 << 0
                                       << QList<QRectF>{{90, 100, 20, 0}, {90, 95, 20, 10}, {90, 100, 20, 0}}
                                       << QList<double>{11, 12, 11};
        QTest::newRow("column at 50 %") << 1 << 500
                                        << QList<QRectF>{{90, 75, 20, 25}, {90, 70, 20, 10}, {90, 75, 20, 25}}
                                        << QList<double>{11, 12, 11};
        QTest::newRow("side bar at 0 %") << 2 << 0 << QList<QRectF>{{137.5, 97.5, 7.5, 2.5}} << QList<double>{11};
        QTest::newRow("side bar at 100 %") << 2 << 1000 << QList<QRectF>{{137.5, 25, 7.5, 75}} << QList<double>{11};
    }

    void valueVisualizations()
    {
        QFETCH(int, mode);
        QFETCH(int, value);
        QFETCH(QList<QRectF>, rects);
        QFETCH(QList<double>, zs);
        RadbildData data = markerTemplate();
        data.regions.removeLast();
        const auto module = analysisModule(data);
        module->form()->checkBox_mgAktiv->setChecked(false);
        forceIndex(module->form()->comboBox_analyseValueVisualization, mode);
        module->setAnalysisValuesFromCamera({value});
        const QList<QGraphicsItem *> items = module->valueVisualizationSceneItems();
        QCOMPARE(items.size(), rects.size());
        for (int i = 0; i < items.size(); ++i) {
            const QRectF shape = dynamic_cast<QGraphicsRectItem *>(items.at(i))
                                     ? static_cast<QGraphicsRectItem *>(items.at(i))->rect()
                                     : static_cast<QGraphicsEllipseItem *>(items.at(i))->rect();
            QCOMPARE(shape, rects.at(i));
            QCOMPARE(items.at(i)->zValue(), zs.at(i));
            QCOMPARE(items.at(i)->data(kRegionKey).toInt(), 0);
        }
        // Redrawn by the overlay refresh, never twice.
        module->refreshAnalyseOverlay();
        QCOMPARE(module->valueVisualizationSceneItems().size(), rects.size());
        int inScene = 0;
        for (QGraphicsItem *item : module->analyseGraphicsScene()->items())
            inScene += item->zValue() >= 11 && item->zValue() <= 12;
        QCOMPARE(inScene, int(rects.size()));
    }

    // A rebuild sweeps the band 10 <= z < 20 of top-level items; a child goes with its parent
    // only once; items outside the band stay. Database mode draws no markers but still sweeps.
    void rebuildSweepsTheMarkerBand()
    {
        const auto module = analysisModule(markerTemplate());
        module->setAnalysisValuesFromCamera({100, 900});
        QGraphicsScene *scene = module->analyseGraphicsScene();
        QCOMPARE(regionItems<QGraphicsEllipseItem>(scene, 0, 10).size(), 1);

        auto *selection = scene->addRect(0, 0, 5, 5);
        selection->setZValue(20);
        auto *below = scene->addRect(0, 0, 5, 5);
        below->setZValue(9.99);
        CountedItem::deleted = 0;
        auto *stale = new CountedItem(0, 0, 5, 5);
        stale->setZValue(19.99);
        scene->addItem(stale);
        auto *parent = new CountedItem(0, 0, 5, 5);
        parent->setZValue(12);
        auto *child = new CountedItem(1, 1, 2, 2, parent);
        child->setZValue(15);
        scene->addItem(parent);
        auto *holder = scene->addRect(0, 0, 5, 5);
        holder->setZValue(4);
        auto *inner = new QGraphicsRectItem(0, 0, 1, 1, holder);
        inner->setZValue(12);

        module->refreshAnalyseValueMarkers();
        // The item at 19.99 and the parent with its child, each once.
        QCOMPARE(CountedItem::deleted, 3);
        const QList<QGraphicsItem *> items = scene->items();
        QVERIFY(items.contains(selection));
        QVERIFY(items.contains(below));
        QVERIFY(items.contains(inner));
        QCOMPARE(regionItems<QGraphicsEllipseItem>(scene, 0, 10).size(), 1);
        QCOMPARE(regionItems<QGraphicsPolygonItem>(scene, 1, 10).size(), 1);

        {
            DialogAnswerer answers;
            answers.clickButton(QStringLiteral("Bereits getätigte Analyse verwerfen"));
            module->form()->radioButton_displayModeDatabase->setChecked(true);
        }
        module->refreshAnalyseValueMarkers();
        QVERIFY(regionItems<QGraphicsEllipseItem>(scene, 0, 10).isEmpty());
        QVERIFY(regionItems<QGraphicsPolygonItem>(scene, 1, 10).isEmpty());
        QVERIFY(scene->items().contains(selection));

        // Outside the analysis view nothing is touched.
        BildanalyseModul editor(0, nullptr);
        editor.templateData() = markerTemplate();
        auto *kept = editor.analyseGraphicsScene()->addRect(0, 0, 5, 5);
        kept->setZValue(10);
        editor.refreshAnalyseValueMarkers();
        QVERIFY(editor.analyseGraphicsScene()->items().contains(kept));
    }

    // A marker rebuild leaves the legend and the label layer (region shapes, leaders, labels)
    // where they are.
    void rebuildKeepsLegendAndLabels()
    {
        RadbildData data = markerTemplate();
        data.regions[0].label = QStringLiteral("Leber");
        data.regions[1].label = QStringLiteral("Galle");
        const auto module = analysisModule(data);
        module->form()->checkBox_showLegend->setChecked(true);
        module->form()->checkBox_showLabels->setChecked(true);
        module->setAnalysisValuesFromCamera({100, 900});
        QGraphicsScene *scene = module->analyseGraphicsScene();
        QGraphicsItem *legend = module->analyseLegendGroup();
        QVERIFY(legend);
        QList<QGraphicsItem *> labelLayer;
        for (QGraphicsItem *item : scene->items()) {
            if (!item->parentItem() && item->zValue() >= 1 && item->zValue() <= 6)
                labelLayer << item;
        }
        QVERIFY(labelLayer.size() >= 4);

        module->refreshAnalyseValueMarkers();
        const QList<QGraphicsItem *> items = scene->items();
        QVERIFY(items.contains(legend));
        for (QGraphicsItem *item : std::as_const(labelLayer))
            QVERIFY(items.contains(item));
        QCOMPARE(regionItems<QGraphicsEllipseItem>(scene, 0, 10).size(), 1);
    }

    // Values give every region the default symbol size; only a real change marks the template.
    void defaultSymbolSizes()
    {
        RadbildData data = markerTemplate();
        data.regions[0].symbolSize = 25.04;
        data.regions[1].symbolSize = 25;
        const auto module = analysisModule(data);
        module->applyDefaultSymbolSizeToRegions();
        QVERIFY(!module->isProjectModified());
        QCOMPARE(module->templateData().regions[0].symbolSize, 25.04);
        module->templateData().regions[1].symbolSize = 300;
        module->applyDefaultSymbolSizeToRegions();
        QVERIFY(module->isProjectModified());
        QCOMPARE(module->templateData().regions[1].symbolSize, 25.0);
    }

    // Value texts that would cover each other or another text: the first keeps its region, the
    // others move to the nearest free place inside the picture, clear of the texts, of what
    // else is written there and of the other regions' markers; without room they stay.
    void valueTextsKeepApart()
    {
        const QRectF picture(0, 0, 400, 300);
        const QSizeF size(30, 20);
        const auto box = [&size](QPointF anchor, QRectF marker = QRectF()) { return ValueTextBox{anchor, size, marker}; };
        const auto at = [&size](const ValueTextPlace &place) {
            return QRectF(place.centre - QPointF(size.width() / 2, size.height() / 2), size);
        };

        // Two regions on one spot, a third apart, a fourth under a label.
        const QRectF label(250, 190, 80, 20);
        const QRectF firstMarker(185, 85, 30, 30);
        const QList<ValueTextBox> boxes = {box({200, 100}, firstMarker), box({200, 100}), box({60, 60}), box({290, 200})};
        const QList<ValueTextPlace> places = placeValueTexts(boxes, {label}, picture, 2, 15, 150);
        QCOMPARE(places.size(), 4);
        QCOMPARE(places.at(0).centre, QPointF(200, 100));
        QVERIFY(!places.at(0).moved);
        QVERIFY(places.at(1).moved);
        QCOMPARE(places.at(2).centre, QPointF(60, 60));
        QVERIFY(!places.at(2).moved);
        QVERIFY(places.at(3).moved);
        for (int i = 0; i < places.size(); ++i) {
            QVERIFY(picture.contains(at(places.at(i))));
            QVERIFY(!at(places.at(i)).intersects(label));
            for (int j = i + 1; j < places.size(); ++j)
                QVERIFY2(!at(places.at(i)).intersects(at(places.at(j))), qPrintable(QStringLiteral("%1 over %2").arg(i).arg(j)));
        }
        // The moved text leaves the first region's marker free; the first text stands on it.
        QVERIFY(!at(places.at(1)).intersects(firstMarker));

        // No room anywhere: it stays on its region.
        const QList<ValueTextPlace> cramped =
            placeValueTexts({box({15, 10}), box({15, 10})}, {}, QRectF(0, 0, 30, 20), 0, 5, 20);
        QCOMPARE(cramped.at(1).centre, QPointF(15, 10));
        QVERIFY(!cramped.at(1).moved);
    }
};

QIVO_TEST_MAIN(TestValueMarkers)
#include "tst_valuemarkers.moc"
