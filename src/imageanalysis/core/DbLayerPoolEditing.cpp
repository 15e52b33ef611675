/*
 * Edits a pool list in place for a caller that owns it, with poolContains as the gate that keeps a
 * database from being added twice.
 */
#include "imageanalysis/core/DbLayerPoolEditing.h"

#include "imageanalysis/core/DatabaseEntryTexts.h"

#include <QFileInfo>

QString poolDisplayName(const QString &databasesRoot, const QString &path)
{
    return databaseKeyForProFile(databasesRoot, path);
}

bool poolContains(const QList<DbLayerPoolEntry> &pool, const QString &path)
{
    const QFileInfo info(path);
    // A missing file has no canonical path, so it can match only by its written path; without the
    // empty check, two different missing files would compare equal.
    const QString canonical = info.exists() ? info.canonicalFilePath() : QString();
    for (const DbLayerPoolEntry &entry : pool) {
        if (entry.path == path)
            return true;
        if (!canonical.isEmpty() && QFileInfo(entry.path).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

DbLayerPoolEntry newPoolEntry(const QString &databasesRoot, const QString &path, int resultCount)
{
    DbLayerPoolEntry entry;
    entry.path = path;
    entry.name = poolDisplayName(databasesRoot, path);
    entry.resultCount = resultCount;
    return entry;
}

void addPathsToPool(QList<DbLayerPoolEntry> &pool, const QStringList &paths, bool replace,
                    const QString &databasesRoot, int resultCount)
{
    if (replace)
        pool.clear();
    for (const QString &path : paths) {
        // Tested against the growing pool, which also catches repeats within paths.
        if (path.isEmpty() || poolContains(pool, path))
            continue;
        pool.append(newPoolEntry(databasesRoot, path, resultCount));
    }
}
