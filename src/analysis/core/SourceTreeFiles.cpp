/*
 * Lists folders of source files one level at a time or as a whole tree, and searches the paths
 * found. Both kinds of listing share listFolder and differ in the name ending, its case rule and
 * whether the result is sorted. The tree builder takes one of them as a function pointer and calls
 * it for each folder, passing the same FolderWalk down through all levels.
 */
#include "analysis/core/SourceTreeFiles.h"

#include "app/core/FolderWalk.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Without QDir::Hidden in the set, hidden entries are left out; "." and ".." would otherwise turn
// up as folders to enter.
constexpr QDir::Filters kVisibleEntries = QDir::AllEntries | QDir::NoDotAndDotDot;

void sortByNameCaseSensitive(QFileInfoList &list)
{
    // Compares by code unit, so "Zink" comes before "arnica".
    std::stable_sort(list.begin(), list.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return QString::compare(a.fileName(), b.fileName(), Qt::CaseSensitive) < 0;
    });
}

// One level of a source tree: the folders to enter and the files with that name ending, in the
// file system's order.
SourceFolderListing listFolder(FolderWalk &walk, const QString &folder, const QString &suffix,
                               Qt::CaseSensitivity cs)
{
    SourceFolderListing listing;
    const QFileInfoList entries = walk.entries(folder, kVisibleEntries, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // The folder test comes first: a folder named "x.pro" is entered, not listed as a file.
        if (entry.isDir()) {
            listing.folders << entry;
        } else if (entry.fileName().endsWith(suffix, cs)) {
            listing.files << entry;
        }
    }
    return listing;
}

} // namespace

SourceFolderListing listDatabaseFolder(FolderWalk &walk, const QString &folder)
{
    SourceFolderListing listing = listFolder(walk, folder, QStringLiteral(".pro"), Qt::CaseInsensitive);
    sortByNameCaseSensitive(listing.folders);
    sortByNameCaseSensitive(listing.files);
    return listing;
}

SourceFolderListing listSavedDataFolder(FolderWalk &walk, const QString &folder)
{
    return listFolder(walk, folder, QStringLiteral(".json"), Qt::CaseSensitive);
}

SourceFolderListing listDatabaseFolder(const QString &folder)
{
    FolderWalk walk(folder);
    return listDatabaseFolder(walk, folder);
}

SourceFolderListing listSavedDataFolder(const QString &folder)
{
    FolderWalk walk(folder);
    return listSavedDataFolder(walk, folder);
}

namespace {

void fillSourceFolderTree(FolderWalk &walk, SourceFolderTree &tree, const QString &folder,
                          SourceFolderListing (*list)(FolderWalk &walk, const QString &folder))
{
    const SourceFolderListing listing = list(walk, folder);
    tree.folders.reserve(listing.folders.size());
    for (const QFileInfo &sub : listing.folders) {
        // The reference stays valid during the recursion, which appends only to the child's own
        // lists, not to tree.folders. The caller's level fills in name and path, which is why the
        // root has neither.
        SourceFolderTree &child = tree.folders.emplace_back();
        child.name = sub.fileName();
        child.path = sub.absoluteFilePath();
        fillSourceFolderTree(walk, child, child.path, list);
    }
    // Both lists grow together: the same index gives a file's name and its path.
    tree.fileNames.reserve(listing.files.size());
    tree.filePaths.reserve(listing.files.size());
    for (const QFileInfo &file : listing.files) {
        tree.fileNames << file.fileName();
        tree.filePaths << file.absoluteFilePath();
    }
}

} // namespace

SourceFolderTree listSourceFolderTree(const QString &root,
                                      SourceFolderListing (*list)(FolderWalk &walk, const QString &folder))
{
    SourceFolderTree tree;
    FolderWalk walk(root);
    if (walk.isValid())
        fillSourceFolderTree(walk, tree, root, list);
    return tree;
}

QStringList collectFilesBelow(const QString &root, const QString &nameFilter)
{
    return FolderWalk::files(root, {nameFilter});
}

QStringList filterPathsByFileName(const QStringList &paths, const QString &pattern)
{
    // The unanchored conversion lets "nic" find "Arnica.pro"; the default one would demand a match
    // of the whole name. An empty pattern keeps all paths, while one that gives no valid
    // expression returns none.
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
    // A width of 1060 gives (1060 - 260) / 8 = 100; one of 400 gives 140 / 8 = 17 and is raised to
    // 30. The share exceeds the minimum from 508 pixels on.
    return qMax(30, qMax(0, viewportWidth - 260) / 8);
}
