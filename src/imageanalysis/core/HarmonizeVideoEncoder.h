#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QImage;
class QProcess;

// The external video encoder of a harmonization recording: the program runs as a child process
// (no shell) and receives raw RGB frames of a fixed size on its standard input. At most a few
// frames wait in the pipe: a frame that arrives while the encoder lags behind is skipped, so
// memory and the final wait stay bounded. A skipped frame keeps its time: the writer shows the
// next frame longer (framesForDuration counts the frames a stretch of the run needs), and the
// closing frames fill what is still missing at the end, so the video lasts as long as the run.
// The encoder writes a temporary file beside the video
// (FileWriting::temporaryPathFor); finish() closes the input, waits for the encoder and, when it
// succeeded, gives the finished file the video's name (FileWriting::commitTemporary). A failed,
// killed or abandoned recording leaves neither a cut video under that name nor its temporary
// file; an older video of the same name stays as it was.
class HarmonizeVideoEncoder : public QObject
{
    Q_OBJECT

public:
    // Frames that may wait in the pipe before further frames are skipped.
    static constexpr int kMaxQueuedFrames = 4;
    static constexpr int kStartTimeoutMs = 8000;
    static constexpr int kFinishTimeoutMs = 180000;
    // The frame rate the encoder is told ("-framerate").
    static constexpr int kFramesPerSecond = 30;

    enum class WhenFull { Skip, Wait };

    explicit HarmonizeVideoEncoder(QObject *parent = nullptr);
    ~HarmonizeVideoEncoder() override;

    // Starts `program` with the encoder's arguments; false when it does not start in time, with
    // the reason in errorText().
    bool start(const QString &program, const QSize &frameSize, int quality, const QString &outputPath,
               int startTimeoutMs = kStartTimeoutMs);
    bool isRunning() const;

    // Writes one frame, scaled to the frame size when it differs; false when it was not written
    // (no encoder running, or the pipe full and `whenFull` is Skip).
    bool writeFrame(const QImage &frame, WhenFull whenFull = WhenFull::Skip);

    // The video's last frame, `count` times more, for finish() to write before it ends the input:
    // the frames the run still needs to last as long in the video. `frameBytes` as rawFrameBytes
    // gives them; an empty frame or a count below 1 adds none.
    void setClosingFrames(const QByteArray &frameBytes, qint64 count);

    // Writes the closing frames as the encoder takes them (never more than the queue's bound
    // waiting), ends the input and waits for the encoder in a local event loop (the window goes on); true
    // when it exited with 0 and its file became the video. Otherwise the temporary file is
    // removed and errorText() holds the encoder's error output, the timeout text or the German
    // text of the file that could not be made the video.
    bool finish(int timeoutMs = kFinishTimeoutMs);

    // The running encoder process, null when none; the module writes its frames to it.
    QProcess *process() const { return m_process; }
    QSize frameSize() const { return m_frameSize; }
    QString outputPath() const { return m_outputPath; }
    // The temporary file the running encoder writes; empty when none.
    QString workingPath() const { return m_workingPath; }
    QString errorText() const { return m_errorText; }
    int writtenFrames() const { return m_writtenFrames; }
    int skippedFrames() const { return m_skippedFrames; }

    // The frame queue's bound, for any process fed with raw frames of `frameSize`: true while
    // one more frame would leave more than kMaxQueuedFrames frames unwritten.
    static bool queueFull(const QProcess &process, const QSize &frameSize);
    // The frames of a video at kFramesPerSecond that have begun within the first `elapsedMs` of
    // the run (one every 1/30 s, the first at 0; at least one): a video of that many frames lasts
    // as long as those milliseconds, to a frame.
    static qint64 framesForDuration(qint64 elapsedMs);
    // The frame as the encoder reads it: 24-bit RGB rows top to bottom without padding, scaled
    // to exactly `frameSize` when it differs; width x height x 3 bytes.
    static QByteArray rawFrameBytes(const QImage &frame, const QSize &frameSize);

private:
    // finish()'s wait: true when the encoder ended within the time.
    bool writeClosingFramesAndWait(QProcess &process, int timeoutMs);

    QProcess *m_process = nullptr;
    QSize m_frameSize;
    QString m_outputPath;
    QString m_workingPath;
    QString m_errorText;
    int m_writtenFrames = 0;
    int m_skippedFrames = 0;
    QByteArray m_closingFrame;
    qint64 m_closingFrameCount = 0;
};
