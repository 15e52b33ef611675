/*
 * Replaces the active client database with a chosen backup in two phases, divided by the
 * db.close() before the swap. In the first phase the checks, the safety backup and the prepared
 * copy leave the active file in its place, so an error simply returns. In the second phase the
 * active file is renamed aside, the copy takes its name, and inspection and repair run on the same
 * `db` handle. From then on an error exit first tries to bring the renamed file back. `success` is
 * set at one point only, after the repair.
 */
#include "clients/core/ClientDatabaseRestore.h"

#include "app/core/DatabaseLock.h"
#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabasePlainBackup.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientDatabaseText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

namespace ClientDatabaseMigration {

namespace {

// Opens the backup read-only on a connection of its own; empty when it is usable.
QString backupUsabilityProblem(const QString &backupFile)
{
    QString problem;
    // The random part keeps the name from matching an existing connection, which Qt would
    // otherwise replace.
    const QString name =
        QStringLiteral("ClientBackupRestoreValidate_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        // The inner block ends the life of this handle before removeDatabase() runs; Qt warns
        // about a connection that is still in use when a handle to it is left.
        QSqlDatabase check = DatabaseLock::addConnection(name, backupFile, true);
        QString text;
        if (!check.open())
            problem = check.lastError().text();
        else if (!checkIntegrity(check, &text) || findClientTable(check, &text).isEmpty())
            problem = text;
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace

// Gives up the file now at `activePath`: it is deleted with its log files, so the caller must have
// kept whatever it still needs from it. The error exits after the swap use this.
bool restorePreviousDatabase(QSqlDatabase &db, const QString &activePath, const QString &previousPath)
{
    db.close();
    // SQLite finds a log by the database's file name. One left by the discarded file would be
    // taken for the log of the previous file.
    QFile::remove(activePath + QStringLiteral("-wal"));
    QFile::remove(activePath + QStringLiteral("-shm"));
    // QFile::rename does not overwrite, so the name must be free first.
    QFile::remove(activePath);
    if (!QFile::rename(previousPath, activePath))
        return false;
    makeFileOwnerWritable(activePath);
    return reopenWithJournalSettings(db);
}

ClientBackupRestoreResult restoreClientDatabaseBackup(QSqlDatabase &db, const ClientDatabasePaths &paths,
                                                      const QString &backupFile)
{
    ClientBackupRestoreResult result;
    const QString active = paths.databasePath;
    // An open connection is needed here because the safety backup and the damage test below both
    // read through it.
    if (!db.isValid() || !db.isOpen()) {
        result.errorMessage = ClientDatabaseText::tr("The client database is not open.");
        return result;
    }
    if (!QFileInfo(backupFile).isFile()) {
        result.errorMessage = ClientDatabaseText::tr("The selected backup file does not exist.");
        return result;
    }
    if (!QFileInfo(active).isFile()) {
        result.errorMessage = ClientDatabaseText::tr("The active client database does not exist.");
        return result;
    }
    // Canonical paths resolve links and relative parts, so a link to the active file is recognised
    // as that file. The result is empty for a path that cannot be resolved, hence the test for
    // empty before comparing.
    const QString canonicalBackup = QFileInfo(backupFile).canonicalFilePath();
    if (!canonicalBackup.isEmpty() && canonicalBackup == QFileInfo(active).canonicalFilePath()) {
        result.errorMessage = ClientDatabaseText::tr("The active database cannot be restored onto itself.");
        return result;
    }

    const QString problem = backupUsabilityProblem(backupFile);
    if (!problem.isEmpty()) {
        result.errorMessage = ClientDatabaseText::tr("The selected backup is not usable: %1").arg(problem);
        return result;
    }

    // A verified backup needs an intact database with a client table. A damaged one, which is
    // what a restore is most often for, is kept as a plain copy of its files instead.
    const VerifiedBackupResult safety = createVerifiedBackup(db, paths, QStringLiteral("pre_restore"));
    // Only the two results matter for choosing the branch. findClientTable runs only when the
    // integrity check has passed, and either failure counts as damage.
    QString damage;
    if (safety.success) {
        result.safetyBackupPath = safety.backupPath;
    } else if (!checkIntegrity(db, &damage) || findClientTable(db, &damage).isEmpty()) {
        // An empty backup root stands for the default one.
        const QString root = paths.backupRoot.isEmpty() ? defaultClientBackupRoot() : paths.backupRoot;
        const QString folder =
            ClientDatabasePlainBackup::createBackup(root, active, QStringLiteral("pre_restore"), 0);
        if (folder.isEmpty()) {
            result.errorMessage =
                ClientDatabaseText::tr(
                    "Restoration was cancelled because the current database could not be backed up first: %1")
                    .arg(ClientDatabaseText::tr("The files of the damaged database could not be copied into the "
                                                "backup folder %1.")
                             .arg(QDir::toNativeSeparators(root)));
            return result;
        }
        // Names the database file inside the backup folder, not the folder itself.
        result.safetyBackupPath = QDir(folder).filePath(QFileInfo(active).fileName());
    } else {
        // The database is intact here, so the verified backup failed for another reason. No plain
        // copy is tried, and the restore stops without a safety backup.
        result.errorMessage =
            ClientDatabaseText::tr(
                "Restoration was cancelled because the current database could not be backed up first: %1")
                .arg(safety.errorMessage);
        return result;
    }

    // The copy lies beside the active file, so the later swap is a rename within one folder and
    // the slow copying is done while the old database is still in place.
    const QString copy = active + QStringLiteral(".restore_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!FileWriting::copy(backupFile, copy, FileWriting::Existing::Keep).isEmpty()) {
        result.errorMessage = ClientDatabaseText::tr("The selected backup could not be prepared for restoration.");
        return result;
    }
    QString text;
    // Compared before the active file is touched, so an incomplete copy costs nothing but its own
    // removal.
    if (!sameFileContent(backupFile, copy, &text)) {
        QFile::remove(copy);
        result.errorMessage = ClientDatabaseText::tr("The prepared restore copy could not be verified: %1").arg(text);
        return result;
    }

    // The connection must be closed before the rename: Windows refuses to move a file that is held
    // open, and SQLite writes its log into the database when the last connection closes.
    db.close();
    QFile::remove(active + QStringLiteral("-wal"));
    QFile::remove(active + QStringLiteral("-shm"));
    // The time goes down to milliseconds to keep names apart: at 14:07:09.042 the name ends in
    // "140709_042".
    const QString previous =
        active + QStringLiteral(".before_restore_") + Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
    if (!QFile::rename(active, previous)) {
        QFile::remove(copy);
        reopenWithJournalSettings(db);
        result.errorMessage = ClientDatabaseText::tr("The active database could not be moved before restoration.");
        return result;
    }
    if (!QFile::rename(copy, active)) {
        // The old file goes back before the connection is reopened, since SQLite by default
        // creates an empty database where the file is missing.
        QFile::rename(previous, active);
        QFile::remove(copy);
        reopenWithJournalSettings(db);
        result.errorMessage = ClientDatabaseText::tr("The selected backup could not become the active database.");
        return result;
    }

    // The write-ahead log and the repair need a writable file, whatever permissions the copy
    // carries.
    makeFileOwnerWritable(active);
    if (!reopenWithJournalSettings(db)) {
        // Read first, because putting the previous database back closes and reopens `db` and so
        // replaces its last error.
        const QString reason = db.lastError().text();
        restorePreviousDatabase(db, active, previous);
        result.errorMessage = ClientDatabaseText::tr("The restored database could not be opened: %1").arg(reason);
        return result;
    }

    const ClientDatabaseInspection report = inspectClientDatabase(db, paths);
    if (!report.completed || !report.integrityOk || !report.schemaCompatible) {
        // The error text comes first; without one, the problems found are listed one per line.
        const QString detail =
            report.errorMessage.isEmpty() ? report.problems.join(QLatin1Char('\n')) : report.errorMessage;
        if (restorePreviousDatabase(db, active, previous))
            result.errorMessage =
                ClientDatabaseText::tr(
                    "The restored database failed validation. The previous database was restored: %1")
                    .arg(detail);
        else
            result.errorMessage = ClientDatabaseText::tr("The restored database failed validation and the previous "
                                                         "database could not be restored automatically: %1")
                                      .arg(detail);
        return result;
    }

    result.repair = repairClientDatabase(db, paths);
    if (result.repair.success) {
        // The file set aside is dropped only now, when no later step can need it. The safety
        // backup stays.
        QFile::remove(previous);
        result.success = true;
        return result;
    }
    // A failed repair may have changed the restored file halfway. That file is only the copy, so
    // it can be thrown away whole.
    if (restorePreviousDatabase(db, active, previous))
        result.errorMessage =
            ClientDatabaseText::tr(
                "The selected backup required an update that failed. The previous database was restored: %1")
                .arg(result.repair.errorMessage);
    else
        result.errorMessage = ClientDatabaseText::tr("The selected backup update failed and the previous database "
                                                     "could not be restored automatically: %1")
                                  .arg(result.repair.errorMessage);
    return result;
}

} // namespace ClientDatabaseMigration
