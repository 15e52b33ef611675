#include "editor/core/XlsxSheetWriter.h"

#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>

#include <xlsxwriter.h>

#include <dlfcn.h>


namespace {

// The few functions of libxlsxwriter the writer needs, from a privately loaded copy.
struct XlsxWriterLibrary
{
    lxw_workbook *(*workbookNewOpt)(const char *, lxw_workbook_options *) = nullptr;
    lxw_worksheet *(*addWorksheet)(lxw_workbook *, const char *) = nullptr;
    lxw_error (*writeString)(lxw_worksheet *, lxw_row_t, lxw_col_t, const char *, lxw_format *) = nullptr;
    lxw_error (*close)(lxw_workbook *) = nullptr;
    char *(*errorText)(lxw_error) = nullptr;
    QString loadError;

    bool loaded() const { return workbookNewOpt && addWorksheet && writeString && close && errorText; }
};

template<typename Function>
void resolveXlsxFunction(void *handle, const char *name, Function *function)
{
    *function = reinterpret_cast<Function>(dlsym(handle, name));
}

const XlsxWriterLibrary &xlsxWriterLibrary()
{
    static const XlsxWriterLibrary library = [] {
        XlsxWriterLibrary lib;
        // RTLD_DEEPBIND: the library and its own dependencies (minizip) come before the
        // program's symbols, so QuaZip's zip functions stay out of its way.
        void *handle = dlopen(QIVO_XLSXWRITER_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle) {
            lib.loadError = QString::fromLocal8Bit(dlerror());
            return lib;
        }
        resolveXlsxFunction(handle, "workbook_new_opt", &lib.workbookNewOpt);
        resolveXlsxFunction(handle, "workbook_add_worksheet", &lib.addWorksheet);
        resolveXlsxFunction(handle, "worksheet_write_string", &lib.writeString);
        resolveXlsxFunction(handle, "workbook_close", &lib.close);
        resolveXlsxFunction(handle, "lxw_strerror", &lib.errorText);
        if (!lib.loaded())
            lib.loadError = QStringLiteral("%1 lacks a function the export needs").arg(QLatin1String(QIVO_XLSXWRITER_LIBRARY));
        return lib;
    }();
    return library;
}

QString xlsxErrorText(lxw_error error)
{
    return QString::fromUtf8(xlsxWriterLibrary().errorText(error));
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString &targetPath, const QString &sheetName)
    : m_target(targetPath)
    , m_temporary(FileWriting::temporaryPathFor(targetPath))  // the library writes the file itself
{
    const XlsxWriterLibrary &library = xlsxWriterLibrary();
    if (!library.loaded()) {
        m_error = library.loadError;
        return;
    }
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_workbook = library.workbookNewOpt(QFile::encodeName(m_temporary).constData(), &options);
    if (m_workbook)
        m_sheet = library.addWorksheet(m_workbook, sheetName.toUtf8().constData());
    if (!m_sheet) {
        m_error = FileWriting::failureText(
            m_target, QCoreApplication::translate("FileWriting", "die Arbeitsmappe ließ sich nicht anlegen"));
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
    errno = 0;
    const lxw_error error = xlsxWriterLibrary().writeString(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                                            text.toUtf8().constData(), nullptr);
    if (error != LXW_NO_ERROR) {
        m_error = FileWriting::failureText(m_target, failureReason(error, errno));
        return false;
    }
    return true;
}

void XlsxSheetWriter::closeWorkbook(bool *ok, int *systemError)
{
    *ok = false;
    if (!m_workbook)
        return;
    errno = 0;
    const lxw_error error = xlsxWriterLibrary().close(m_workbook);
    if (systemError)
        *systemError = errno;
    m_workbook = nullptr;
    m_sheet = nullptr;
    *ok = error == LXW_NO_ERROR;
    if (!*ok)
        m_closeError = int(error);
}

QString XlsxSheetWriter::failureReason(int error, int systemError) const
{
    // The library names its step ("ZIP_ERRNO"), not the cause: the folder is asked why it
    // refuses bytes now (a full disk, a size limit), else the system's reason is used.
    const QString refusal = FileWriting::refusalReason(m_target, 64 * 1024);
    if (!refusal.isEmpty())
        return refusal;
    if (systemError != 0)
        return FileWriting::reasonText(systemError);
    return QCoreApplication::translate("FileWriting", "die Excel-Datei ließ sich nicht fertigstellen (%1)")
        .arg(xlsxErrorText(lxw_error(error)));
}

bool XlsxSheetWriter::commit()
{
    if (!m_workbook)
        return false;
    bool closed = false;
    int systemError = 0;
    closeWorkbook(&closed, &systemError);
    if (!closed) {
        m_error = FileWriting::failureText(m_target, failureReason(m_closeError, systemError));
        QFile::remove(m_temporary);
        m_temporary.clear();
        return false;
    }
    // Replaces the target only with the complete workbook; on failure the temporary file is gone.
    m_error = FileWriting::commitTemporary(m_temporary, m_target);
    m_temporary.clear();
    return m_error.isEmpty();
}

void XlsxSheetWriter::discard()
{
    bool ignored = false;
    closeWorkbook(&ignored);
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
    m_temporary.clear();
}
