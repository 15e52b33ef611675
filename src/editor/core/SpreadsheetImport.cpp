#include "editor/core/SpreadsheetImport.h"

#include "editor/core/XlsxReader.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace SpreadsheetImport {

QStringList rowTexts(const XlsxReader &sheet, int row)
{
    QStringList texts;
    for (int column = 1; column <= 7; ++column)
        texts << sheet.cellText(row, column).trimmed();
    return texts;
}

Outcome importSheet(const XlsxReader &sheet, QSqlDatabase &db)
{
    Outcome outcome;
    db.transaction();
    {
        // Without the table every row would fail and an empty import would pass for a good one.
        QSqlQuery query(db);
        query.exec(QStringLiteral("DROP TABLE IF EXISTS main;"));
        if (!query.exec(QStringLiteral("CREATE TABLE main(ID INTEGER PRIMARY KEY AUTOINCREMENT,column1 TEXT,"
                                       "column2 TEXT,column3 TEXT,column4 TEXT,column5 TEXT,filename TEXT,bilder BLOB);"))) {
            outcome.error = query.lastError().text();
            query.finish();
            db.rollback();
            return outcome;
        }
    }
    int emptyRows = 0;
    for (int row = 1; emptyRows < 10; ++row) {
        const QStringList texts = rowTexts(sheet, row);
        bool anyText = false;
        for (const QString &text : texts)
            anyText = anyText || !text.isEmpty();
        // Row 1 is the information row (ID 1) even without any text: skipping it would make the
        // first entry the hidden information row.
        if (anyText || row == 1) {
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO main (column1, column2, column3, column4, column5, filename, "
                                          "bilder) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const QString &text : texts)
                insert.addBindValue(text.isNull() ? QStringLiteral("") : text);
            if (insert.exec())
                ++outcome.inserted;
            else
                qDebug() << "SQL Insert Error" << insert.lastError().text() << "in row" << row;
            emptyRows = 0;
            qDebug() << "Row" << row << texts;
        } else {
            ++emptyRows;
        }
    }
    outcome.committed = db.commit();
    if (!outcome.committed)
        outcome.error = db.lastError().text();
    return outcome;
}

} // namespace SpreadsheetImport
