/*
 * Answers the backup's questions about free space and puts sizes into words. The low-space check
 * and the summary both get their figures through volume(), so an installed probe changes both
 * together.
 */
#include "mainwindow/core/BackupStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QStorageInfo>

namespace {

BackupStorage::Probe &installedProbe()
{
    // Starts out empty, and an empty function tests false, so volume() asks QStorageInfo until a
    // probe is set.
    static BackupStorage::Probe probe;
    return probe;
}

} // namespace

BackupVolume BackupStorage::volume(const QString &path)
{
    if (installedProbe())
        return installedProbe()(path);
    const QStorageInfo info(path);
    BackupVolume v;
    v.valid = info.isValid();
    v.ready = info.isReady();
    v.bytesAvailable = info.bytesAvailable();
    v.rootPath = info.rootPath();
    return v;
}

void BackupStorage::setProbe(Probe probe)
{
    installedProbe() = std::move(probe);
}

bool BackupStorage::isLikelyDiskFullError(const QString &text)
{
    const QString lower = text.toLower();
    // The words cover English and German system messages and must be lower case, as they are
    // compared with the lowered text.
    for (const char *word : {"no space", "not enough space", "device full", "disk full", "speicher", "platz"}) {
        if (lower.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

bool BackupStorage::isLowOnFreeSpace(const QString &path)
{
    const BackupVolume v = volume(path);
    // A volume that is unknown or not ready does not count as low. Exactly 52428800 bytes is not
    // low either.
    return v.valid && v.ready && v.bytesAvailable < kLowSpaceBytes;
}

QString BackupStorage::storageSummary(const QString &path)
{
    const BackupVolume v = volume(path);
    if (!v.valid || !v.ready)
        return QString();
    return QCoreApplication::translate("Camera", "Verfügbarer Speicherplatz auf %1: %2")
        .arg(QDir::toNativeSeparators(v.rootPath), dataSize(v.bytesAvailable));
}

QString BackupStorage::dataSize(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeIecFormat);
}
