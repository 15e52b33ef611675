/*
 * Two hashes map trimmed paths and names to pointers into m_files; find asks the path hash first
 * and falls back to the name hash, which the first look-up by name fills.
 */
#include "network/core/SyncFileIndex.h"

SyncFileIndex::SyncFileIndex(const QList<SyncFile> &files)
    : m_files(files)
{
    m_byPath.reserve(m_files.size());
    for (const SyncFile &file : m_files) {
        const QString path = file.path.trimmed();
        // insert would replace an entry that is there, so the check keeps the first of two files
        // with the same path.
        if (!path.isEmpty() && !m_byPath.contains(path))
            m_byPath.insert(path, &file);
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
    if (wantedName.isEmpty())
        return nullptr;
    if (!m_namesIndexed) {
        m_namesIndexed = true;
        m_byName.reserve(m_files.size());
        for (const SyncFile &file : m_files) {
            const QString name = file.fileName.trimmed();
            if (!name.isEmpty() && !m_byName.contains(name))
                m_byName.insert(name, &file);
        }
    }
    return m_byName.value(wantedName, nullptr);
}

bool SyncFileIndex::isOf(const QList<SyncFile> &files) const
{
    // Compares the data pointer, not the elements: an equal, non-empty list built separately gives
    // false.
    return m_files.constData() == files.constData() && m_files.size() == files.size();
}
