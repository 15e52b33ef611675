#pragma once

#include <QString>

#include <functional>

// What the backup knows of a volume.
struct BackupVolume
{
    bool valid = false;
    bool ready = false;
    qint64 bytesAvailable = 0;
    QString rootPath;
};

// Free-space checks of the backup. The volume of a path comes from QStorageInfo unless a
// probe is installed (tests).
class BackupStorage
{
public:
    using Probe = std::function<BackupVolume(const QString &path)>;

    static BackupVolume volume(const QString &path);
    // Installs a probe; an empty function restores QStorageInfo.
    static void setProbe(Probe probe);

    // True when the lower-cased text names a full disk.
    static bool isLikelyDiskFullError(const QString &text);
    // True when the path's volume is valid, ready and has less than 50 MiB available.
    static bool isLowOnFreeSpace(const QString &path);
    // "Verfügbarer Speicherplatz auf <root>: <size>", empty for an unknown volume.
    static QString storageSummary(const QString &path);
    // A size in the locale's form, two decimals, IEC units.
    static QString dataSize(qint64 bytes);

    static constexpr qint64 kLowSpaceBytes = 50LL * 1024 * 1024;
};
