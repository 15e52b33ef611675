#include "clients/core/ClientDatabaseFile.h"

#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"
#include "app/core/DataFilePath.h"
#include "clients/core/ClientDatabaseSql.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace ClientDatabaseMigration {

QString clientDatabaseTemplateResource()
{
    return QStringLiteral(":/Clients_Database.db");
}

TemplateInstallResult installClientDatabaseTemplate(const QString &databasePath)
{
    if (QFileInfo::exists(databasePath))
        return TemplateInstallResult::AlreadyPresent;
    if (!QDir().mkpath(QFileInfo(databasePath).absolutePath()))
        return TemplateInstallResult::Failed;
    // The checked write puts the whole database on the disk before it takes the name, so a
    // failed copy (a full disk) leaves no half-written database behind.
    const QString failure =
        FileWriting::copy(clientDatabaseTemplateResource(), databasePath, FileWriting::Existing::Keep);
    if (!failure.isEmpty()) {
        qWarning().noquote() << failure;
        return TemplateInstallResult::Failed;
    }
    makeFileOwnerWritable(databasePath);
    return TemplateInstallResult::Installed;
}

QSqlDatabase openMainConnection(const QString &databasePath, QString *error, bool switchJournalMode)
{
    if (error)
        error->clear();
    QSqlDatabase db;
    if (QSqlDatabase::contains(mainConnectionName())) {
        db = QSqlDatabase::database(mainConnectionName(), false);
    } else {
        // A register another program holds refuses an edit after a moment, never after seconds.
        db = DatabaseLock::addConnection(mainConnectionName(), databasePath);
    }
    if (!db.isOpen()) {
        if (!DataFilePath::openableDatabase(databasePath, error))
            return QSqlDatabase();
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            return QSqlDatabase();
        }
    }
    if (switchJournalMode) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL;"));
        query.exec(QStringLiteral("PRAGMA synchronous=NORMAL;"));
    }
    return db;
}

} // namespace ClientDatabaseMigration
