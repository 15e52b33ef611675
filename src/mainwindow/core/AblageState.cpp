/*
 * Keeps the row lists and unsaved flags of filing areas in step under two keys, the visible name
 * and the client's draft key. The caller passes both in; an empty one is skipped or, for flags,
 * may end the call. Two static helpers work only on the list of taken names and choose a new one.
 */
#include "mainwindow/core/AblageState.h"

#include <QRegularExpression>

void AblageState::syncCurrent(const QString &name, const QString &draftKey)
{
    if (!name.isEmpty())
        ablageListsByName.insert(name, ablageList);
    if (!draftKey.isEmpty())
        ablageListsByDraftKey.insert(draftKey, ablageList);
}

void AblageState::setDirty(const QString &name, const QString &draftKey, bool dirty)
{
    if (name.isEmpty())
        return;
    // Reached only with a name: a draft key alone sets no flag.
    ablageDirtyByName.insert(name, dirty);
    if (!draftKey.isEmpty())
        ablageDirtyByDraftKey.insert(draftKey, dirty);
}

bool AblageState::isDirty(const QString &name) const
{
    return !name.isEmpty() && ablageDirtyByName.value(name, false);
}

bool AblageState::hasUnsavedChanges() const
{
    // Only the flags by name are asked; those by draft key do not count here.
    for (const bool dirty : ablageDirtyByName) {
        if (dirty)
            return true;
    }
    return false;
}

QStringList AblageState::unsavedNames() const
{
    QStringList names;
    for (auto it = ablageDirtyByName.cbegin(); it != ablageDirtyByName.cend(); ++it) {
        if (it.value())
            names << it.key();
    }
    return names;
}

void AblageState::renameDraftKey(const QString &from, const QString &to)
{
    if (from == to || to.isEmpty())
        return;
    // List and flag move independently. If the new key already has a list, the old one stays under
    // the old key.
    if (ablageListsByDraftKey.contains(from) && !ablageListsByDraftKey.contains(to))
        ablageListsByDraftKey.insert(to, ablageListsByDraftKey.take(from));
    if (ablageDirtyByDraftKey.contains(from) && !ablageDirtyByDraftKey.contains(to))
        ablageDirtyByDraftKey.insert(to, ablageDirtyByDraftKey.take(from));
}

QString AblageState::uniqueName(const QString &name, const QStringList &taken)
{
    if (!taken.contains(name))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(name).arg(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString AblageState::proposedClientChangeName(const QStringList &taken, const QString &nachname,
                                              const QString &vorname)
{
    // Not anchored, so a number is also found inside a longer name: "Ablage 7_Muster" counts as 7.
    static const QRegularExpression pattern(QStringLiteral("Ablage (\\d+)"));
    int largest = -1;
    for (const QString &item : taken) {
        const QRegularExpressionMatch match = pattern.match(item);
        if (match.hasMatch())
            largest = qMax(largest, match.captured(1).toInt());
    }
    const int count = int(taken.size());
    // With "Ablage 1" and "Ablage 4_X" taken this gives "Ablage 5"; with three names without a
    // number, "Ablage 4".
    QString name = QStringLiteral("Ablage %1").arg(largest >= 0 ? largest + 1 : count + 1);
    for (int n = count + 1; taken.contains(name); ++n)
        name = QStringLiteral("Ablage %1").arg(n);
    return name + QLatin1Char('_') + nachname + QLatin1Char('_') + vorname;
}
