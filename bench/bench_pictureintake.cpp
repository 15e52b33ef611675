// Benchmark of the picture intake: how long reading a large picture chosen by hand takes on its
// own thread, scaled to the size photos are kept at, and the process's peak memory after it.
// Goal: a 48-megapixel camera JPEG under 2 s, a 72 MB uncompressed 6000 x 4000 PNG scan under
// 3 s, peak memory under 600 MiB.
//
//   bench_pictureintake [--runs N]
//
// The pictures are made before the clock starts, in a temporary folder.
#include "app/core/PictureIntake.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

namespace {

QImage noisy(int width, int height, int noise)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 7;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int n = int(state % unsigned(noise));
            line[x] = qRgb((x * 200 / width + n) & 0xff, (y * 200 / height + n) & 0xff, (100 + n) & 0xff);
        }
    }
    return image;
}

long peakMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("runs"), QStringLiteral("Runs per picture."), QStringLiteral("N"), QStringLiteral("3")});
    parser.process(app);
    const int runs = qMax(1, parser.value(QStringLiteral("runs")).toInt());
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    const QString scan = folder.filePath(QStringLiteral("scan.png"));
    noisy(8000, 6000, 48).save(photo, "JPEG", 90);
    noisy(6000, 4000, 8).save(scan, "PNG", 100);
    QTextStream out(stdout);
    for (const QString &path : {photo, scan}) {
        qint64 best = -1;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            const PictureIntake::Picture picture = PictureIntake::read(path, PictureIntake::kPhotoSide);
            const qint64 elapsed = clock.elapsed();
            if (picture.image.isNull()) {
                out << path << ": " << picture.reason << Qt::endl;
                return 1;
            }
            best = best < 0 ? elapsed : qMin(best, elapsed);
        }
        out << QFileInfo(path).fileName() << ": best of " << runs << " runs " << best << " ms" << Qt::endl;
    }
    out << "peak memory " << peakMiB() << " MiB" << Qt::endl;
    return 0;
}
