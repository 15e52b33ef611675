/*
 * Makes ticked databases and their picked row IDs findable under different spellings of a path.
 * Every method that takes a path expands it into its forms first; the lookups then accept a hit on
 * one form, and the removals take out all of them. filterRows is where the picked sets act on
 * merged rows; the ticks play no part in it.
 */
#include "analysis/core/AnalysisSelection.h"

#include <QFileInfo>

#include <optional>

namespace {

struct PathForms
{
    QString given;
    QString absolute;
    QString canonical;
};

PathForms formsOf(const QString &path)
{
    const QFileInfo info(path);
    return {path, info.absoluteFilePath(), info.canonicalFilePath()};
}

} // namespace

QString AnalysisSelection::canonicalProPathKey(const QString &path)
{
    if (path.isEmpty())
        return {};
    const PathForms forms = formsOf(path);
    return forms.canonical.isEmpty() ? forms.absolute : forms.canonical;
}

bool AnalysisSelection::isChecked(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const PathForms forms = formsOf(path);
    return m_checked.contains(forms.given) || (!forms.absolute.isEmpty() && m_checked.contains(forms.absolute))
           || (!forms.canonical.isEmpty() && m_checked.contains(forms.canonical));
}

void AnalysisSelection::addChecked(const QString &path)
{
    if (path.isEmpty())
        return;
    // Both forms are stored because the canonical one can vanish: when a ticked file is deleted,
    // only the absolute form can still be derived, and isChecked finds the tick through it.
    const PathForms forms = formsOf(path);
    if (!forms.absolute.isEmpty())
        m_checked.insert(forms.absolute);
    if (!forms.canonical.isEmpty())
        m_checked.insert(forms.canonical);
}

void AnalysisSelection::removeChecked(const QString &path)
{
    if (path.isEmpty())
        return;
    const PathForms forms = formsOf(path);
    m_checked.remove(forms.given);
    if (!forms.absolute.isEmpty())
        m_checked.remove(forms.absolute);
    if (!forms.canonical.isEmpty())
        m_checked.remove(forms.canonical);
}

bool AnalysisSelection::hasEntrySubset(const QString &path) const
{
    // Without picked sets the answer is known, so the file system is not asked.
    if (path.isEmpty() || m_subsets.isEmpty())
        return false;
    const PathForms forms = formsOf(path);
    return m_subsets.contains(forms.given) || (!forms.absolute.isEmpty() && m_subsets.contains(forms.absolute))
           || (!forms.canonical.isEmpty() && m_subsets.contains(forms.canonical));
}

QSet<int> AnalysisSelection::entrySubset(const QString &path) const
{
    if (path.isEmpty() || m_subsets.isEmpty())
        return {};
    const PathForms forms = formsOf(path);
    for (const QString &form : {forms.given, forms.absolute, forms.canonical}) {
        if (!form.isEmpty()) {
            const auto it = m_subsets.constFind(form);
            if (it != m_subsets.constEnd())
                return it.value();
        }
    }
    // Stored sets are never empty, since setEntrySubset refuses them, so an empty result means
    // that nothing was picked.
    return {};
}

void AnalysisSelection::clearEntrySubset(const QString &path)
{
    const PathForms forms = formsOf(path);
    m_subsets.remove(forms.given);
    if (!forms.absolute.isEmpty())
        m_subsets.remove(forms.absolute);
    if (!forms.canonical.isEmpty())
        m_subsets.remove(forms.canonical);
}

void AnalysisSelection::setEntrySubset(const QString &path, const QSet<int> &ids)
{
    // Clearing comes first because the key can change. A set stored under the absolute form while
    // the file was missing would otherwise stay beside the new canonical one, and entrySubset,
    // which tries the absolute form first, would return the old IDs.
    clearEntrySubset(path);
    const QString key = canonicalProPathKey(path);
    if (!ids.isEmpty() && !key.isEmpty())
        m_subsets.insert(key, ids);
}

void AnalysisSelection::clear()
{
    m_checked.clear();
    m_subsets.clear();
}

QList<DatenbankForm> AnalysisSelection::filterRows(const QList<DatenbankForm> &rows) const
{
    if (m_subsets.isEmpty())
        return rows;
    // Each distinct path is looked up once.
    QHash<QString, std::optional<QSet<int>>> lookups;
    QList<DatenbankForm> kept;
    kept.reserve(rows.size());
    for (const DatenbankForm &row : rows) {
        auto it = lookups.find(row.datenbankPfad);
        if (it == lookups.end()) {
            // An unset optional records that the database has no picked set, so its rows all pass.
            // With the set {5, 8}, rows 3, 5 and 8 come out as 5 and 8.
            std::optional<QSet<int>> subset;
            if (hasEntrySubset(row.datenbankPfad))
                subset = entrySubset(row.datenbankPfad);
            it = lookups.insert(row.datenbankPfad, subset);
        }
        if (!it.value() || it.value()->contains(row.sourceRowId))
            kept.append(row);
    }
    return kept;
}
