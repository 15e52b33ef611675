/*
 * Examines database files and gathers the findings as flags with texts in a DbCheckResult.
 * checkDatabaseFile() goes from cheap to costly: existence and size, then the header bytes, then a
 * connection on which checkOpenDatabase() tests integrity, the first table, its columns and its
 * content. A failed step ends the checks that depend on it, while missing columns do not stop the
 * search for entries. SQL errors are sorted by isLockedError() before they count as damage, and
 * sqliteReasonText() words them.
 */
#include "databases/core/ProDatabaseCheck.h"

#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ProFileCollector.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

QString noIntegrityResult()
{
    return QCoreApplication::translate("DBChecker", "no integrity result");
}

QString couldNotReadTable()
{
    return QCoreApplication::translate("DBChecker", "could not read the table");
}

QString damagedText(const QString &detail, const QString &fallback)
{
    return QCoreApplication::translate("DBChecker", "damaged: %1").arg(detail.isEmpty() ? fallback : detail);
}

// A lock held by another program shows at the first statement, not at the open; a checker
// reports it after a short wait instead of blocking the scan for Qt's default five seconds.
const QString kCheckConnectOptions = DatabaseLock::connectOptions(true);

} // namespace

// Built once and returned by reference. The order here is the order in which the finding lists the
// missing columns.
const QStringList &requiredProColumns()
{
    static const QStringList columns{QStringLiteral("ID"),      QStringLiteral("column1"), QStringLiteral("column2"),
                                     QStringLiteral("column3"), QStringLiteral("column4"), QStringLiteral("column5"),
                                     QStringLiteral("filename"), QStringLiteral("bilder")};
    return columns;
}

// Each of these is also in requiredProColumns(), so a column skipped in the content check has
// already been reported as missing.
const QStringList &entryTextColumns()
{
    static const QStringList columns{QStringLiteral("column1"), QStringLiteral("column2"), QStringLiteral("column3"),
                                     QStringLiteral("column4"), QStringLiteral("column5"), QStringLiteral("filename")};
    return columns;
}

QStringList collectProFiles(const QString &folder)
{
    ProFileCollector collector(folder);
    // Walks in portions until step() reports the end, so the caller is blocked for the whole
    // folder tree.
    while (!collector.step(1000)) {
    }
    return collector.files();
}

QString singleLineErrorText(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line.simplified();
}

bool isLockedError(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    // These are SQLite's primary codes for busy and locked. An extended code such as 261 (5 + 256)
    // does not match here and is recognised by its text, "database is locked".
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return true;
    const QString text = error.text();
    return text.contains(QLatin1String("locked"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

QString sqliteReasonText(const QSqlError &error)
{
    // SQLite's primary result code is the low byte of the extended code the driver reports.
    bool numeric = false;
    // For example 522 is 2 * 256 + 10, so the mask leaves 10, a read error. When the code is not a
    // number, numeric stays false and the driver's own text is used.
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (numeric) {
        switch (code) {
        case 7:
            return QCoreApplication::translate("DBChecker", "not enough memory");
        case 10:
            return QCoreApplication::translate("DBChecker", "the disk could not be read");
        case 11:
            return QCoreApplication::translate("DBChecker", "the database file is damaged");
        case 13:
            return QCoreApplication::translate("DBChecker", "the disk is full");
        case 14:
            return QCoreApplication::translate("DBChecker", "the file cannot be opened");
        case 23:
            return QCoreApplication::translate("DBChecker", "no permission to read the file");
        case 26:
            return QCoreApplication::translate("DBChecker", "the file is not a database");
        default:
            break;
        }
    }
    return singleLineErrorText(error.text());
}

bool readTableColumns(const QSqlDatabase &db, const QString &table, QList<QPair<QString, QString>> &columns,
                      QString *errorText, QSqlError *error)
{
    // Cleared before the statement runs, so a failure leaves an empty list and not the columns of
    // an earlier table.
    columns.clear();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)))) {
        if (errorText)
            *errorText = sqliteReasonText(query.lastError());
        if (error)
            *error = query.lastError();
        return false;
    }
    // In each row, field 1 is the column name and field 2 its declared type. For an unknown table
    // SQLite returns no rows and no error, so the result is true with an empty list.
    while (query.next()) {
        const QString name = query.value(1).toString();
        QString type = query.value(2).toString().trimmed();
        // SQLite allows columns declared without a type; they are listed as TEXT.
        if (type.isEmpty())
            type = QStringLiteral("TEXT");
        if (!name.isEmpty())
            columns.append({name, type});
    }
    return true;
}

