/*
 * Repairs a .pro database: lifts write protection, adds missing columns, rebuilds a table that has
 * no ID column, or creates a table where there is none. repairDatabase goes by the flags it is
 * given, makes .bak copies before the structure is touched and hands over to repairDatabaseFile,
 * which opens a connection of its own. repairOpenDatabase looks at the schema afresh and makes its
 * changes in one transaction, so that a failing step can be rolled back. The repair functions that
 * return a QString report success by an empty one.
 */
#include "databases/core/ProDatabaseRepair.h"

#include "app/core/FileWriting.h"
#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "databases/core/DatabaseJournal.h"
#include "databases/core/DbCheckResult.h"
#include "databases/core/ProDatabaseCheck.h"
#include "databases/core/ProDatabaseFormat.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Writes errorText only on failure, so in a chain joined by && the reason kept is that of the
// statement that stopped it.
bool runStatement(QSqlDatabase &db, const QString &sql, QString *errorText)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    if (errorText)
        *errorText = SqlFailure::reasonText(query.lastError(), db);
    return false;
}

// Empty on success, else the German reason.
QString copyReplacing(const QString &from, const QString &to)
{
    // An older copy is removed first because the copy below is told to keep an existing file.
    if (QFile::exists(to) && !QFile::remove(to))
        return FileWriting::failureText(
            to, QCoreApplication::translate("FileWriting", "es gibt schon eine Datei dieses Namens"));
    const QString failure = FileWriting::copy(from, to, FileWriting::Existing::Keep);
    if (!failure.isEmpty())
        qWarning().noquote() << failure;
    return failure;
}

bool isIdColumn(const QString &name)
{
    return name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString columnTypeFor(const QString &column)
{
    return column.compare(QLatin1String("bilder"), Qt::CaseInsensitive) == 0 ? QStringLiteral("BLOB")
                                                                              : QStringLiteral("TEXT");
}

bool tableExists(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    query.addBindValue(name);
    return query.exec() && query.next();
}

// Gives the CREATE statement as the schema stores it; empty when the query fails or no table has
// this name.
QString tableCreateSql(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=?"));
    query.addBindValue(name);
    if (!query.exec() || !query.next())
        return QString();
    return query.value(0).toString();
}

QString repairDatabase(const QString &path, qint32 flags)
{
    if (flags & ReadOnly) {
        QFile file(path);
        // The owner's write bits are added to the permissions already set. Success of the call is
        // not enough: the file must also test as writable afterwards.
        const bool set = file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
        if (!set || !QFileInfo(path).isWritable())
            return QCoreApplication::translate("SqlFailure", "die Datenbankdatei ist schreibgeschützt");
    }
    // Other flags need no change of structure, so they end here as a success, without a backup.
    if (!(flags & (NoTable | MissingColumns)))
        return QString();
    QString failure;
    if (!backupDatabaseFiles(path, &failure)) {
        // The copy goes beside the database: a folder that takes no new file is named as such.
        const QString folder = SqlFailure::folderRefusalText(path);
        return QCoreApplication::translate("DBChecker", "keine Sicherungskopie: %1").arg(folder.isEmpty() ? failure : folder);
    }
    return repairDatabaseFile(path);
}

bool backupDatabaseFiles(const QString &path, QString *failure)
{
    // For a.pro the copies are a.pro.bak and, where the side files exist, a.pro-wal.bak and
    // a.pro-shm.bak. The first failure stops further copying and is the one reported.
    const QString bak = QStringLiteral(".bak");
    QString problem = copyReplacing(path, path + bak);
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString side = path + suffix;
        if (problem.isEmpty() && QFile::exists(side))
            problem = copyReplacing(side, side + bak);
    }
    if (failure)
        *failure = problem;
    return problem.isEmpty();
}

QString repairDatabaseFile(const QString &path)
{
    // A fresh name for each call keeps this connection apart from others open in the program. The
    // inner block ends the life of the db handle before removeDatabase, since Qt expects no handle
    // to a connection that is being removed.
    const QString connectionName = QStringLiteral("QivoDbRepair_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    {
        QSqlDatabase db = DatabaseLock::addConnection(connectionName, path);
        if (db.open()) {
            error = repairOpenDatabase(db);
            db.close();
        } else {
            error = SqlFailure::reasonText(db.lastError(), path);
        }
    }
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    return error;
}

