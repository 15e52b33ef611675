#pragma once

#include <QString>

// Checks of a PDF file that a library wrote and could not report on.
namespace PdfFile {

// Whether the file is a whole PDF as Qt's PDF engine writes it: it begins with "%PDF-", ends
// with "startxref", the offset of its cross-reference table and "%%EOF", and that table lies at
// that offset. A file cut short (a full disk) or with a hole fails.
bool isWhole(const QString &path);

} // namespace PdfFile
