#include "analysis/core/FollowUpFileList.h"

#include "app/core/FolderWalk.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace FollowUpFileList {

QStringList namesOldestFirst(const QStringList &folders)
{
    struct File
    {
        qint64 modified;
        QString name;
    };
    QList<File> files;
    for (const QString &folder : folders) {
        FolderWalk walk(folder);
        if (!walk.isValid())
            continue;
        const QFileInfoList entries = walk.entries(folder, QDir::Files | QDir::NoSymLinks, QDir::NoSort,
                                                   {QStringLiteral("*.json")});
        files.reserve(files.size() + entries.size());
        // Each time is read once; comparing file times while sorting would read them again.
        for (const QFileInfo &entry : entries)
            files.append({entry.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch(), entry.fileName()});
    }
    std::stable_sort(files.begin(), files.end(), [](const File &a, const File &b) { return a.modified < b.modified; });
    QStringList names;
    names.reserve(files.size());
    for (const File &file : std::as_const(files))
        names << file.name;
    return names;
}

} // namespace FollowUpFileList
