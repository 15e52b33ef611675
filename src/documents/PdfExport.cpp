#include "documents/PdfExport.h"

#include "app/Prompt.h"
#include "app/core/FileWriting.h"
#include "documents/core/PdfFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrinter>


namespace {

// The printer whose pages go to a temporary file right now: painting it again from inside
// the render (a paint handler that calls print itself) paints it directly.
thread_local const QPrinter *t_redirected = nullptr;

QString pdfTr(const char *text)
{
    return QCoreApplication::translate("PdfExport", text);
}

} // namespace

bool PdfExport::writesFile(const QPrinter &printer)
{
    if (&printer == t_redirected || printer.outputFormat() != QPrinter::PdfFormat
        || printer.outputFileName().isEmpty())
        return false;
    // A preview paints through an engine of its own, whatever the printer's output file.
    const QPaintEngine *engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Pdf;
}

QString PdfExport::print(QPrinter *printer, const std::function<void(QPrinter *)> &render)
{
    if (!printer)
        return QString();
    if (!writesFile(*printer)) {
        render(printer);
        return QString();
    }
    const QString target = printer->outputFileName();
    const QString temporary = FileWriting::temporaryPathFor(target);
    {
        // The engine says nothing when it cannot create its file; the reason is found here.
        QFile probe(temporary);
        if (!probe.open(QIODevice::WriteOnly))
            return FileWriting::failureText(target, probe.errorString());
    }
    printer->setOutputFileName(temporary);
    t_redirected = printer;
    render(printer);
    t_redirected = nullptr;
    printer->setOutputFileName(target);
    if (!PdfFile::isWhole(temporary)) {
        const qint64 written = QFileInfo(temporary).size();
        QFile::remove(temporary);
        // The engine does not tell why; the disk tells when asked for more than it took.
        const QString reason = FileWriting::refusalReason(target, written + 4096);
        return FileWriting::failureText(
            target, reason.isEmpty() ? pdfTr("die PDF-Datei wurde nicht vollständig geschrieben") : reason);
    }
    return FileWriting::commitTemporary(temporary, target);
}

bool PdfExport::printOrTell(QWidget *parent, QPrinter *printer, const std::function<void(QPrinter *)> &render)
{
    const QString failure = print(printer, render);
    if (failure.isEmpty())
        return true;
    qWarning().noquote() << "PDF nicht gespeichert:" << failure;
    PromptMessage box;
    box.parent = parent;
    box.icon = QMessageBox::Warning;
    box.title = pdfTr("PDF nicht gespeichert");
    box.textFormat = Qt::PlainText;
    box.text = pdfTr("Die PDF-Datei konnte nicht gespeichert werden.") + QStringLiteral("\n\n") + failure;
    Prompt::message(box);
    return false;
}
