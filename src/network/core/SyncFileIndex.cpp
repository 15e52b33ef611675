#include "network/core/SyncFileIndex.h"

SyncFileIndex::SyncFileIndex(const QList<SyncFile> &files)
{
    m_byPath.reserve(files.size());
    m_byName.reserve(files.size());
    for (const SyncFile &file : files) {
        const QString path = file.path.trimmed();
        if (!path.isEmpty() && !m_byPath.contains(path))
            m_byPath.insert(path, &file);
        const QString name = file.fileName.trimmed();
        if (!name.isEmpty() && !m_byName.contains(name))
            m_byName.insert(name, &file);
    }
}

const SyncFile *SyncFileIndex::find(const QString &path, const QString &fileName) const
{
    const QString wantedPath = path.trimmed();
    if (!wantedPath.isEmpty()) {
        if (const SyncFile *file = m_byPath.value(wantedPath, nullptr))
            return file;
    }
    const QString wantedName = fileName.trimmed();
    return wantedName.isEmpty() ? nullptr : m_byName.value(wantedName, nullptr);
}
