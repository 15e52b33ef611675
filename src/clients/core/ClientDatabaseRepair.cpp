/*
 * Repairs the open client database in stages: it reads the rows and plans number corrections,
 * takes a verified backup, changes column, numbers, index and version in one transaction, then
 * checks the committed result. A failure before the commit leaves the client table as it was.
 * After the commit only the backup can undo the changes, so it replaces the active file while the
 * caller's connection handle stays in use. Two separate queries serve new and existing client
 * numbers: one finds the next free number at the top, the other counts numbers in a wrong storage
 * form.
 */
#include "clients/core/ClientDatabaseRepair.h"

#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "app/core/SqlFailure.h"
#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabaseSql.h"
#include "clients/core/ClientDatabaseText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace ClientDatabaseMigration {

namespace {

// Milliseconds are included so that files set aside in quick succession get different names.
QString fileStamp()
{
    return Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"));
}

// Runs one statement of the repair transaction; on failure rolls back and sets the message,
// whose last placeholder takes the statement's error text.
bool execOrRollBack(QSqlDatabase &db, const QString &sql, const QString &message, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    // Read before the rollback, which runs on the same connection and would replace SQLite's last
    // error. finish() then releases the failed statement so that it does not stand in the way of
    // the ROLLBACK.
    const QString reason = SqlFailure::reasonText(query.lastError(), db);
    query.finish();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    *error = message.arg(reason);
    return false;
}

} // namespace

// Success with `changed` false means that nothing needed repair and no backup was made. `changed`
// becomes true only after the commit and a passed validation. `numberChanges` is already filled
// while planning, so a failed result can list changes that are not in the database.
ClientDatabaseRepairResult repairClientDatabase(QSqlDatabase &db, const ClientDatabasePaths &paths)
{
    ClientDatabaseRepairResult result;
    if (!db.isValid() || !db.isOpen()) {
        result.errorMessage = ClientDatabaseText::tr("The client database is not open.");
        return result;
    }
    if (paths.databasePath.isEmpty() || !QFileInfo::exists(paths.databasePath)) {
        result.errorMessage = ClientDatabaseText::tr("The client database path is invalid.");
        return result;
    }
    QString text;
    result.tableName = findClientTable(db, &text);
    if (result.tableName.isEmpty()) {
        result.errorMessage = text;
        return result;
    }
    const QString &table = result.tableName;
    // False has two meanings here, told apart by `text`: empty means the column is missing and
    // will be added, filled means the lookup itself failed. The index lookup below works the same
    // way.
    const bool hasLastUsed = hasTableColumn(db, table, QStringLiteral("last_used"), &text);
    if (!text.isEmpty()) {
        result.errorMessage = text;
        return result;
    }
    const bool hasIndex = hasUniqueNumberIndex(db, table, &text);
    if (!text.isEmpty()) {
        result.errorMessage = text;
        return result;
    }
    QList<ClientRowSnapshot> rows;
    if (!readClientRows(db, table, &rows, &text)) {
        result.errorMessage = text;
        return result;
    }
    // Taken before any change and used twice: the backup must hold this many rows, and so must the
    // table after the repair.
    const qint64 expectedRows = rows.size();
    QList<ClientNumberCorrection> corrections;
    if (!planNumberCorrections(rows, &corrections, &result.numberChanges, &text)) {
        result.errorMessage = ClientDatabaseText::tr("No free positive client number is available.");
        return result;
    }
    if (hasLastUsed && hasIndex && corrections.isEmpty()) {
        result.success = true;
        return result;
    }

    // Comes before the first write and outside the transaction, because VACUUM INTO cannot run
    // inside one. Without a verified copy the repair stops here, since a failed validation would
    // have nothing to fall back on.
    result.backupPath = writeVerifiedBackup(db, paths, table, expectedRows, QStringLiteral("pre_migration"), &text);
    if (result.backupPath.isEmpty()) {
        result.errorMessage = text;
        return result;
    }
    // Files cannot be rolled back with the database, so this step comes before the transaction: if
    // it fails, the client numbers are still unchanged. Corrections that leave a row its own
    // number are skipped, as nothing has to be carried over to another one.
    for (const ClientNumberCorrection &correction : std::as_const(corrections)) {
        if (!correction.reassigned)
            continue;
        if (!copyClipboardForNewNumber(paths.autosaveFolder, correction, &text)
            || !copyClipboardForNewNumber(paths.draftsFolder, correction, &text)) {
            result.errorMessage = text;
            return result;
        }
    }

    {
        // IMMEDIATE takes the write lock at once, so another writer shows up here and not halfway
        // through the changes. The block ends the query's life before the next statement runs.
        QSqlQuery begin(db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"))) {
            result.errorMessage =
                ClientDatabaseText::tr("The repair transaction could not be started: %1")
                    .arg(SqlFailure::reasonText(begin.lastError(), db));
            return result;
        }
    }
    const QString quotedTable = quoteSqlIdentifier(table);
    const QString quotedNumber = quoteSqlIdentifier(QStringLiteral("Nummer"));
    if (!hasLastUsed
        && !execOrRollBack(db,
                           QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT DEFAULT NULL")
                               .arg(quotedTable, quoteSqlIdentifier(QStringLiteral("last_used"))),
                           ClientDatabaseText::tr("The \"last_used\" column could not be added: %1"),
                           &result.errorMessage))
        return result;
    // Covers every correction, including those not marked as reassigned. Rows are addressed by
    // rowid because the number being repaired may be missing or shared by several rows.
    for (const ClientNumberCorrection &correction : std::as_const(corrections)) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(quotedTable, quotedNumber));
        update.addBindValue(qint64(correction.newNumber));
        update.addBindValue(qint64(correction.rowId));
        const bool ok = update.exec();
        // Exactly one row must change. If the statement ran but matched no row, there is no SQL
        // error to report and the reason stays empty.
        if (!ok || update.numRowsAffected() != 1) {
            const QString reason = ok ? QString() : SqlFailure::reasonText(update.lastError(), db);
            update.finish();
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            result.errorMessage =
                ClientDatabaseText::tr("The client number in row %1 could not be repaired: %2")
                    .arg(correction.rowId)
                    .arg(reason);
            return result;
        }
    }
    // Has to follow the updates: SQLite refuses a unique index while duplicate numbers exist. A
    // failure here rolls back the new numbers and the added column as well.
    if (!hasIndex
        && !execOrRollBack(db,
                           QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)")
                               .arg(quoteSqlIdentifier(uniqueNumberIndexName()), quotedTable, quotedNumber),
                           ClientDatabaseText::tr("The unique index could not be created: %1"), &result.errorMessage))
        return result;
    if (!execOrRollBack(db, QStringLiteral("PRAGMA user_version = %1").arg(currentUserVersion),
                        ClientDatabaseText::tr("The database version could not be saved: %1"), &result.errorMessage))
        return result;
    if (!execOrRollBack(db, QStringLiteral("COMMIT"), ClientDatabaseText::tr("The repair could not be completed: %1"),
                        &result.errorMessage))
        return result;

    QString validation;
    // Checks what was really committed. ROLLBACK no longer helps at this point, which is why a
    // failure leads to the backup file.
    if (validateRepairedDatabase(db, table, expectedRows, &validation)) {
        result.success = true;
        result.changed = true;
        return result;
    }
    QString restoreError;
    // Even a successful restoration leaves `success` false: the data is back in its earlier state,
    // but the repair did not take place. If restoring fails too, the message names the backup so
    // that it can be found by hand.
    if (restoreVerifiedBackup(db, paths.databasePath, result.backupPath, &restoreError)) {
        result.restoredFromBackup = true;
        result.errorMessage =
            ClientDatabaseText::tr("Post-repair validation failed. The verified backup was restored: %1")
                .arg(validation);
    } else {
        result.errorMessage = ClientDatabaseText::tr("Post-repair validation failed (%1). Automatic restoration also "
                                                     "failed (%2). The verified backup is located at %3.")
                                  .arg(validation, restoreError, QDir::toNativeSeparators(result.backupPath));
    }
    return result;
}

