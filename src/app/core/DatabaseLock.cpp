/*
 * Builds the settings for SQLite connections and turns lock refusals into German messages. A
 * connection gets its wait time and access mode before it is opened; when a statement later fails,
 * its error is tested by the numeric SQLite code, not by its wording. The message functions work
 * from file paths alone and share no state with the connections.
 */
#include "app/core/DatabaseLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

namespace DatabaseLock {

namespace {

QString lockTr(const char *text)
{
    return QCoreApplication::translate("DatabaseLock", text);
}

// SQLite's primary codes for a file another connection holds.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;

QString shownName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // A path ending in a slash has no file name, so the whole path is shown.
    return name.isEmpty() ? path : name;
}

} // namespace

QString connectOptions(bool readOnly)
{
    const QString wait = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kWaitMs);
    return readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;") + wait : wait;
}

QSqlDatabase addConnection(const QString &connectionName, const QString &path, bool readOnly)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    // Qt reads these options when the connection opens, so they must be set before the caller
    // opens it.
    db.setConnectOptions(connectOptions(readOnly));
    return db;
}

bool isLockedCode(int sqliteCode)
{
    // Extended codes keep the primary code in their low byte: 261 & 0xff gives 5, busy.
    const int primary = sqliteCode & 0xff;
    return primary == kSqliteBusy || primary == kSqliteLocked;
}

bool isLocked(const QSqlError &error)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // An empty or non-numeric code fails the conversion and counts as not locked.
    return numeric && isLockedCode(code);
}

QString reasonText()
{
    return lockTr("die Datenbankdatei wird gerade von einem anderen Programm verwendet");
}

QString inUseText(const QString &path)
{
    return lockTr("Die Datenbank „%1“ wird gerade von einem anderen Programm verwendet (etwa einer zweiten "
                  "Qivo-Kopie, einem Sicherungsprogramm oder einem Datenbankbetrachter). Die Datei ist "
                  "unverändert. Schließen Sie das andere Programm oder warten Sie, bis es fertig ist.")
        .arg(shownName(path));
}

QString inUseListText(const QStringList &paths)
{
    if (paths.size() <= 1)
        return inUseText(paths.value(0));
    constexpr int kNamed = 3;
    QStringList names;
    for (int i = 0; i < paths.size() && i < kNamed; ++i)
        names << QStringLiteral("„%1“").arg(shownName(paths.at(i)));
    QString list = names.join(QStringLiteral(", "));
    // Five paths give three names and "2 weitere".
    if (paths.size() > kNamed)
        list = lockTr("%1 und %2 weitere").arg(list).arg(paths.size() - kNamed);
    return lockTr("%1 Datenbanken werden gerade von einem anderen Programm verwendet: %2. Die Dateien sind "
                  "unverändert. Schließen Sie das andere Programm oder warten Sie, bis es fertig ist.")
        .arg(paths.size())
        .arg(list);
}

} // namespace DatabaseLock
