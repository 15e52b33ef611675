// The frames of the harmonization video: the analysis scene with the running effect, rendered
// at each tick and written to the encoder's standard input as raw RGB rows.
#include "imageanalysis/BildanalyseModul.h"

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
    // An encoder that lags behind would make the process buffer every further frame in memory:
    // the frame is skipped while the queue is full (the bound the encoder's own queue keeps).
    if (HarmonizeVideoEncoder::queueFull(*ffmpegProcess, harmonizeVideoSize)) {
        ++harmonizeVideoSkippedFrames;
        if (harmonizeVideoSkippedFrames == 1 || harmonizeVideoSkippedFrames % 30 == 0)
            qWarning() << "Harmonisierungsvideo: Encoder kommt nicht nach, Bild übersprungen (bisher"
                       << harmonizeVideoSkippedFrames << "Bilder)";
        return;
    }
    if (harmonizeVideoSkippedFrames > 0) {
        qWarning() << "Harmonisierungsvideo: Encoder liest wieder;" << harmonizeVideoSkippedFrames
                   << "Bilder übersprungen";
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
    ffmpegProcess->write(HarmonizeVideoEncoder::rawFrameBytes(frame, harmonizeVideoSize));
}
