/*
 * Moves filing lists between one working list and a map of drafts by key. persist copies the
 * working list into the map, and activate overwrites it with the stored copy, so a switch of
 * client has to persist under the old key first or the changes are lost. Signals follow the state
 * change they report.
 */
#include "mainwindow/core/AblageDrafts.h"

AblageDrafts::AblageDrafts(QObject *parent)
    : QObject(parent)
{
}

bool AblageDrafts::persist(const QString &key)
{
    if (key.isEmpty())
        return false;
    m_drafts.insert(key, m_current);
    emit draftPersisted(key, int(m_current.size()));
    return true;
}

void AblageDrafts::autosave(const QString &key)
{
    if (m_current.isEmpty())
        return;
    emit autosaveWritten(key, int(m_current.size()));
}

int AblageDrafts::activate(const QString &key)
{
    m_currentKey = key;
    m_current = m_drafts.value(key);
    emit draftActivated(key, int(m_current.size()));
    return int(m_current.size());
}

void AblageDrafts::renameKey(const QString &oldKey, const QString &newKey)
{
    if (oldKey == newKey || newKey.isEmpty())
        return;
    // If both keys have a draft, the old one stays under its key and only the current key moves
    // on.
    if (m_drafts.contains(oldKey) && !m_drafts.contains(newKey))
        m_drafts.insert(newKey, m_drafts.take(oldKey));
    if (m_currentKey == oldKey)
        m_currentKey = newKey;
}

void AblageDrafts::setUnsaved(const QString &name, bool unsaved)
{
    if (name.isEmpty())
        return;
    if (unsaved && !m_unsaved.contains(name))
        m_unsaved.append(name);
    else if (!unsaved)
        m_unsaved.removeAll(name);
}

void AblageDrafts::saveDocuments(const QMap<QString, QString> &nameToFileName)
{
    for (auto it = nameToFileName.cbegin(); it != nameToFileName.cend(); ++it)
        m_unsaved.removeAll(it.key());
    emit documentsSaved(nameToFileName);
}
