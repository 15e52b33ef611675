// The harmonization run: the start from the button with the target dialog, its record and the
// before pictures; the effect with its two overlays and the module's three timers (region
// highlights, value steps, countdown); the finish with the final values, the after pictures
// and the closing message.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/HarmonizeGraphOverlay.h"
#include "imageanalysis/HarmonizePixelFieldOverlay.h"
#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/HarmonizeOverlayText.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/core/HarmonizeRunPlan.h"
#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/HarmonizeValueTick.h"
#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPen>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace {

// A picture of the run that could not be saved, with the cause where there is one.
QString pictureFailure(const QString &what, const QString &cause)
{
    return cause.isEmpty() ? what : what + QLatin1Char('\n') + cause;
}

} // namespace

// An override that is set answers in place of the dialog, so a run can be started without showing
// it.
HarmonizeDialogResult BildanalyseModul::askHarmonizeTarget()
{
    if (harmonizeTargetDialogOverride)
        return harmonizeTargetDialogOverride();
    return showHarmonizeTargetDialog();
}

HarmonizeEffect *BildanalyseModul::runningHarmonizeEffect() const
{
    return harmonizeEffect;
}

HarmonizeGraphOverlay *BildanalyseModul::harmonizeGraphDisplay() const
{
    return harmonizeGraphOverlay;
}

HarmonizePixelFieldOverlay *BildanalyseModul::harmonizePixelField() const
{
    return harmonizePixelOverlay;
}

// Mode, values, picture, the dialog's answer and FFmpeg are checked before a run still going is
// ended, so a refusal up to there leaves that run alone. Record, before pictures and start follow
// in this order; a record that cannot be created prevents the start.
void BildanalyseModul::onHarmonize()
{
    if (viewMode != 1)
        return;
    const QString title = tr("Harmonisierung");
    if (!canHarmonize()) {
        Prompt::warning(this, title, tr("Bitte zuerst eine Analyse durchführen oder Werte manuell zuweisen."));
        return;
    }
    if (!analyseBackgroundItem) {
        Prompt::warning(this, title, tr("Kein Bild geladen."));
        return;
    }
    // Kept in a member because the record, the pictures, the timing and the finish read the answer
    // after this method has gone on or returned.
    lastHarmonizeDialogResult = askHarmonizeTarget();
    const HarmonizeDialogResult &choice = lastHarmonizeDialogResult;
    if (!choice.accepted)
        return;
    if (choice.recordVideo && HarmonizeVideo::findFfmpegProgram(harmonizeProgramFolder).isEmpty()) {
        Prompt::warning(this, title,
                        tr("Für die Videoaufnahme wird FFmpeg benötigt. FFmpeg wurde weder im Programmordner noch in PATH "
                           "gefunden.\nBitte installieren Sie FFmpeg oder legen Sie die ausführbare Datei neben die "
                           "Qivo-Anwendung.\nDie Harmonisierung wurde nicht gestartet."));
        return;
    }
    // A run still going ends (and its record with it) before the next one gets its record.
    finishHarmonizeVideo();
    // A filled id is the sign for the stop and the finish that there is a record to update.
    // Emptied here, a run that is not managed in the table leaves the record of the run before as
    // it is.
    activeHarmonizeRecordId.clear();
    clientBeforePicturePath.clear();
    clientAfterPicturePath.clear();
    QString recordError;
    if (choice.manageInTable && !createHarmonizeRecord(&recordError)) {
        Prompt::warning(this, title,
                        tr("Der Eintrag in der Harmonisierungstabelle konnte nicht angelegt werden.")
                            + (recordError.isEmpty() ? QString() : QStringLiteral("\n\n") + recordError));
        return;
    }
    // saveHarmonizeRunPictures sets these two just when the picture is wanted, so a path left from
    // the run before would turn up in the closing message.
    beforePicturePath.clear();
    afterPicturePath.clear();
    // Taken before startHarmonization puts the effect and the overlays on the scene.
    saveHarmonizeRunPictures(false);
    startHarmonization();
}

