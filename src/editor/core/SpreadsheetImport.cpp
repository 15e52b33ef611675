#include "editor/core/SpreadsheetImport.h"

#include "app/core/SqlFailure.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace SpreadsheetImport {

namespace {

// Columns A to G: the five texts, the picture name and the picture.
constexpr int kImportColumns = 7;

} // namespace

Outcome importSheet(XlsxReader &sheet, QSqlDatabase &db, const XlsxReader::Progress &progress)
{
    Outcome outcome;
    if (!db.transaction()) {
        outcome.error = SqlFailure::reasonText(db.lastError(), db);
        return outcome;
    }
    QSqlQuery insert(db);
    {
        // Without the table every row would fail and an empty import would pass for a good one.
        QSqlQuery query(db);
        query.exec(QStringLiteral("DROP TABLE IF EXISTS main;"));
        if (!query.exec(QStringLiteral("CREATE TABLE main(ID INTEGER PRIMARY KEY AUTOINCREMENT,column1 TEXT,"
                                       "column2 TEXT,column3 TEXT,column4 TEXT,column5 TEXT,filename TEXT,bilder BLOB);"))
            || !insert.prepare(QStringLiteral("INSERT INTO main (column1, column2, column3, column4, column5, "
                                              "filename, bilder) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
            outcome.error =
                SqlFailure::reasonText(query.lastError().isValid() ? query.lastError() : insert.lastError(), db);
            query.finish();
            insert.finish();
            db.rollback();
            return outcome;
        }
    }

    // A row the database refuses ends the import: a database with rows left out would pass for
    // the sheet.
    const auto store = [&](int row, const QStringList &texts) {
        for (int i = 0; i < kImportColumns; ++i)
            insert.bindValue(i, texts.value(i).isNull() ? QStringLiteral("") : texts.value(i));
        if (insert.exec()) {
            ++outcome.inserted;
            return true;
        }
        outcome.failedRow = row;
        outcome.error = SqlFailure::reasonText(insert.lastError(), db);
        qDebug() << "SQL Insert Error" << outcome.error << "in row" << row;
        return false;
    };

    int next = 1;  // the next row number
    int emptyRows = 0;
    const auto takeRow = [&](int row, const QStringList &cells) {
        if (next == 1 && row > 1) {
            // Row 1 is the information row (ID 1) even without any text: skipping it would make
            // the first entry the hidden information row.
            if (!store(1, QStringList(kImportColumns, QString())))
                return false;
            next = 2;
        }
        // Rows without cells are empty rows.
        emptyRows += row - next;
        if (emptyRows >= 10)
            return false;
        next = row + 1;
        QStringList texts;
        bool anyText = false;
        for (const QString &cell : cells) {
            texts << cell.trimmed();
            anyText = anyText || !texts.constLast().isEmpty();
        }
        if (anyText || row == 1) {
            if (!store(row, texts))
                return false;
            emptyRows = 0;
        } else {
            ++emptyRows;
        }
        return emptyRows < 10;
    };

    const bool read = sheet.readRows(kImportColumns, takeRow, progress);
    if (read && next == 1 && outcome.failedRow == 0)
        store(1, QStringList(kImportColumns, QString()));  // a sheet without rows still gets its information row
    insert.finish();
    if (outcome.failedRow > 0) {
        db.rollback();
        return outcome;
    }
    if (!read) {
        outcome.cancelled = sheet.failure() == XlsxReader::Failure::Cancelled;
        outcome.refused = sheet.failure() == XlsxReader::Failure::Refused;
        outcome.error = sheet.errorString();
        db.rollback();
        qDebug() << "Excel import stopped after" << outcome.inserted << "rows:"
                 << (outcome.cancelled ? QStringLiteral("cancelled") : outcome.error);
        return outcome;
    }
    outcome.committed = db.commit();
    if (!outcome.committed) {
        outcome.error = SqlFailure::reasonText(db.lastError(), db);
        db.rollback();
    }
    qDebug() << "Excel import:" << outcome.inserted << "rows stored,"
             << (outcome.committed ? QStringLiteral("committed") : QStringLiteral("commit failed: ") + outcome.error);
    return outcome;
}

} // namespace SpreadsheetImport
