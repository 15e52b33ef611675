/*
 * Logs every refusal that is not empty and shows each distinct text once until forget() empties
 * the set.
 */
#include "app/StoredFileNotice.h"

#include "app/Prompt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSet>

namespace StoredFileNotice {

namespace {

QSet<QString> &told()
{
    static QSet<QString> refusals;
    return refusals;
}

} // namespace

void tell(QWidget *parent, const QString &refusal)
{
    if (refusal.isEmpty())
        return;
    qWarning().noquote() << refusal;
    if (told().contains(refusal))
        return;
    // Recorded before the box opens, so the same refusal arriving meanwhile is only logged.
    told().insert(refusal);
    Prompt::warning(parent, QCoreApplication::translate("StoredFileNotice", "Datei nicht gelesen"), refusal);
}

void forget()
{
    told().clear();
}

} // namespace StoredFileNotice