// The id becomes the active one after the record has been stored, so that a failed save leaves no
// id behind for later status updates.
bool BildanalyseModul::createHarmonizeRecord(QString *error)
{
    HarmonizeTableEntry entry = HarmonizeRunPlan::newRecord(lastHarmonizeDialogResult, newHarmonizeRecordId(),
                                                            Clock::now(), projectFilePath, effectiveTemplateName());
    // The preview is saved under the new id before the record is, because the record carries its
    // file name.
    entry.screenshotFile = saveTemplatePreview(entry.id);
    if (!saveHarmonizeRecord(entry, error))
        return false;
    activeHarmonizeRecordId = entry.id;
    if (harmonizeTableDialog)
        harmonizeTableDialog->reloadEntries();
    return true;
}

// Returns an empty path without an error when the setting is off. The caller therefore reports a
// failure by the error text and not by the empty path.
QString BildanalyseModul::saveHarmonizePictureToClientFolder(const QString &prefix, QString *error)
{
    // Cleared first, so that a text the caller's string held before is not taken for a failure of
    // this call.
    if (error)
        error->clear();
    if (!GlimoraSettingsDialog::autoSaveHarmonizeBeforeAfterToClientFolder())
        return QString();
    const QString path = saveScreenshotToClientFolder(prefix, error);
    if (!path.isEmpty())
        emit clientTimelineFilesChanged();
    return path;
}

// Called with false before the start and with true after the finish. The two references let the
// same steps fill either the before or the after paths.
void BildanalyseModul::saveHarmonizeRunPictures(bool after)
{
    const bool wanted = after ? lastHarmonizeDialogResult.saveImageAfter : lastHarmonizeDialogResult.saveImageBefore;
    QString &screenshot = after ? afterPicturePath : beforePicturePath;
    QString &inClientFolder = after ? clientAfterPicturePath : clientBeforePicturePath;
    QStringList failures;
    if (wanted) {
        QString error;
        screenshot = saveScreenshot(after ? QStringLiteral("Harmonisierung_Nach") : QStringLiteral("Harmonisierung_Vor"), &error);
        // Here an empty path does mean failure, since the picture was asked for; the cause may
        // still be empty and is then left out.
        if (screenshot.isEmpty())
            failures << pictureFailure(after ? tr("Das Nachher-Bild konnte nicht gespeichert werden.")
                                             : tr("Das Vorbild konnte nicht gespeichert werden."),
                                       error);
    }
    QString error;
    inClientFolder =
        saveHarmonizePictureToClientFolder(after ? QStringLiteral("QiVO_Glimora_Nach") : QStringLiteral("QiVO_Glimora_Vor"), &error);
    // An empty path may also mean that the setting is off, so the error text decides here.
    if (!error.isEmpty())
        failures << pictureFailure(after ? tr("Das Nachher-Bild konnte nicht im Klientenordner gespeichert werden.")
                                         : tr("Das Vorbild konnte nicht im Klientenordner gespeichert werden."),
                                   error);
    // One box for the pictures of the moment, each with its cause; the run goes on.
    if (!failures.isEmpty())
        Prompt::warning(this, tr("Harmonisierung"), failures.join(QStringLiteral("\n\n")));
}

// Each path that is filled adds a blank line, its caption and the path; with all four empty the
// text comes back unchanged.
QString BildanalyseModul::appendHarmonizePicturePaths(const QString &text) const
{
    QString result = text;
    const auto append = [&result](const QString &line, const QString &path) {
        if (!path.isEmpty())
            result += QStringLiteral("\n\n") + line.arg(path);
    };
    append(tr("Vorbild gespeichert unter:\n%1"), beforePicturePath);
    append(tr("Nachher-Bild gespeichert unter:\n%1"), afterPicturePath);
    append(tr("Vorbild im Klientenordner:\n%1"), clientBeforePicturePath);
    append(tr("Nachher-Bild im Klientenordner:\n%1"), clientAfterPicturePath);
    return result;
}

