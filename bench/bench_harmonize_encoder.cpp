// Benchmark of the harmonization video path: N raw frames written through the program's
// encoder class (waiting on the pipe, not skipping) against the ffmpeg program alone reading
// the same frames from a file, with the same arguments. Goal: at most 1.2 times as long.
//
//   bench_harmonize_encoder [--frames N] [--quality 0|1] [--runs N]
//
// Frames are made before the clock starts; output goes to a temporary folder.
#include "imageanalysis/core/HarmonizeVideo.h"
#include "imageanalysis/core/HarmonizeVideoEncoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Builds count RGB frames whose red and green gradients shift with the frame number, so successive
// frames differ, while blue depends on position alone. With x = 100, y = 10 and i = 2 the pixel is
// red 100 + 6 = 106, green 20 + 2 = 22 and blue 100 ^ 10 = 110; the mask wraps larger sums at 256.
QList<QImage> makeFrames(const QSize &size, int count)
{
    QList<QImage> frames;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y) {
            // Each row is fetched anew because QImage aligns rows to 4 bytes: 10 pixels need 30
            // bytes but take 32.
            uchar *line = image.scanLine(y);
            for (int x = 0; x < size.width(); ++x) {
                line[3 * x] = uchar((x + 3 * i) & 0xff);
                line[3 * x + 1] = uchar((y * 2 + i) & 0xff);
                line[3 * x + 2] = uchar((x ^ y) & 0xff);
            }
        }
        frames.append(image);
    }
    return frames;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"frames", "Number of frames.", "N", "150"});
    parser.addOption({"quality", "0 small (720), 1 large (1920).", "Q", "0"});
    parser.addOption({"runs", "Runs of each side; the best counts.", "N", "3"});
    parser.process(app);
    // toInt() gives 0 for text that is not a number, so such input ends up as one frame; runs
    // below works alike, so both best times get set.
    const int frameCount = std::max(1, parser.value("frames").toInt());
    const int quality = parser.value("quality").toInt() == 1 ? 1 : 0;
    const int runs = std::max(1, parser.value("runs").toInt());

    const QString ffmpeg = HarmonizeVideo::findFfmpegProgram();
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "ffmpeg not found\n");
        return 1;
    }
    QTemporaryDir folder;
    const QSize size = HarmonizeVideo::frameSize(QRectF(0, 0, 1600, 900), HarmonizeVideo::longSide(quality));
    const QList<QImage> frames = makeFrames(size, frameCount);

    // The same frames as one raw file for ffmpeg alone.
    const QString rawPath = folder.filePath("frames.rgb");
    {
        // The inner block closes the file at its end, which flushes buffered rows before ffmpeg
        // reads them.
        QFile raw(rawPath);
        if (!raw.open(QIODevice::WriteOnly))
            return 1;
        // Writes only the width * 3 pixel bytes of each row, since alignment padding would shift
        // all later pixels in the raw stream.
        for (const QImage &image : frames)
            for (int y = 0; y < size.height(); ++y)
                raw.write(reinterpret_cast<const char *>(image.constScanLine(y)), size.width() * 3);
    }

    qint64 bestEncoder = -1, bestAlone = -1;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        // Started before the encoder exists, so its start-up counts, just as starting the process
        // counts for ffmpeg alone.
        timer.start();
        HarmonizeVideoEncoder encoder;
        if (!encoder.start(ffmpeg, size, quality, folder.filePath("encoder.mp4")))
            return 1;
        for (const QImage &image : frames)
            encoder.writeFrame(image, HarmonizeVideoEncoder::WhenFull::Wait);
        if (!encoder.finish()) {
            std::fprintf(stderr, "encoder failed: %s\n", qPrintable(encoder.errorText().left(800)));
            return 1;
        }
        // Read only after finish() has returned, so completing the output is part of the time.
        const qint64 encoderMs = timer.elapsed();
        bestEncoder = bestEncoder < 0 ? encoderMs : std::min(bestEncoder, encoderMs);

        QStringList arguments = HarmonizeVideo::ffmpegArguments(size, quality, folder.filePath("alone.mp4"));
        // Swaps the "-" input for the raw file; the list must hold an element that is exactly "-".
        arguments[arguments.indexOf(QStringLiteral("-"))] = rawPath;
        timer.restart();
        QProcess alone;
        alone.start(ffmpeg, arguments);
        // -1 waits without a time limit.
        if (!alone.waitForFinished(-1) || alone.exitCode() != 0)
            return 1;
        const qint64 aloneMs = timer.elapsed();
        bestAlone = bestAlone < 0 ? aloneMs : std::min(bestAlone, aloneMs);
    }

    QTextStream out(stdout);
    // The divisor is at least 1 ms, so a time of 0 cannot divide by zero; 1150 ms against 1000 ms
    // prints 1.15.
    out << "frames " << frameCount << " at " << size.width() << "x" << size.height() << ", best of " << runs << "\n"
        << "encoder path   " << bestEncoder << " ms\n"
        << "ffmpeg alone   " << bestAlone << " ms\n"
        << "ratio          " << QString::number(double(bestEncoder) / double(std::max<qint64>(bestAlone, 1)), 'f', 2)
        << " (goal <= 1.20)\n";
    return 0;
}
