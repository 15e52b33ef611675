#pragma once

#include "editor/core/XlsxReader.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

// The import of a worksheet into the table main of a new remedy database.
namespace SpreadsheetImport {

struct Outcome
{
    bool committed = false;
    bool cancelled = false;
    bool refused = false;  // the sheet passed a limit of the reader (error tells which)
    int inserted = 0;
    int failedRow = 0;     // the sheet's row the database refused (0: none); nothing is committed then
    QString error;         // the reason when nothing was committed, in German words
};

// Creates the table main anew and fills it from the selected sheet in one transaction: row 1
// of the sheet is always the information row (ID 1), empty or not, and every later row with at
// least one text in columns A to G (trimmed) becomes an entry; the rows end after ten empty
// rows in a row. The reading reports to `progress`, which may cancel; when the table cannot be
// created, a row cannot be stored, the sheet cannot be read, the import is cancelled or the
// commit fails, everything is rolled back: an import is stored whole or not at all.
Outcome importSheet(XlsxReader &sheet, QSqlDatabase &db, const XlsxReader::Progress &progress = {});

} // namespace SpreadsheetImport
