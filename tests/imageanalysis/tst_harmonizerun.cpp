// The harmonization run over an analysed picture: its two overlays as painted, the start with
// the target dialog's choices, the value steps, countdown and finish with their record and
// closing message, the ends other than finishing, the video through a stand-in encoder, and
// the whole road in the main window with a real encode.
#include "DefaultPresetFixture.h"
#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"
#include "imageanalysis/core/FreeTextData.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "clients/core/ClientFolders.h"
#include "app/core/Random.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/HarmonizeGraphOverlay.h"
#include "imageanalysis/HarmonizePixelFieldOverlay.h"
#include "imageanalysis/HarmonizeTargetDialog.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/HarmonizeOverlayText.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/core/SystemFile.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsTextItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QDateTime kStart(QDate(2026, 3, 2), QTime(9, 30));

RadbildData analysedTemplate(const QSize &size, int regions)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 110, 160));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    RadbildData data;
    data.imageData = png.toBase64();
    for (int i = 0; i < regions; ++i) {
        RegionData region;
        region.geometry = {QPointF(30 + i * 40, 60)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        data.regions.append(region);
    }
    return data;
}

// A module in the analysis view with one value per region, as after the camera's analysis.
void analyse(BildanalyseModul &module, const QList<int> &values)
{
    module.templateData() = analysedTemplate(QSize(200, 120), int(values.size()));
    module.rebuildAnalyseScene();
    module.setAnalysisValuesFromCamera(values);
    QCOMPARE(module.rawAnalysisValues(), values);
}

HarmonizeDialogResult immediate(int seconds)
{
    HarmonizeDialogResult result;
    result.accepted = true;
    result.durationSeconds = seconds;
    result.manageInTable = true;
    return result;
}

HarmonizeTableEntry record(const QString &id)
{
    HarmonizeTableEntry entry;
    loadHarmonizeRecord(QDir(harmonizeRecordsFolder()).filePath(id + QStringLiteral(".json")), &entry, nullptr);
    return entry;
}

QString statusOf(const QString &id)
{
    return harmonizeStatusToString(record(id).status);
}

// Moves the clock to the end of the run and lets the effect take its last step.
void runToEnd(BildanalyseModul &module, FixedClock &clock)
{
    HarmonizeEffect *effect = module.runningHarmonizeEffect();
    QVERIFY(effect);
    clock.advanceMSecs(effect->durationMs() - effect->elapsedMs());
    effect->onTick();
}

QString writeStandIn(const QString &folder, const QByteArray &body)
{
    const QString path = folder + QStringLiteral("/ffmpeg.exe");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What ffprobe reads from a video: "<frames> <duration in seconds>".
QPair<int, double> framesAndDuration(const QString &video)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                            "stream=nb_read_frames:format=duration", "-of", "default=noprint_wrappers=1",
                                            video});
    if (!probe.waitForFinished(120000))
        return {-1, -1};
    QPair<int, double> result{-1, -1};
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("nb_read_frames=")))
            result.first = line.section(QLatin1Char('='), 1).toInt();
        else if (line.startsWith(QLatin1String("duration=")))
            result.second = line.section(QLatin1Char('='), 1).toDouble();
    }
    return result;
}

void setClientCopies(bool on)
{
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Bildanalyse/AutoSaveHarmonizeBeforeAfterToClientFolder"), on);
}

bool sameColour(const QColor &a, const QColor &b)
{
    const bool same = qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2
        && qAbs(a.alpha() - b.alpha()) <= 2;
    if (!same)
        qWarning() << a << "differs from" << b;
    return same;
}

QImage paintedItem(QGraphicsItem *item, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    return image;
}

} // namespace

class TestHarmonizeRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init()
    {
        TestHome::reset();
        disableDefaultAnalysePreset();
    }

    // The pixel field paints its grid cell by cell with alpha 200, empty cells light grey,
    // and nothing without a rectangle.
    void pixelFieldPaintsItsGrid()
    {
        HarmonizePixelFieldOverlay field({QColor(Qt::red), QColor(Qt::blue)});
        QCOMPARE(field.zValue(), 99.0);
        QCOMPARE(field.acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(paintedItem(&field, QSize(120, 80)) == [] {
            QImage empty(120, 80, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            return empty;
        }());
        field.setRect(QRectF(0, 0, 120, 80));  // cells of 2 x 2
        field.advancePixelAnimation();
        field.advancePixelAnimation();  // the bottom row is full and has scrolled up one row
        const QImage image = paintedItem(&field, QSize(120, 80));
        QVERIFY(sameColour(image.pixelColor(5, 78), QColor(192, 192, 192, 200)));  // the new bottom row
        QVERIFY(sameColour(image.pixelColor(3, 76), QColor(0, 0, 255, 200)));      // row 38, cell 1
        QVERIFY(sameColour(image.pixelColor(5, 76), QColor(255, 0, 0, 200)));      // row 38, cell 2
        QVERIFY(sameColour(image.pixelColor(61, 2), QColor(192, 192, 192, 200)));  // top row
        for (int step = 0; step < 78; ++step)
            field.advancePixelAnimation();
        QVERIFY(!field.grid().rows().first().contains(HarmonizePixelGrid::emptyCell()));
    }

    // The display paints nothing without an effect; with one it draws its frame and fills the
    // progress bar up to the run's progress.
    void displayShowsTheRunsProgress()
    {
        FixedClock clock(kStart);
        HarmonizeGraphOverlay orphan(nullptr);
        QCOMPARE(orphan.rect(), QRectF(0, 0, 340, 265));
        const QImage nothing = paintedItem(&orphan, QSize(340, 265));
        QCOMPARE(nothing.pixelColor(0, 100).alpha(), 0);

        HarmonizeEffect effect(120 * 60000);
        HarmonizeGraphOverlay display(&effect);
        QCOMPARE(display.zValue(), 100.0);
        display.setRect(QRectF(0, 0, 340, 265));
        effect.start();
        clock.advanceMSecs(60 * 60000);  // half of the run
        const QImage image = paintedItem(&display, QSize(340, 265));
        // Frame in green, the bar filled on its left half only.
        QVERIFY(image.pixelColor(0, 150).green() > 150);
        const QColor filled = image.pixelColor(20, 265 - 30 + 4);
        const QColor open = image.pixelColor(300, 265 - 30 + 4);
        QVERIFY2(filled.green() > open.green() + 60, qPrintable(filled.name() + " " + open.name()));
        effect.stop();
    }

    // The level names and percentages of the display stand out from it by 3:1, whatever picture
    // lies behind the display and whichever channels the run drew.
    void displayTextsStandOut_data()
    {
        QTest::addColumn<QColor>("picture");
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u, 4u}) {
            QTest::addRow("white picture, channels %u", seed) << QColor(Qt::white) << seed;
            QTest::addRow("pink picture, channels %u", seed) << QColor(232, 160, 160) << seed;
            QTest::addRow("black picture, channels %u", seed) << QColor(Qt::black) << seed;
        }
    }

    void displayTextsStandOut()
    {
        QFETCH(QColor, picture);
        QFETCH(quint32, seed);
        FixedClock clock(kStart);
        HarmonizeEffect effect(10 * 60000);
        Random::setSeed(seed);
        effect.start();
        Random::reset();
        HarmonizeGraphOverlay display(&effect);
        const QRectF rect(0, 0, 340, 265);
        display.setRect(rect);
        QImage image(rect.size().toSize(), QImage::Format_ARGB32);
        image.fill(picture);
        {
            QPainter painter(&image);
            display.paint(&painter, nullptr, nullptr);
        }
        const QList<HarmonizeChannel> &channels = effect.channels();
        QVERIFY(!channels.isEmpty());
        const HarmonizeOverlayText::RowColumns columns = HarmonizeOverlayText::rowColumns(rect.width());
        const double pitch = (rect.height() - 76) / channels.size();
        for (int i = 0; i < channels.size(); ++i) {
            const double y = rect.top() + 40 + i * pitch;
            const QRect name = QRectF(rect.left() + 5, y, columns.labelWidth, pitch - 4).toAlignedRect();
            const QRect percent = QRectF(rect.right() - columns.percentWidth - 5, y, columns.percentWidth, pitch - 4)
                                      .toAlignedRect();
            for (const QRect &area : {name, percent}) {
                const QImage part = image.copy(area);
                const QRgb behind = LegibilityCheck::dominantColour(part);
                double best = 1.0;
                for (int py = 0; py < part.height(); ++py)
                    for (int px = 0; px < part.width(); ++px)
                        best = std::max(best, LegibilityCheck::contrastRatio(part.pixel(px, py), behind));
                QVERIFY2(best >= LegibilityCheck::kMinimumContrast,
                         qPrintable(QStringLiteral("%1 (%2): %3:1").arg(channels.at(i).levelName,
                                                                      area == name ? QStringLiteral("Name")
                                                                                   : QStringLiteral("Prozent"))
                                        .arg(best, 0, 'f', 2)));
            }
        }
        effect.stop();
    }

    // The display's texts as a view shows them: every level name whole and inside its column,
    // before the channel's graph, the title beside the time, at the drawing scale of a small and
    // of a large picture.
    void displayTextsStayInTheirColumns_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("ruleSize");  // at the rule's 340 x 265 instead of the size it needs
        QTest::newRow("wie entworfen") << 1.0 << false;
        QTest::newRow("kleines Bild") << 0.6 << false;
        QTest::newRow("großes Bild") << 2.5 << false;
        QTest::newRow("340 × 265") << 1.0 << true;
    }

    void displayTextsStayInTheirColumns()
    {
        QFETCH(double, scale);
        QFETCH(bool, ruleSize);
        FixedClock clock(kStart);
        HarmonizeEffect effect(10 * 60000);
        effect.start();
        auto *display = new HarmonizeGraphOverlay(&effect);
        const QSizeF laidOut = ruleSize ? QSizeF(340, 265) : display->neededSize();
        display->setDrawingScale(scale);
        display->setRect(QRectF(QPointF(10, 10), laidOut * scale));
        QGraphicsScene scene(0, 0, laidOut.width() * scale + 20, laidOut.height() * scale + 20);
        scene.addItem(display);
        QGraphicsView view(&scene);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(scene.sceneRect().size().toSize() + QSize(4, 4));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The column the names have, by the widest of them in the display's row font.
        QFont font(QStringLiteral("Courier New"), 12);
        font.setStyleHint(QFont::Monospace);
        const QFontMetricsF metrics(font);
        double widest = 0;
        for (const HarmonizeChannel &channel : effect.channels())
            widest = std::max(widest, metrics.horizontalAdvance(channel.levelName));
        const auto columns = HarmonizeOverlayText::rowColumns(laidOut.width(), std::ceil(widest) + 2);
        QVERIFY(columns.graphWidth >= HarmonizeOverlayText::kMinimumGraphWidth);
        const QPointF origin = view.mapFromScene(display->rect().topLeft());
        const double graphLeft = origin.x() + (5 + columns.labelWidth) * scale;
        const QList<LegibilityCheck::SceneText> texts = LegibilityCheck::sceneTexts(&view);
        for (const HarmonizeChannel &channel : effect.channels()) {
            const auto drawn = std::find_if(texts.cbegin(), texts.cend(), [&](const LegibilityCheck::SceneText &text) {
                return text.text == channel.levelName;
            });
            QVERIFY2(drawn != texts.cend(), qPrintable(channel.levelName + QStringLiteral(" nicht ganz gezeichnet")));
            QVERIFY2(drawn->inView.right() <= graphLeft + 1,
                     qPrintable(QStringLiteral("%1 reicht bis %2, die Kurve beginnt bei %3")
                                    .arg(channel.levelName)
                                    .arg(drawn->inView.right())
                                    .arg(graphLeft)));
        }
        // Title and time on one line without touching each other, inside the display, where it
        // has the room it needs.
        if (ruleSize)
            return;
        QList<QRect> titleRow;
        for (const LegibilityCheck::SceneText &text : texts)
            if (text.text.contains(QLatin1String("ANALYS")) || text.text == QStringLiteral("10:00"))
                titleRow << text.inView;
        QCOMPARE(titleRow.size(), 2);
        QVERIFY(!titleRow.first().intersects(titleRow.last()));
        const QRect inside = view.mapFromScene(display->rect()).boundingRect();
        for (const QRect &text : titleRow)
            QVERIFY(inside.adjusted(-1, -1, 1, 1).contains(text));
        effect.stop();
    }

    // A run moves every value towards the target in steps, counts down on the stop button,
    // shows overlays, region highlights and no hint, and at its end sets every value to the
    // target, stores "finished" and says so.
    void runMovesValuesAndFinishes()
    {
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        analyse(module, {200, 1001, -1});
        module.harmonizeTargetDialogOverride = [] { return immediate(300); };
        module.onHarmonize();
        HarmonizeEffect *effect = module.runningHarmonizeEffect();
        QVERIFY(effect);
        QVERIFY(effect->isRunning());
        QCOMPARE(effect->durationMs(), qint64(300000));
        QCOMPARE(module.harmonizeTarget(), 1000);  // no system chosen
        const QString id = module.activeHarmonizeRecord();
        QCOMPARE(statusOf(id), QStringLiteral("running"));
        QVERIFY(!module.form()->pushButton_harmonize->isEnabled());
        QVERIFY(!module.stopButton()->isHidden());
        QVERIFY(!module.staffelHint() || module.staffelHint()->isHidden());
        QVERIFY(module.harmonizeValueStepTimer()->isActive());
        QGraphicsScene *scene = module.analyseGraphicsScene();
        QCOMPARE(module.harmonizeGraphDisplay()->scene(), scene);
        QCOMPARE(module.harmonizePixelField()->scene(), scene);
        // Scene 200 x 120: the display at least 100 x 80, drawn at the scale that gives it that
        // width by the rule, wider where its texts need it; the pixel field 50 x 40 beside it.
        // The picture has no free place for them: they lie beside it, where the view shows them;
        // the scene keeps the picture's rectangle.
        const QRectF display = module.harmonizeGraphDisplay()->rect();
        QVERIFY(display.width() >= 100 && display.height() >= 80);
        QCOMPARE(module.harmonizeGraphDisplay()->drawingScale(), 100.0 / 340);
        QCOMPARE(display.size(), module.harmonizeGraphDisplay()->neededSize() * (100.0 / 340));
        QCOMPARE(scene->sceneRect(), QRectF(0, 0, 200, 120));
        QGraphicsView *view = module.form()->graphicsView_analyse;
        QVERIFY(!display.intersects(scene->sceneRect()));
        QVERIFY(view->sceneRect().contains(display));
        const QRectF field = module.harmonizePixelField()->rect();
        QCOMPARE(field.size(), QSizeF(50, 40));
        QVERIFY(view->sceneRect().contains(field));
        QVERIFY(!field.intersects(display));

        clock.advanceSecs(1);
        module.onHarmonizeCountdownTick();
        QCOMPARE(module.stopButton()->text(), QStringLiteral("■  Harmonisierung beenden  04:59"));
        module.onRegionFlashTick();  // the first region and its label light up
        QCOMPARE(module.regionFlashSceneItems().size(), 2);
        for (QGraphicsItem *item : module.regionFlashSceneItems()) {
            QCOMPARE(item->zValue(), 80.0);
            QCOMPARE(item->scene(), scene);
        }
        QTRY_VERIFY_WITH_TIMEOUT(module.regionFlashSceneItems().isEmpty(), 60000);

        clock.advanceSecs(149);  // half of the run
        module.onHarmonizeValueTick();
        QCOMPARE(module.analysisValues(), (QList<int>{600, 500, -1}));
        QCOMPARE(module.rawAnalysisValues(), (QList<int>{200, 1001, -1}));
        QVERIFY(!module.form()->pushButton_harmonize->isEnabled());

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert."));
        runToEnd(module, clock);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 60000);
        QCOMPARE(prompts.shown().first().text, QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert."));
        QCOMPARE(prompts.shown().first().icon, QMessageBox::Information);
        QCOMPARE(module.analysisValues(), (QList<int>{1000, 1000, -1}));
        QCOMPARE(statusOf(id), QStringLiteral("finished"));
        QVERIFY(!module.runningHarmonizeEffect());
        QVERIFY(!module.harmonizeGraphDisplay());
        QVERIFY(!module.harmonizePixelField());
        // The view shows the picture alone again.
        QCOMPARE(view->sceneRect(), scene->sceneRect());
        QVERIFY(module.stopButton()->isHidden());
        QCOMPARE(module.stopButton()->text(), QStringLiteral("■  Harmonisierung beenden"));
        QVERIFY(module.form()->pushButton_harmonize->isEnabled());
        QVERIFY(!module.harmonizeValueStepTimer()->isActive());
    }

    // The run's displays keep clear of the legend, wherever the legend stands, and of the texts
    // on the picture: a title at the top left and a brand text at the bottom right.
    void displaysLeaveTheLegendFree_data()
    {
        QTest::addColumn<QPointF>("legendAt");
        QTest::addColumn<bool>("texts");
        QTest::newRow("legend at its place, top right") << QPointF() << false;
        QTest::newRow("legend moved to the top left") << QPointF(20, 20) << false;
        QTest::newRow("legend moved to the bottom right") << QPointF(700, 500) << false;
        QTest::newRow("legend top right, title and brand text") << QPointF() << true;
    }

    // Where every place on the picture covers a text, a region or the legend, the displays lie
    // beside the picture (below a wide one, right of a tall one, as the view has room), where the
    // view shows them with the whole picture; the picture's scene keeps its rectangle.
    void displaysGoBesideACrowdedPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("below");
        QTest::newRow("wide picture") << QSize(1400, 700) << true;
        QTest::newRow("tall picture") << QSize(600, 1000) << false;
    }

    void displaysGoBesideACrowdedPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, below);
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        module.resize(1300, 700);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        // A region with its label every 60 units: no room for a display anywhere on the picture.
        RadbildData data = analysedTemplate(picture, 0);
        for (int y = 30; y < picture.height(); y += 60) {
            for (int x = 30; x < picture.width(); x += 60) {
                RegionData region;
                region.geometry = {QPointF(x, y)};
                region.label = QStringLiteral("R");
                data.regions.append(region);
            }
        }
        module.templateData() = data;
        module.rebuildAnalyseScene();
        module.setAnalysisValuesFromCamera(QList<int>(module.regionCount(), 300));
        module.harmonizeTargetDialogOverride = [] { return immediate(300); };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        const QRectF scene = module.analyseGraphicsScene()->sceneRect();
        QCOMPARE(scene, QRectF(QPointF(0, 0), QSizeF(picture)));
        const QRectF graph = module.harmonizeGraphDisplay()->sceneBoundingRect();
        const QRectF field = module.harmonizePixelField()->sceneBoundingRect();
        for (const QRectF &overlay : {graph, field}) {
            QVERIFY(!overlay.intersects(scene));
            QCOMPARE(overlay.top() >= scene.bottom(), below);
            QCOMPARE(overlay.left() >= scene.right(), !below);
        }
        QVERIFY(!graph.intersects(field));
        // The fitted view shows the picture and the displays beside it.
        QGraphicsView *view = module.form()->graphicsView_analyse;
        const QRect shown = view->mapFromScene(scene | graph | field).boundingRect();
        QVERIFY(view->viewport()->rect().adjusted(-2, -2, 2, 2).contains(shown));
        module.onStopHarmonize();
        QCOMPARE(view->sceneRect(), scene);
    }

    // The stop button hides nothing of the picture where the view leaves a strip beside it wide
    // enough: a wide picture fitted into the view, with a strip below it a little higher than
    // the button with its usual distance of 24 px from the edge would need.
    void stopButtonLeavesThePictureFree()
    {
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        module.resize(1300, 700);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QGraphicsView *view = module.form()->graphicsView_analyse;
        QPushButton *stop = module.stopButton();
        const int buttonHeight = stop->sizeHint().height();
        const QSize room = view->viewport()->size();
        // The strips above and below the fitted picture each the button's height and 14 px.
        const int width = 1600;
        const int shownHeight = room.height() - 2 * (buttonHeight + 14);
        QVERIFY(shownHeight > 100);
        const QSize picture(width, int(std::lround(double(shownHeight) * width / room.width())));
        module.templateData() = analysedTemplate(picture, 1);
        module.rebuildAnalyseScene();
        module.setAnalysisValuesFromCamera({300});
        module.harmonizeTargetDialogOverride = [] { return immediate(300); };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        QVERIFY(!stop->isHidden());
        QCoreApplication::processEvents();
        const QRect shown(view->viewport()->mapToGlobal(view->mapFromScene(QRectF(QPointF(0, 0), QSizeF(picture))).boundingRect().topLeft()),
                          view->mapFromScene(QRectF(QPointF(0, 0), QSizeF(picture))).boundingRect().size());
        const QRect viewport(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        const QRect button(stop->mapToGlobal(QPoint(0, 0)), stop->size());
        const int below = viewport.bottom() - shown.bottom();
        // The case this is about: room below the picture for the button, not for its distance.
        QVERIFY2(below >= stop->height() + 4 && below < stop->height() + 24,
                 qPrintable(QStringLiteral("strip %1 px, button %2 px").arg(below).arg(stop->height())));
        QVERIFY2(!button.intersects(shown), qPrintable(QStringLiteral("button %1,%2 %3x%4, picture to %5")
                                                           .arg(button.x())
                                                           .arg(button.y())
                                                           .arg(button.width())
                                                           .arg(button.height())
                                                           .arg(shown.bottom())));
        QVERIFY(viewport.contains(button));
        module.onStopHarmonize();
    }

    void displaysLeaveTheLegendFree()
    {
        QFETCH(QPointF, legendAt);
        QFETCH(bool, texts);
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        module.templateData() = analysedTemplate(QSize(900, 600), 3);
        module.templateData().legendScenePos = legendAt;
        if (texts) {
            FreeTextData title;
            title.text = QStringLiteral("Frau - Innere Organe");
            title.scenePos = QPointF(20, 20);
            title.fontSize = 24;
            FreeTextData brand;
            brand.text = QStringLiteral("QiVO - Praxis");
            brand.scenePos = QPointF(700, 560);
            brand.fontSize = 10;
            module.templateData().freeTexts = {title, brand};
        }
        module.rebuildAnalyseScene();
        const QString path = QDir(symbolFarbSystemeFolder()).filePath(QStringLiteral("Drei.json"));
        QString error;
        QVERIFY2(saveSystemFile(path, QStringLiteral("Drei"), QStringLiteral("color"),
                                {{0, 33, QColor(Qt::red), QStringLiteral("schwach")},
                                 {33, 66, QColor(Qt::yellow), QStringLiteral("mittel")},
                                 {66, 100, QColor(Qt::green), QStringLiteral("stark")}},
                                {}, 50, &error),
                 qPrintable(error));
        module.refreshSystemLists();
        QComboBox *systems = module.form()->comboBox_analyseColorSystem;
        systems->setCurrentIndex(systems->findData(path));
        QVERIFY(systems->currentIndex() >= 1);
        module.form()->checkBox_showLegend->setChecked(true);
        module.setAnalysisValuesFromCamera({200, 500, 800});
        QVERIFY(module.analyseLegendGroup());
        const QRectF legend = module.analyseLegendGroup()->sceneBoundingRect();

        module.harmonizeTargetDialogOverride = [] { return immediate(300); };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        const QRectF scene = module.analyseGraphicsScene()->sceneRect();
        const QRectF graph = module.harmonizeGraphDisplay()->sceneBoundingRect();
        const QRectF field = module.harmonizePixelField()->sceneBoundingRect();
        QVERIFY(module.analyseLegendGroup()->isVisible());
        QCOMPARE(module.analyseLegendGroup()->sceneBoundingRect(), legend);
        QVERIFY(scene.contains(graph) && scene.contains(field));
        QVERIFY2(!graph.intersects(legend), qPrintable(QStringLiteral("display over the legend")));
        QVERIFY2(!field.intersects(legend), qPrintable(QStringLiteral("pixel field over the legend")));
        QVERIFY(!field.intersects(graph));
        // No text drawn on the picture lies under either overlay.
        int shown = 0;
        for (QGraphicsItem *item : module.analyseGraphicsScene()->items()) {
            QString text;
            if (auto *plain = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                text = plain->text();
            else if (auto *rich = dynamic_cast<QGraphicsTextItem *>(item))
                text = rich->toPlainText();
            if (text.trimmed().isEmpty())
                continue;
            ++shown;
            const QRectF at = item->sceneBoundingRect();
            QVERIFY2(!at.intersects(graph) && !at.intersects(field), qPrintable(text));
        }
        QVERIFY(shown >= (texts ? 5 : 3));
        module.onStopHarmonize();
    }

    // How long a run lasts: at least 60 s, and long runs in 64-bit milliseconds.
    void runLength_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("expectedMs");
        QTest::addColumn<QString>("countdown");
        QTest::newRow("30 s") << qint64(30) << qint64(60000) << QStringLiteral("01:00");
        QTest::newRow("1 minute") << qint64(60) << qint64(60000) << QStringLiteral("01:00");
        QTest::newRow("40,000 minutes") << qint64(40000) * 60 << qint64(40000) * 60000 << QStringLiteral("40000:00");
    }
    void runLength()
    {
        QFETCH(qint64, seconds);
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        analyse(module, {300, 700});
        module.harmonizeTargetDialogOverride = [seconds] { return immediate(int(seconds)); };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        QTEST(module.runningHarmonizeEffect()->durationMs(), "expectedMs");
        module.onHarmonizeCountdownTick();
        QFETCH(QString, countdown);
        QCOMPARE(module.stopButton()->text(), QStringLiteral("■  Harmonisierung beenden  ") + countdown);
        const HarmonizeTableEntry entry = record(module.activeHarmonizeRecord());
        QCOMPARE(entry.start.secsTo(entry.end), std::max<qint64>(seconds, 60));
        module.onStopHarmonize();
    }

    // With the database display or "Messwerte bei Harmonisierung nicht verändern" the values
    // stay as they are and the closing text says nothing about them.
    void frozenValuesStay_data()
    {
        QTest::addColumn<bool>("databaseMode");
        QTest::newRow("freeze box") << false;
        QTest::newRow("database display") << true;
    }
    void frozenValuesStay()
    {
        QFETCH(bool, databaseMode);
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        analyse(module, {200, 800});
        if (databaseMode)
            module.setDisplayMode(2, false);
        else
            module.form()->checkBox_harmonizeDatabaseRegionsOnly->setChecked(true);
        const QList<int> before = module.analysisValues();
        module.harmonizeTargetDialogOverride = [] { return immediate(60); };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        QVERIFY(!module.harmonizeValueStepTimer() || !module.harmonizeValueStepTimer()->isActive());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Harmonisierung abgeschlossen."));
        runToEnd(module, clock);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 60000);
        QCOMPARE(prompts.shown().first().text, QStringLiteral("Harmonisierung abgeschlossen."));
        QCOMPARE(module.analysisValues(), before);
    }

    // A run that does not finish stores "aborted": stopped, its scene rebuilt, its module
    // closed. Nothing is said, and stopped values stay where the last step put them.
    void endsOtherThanFinishingAbort_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("stop button") << QStringLiteral("stop");
        QTest::newRow("stopped after the last step") << QStringLiteral("stop at end");
        QTest::newRow("scene rebuilt") << QStringLiteral("rebuild");
        QTest::newRow("module closed") << QStringLiteral("close");
    }
    void endsOtherThanFinishingAbort()
    {
        QFETCH(QString, how);
        FixedClock clock(kStart);
        ScriptedPrompts prompts;
        auto module = std::make_unique<BildanalyseModul>(1, nullptr);
        analyse(*module, {0, 500});
        module->harmonizeTargetDialogOverride = [] { return immediate(100); };
        module->onHarmonize();
        const QString id = module->activeHarmonizeRecord();
        QPointer<HarmonizeEffect> effect = module->runningHarmonizeEffect();
        QVERIFY(effect);
        clock.advanceSecs(25);
        module->onHarmonizeValueTick();
        QCOMPARE(module->analysisValues(), (QList<int>{250, 625}));
        if (how.startsWith(QLatin1String("stop"))) {
            if (how == QLatin1String("stop at end"))
                runToEnd(*module, clock);  // its finish is queued and comes too late
            module->stopButton()->click();
            QCOMPARE(module->analysisValues(), (QList<int>{250, 625}));
            QVERIFY(module->form()->pushButton_harmonize->isEnabled());
        } else if (how == QLatin1String("rebuild")) {
            module->rebuildAnalyseScene();
        } else {
            module.reset();
        }
        QVERIFY(!effect);
        QCOMPARE(statusOf(id), QStringLiteral("aborted"));
        QCoreApplication::processEvents();
        QVERIFY(prompts.shown().isEmpty());
    }

    // A Staffel shows its hint while it runs and is stored as staffel_running; the pictures
    // before and after, and their client-folder copies, are named in the closing message.
    void staffelWithPictures()
    {
        FixedClock clock(kStart);
        setClientCopies(true);
        BildanalyseModul module(1, nullptr);
        module.setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Max"));
        analyse(module, {100, 900});
        HarmonizeDialogResult choice = immediate(60);
        choice.staggered = true;
        choice.name = QStringLiteral("Frühjahr");
        choice.saveImageBefore = true;
        choice.saveImageAfter = true;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        QVERIFY(module.staffelHint());
        QVERIFY(!module.staffelHint()->isHidden());
        QCOMPARE(module.staffelHint()->text(), QStringLiteral("Staffelsendung wird installiert. Bitte nicht unterbrechen…"));
        const QString id = module.activeHarmonizeRecord();
        QCOMPARE(record(id).name, QStringLiteral("Frühjahr"));
        QCOMPARE(record(id).type, 1);

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Staffelsendung wurde installiert"));
        runToEnd(module, clock);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 60000);
        QVERIFY(module.staffelHint()->isHidden());
        QCOMPARE(statusOf(id), QStringLiteral("staffel_running"));
        const QStringList parts = prompts.shown().first().text.split(QStringLiteral("\n\n"));
        QCOMPARE(parts.size(), 5);
        const QStringList heads{QStringLiteral("Vorbild gespeichert unter:\n"), QStringLiteral("Nachher-Bild gespeichert unter:\n"),
                                QStringLiteral("Vorbild im Klientenordner:\n"), QStringLiteral("Nachher-Bild im Klientenordner:\n")};
        const QStringList names{QStringLiteral("Harmonisierung_Vor_"), QStringLiteral("Harmonisierung_Nach_"),
                                QStringLiteral("___QiVO_Glimora_Vor.png"), QStringLiteral("___QiVO_Glimora_Nach.png")};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(parts.at(i + 1).startsWith(heads.at(i)), qPrintable(parts.at(i + 1)));
            const QString path = parts.at(i + 1).mid(heads.at(i).size());
            QVERIFY2(path.contains(names.at(i)), qPrintable(path));
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
    }

    // Pictures of the run that cannot be saved, on a full disk or where a file stands in the way
    // of their folders, are told with their cause, once at the start and once at the end; the
    // run goes on and ends as usual.
    void picturesThatCannotBeSavedAreTold_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<QString>("screenshotCause");
        QTest::addColumn<QString>("clientCause");
        QTest::newRow("full disk") << true << QStringLiteral("die Datei ist zu groß") << QStringLiteral("die Datei ist zu groß");
        QTest::newRow("below a file") << false << QStringLiteral("an seiner Stelle steht eine Datei")
                                      << QStringLiteral("ist eine Datei, kein Ordner");
    }
    void picturesThatCannotBeSavedAreTold()
    {
        QFETCH(bool, fullDisk);
        QFETCH(QString, screenshotCause);
        QFETCH(QString, clientCause);
        FixedClock clock(kStart);
        setClientCopies(true);
        BildanalyseModul module(1, nullptr);
        module.setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Max"));
        analyse(module, {100, 900});
        HarmonizeDialogResult choice = immediate(60);
        choice.manageInTable = false;
        choice.saveImageBefore = true;
        choice.saveImageAfter = true;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        if (!fullDisk) {
            for (const QString &path : {AppPaths::dataFolder() + QStringLiteral("/Screenshots"), ClientFolders::clientsRoot()}) {
                QVERIFY(QDir(path).removeRecursively());
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<FileSizeLimit>(256);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Vorbild konnte nicht gespeichert werden.\n"));
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        prompts.expectMessage(QStringLiteral("Das Nachher-Bild konnte nicht gespeichert werden.\n"));
        prompts.expectMessage(QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert."));
        runToEnd(module, clock);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 60000);
        limit.reset();
        QCOMPARE(prompts.shown().size(), 3);
        for (const QString &when : {QStringLiteral("Vorbild"), QStringLiteral("Nachher-Bild")}) {
            const ScriptedPrompts::Record &told = prompts.shown().at(when == QLatin1String("Vorbild") ? 0 : 1);
            QCOMPARE(told.icon, QMessageBox::Warning);
            const QStringList parts = told.text.split(QStringLiteral("\n\n"));
            QCOMPARE(parts.size(), 2);
            QVERIFY2(parts.at(0).startsWith(QStringLiteral("Das %1 konnte nicht gespeichert werden.\n").arg(when))
                         && parts.at(0).contains(screenshotCause),
                     qPrintable(told.text));
            QVERIFY2(parts.at(1).startsWith(QStringLiteral("Das %1 konnte nicht im Klientenordner gespeichert werden.\n").arg(when))
                         && parts.at(1).contains(clientCause),
                     qPrintable(told.text));
        }
        QVERIFY(!prompts.shown().at(2).text.contains(QStringLiteral("gespeichert unter")));
        QVERIFY(!prompts.shown().at(2).text.contains(QStringLiteral("im Klientenordner:")));
    }

    // The client copy of the before picture is made even when no before picture is wanted;
    // without the table no record is made; cancelling the dialog starts nothing.
    void choicesThatLeaveThingsOut()
    {
        FixedClock clock(kStart);
        setClientCopies(true);
        BildanalyseModul module(1, nullptr);
        module.setCurrentClient(QStringLiteral("Muster"), QStringLiteral("Max"));
        analyse(module, {100, 900});
        module.harmonizeTargetDialogOverride = [] { return HarmonizeDialogResult(); };
        module.onHarmonize();
        QVERIFY(!module.runningHarmonizeEffect());

        HarmonizeDialogResult choice = immediate(60);
        choice.manageInTable = false;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        module.onHarmonize();
        QVERIFY(module.runningHarmonizeEffect());
        QVERIFY(module.activeHarmonizeRecord().isEmpty());
        QVERIFY(listHarmonizeRecords(nullptr).isEmpty());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Vorbild im Klientenordner:\n"));
        runToEnd(module, clock);
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 60000);
        QVERIFY(!prompts.shown().first().text.contains(QStringLiteral("Vorbild gespeichert unter")));
    }

    // The video through a stand-in encoder beside the program: the exact command line, whole
    // frames on its input, the file kept on exit 0 (also when stopped, without a message) and
    // removed on a failure whose error output the closing message quotes.
    void videoThroughStandIn_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("message");
        // A whole (if empty) MP4 file: a file-type box and an index box.
        const QByteArray common = "dir=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
                                  "for last; do :; done\nprintf '\\000\\000\\000\\020ftypisom\\000\\000\\000\\000"
                                  "\\000\\000\\000\\010moov' > \"$last\"\n";
        const QByteArray count = common + "wc -c | tr -d ' \\n' > \"$dir/bytes.txt\"\n";
        QTest::newRow("finished") << count << false
                                  << QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert.\n\nVideo gespeichert unter:\n");
        QTest::newRow("stopped") << count << true << QString();
        QTest::newRow("failing")
            << common + "wc -c | tr -d ' \\n' > \"$dir/bytes.txt\"\nhead -c 900 /dev/zero | tr '\\0' E >&2\n"
                        "printf '\\nav_interleaved_write_frame(): No space left on device\\nZZZZ' >&2\nexit 1\n"
            << false
            << QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert.\n\nDie Videoaufnahme ist fehlgeschlagen: "
                              "der Datenträger ist voll.\n\n…\nav_interleaved_write_frame(): No space left on device\nZZZZ");
    }
    void videoThroughStandIn()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, stop);
        QFETCH(QString, message);
        QTemporaryDir programFolder;
        QVERIFY(!writeStandIn(programFolder.path(), body).isEmpty());
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        module.setHarmonizeProgramFolder(programFolder.path());
        analyse(module, {100, 900});
        HarmonizeDialogResult choice = immediate(600);
        choice.recordVideo = true;
        choice.videoQuality = 0;
        choice.runSeconds = 90;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        module.onHarmonize();
        HarmonizeEffect *effect = module.runningHarmonizeEffect();
        QVERIFY(effect);
        QCOMPARE(effect->durationMs(), qint64(90000));  // the video's length
        QCOMPARE(effect->intervalMs(), 33);
        QCOMPARE(effect->detail(), 250);
        QVERIFY(!effect->autoFinish);
        const QString video = module.harmonizeVideoFile();
        QCOMPARE(video, HarmonizeVideo::videosFolder() + QStringLiteral("/harmonize_20260302_093000.mp4"));
        for (int i = 0; i < 5; ++i) {
            clock.advanceSecs(1);
            effect->onTick();
        }
        ScriptedPrompts prompts;
        if (stop) {
            module.onStopHarmonize();
        } else {
            prompts.expectMessage(message);
            runToEnd(module, clock);
            QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 120000);
            QVERIFY(prompts.shown().first().text.startsWith(message));
            QCOMPARE(prompts.shown().first().icon, message.contains(QStringLiteral("fehlgeschlagen")) ? QMessageBox::Warning
                                                                                                      : QMessageBox::Information);
            QVERIFY(!prompts.shown().first().text.contains(QStringLiteral("EEEE")));
        }
        QCoreApplication::processEvents();
        if (stop)
            QVERIFY(prompts.shown().isEmpty());
        QCOMPARE(QFile::exists(video), !message.contains(QStringLiteral("fehlgeschlagen")));
        if (!message.contains(QStringLiteral("fehlgeschlagen")) && !stop)
            QVERIFY(prompts.shown().first().text.contains(video));
        // The encoder wrote a temporary file beside the video, which is gone either way.
        const QStringList inFolder = QDir(HarmonizeVideo::videosFolder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(inFolder, QFile::exists(video) ? QStringList{QFileInfo(video).fileName()} : QStringList());

        const QStringList expected{"-hide_banner", "-y", "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", "720x432",
                                   "-framerate", "30", "-i", "-", "-an", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                   "-preset", "medium", "-crf", "28", "-f", "mp4"};
        QStringList arguments = QString::fromUtf8(readFile(programFolder.filePath("args.txt"))).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!arguments.isEmpty());
        const QString working = arguments.takeLast();
        QCOMPARE(arguments, expected);
        QCOMPARE(QFileInfo(working).absolutePath(), QFileInfo(video).absolutePath());
        QVERIFY2(working.endsWith(QStringLiteral(".tmp")) && QFileInfo(working).fileName().startsWith(QStringLiteral(".harmonize_20260302_093000.mp4.")),
                 qPrintable(working));
        const qint64 bytes = readFile(programFolder.filePath("bytes.txt")).toLongLong();
        const qint64 frameBytes = 720 * 432 * 3;
        QVERIFY2(bytes >= frameBytes && bytes % frameBytes == 0, qPrintable(QString::number(bytes)));
    }

    // A picture the encoder was not given in time keeps its time, the next one shown longer:
    // the video lasts as long as the run, however the effect's steps came (close together, late,
    // after a stall). A real encode, read back with ffprobe.
    void videoKeepsTheRunsTime()
    {
        QTemporaryDir programFolder;  // nothing beside the program: the encoder on the search path
        FixedClock clock(kStart);
        BildanalyseModul module(1, nullptr);
        module.setHarmonizeProgramFolder(programFolder.path());
        analyse(module, {100, 900});
        HarmonizeDialogResult choice = immediate(60);
        choice.manageInTable = false;
        choice.recordVideo = true;
        choice.runSeconds = 60;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        module.onHarmonize();
        HarmonizeEffect *effect = module.runningHarmonizeEffect();
        QVERIFY(effect);
        const QString video = module.harmonizeVideoFile();
        for (const qint64 step : {10, 10, 700, 30, 1250, 2000}) {
            clock.advanceMSecs(step);
            effect->onTick();
        }
        // Stopped after 4 s of the run: the video holds 4 s at 30 pictures a second.
        ScriptedPrompts prompts;
        module.onStopHarmonize();
        QVERIFY(QFile::exists(video));
        const QPair<int, double> read = framesAndDuration(video);
        QCOMPARE(read.first, 120);
        QVERIFY2(qAbs(read.second - 4.0) < 0.05, qPrintable(QString::number(read.second)));
    }

    // No encoder anywhere: nothing starts and no record is made. An encoder that cannot be
    // started: its warning, no run, and the record made for it says "aborted".
    void encoderMissingOrNotStarting()
    {
        FixedClock clock(kStart);
        QTemporaryDir programFolder;
        QTemporaryDir emptyPath;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        BildanalyseModul module(1, nullptr);
        module.setHarmonizeProgramFolder(programFolder.path());
        analyse(module, {100, 900});
        HarmonizeDialogResult choice = immediate(60);
        choice.recordVideo = true;
        module.harmonizeTargetDialogOverride = [choice] { return choice; };
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Für die Videoaufnahme wird FFmpeg benötigt."));
            module.onHarmonize();
        }
        qputenv("PATH", path);
        QVERIFY(!module.runningHarmonizeEffect());
        QVERIFY(listHarmonizeRecords(nullptr).isEmpty());

        QVERIFY(!writeStandIn(programFolder.path(), QByteArray()).isEmpty());
        QFile script(programFolder.filePath(QStringLiteral("ffmpeg.exe")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/kein/interpreter\n");
        script.close();
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("FFmpeg konnte nicht gestartet werden."));
            module.onHarmonize();
        }
        QVERIFY(!module.runningHarmonizeEffect());
        QVERIFY(module.harmonizeVideoFile().isEmpty());
        QVERIFY(module.stopButton()->isHidden());
        QCOMPARE(statusOf(module.activeHarmonizeRecord()), QStringLiteral("aborted"));
    }

    // The whole road in the main window: an analysed template, the harmonize button, the
    // target dialog's choice (immediately, 1 minute, in the table, small video), 60 effect
    // steps on the clock, a real encode that ffprobe reads as H.264 at the frame size.
    void endToEndWithRealEncoder()
    {
        FixedClock clock(kStart);
        const auto camera = constructMainWindow();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(module);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        module->templateData() = analysedTemplate(QSize(200, 120), 3);
        module->form()->pushButton_viewAnalyse->click();
        QCOMPARE(module->activeView(), 1);
        module->setAnalysisValuesFromCamera({120, 480, 930});
        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *dialog) {
            auto *target = qobject_cast<HarmonizeTargetDialog *>(dialog);
            QVERIFY(target);
            target->selectHarmonizeTargetCard(HarmonizeTargetDialog::EditorCard);
            const QList<QRadioButton *> radios = target->findChildren<QRadioButton *>();
            for (QRadioButton *radio : radios) {
                if (radio->text() == QLatin1String("Sofort-Harmonisierung"))
                    radio->setChecked(true);
            }
            const QList<QSpinBox *> spins = target->findChildren<QSpinBox *>();
            QCOMPARE(spins.size(), 1);
            spins.first()->setValue(1);
            QVERIFY(DialogAnswerer::clickButtonIn(target, QStringLiteral("Weiter")));
            // The video in its first quality ("Klein"), the run kept in the table.
            const QList<QCheckBox *> boxes = target->findChildren<QCheckBox *>();
            for (QCheckBox *box : boxes) {
                if (box->text() == QLatin1String("Harmonisierung als Video aufnehmen"))
                    box->setChecked(true);
                if (box->text() == QLatin1String("Harmonisierung in Tabelle verwalten"))
                    QVERIFY(box->isChecked());
            }
            QVERIFY(DialogAnswerer::clickButtonIn(target, QStringLiteral("Sofort harmonisieren")));
        });
        QVERIFY(module->form()->pushButton_harmonize->isEnabled());
        module->form()->pushButton_harmonize->click();
        QCOMPARE(dialogs.pending(), 0);
        HarmonizeEffect *effect = module->runningHarmonizeEffect();
        QVERIFY(effect);
        QCOMPARE(effect->durationMs(), qint64(60000));
        QCOMPARE(effect->intervalMs(), 33);
        QCOMPARE(effect->detail(), 250);
        const QString id = module->activeHarmonizeRecord();
        const QString video = module->harmonizeVideoFile();
        QVERIFY(!module->stopButton()->isHidden());

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Video gespeichert unter:\n") + video);
        for (int i = 0; i < 60; ++i) {
            clock.advanceSecs(1);
            effect->onTick();
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(prompts.pending(), 0, 180000);
        QVERIFY(prompts.shown().first().text.startsWith(QStringLiteral("Harmonisierung abgeschlossen. Alle Werte normalisiert.")));
        QCOMPARE(statusOf(id), QStringLiteral("finished"));
        QCOMPARE(module->analysisValues(), QList<int>(3, module->harmonizeTarget()));

        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                "stream=codec_name,width,height", "-of", "csv=p=0", video});
        QVERIFY(probe.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("h264,720,432"));
        // A step a second, far slower than the frames: the video still lasts the minute.
        const QPair<int, double> read = framesAndDuration(video);
        QCOMPARE(read.first, 1800);
        QVERIFY2(qAbs(read.second - 60.0) < 0.05, qPrintable(QString::number(read.second)));
    }
};

QIVO_TEST_MAIN(TestHarmonizeRun)
#include "tst_harmonizerun.moc"
