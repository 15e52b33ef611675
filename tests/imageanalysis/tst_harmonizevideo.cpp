// The harmonization video: frame size, the encoder found beside the program or on the search
// path, the exact command line and byte stream (through a stand-in program), a failing and a
// stalled encoder, and one real encode read back with ffprobe.
#include "TestMain.h"

#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A stand-in for the encoder: a shell script with the given body, made executable.
QString writeStandIn(const QString &folder, const QString &name, const QByteArray &body)
{
    const QString path = folder + QLatin1Char('/') + name;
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

QImage gradientFrame(const QSize &size, int index)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 4 + index * 8) % 256, (y * 6) % 256, 128));
    return image;
}

} // namespace

class TestHarmonizeVideo : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }

    void frameSize_data()
    {
        QTest::addColumn<QRectF>("scene");
        QTest::addColumn<int>("longSide");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("square small") << QRectF(0, 0, 1000, 1000) << 720 << QSize(720, 720);
        QTest::newRow("square large") << QRectF(0, 0, 1000, 1000) << 1920 << QSize(1920, 1920);
        QTest::newRow("wide") << QRectF(0, 0, 1000, 563) << 720 << QSize(720, 404);
        QTest::newRow("tall") << QRectF(10, 20, 10, 1000) << 720 << QSize(6, 720);
        QTest::newRow("hair thin") << QRectF(0, 0, 1, 1000) << 720 << QSize(2, 720);
        QTest::newRow("empty") << QRectF(0, 0, 0, 500) << 720 << QSize();
        QTest::newRow("long side too small") << QRectF(0, 0, 100, 50) << 1 << QSize();
    }
    void frameSize()
    {
        QFETCH(QRectF, scene);
        QFETCH(int, longSide);
        QTEST(HarmonizeVideo::frameSize(scene, longSide), "expected");
    }

    void sizeEstimate()
    {
        QCOMPARE(QString::number(HarmonizeVideo::sizeEstimateMb(3, 0), 'f', 1), QStringLiteral("53.6"));
        QCOMPARE(QString::number(HarmonizeVideo::sizeEstimateMb(3, 1), 'f', 1), QStringLiteral("128.7"));
        QCOMPARE(HarmonizeVideo::sizeEstimateMb(0, 0), HarmonizeVideo::sizeEstimateMb(1, 0));
        // A million minutes stays a plain number.
        QCOMPARE(QString::number(HarmonizeVideo::sizeEstimateMb(1000000, 0), 'f', 1), QStringLiteral("17881393.4"));
    }

    void findsTheEncoderBesideTheProgramFirst()
    {
        QTemporaryDir folder;
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        QVERIFY(!onPath.isEmpty());
        QCOMPARE(HarmonizeVideo::findFfmpegProgram(folder.path()), onPath);
        // A file that cannot be run is passed over.
        QFile plain(folder.path() + "/ffmpeg");
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(HarmonizeVideo::findFfmpegProgram(folder.path()), onPath);
        const QString beside = writeStandIn(folder.path(), QStringLiteral("ffmpeg.exe"), "exit 0\n");
        QCOMPARE(HarmonizeVideo::findFfmpegProgram(folder.path()), QFileInfo(beside).canonicalFilePath());
    }

    // The encoder receives exactly the command line and frames × width × height × 3 bytes.
    void standInSeesArgumentsAndFrames()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "dir=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$dir/args.txt\"\nwc -c | tr -d ' \\n' > \"$dir/bytes.txt\"\n");
        const QString output = TestHome::dataFolder() + "/Videos/harmonize_20260301_100000.mp4";
        HarmonizeVideoEncoder encoder;
        const QSize size(16, 10);
        QVERIFY(encoder.start(program, size, 1, output));
        QVERIFY(encoder.isRunning());
        for (int i = 0; i < 7; ++i)
            QVERIFY(encoder.writeFrame(gradientFrame(i % 2 ? QSize(33, 20) : size, i), HarmonizeVideoEncoder::WhenFull::Wait));
        QVERIFY(encoder.finish());
        QCOMPARE(readFile(folder.path() + "/bytes.txt"), QByteArray::number(7 * 16 * 10 * 3));
        const QStringList expected{"-hide_banner", "-y", "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", "16x10",
                                   "-framerate", "30", "-i", "-", "-an", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                   "-preset", "medium", "-crf", "20", output};
        QCOMPARE(QString::fromUtf8(readFile(folder.path() + "/args.txt")).split('\n', Qt::SkipEmptyParts), expected);
        QCOMPARE(HarmonizeVideo::ffmpegArguments(size, 0, output).at(20), QStringLiteral("28"));
    }

    // An encoder that fails leaves no video behind; the message carries the first 800
    // characters of its error output.
    void failingEncoderRemovesTheVideo()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "for last; do :; done\necho teil > \"$last\"\ncat > /dev/null\n"
            "head -c 800 /dev/zero | tr '\\0' E >&2\nprintf 'ZZZZ' >&2\nexit 1\n");
        const QString output = folder.path() + "/harmonize.mp4";
        HarmonizeVideoEncoder encoder;
        QVERIFY(encoder.start(program, QSize(8, 8), 0, output));
        encoder.writeFrame(gradientFrame(QSize(8, 8), 0), HarmonizeVideoEncoder::WhenFull::Wait);
        QVERIFY(!encoder.finish());
        QVERIFY(!QFile::exists(output));
        QCOMPARE(encoder.errorText().size(), 804);
        const QString message = HarmonizeVideo::failureText(encoder.errorText());
        QVERIFY(message.startsWith(QStringLiteral("Die Videoaufnahme ist fehlgeschlagen.\nEEE")));
        QVERIFY(message.endsWith(QString(800, QLatin1Char('E'))));
        QCOMPARE(HarmonizeVideo::failureText(QString()), QStringLiteral("Die Videoaufnahme ist fehlgeschlagen."));

        // A program that does not start, and none at all: each says why.
        QVERIFY(!encoder.start(folder.path() + "/fehlt", QSize(8, 8), 0, output));
        QVERIFY(!encoder.isRunning());
        QVERIFY(!encoder.errorText().isEmpty());
        QVERIFY(!encoder.writeFrame(gradientFrame(QSize(8, 8), 0)));
        QVERIFY(!encoder.start(QString(), QSize(8, 8), 0, output));
        QCOMPARE(encoder.errorText(), QStringLiteral("Das Programm FFmpeg wurde nicht gefunden."));
    }

    // The real encoder, unable to write its video, says why without its banner first.
    void failingRealEncoderShowsTheCause()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        QVERIFY(!program.isEmpty());
        QTemporaryDir folder;
        const QString output = folder.path() + "/fehlt/harmonize.mp4";
        HarmonizeVideoEncoder encoder;
        QVERIFY(encoder.start(program, QSize(16, 16), 0, output));
        encoder.writeFrame(gradientFrame(QSize(16, 16), 0), HarmonizeVideoEncoder::WhenFull::Wait);
        QVERIFY(!encoder.finish());
        const QString message = HarmonizeVideo::failureText(encoder.errorText());
        QVERIFY2(!message.contains(QStringLiteral("ffmpeg version")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("configuration:")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("No such file or directory")), qPrintable(message));
    }

    // While the encoder finishes its video, the window's events go on: here the event that lets
    // the stand-in end comes only from the program's own event loop.
    void finishLetsTheWindowGoOn()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "dir=$(dirname \"$0\")\ncat > /dev/null\nwhile [ ! -e \"$dir/go\" ]; do sleep 0.05; done\nexit 0\n");
        const QString output = folder.path() + "/harmonize.mp4";
        HarmonizeVideoEncoder encoder;
        QVERIFY(encoder.start(program, QSize(8, 8), 0, output));
        QVERIFY(encoder.writeFrame(gradientFrame(QSize(8, 8), 0), HarmonizeVideoEncoder::WhenFull::Wait));
        bool eventsRan = false;
        QTimer::singleShot(0, &encoder, [&eventsRan, &folder] {
            eventsRan = true;
            QFile go(folder.path() + "/go");
            QVERIFY(go.open(QIODevice::WriteOnly));
        });
        QVERIFY(encoder.finish(120000));
        QVERIFY(eventsRan);
    }

    // An encoder that stops reading: frames beyond the bound are skipped, and the end that
    // waits too long kills it and removes the video.
    void stalledEncoderSkipsFrames()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "for last; do :; done\necho teil > \"$last\"\nexec sleep 600\n");
        const QString output = folder.path() + "/harmonize.mp4";
        HarmonizeVideoEncoder encoder;
        const QSize size(320, 240);  // a frame larger than the pipe's buffer
        QVERIFY(encoder.start(program, size, 0, output));
        for (int i = 0; i < 12; ++i) {
            encoder.writeFrame(gradientFrame(size, i));
            QCoreApplication::processEvents();
        }
        QVERIFY(encoder.skippedFrames() >= 12 - HarmonizeVideoEncoder::kMaxQueuedFrames - 1);
        QVERIFY(encoder.writtenFrames() <= HarmonizeVideoEncoder::kMaxQueuedFrames + 1);
        QVERIFY(!encoder.finish(300));
        QCOMPARE(encoder.errorText(), QStringLiteral("FFmpeg wurde beendet (Timeout)."));
        QVERIFY(!QFile::exists(output));

        // An encoder torn down without an end leaves no incomplete video.
        {
            HarmonizeVideoEncoder dropped;
            QVERIFY(dropped.start(program, size, 0, output));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(output), 120000);
        }
        QVERIFY(!QFile::exists(output));
    }

    void realEncodeReadsBackAsH264()
    {
        const QString ffmpeg = HarmonizeVideo::findFfmpegProgram(QDir::tempPath());
        QVERIFY(!ffmpeg.isEmpty());
        const QSize size = HarmonizeVideo::frameSize(QRectF(0, 0, 1000, 563), 96);
        QCOMPARE(size, QSize(96, 54));
        QVERIFY(QDir().mkpath(HarmonizeVideo::videosFolder()));
        const QString output = HarmonizeVideo::videosFolder() + "/"
            + HarmonizeVideo::videoFileName(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        QCOMPARE(QFileInfo(output).fileName(), QStringLiteral("harmonize_20260301_100000.mp4"));
        HarmonizeVideoEncoder encoder;
        QVERIFY(encoder.start(ffmpeg, size, 0, output));
        for (int i = 0; i < 30; ++i)
            QVERIFY(encoder.writeFrame(gradientFrame(size, i), HarmonizeVideoEncoder::WhenFull::Wait));
        QVERIFY2(encoder.finish(), qPrintable(encoder.errorText()));

        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-count_frames",
                                                "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                                                "-of", "csv=p=0", output});
        QVERIFY(probe.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("h264,96,54,30"));
    }
};

QIVO_TEST_MAIN(TestHarmonizeVideo)
#include "tst_harmonizevideo.moc"
