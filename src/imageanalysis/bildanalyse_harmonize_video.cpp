// The end of every harmonization run and its video encoder: the encoder started as a child
// process (no shell) with its frame size and output file, finished with the run, and the
// teardown that removes effect, overlays and highlights and stops the run's timers.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "imageanalysis/HarmonizeEffect.h"
#include "imageanalysis/HarmonizeGraphOverlay.h"
#include "imageanalysis/HarmonizePixelFieldOverlay.h"
#include "imageanalysis/core/HarmonizeStatus.h"
#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDebug>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

bool BildanalyseModul::startHarmonizeEncoder()
{
    const QString title = tr("Harmonisierung");
    const int quality = lastHarmonizeDialogResult.videoQuality;
    const QSize size = analyseScene ? HarmonizeVideo::frameSize(analyseScene->sceneRect(), HarmonizeVideo::longSide(quality))
                                    : QSize();
    if (!size.isValid()) {
        Prompt::warning(this, title, tr("Video konnte nicht gestartet werden (ungültige Szenengröße)."));
        return false;
    }
    harmonizeVideoSize = size;
    const QString folder = HarmonizeVideo::videosFolder();
    if (!QDir().mkpath(folder)) {
        Prompt::warning(this, title, tr("Der Ordner für Videos konnte nicht angelegt werden:\n%1").arg(folder));
        return false;
    }
    for (const QString &leftover : HarmonizeVideo::removeLeftoverRecordings(folder))
        qInfo() << "Harmonisierungsvideo: Rest einer abgebrochenen Aufnahme entfernt:" << leftover;
    harmonizeVideoPath = QDir(folder).filePath(HarmonizeVideo::videoFileName(Clock::now()));
    delete harmonizeEncoder;
    harmonizeEncoder = new HarmonizeVideoEncoder(this);
    if (!harmonizeEncoder->start(HarmonizeVideo::findFfmpegProgram(harmonizeProgramFolder), size, quality,
                                 harmonizeVideoPath)) {
        const QString why = harmonizeEncoder->errorText().trimmed();
        PromptMessage message;
        message.icon = QMessageBox::Warning;
        message.parent = this;
        message.title = title;
        message.textFormat = Qt::PlainText;  // the encoder's own words
        message.text = tr("FFmpeg konnte nicht gestartet werden.") + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why.left(800));
        Prompt::message(message);
        harmonizeEncoder->deleteLater();
        harmonizeEncoder = nullptr;
        harmonizeVideoPath.clear();
        setHarmonizeVideoEncoder(nullptr, QSize());
        return false;
    }
    setHarmonizeVideoEncoder(harmonizeEncoder->process(), size);
    videoRecording = true;
    return true;
}

void BildanalyseModul::endHarmonizeEncoder()
{
    if (!harmonizeEncoder)
        return;
    // Taken first: the window's events go on while the encoder finishes its video.
    HarmonizeVideoEncoder *encoder = std::exchange(harmonizeEncoder, nullptr);
    // The video lasts as long as the run did (no longer than it was to last): the frames the
    // encoder could not take on the way follow as the last frame, shown longer.
    if (harmonizeVideoStartMs >= 0) {
        qint64 ranMs = Clock::currentMSecsSinceEpoch() - harmonizeVideoStartMs;
        if (harmonizeEffect)
            ranMs = std::min(ranMs, harmonizeEffect->durationMs());
        encoder->setClosingFrames(harmonizeVideoLastFrame,
                                  HarmonizeVideoEncoder::framesForDuration(ranMs) - harmonizeVideoFramesWritten);
    }
    setHarmonizeVideoEncoder(nullptr, harmonizeVideoSize);
    videoOk = encoder->finish();
    videoErrorText = encoder->errorText();
    encoder->deleteLater();
    // The run's closing message shows a failure; a run stopped or torn down shows none, so
    // every failure is logged.
    if (!videoOk)
        qWarning().noquote() << "Harmonisierungsvideo nicht gespeichert:" << harmonizeVideoPath
                             << HarmonizeVideo::failureText(videoErrorText);
}

void BildanalyseModul::finishHarmonizeVideo()
{
    // A run that ends here other than through its finish did not finish, even when its effect
    // has just ended and the finish is still queued: its record says so instead of staying
    // "running" (the finish marks its own record after this).
    if (harmonizeEffect && !harmonizeFinishing)
        updateActiveHarmonizeRecord(HarmonizeStatus::Aborted);
    if (videoFrameConnection)
        disconnect(videoFrameConnection);
    videoFrameConnection = {};
    endHarmonizeEncoder();
    videoRecording = false;
    if (harmonizeStopButton) {
        harmonizeStopButton->hide();
        harmonizeStopButton->setText(tr("■  Harmonisierung beenden"));
    }
    showStaffelInstallOverlay(false);
    for (QTimer *timer : {regionFlashTimer, harmonizeValueTimer, harmonizeCountdownTimer}) {
        if (timer)
            timer->stop();
    }
    if (analyseScene) {
        for (QGraphicsItem *item : std::as_const(regionFlashItems)) {
            if (item->scene() == analyseScene)
                analyseScene->removeItem(item);
            delete item;
        }
    }
    regionFlashItems.clear();
    const bool hadOverlays = harmonizePixelOverlay || harmonizeGraphOverlay;
    for (QGraphicsObject *overlay : {static_cast<QGraphicsObject *>(harmonizePixelOverlay.data()),
                                     static_cast<QGraphicsObject *>(harmonizeGraphOverlay.data())}) {
        if (!overlay)
            continue;
        if (overlay->scene())
            overlay->scene()->removeItem(overlay);
        delete overlay;
    }
    harmonizePixelOverlay = nullptr;
    harmonizeGraphOverlay = nullptr;
    // The view shows the picture alone again.
    if (hadOverlays && ui && ui->graphicsView_analyse) {
        ui->graphicsView_analyse->setSceneRect(QRectF());
        if (analyseZoomFitted)
            onAnalyseFitInView();
    }
    if (harmonizeEffect) {
        harmonizeEffect->stop();
        if (analyseBackgroundItem && analyseBackgroundItem->graphicsEffect() == harmonizeEffect)
            analyseBackgroundItem->setGraphicsEffect(nullptr);
        else
            delete harmonizeEffect.data();
    }
    harmonizeEffect = nullptr;
    harmonizeValuesFrozen = false;
}
