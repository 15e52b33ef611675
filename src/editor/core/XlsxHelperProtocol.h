#pragma once

#include <cstdint>

// What XlsxSheetWriter and its helper program (qivo-xlsxwriter) say to each other over the
// helper's standard input and output. The helper links libxlsxwriter, whose zip code is the
// system's minizip; the program links QuaZip, which exports a changed copy of the same
// functions under the same names. In one process one of them would call the other's variant,
// so the workbook is written by the helper, which never loads QuaZip.
//
// To the helper, every number a 32-bit unsigned integer in the machine's byte order:
//   the path of the file to write and the sheet's name, each as its length and its UTF-8 bytes;
//   then one record per cell: its row, its column, the length and UTF-8 bytes of its text;
//   then kCommitRow: the workbook is finished and closed.
// Input that ends before kCommitRow drops the workbook: no file is written.
//
// From the helper, lines of text:
//   "ready" once the workbook and its sheet stand;
//   "failed <error> <errno>" when they could not be made (the helper then ends);
//   "refused <error> <errno>" for a cell the library refuses (the helper then ends);
//   "closed <error> <errno>" once the workbook is closed, <error> 0 when it was written whole.
// Each of the last three is followed by a line with the library's text for <error>.
namespace XlsxHelperProtocol {

inline constexpr std::uint32_t kCommitRow = 0xffffffffu;
// Limits of the input the helper reads: far above a real path, sheet name and cell (a cell
// holds at most 32,767 characters; the library refuses more).
inline constexpr std::uint32_t kMostNameBytes = 64 * 1024;
inline constexpr std::uint32_t kMostCellBytes = 16 * 1024 * 1024;

} // namespace XlsxHelperProtocol
