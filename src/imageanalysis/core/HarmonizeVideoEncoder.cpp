/*
 * Runs an external encoder as a child process, feeds it raw RGB frames on its standard input and
 * turns its temporary file into the finished video. A recording goes through start(),
 * writeFrame(), setClosingFrames() and finish(), in that order; start() clears closing frames set
 * earlier. A non-null m_process marks the recording as open: finish() takes it at once, so frames
 * that arrive while it waits count as skipped. Exit code, completeness check and renaming must all
 * succeed before the video exists under its own name.
 */
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include "app/core/FileWriting.h"
#include "imageanalysis/core/HarmonizeVideo.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <utility>

HarmonizeVideoEncoder::HarmonizeVideoEncoder(QObject *parent)
    : QObject(parent)
{
}

// An encoder still running at destruction never got the end of its input: its file is
// incomplete and is removed.
HarmonizeVideoEncoder::~HarmonizeVideoEncoder()
{
    // After finish() m_process is null, so a finished video is not touched here. The kill and the
    // wait come before the removal because Windows does not delete a file that a live process
    // holds open.
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(5000);
        delete m_process;
        if (!m_workingPath.isEmpty())
            QFile::remove(m_workingPath);
    }
}

bool HarmonizeVideoEncoder::start(const QString &program, const QSize &frameSize, int quality,
                                  const QString &outputPath, int startTimeoutMs)
{
    // The previous recording is closed in full before the fields below are reset, since finish()
    // still needs its paths and closing frames.
    if (m_process)
        finish();
    m_frameSize = frameSize;
    m_outputPath = outputPath;
    m_workingPath.clear();
    m_errorText.clear();
    m_writtenFrames = 0;
    m_skippedFrames = 0;
    m_closingFrame.clear();
    m_closingFrameCount = 0;
    if (program.isEmpty()) {
        m_errorText = QCoreApplication::translate("BildanalyseModul", "Das Programm FFmpeg wurde nicht gefunden.");
        return false;
    }
    if (!frameSize.isValid() || frameSize.isEmpty())
        return false;
    m_workingPath = FileWriting::temporaryPathFor(outputPath);
    m_process = new QProcess(this);
    m_process->setProgram(program);
    m_process->setArguments(HarmonizeVideo::ffmpegArguments(frameSize, quality, m_workingPath));
    m_process->start(QIODevice::ReadWrite);
    if (!m_process->waitForStarted(startTimeoutMs)) {
        // Both texts are collected before the kill, which could put its own error in their place.
        m_errorText = m_process->errorString();
        const QString said = QString::fromUtf8(m_process->readAllStandardError()).trimmed();
        if (!said.isEmpty())
            m_errorText += QStringLiteral("\n") + said;
        m_process->kill();
        m_process->waitForFinished(5000);
        delete m_process;
        m_process = nullptr;
        QFile::remove(m_workingPath);
        m_workingPath.clear();
        return false;
    }
    return true;
}

bool HarmonizeVideoEncoder::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool HarmonizeVideoEncoder::writeFrame(const QImage &frame, WhenFull whenFull)
{
    if (!isRunning() || frame.isNull()) {
        ++m_skippedFrames;
        return false;
    }
    // With Wait, each round blocks until the encoder has taken some bytes; a dead encoder or
    // kFinishTimeoutMs without progress gives the frame up as skipped.
    while (queueFull(*m_process, m_frameSize)) {
        if (whenFull == WhenFull::Skip || !isRunning() || !m_process->waitForBytesWritten(kFinishTimeoutMs)) {
            ++m_skippedFrames;
            return false;
        }
    }
    m_process->write(rawFrameBytes(frame, m_frameSize));
    // Counts frames handed to the process's buffer, which the encoder may not have read yet.
    ++m_writtenFrames;
    return true;
}

bool HarmonizeVideoEncoder::queueFull(const QProcess &process, const QSize &frameSize)
{
    // Widened before the multiplication so that large sizes cannot overflow an int. At 1920 x 1080
    // a frame has 6220800 bytes and the bound is 24883200: with three whole frames waiting a
    // fourth just fits, with one byte more the queue is full.
    const qint64 frameBytes = qint64(frameSize.width()) * frameSize.height() * 3;
    return process.bytesToWrite() + frameBytes > frameBytes * kMaxQueuedFrames;
}

qint64 HarmonizeVideoEncoder::framesForDuration(qint64 elapsedMs)
{
    // Worked values: 33 ms give (990 + 999) / 1000 = 1 frame, 34 ms give 2 because the second
    // frame begins at 33.3 ms, and 1000 ms give 30.
    if (elapsedMs <= 0)
        return 1;
    // Rounded up: frame n begins at n/30 s.
    return std::max<qint64>(1, (elapsedMs * kFramesPerSecond + 999) / 1000);
}

