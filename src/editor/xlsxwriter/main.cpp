// qivo-xlsxwriter: writes one worksheet of text cells with libxlsxwriter for XlsxSheetWriter,
// which feeds it through a pipe (see XlsxHelperProtocol.h). It links neither Qt nor QuaZip, so
// the library's zip calls reach the system's minizip.
#include "editor/core/XlsxHelperProtocol.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

using XlsxHelperProtocol::kCommitRow;

bool readNumber(std::uint32_t *value)
{
    return std::fread(value, sizeof *value, 1, stdin) == 1;
}

bool readText(std::string *text, std::uint32_t most)
{
    std::uint32_t size = 0;
    if (!readNumber(&size) || size > most)
        return false;
    text->resize(size);
    return size == 0 || std::fread(text->data(), 1, size, stdin) == size;
}

void report(const char *what, lxw_error error, int systemError)
{
    std::printf("%s %d %d\n%s\n", what, int(error), systemError, lxw_strerror(error));
    std::fflush(stdout);
}

// Exit codes: 0 written, 1 the library failed (reported), 2 the input broke off or was bad.
constexpr int kWritten = 0;
constexpr int kLibraryFailed = 1;
constexpr int kInputBroken = 2;

} // namespace

int main()
{
    std::string path;
    std::string sheetName;
    if (!readText(&path, XlsxHelperProtocol::kMostNameBytes)
        || !readText(&sheetName, XlsxHelperProtocol::kMostNameBytes))
        return kInputBroken;

    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;  // rows go to a temporary file as they are complete
    errno = 0;
    lxw_workbook *workbook = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet *sheet = workbook ? workbook_add_worksheet(workbook, sheetName.c_str()) : nullptr;
    if (!sheet) {
        report("failed", workbook ? LXW_ERROR_PARAMETER_VALIDATION : LXW_ERROR_MEMORY_MALLOC_FAILED, errno);
        lxw_workbook_free(workbook);
        return kLibraryFailed;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    std::string text;
    for (;;) {
        std::uint32_t row = 0;
        std::uint32_t column = 0;
        if (!readNumber(&row)) {
            // Dropped: the library makes the file only when it is closed, so none is left.
            lxw_workbook_free(workbook);
            return kInputBroken;
        }
        if (row == kCommitRow)
            break;
        if (!readNumber(&column) || !readText(&text, XlsxHelperProtocol::kMostCellBytes)) {
            lxw_workbook_free(workbook);
            return kInputBroken;
        }
        errno = 0;
        const lxw_error error = column >= LXW_COL_MAX
                                    ? LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                                    : worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.c_str(), nullptr);
        if (error != LXW_NO_ERROR) {
            report("refused", error, errno);
            lxw_workbook_free(workbook);
            return kLibraryFailed;
        }
    }
    errno = 0;
    const lxw_error error = workbook_close(workbook);  // frees the workbook
    report("closed", error, error == LXW_NO_ERROR ? 0 : errno);
    return error == LXW_NO_ERROR ? kWritten : kLibraryFailed;
}