// Stops at the first failed check and accepts a null `error`. Integrity comes first, because the
// counts and lookups after it mean little on a damaged file.
bool validateRepairedDatabase(QSqlDatabase &db, const QString &table, qint64 expectedRows, QString *error)
{
    QString localError;
    QString &err = error ? *error : localError;
    err.clear();
    if (!checkIntegrity(db, &err))
        return false;
    qint64 rows = 0;
    if (!countTableRows(db, table, &rows, &err))
        return false;
    // A difference in either direction fails: the repair changes numbers and may neither lose nor
    // add rows.
    if (rows != expectedRows) {
        err = ClientDatabaseText::tr("After repair, %1 client rows exist instead of %2.").arg(rows).arg(expectedRows);
        return false;
    }
    const QString quotedTable = quoteSqlIdentifier(table);
    const QString quotedNumber = quoteSqlIdentifier(QStringLiteral("Nummer"));
    {
        QSqlQuery invalid(db);
        if (!invalid.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR typeof(%2) <> 'integer' "
                                         "OR %2 <= 0")
                              .arg(quotedTable, quotedNumber))
            || !invalid.next()) {
            err = sqlErrorText(invalid);
            return false;
        }
        if (invalid.value(0).toLongLong() != 0) {
            err = ClientDatabaseText::tr("Invalid client numbers still exist after repair.");
            return false;
        }
    }
    {
        QSqlQuery duplicates(db);
        // One duplicate is enough to fail, hence LIMIT 1. GROUP BY would put NULL numbers into one
        // group, but the query before has already ruled them out.
        if (!duplicates.exec(QStringLiteral("SELECT %1 FROM %2 GROUP BY %1 HAVING COUNT(*) > 1 LIMIT 1")
                                 .arg(quotedNumber, quotedTable))) {
            err = sqlErrorText(duplicates);
            return false;
        }
        if (duplicates.next()) {
            err = ClientDatabaseText::tr("Duplicate client numbers still exist after repair.");
            return false;
        }
    }
    // An empty `err` means the index is absent and gets its own message; otherwise the lookup's
    // error text is kept.
    if (!hasUniqueNumberIndex(db, table, &err)) {
        if (err.isEmpty())
            err = ClientDatabaseText::tr("The unique index for client numbers is missing.");
        return false;
    }
    return true;
}