void checkOpenDatabase(const QSqlDatabase &db, DbCheckResult &result)
{
    // Nothing is added for a closed connection, so the caller has to report a failed open itself,
    // as checkDatabaseFile() does.
    if (!db.isOpen())
        return;

    // A statement refused because another program holds the file is a lock, not damage.
    auto failed = [&result](const QSqlError &error, const QString &fallback) {
        if (isLockedError(error))
            result.add(Locked, QCoreApplication::translate("DBChecker", "file is locked"));
        else
            result.add(Damaged, damagedText(sqliteReasonText(error), fallback));
    };

    QSqlQuery integrity(db);
    if (!integrity.exec(QStringLiteral("PRAGMA integrity_check"))) {
        failed(integrity.lastError(), noIntegrityResult());
        return;
    }
    if (!integrity.next()) {
        result.add(Damaged, damagedText(QString(), noIntegrityResult()));
        return;
    }
    // A sound file yields the single row "ok". Otherwise the rows describe problems, and the first
    // one is enough for the finding.
    const QString verdict = singleLineErrorText(integrity.value(0).toString());
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
        result.add(Damaged, damagedText(verdict, noIntegrityResult()));
        return;
    }
    // The query object lives until the function returns; finishing it releases its statement
    // before the next ones run.
    integrity.finish();

    QSqlQuery first(db);
    // Takes the table with the lowest row ID in the schema, leaving out SQLite's internal ones.
    // Further tables are not checked.
    if (!first.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                   "ORDER BY rowid LIMIT 1"))) {
        failed(first.lastError(), couldNotReadTable());
        return;
    }
    const QString table = first.next() ? first.value(0).toString() : QString();
    if (table.isEmpty()) {
        result.add(NoTable, QCoreApplication::translate("DBChecker", "no table"));
        return;
    }
    first.finish();

    QList<QPair<QString, QString>> columns;
    QString columnError;
    QSqlError columnFailure;
    if (!readTableColumns(db, table, columns, &columnError, &columnFailure)) {
        failed(columnFailure, couldNotReadTable());
        return;
    }

    QStringList missing;
    for (const QString &name : requiredProColumns()) {
        if (!hasTableColumn(columns, name))
            missing << name;
    }
    if (!missing.isEmpty()) {
        result.add(MissingColumns, QCoreApplication::translate("DBChecker", "incomplete schema, missing columns: %1").arg(missing.join(QStringLiteral(", "))));
        // The names in this list come from requiredProColumns(), so an exact comparison is enough
        // although the table was searched without regard to case. The flag is added without a text
        // because the finding above already names the column.
        if (missing.contains(QStringLiteral("ID")))
            result.add(MissingIdColumn);
    }

    QStringList conditions;
    for (const QString &name : entryTextColumns()) {
        if (hasTableColumn(columns, name)) {
            const QString quoted = quoteIdentifier(name);
            // A cell with only blanks is trimmed to '' and does not count, nor does SQL NULL,
            // which COALESCE turns into ''. The literal text NULL is excluded as well, while ' abc
            // ' counts.
            conditions << QStringLiteral("(COALESCE(TRIM(%1), '') != '' AND TRIM(%2) != 'NULL')").arg(quoted, quoted);
        }
    }
    // A picture alone makes a row an entry. LENGTH of SQL NULL is NULL, which does not satisfy the
    // condition.
    if (hasTableColumn(columns, QStringLiteral("bilder")))
        conditions << QStringLiteral("(LENGTH(%1) > 0)").arg(quoteIdentifier(QStringLiteral("bilder")));
    // With none of these columns there is nothing to count, and the missing columns are already in
    // the result.
    if (conditions.isEmpty())
        return;
    QSqlQuery count(db);
    // Both placeholders are filled in one call, so a table name that itself contains "%2" is not
    // replaced a second time. One fulfilled condition is enough for a row to count.
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                        .arg(quoteIdentifier(table), conditions.join(QStringLiteral(" OR "))))) {
        failed(count.lastError(), couldNotReadTable());
        return;
    }
    // COUNT(*) returns a row even for an empty table, so a missing row means that the read failed.
    if (!count.next()) {
        result.add(Damaged, damagedText(QString(), couldNotReadTable()));
        return;
    }
    if (count.value(0).toLongLong() == 0)
        result.add(NoEntries, QCoreApplication::translate("DBChecker", "no entries"));
}

