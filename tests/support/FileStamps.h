#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <utility>

#include <sys/stat.h>

// What tells that a file was written again: its inode (a replacing write gives a new one) and
// its modification time in nanoseconds.
using FileStamp = std::pair<quint64, qint64>;

inline FileStamp fileStamp(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {quint64(info.st_ino), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The stamp of every file of the folder (hidden ones too), by file name.
inline QMap<QString, FileStamp> fileStamps(const QString &folder)
{
    QMap<QString, FileStamp> stamps;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        stamps.insert(name, fileStamp(QDir(folder).filePath(name)));
    return stamps;
}
