#include "clients/core/ClientDatabaseStartupCheck.h"

#include "app/core/DataFilePath.h"
#include "app/core/DatabaseLock.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseText.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace ClientDatabaseMigration {

namespace {

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds a lock the statement needs.
bool isLockError(const QSqlError &error)
{
    return DatabaseLock::isLocked(error);
}

// A name SQLite takes as its URI of the file, with its query "immutable=1": the file is read as
// it is, without locks and without the files SQLite otherwise makes beside it.
QString unchangedFileUri(const QString &databasePath)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath());
    url.setQuery(QStringLiteral("immutable=1"));
    return url.toString(QUrl::FullyEncoded);
}

// Whether the write-ahead log beside the file holds changes not yet written into it: the file
// read as it is would then lack them.
bool logHoldsChanges(const QString &databasePath)
{
    const QFileInfo log(databasePath + QStringLiteral("-wal"));
    return log.exists() && (!log.isFile() || log.size() > 0);
}

} // namespace

QString readOnlyConnectionName()
{
    return QStringLiteral("KlientenNurLesen");
}

QSqlDatabase openReadOnlyConnection(const QString &databasePath, QString *error)
{
    if (error)
        error->clear();
    QSqlDatabase db = QSqlDatabase::contains(readOnlyConnectionName())
                          ? QSqlDatabase::database(readOnlyConnectionName(), false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readOnlyConnectionName());
    db.close();
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    db.setDatabaseName(unchangedFileUri(databasePath));
    if (!DataFilePath::openableDatabase(databasePath, error) || !db.open()) {
        if (error && error->isEmpty())
            *error = SqlFailure::reasonText(db.lastError(), databasePath);
        return QSqlDatabase();
    }
    return db;
}

bool ClientDatabaseStartupCheck::passed() const
{
    return !inUse && besideRefused == SqlFailure::BesideRefusal::None && report.completed && report.integrityOk
           && report.schemaCompatible;
}

QString ClientDatabaseStartupCheck::details() const
{
    if (inUse)
        return inUseDetail;
    return report.errorMessage.isEmpty() ? report.problems.join(QLatin1Char('\n')) : report.errorMessage;
}

ClientDatabaseStartupCheck checkClientDatabaseBeforeOpening(const QString &databasePath, int busyTimeoutMs)
{
    ClientDatabaseStartupCheck check;
    const QString name =
        QStringLiteral("ClientDatabaseStartupCheck_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(
            QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, busyTimeoutMs)));
        db.setDatabaseName(databasePath);
        if (!DataFilePath::openableDatabase(databasePath, &check.report.errorMessage)) {
            // Nothing is opened: the check reports the file as it is.
        } else if (!db.open()) {
            check.report.errorMessage = db.lastError().text();
        } else {
            // Reading the schema needs the same lock as every later read.
            QSqlQuery probe(db);
            const bool probed = probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
            const QSqlError probeError = probe.lastError();
            if (!probed)
                check.besideRefused = SqlFailure::besideRefusal(probeError, databasePath);
            if (!probed && isLockError(probeError)) {
                check.inUse = true;
                check.inUseDetail = probeError.text();
                check.report.errorMessage = ClientDatabaseText::tr("The client database is in use by another program.");
            } else if (check.besideRefused != SqlFailure::BesideRefusal::None) {
                // Not the file: SQLite could not make its log or the log's index beside it. The
                // file is checked as it is; only a damage found there is the file's.
                probe.finish();
                check.besideReason = SqlFailure::reasonText(probeError, databasePath);
                if (!logHoldsChanges(databasePath)) {
                    const QString unchanged = name + QStringLiteral("_Datei");
                    {
                        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), unchanged);
                        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
                        file.setDatabaseName(unchangedFileUri(databasePath));
                        if (file.open()) {
                            ClientDatabasePaths paths;
                            paths.databasePath = databasePath;
                            check.report = inspectClientDatabase(file, paths);
                            check.readableAsIs = check.report.completed && check.report.integrityOk
                                                 && check.report.schemaCompatible;
                            // Damage found in the file itself is the file's, whatever else refused.
                            if (check.report.completed && !check.report.integrityOk)
                                check.besideRefused = SqlFailure::BesideRefusal::None;
                        }
                        file.close();
                    }
                    QSqlDatabase::removeDatabase(unchanged);
                }
            } else {
                probe.finish();
                ClientDatabasePaths paths;
                paths.databasePath = databasePath;
                check.report = inspectClientDatabase(db, paths);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

} // namespace ClientDatabaseMigration
