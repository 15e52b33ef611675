#include "editor/core/SpreadsheetImport.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace SpreadsheetImport {

namespace {

// Columns A to G: the five texts, the picture name and the picture.
constexpr int kImportColumns = 7;
// Only the first failing rows are logged one by one; the summary counts them all.
constexpr int kLoggedFailures = 10;

} // namespace

Outcome importSheet(XlsxReader &sheet, QSqlDatabase &db, const XlsxReader::Progress &progress)
{
    Outcome outcome;
    db.transaction();
    QSqlQuery insert(db);
    {
        // Without the table every row would fail and an empty import would pass for a good one.
        QSqlQuery query(db);
        query.exec(QStringLiteral("DROP TABLE IF EXISTS main;"));
        if (!query.exec(QStringLiteral("CREATE TABLE main(ID INTEGER PRIMARY KEY AUTOINCREMENT,column1 TEXT,"
                                       "column2 TEXT,column3 TEXT,column4 TEXT,column5 TEXT,filename TEXT,bilder BLOB);"))
            || !insert.prepare(QStringLiteral("INSERT INTO main (column1, column2, column3, column4, column5, "
                                              "filename, bilder) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
            outcome.error = query.lastError().isValid() ? query.lastError().text() : insert.lastError().text();
            query.finish();
            insert.finish();
            db.rollback();
            return outcome;
        }
    }

    const auto store = [&](int row, const QStringList &texts) {
        for (int i = 0; i < kImportColumns; ++i)
            insert.bindValue(i, texts.value(i).isNull() ? QStringLiteral("") : texts.value(i));
        if (insert.exec()) {
            ++outcome.inserted;
        } else if (++outcome.failed <= kLoggedFailures) {
            qDebug() << "SQL Insert Error" << insert.lastError().text() << "in row" << row;
        }
    };

    int next = 1;  // the next row number
    int emptyRows = 0;
    const auto takeRow = [&](int row, const QStringList &cells) {
        if (next == 1 && row > 1) {
            // Row 1 is the information row (ID 1) even without any text: skipping it would make
            // the first entry the hidden information row.
            store(1, QStringList(kImportColumns, QString()));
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
            store(row, texts);
            emptyRows = 0;
        } else {
            ++emptyRows;
        }
        return emptyRows < 10;
    };

    const bool read = sheet.readRows(kImportColumns, takeRow, progress);
    if (read && next == 1)
        store(1, QStringList(kImportColumns, QString()));  // a sheet without rows still gets its information row
    insert.finish();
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
    if (!outcome.committed)
        outcome.error = db.lastError().text();
    qDebug() << "Excel import:" << outcome.inserted << "rows stored," << outcome.failed << "failed,"
             << (outcome.committed ? QStringLiteral("committed") : QStringLiteral("commit failed: ") + outcome.error);
    return outcome;
}

} // namespace SpreadsheetImport
