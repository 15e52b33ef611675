#include "editor/core/ImportReplacement.h"

#include "app/core/Clock.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

namespace {

constexpr qint64 kBackupChunk = 1 << 20;

QString importTr(const char *text)
{
    return QCoreApplication::translate("ImportReplacement", text);
}

void removeImportFiles(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Copies the database through the checked write routine: the backup appears whole or not at all.
QString copyToBackup(const QString &source, const QString &backup)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return FileWriting::failureText(source, in.errorString());
    return FileWriting::write(backup, [&in](QIODevice &out) -> QString {
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(kBackupChunk);
            if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
                return importTr("die Datenbank ließ sich nicht lesen: %1").arg(in.errorString());
            errno = 0;
            if (out.write(chunk) != chunk.size())
                return errno != 0 ? FileWriting::reasonText(errno) : out.errorString();
        }
        return QString();
    });
}

} // namespace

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
        outcome.backup = backupPath(target);
        const QString failure = copyToBackup(target, outcome.backup);
        if (!failure.isEmpty()) {
            removeImportFiles(temporary);
            outcome.failure = failure;
            outcome.backupFailed = true;
            return outcome;
        }
    }
    // commitTemporary puts the new database on the disk, then renames it over the target.
    outcome.failure = FileWriting::commitTemporary(temporary, target);
    if (!outcome.failure.isEmpty())
        removeImportFiles(temporary);
    return outcome;
}

bool ImportReplacement::isLeftoverName(const QString &fileName)
{
    // FileWriting::temporaryPathFor of "<name>.pro": ".<name>.pro.<12 hex digits>.tmp", and the
    // journal SQLite keeps beside it while the import writes.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.pro\\.[0-9a-f]{12}\\.tmp(-journal)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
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
