/*
 * Gathers what recording a harmonization as an MP4 needs around the encoder process: finding
 * ffmpeg, its arguments, the frame size, names and folder, and afterwards the check of the written
 * file, the clearing of leftovers and the wording of a failure. The functions share no state. What
 * ties them together is the quality number, where 1 selects the higher setting and any other value
 * the lower one, alike for size, compression, effect detail and estimated file size.
 */
#include "imageanalysis/core/HarmonizeVideo.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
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

// Fits the scene's proportions to the given long side; an empty scene or a long side below 2 gives
// an invalid size. A scene of 1600 by 900 with long side 720 gives 720 by 405, then 720 by 404.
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
    // Clearing the lowest bit makes both sides even, which the encoder needs for yuv420p, where
    // colour is stored at half the width and height. The minimum of 2 above keeps a very narrow
    // side from becoming 0.
    return QSize(width & ~1, height & ~1);
}

// Raw frames on standard input carry no header, so pixel format, size and rate must stand before
// the input they describe. The frames piped in must have exactly this size, at three bytes per
// pixel.
QStringList ffmpegArguments(const QSize &size, int quality, const QString &outputPath)
{
    // Without its banner, the encoder's error output begins with what went wrong.
    return {QStringLiteral("-hide_banner"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
            QStringLiteral("-pixel_format"), QStringLiteral("rgb24"),
            QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("-framerate"), QStringLiteral("30"), QStringLiteral("-i"), QStringLiteral("-"),
            QStringLiteral("-an"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
            QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-preset"), QStringLiteral("medium"),
            QStringLiteral("-crf"), crf(quality),
            // The output is named outright: the file the encoder writes is a temporary one whose
            // name does not tell the format.
            QStringLiteral("-f"), QStringLiteral("mp4"), outputPath};
}

// A program in the given folder, or beside the application when none is given, wins over one on
// the search path. The result is empty when neither is found.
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

// Returns an empty text for a complete file, else the reason. It walks the top-level boxes only,
// jumping over their contents, and asks that they fill the file exactly and include the "moov"
// index, without which a player cannot find the frames.
QString incompleteVideoReason(const QString &path)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("BildanalyseModul", text); };
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return tr("FFmpeg hat keine Videodatei geschrieben");
    const qint64 size = file.size();
    if (size == 0)
        return tr("FFmpeg hat eine leere Videodatei geschrieben");
    // Each box: a 32-bit big-endian size (1: a 64-bit size follows the type; 0: up to the end of
    // the file) and a four-letter type.
    bool index = false;
    qint64 at = 0;
    while (at < size) {
        if (!file.seek(at))
            return tr("das Video ist unvollständig");
        const QByteArray head = file.read(16);
        if (head.size() < 8)
            return tr("das Video ist unvollständig");
        // Going through quint8 keeps bytes from 0x80 up from being sign-extended where char is
        // signed.
        const auto byte = [&head](int i) { return quint64(quint8(head.at(i))); };
        quint64 boxSize = (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
        const QByteArray type = head.mid(4, 4);
        quint64 headerSize = 8;
        if (boxSize == 1) {
            if (head.size() < 16)
                return tr("das Video ist unvollständig");
            boxSize = 0;
            for (int i = 8; i < 16; ++i)
                boxSize = (boxSize << 8) | byte(i);
            headerSize = 16;
        } else if (boxSize == 0) {
            boxSize = quint64(size - at);
        }
        // A box at least as long as its header moves the walk forward, so the loop ends; one no
        // longer than the rest of the file keeps the cast to qint64 below in range.
        if (boxSize < headerSize || boxSize > quint64(size - at))
            return tr("das Video ist unvollständig");
        if (type == "moov")
            index = true;
        at += qint64(boxSize);
    }
    return index ? QString() : tr("das Video ist unvollständig");
}

QStringList removeLeftoverRecordings(const QString &folder)
{
    // The temporary file of a recording "harmonize_<time>.mp4".
    const auto isLeftover = [](const QString &fileName) {
        const QString target = FileWriting::temporaryTargetName(fileName);
        return target.startsWith(QLatin1String("harmonize_")) && target.endsWith(QLatin1String(".mp4"));
    };
    QStringList removed;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Symbolic links are skipped, and only files whose removal succeeded enter the returned
        // list.
        if (entry.isFile() && !entry.isSymLink() && isLeftover(entry.fileName())
            && QFile::remove(entry.absoluteFilePath()))
            removed << entry.absoluteFilePath();
    }
    return removed;
}

// Bits per second to mebibytes, with at least one minute counted: one minute at quality 1 is
// 45,000,000 bytes, about 42.9.
double sizeEstimateMb(qint64 minutes, int quality)
{
    const double rate = quality == 1 ? 6000000.0 : 2500000.0;
    return double(std::max<qint64>(minutes, 1)) * 60.0 * rate / 8.0 / 1048576.0;
}

QString failureText(const QString &errorText)
{
    const QString said = errorText.trimmed();
    const QString reason = FileWriting::reasonIn(said);
    QString text = reason.isEmpty()
        ? QCoreApplication::translate("BildanalyseModul", "Die Videoaufnahme ist fehlgeschlagen.")
        : QCoreApplication::translate("BildanalyseModul", "Die Videoaufnahme ist fehlgeschlagen: %1.").arg(reason);
    if (said.isEmpty())
        return text;
    // The encoder tells what went wrong last, after its account of the streams: its last lines,
    // from the start of a line.
    QString words = said;
    if (words.size() > kFailureWordsShown) {
        words = words.right(kFailureWordsShown);
        const qsizetype lineStart = words.indexOf(QLatin1Char('\n'));
        // The cut usually falls inside a line, so the rest of that line is dropped, unless nothing
        // would remain after it.
        if (lineStart >= 0 && lineStart + 1 < words.size())
            words = words.mid(lineStart + 1);
        words.prepend(QStringLiteral("…\n"));
    }
    return text + QStringLiteral("\n\n") + words;
}

} // namespace HarmonizeVideo
