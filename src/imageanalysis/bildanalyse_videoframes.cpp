// The frames of the harmonization video: the analysis scene with the running effect, rendered
// at each tick and written to the encoder's standard input as raw RGB rows.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/Clock.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QProcess>

void BildanalyseModul::setHarmonizeVideoEncoder(QProcess *process, QSize frameSize)
{
    ffmpegProcess = process;
    harmonizeVideoSize = frameSize;
    harmonizeVideoSkippedFrames = 0;
    harmonizeVideoFramesWritten = 0;
    harmonizeVideoStartMs = -1;
    harmonizeVideoLastFrame.clear();
}

void BildanalyseModul::startHarmonizeVideoClock()
{
    harmonizeVideoStartMs = Clock::currentMSecsSinceEpoch();
}

QProcess *BildanalyseModul::harmonizeVideoEncoder() const
{
    return ffmpegProcess;
}

void BildanalyseModul::writeHarmonizeVideoFrame()
{
    if (!ffmpegProcess || ffmpegProcess->state() != QProcess::Running)
        return;
    if (!analyseScene || harmonizeVideoSize.isEmpty() || analyseScene->sceneRect().isEmpty())
        return;
    // The frames the run's time asks for by now; a tick within the frame last written adds none.
    const qint64 due = harmonizeVideoStartMs < 0
        ? harmonizeVideoFramesWritten + 1
        : HarmonizeVideoEncoder::framesForDuration(Clock::currentMSecsSinceEpoch() - harmonizeVideoStartMs);
    if (due <= harmonizeVideoFramesWritten)
        return;
    // An encoder that lags behind would make the process buffer every further frame in memory:
    // the frame is skipped while the queue is full (the bound the encoder's own queue keeps). Its
    // time stays due: the next frame written stands for it.
    if (HarmonizeVideoEncoder::queueFull(*ffmpegProcess, harmonizeVideoSize)) {
        ++harmonizeVideoSkippedFrames;
        if (harmonizeVideoSkippedFrames == 1 || harmonizeVideoSkippedFrames % 30 == 0)
            qWarning() << "Harmonisierungsvideo: Encoder kommt nicht nach, Bild übersprungen (bisher"
                       << harmonizeVideoSkippedFrames << "Bilder; das nächste Bild steht länger)";
        return;
    }
    if (harmonizeVideoSkippedFrames > 0) {
        qWarning() << "Harmonisierungsvideo: Encoder liest wieder;" << harmonizeVideoSkippedFrames
                   << "Bilder übersprungen, das nächste steht für sie";
        harmonizeVideoSkippedFrames = 0;
    }
    // The whole scene fitted into the frame and centred: a scene of another aspect ratio leaves
    // white bands on both sides (the scene's own render would keep them on one side only).
    const QRectF sceneRect = analyseScene->sceneRect();
    const QSizeF frameSize(harmonizeVideoSize);
    const QSizeF fitted = sceneRect.size().scaled(frameSize, Qt::KeepAspectRatio);
    const QRectF target(QPointF((frameSize.width() - fitted.width()) / 2, (frameSize.height() - fitted.height()) / 2),
                        fitted);
    QImage frame(harmonizeVideoSize, QImage::Format_RGB888);
    frame.fill(Qt::white);
    {
        QPainter painter(&frame);
        analyseScene->render(&painter, target, sceneRect, Qt::KeepAspectRatio);
    }
    harmonizeVideoLastFrame = HarmonizeVideoEncoder::rawFrameBytes(frame, harmonizeVideoSize);
    // The frames due are this one, as often as the queue takes it now; what it does not take
    // the next frames or the video's closing frames make up.
    do {
        ffmpegProcess->write(harmonizeVideoLastFrame);
        ++harmonizeVideoFramesWritten;
    } while (harmonizeVideoFramesWritten < due && !HarmonizeVideoEncoder::queueFull(*ffmpegProcess, harmonizeVideoSize));
}
