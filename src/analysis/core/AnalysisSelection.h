#pragma once

#include "databases/core/DatenbankForm.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The databases ticked for an analysis and, per database, the row IDs picked from it. Paths
// are known in three forms: as given, absolute and canonical (empty for a missing file); the
// checked set holds the absolute and canonical forms, the picked sets are stored under the
// key (canonical form, else absolute form). The tree of the analysis page mirrors this model,
// which survives every rebuild of that tree.
class AnalysisSelection
{
public:
    // Empty for an empty path; else the canonical form when the file exists, else the
    // absolute form.
    static QString canonicalProPathKey(const QString &path);

    bool isChecked(const QString &path) const;
    void addChecked(const QString &path);
    void removeChecked(const QString &path);
    bool hasChecked() const { return !m_checked.isEmpty(); }
    // Empties the checked set; the picked sets stay.
    void clearChecked() { m_checked.clear(); }

    bool hasEntrySubset(const QString &path) const;
    QSet<int> entrySubset(const QString &path) const;
    void clearEntrySubset(const QString &path);
    // Replaces the picked IDs; an empty set only clears.
    void setEntrySubset(const QString &path, const QSet<int> &ids);
    bool hasAnyEntrySubset() const { return !m_subsets.isEmpty(); }

    // Empties both the checked set and the picked sets.
    void clear();

    // The rows whose database has no picked set, or whose row ID is in it; order kept. The
    // list is returned unchanged when no picked set is stored at all.
    QList<DatenbankForm> filterRows(const QList<DatenbankForm> &rows) const;

private:
    QSet<QString> m_checked;
    QHash<QString, QSet<int>> m_subsets;
};
