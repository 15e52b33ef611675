#pragma once

#include "databases/core/DatenbankForm.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The filing area's state as the main window's shell uses it: the current filing list, one
// draft per client (by the client's draft key) and the names of filing areas with unsaved
// changes. The drafts are held in memory; writing them to disc, the recovery copies and the
// archives come with the filing area itself. Every step the shell asks for is announced, so
// the order of the closing and client-switch steps can be followed.
class AblageDrafts : public QObject
{
    Q_OBJECT

public:
    explicit AblageDrafts(QObject *parent = nullptr);

    QList<DatenbankForm> &currentList() { return m_current; }
    const QList<DatenbankForm> &currentList() const { return m_current; }
    const QString &currentKey() const { return m_currentKey; }

    // Keeps the current list as the draft of `key`; false for an empty key.
    bool persist(const QString &key);
    // The recovery copy of the current list; nothing for an empty list.
    void autosave(const QString &key);
    // Makes the draft of `key` (or an empty list) the current list; the number of its rows.
    int activate(const QString &key);
    // A client was renamed: its draft (and the current key) follow the new key. A draft that is
    // already kept under the new key is not replaced.
    void renameKey(const QString &oldKey, const QString &newKey);
    // The draft of `key` as stored (empty when there is none).
    QList<DatenbankForm> draft(const QString &key) const { return m_drafts.value(key); }

    QStringList unsavedNames() const { return m_unsaved; }
    void setUnsaved(const QString &name, bool unsaved);
    // Saves the named filing areas under the given file names; they are no longer unsaved.
    void saveDocuments(const QMap<QString, QString> &nameToFileName);

signals:
    void draftPersisted(const QString &key, int rows);
    void autosaveWritten(const QString &key, int rows);
    void draftActivated(const QString &key, int rows);
    void documentsSaved(const QMap<QString, QString> &nameToFileName);

private:
    QList<DatenbankForm> m_current;
    QString m_currentKey;
    QHash<QString, QList<DatenbankForm>> m_drafts;
    QStringList m_unsaved;
};
