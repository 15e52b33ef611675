#include "imageanalysis/core/HarmonizeVideo.h"

#include "app/core/AppPaths.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace HarmonizeVideo {

int longSide(int quality)
{
    return quality == 1 ? 1920 : 720;
}

QString crf(int quality)
{
    return quality == 1 ? QStringLiteral("20") : QStringLiteral("28");
}

int effectDetail(int quality)
{
    return quality == 1 ? 400 : 250;
}

QSize frameSize(const QRectF &sceneRect, int longSide)
{
    const double w = sceneRect.width(), h = sceneRect.height();
    if (sceneRect.isEmpty() || w <= 0 || h <= 0 || longSide < 2)
        return QSize();
    int width = longSide, height = longSide;
    if (w >= h)
        height = std::max(int(std::round(h * longSide / w)), 2);
    else
        width = std::max(int(std::round(w * longSide / h)), 2);
    return QSize(width & ~1, height & ~1);
}

QStringList ffmpegArguments(const QSize &size, int quality, const QString &outputPath)
{
    // Without its banner, the encoder's error output begins with what went wrong.
    return {QStringLiteral("-hide_banner"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
            QStringLiteral("-pixel_format"), QStringLiteral("rgb24"),
            QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("-framerate"), QStringLiteral("30"), QStringLiteral("-i"), QStringLiteral("-"),
            QStringLiteral("-an"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-preset"), QStringLiteral("medium"),
            QStringLiteral("-crf"), crf(quality), outputPath};
}

QString findFfmpegProgram(const QString &programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    for (const QString &name : {QStringLiteral("ffmpeg.exe"), QStringLiteral("ffmpeg")}) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString videosFolder()
{
    return AppPaths::folder(AppPaths::Folder::Videos);
}

QString videoFileName(const QDateTime &start)
{
    return QStringLiteral("harmonize_%1.mp4").arg(start.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

double sizeEstimateMb(qint64 minutes, int quality)
{
    const double rate = quality == 1 ? 6000000.0 : 2500000.0;
    return double(std::max<qint64>(minutes, 1)) * 60.0 * rate / 8.0 / 1048576.0;
}

QString failureText(const QString &errorText)
{
    QString text = QCoreApplication::translate("BildanalyseModul", "Die Videoaufnahme ist fehlgeschlagen.");
    if (!errorText.isEmpty())
        text += QLatin1Char('\n') + errorText.left(800);
    return text;
}

} // namespace HarmonizeVideo
