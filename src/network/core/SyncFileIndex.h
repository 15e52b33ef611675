#pragma once

#include "network/core/SyncFile.h"

#include <QHash>
#include <QList>
#include <QString>

// Finds the file of a table row in a list of files as SyncCenter::tryFindSyncFile does (the
// first file with the row's stored path, trimmed; else the first with its name, trimmed), but
// looks each row up at once instead of walking the list: ticking thousands of rows costs no
// more than the rows themselves. The index keeps the list it was made from (a shared copy, never
// changed), so the files it finds stay valid as long as the index; it may be made off the
// window's thread, with the list, and used later (on one thread). The look-up by name, which
// rows with a stored path seldom need, is made when it is first needed.
class SyncFileIndex
{
public:
    explicit SyncFileIndex(const QList<SyncFile> &files);
    SyncFileIndex(const SyncFileIndex &) = delete;
    SyncFileIndex &operator=(const SyncFileIndex &) = delete;

    // Null when no file matches.
    const SyncFile *find(const QString &path, const QString &fileName) const;
    // Whether the index was made from this very list (the same shared data).
    bool isOf(const QList<SyncFile> &files) const;

private:
    const QList<SyncFile> m_files;
    QHash<QString, const SyncFile *> m_byPath;
    mutable QHash<QString, const SyncFile *> m_byName;
    mutable bool m_namesIndexed = false;
};
