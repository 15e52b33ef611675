#include "databases/core/ProDatabaseFile.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ProDatabaseReader.h"

#include <QDebug>
#include <QFile>

#include <sqlite3.h>

namespace {

// SQLite keeps allocation statistics by default, under one lock for the whole process that
// every allocation of every connection takes: the reading threads would wait for each other
// on it. The program never reads the statistics. The setting must be made before SQLite is
// first used in the process, so it is made when the library is loaded; later it is refused
// and changes nothing.
void switchOffSqliteMemoryStatistics()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}
Q_CONSTRUCTOR_FUNCTION(switchOffSqliteMemoryStatistics)

// One read-only SQLite connection and its statements, closed on every path.
class Connection
{
public:
    // Without a lock of its own: a connection is used by one thread only.
    explicit Connection(const QString &path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // The same short patience with a file another program holds as every connection.
        sqlite3_busy_timeout(m_db, DatabaseLock::kWaitMs);
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_db; }
    sqlite3 *handle() const { return m_db; }
    QString errorText() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_error; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

class Statement
{
public:
    Statement(sqlite3 *handle, const QString &sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        m_ok = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) == SQLITE_OK;
    }
    Statement(const Connection &connection, const QString &sql)
        : Statement(connection.handle(), sql)
    {
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_ok; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return m_ok ? sqlite3_step(m_stmt) : SQLITE_ERROR; }
    QString text(int column) const
    {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    int integer(int column) const { return sqlite3_column_int(m_stmt, column); }
    qint64 integer64(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = false;
};

} // namespace

QString firstProTable(sqlite3 *connection, int *status)
{
    if (status)
        *status = SQLITE_OK;
    {
        Statement first(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT "
                                                   "LIKE 'sqlite_%' ORDER BY rowid LIMIT 1"));
        const int step = first.step();
        if (step == SQLITE_ROW)
            return first.text(0);
        if (step != SQLITE_DONE) {
            // The schema was not read: the second statement would only wait for the same refusal.
            // Reading the schema for the statement's preparation is refused as its step would be.
            if (status)
                *status = sqlite3_extended_errcode(connection);
            return QString();
        }
    }
    Statement all(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"));
    while (all.step() == SQLITE_ROW) {
        const QString name = all.text(0);
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

namespace {

// The rows of the usual entry table have IDs counted up from 1, so its largest row ID is about
// the number of rows: the list is made that large at once instead of growing as it is read. A
// table with gaps in its IDs gets its list shrunk after reading; a wrong guess costs nothing
// but the growth.
void reserveRows(const Connection &connection, const QString &quotedTable, QList<ProDatabaseRow> *rows)
{
    constexpr qint64 kMostReserved = 1 << 16;
    Statement last(connection, QStringLiteral("SELECT max(rowid) FROM %1").arg(quotedTable));
    if (last.step() != SQLITE_ROW)
        return;
    const qint64 bound = last.integer64(0);
    if (bound > 0)
        rows->reserve(qsizetype(qMin(bound, kMostReserved)));
}

// A log line built as qDebug() would print it: into *failure when given, else to the log.
class FailureNote
{
public:
    explicit FailureNote(QString *failure)
        : m_failure(failure)
    {
        if (m_failure)
            m_failure->clear();
    }
    ~FailureNote()
    {
        // A string stream keeps the separator after the last item.
        if (m_failure && m_failure->endsWith(QLatin1Char(' ')))
            m_failure->chop(1);
    }
    FailureNote(const FailureNote &) = delete;
    FailureNote &operator=(const FailureNote &) = delete;

    QDebug line() { return m_failure ? QDebug(m_failure) : qDebug(); }

private:
    QString *m_failure;
};

} // namespace

ProFileRead readProDatabaseFile(const QString &path, QList<ProDatabaseRow> *rows, QString *failure)
{
    FailureNote note(failure);
    if (!rows)
        return ProFileRead::CannotRead;
    rows->clear();
    if (!isExistingRegularFile(path)) {
        note.line() << "Kann DB nicht öffnen:" << "no such file" << path;
        return ProFileRead::CannotOpen;
    }
    const Connection connection(path);
    if (!connection.isOpen()) {
        note.line() << "Kann DB nicht öffnen:" << connection.errorText();
        return ProFileRead::CannotOpen;
    }

    // A file another program holds is whole: it is told apart from one that cannot be read.
    const auto refusal = [&connection] {
        return DatabaseLock::isLockedCode(sqlite3_extended_errcode(connection.handle())) ? ProFileRead::InUse
                                                                                         : ProFileRead::CannotRead;
    };
    int schemaStatus = SQLITE_OK;
    const QString table = firstProTable(connection.handle(), &schemaStatus);
    if (table.isEmpty()) {
        if (DatabaseLock::isLockedCode(schemaStatus)) {
            note.line() << "Kann DB nicht lesen, von einem anderen Programm gesperrt:" << path;
            return ProFileRead::InUse;
        }
        return ProFileRead::CannotRead;
    }
    const QString quotedTable = quoteIdentifier(table);

    QStringList names;
    {
        Statement info(connection, QStringLiteral("PRAGMA table_info(%1)").arg(quotedTable));
        int status = info.step();
        while (status == SQLITE_ROW) {
            names << info.text(1);
            status = info.step();
        }
        if (status != SQLITE_DONE) {
            note.line() << "loadProDatabaseRows: PRAGMA table_info fehlgeschlagen:" << connection.errorText();
            return refusal();
        }
    }
    const ProColumnSelection selection = selectProColumns(names);
    if (selection.fields.isEmpty())
        return ProFileRead::CannotRead;

    const QString sql = QStringLiteral("SELECT %1 FROM %2").arg(selection.columnList, quotedTable);
    reserveRows(connection, quotedTable, rows);
    Statement select(connection, sql);
    const int columnCount = int(selection.fields.size());
    int status = select.step();
    while (status == SQLITE_ROW) {
        ProDatabaseRow &row = rows->emplaceBack();
        row.id = select.integer(0);
        for (int c = 1; c < columnCount; ++c)
            setProRowCell(row, selection.fields.at(c), select.text(c));
        status = select.step();
    }
    if (status != SQLITE_DONE) {
        note.line() << "loadProDatabaseRows: SELECT fehlgeschlagen:" << connection.errorText() << "sql:" << sql;
        rows->clear();
        return refusal();
    }
    if (rows->capacity() > 2 * rows->size() + 64)
        rows->squeeze();
    return ProFileRead::Ok;
}
