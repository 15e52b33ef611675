#include "editor/core/NumberDatabase.h"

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
    for (qint64 n = first; n <= last; ++n)
        list << entryText(before, int(n), after);
    return list;
}

namespace {

// Runs the statements inside the open transaction; false with the reason at the first failure.
Result writeNumberRows(QSqlDatabase &db, const QStringList &texts, const std::function<bool(int)> &progress,
                       QString *error)
{
    QSqlQuery query(db);
    const char *const schema[] = {
        "DROP TABLE IF EXISTS main;",
        "CREATE TABLE main(ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT,column2 TEXT,column3 TEXT, "
        "column4 TEXT, column5 TEXT, filename TEXT, bilder BLOB);",
        "INSERT INTO main(column1,column2,column3,column4,column5,filename,bilder) VALUES ('', '', '', '', '', '', '');",
    };
    for (const char *statement : schema) {
        if (!query.exec(QLatin1String(statement))) {
            *error = query.lastError().text();
            return Result::Failed;
        }
    }
    if (!query.prepare(QStringLiteral("INSERT INTO main (column1) VALUES (?)"))) {
        *error = query.lastError().text();
        return Result::Failed;
    }
    for (int i = 0; i < texts.size(); ++i) {
        if (progress && i % 1000 == 0 && !progress(i))
            return Result::Cancelled;
        query.bindValue(0, texts.at(i));
        if (!query.exec()) {
            *error = query.lastError().text();
            return Result::Failed;
        }
    }
    if (progress && !progress(int(texts.size())))
        return Result::Cancelled;
    return Result::Written;
}

} // namespace

Result write(const QString &path, const QStringList &texts, const std::function<bool(int)> &progress, QString *error)
{
    QString reason;
    Result result = Result::Written;
    const QString connection = QStringLiteral("EditorNumbers_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open()) {
            reason = db.lastError().text();
            result = Result::OpenFailed;
        } else {
            if (!db.transaction()) {
                reason = db.lastError().text();
                result = Result::Failed;
            } else {
                result = writeNumberRows(db, texts, progress, &reason);
                if (result == Result::Written && !db.commit()) {
                    reason = db.lastError().text();
                    result = Result::Failed;
                }
                if (result != Result::Written)
                    db.rollback();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    if (error)
        *error = reason;
    return result;
}

} // namespace NumberDatabase