void HarmonizeVideoEncoder::setClosingFrames(const QByteArray &frameBytes, qint64 count)
{
    // Frame and count are set or cleared together, so a count above 0 implies a non-empty frame; a
    // later call replaces the earlier one.
    const bool usable = count > 0 && !frameBytes.isEmpty();
    m_closingFrame = usable ? frameBytes : QByteArray();
    m_closingFrameCount = usable ? count : 0;
}

bool HarmonizeVideoEncoder::writeClosingFramesAndWait(QProcess &process, int timeoutMs)
{
    // Moved out of the members so that these frames are written only once.
    const QByteArray frame = std::exchange(m_closingFrame, QByteArray());
    qint64 left = std::exchange(m_closingFrameCount, 0);
    bool inputEnded = false;
    // The closing frames go in as the encoder reads, a queue's bound at a time; then the input ends.
    const auto feed = [&] {
        while (left > 0 && process.state() == QProcess::Running
               && process.bytesToWrite() + frame.size() <= frame.size() * kMaxQueuedFrames) {
            process.write(frame);
            --left;
            ++m_writtenFrames;
        }
        // The encoder completes its file only after the end of its input. QProcess closes the
        // channel once the buffered bytes are written, so frames queued just above still arrive;
        // the flag keeps this to one call.
        if ((left == 0 || process.state() != QProcess::Running) && !inputEnded) {
            inputEnded = true;
            process.closeWriteChannel();
        }
    };
    // Called once by hand: with nothing queued, no bytesWritten signal would come to start the
    // feeding.
    feed();
    // A process that has already ended sends no further finished signal, and the loop below would
    // run until the timeout.
    if (process.state() == QProcess::NotRunning)
        return true;
    // Meanwhile the window's events go on.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object of these connections, so they end with it, before the local
    // variables that the lambdas hold by reference go away.
    QObject::connect(&process, &QProcess::bytesWritten, &loop, [&feed] { feed(); });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // An encoder that stops reading (it failed) ends the feeding; its end is still awaited.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&] {
        left = 0;
        feed();
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    // One time limit covers both the feeding and the encoder's work after its input ended.
    timer.start(timeoutMs);
    loop.exec();
    return process.state() == QProcess::NotRunning;
}

QByteArray HarmonizeVideoEncoder::rawFrameBytes(const QImage &frame, const QSize &frameSize)
{
    if (frame.isNull() || frameSize.isEmpty())
        return QByteArray();
    QImage image = frame.format() == QImage::Format_RGB888 ? frame : frame.convertToFormat(QImage::Format_RGB888);
    if (image.size() != frameSize) {
        // Smooth scaling may return another pixel format, hence the second conversion to three
        // bytes per pixel.
        image = image.scaled(frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB888);
    }
    // QImage pads its rows to multiples of four bytes: at width 854 a row has 2562 bytes of pixels
    // but takes 2564. Copying row by row leaves out the padding, which would shift every following
    // row for the encoder.
    const qint64 rowBytes = qint64(frameSize.width()) * 3;
    QByteArray bytes(rowBytes * frameSize.height(), Qt::Uninitialized);
    for (int y = 0; y < frameSize.height(); ++y)
        std::memcpy(bytes.data() + y * rowBytes, image.constScanLine(y), size_t(rowBytes));
    return bytes;
}

bool HarmonizeVideoEncoder::finish(int timeoutMs)
{
    if (!m_process)
        return false;
    // Taken first: while this waits, the window's events run and may end the recording again.
    QProcess *process = std::exchange(m_process, nullptr);
    bool ok = false;
    if (writeClosingFramesAndWait(*process, timeoutMs)) {
        ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        m_errorText = QString::fromUtf8(process->readAllStandardError());
    } else {
        process->kill();
        process->waitForFinished(5000);
        m_errorText = QCoreApplication::translate("BildanalyseModul", "FFmpeg wurde beendet (Timeout).");
    }
    const QString working = std::exchange(m_workingPath, QString());
    if (ok) {
        // Exit code 0 alone does not make a video: the encoder says 0 also when the end of its
        // file could not be written. The file must be whole before it takes the video's name.
        QString failure;
        const QString incomplete = HarmonizeVideo::incompleteVideoReason(working);
        if (!incomplete.isEmpty()) {
            // The encoder does not tell why; the folder does, while the cut file still fills it.
            const qint64 cut = QFileInfo(working).size();
            // The size passed is that of the cut file plus 65536 bytes, but at least 1048576: a
            // cut file of 100000 bytes gives 1048576, one of 50000000 gives 50065536.
            const QString refused = FileWriting::refusalReason(m_outputPath, qMax<qint64>(cut + 65536, 1 << 20));
            failure = FileWriting::failureText(m_outputPath, refused.isEmpty() ? incomplete : refused);
        } else {
            failure = FileWriting::commitTemporary(working, m_outputPath);
        }
        if (!failure.isEmpty()) {
            ok = false;
            m_errorText = failure;
        }
    }
    if (!ok)
        QFile::remove(working);
    // Deleted only when control is back in the event loop, as events for the process may still be
    // pending.
    process->deleteLater();
    return ok;
}
