#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The plain result records of the client-database functions (ClientDatabaseMigration).

// One row of the client table as the checks read it.
struct ClientRowSnapshot
{
    qint64 rowId = 0;
    qint64 number = 0;          // Nummer as a 64-bit integer; 0 when it cannot be converted
    bool numberValid = false;   // stored as an integer in 1..2147483647
    bool numberIsInteger = false;  // SQLite storage class of Nummer is integer
    QString vorname;
    QString nachname;
    QString geburtsdatum;
    QString strasse;
    QString postleitzahl;
    QString wohnort;
    QString bemerkung1;
    QString bemerkung2;
    QString lastUsed;           // empty when the table has no last_used column
};

// One planned change of a row's number.
struct ClientNumberCorrection
{
    qint64 rowId = 0;
    qint64 oldNumber = 0;       // the stored number when it was valid, else 0
    qint64 newNumber = 0;
    bool reassigned = false;    // the row gets a number other than its own
    QString vorname;
    QString nachname;
};

// One reported renumbering.
struct ClientNumberChange
{
    qint64 rowId = 0;
    qint64 oldNumber = 0;
    qint64 newNumber = 0;
    QString vorname;
    QString nachname;
};

struct ClientDatabaseStatistics
{
    qint64 clientRows = 0;
    qint64 namedClients = 0;
    qint64 anonymousScanRows = 0;
    qint64 fullNameRows = 0;
    qint64 birthdayRows = 0;
    qint64 addressRows = 0;
    qint64 remarkRows = 0;
    qint64 profilePictureRows = 0;
    qint64 usedRows = 0;
    qint64 autosaveFiles = 0;
    qint64 highestNumber = 0;
    qint64 fileSize = 0;
    QDateTime lastModified;
};

// The report of inspectClientDatabase.
struct ClientDatabaseInspection
{
    bool completed = false;
    bool integrityOk = false;
    bool schemaCompatible = false;
    bool needsRepair = false;
    bool hasProblems = false;
    QString tableName;
    QString errorMessage;
    QStringList problems;
    QStringList notes;
    ClientDatabaseStatistics statistics;
    QList<ClientNumberChange> numberChanges;
};

struct ClientDatabaseRepairResult
{
    bool success = false;
    bool changed = false;
    bool restoredFromBackup = false;
    QString tableName;
    QString backupPath;
    QString errorMessage;
    QList<ClientNumberChange> numberChanges;
};

struct VerifiedBackupResult
{
    bool success = false;
    QString backupPath;     // the snapshot file; empty on failure
    QString errorMessage;   // empty on success
};

// One backup file found below a backup folder.
struct ClientBackupEntry
{
    QString filePath;
    QDateTime lastModified;
    qint64 fileSize = 0;
    qint64 clientRows = 0;
    bool usable = false;
    QString status;
};

struct ClientBackupRestoreResult
{
    bool success = false;
    QString safetyBackupPath;
    QString errorMessage;
    ClientDatabaseRepairResult repair;
};
