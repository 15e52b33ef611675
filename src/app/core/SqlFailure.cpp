#include "app/core/SqlFailure.h"

#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cerrno>

namespace SqlFailure {

namespace {

QString sqlTr(const char *text)
{
    return QCoreApplication::translate("SqlFailure", text);
}

// SQLite's primary result codes (the low byte of an extended code).
enum SqliteCode {
    kSqliteError = 1,
    kSqlitePerm = 3,
    kSqliteBusy = 5,
    kSqliteLocked = 6,
    kSqliteNoMem = 7,
    kSqliteReadOnly = 8,
    kSqliteIoErr = 10,
    kSqliteCorrupt = 11,
    kSqliteFull = 13,
    kSqliteCantOpen = 14,
    kSqliteTooBig = 18,
    kSqliteConstraint = 19,
    kSqliteAuth = 23,
    kSqliteNotADb = 26,
};
// The extended code of a failed read.
constexpr int kSqliteIoErrRead = kSqliteIoErr | (1 << 8);
// The bytes a probe write tries when SQLite reports a failed write without its cause: as much
// as one page of the database and its journal.
constexpr qint64 kProbeBytes = 64 * 1024;

// SQLite's own words, or Qt's when SQLite gave none.
QString ownWords(const QSqlError &error)
{
    const QString database = error.databaseText().trimmed();
    return database.isEmpty() ? error.driverText().trimmed() : database;
}

QString withDetail(const QString &lead, const QString &detail)
{
    return detail.isEmpty() ? lead : sqlTr("%1 (%2)").arg(lead, detail);
}

} // namespace

QString reasonText(const QSqlError &error, const QString &databasePath)
{
    bool numeric = false;
    const int extended = error.nativeErrorCode().toInt(&numeric);
    const int code = numeric ? extended & 0xff : -1;
    switch (code) {
    case kSqliteFull:
        return FileWriting::reasonText(ENOSPC);
    case kSqliteReadOnly:
        return sqlTr("die Datenbankdatei ist schreibgeschützt");
    case kSqlitePerm:
    case kSqliteAuth:
        return FileWriting::reasonText(EACCES);
    case kSqliteBusy:
    case kSqliteLocked:
        return sqlTr("die Datenbank ist von einem anderen Programm gesperrt");
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return sqlTr("die Datenbankdatei ist beschädigt");
    case kSqliteNoMem:
        return sqlTr("der Arbeitsspeicher reicht nicht aus");
    case kSqliteTooBig:
        return sqlTr("der Eintrag ist zu groß für die Datenbank");
    case kSqliteConstraint:
        return withDetail(sqlTr("ein Wert verstößt gegen eine Regel der Datenbank"), ownWords(error));
    case kSqliteIoErr:
    case kSqliteCantOpen: {
        if (extended == kSqliteIoErrRead)
            return sqlTr("die Datenbankdatei ließ sich nicht lesen");
        // SQLite tells a refused write (a full disk, a size limit) as an I/O error: the folder
        // of the database is asked why it refuses bytes now.
        const QString refusal =
            databasePath.isEmpty() ? QString() : FileWriting::refusalReason(databasePath, kProbeBytes);
        if (!refusal.isEmpty())
            return refusal;
        return code == kSqliteCantOpen ? sqlTr("die Datenbankdatei lässt sich nicht öffnen")
                                       : sqlTr("ein Fehler beim Lesen oder Schreiben des Datenträgers");
    }
    case kSqliteError:
    default:
        break;
    }
    const QString words = ownWords(error);
    return words.isEmpty() ? sqlTr("ein unbekannter Fehler der Datenbank")
                           : sqlTr("ein Fehler der Datenbank (%1)").arg(words);
}

QString reasonText(const QSqlError &error, const QSqlDatabase &db)
{
    return reasonText(error, db.databaseName());
}

} // namespace SqlFailure
