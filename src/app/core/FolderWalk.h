#pragma once

#include <QDir>
#include <QFileInfoList>
#include <QSet>
#include <QString>
#include <QStringList>

// The one walk over a folder tree. It enters each folder once, and only inside the root: a
// link out of the tree ("Databases/x -> /") is never followed, and a link back up the tree or
// two links pointing at each other cannot make a walk run for ever. A link to a folder inside
// the tree is entered only when the walk cannot reach that folder at its own place (below a
// hidden folder it leaves out), so every folder and file is listed once, by its place.
//
// Callers that build a tree list one folder at a time with `entries` and go on with the folders
// it returns; callers that need a flat list take `files`.
class FolderWalk
{
public:
    explicit FolderWalk(const QString &root);

    // The root is an existing folder.
    bool isValid() const { return !m_canonicalRoot.isEmpty(); }
    QString root() const { return m_root; }

    // The entries of `folder` (the root or a folder this walk returned) as `QDir::entryInfoList`
    // gives them for the name filters, filters and order; folders the walk may not enter are
    // left out, the others count as entered from now on.
    QFileInfoList entries(const QString &folder, QDir::Filters filters, QDir::SortFlags sort = QDir::NoSort,
                          const QStringList &nameFilters = {});

    // Whether the walk may go into this folder (listed with hidden entries or without); a true
    // answer marks it as entered.
    bool enter(const QFileInfo &folder, bool hiddenListed = false);

    // Every file below `root` whose name matches one of the wildcards (all files without one),
    // depth-first: a folder's files (in `sort` order) before those of its sub-folders (in the
    // same order). Each path is the root joined with the path below it. `extra` adds filters
    // such as `QDir::Hidden` to files and folders. A root that is no folder gives an empty list.
    static QStringList files(const QString &root, const QStringList &nameFilters = {}, QDir::Filters extra = {},
                             QDir::SortFlags sort = QDir::NoSort);

private:
    QString m_root;
    QString m_canonicalRoot;
    QSet<QString> m_entered;
};
