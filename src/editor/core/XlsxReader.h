#pragma once

#include "editor/core/XlsxPartDevice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A small reader of .xlsx workbooks: the sheet names, and the rows of one sheet as texts.
// Shared and inline strings are read as they are, numbers and booleans as their text form
// ("42", "3.5", "true"); formulas give their stored result. Anything that does not parse gives
// no sheet or no rows, never a crash.
//
// Every part is read as a stream from the archive, so a sheet is never held in memory: the
// used range of a sheet comes from one pass over it, its rows from another. Hostile workbooks
// are refused (failure() == Failure::Refused) by the limits below: a part that inflates past
// them, shared strings that would take more memory than their budget, and a sheet with more
// rows than a worksheet can hold.
class XlsxReader
{
public:
    // Far above any real remedy database: a sheet part of 4 GiB, the shared strings part of
    // 1 GiB, a compression ratio of 100 once a part passes 10 MiB, and the 1,048,576 rows a
    // worksheet can hold at most. The shared strings are kept in memory, as UTF-8 with 12 bytes
    // of bookkeeping each, within a budget of 256 MiB (3,000,000 strings of 60 letters take
    // about 200 MiB).
    static constexpr qint64 kMaxPartBytes = qint64(4) * 1024 * 1024 * 1024;
    static constexpr qint64 kMaxSharedStringsBytes = qint64(1024) * 1024 * 1024;
    static constexpr qint64 kMaxSharedStringsMemory = qint64(256) * 1024 * 1024;
    static constexpr qint64 kRatioFreeBytes = qint64(10) * 1024 * 1024;
    static constexpr qint64 kMaxRatio = 100;
    static constexpr int kMaxRows = 1048576;

    enum class Failure { None, Unreadable, Refused, Cancelled };

    // Told the inflated bytes of the part read so far (the shared strings in load(), the sheet
    // otherwise) and the part's size now and then, first before anything is read (a size of 0
    // when it is not known yet); returning false cancels the reading.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // Told each row of the sheet with at least one cell, in the file's order (ascending row
    // numbers), with the texts of columns 1 to `columns` (empty where there is no cell);
    // returning false ends the reading.
    using RowHandler = std::function<bool(int row, const QStringList &texts)>;

    // Opens the workbook and reads its sheet list and shared strings; false when the file is
    // not a readable workbook, is refused or the progress cancelled (see failure() and
    // errorString()).
    bool load(const QString &path, const Progress &progress = {});
    QString errorString() const { return m_error; }
    Failure failure() const { return m_failure; }

    QStringList sheetNames() const;
    int sharedStringCount() const { return int(m_stringRefs.size()); }
    // The shared string `index`; empty when there is none.
    QString sharedString(int index) const;
    // The memory the shared strings hold, as counted against kMaxSharedStringsMemory.
    qint64 sharedStringsMemory() const { return m_stringMemory; }
    // Selects the named sheet and finds its used range in one pass; false when there is no
    // such sheet, it does not parse, it is refused or the progress cancelled.
    bool selectSheet(const QString &name, const Progress &progress = {});

    // The used range of the selected sheet, 1-based; all 0 when it has no cells.
    int firstRow() const { return m_firstRow; }
    int lastRow() const { return m_lastRow; }
    int firstColumn() const { return m_firstColumn; }
    int lastColumn() const { return m_lastColumn; }

    // Reads the rows of the selected sheet again, one by one. False when the sheet does not
    // parse, is refused, or the progress cancelled (failure() tells); a handler that ends the
    // reading does not count as a failure.
    bool readRows(int columns, const RowHandler &handler, const Progress &progress = {});

private:
    struct Sheet
    {
        QString name;
        QString entry;  // path of the sheet's part in the archive
    };

    // Where one shared string lies in m_stringChunks.
    struct StringRef
    {
        quint32 chunk = 0;
        quint32 offset = 0;
        quint32 size = 0;
    };

    bool openPart(XlsxPartDevice &part, bool required);
    bool readSharedStrings(const QString &entry, const Progress &progress);
    bool keepSharedString(const QString &text);
    void clearSharedStrings();
    bool streamSheet(int columns, const RowHandler &handler, const Progress &progress);
    bool fail(Failure failure, const QString &error);
    void clearRange();

    QString m_path;
    QString m_error;
    Failure m_failure = Failure::None;
    QList<Sheet> m_sheets;
    // The shared strings as UTF-8, packed into chunks that are never moved once filled.
    QList<QByteArray> m_stringChunks;
    QList<StringRef> m_stringRefs;
    qint64 m_stringMemory = 0;
    int m_selected = -1;
    int m_firstRow = 0;
    int m_lastRow = 0;
    int m_firstColumn = 0;
    int m_lastColumn = 0;
};
