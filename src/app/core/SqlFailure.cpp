#include "app/core/SqlFailure.h"

#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <sqlite3.h>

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
// The extended codes that tell which file refuses.
constexpr int kSqliteIoErrRead = kSqliteIoErr | (1 << 8);
// The write-ahead log's index (the "-shm" file beside the database) cannot be made as large as
// it must be, cannot be opened or cannot be mapped: a full disk or a folder that refuses.
constexpr int kSqliteIoErrShmOpen = kSqliteIoErr | (18 << 8);
constexpr int kSqliteIoErrShmSize = kSqliteIoErr | (19 << 8);
constexpr int kSqliteIoErrShmMap = kSqliteIoErr | (21 << 8);
// Read-only for a reason other than the database file's own mode.
constexpr int kSqliteReadOnlyRecovery = kSqliteReadOnly | (1 << 8);  // a log to recover, no right to write
constexpr int kSqliteReadOnlyCantLock = kSqliteReadOnly | (2 << 8);  // the "-shm" file is read-only
constexpr int kSqliteReadOnlyRollback = kSqliteReadOnly | (3 << 8);  // a journal to roll back, no right to write
constexpr int kSqliteReadOnlyDbMoved = kSqliteReadOnly | (4 << 8);   // the file was moved or removed while open
constexpr int kSqliteReadOnlyCantInit = kSqliteReadOnly | (5 << 8);  // the "-shm" file is read-only
constexpr int kSqliteReadOnlyDirectory = kSqliteReadOnly | (6 << 8); // no new file in the folder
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

QString nativeFolder(const QString &databasePath)
{
    return QDir::toNativeSeparators(QFileInfo(databasePath).absolutePath());
}

// SQLite writes its journal, its log and the log's index as files of their own beside the
// database: where the folder refuses a new file, the folder is named, not the database file.
QString folderRefusesText(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return sqlTr("der Ordner der Datenbank ist schreibgeschützt, dort lässt sich keine Hilfsdatei anlegen");
    return sqlTr("der Ordner „%1“ ist schreibgeschützt, dort lässt sich keine Hilfsdatei der Datenbank anlegen")
        .arg(nativeFolder(databasePath));
}

// The index of the write-ahead log ("<database>-shm") is read-only.
QString indexRefusesText(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return sqlTr("die Hilfsdatei der Datenbank („-shm“) ist schreibgeschützt");
    return sqlTr("die Hilfsdatei „%1“ der Datenbank ist schreibgeschützt")
        .arg(QDir::toNativeSeparators(databasePath + QStringLiteral("-shm")));
}

QString readOnlyText(int extended, const QString &databasePath)
{
    switch (extended) {
    case kSqliteReadOnlyDirectory:
        return folderRefusesText(databasePath);
    case kSqliteReadOnlyCantLock:
    case kSqliteReadOnlyCantInit:
        return indexRefusesText(databasePath);
    case kSqliteReadOnlyDbMoved:
        return sqlTr("die Datenbankdatei wurde verschoben oder gelöscht, während sie geöffnet war");
    case kSqliteReadOnlyRecovery:
    case kSqliteReadOnlyRollback:
    default:
        // SQLite opened the file read-only because it refused to be opened for writing.
        return sqlTr("die Datenbankdatei ist schreibgeschützt");
    }
}

// A file SQLite keeps beside the database whose name something else takes (a folder): SQLite
// can neither read nor make it, and refuses every statement.
QString helperInTheWayText(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return QString();
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QFileInfo helper(databasePath + QLatin1String(suffix));
        if (helper.exists() && !helper.isFile())
            return sqlTr("an der Stelle der Hilfsdatei „%1“ der Datenbank steht ein Ordner")
                .arg(QDir::toNativeSeparators(helper.filePath()));
    }
    return QString();
}

// SQLite could not open a file: the database itself, or a journal, log or log index beside it.
QString cantOpenText(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return sqlTr("die Datenbankdatei lässt sich nicht öffnen");
    const QFileInfo info(databasePath);
    if (!info.exists()) {
        if (!info.dir().exists())
            return sqlTr("der Ordner „%1“ existiert nicht").arg(nativeFolder(databasePath));
        // A new database is made in its folder: one that takes no new file is named.
        const QString folder = folderRefusalText(databasePath);
        return folder.isEmpty() ? sqlTr("die Datenbankdatei existiert nicht") : folder;
    }
    if (info.isDir())
        return sqlTr("an der Stelle der Datenbankdatei steht ein Ordner");
    QFile file(databasePath);
    if (!file.open(QIODevice::ReadOnly))
        return withDetail(sqlTr("die Datenbankdatei lässt sich nicht öffnen"),
                          FileWriting::readReasonText(file.errorString()));
    file.close();
    // The file opens: what refused is a file SQLite makes beside it.
    const QString inTheWay = helperInTheWayText(databasePath);
    if (!inTheWay.isEmpty())
        return inTheWay;
    const QString refusal = FileWriting::refusalReason(databasePath, 1);
    if (!refusal.isEmpty())
        return sqlTr("im Ordner „%1“ lässt sich keine Hilfsdatei der Datenbank anlegen (%2)")
            .arg(nativeFolder(databasePath), refusal);
    return sqlTr("eine Hilfsdatei der Datenbank im Ordner „%1“ lässt sich nicht öffnen").arg(nativeFolder(databasePath));
}

