#pragma once

#include <QSqlDatabase>
#include <QString>

// Installing the client database from its embedded template and opening the main connection.
// Widget-free: the client window shows the messages that go with each outcome.
namespace ClientDatabaseMigration {

// The embedded template of a new installation.
QString clientDatabaseTemplateResource();  // ":/Clients_Database.db"

enum class TemplateInstallResult {
    AlreadyPresent,  // the file exists; nothing was done
    Installed,       // the template was copied into place
    Failed,          // the folder could not be created or the template not copied
};

// Copies the template to `databasePath` when no file is there, creating its folder first, and
// gives the copy owner read and write permission (see makeFileOwnerWritable).
TemplateInstallResult installClientDatabaseTemplate(const QString &databasePath);

// Opens the main connection ("Klienten"), added on `databasePath` when it does not exist yet;
// opens it when it is closed and, with `switchJournalMode`, switches on the write-ahead log
// (which writes to the file: only for a file that passed its check). Returns an invalid
// handle on failure with the driver's text in `error`. Does not install the template.
QSqlDatabase openMainConnection(const QString &databasePath, QString *error, bool switchJournalMode = true);

} // namespace ClientDatabaseMigration
