/*
 * Turns a range of numbers into entry texts and stores them in the column1 field of a new remedy
 * database. entries() builds the list with entryText(). write() opens the file through
 * NewDatabaseFile, has writeNumberRows() fill the table inside one transaction, commits that, and
 * only then lets the file take its place at the path. Each step runs only when the one before it
 * succeeded, and the reason of a failure travels through a local string to the caller's `error`.
 */
#include "editor/core/NumberDatabase.h"

#include "app/core/SqlFailure.h"
#include "databases/core/NewDatabaseFile.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

namespace NumberDatabase {

QString entryText(const QString &before, int number, const QString &after)
{
    return before + QLatin1Char(' ') + QString::number(number) + QLatin1Char(' ') + after;
}

QStringList entries(int first, int last, const QString &before, const QString &after)
{
    QStringList list;
    if (last >= first)
        list.reserve(last - first + 1);
    // The counter is 64 bits wide: with `last` at 2147483647 an int would overflow on its way past
    // the end and the loop would not stop. From 3 to 5 it gives three entries; with `last` below
    // `first` it gives none.
    for (qint64 n = first; n <= last; ++n)
        list << entryText(before, int(n), after);
    return list;
}

namespace {

// Runs the statements inside the open transaction; false with the reason at the first failure.
Result writeNumberRows(QSqlDatabase &db, const QStringList &texts, const std::function<bool(int)> &progress,
                       const QString &path, QString *error)
{
    QSqlQuery query(db);
    const char *const schema[] = {
        "DROP TABLE IF EXISTS main;",
        "CREATE TABLE main(ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT,column2 TEXT,column3 TEXT, "
        "column4 TEXT, column5 TEXT, filename TEXT, bilder BLOB);",
        "INSERT INTO main(column1,column2,column3,column4,column5,filename,bilder) VALUES ('', '', '', '', '', '', '');",
    };
    // The order counts: the blank row goes in first and takes ID 1, so the text at index 0 gets ID
    // 2.
    for (const char *statement : schema) {
        if (!query.exec(QLatin1String(statement))) {
            *error = SqlFailure::reasonText(query.lastError(), path);
            return Result::Failed;
        }
    }
    if (!query.prepare(QStringLiteral("INSERT INTO main (column1) VALUES (?)"))) {
        *error = SqlFailure::reasonText(query.lastError(), path);
        return Result::Failed;
    }
    for (int i = 0; i < texts.size(); ++i) {
        // `i` texts are stored at this point, the information row not counted. 2500 texts are
        // reported as 0, 1000 and 2000 here and as 2500 after the loop.
        if (progress && i % 1000 == 0 && !progress(i))
            return Result::Cancelled;
        query.bindValue(0, texts.at(i));
        if (!query.exec()) {
            *error = SqlFailure::reasonText(query.lastError(), path);
            return Result::Failed;
        }
    }
    // The last chance to cancel, with every row written but nothing committed.
    if (progress && !progress(int(texts.size())))
        return Result::Cancelled;
    return Result::Written;
}

} // namespace

Result write(const QString &path, const QStringList &texts, const std::function<bool(int)> &progress, QString *error)
{
    QString reason;
    Result result = Result::Written;
    NewDatabaseFile file(path, QStringLiteral("EditorNumbers_") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!file.open()) {
        reason = file.reason();
        result = Result::OpenFailed;
    } else {
        {
            // The handle lives in a block of its own, so it is gone before file.commit() below;
            // the query is gone even earlier, when writeNumberRows() returns.
            QSqlDatabase db = file.database();
            if (!db.transaction()) {
                reason = SqlFailure::reasonText(db.lastError(), path);
                result = Result::Failed;
            } else {
                result = writeNumberRows(db, texts, progress, path, &reason);
                if (result == Result::Written && !db.commit()) {
                    reason = SqlFailure::reasonText(db.lastError(), path);
                    result = Result::Failed;
                }
                // Reached by a failed statement, a cancel and a refused commit alike.
                if (result != Result::Written)
                    db.rollback();
            }
        }
        if (result == Result::Written && !file.commit(NewDatabaseFile::Existing::Replace)) {
            reason = file.reason();
            result = Result::Failed;
        }
    }
    // Written on success too, and then empty; a cancel also leaves it empty, so callers tell the
    // cases apart by the result.
    if (error)
        *error = reason;
    return result;
}

} // namespace NumberDatabase
