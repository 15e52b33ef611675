/*
 * Creates snapshots of the open client database, proves each one by reopening it, and lists the
 * database files under a backup folder. createVerifiedBackup checks the source and counts its
 * rows, then hands over to writeVerifiedBackup, which can also be called directly with a table and
 * row count already known. That function takes the schema signature, writes the snapshot into a
 * folder of its own, and accepts it only when verifyBackupFile finds the same table, row count and
 * signature. Listing judges each file with the same inspection as the live database.
 */
#include "clients/core/ClientDatabaseBackup.h"

#include "app/core/DatabaseLock.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/FolderWalk.h"
#include "app/core/FileWriting.h"
#include "app/core/SqlFailure.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientDatabaseText.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace ClientDatabaseMigration {

namespace {

// The prefix must contain %1. Qt registers connections by name, and reusing a name would replace
// the connection that holds it, so each check gets a name of its own.
QString freshConnectionName(const char *prefix)
{
    return QString::fromLatin1(prefix).arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
}

// The backup holds the same personal data as the live database: owner only.
void makeFolderPrivate(const QString &path)
{
#ifndef Q_OS_WIN
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
#else
    Q_UNUSED(path);
#endif
}

bool writeBackupInfo(const QString &folder, const QString &databasePath, qint64 rows, const QString &purpose)
{
    const QString path = QDir(folder).filePath(QStringLiteral("backup_info.txt"));
    const QString text = QStringLiteral("Created: %1\nSource: %2\nRows: %3\nPurpose: %4\n")
                             .arg(Clock::now().toString(Qt::ISODate), QDir::toNativeSeparators(databasePath),
                                  QString::number(rows), purpose);
    const QString failure = FileWriting::write(path, text.toUtf8(), QIODevice::Text);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return false;
    }
    makeFileOwnerWritable(path);
    return true;
}

} // namespace

QString defaultClientBackupRoot()
{
    return AppPaths::folder(AppPaths::Folder::Backups) + QStringLiteral("/Clients_Database");
}

// Runs of underscores are kept here: "a / b" becomes "a___b". Path separators and dots are
// replaced too, so the word cannot lead out of the backup folder.
QString sanitizeBackupPurpose(const QString &purpose)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_\\-]"));
    QString word = purpose.simplified();
    word.replace(unsafe, QStringLiteral("_"));
    return word.isEmpty() ? QStringLiteral("backup") : word;
}

// The integrity check comes first so that a damaged database is not preserved as a verified
// backup. The row count taken here is what the snapshot must match later, so rows must not change
// in between.
VerifiedBackupResult createVerifiedBackup(QSqlDatabase &db, const ClientDatabasePaths &paths, const QString &purpose)
{
    VerifiedBackupResult result;
    if (!db.isValid() || !db.isOpen()) {
        result.errorMessage = ClientDatabaseText::tr("The client database is not open.");
        return result;
    }
    QString text;
    if (!checkIntegrity(db, &text)) {
        result.errorMessage =
            ClientDatabaseText::tr(
                "A verified backup cannot be created because the database integrity check failed: %1")
                .arg(text);
        return result;
    }
    const QString table = findClientTable(db, &text);
    if (table.isEmpty()) {
        result.errorMessage = text;
        return result;
    }
    qint64 rows = 0;
    if (!countTableRows(db, table, &rows, &text)) {
        result.errorMessage = text;
        return result;
    }
    result.backupPath = writeVerifiedBackup(db, paths, table, rows, purpose, &result.errorMessage);
    result.success = !result.backupPath.isEmpty();
    return result;
}

