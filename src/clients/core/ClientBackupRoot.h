#pragma once

#include <QString>

// The folder for backups of the client database, kept in the native settings store (group
// "ClientDatabaseMaintenance", key "backupRootPath"), and the rule that keeps it apart from the
// database's own folder tree.

// The stored folder, trimmed and cleaned; defaultClientBackupRoot() when none or a blank one
// is stored.
QString loadBackupRootPath();
// Stores the folder trimmed and cleaned through the checked settings write; an empty folder or
// "." is not stored, nor a folder that loadBackupRootPath() gives already: a refresh of the
// backup list with the folder unchanged writes nothing. Empty on success or when nothing was to
// be written, else the German text of the failure, which has been reported.
QString saveBackupRootPath(const QString &folder);

// True when `path` is `folder` or lies inside it, comparing canonical paths (absolute ones for
// paths that do not exist), cleaned, without regard to letter case.
bool isSameOrInsidePath(const QString &path, const QString &folder);

enum class BackupRootProblem {
    None,
    Missing,             // blank or "."
    OverlapsDatabase,    // the database folder, inside it, or around it
};
// Whether `folder` may take backups of the database at `databasePath`.
BackupRootProblem backupRootProblem(const QString &folder, const QString &databasePath);
