#include "editor/core/ImportReplacement.h"

#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "databases/core/DatabaseJournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void ImportReplacement::discard(const QString &temporary)
{
    QFile::remove(temporary);
    QFile::remove(temporary + QStringLiteral("-journal"));
}

QString ImportReplacement::backupPath(const QString &target)
{
    const QString bak = target + QStringLiteral(".bak");
    if (!QFileInfo::exists(bak) || QFile::remove(bak))
        return bak;
    const QString stamped = bak + QLatin1Char('_') + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString candidate = stamped;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = stamped + QLatin1Char('_') + QString::number(n);
    return candidate;
}

ImportReplacement::Outcome ImportReplacement::replace(const QString &temporary, const QString &target)
{
    Outcome outcome;
    if (QFileInfo(target).isFile()) {
        // The backup is the old database as it was last written whole, and no journal of it stays
        // beside the new one: SQLite would apply it.
        outcome.backup = backupPath(target);
        const QString failure = DatabaseJournal::copyForReplacement(target, outcome.backup, &outcome.backupFailed);
        if (!failure.isEmpty()) {
            discard(temporary);
            outcome.failure = failure;
            return outcome;
        }
    }
    // commitTemporary puts the new database on the disk, then renames it over the target.
    outcome.failure = FileWriting::commitTemporary(temporary, target);
    if (!outcome.failure.isEmpty())
        discard(temporary);
    return outcome;
}

bool ImportReplacement::isLeftoverName(const QString &fileName)
{
    // The temporary file of a database "<name>.pro", and the journal SQLite keeps beside it
    // while the import writes.
    QString name = fileName;
    if (name.endsWith(QLatin1String("-journal")))
        name.chop(int(qstrlen("-journal")));
    const QString target = FileWriting::temporaryTargetName(name);
    return target.size() > 4 && target.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive);
}

QStringList ImportReplacement::removeLeftovers(const QString &folder)
{
    QStringList removed;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile() || entry.isSymLink() || !isLeftoverName(entry.fileName()))
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            removed << entry.absoluteFilePath();
    }
    return removed;
}
