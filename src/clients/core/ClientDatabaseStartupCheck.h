#pragma once

#include "app/core/SqlFailure.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QSqlDatabase>
#include <QString>

// The check of the client database before the client window opens it for work. It reads the
// file on a read-only connection of its own, so a file that fails is left exactly as it was
// (the main connection would switch it to the write-ahead log), and it waits only briefly for
// a lock, so a register that another program holds is reported at once instead of after every
// statement's full wait.
namespace ClientDatabaseMigration {

struct ClientDatabaseStartupCheck
{
    bool inUse = false;                 // another program holds the file locked
    QString inUseDetail;                // the driver's text for it
    // SQLite could not make the files it keeps beside the register (the write-ahead log and its
    // index): a full disk, or a folder that refuses new files. The file itself is not at fault.
    SqlFailure::BesideRefusal besideRefused = SqlFailure::BesideRefusal::None;
    QString besideReason;               // why, in German words naming what refuses
    // With besideRefused: the file as it is (its last state written into it; no log beside it
    // holds later changes) read whole and passed its check, so it can be shown read-only. The
    // report is then the inspection of that read.
    bool readableAsIs = false;
    ClientDatabaseInspection report;    // the inspection (not completed when `inUse`)

    // The file may be opened for work: not in use, inspected, intact, with a client table.
    bool passed() const;
    // The report's error text, or its problems one per line.
    QString details() const;
};

// The connection of a register shown read-only (readableAsIs): the file read as it is, never
// written, with no file made beside it.
QString readOnlyConnectionName();  // "KlientenNurLesen"
// Opens that connection on `databasePath`; an invalid handle with the driver's text in `error`
// on failure.
QSqlDatabase openReadOnlyConnection(const QString &databasePath, QString *error);

// How long the start-up check waits for a lock, in milliseconds.
constexpr int startupBusyTimeoutMs = 300;

// Inspects the file at `databasePath` read-only (only `databasePath` of the paths is used).
ClientDatabaseStartupCheck checkClientDatabaseBeforeOpening(const QString &databasePath,
                                                            int busyTimeoutMs = startupBusyTimeoutMs);

} // namespace ClientDatabaseMigration