// Builds the run in the order its parts depend on: the encoder first, since its failure ends the
// attempt, then the effect, the overlays that follow it, the connections and timers, and the
// effect's start last.
void BildanalyseModul::startHarmonization()
{
    finishHarmonizeVideo();
    if (!analyseBackgroundItem || !analyseScene)
        return;
    const HarmonizeDialogResult &choice = lastHarmonizeDialogResult;
    // Read once for the run: the value steps and the finish use this stored target, so choosing
    // another system meanwhile does not by itself shift it.
    harmonizeTargetPermille = activeSystemReferencePermille();
    const qint64 durationMs = HarmonizeRunPlan::runDurationMs(choice);
    // Without a stored choice the middle of the steps 0 to 2 applies, the range
    // onProjektionLeistungChanged writes.
    const int performance = QSettings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat)
                                .value(QStringLiteral("Bildanalyse/ProjektionLeistung"), 1)
                                .toInt();
    const HarmonizeRunPlan::EffectTiming timing =
        HarmonizeRunPlan::effectTiming(choice.recordVideo, choice.videoQuality, performance);

    if (videoFrameConnection)
        disconnect(videoFrameConnection);
    videoFrameConnection = {};
    // Reset before the encoder starts, so that the closing message speaks of this run's video and
    // not of an earlier failure.
    videoRecording = false;
    videoOk = true;
    videoErrorText.clear();
    // Tried before anything is put on the scene, so that a refusal has no effect or overlay to
    // take back.
    if (choice.recordVideo && !startHarmonizeEncoder()) {
        // The run does not take place: its record ends here instead of staying "running".
        updateActiveHarmonizeRecord(HarmonizeStatus::Aborted);
        return;
    }

    // Decided once for the run. Frozen values get no value timer below, and onHarmonizeFinished
    // leaves them as they are; ticking the box during the run changes neither.
    harmonizeValuesFrozen = displayMode == 2
        || (ui && ui->checkBox_harmonizeDatabaseRegionsOnly && ui->checkBox_harmonizeDatabaseRegionsOnly->isChecked());

    auto *effect = new HarmonizeEffect(durationMs, nullptr, timing.intervalMs, timing.detail);
    if (videoRecording)
        effect->autoFinish = false;
    // The picture item takes ownership of the effect and deletes it when it gets another one or
    // goes itself.
    analyseBackgroundItem->setGraphicsEffect(effect);
    harmonizeEffect = effect;

    auto *graph = new HarmonizeGraphOverlay(effect);
    // From here the scene owns the overlay, as it does the pixel field added below.
    analyseScene->addItem(graph);
    harmonizeGraphOverlay = graph;

    // The selection decides which centres the pixel field's text names; the flashing goes round
    // all regions regardless.
    const int count = regionCount();
    QList<int> targets;
    if (regionSelectionMode == 2) {
        for (int i = 0; i < count; ++i)
            targets.append(i);
    } else if (regionSelectionMode == 1) {
        // Sorted so that the text names the regions in the template's order, whatever order the
        // selection holds them in.
        targets = QList<int>(selectedRegions.cbegin(), selectedRegions.cend());
        std::sort(targets.begin(), targets.end());
    } else if (currentRegion >= 0 && currentRegion < count) {
        targets.append(currentRegion);
    }
    QString text = QStringLiteral("Harmonisiere Bildpunkt ");
    for (int index : std::as_const(targets)) {
        // A selected index may lie outside the current template, and at() must not be called with
        // it.
        if (index < 0 || index >= count)
            continue;
        const QPointF centre = currentTemplate.regions.at(index).centroid();
        // A region centred at 120 and 80.5 adds " (120.0, 80.5)".
        text += QStringLiteral(" (%1, %2)").arg(centre.x(), 0, 'f', 1).arg(centre.y(), 0, 'f', 1);
    }
    auto *pixels = new HarmonizePixelFieldOverlay(HarmonizeOverlayText::colorSequenceFromText(text));
    analyseScene->addItem(pixels);
    harmonizePixelOverlay = pixels;
    // Both overlays must be on the scene by now, because the pixel field is placed around the
    // display.
    layoutHarmonizeOverlays();

    connect(effect, &HarmonizeEffect::tick, graph, &HarmonizeGraphOverlay::refresh);
    connect(effect, &HarmonizeEffect::tick, pixels, &HarmonizePixelFieldOverlay::advancePixelAnimation);
    // Connected after the two overlays: slots of one signal run in the order of their connection,
    // so a frame is written once both have taken this tick.
    if (videoRecording)
        videoFrameConnection = connect(effect, &HarmonizeEffect::tick, this, &BildanalyseModul::writeHarmonizeVideoFrame);
    // Queued, so that the effect has returned from its signal before the run is ended and a
    // message box opens. A stop can therefore come between signal and slot, which
    // onHarmonizeFinished checks for.
    connect(effect, &HarmonizeEffect::finished, this, &BildanalyseModul::onHarmonizeFinished, Qt::QueuedConnection);

    regionFlashCounter = 0;
    regionFlashItems.clear();
    // The timers are made at the first run that needs them and kept, so each has its timeout
    // connected once and does not fire twice per step in later runs.
    if (!regionFlashTimer) {
        regionFlashTimer = new QTimer(this);
        connect(regionFlashTimer, &QTimer::timeout, this, &BildanalyseModul::onRegionFlashTick);
    }
    // One region per half second: with six regions a round takes three seconds.
    regionFlashTimer->start(500);
    if (!harmonizeValuesFrozen) {
        if (!harmonizeValueTimer) {
            harmonizeValueTimer = new QTimer(this);
            connect(harmonizeValueTimer, &QTimer::timeout, this, &BildanalyseModul::onHarmonizeValueTick);
        }
        // The first step comes after five seconds; a shorter run shows its new values at the
        // finish.
        harmonizeValueTimer->start(5000);
    }
    // onStopHarmonize and onHarmonizeFinished enable it again.
    if (ui && ui->pushButton_harmonize)
        ui->pushButton_harmonize->setEnabled(false);
    if (harmonizeStopButton) {
        harmonizeStopButton->show();
        // The overlays have their places already, so the button can be put where it covers least
        // of them.
        repositionHarmonizeStopButton();
    }
    showStaffelInstallOverlay(choice.staggered);
    if (!harmonizeCountdownTimer) {
        harmonizeCountdownTimer = new QTimer(this);
        connect(harmonizeCountdownTimer, &QTimer::timeout, this, &BildanalyseModul::onHarmonizeCountdownTick);
    }
    harmonizeCountdownTimer->start(1000);
    if (videoRecording)
        startHarmonizeVideoClock();
    // Started last, so that its first tick finds the connections and timers in place.
    effect->start();
    if (videoRecording) {
        // Lets pending paints happen before the first frame is written, while clicks and keys
        // wait, so that the stop button cannot end the run in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        writeHarmonizeVideoFrame();
    }
}