// SQLite's code of the error. Qt's driver leaves it out where it reports a failed transaction
// (commit, rollback); SQLite's own words then tell it.
int extendedCode(const QSqlError &error)
{
    bool numeric = false;
    const int extended = error.nativeErrorCode().toInt(&numeric);
    if (numeric)
        return extended;
    const QString words = error.databaseText().trimmed();
    if (words.isEmpty())
        return -1;
    for (int code : {kSqliteFull, kSqliteReadOnly, kSqlitePerm, kSqliteAuth, kSqliteBusy, kSqliteLocked, kSqliteCorrupt,
                     kSqliteNotADb, kSqliteNoMem, kSqliteTooBig, kSqliteIoErr, kSqliteCantOpen}) {
        if (words == QString::fromUtf8(sqlite3_errstr(code)))
            return code;
    }
    return -1;
}

} // namespace

QString reasonText(const QSqlError &error, const QString &databasePath)
{
    const int extended = extendedCode(error);
    const int code = extended < 0 ? -1 : extended & 0xff;
    switch (code) {
    case kSqliteFull:
        return FileWriting::reasonText(ENOSPC);
    case kSqliteReadOnly:
        return readOnlyText(extended, databasePath);
    case kSqlitePerm:
    case kSqliteAuth:
        return FileWriting::reasonText(EACCES);
    case kSqliteBusy:
    case kSqliteLocked:
        return DatabaseLock::reasonText();
    case kSqliteCorrupt:
    case kSqliteNotADb:
        return sqlTr("die Datenbankdatei ist beschädigt");
    case kSqliteNoMem:
        return sqlTr("der Arbeitsspeicher reicht nicht aus");
    case kSqliteTooBig:
        return sqlTr("der Eintrag ist zu groß für die Datenbank");
    case kSqliteConstraint:
        return withDetail(sqlTr("ein Wert verstößt gegen eine Regel der Datenbank"), ownWords(error));
    case kSqliteCantOpen:
        return cantOpenText(databasePath);
    case kSqliteIoErr: {
        if (extended == kSqliteIoErrRead) {
            const QString inTheWay = helperInTheWayText(databasePath);
            return inTheWay.isEmpty() ? sqlTr("die Datenbankdatei ließ sich nicht lesen") : inTheWay;
        }
        // SQLite tells a refused write (a full disk, a size limit) as an I/O error: the folder
        // of the database is asked why it refuses bytes now.
        const QString refusal =
            databasePath.isEmpty() ? QString() : FileWriting::refusalReason(databasePath, kProbeBytes);
        const bool index = extended == kSqliteIoErrShmOpen || extended == kSqliteIoErrShmSize
                           || extended == kSqliteIoErrShmMap;
        if (index && !refusal.isEmpty())
            return sqlTr("die Hilfsdatei der Datenbank („-shm“) im Ordner „%1“ lässt sich nicht anlegen (%2)")
                .arg(nativeFolder(databasePath), refusal);
        if (!refusal.isEmpty())
            return refusal;
        return index ? sqlTr("die Hilfsdatei der Datenbank („-shm“) lässt sich nicht anlegen")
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

QString folderRefusalText(const QString &databasePath)
{
    if (databasePath.isEmpty())
        return QString();
    const QString refusal = FileWriting::refusalReason(databasePath, 1);
    const bool permission = refusal.contains(FileWriting::reasonText(EACCES))
                            || refusal.contains(FileWriting::reasonText(EPERM))
                            || refusal.contains(FileWriting::reasonText(EROFS));
    return permission ? sqlTr("der Ordner „%1“ ist schreibgeschützt").arg(nativeFolder(databasePath)) : QString();
}

BesideRefusal besideRefusal(const QSqlError &error, const QString &databasePath)
{
    const int extended = extendedCode(error);
    if (extended < 0)
        return BesideRefusal::None;
    switch (extended) {
    case kSqliteReadOnlyDirectory:
    case kSqliteReadOnlyCantLock:
    case kSqliteReadOnlyCantInit:
        return BesideRefusal::Folder;
    case kSqliteIoErrShmOpen:
    case kSqliteIoErrShmSize:
    case kSqliteIoErrShmMap:
        return BesideRefusal::Disk;
    default:
        break;
    }
    switch (extended & 0xff) {
    case kSqliteFull:
        return BesideRefusal::Disk;
    case kSqliteCantOpen: {
        // The database file opens: what SQLite could not open is a file beside it.
        QFile file(databasePath);
        const bool opens = !databasePath.isEmpty() && QFileInfo(databasePath).isFile() && file.open(QIODevice::ReadOnly);
        return opens ? BesideRefusal::Folder : BesideRefusal::None;
    }
    case kSqliteIoErr: {
        if (extended == kSqliteIoErrRead || databasePath.isEmpty())
            return BesideRefusal::None;
        // A refused write told as an I/O error: the folder is asked whether it takes bytes now.
        const QString refusal = FileWriting::refusalReason(databasePath, kProbeBytes);
        if (refusal.isEmpty())
            return BesideRefusal::None;
        return refusal.contains(FileWriting::reasonText(EACCES)) || refusal.contains(FileWriting::reasonText(EPERM))
                       || refusal.contains(FileWriting::reasonText(EROFS))
                   ? BesideRefusal::Folder
                   : BesideRefusal::Disk;
    }
    default:
        return BesideRefusal::None;
    }
}

} // namespace SqlFailure
