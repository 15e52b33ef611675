#pragma once

#include "network/core/SyncFile.h"

#include <QHash>
#include <QList>
#include <QString>

// Finds the file of a table row in a list of files as SyncCenter::tryFindSyncFile does (the
// first file with the row's stored path, trimmed; else the first with its name, trimmed), but
// looks each row up at once instead of walking the list: ticking thousands of rows costs no
// more than the rows themselves. The list must outlive the index and stay unchanged.
class SyncFileIndex
{
public:
    explicit SyncFileIndex(const QList<SyncFile> &files);

    // Null when no file matches.
    const SyncFile *find(const QString &path, const QString &fileName) const;

private:
    QHash<QString, const SyncFile *> m_byPath;
    QHash<QString, const SyncFile *> m_byName;
};
