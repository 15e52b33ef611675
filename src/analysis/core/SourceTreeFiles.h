#pragma once

#include <QFileInfoList>
#include <QList>
#include <QString>
#include <QStringList>

// The files behind the filing page's two source trees: the remedy databases below the
// databases folder and the saved JSON files of one kind. Every walk here goes through
// FolderWalk, so a link out of the tree or back up it is not followed, and leaves hidden
// entries out.

class FolderWalk;

struct SourceFolderListing
{
    QFileInfoList folders;
    QFileInfoList files;
};

// One level of the database tree: the sub-folders and the files whose name ends in ".pro" in
// any letter case, each list in case-sensitive name order (upper case before lower case).
SourceFolderListing listDatabaseFolder(FolderWalk &walk, const QString &folder);
// One level of the saved-data tree: the sub-folders and the files whose name ends in ".json"
// (exact case), in the order the file system gives them.
SourceFolderListing listSavedDataFolder(FolderWalk &walk, const QString &folder);
// The same for `folder` alone (the walk's root).
SourceFolderListing listDatabaseFolder(const QString &folder);
SourceFolderListing listSavedDataFolder(const QString &folder);

// A folder of a source tree with everything below it, as plain names and paths: listed on any
// thread, made into tree items on the window's.
struct SourceFolderTree
{
    QString name;  // the folder's own name
    QString path;  // its absolute path
    QList<SourceFolderTree> folders;
    QStringList fileNames;
    QStringList filePaths;
};

// The sub-folders and files below `root` that `list` gives, through all levels, walked once
// (FolderWalk); the root's own name and path stay empty. A missing root gives an empty tree.
SourceFolderTree listSourceFolderTree(const QString &root,
                                      SourceFolderListing (*list)(FolderWalk &walk, const QString &folder));

// Every file below `root`, through all sub-folders, whose name matches the wildcard
// `nameFilter` ignoring case ("*.pro", "*.json"). Files of a folder come before its
// sub-folders. A missing root gives an empty list.
QStringList collectFilesBelow(const QString &root, const QString &nameFilter);

// The paths whose file name (not the folders) holds a match of the wildcard pattern, ignoring
// case, in their order. An asterisk stands for any run of characters, a question mark for one
// character and a bracketed set for one of its characters; the match may lie anywhere.
QStringList filterPathsByFileName(const QStringList &paths, const QString &pattern);

// The unit width of the filing table's columns for a viewport of that width: a share of the
// width beyond 260 pixels over 8 columns, at least 30 pixels.
int ablageColumnUnitWidth(int viewportWidth);
