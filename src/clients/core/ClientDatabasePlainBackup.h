#pragma once

#include <QString>
#include <QStringList>

// Plain file backups of the client database, made by the client window beside the verified
// backups of the maintenance dialog, and the recreation of a damaged database from the
// template. Nothing here opens or closes a database connection: the caller closes the
// database before a recreation and opens it again afterwards.
namespace ClientDatabasePlainBackup {

// P + "-wal" and P + "-shm" when they exist, then P itself.
QStringList clientDatabaseFiles(const QString &databasePath);

// The tag as it goes into a folder name: blanks, ":", "/" and "\" become "_".
QString cleanTag(const QString &tag);

// Copies the database files into a new folder "<base name>_<yyyyMMdd_hhmmss_zzz>_<tag>_<8 hex>"
// below `backupRoot` (created when missing). With `keep` above 0, only the newest `keep`
// backup folders of that database remain. Returns the new folder, or an empty string after
// a warning in the log; a failed backup leaves no partial folder behind. Folder and files are
// readable by the owner only.
QString createBackup(const QString &backupRoot, const QString &databasePath, const QString &tag, int keep);

enum class RecreateResult {
    Recreated,       // the template is in place; the old files are gone
    FileNotRemoved,  // an old file could not be moved out of the way (`blockingFile` names it)
    NotInstalled,    // the template could not be copied into place
};

// Replaces the database files by the template database. The main file is moved aside first,
// then "-wal" and "-shm": when any step fails, every file is put back as it was, so committed
// data in the write-ahead log stays with its database. The new file is readable by the owner
// only.
RecreateResult replaceWithTemplate(const QString &databasePath, QString *blockingFile = nullptr);

} // namespace ClientDatabasePlainBackup