// Copies the backup beside the active file first, as that is the step most likely to fail, for
// example on a full disk. The swap itself then consists of two renames within one folder: active
// to failed, copy to active. The failure paths before the swap is complete reopen the connection,
// so the caller is not left with a closed handle if that works.
bool restoreVerifiedBackup(QSqlDatabase &db, const QString &activePath, const QString &backupFile, QString *error)
{
    QString localError;
    QString &err = error ? *error : localError;
    err.clear();

    // The file must be released before it can be renamed, which Windows refuses for an open
    // database.
    db.close();
    const QString copy = activePath + QStringLiteral(".restore_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!FileWriting::copy(backupFile, copy, FileWriting::Existing::Keep).isEmpty()) {
        err = ClientDatabaseText::tr("The verified backup could not be copied for restoration.");
        db.open();
        return false;
    }
    // A write-ahead log belongs to the file it was written for; left here, SQLite could apply it
    // to the restored database.
    QFile::remove(activePath + QStringLiteral("-wal"));
    QFile::remove(activePath + QStringLiteral("-shm"));
    const QString failed = activePath + QStringLiteral(".failed_migration_") + fileStamp();
    // Clears the active name, since QFile::rename does not overwrite. With no active file there is
    // nothing to move and the restoration goes on.
    if (QFileInfo::exists(activePath) && !QFile::rename(activePath, failed)) {
        QFile::remove(copy);
        err = ClientDatabaseText::tr("The failed database could not be moved for restoration.");
        db.open();
        return false;
    }
    if (QFile::rename(copy, activePath)) {
        makeFileOwnerWritable(activePath);
        if (!db.open()) {
            err = ClientDatabaseText::tr("The restored client database could not be opened: %1")
                      .arg(db.lastError().text());
            return false;
        }
        return true;
    }
    // The copy could not take the name, so the set-aside file gets it back before the connection
    // is reopened.
    if (QFileInfo::exists(failed))
        QFile::rename(failed, activePath);
    QFile::remove(copy);
    err = ClientDatabaseText::tr("The backup could not be restored as the active client database.");
    db.open();
    return false;
}

// With integers 3 and 7 and a text "9" the result is 8. In an empty table MAX() gives NULL,
// COALESCE turns it into 0 and the result is 1. Gaps are not filled.
int nextClientNumber(QSqlDatabase &db, const QString &table, QString *error)
{
    if (error)
        error->clear();
    QSqlQuery query(db);
    // Only integers count: SQLite ranks any text above every number, so a number stored as text
    // by an older register would lead MAX() and the next number could repeat an existing one.
    // Those rows get valid numbers from the repair.
    if (!query.exec(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE typeof(%1) = 'integer'")
                        .arg(quoteSqlIdentifier(QStringLiteral("Nummer")), quoteSqlIdentifier(table)))
        || !query.next()) {
        if (error)
            *error = sqlErrorText(query);
        return -1;
    }
    bool ok = false;
    const qint64 value = query.value(0).toLongLong(&ok);
    // The upper bound leaves room for the addition: 2147483646 gives 2147483647, the largest int,
    // while a stored 2147483647 gives -1. A negative maximum is refused as well.
    if (ok && value >= 0 && value <= 2147483646)
        return int(value + 1);
    if (error)
        *error = ClientDatabaseText::tr("No valid next client number is available.");
    return -1;
}

} // namespace ClientDatabaseMigration

namespace ClientDatabaseMigration {

// Counts by storage class, not by content: an integer 4, a text "5", a real 6.5 and a NULL give 2.
// These are the rows that nextClientNumber passes over, apart from NULL ones.
qint64 countNonIntegerClientNumbers(QSqlDatabase &db, const QString &table, QString *error)
{
    if (error)
        error->clear();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %2 WHERE %1 IS NOT NULL AND typeof(%1) <> 'integer'")
                        .arg(quoteSqlIdentifier(QStringLiteral("Nummer")), quoteSqlIdentifier(table)))
        || !query.next()) {
        if (error)
            *error = sqlErrorText(query);
        return -1;
    }
    return query.value(0).toLongLong();
}

} // namespace ClientDatabaseMigration
