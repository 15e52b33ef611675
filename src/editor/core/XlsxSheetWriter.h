#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QProcess;

// Writes one worksheet of text cells into a new .xlsx workbook with libxlsxwriter, row by row
// in constant memory (cells must come in row order; texts are stored as inline strings). The
// library writes the workbook by file name, so it goes to FileWriting's temporary file beside
// the target and replaces the target through FileWriting only when the library has closed it
// without an error: a cancelled or failed export leaves no partial file behind and an older
// file of that name whole.
//
// libxlsxwriter runs in a helper program (qivo-xlsxwriter) fed through a pipe: it packs the
// archive with the system's minizip, whose function names QuaZip's bundled copy (used by the
// backups and the reader) exports as well; in one process the library would call QuaZip's
// variants and crash. The cells go to the helper as they come, so memory stays constant; a
// cell the library refuses fails writeText() once the helper has said so, commit() at the
// latest.
class XlsxSheetWriter
{
public:
    XlsxSheetWriter(const QString &targetPath, const QString &sheetName);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    bool isOpen() const { return m_helper != nullptr; }
    // Writes the text into the cell (0-based row and column, rows in ascending order); an empty
    // text leaves the cell empty.
    bool writeText(int row, int column, const QString &text);
    // Finishes the workbook and moves it to the target path; errorString() tells why not.
    bool commit();
    // Drops the workbook; nothing is left on disk.
    void discard();

    QString errorString() const { return m_error; }

private:
    // What the helper said last: its word, the library's error, errno and the library's text.
    struct Report
    {
        QByteArray word;
        int error = 0;
        int systemError = 0;
        QString text;
    };

    // Hands the cells gathered so far to the helper; false when it has ended.
    bool send();
    // The helper's next report from its output so far; false while it is not complete.
    bool takeReport(Report *report);
    // Waits up to `waitMs` (-1: without end) for the helper's next report; false when the
    // helper ended or fell silent without one.
    bool awaitReport(Report *report, int waitMs);
    // Ends the helper; the file it may have made is removed.
    void stopHelper();
    // Why the helper failed (making the workbook, a cell or the archive), in German words.
    QString failureReason(const Report &report) const;
    void fail(const Report &report);

    QString m_target;
    QString m_temporary;
    QString m_error;
    std::unique_ptr<QProcess> m_helper;
    QByteArray m_pending;  // cells not yet handed to the helper
    QByteArray m_output;   // the helper's output not yet taken as a report
};
