#pragma once

#include "databases/core/ProDatabaseRow.h"

#include <QList>
#include <QString>

// Bulk reading of a .pro file for the merges. It opens the file read-only through SQLite's own
// interface, which skips the per-cell work of a QSqlQuery and reads the text as stored, and
// reads the same rows as loadProDatabaseRows. A path that is not an existing regular file is
// never opened, so no reader creates a database.
enum class ProFileRead {
    Ok,
    CannotOpen,  // missing, not a regular file, or not openable
    CannotRead,  // no entry table, no usable columns, or a failing statement
};

ProFileRead readProDatabaseFile(const QString &path, QList<ProDatabaseRow> *rows);
