#pragma once

#include "app/core/FolderWalk.h"

#include <QString>
#include <QStringList>

// The .pro files of a folder tree, for the database checker: in each folder its own files
// (name ending in ".pro", case-sensitive), sorted by name with case ignored, before those of its
// sub-folders, walked depth-first in the same order; hidden files and folders are left out.
// The walk stays inside the tree: folders are entered as FolderWalk allows (inside the tree,
// each once, by its place), and a file whose real path lies outside the tree (a link to a file
// elsewhere) is not listed, so nothing outside it can be checked, repaired or deleted. It goes
// on a slice at a time, so a window can keep its events flowing and offer a cancel while a
// large tree is walked.
class ProFileCollector
{
public:
    explicit ProFileCollector(const QString &root);

    // Walks on for about `sliceMs` milliseconds, at least one folder; true when the walk is
    // complete.
    bool step(int sliceMs);
    bool isDone() const { return m_pending.isEmpty(); }
    // The files found so far, as absolute paths.
    const QStringList &files() const { return m_files; }

private:
    void listFolder(const QString &folder);

    QString m_canonicalRoot;
    FolderWalk m_walk;
    QStringList m_pending;  // folders still to list, the next one last
    QStringList m_files;
};

// True when the path exists and its real path, links resolved, lies below the folder's.
bool isInsideFolder(const QString &path, const QString &folder);
