#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A small reader of .xlsx workbooks: the sheet names, and the cells of one sheet as text.
// Shared and inline strings are read as they are, numbers and booleans as their text form
// ("42", "3.5", "true"); formulas give their stored result. The used range is the range of
// the cells that hold a value. Anything that does not parse gives no sheet or no cells,
// never a crash.
class XlsxReader
{
public:
    // Opens the workbook and reads its sheet list and shared strings; false when the file is
    // not a readable workbook (see errorString()).
    bool load(const QString &path);
    QString errorString() const { return m_error; }

    QStringList sheetNames() const;
    // Reads the cells of the named sheet; false when there is no such sheet or it does not parse.
    bool selectSheet(const QString &name);

    // The used range of the selected sheet, 1-based; all 0 when it has no cells.
    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_lastColumn; }

    // The text of the cell at row and column (1-based); empty when there is none.
    QString cellText(int row, int column) const;

private:
    struct Sheet
    {
        QString name;
        QString entry;  // path of the sheet's part in the archive
    };

    bool readEntry(const QString &entry, QByteArray *bytes) const;
    bool readSharedStrings(const QString &entry);
    bool readSheetCells(const QByteArray &xml);
    void clearCells();

    QString m_path;
    QString m_error;
    QList<Sheet> m_sheets;
    QStringList m_sharedStrings;
    QHash<qint64, QString> m_cells;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_firstColumn = 0;
    int m_lastColumn = 0;
};
