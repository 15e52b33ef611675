#pragma once

#include "databases/core/DatenbankForm.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The filing area's state as the main window keeps it: the current list of rows, the named
// filing areas, one list per client draft key, and the unsaved flags per name and per key.
// There is one active filing area; with a chosen client it is named after the client and its
// rows are the client's draft. The name lives in the main window's selector, so the operations
// take it (and the draft key of an active client, empty without one) as arguments.
struct AblageState
{
    QList<DatenbankForm> ablageList;
    QMap<QString, QList<DatenbankForm>> ablageListsByName;
    QMap<QString, QList<DatenbankForm>> ablageListsByDraftKey;
    QMap<QString, bool> ablageDirtyByName;
    QMap<QString, bool> ablageDirtyByDraftKey;

    // Copies the current list under the name (when not empty) and under the draft key (when
    // not empty).
    void syncCurrent(const QString &name, const QString &draftKey);
    // The unsaved flag of the name (nothing for an empty name) and of the draft key.
    void setDirty(const QString &name, const QString &draftKey, bool dirty);
    bool isDirty(const QString &name) const;
    bool hasUnsavedChanges() const;
    // The names whose flag is set, in ascending order.
    QStringList unsavedNames() const;
    // A client was renamed: its draft and flag follow the new key; a draft already kept under
    // the new key is not replaced.
    void renameDraftKey(const QString &from, const QString &to);

    // `name`, or the first of "name (2)", "name (3)", ... that `taken` does not hold.
    static QString uniqueName(const QString &name, const QStringList &taken);
    // The name the client-change dialog proposes: "Ablage N_<last name>_<first name>", N one
    // more than the largest number of an "Ablage (\d+)" among `taken`, else the count + 1.
    static QString proposedClientChangeName(const QStringList &taken, const QString &nachname, const QString &vorname);
};
