// Benchmark of the picture intake: how long reading a large picture chosen by hand takes on its
// own thread, scaled to the size photos are kept at, and the process's peak memory after it.
// Goal: a 48-megapixel camera JPEG under 2 s, a 72 MB uncompressed 6000 x 4000 PNG scan under
// 3 s, peak memory under 600 MiB.
//
//   bench_pictureintake [--runs N]
//
// The pictures are made before the clock starts, in a temporary folder.
#include "NoisyPicture.h"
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
    noisyPicture(8000, 6000, 48).save(photo, "JPEG", 90);
    noisyPicture(6000, 4000, 8).save(scan, "PNG", 100);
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
