#include "editor/core/XlsxSheetWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cstdio>

XlsxSheetWriter::XlsxSheetWriter(const QString &targetPath, const QString &sheetName)
    : m_target(targetPath)
{
    const QFileInfo target(targetPath);
    // Reserve a free name in the target folder; the workbook library writes the file itself.
    QTemporaryFile reserve(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        m_error = reserve.errorString();
        return;
    }
    m_temporary = reserve.fileName();
    reserve.close();
    // The library creates the file anew, with the permissions new files usually get.
    QFile::remove(m_temporary);

    m_workbook = workbook_new(QFile::encodeName(m_temporary).constData());
    if (m_workbook)
        m_sheet = workbook_add_worksheet(m_workbook, sheetName.toUtf8().constData());
    if (!m_sheet) {
        m_error = QStringLiteral("The workbook cannot be created.");
        bool ignored = false;
        closeWorkbook(&ignored);
        QFile::remove(m_temporary);
    }
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    discard();
}

bool XlsxSheetWriter::writeText(int row, int column, const QString &text)
{
    if (!m_sheet)
        return false;
    if (text.isEmpty())
        return true;
    const lxw_error error = worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                                   text.toUtf8().constData(), nullptr);
    if (error != LXW_NO_ERROR) {
        m_error = QString::fromUtf8(lxw_strerror(error));
        return false;
    }
    return true;
}

void XlsxSheetWriter::closeWorkbook(bool *ok)
{
    *ok = false;
    if (!m_workbook)
        return;
    const lxw_error error = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_sheet = nullptr;
    *ok = error == LXW_NO_ERROR;
    if (!*ok)
        m_error = QString::fromUtf8(lxw_strerror(error));
}

bool XlsxSheetWriter::commit()
{
    if (!m_workbook)
        return false;
    bool closed = false;
    closeWorkbook(&closed);
    if (closed && std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) == 0) {
        m_temporary.clear();
        return true;
    }
    if (closed)
        m_error = QStringLiteral("The workbook cannot be moved to %1.").arg(m_target);
    QFile::remove(m_temporary);
    m_temporary.clear();
    return false;
}

void XlsxSheetWriter::discard()
{
    bool ignored = false;
    closeWorkbook(&ignored);
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}