QString repairOpenDatabase(QSqlDatabase &db)
{
    QSqlQuery first(db);
    if (!first.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                   "ORDER BY rowid LIMIT 1")))
        return SqlFailure::reasonText(first.lastError(), db);
    const QString table = first.next() ? first.value(0).toString() : QString();
    // An unfinished SELECT would still hold the schema table and could make the later DROP TABLE
    // or commit fail.
    first.finish();

    if (!db.transaction())
        return SqlFailure::reasonText(db.lastError(), db);

    QString error;
    bool repaired = false;
    if (table.isEmpty()) {
        repaired = createEntryTable(db, &error);
    } else {
        QList<QPair<QString, QString>> columns;
        // Columns can be added in place only when ID is there: SQLite's ALTER TABLE cannot add a
        // primary key, so a table without ID is rebuilt.
        if (readTableColumns(db, table, columns, &error)) {
            repaired = hasTableColumn(columns, QStringLiteral("ID")) ? addMissingColumns(db, table, &error)
                                                                : rebuildTable(db, table, &error);
        }
    }
    if (repaired && db.commit())
        return QString();
    // The commit's error is read before the rollback, which may replace it.
    if (repaired)
        error = SqlFailure::reasonText(db.lastError(), db);
    db.rollback();
    // A failure without a reason still needs a text, as an empty result would pass for success.
    if (error.isEmpty())
        error = QCoreApplication::translate("DBChecker", "die Tabelle ließ sich nicht lesen");
    return error;
}

// The blank row inserted into the new table gets ID 1, the row that describes the database as a
// whole.
bool createEntryTable(QSqlDatabase &db, QString *errorText)
{
    const QString quoted = quoteIdentifier(QStringLiteral("table1"));
    return runStatement(db, proEntryTableCreateSql(quoted), errorText)
        && runStatement(db,
                        QStringLiteral("INSERT INTO %1 (column1, column2, column3, column4, column5, filename, bilder) "
                                       "VALUES ('', '', '', '', '', '', '')")
                            .arg(quoted),
                        errorText);
}

bool addMissingColumns(QSqlDatabase &db, const QString &table, QString *errorText)
{
    QList<QPair<QString, QString>> columns;
    if (!readTableColumns(db, table, columns, errorText))
        return false;
    // Rows already in the table hold NULL in a column added here.
    for (const QString &name : requiredProColumns()) {
        if (isIdColumn(name) || hasTableColumn(columns, name))
            continue;
        if (!runStatement(db,
                          QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                              .arg(quoteIdentifier(table), quoteIdentifier(name), columnTypeFor(name)),
                          errorText))
            return false;
    }
    return true;
}

bool rebuildTable(QSqlDatabase &db, const QString &table, QString *errorText)
{
    QList<QPair<QString, QString>> columns;
    if (!readTableColumns(db, table, columns, errorText))
        return false;
    // A table WITHOUT ROWID has no rowid to select; its rows are then numbered anew by
    // AUTOINCREMENT.
    const bool keepsRowIds = !tableCreateSql(db, table).contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);

    QString temporary = table + QStringLiteral("__qivo_repair");
    // If table1__qivo_repair is taken, table1__qivo_repair_2 is tried, then _3, until a name is
    // free.
    for (int n = 2; tableExists(db, temporary); ++n)
        temporary = table + QStringLiteral("__qivo_repair_") + QString::number(n);

    QStringList definitions{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT")};
    QStringList targets;
    // targets and sources run in parallel: the value of sources at a position goes into the column
    // of targets at the same position.
    QStringList sources;
    if (keepsRowIds) {
        targets << quoteIdentifier(QStringLiteral("ID"));
        // The old rowid becomes the ID, so the row with rowid 7 is entry 7 afterwards.
        sources << QStringLiteral("rowid");
    }
    for (const auto &column : std::as_const(columns)) {
        if (isIdColumn(column.first))
            continue;
        const QString quoted = quoteIdentifier(column.first);
        definitions << quoted + QLatin1Char(' ') + column.second;
        targets << quoted;
        sources << quoted;
    }
    for (const QString &name : requiredProColumns()) {
        // Missing columns are defined but not put into targets, as the old table has nothing to
        // copy; they start as NULL.
        if (!isIdColumn(name) && !hasTableColumn(columns, name))
            definitions << quoteIdentifier(name) + QLatin1Char(' ') + columnTypeFor(name);
    }

    const QString quotedTemporary = quoteIdentifier(temporary);
    const QString quotedTable = quoteIdentifier(table);
    const QString separator = QStringLiteral(", ");
    // The order matters: the old table is dropped only after its rows are copied, and its name is
    // free for the rename only after the drop. A failure at any step returns false, and
    // repairOpenDatabase rolls back.
    return runStatement(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quotedTemporary, definitions.join(separator)),
                        errorText)
        && runStatement(db,
                        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                            .arg(quotedTemporary, targets.join(separator), sources.join(separator), quotedTable),
                        errorText)
        && runStatement(db, QStringLiteral("DROP TABLE %1").arg(quotedTable), errorText)
        && runStatement(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quotedTemporary, quotedTable), errorText);
}

bool deleteProDatabaseFiles(const QString &path)
{
    // The result of remove is not used; what counts is whether the file is still there, so a file
    // that was already missing counts as deleted.
    QFile::remove(path);
    if (QFileInfo::exists(path))
        return false;
    // The journal files belong to the deleted database; left behind, a new database of the
    // same name would pick them up.
    for (const QString &side : DatabaseJournal::existingJournals(path)) {
        // A journal that stays behind is only logged; the result is still true because the
        // database itself is gone.
        if (!QFile::remove(side))
            qDebug() << "Failed to delete journal file:" << side;
    }
    return true;
}
