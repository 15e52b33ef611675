#pragma once

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;

// Writes one worksheet of text cells into a new .xlsx workbook with libxlsxwriter, row by row
// in constant memory (cells must come in row order; texts are stored as inline strings). The
// library writes the workbook by file name, so it goes to FileWriting's temporary file beside
// the target and replaces the target through FileWriting only when the library has closed it
// without an error: a cancelled or failed export leaves no partial file behind and an older
// file of that name whole.
//
// libxlsxwriter is loaded on first use with its own symbol scope: it packs the archive with the
// system's minizip, whose function names QuaZip's bundled copy (used by the backups) exports
// as well; linked normally, libxlsxwriter would call QuaZip's variants and crash.
class XlsxSheetWriter
{
public:
    XlsxSheetWriter(const QString &targetPath, const QString &sheetName);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    bool isOpen() const { return m_sheet != nullptr; }
    // Writes the text into the cell (0-based row and column, rows in ascending order); an empty
    // text leaves the cell empty.
    bool writeText(int row, int column, const QString &text);
    // Finishes the workbook and moves it to the target path; errorString() tells why not.
    bool commit();
    // Drops the workbook; nothing is left on disk.
    void discard();

    QString errorString() const { return m_error; }

private:
    // `systemError` (when given) receives errno as the library left it.
    void closeWorkbook(bool *ok, int *systemError = nullptr);
    // Why the library failed (writing a cell or the zip archive), in German words.
    QString failureReason(int error, int systemError) const;

    QString m_target;
    QString m_temporary;
    QString m_error;
    int m_closeError = 0;  // the library's error of a failed close
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
};