DbCheckResult checkDatabaseFile(const QString &path)
{
    DbCheckResult result;
    const QFileInfo info(path);
    // A file without its owner's write right counts as read-only even for a user whose rights
    // reach past it (root): the repair gives the right back.
    const bool writable = info.isWritable() && (info.permissions() & QFileDevice::WriteOwner);

    // SQLite's header text takes 16 bytes with its closing zero byte, so a shorter file cannot
    // hold it. This also rejects an empty file, which SQLite itself would open as an empty
    // database.
    if (!info.exists() || !info.isFile() || info.size() < 16) {
        result.add(NotSqliteFile, QCoreApplication::translate("DBChecker", "not a SQLite database"));
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            result.add(CannotOpen, QCoreApplication::translate("DBChecker", "could not be opened: %1")
                                       .arg(singleLineErrorText(FileWriting::readReasonText(file.errorString()))));
        } else {
            // Reads the header text without its closing zero byte: the literal below has 15
            // characters, and a sixteenth byte would make the comparison fail.
            const QByteArray header = file.read(15);
            file.close();
            if (header != QByteArrayLiteral("SQLite format 3")) {
                result.add(NotSqliteFile, QCoreApplication::translate("DBChecker", "not a SQLite database"));
            } else {
                // Qt's connection names are shared by the whole process; a fresh one for each
                // check keeps it from replacing a connection in use elsewhere.
                const QString connectionName = QStringLiteral("QivoDbChecker_")
                                             + QUuid::createUuid().toString(QUuid::WithoutBraces);
                {
                    // The block ends the life of this handle before removeDatabase(); the queries
                    // on it have ended with checkOpenDatabase().
                    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
                    db.setDatabaseName(path);
                    db.setConnectOptions(kCheckConnectOptions);
                    if (db.open()) {
                        checkOpenDatabase(db, result);
                        db.close();
                    } else if (isLockedError(db.lastError())) {
                        result.add(Locked, QCoreApplication::translate("DBChecker", "file is locked"));
                    } else {
                        result.add(CannotOpen, QCoreApplication::translate("DBChecker", "could not be opened: %1")
                                                   .arg(sqliteReasonText(db.lastError())));
                    }
                }
                if (QSqlDatabase::contains(connectionName))
                    QSqlDatabase::removeDatabase(connectionName);
            }
        }
    }
    // Independent of the other findings, so it can join any of them. A path that does not exist is
    // not writable either and gets both flags.
    if (!writable)
        result.add(ReadOnly, QCoreApplication::translate("DBChecker", "read-only"));
    return result;
}

bool hasTableColumn(const QList<QPair<QString, QString>> &columns, const QString &name)
{
    for (const auto &column : columns) {
        // SQLite ignores letter case in column names, so a column "id" satisfies the required
        // "ID".
        if (column.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
