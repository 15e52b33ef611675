#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class XlsxReader;

// The import of a worksheet into the table main of a new remedy database.
namespace SpreadsheetImport {

// The seven texts (columns A to G, trimmed) of a worksheet row.
QStringList rowTexts(const XlsxReader &sheet, int row);

struct Outcome
{
    bool committed = false;
    int inserted = 0;
    QString error;  // the database's error text when the commit failed
};

// Creates the table main anew and fills it from the selected sheet in one transaction: row 1
// of the sheet is always the information row (ID 1), empty or not, and every later row with at
// least one text becomes an entry;
// the rows end after ten empty rows in a row. A failing row is logged and left out; when the
// table cannot be created or the commit fails, nothing is committed.
Outcome importSheet(const XlsxReader &sheet, QSqlDatabase &db);

} // namespace SpreadsheetImport