QString writeVerifiedBackup(QSqlDatabase &db, const ClientDatabasePaths &paths, const QString &table,
                            qint64 expectedRows, const QString &purpose, QString *error)
{
    QString localError;
    // Gives the code below one target for messages whether or not the caller passed a pointer.
    QString &err = error ? *error : localError;
    err.clear();

    const QString root = paths.backupRoot.isEmpty() ? defaultClientBackupRoot() : paths.backupRoot;
    if (!QDir().mkpath(root)) {
        err = ClientDatabaseText::tr("The backup folder could not be created: %1").arg(QDir::toNativeSeparators(root));
        return {};
    }
    const QString word = sanitizeBackupPurpose(purpose);
    // Eight hexadecimal digits keep two backups apart that fall in the same millisecond with the
    // same purpose. The time stands first in the folder name, so sorting by name is sorting by
    // time.
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(8);
    const QString folder = QDir(root).filePath(
        QStringLiteral("%1_%2_%3").arg(Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")), word, id));
    if (!QDir().mkpath(folder)) {
        err = ClientDatabaseText::tr("The backup folder could not be created: %1")
                  .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    makeFolderPrivate(folder);
    const QString snapshot = QDir(folder).filePath(QStringLiteral("Clients_Database.db"));
    // Removes the whole folder, so that no partial snapshot is left for listClientBackups to find.
    // This is possible because the folder was made for this one backup and holds nothing else.
    const auto fail = [&](const QString &text) {
        err = text;
        QDir(folder).removeRecursively();
        return QString();
    };

    QString text;
    // Read from the source before the snapshot is made; verifyBackupFile compares the copy against
    // it.
    const QString signature = tableSchemaSignature(db, table, &text);
    if (!text.isEmpty())
        return fail(text);
    {
        // The block ends the query before VACUUM runs, since SQLite refuses to vacuum while
        // another statement on the connection is active. It also refuses inside a transaction, so
        // the caller must not have one open.
        QSqlQuery checkpoint(db);
        if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(FULL)")))
            return fail(ClientDatabaseText::tr("The WAL checkpoint before backup failed: %1")
                            .arg(sqlErrorText(checkpoint)));
        // The first result column is SQLite's busy flag: nonzero means another connection kept the
        // checkpoint from finishing. A database without a write-ahead log reports 0 and passes.
        if (checkpoint.next() && checkpoint.value(0).toInt() != 0)
            return fail(ClientDatabaseText::tr("Die Klientendatenbank wird gerade von einem anderen Programm verwendet; "
                                               "die Sicherung vor der Änderung wurde nicht angelegt."));
    }
    {
        // The target is bound as a value, so no path can change the statement.
        QSqlQuery vacuum(db);
        // SQLite accepts only a missing or empty target file, which the newly made folder
        // provides.
        vacuum.prepare(QStringLiteral("VACUUM INTO ?"));
        vacuum.addBindValue(snapshot);
        if (!vacuum.exec())
            return fail(ClientDatabaseText::tr("The SQLite snapshot failed: %1")
                            .arg(SqlFailure::reasonText(vacuum.lastError(), snapshot)));
    }
    makeFileOwnerWritable(snapshot);
    if (!verifyBackupFile(snapshot, table, expectedRows, signature, &text))
        return fail(ClientDatabaseText::tr("The backup could not be verified: %1").arg(text));
    // The result is ignored on purpose: the text file only describes the backup, and the snapshot
    // is already verified. A failure is logged by the function itself.
    writeBackupInfo(folder, paths.databasePath, expectedRows, word);
    return snapshot;
}

// Each check builds on the one before, and the first failure is the one reported. The table name
// is compared without regard to case, the row count and signature exactly.
bool verifyBackupFile(const QString &snapshotPath, const QString &table, qint64 expectedRows,
                      const QString &expectedSignature, QString *error)
{
    if (error)
        error->clear();
    QString failure;
    // The inner block destroys the connection object before removeDatabase is called; Qt warns
    // about a connection still in use if a copy of it is alive at that point.
    const QString name = freshConnectionName("ClientDatabaseBackupVerify_%1");
    {
        QSqlDatabase check = DatabaseLock::addConnection(name, snapshotPath, true);
        QString text;
        if (!check.open()) {
            failure = check.lastError().text();
        } else if (!checkIntegrity(check, &text)) {
            failure = text;
        } else {
            const QString found = findClientTable(check, &text);
            qint64 rows = 0;
            if (found.isEmpty()) {
                failure = text;
            } else if (found.compare(table, Qt::CaseInsensitive) != 0) {
                failure =
                    ClientDatabaseText::tr("The backup contains table \"%1\" instead of \"%2\".").arg(found, table);
            } else if (!countTableRows(check, found, &rows, &text)) {
                failure = text;
            } else if (rows != expectedRows) {
                failure = ClientDatabaseText::tr("The backup contains %1 instead of %2 client rows.")
                              .arg(rows)
                              .arg(expectedRows);
            } else {
                const QString signature = tableSchemaSignature(check, found, &text);
                if (!text.isEmpty())
                    failure = text;
                else if (signature != expectedSignature)
                    failure = ClientDatabaseText::tr("The backup schema does not match the original.");
            }
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty()) {
        if (error)
            *error = failure;
        return false;
    }
    return true;
}

QList<ClientBackupEntry> listClientBackups(const QString &backupRoot, const std::atomic_bool *stop)
{
    QList<ClientBackupEntry> entries;
    if (backupRoot.trimmed().isEmpty() || !QFileInfo(backupRoot).isDir())
        return entries;
    QSet<QString> visited;
    const QStringList paths = FolderWalk::files(backupRoot, {QStringLiteral("*.db")});
    for (const QString &path : paths) {
        // Looked at between files only, so a check already running is finished. The entries
        // gathered up to then are still sorted and returned.
        if (stop && stop->load())
            break;
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        // The canonical path resolves links, so a file reachable by two paths is listed once. It
        // is empty when the file no longer exists, and the plain path then serves as the key.
        const QString key = canonical.isEmpty() ? path : canonical;
        if (visited.contains(key))
            continue;
        visited.insert(key);

        ClientBackupEntry entry;
        entry.filePath = path;
        entry.lastModified = info.fileTime(QFileDevice::FileModificationTime);
        entry.fileSize = info.size();
        const QString name = freshConnectionName("ClientBackupList_%1");
        {
            QSqlDatabase check = DatabaseLock::addConnection(name, path, true);
            if (!check.open()) {
                entry.status = check.lastError().text();
            } else {
                ClientDatabasePaths filePaths;
                filePaths.databasePath = path;
                const ClientDatabaseInspection report = inspectClientDatabase(check, filePaths);
                // Problems such as repeated client numbers do not make a backup unusable; they
                // show up as needsRepair and only change the status text. Damage, an incompatible
                // schema or a failed inspection do rule it out.
                if (report.completed && report.integrityOk && report.schemaCompatible) {
                    entry.usable = true;
                    entry.clientRows = report.statistics.clientRows;
                    entry.status = report.needsRepair
                                       ? ClientDatabaseText::tr("Usable; it will be updated safely after restoration")
                                       : ClientDatabaseText::tr("Usable");
                } else {
                    entry.status = report.errorMessage.isEmpty() ? report.problems.join(QStringLiteral("; "))
                                                                 : report.errorMessage;
                }
            }
            check.close();
        }
        QSqlDatabase::removeDatabase(name);
        // Covers a failure that brought no text of its own, so every entry has a status to show.
        if (entry.status.isEmpty())
            entry.status = ClientDatabaseText::tr("Could not be checked");
        entries.append(entry);
    }
    // Newest first, by the file's modification time and not by the time in the folder name.
    std::sort(entries.begin(), entries.end(), [](const ClientBackupEntry &a, const ClientBackupEntry &b) {
        return a.lastModified > b.lastModified;
    });
    return entries;
}

} // namespace ClientDatabaseMigration
