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

#include <cstring>
#include <utility>

namespace {

// Waits for the encoder to end without holding up the window: its events go on meanwhile.
// True when it ended within the time.
bool waitForEnd(QProcess &process, int timeoutMs)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    return process.state() == QProcess::NotRunning;
}

} // namespace

HarmonizeVideoEncoder::HarmonizeVideoEncoder(QObject *parent)
    : QObject(parent)
{
}

// An encoder still running at destruction never got the end of its input: its file is
// incomplete and is removed.
HarmonizeVideoEncoder::~HarmonizeVideoEncoder()
{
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
    if (m_process)
        finish();
    m_frameSize = frameSize;
    m_outputPath = outputPath;
    m_workingPath.clear();
    m_errorText.clear();
    m_writtenFrames = 0;
    m_skippedFrames = 0;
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
    while (queueFull(*m_process, m_frameSize)) {
        if (whenFull == WhenFull::Skip || !isRunning() || !m_process->waitForBytesWritten(kFinishTimeoutMs)) {
            ++m_skippedFrames;
            return false;
        }
    }
    m_process->write(rawFrameBytes(frame, m_frameSize));
    ++m_writtenFrames;
    return true;
}

bool HarmonizeVideoEncoder::queueFull(const QProcess &process, const QSize &frameSize)
{
    const qint64 frameBytes = qint64(frameSize.width()) * frameSize.height() * 3;
    return process.bytesToWrite() + frameBytes > frameBytes * kMaxQueuedFrames;
}

QByteArray HarmonizeVideoEncoder::rawFrameBytes(const QImage &frame, const QSize &frameSize)
{
    if (frame.isNull() || frameSize.isEmpty())
        return QByteArray();
    QImage image = frame.format() == QImage::Format_RGB888 ? frame : frame.convertToFormat(QImage::Format_RGB888);
    if (image.size() != frameSize) {
        image = image.scaled(frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB888);
    }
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
    process->closeWriteChannel();
    if (waitForEnd(*process, timeoutMs)) {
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
    process->deleteLater();
    return ok;
}