void BildanalyseModul::onHarmonizeValueTick()
{
    // Values and regions are matched by index; when their numbers differ, the step is left out.
    if (!harmonizeEffect || !harmonizeEffect->isRunning() || rawValues.size() != regionCount())
        return;
    // Worked out from the raw values at each step, not from the last mapped ones, so rounding does
    // not add up and a missed step does no harm.
    harmonizeMapValues(rawValues, &mappedValues, harmonizeEffect->progress(), harmonizeTargetPermille);
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
}

void BildanalyseModul::onHarmonizeCountdownTick()
{
    if (!harmonizeEffect || !harmonizeEffect->isRunning() || !harmonizeStopButton)
        return;
    harmonizeStopButton->setText(HarmonizeRunPlan::countdownText(harmonizeEffect->durationMs(), harmonizeEffect->elapsedMs()));
    // Needed after each new text: its width may have changed, and the last placing may have put
    // the countdown on a second line.
    repositionHarmonizeStopButton();
}

namespace {

// What the practitioner reads on the analysis picture and must not lose under an overlay: every
// item drawn over the picture (regions, markers, values, labels, free texts, the template's title
// and brand, the legend), without the picture itself, the overlays and the lines that join labels
// to their regions.
QList<QRectF> harmonizeOverlayObstacles(QGraphicsScene *scene, const QList<const QGraphicsItem *> &skipped)
{
    QList<QRectF> obstacles;
    for (const QGraphicsItem *item : scene->items()) {
        // Children are not listed on their own, since their parent's rectangle takes them in
        // below. Lines are left out because the rectangle around a slanting one is mostly empty:
        // from (0, 0) to (200, 100) it would block the whole 200 by 100.
        if (item->parentItem() || !item->isVisible() || skipped.contains(item)
            || qgraphicsitem_cast<const QGraphicsLineItem *>(item))
            continue;
        // A path without a fill counts as such a line too; a filled one, as a label's box, stays
        // an obstacle.
        if (const auto *path = qgraphicsitem_cast<const QGraphicsPathItem *>(item);
            path && path->brush().style() == Qt::NoBrush)
            continue;
        // An item's own rectangle does not include its children, whose rectangle comes in the
        // item's coordinates and has to be mapped before the two are joined.
        const QRectF bounds = item->sceneBoundingRect() | item->mapRectToScene(item->childrenBoundingRect());
        // With a little room around it, so that an overlay does not touch it.
        if (!bounds.isEmpty())
            obstacles.append(bounds.adjusted(-6, -6, 6, 6));
    }
    return obstacles;
}

// The height in view pixels at which a text on the picture reads.
constexpr double kLegibleTextHeight = 10.0;

// The least zoom at which every text drawn on the picture (labels, values, free texts, the
// legend's rows) reads in the view; 0 when it draws none.
double legibleTextZoom(QGraphicsScene *scene, const QList<const QGraphicsItem *> &skipped)
{
    // The smallest text sets the zoom, as larger ones then read as well: with a lowest height of 4
    // scene units it is 10 / 4 = 2.5.
    double lowest = 0;
    for (const QGraphicsItem *item : scene->items()) {
        // Text that is nearly transparent makes no demand on the zoom.
        if (!item->isVisible() || skipped.contains(item) || item->effectiveOpacity() < 0.2)
            continue;
        double height = 0;
        // dynamic_cast also finds classes derived from the text items, which qgraphicsitem_cast
        // misses where they have a type of their own. For a QGraphicsTextItem the font's height
        // counts, because its rectangle may span several lines and a margin.
        if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            height = simple->boundingRect().height();
        else if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            height = QFontMetricsF(text->font()).height();
        // Brings the height into scene units: a text 12 high in an item scaled by 0.5 counts as 6.
        height *= item->sceneTransform().m22();
        if (height > 0 && (lowest <= 0 || height < lowest))
            lowest = height;
    }
    return lowest > 0 ? kLegibleTextHeight / lowest : 0;
}

} // namespace

