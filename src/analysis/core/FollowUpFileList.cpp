/*
 * Gathers the names of the JSON files of several folders in order of age, and turns a time-stamped
 * file name into a readable list entry. The two functions share no state: namesOldestFirst reads
 * the folders and returns bare file names, while shownName works on the text of one name and
 * touches no disk. Folder paths are not part of the result.
 */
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
        // Left unsorted here, because the order has to hold across all folders and is made once by
        // the sort below.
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

QString shownName(const QString &fileName)
{
    static const QString analysisEnd = QStringLiteral("___QiVO_Analyse.json");
    static const QString archiveMark = QStringLiteral("___Ablage_QiVO_");
    static const QString json = QStringLiteral(".json");
    // The time stamp the files' names start with, and the separator after it.
    constexpr int kStamp = 21;
    constexpr int kSeparator = 3;
    // The stamp is 10 + 3 + 8 = 21 characters long. A shorter name or an impossible date such as
    // month 13 gives an invalid time, and the name is then shown unchanged.
    const QDateTime written = QDateTime::fromString(fileName.left(kStamp), QStringLiteral("yyyy_MM_dd___hh-mm-ss"));
    if (!written.isValid() || !fileName.endsWith(json, Qt::CaseInsensitive))
        return fileName;
    const QString when = written.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const QString dash = QStringLiteral(" \u2013 ");
    if (fileName.endsWith(analysisEnd) && fileName.mid(kStamp, kSeparator) == QLatin1String("___")) {
        // For "2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json" this takes 56 - 21 - 3 -
        // 20 = 12 characters from position 24, "Muster_Erika".
        QString whose = fileName.mid(kStamp + kSeparator, fileName.size() - kStamp - kSeparator - analysisEnd.size());
        whose.replace(QLatin1Char('_'), QLatin1Char(' '));
        whose = whose.simplified();
        if (!whose.isEmpty())
            return whose + dash + when + dash + QStringLiteral("Analyse");
    }
    if (fileName.mid(kStamp, archiveMark.size()) == archiveMark) {
        // Underscores stay as they are here, unlike in an analysis name.
        const QString whose =
            fileName.mid(kStamp + archiveMark.size(), fileName.size() - kStamp - archiveMark.size() - json.size()).simplified();
        return (whose.isEmpty() ? QString() : whose + dash) + when + dash + QStringLiteral("Ablage");
    }
    return fileName;
}

} // namespace FollowUpFileList
