#pragma once

#include "clients/core/ClientDatabaseRecords.h"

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
    ClientDatabaseInspection report;    // the inspection (not completed when `inUse`)

    // The file may be opened for work: not in use, inspected, intact, with a client table.
    bool passed() const;
    // The report's error text, or its problems one per line.
    QString details() const;
};

// How long the start-up check waits for a lock, in milliseconds.
constexpr int startupBusyTimeoutMs = 300;

// Inspects the file at `databasePath` read-only (only `databasePath` of the paths is used).
ClientDatabaseStartupCheck checkClientDatabaseBeforeOpening(const QString &databasePath,
                                                            int busyTimeoutMs = startupBusyTimeoutMs);

} // namespace ClientDatabaseMigration