// Places the display first, then the pixel field around it, then moves beside the picture whatever
// still covers something, and at last widens the view to show it. Either overlay may be missing;
// with both gone the view returns to the scene's own rectangle.
void BildanalyseModul::layoutHarmonizeOverlays()
{
    if (!analyseScene)
        return;
    const QRectF scene = analyseScene->sceneRect();
    // The overlays must not count as obstacles to their own new places, and the highlights are
    // gone after a moment. A missing overlay adds a null pointer, which matches no item.
    QList<const QGraphicsItem *> skipped{analyseBackgroundItem, harmonizeGraphOverlay.data(), harmonizePixelOverlay.data()};
    for (const QGraphicsItem *item : std::as_const(regionFlashItems))
        skipped.append(item);
    const QList<QRectF> obstacles = harmonizeOverlayObstacles(analyseScene, skipped);
    // The part of the scene the view shows comes first: an overlay goes there unless it covers
    // something there and the whole picture has a place where it covers less.
    QRectF shown = scene;
    if (ui && ui->graphicsView_analyse) {
        QGraphicsView *view = ui->graphicsView_analyse;
        // Cut to the scene, since a view zoomed out shows more than the picture.
        shown = view->mapToScene(view->viewport()->rect()).boundingRect() & scene;
    }
    const auto place = [&](const QRectF &wanted, const QList<QRectF> &taken) {
        QRectF best = HarmonizeRunPlan::freePlace(scene, wanted, obstacles, taken);
        // The shown part is tried when it has 24 units to spare each way: an overlay of 200 by 100
        // needs at least 224 by 124.
        if (shown.width() >= wanted.width() + 24 && shown.height() >= wanted.height() + 24) {
            const QRectF inView = HarmonizeRunPlan::freePlace(shown, wanted, obstacles, taken);
            // On a tie the place in view wins.
            if (HarmonizeRunPlan::coveredBy(inView, obstacles, taken) <= HarmonizeRunPlan::coveredBy(best, obstacles, taken))
                best = inView;
        }
        return best;
    };
    // Each overlay at its place by the rule (top right, bottom right) unless that covers what is
    // drawn on the picture; where every place on the picture covers something, beside it.
    QRectF graph;
    bool graphBeside = false;
    if (harmonizeGraphOverlay) {
        const QRectF wanted = HarmonizeRunPlan::graphOverlayRect(scene);
        // The display keeps its look beside a picture of any size, with room for its texts.
        const double scale = wanted.width() / 340;
        // The display's needed size is scaled by the width the rule gives it: for 510 the scale is
        // 1.5, and a need of 340 by 200 becomes 510 by 300.
        const QSizeF size = harmonizeGraphOverlay->neededSize() * scale;
        // The right edge stays where the rule puts it, so a display that needs more width grows to
        // the left.
        graph = place(QRectF(wanted.right() - size.width(), wanted.top(), size.width(), size.height()), {});
        graphBeside = HarmonizeRunPlan::coveredBy(graph, obstacles) > 0;
        harmonizeGraphOverlay->setDrawingScale(scale);
    }
    QRectF pixels;
    bool pixelsBeside = false;
    if (harmonizePixelOverlay) {
        // A display that goes beside the picture leaves its place on it, so that place is open to
        // the pixel field.
        const QList<QRectF> taken = graph.isEmpty() || graphBeside ? QList<QRectF>() : QList<QRectF>{graph};
        pixels = place(HarmonizeRunPlan::pixelOverlayRect(scene), taken);
        // Beside the picture with the display where that goes beside it: the two keep together
        // and leave the picture's corner free.
        pixelsBeside = graphBeside || HarmonizeRunPlan::coveredBy(pixels, obstacles, taken) > 0;
    }
    QGraphicsView *view = ui ? ui->graphicsView_analyse : nullptr;
    if (graphBeside || pixelsBeside) {
        // Where wholly beside the picture they would shrink its texts in the view below legible,
        // they may reach over its edge where nothing is drawn, the other overlay on it included.
        QList<QRectF> keepFree = obstacles;
        // An overlay that stays on the picture is kept free with 12 units around it, so that the
        // other one does not reach over it from outside.
        if (!graphBeside && !graph.isEmpty())
            keepFree.append(graph.adjusted(-12, -12, 12, 12));
        if (!pixelsBeside && !pixels.isEmpty())
            keepFree.append(pixels.adjusted(-12, -12, 12, 12));
        // An empty size stands for an overlay that keeps its place on the picture; its part of the
        // result is not read below.
        const HarmonizeRunPlan::PlacesBeside beside = HarmonizeRunPlan::placesBesidePicture(
            scene, graphBeside ? graph.size() : QSizeF(), pixelsBeside ? pixels.size() : QSizeF(),
            view ? QSizeF(view->viewport()->size()) : QSizeF(), keepFree, legibleTextZoom(analyseScene, skipped));
        if (graphBeside)
            graph = beside.display;
        if (pixelsBeside)
            pixels = beside.pixels;
    }
    if (harmonizeGraphOverlay) {
        harmonizeGraphOverlay->setRect(graph);
        // The rectangle is in scene coordinates, which an item without a parent shares just while
        // its position is the origin.
        harmonizeGraphOverlay->setPos(0, 0);
    }
    if (harmonizePixelOverlay) {
        harmonizePixelOverlay->setRect(pixels);
        harmonizePixelOverlay->setPos(0, 0);
    }
    // The view shows what lies beside the picture with it; the scene keeps the picture's
    // rectangle, by which everything on it is sized.
    if (view) {
        // A display reaching from 1020 to 1320 beside a picture 1000 wide widens the area to 1332.
        QRectF shownArea = scene;
        if (graphBeside)
            shownArea |= graph.adjusted(-12, -12, 12, 12);
        if (pixelsBeside)
            shownArea |= pixels.adjusted(-12, -12, 12, 12);
        // An empty rectangle makes the view follow the scene's own again, which undoes the
        // widening of an earlier layout.
        view->setSceneRect(shownArea == scene ? QRectF() : shownArea);
        // Fitted again just where the view was fitted before, so that another zoom is left alone.
        if (analyseZoomFitted)
            onAnalyseFitInView();
    }
    // The stop button keeps clear of the panels at their new places.
    if (harmonizeStopButton && harmonizeStopButton->isVisible())
        repositionHarmonizeStopButton();
}

