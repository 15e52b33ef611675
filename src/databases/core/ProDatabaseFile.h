#pragma once

#include "databases/core/ProDatabaseRow.h"

#include <QList>
#include <QString>

struct sqlite3;

// Bulk reading of a .pro file for the merges. It opens the file read-only through SQLite's own
// interface, which skips the per-cell work of a QSqlQuery and reads the text as stored, and
// reads the same rows as loadProDatabaseRows. A path that is not an existing regular file is
// never opened, so no reader creates a database.
enum class ProFileRead {
    Ok,
    CannotOpen,  // missing, not a regular file, or not openable
    CannotRead,  // no entry table, no usable columns, or a failing statement
    InUse,       // another program holds the file: nothing could be read now, the file is whole
};

// The reason of a failed read goes to the log, or into *failure (left empty on success) for a
// caller that logs it later, such as a merge that reads on several threads and logs in order.
ProFileRead readProDatabaseFile(const QString &path, QList<ProDatabaseRow> *rows, QString *failure = nullptr);

// The entry table of an open .pro file: the first table of the schema that is not SQLite's own;
// empty when there is none or the schema cannot be read, for which `status` (when given) gets
// SQLite's code (SQLITE_OK when the schema was read).
QString firstProTable(sqlite3 *connection, int *status = nullptr);
