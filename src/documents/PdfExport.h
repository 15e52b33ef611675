#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// Printing into a PDF file through the program's checked write routine. Qt's PDF engine writes
// its file in place and reports nothing when the disk is full; here the pages go to a temporary
// file beside the target, which replaces the target only when the PDF is whole
// (FileWriting::commitTemporary). A printer that prints on paper or into a preview is simply
// painted on.
namespace PdfExport {

// Whether the printer writes a PDF file (PDF output with a file name, not a preview).
bool writesFile(const QPrinter &printer);

// Paints the pages with `render`. Returns empty on success, else the German failure text;
// the target then keeps its old bytes and no temporary file is left.
QString print(QPrinter *printer, const std::function<void(QPrinter *)> &render);

// The same; a failure is shown in a box (parent `parent`). True on success.
bool printOrTell(QWidget *parent, QPrinter *printer, const std::function<void(QPrinter *)> &render);

} // namespace PdfExport