void BildanalyseModul::showStaffelInstallOverlay(bool show)
{
    if (!ui || !ui->widget_analyseView)
        return;
    // The label is made at the first call that shows it; hiding it before that creates nothing.
    if (!staffelInstallOverlay) {
        if (!show)
            return;
        staffelInstallOverlay = new QLabel(tr("Staffelsendung wird installiert. Bitte nicht unterbrechen…"),
                                           ui->widget_analyseView);
        staffelInstallOverlay->setWordWrap(true);
        staffelInstallOverlay->setAlignment(Qt::AlignCenter);
        // Mouse events pass through to what lies under the label.
        staffelInstallOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        staffelInstallOverlay->setStyleSheet(QStringLiteral(
            "QLabel { background-color: rgba(255,255,255,210); color: #d1242f; font-size: 14px; font-weight: 600; "
            "border: 1px solid #ff8182; border-radius: 8px; padding: 8px 14px; }"));
        staffelInstallOverlay->hide();
    }
    if (!show) {
        staffelInstallOverlay->hide();
        return;
    }
    // Leaves 12 pixels on either side but keeps at least 200: an area 800 wide gives 776, one of
    // 150 gives 200. The width is fixed before adjustSize because the wrapped text's height
    // depends on it.
    staffelInstallOverlay->setFixedWidth(std::max(ui->widget_analyseView->width() - 24, 200));
    staffelInstallOverlay->adjustSize();
    staffelInstallOverlay->move(12, 12);
    staffelInstallOverlay->raise();
    staffelInstallOverlay->show();
}

