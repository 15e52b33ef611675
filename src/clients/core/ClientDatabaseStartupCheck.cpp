#include "clients/core/ClientDatabaseStartupCheck.h"

#include "app/core/DataFilePath.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseText.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace ClientDatabaseMigration {

namespace {

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds a lock the statement needs.
bool isLockError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6");
}

} // namespace

bool ClientDatabaseStartupCheck::passed() const
{
    return !inUse && report.completed && report.integrityOk && report.schemaCompatible;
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
            if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) && isLockError(probe.lastError())) {
                check.inUse = true;
                check.inUseDetail = probe.lastError().text();
                check.report.errorMessage = ClientDatabaseText::tr("The client database is in use by another program.");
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
