#include "analysis/core/SourceTreeFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr QDir::Filters kVisibleEntries = QDir::AllEntries | QDir::NoDotAndDotDot;

bool isFolderToEnter(const QFileInfo &info)
{
    return info.isDir() && !info.isSymLink();
}

void sortByNameCaseSensitive(QFileInfoList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return QString::compare(a.fileName(), b.fileName(), Qt::CaseSensitive) < 0;
    });
}

void collectInto(const QString &folder, const QRegularExpression &filter, QStringList &out)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(kVisibleEntries, QDir::NoSort);
    QFileInfoList subFolders;
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (isFolderToEnter(entry))
                subFolders << entry;
        } else if (filter.match(entry.fileName()).hasMatch()) {
            out << entry.absoluteFilePath();
        }
    }
    for (const QFileInfo &sub : std::as_const(subFolders))
        collectInto(sub.absoluteFilePath(), filter, out);
}

// One level of a source tree: the folders to enter and the files with that name ending, in the
// file system's order.
SourceFolderListing listFolder(const QString &folder, const QString &suffix, Qt::CaseSensitivity cs)
{
    SourceFolderListing listing;
    const QFileInfoList entries = QDir(folder).entryInfoList(kVisibleEntries, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (isFolderToEnter(entry))
                listing.folders << entry;
        } else if (entry.fileName().endsWith(suffix, cs)) {
            listing.files << entry;
        }
    }
    return listing;
}

} // namespace

SourceFolderListing listDatabaseFolder(const QString &folder)
{
    SourceFolderListing listing = listFolder(folder, QStringLiteral(".pro"), Qt::CaseInsensitive);
    sortByNameCaseSensitive(listing.folders);
    sortByNameCaseSensitive(listing.files);
    return listing;
}

SourceFolderListing listSavedDataFolder(const QString &folder)
{
    return listFolder(folder, QStringLiteral(".json"), Qt::CaseSensitive);
}

QStringList collectFilesBelow(const QString &root, const QString &nameFilter)
{
    QStringList files;
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return files;
    const QRegularExpression filter(QRegularExpression::wildcardToRegularExpression(nameFilter),
                                    QRegularExpression::CaseInsensitiveOption);
    collectInto(root, filter, files);
    return files;
}

QStringList filterPathsByFileName(const QStringList &paths, const QString &pattern)
{
    const QRegularExpression wildcard(
        QRegularExpression::wildcardToRegularExpression(pattern, QRegularExpression::UnanchoredWildcardConversion),
        QRegularExpression::CaseInsensitiveOption);
    QStringList hits;
    if (!wildcard.isValid())
        return hits;
    for (const QString &path : paths) {
        if (wildcard.match(QFileInfo(path).fileName()).hasMatch())
            hits << path;
    }
    return hits;
}

int ablageColumnUnitWidth(int viewportWidth)
{
    return qMax(30, qMax(0, viewportWidth - 260) / 8);
}