void BildanalyseModul::onHarmonizeFinished()
{
    // A run stopped or torn down after its last step, before this queued finish, stays ended.
    if (!harmonizeEffect)
        return;
    // Copied before finishHarmonizeVideo ends the run, so that the steps and the message below do
    // not depend on what it resets.
    const bool recorded = videoRecording;
    const QString videoPath = harmonizeVideoPath;
    const bool frozen = harmonizeValuesFrozen;
    const bool staggered = lastHarmonizeDialogResult.staggered;
    const bool hasRecord = !activeHarmonizeRecordId.isEmpty();

    // Set just around this call, the flag marks an end reached by the run itself; the stop button
    // and a new start call the same method without it.
    harmonizeFinishing = true;
    finishHarmonizeVideo();
    harmonizeFinishing = false;
    if (ui && ui->pushButton_harmonize)
        ui->pushButton_harmonize->setEnabled(true);

    // The last value step may be up to five seconds old, so the target is set outright here. With
    // a target of 500, raw values 300, none and 720 become 500, none and 500.
    if (!frozen && !rawValues.isEmpty() && rawValues.size() == regionCount()) {
        mappedValues.clear();
        for (int raw : std::as_const(rawValues))
            mappedValues.append(raw == kNoAnalysisValue ? kNoAnalysisValue : harmonizeTargetPermille);
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
    const QString title = tr("Harmonisierung");
    // After the final values are drawn, so that the pictures show them, and before the message,
    // which names their paths.
    saveHarmonizeRunPictures(true);
    if (hasRecord)
        updateActiveHarmonizeRecord(staggered ? HarmonizeStatus::StaffelRunning : HarmonizeStatus::Finished);

    // A failed recording says why first, in German words where the encoder names the reason.
    const QString videoFailure = QStringLiteral("\n\n") + HarmonizeVideo::failureText(videoErrorText);
    QString text;
    bool warning = false;
    // A staggered run has its own message, whether its values were frozen or not. A video failure
    // is added to the text, while the box stays an information.
    if (staggered) {
        text = tr("Die Staffelsendung wurde installiert und verwaltet sich selbständig. Der Computer kann bei Bedarf "
                  "ausgeschaltet werden.");
        if (recorded && videoOk)
            text += QStringLiteral("\n\n") + tr("Video gespeichert unter:\n%1").arg(videoPath);
        else if (recorded)
            text += videoFailure;
    } else if (frozen) {
        // Frozen values were not changed, so these texts do not say that values were normalized.
        if (!recorded) {
            text = tr("Harmonisierung abgeschlossen.");
        } else if (videoOk) {
            text = tr("Harmonisierung abgeschlossen.\n\nVideo gespeichert unter:\n%1").arg(videoPath);
        } else {
            text = tr("Harmonisierung abgeschlossen.") + videoFailure;
            warning = true;
        }
    } else {
        if (!recorded) {
            text = tr("Harmonisierung abgeschlossen. Alle Werte normalisiert.");
        } else if (videoOk) {
            text = tr("Harmonisierung abgeschlossen. Alle Werte normalisiert.\n\nVideo gespeichert unter:\n%1").arg(videoPath);
        } else {
            text = tr("Harmonisierung abgeschlossen. Alle Werte normalisiert.") + videoFailure;
            warning = true;
        }
    }
    text = appendHarmonizePicturePaths(text);
    if (warning)
        Prompt::warning(this, title, text);
    else
        Prompt::information(this, title, text);
}

// Every 500 ms one region lights up, ever fainter as the run goes on.
void BildanalyseModul::onRegionFlashTick()
{
    if (!harmonizeEffect || !harmonizeEffect->isRunning() || !analyseScene)
        return;
    const int count = regionCount();
    if (count <= 0)
        return;
    // Falls from 1 to 0 over the run: at half time the fill's alpha is 0.5 * 210 = 105.
    const double d = 1.0 - harmonizeEffect->progress();
    // Below this the alpha would be 8 at most, hardly to be seen.
    if (d < 0.04)
        return;
    // Goes round the regions: with three of them 0, 1, 2, 0. The counter moves on before the check
    // for an empty geometry, so such a region uses up its turn and does not hold up the others.
    const int index = regionFlashCounter % count;
    ++regionFlashCounter;
    const RegionData &region = currentTemplate.regions.at(index);
    if (region.geometry.isEmpty())
        return;
    const QColor fill(255, 255, 200, int(d * 210));
    QGraphicsItem *highlight = nullptr;
    // A region of type 1 with a single point gets the circle too, since one point makes no area;
    // first() is valid after the check above.
    if (region.type == 1 && region.geometry.size() > 1) {
        auto *polygon = new QGraphicsPolygonItem(QPolygonF(region.geometry));
        polygon->setPen(Qt::NoPen);
        polygon->setBrush(fill);
        highlight = polygon;
    } else {
        const double radius = markerRadius(index);
        const QPointF centre = region.geometry.first();
        auto *circle = new QGraphicsEllipseItem(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        circle->setPen(Qt::NoPen);
        circle->setBrush(fill);
        highlight = circle;
    }
    analyseScene->addItem(highlight);
    flashRegionItem(highlight);
    // The label may be missing or no longer on this scene. Its outline is mapped to the scene
    // because the highlight is an item of its own there, without the label as parent.
    if (QGraphicsPathItem *label = analyseLabelShapes.value(index, nullptr); label && label->scene() == analyseScene) {
        auto *labelHighlight = new QGraphicsPathItem(label->mapToScene(label->path()));
        labelHighlight->setPen(QPen(QColor(255, 230, 0, int(d * 230)), 3));
        labelHighlight->setBrush(fill);
        analyseScene->addItem(labelHighlight);
        flashRegionItem(labelHighlight);
    }
}

// The list says who deletes the item: whoever still finds it there removes and deletes it. An item
// must therefore leave the list when it is deleted elsewhere.
void BildanalyseModul::flashRegionItem(QGraphicsItem *item)
{
    item->setZValue(80);
    regionFlashItems.append(item);
    // 250 ms is half the flash interval, so a highlight is normally gone before the next one
    // comes. With this as context, the call is dropped when the module is destroyed first.
    QTimer::singleShot(250, this, [this, item] {
        // The run's end may have removed and deleted the item already.
        if (!analyseScene || !regionFlashItems.contains(item))
            return;
        // removeItem hands the item back to the caller, so it has to be deleted here.
        analyseScene->removeItem(item);
        regionFlashItems.removeOne(item);
        delete item;
    });
}

