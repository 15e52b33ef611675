// The harmonization video: frame size, the encoder found beside the program or on the search
// path, the exact command line and byte stream (through a stand-in program), a failing and a
// stalled encoder, one real encode with closing frames read back with ffprobe, the failure's
// reason at the head of its message, and the video that appears under its
// name only whole: failures (also those the encoder reports with exit code 0) leave no file.
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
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

// Shell lines for a stand-in encoder that write a whole (if empty) MP4 file: a file-type box
// and an index box, to the last argument.
const QByteArray kWriteWholeVideo =
    "for last; do :; done\nprintf '\\000\\000\\000\\020ftypisom\\000\\000\\000\\000\\000\\000\\000\\010moov' > \"$last\"\n";

// Every entry of the folder, hidden ones too.
QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The encoder's file: a hidden temporary file beside the video.
bool isWorkingFileOf(const QString &working, const QString &video)
{
    const QFileInfo info(working);
    return info.absolutePath() == QFileInfo(video).absolutePath()
        && QRegularExpression(QStringLiteral("^\\.%1\\.[0-9a-f]{12}\\.tmp$")
                                  .arg(QRegularExpression::escape(QFileInfo(video).fileName())))
               .match(info.fileName())
               .hasMatch();
}

// A frame of noise, which the encoder cannot make small.
QImage noiseFrame(const QSize &size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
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
            "dir=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$dir/args.txt\"\nwc -c | tr -d ' \\n' > \"$dir/bytes.txt\"\n"
                + kWriteWholeVideo);
        const QString output = TestHome::dataFolder() + "/Videos/harmonize_20260301_100000.mp4";
        QVERIFY(QDir().mkpath(QFileInfo(output).path()));
        HarmonizeVideoEncoder encoder;
        const QSize size(16, 10);
        QVERIFY(encoder.start(program, size, 1, output));
        QVERIFY(encoder.isRunning());
        const QString working = encoder.workingPath();
        QVERIFY2(isWorkingFileOf(working, output), qPrintable(working));
        for (int i = 0; i < 7; ++i)
            QVERIFY(encoder.writeFrame(gradientFrame(i % 2 ? QSize(33, 20) : size, i), HarmonizeVideoEncoder::WhenFull::Wait));
        QVERIFY2(encoder.finish(), qPrintable(encoder.errorText()));
        QCOMPARE(readFile(folder.path() + "/bytes.txt"), QByteArray::number(7 * 16 * 10 * 3));
        // The encoder writes the temporary file, told the format outright; it became the video.
        const QStringList expected{"-hide_banner", "-y", "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", "16x10",
                                   "-framerate", "30", "-i", "-", "-an", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                                   "-preset", "medium", "-crf", "20", "-f", "mp4", working};
        QCOMPARE(QString::fromUtf8(readFile(folder.path() + "/args.txt")).split('\n', Qt::SkipEmptyParts), expected);
        QCOMPARE(folderEntries(QFileInfo(output).path()), QStringList{QFileInfo(output).fileName()});
        QCOMPARE(readFile(output).size(), 24);
        QCOMPARE(HarmonizeVideo::ffmpegArguments(size, 0, output).at(20), QStringLiteral("28"));
    }

    // An encoder that fails leaves no video behind. The message names the reason its output
    // gives last, in German, then the end of that output, where the encoder says what went
    // wrong, not its account of the streams before.
    void failingEncoderRemovesTheVideo()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "for last; do :; done\necho teil > \"$last\"\ncat > /dev/null\n"
            "echo 'Input #0, rawvideo, from fd:' >&2\n"
            "i=0; while [ $i -lt 30 ]; do echo '  Stream #0:0: Video: rawvideo (RGB[24]), rgb24, 8x8, 30 fps' >&2; "
            "i=$((i+1)); done\n"
            "echo '[mp4 @ 0x1] av_interleaved_write_frame(): No space left on device' >&2\n"
            "printf 'Conversion failed!' >&2\nexit 1\n");
        QTemporaryDir videos;
        const QString output = videos.path() + "/harmonize.mp4";
        HarmonizeVideoEncoder encoder;
        QVERIFY(encoder.start(program, QSize(8, 8), 0, output));
        encoder.writeFrame(gradientFrame(QSize(8, 8), 0), HarmonizeVideoEncoder::WhenFull::Wait);
        QVERIFY(!encoder.finish());
        QCOMPARE(folderEntries(videos.path()), QStringList());
        QVERIFY(encoder.errorText().size() > HarmonizeVideo::kFailureWordsShown);
        const QString message = HarmonizeVideo::failureText(encoder.errorText());
        QVERIFY2(message.startsWith(QStringLiteral("Die Videoaufnahme ist fehlgeschlagen: der Datenträger ist voll.\n\n…\n"
                                                   "  Stream #0:0")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("av_interleaved_write_frame(): No space left on device\nConversion failed!")),
                 qPrintable(message));
        QVERIFY(!message.contains(QStringLiteral("Input #0")));
        QVERIFY(message.size() < HarmonizeVideo::kFailureWordsShown + 100);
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
        QVERIFY2(message.startsWith(QStringLiteral("Die Videoaufnahme ist fehlgeschlagen: der Ordner existiert nicht.\n\n")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("No such file or directory")), qPrintable(message));
    }

    // While the encoder finishes its video, the window's events go on: here the event that lets
    // the stand-in end comes only from the program's own event loop.
    void finishLetsTheWindowGoOn()
    {
        QTemporaryDir folder;
        const QString program = writeStandIn(folder.path(), QStringLiteral("encoder"),
            "dir=$(dirname \"$0\")\ncat > /dev/null\nwhile [ ! -e \"$dir/go\" ]; do sleep 0.05; done\n" + kWriteWholeVideo);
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
        // The closing frames that would make up the time wait for the encoder no longer than the
        // end does: the pipe holds no more than its bound meanwhile.
        encoder.setClosingFrames(HarmonizeVideoEncoder::rawFrameBytes(gradientFrame(size, 0), size), 1000);
        QVERIFY(!encoder.finish(300));
        QVERIFY(encoder.writtenFrames() <= HarmonizeVideoEncoder::kMaxQueuedFrames + 1);
        QCOMPARE(encoder.errorText(), QStringLiteral("FFmpeg wurde beendet (Timeout)."));
        QVERIFY(!QFile::exists(output));

        QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("encoder")});

        // An encoder torn down without an end leaves no incomplete video.
        {
            HarmonizeVideoEncoder dropped;
            QVERIFY(dropped.start(program, size, 0, output));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dropped.workingPath()), 120000);
        }
        QCOMPARE(folderEntries(folder.path()), QStringList{QStringLiteral("encoder")});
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
        // The last frame shown for another second: 30 closing frames.
        encoder.setClosingFrames(HarmonizeVideoEncoder::rawFrameBytes(gradientFrame(size, 29), size), 30);
        // While it encodes, its file is there under another name than the video's: a recording
        // cut off now leaves no video.
        QTRY_VERIFY_WITH_TIMEOUT(!folderEntries(HarmonizeVideo::videosFolder()).isEmpty(), 120000);
        QVERIFY(!QFile::exists(output));
        QVERIFY2(encoder.finish(), qPrintable(encoder.errorText()));
        QCOMPARE(folderEntries(HarmonizeVideo::videosFolder()), QStringList{QFileInfo(output).fileName()});

        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-count_frames",
                                                "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                                                "-of", "csv=p=0", output});
        QVERIFY(probe.waitForFinished(120000));
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed(), QStringLiteral("h264,96,54,60"));
        QCOMPARE(encoder.writtenFrames(), 60);
    }

    // A recording that fails leaves neither a video nor its temporary file, and an older video
    // of the same name keeps its bytes. The encoder's exit code 0 is not taken on trust: it
    // says 0 also when it could not write the end of its file.
    void failedRecordingLeavesNoFile_data()
    {
        QTest::addColumn<QByteArray>("standIn");  // empty: the real encoder
        QTest::addColumn<QString>("place");       // "", "folder" (one stands at the video's name), "below a file"
        QTest::addColumn<int>("sizeLimit");       // bytes any file may have while it records; 0: none
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");       // the reason in German words at the head of the message
        QTest::newRow("no file") << QByteArray("cat > /dev/null\nexit 0\n") << QString() << 0
                                 << QStringLiteral("FFmpeg hat keine Videodatei geschrieben")
                                 << QStringLiteral("FFmpeg hat keine Videodatei geschrieben");
        QTest::newRow("empty file") << QByteArray("for last; do :; done\n: > \"$last\"\ncat > /dev/null\n") << QString() << 0
                                    << QStringLiteral("FFmpeg hat eine leere Videodatei geschrieben")
                                    << QStringLiteral("FFmpeg hat eine leere Videodatei geschrieben");
        QTest::newRow("no index")
            << QByteArray("for last; do :; done\nprintf '\\000\\000\\000\\020ftypisom\\000\\000\\000\\000"
                          "\\000\\000\\000\\000mdatBILDER' > \"$last\"\ncat > /dev/null\n")
            << QString() << 0 << QStringLiteral("das Video ist unvollständig") << QStringLiteral("das Video ist unvollständig");
        QTest::newRow("box past the end")
            << QByteArray("for last; do :; done\nprintf '\\000\\000\\000\\010moov\\000\\000\\001\\000mdat' > \"$last\"\n"
                          "cat > /dev/null\n")
            << QString() << 0 << QStringLiteral("das Video ist unvollständig") << QStringLiteral("das Video ist unvollständig");
        QTest::newRow("size limit") << QByteArray() << QString() << 8192 << QStringLiteral("die Datei ist zu groß")
                                    << QStringLiteral("die Datei ist zu groß");
        QTest::newRow("folder at the name") << kWriteWholeVideo + "cat > /dev/null\n" << QStringLiteral("folder") << 0
                                            << QStringLiteral("an ihrer Stelle steht ein Ordner")
                                            << QStringLiteral("an ihrer Stelle steht ein Ordner");
        QTest::newRow("below a file") << QByteArray() << QStringLiteral("below a file") << 0 << QStringLiteral("Not a directory")
                                      << QStringLiteral("der Ordner existiert nicht");
    }
    void failedRecordingLeavesNoFile()
    {
        QFETCH(QByteArray, standIn);
        QFETCH(QString, place);
        QFETCH(int, sizeLimit);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        QTemporaryDir programFolder;
        const QString program = standIn.isEmpty() ? HarmonizeVideo::findFfmpegProgram(programFolder.path())
                                                  : writeStandIn(programFolder.path(), QStringLiteral("encoder"), standIn);
        QVERIFY(!program.isEmpty());
        QTemporaryDir videos;
        QString output = videos.path() + "/harmonize_20260301_100000.mp4";
        const QByteArray older = "ein älteres Video";
        if (place == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(output));
        } else if (place == QLatin1String("below a file")) {
            QFile file(videos.path() + "/Datei");
            QVERIFY(file.open(QIODevice::WriteOnly));
            output = file.fileName() + "/harmonize.mp4";
        } else {
            QFile file(output);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(older), older.size());
        }
        const QStringList before = folderEntries(videos.path());

        const QSize size(64, 48);
        HarmonizeVideoEncoder encoder;
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (sizeLimit > 0)
                limit = std::make_unique<FileSizeLimit>(sizeLimit);
            QVERIFY(encoder.start(program, size, 0, output));
            for (int i = 0; i < 40; ++i)
                encoder.writeFrame(noiseFrame(size, quint32(i)), HarmonizeVideoEncoder::WhenFull::Wait);
            QVERIFY(!encoder.finish());
        }
        QVERIFY2(encoder.errorText().contains(reason), qPrintable(encoder.errorText()));
        // The practitioner reads why first, whatever the encoder told before it.
        const QString message = HarmonizeVideo::failureText(encoder.errorText());
        QVERIFY2(message.indexOf(shown) >= 0 && message.indexOf(shown) < 300, qPrintable(message));
        QCOMPARE(folderEntries(videos.path()), before);
        if (place.isEmpty())
            QCOMPARE(readFile(output), older);
    }

    // What a killed recording left behind is removed before the next one starts.
    void leftoverRecordingsAreRemoved()
    {
        QTemporaryDir videos;
        const QStringList leftovers{".harmonize_20260301_100000.mp4.0123456789ab.tmp",
                                    ".harmonize_20260301_100000_x.mp4.ffffffffffff.tmp"};
        const QStringList kept{".Bild.png.0123456789ab.tmp", ".harmonize_1.mp4.tmp", "harmonize_20260301_100000.mp4",
                               "harmonize_20260301_100000.mp4.0123456789ab.tmp"};
        for (const QString &name : leftovers + kept) {
            QFile file(videos.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(videos.filePath(".harmonize_2.mp4.0123456789ab.tmp")));
        QStringList removed = HarmonizeVideo::removeLeftoverRecordings(videos.path());
        removed.sort();
        QCOMPARE(removed, QStringList({videos.filePath(leftovers.at(0)), videos.filePath(leftovers.at(1))}));
        QStringList left = kept;
        left << ".harmonize_2.mp4.0123456789ab.tmp";
        left.sort();
        QCOMPARE(folderEntries(videos.path()), left);
    }
};

QIVO_TEST_MAIN(TestHarmonizeVideo)
#include "tst_harmonizevideo.moc"
