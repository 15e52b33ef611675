/*
 * Keeps a lookup from match key to actual file name for each folder, filled from disk on first
 * use. Later changes on disk aren't noticed, so placed() must follow each file saved under a new
 * spelling.
 */
#include "network/core/SameKeyFiles.h"

#include "network/core/SyncComparison.h"

#include <QDir>

QHash<QString, QString> &SameKeyFiles::folderIndex(const QString &folder)
{
    // Cleaned so that "a/b/" and "a/b" share one index.
    const QString clean = QDir::cleanPath(folder);
    auto it = m_folders.find(clean);
    if (it == m_folders.end()) {
        QHash<QString, QString> keys;
        const QStringList names = QDir(clean).entryList(QDir::Files | QDir::NoDotAndDotDot);
        keys.reserve(names.size());
        // If two files share a key, the one listed last stands for it.
        for (const QString &name : names)
            keys.insert(SyncComparison::matchKey(name), name);
        it = m_folders.insert(clean, keys);
    }
    return *it;
}

QString SameKeyFiles::find(const QString &folder, const QString &fileName)
{
    const QString name = folderIndex(folder).value(SyncComparison::matchKey(fileName));
    return name == fileName ? QString() : name;
}

void SameKeyFiles::placed(const QString &folder, const QString &fileName)
{
    folderIndex(folder).insert(SyncComparison::matchKey(fileName), fileName);
}
