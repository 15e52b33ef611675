// The follow-up window's print: a choice of components, then a preview of the client picture,
// a heading, the ticked results as tables that break across pages, and the charts.
#include "analysis/TestWiederholung.h"

#include "analysis/core/FollowUpDocument.h"
#include "app/PrintPreviewSize.h"
#include "app/Prompt.h"
#include "app/core/Clock.h"
#include "documents/PdfExport.h"
#include "ui_TestWiederholung.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both values are device pixels, like every coordinate in this print, so their size on paper
// depends on the resolution: at 600 dpi the margin is a sixth of an inch and the gap a quarter.
constexpr int kFollowUpPrintMargin = 100;
constexpr int kFollowUpPrintGap = 150;

// The helpers take any QPaintDevice, so the cast decides at run time whether there are pages at
// all. For a device without pages, such as an image, the call does nothing.
void followUpNewPage(QPaintDevice *device)
{
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(device))
        paged->newPage();
}

// Page width and height in device pixels.
QSize followUpPageSize(QPaintDevice *device)
{
    // QPrinter has to be asked first, because it is a QPagedPaintDevice too and the second branch
    // would otherwise catch it.
    if (auto *printer = dynamic_cast<QPrinter *>(device)) {
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        return QSize(int(page.width()), int(page.height()));
    }
    if (auto *paged = dynamic_cast<QPagedPaintDevice *>(device)) {
        // The paint rectangle leaves out the page layout's own margins; kFollowUpPrintMargin is
        // then applied inside it.
        const QRect page = paged->pageLayout().paintRectPixels(device->logicalDpiX());
        return page.size();
    }
    return QSize(device->width(), device->height());
}

} // namespace

// The values are matched to the struct's members by position. All are flags, so a changed order in
// either place would still compile and swap the choices.
TestWiederholung::PrintComponents TestWiederholung::printComponents() const
{
    return {printClientPicture, printResultsTable, printDatabaseNames, printLineChart, printPieChart};
}

void TestWiederholung::setPrintComponents(const PrintComponents &components)
{
    printClientPicture = components.clientPicture;
    printResultsTable = components.resultsTable;
    printDatabaseNames = components.databaseNames;
    printLineChart = components.lineChart;
    printPieChart = components.pieChart;
}

// Asks for the components, keeps the answer in the print fields, and opens a modal preview that
// has renderToPrinter paint the pages. The fields must be set before the preview opens, because
// renderToPrinter reads them and takes no choice as an argument.
void TestWiederholung::printContent()
{
    // At least one ticked result is required even if the user would then choose only the picture
    // or a chart.
    if (checkedResultNames().isEmpty()) {
        Prompt::information(this, QStringLiteral("Hinweis"),
                            QStringLiteral("Bitte setzen Sie mindestens ein Häkchen, um ein Ergebnis auszuwählen."),
                            QMessageBox::Ok);
        return;
    }

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("printComponentsDialog"));
    dialog.setWindowTitle(tr("Druck-Komponenten"));
    dialog.setMinimumWidth(400);
    auto *layout = new QVBoxLayout(&dialog);
    auto *question = new QLabel(QStringLiteral("Welche Komponenten sollen gedruckt werden?"), &dialog);
    question->setWordWrap(true);
    layout->addWidget(question);
    // Each box starts with the current choice and belongs to the dialog, which lives on the stack
    // and deletes it on leaving the function. The pointers are therefore valid only within this
    // call.
    const auto box = [&dialog, layout](const QString &text, bool checked) {
        auto *check = new QCheckBox(text, &dialog);
        check->setChecked(checked);
        layout->addWidget(check);
        return check;
    };
    QCheckBox *picture = box(tr("Klientenbild"), printClientPicture);
    QCheckBox *results = box(tr("Resultate-Tabelle"), printResultsTable);
    QCheckBox *databases = box(tr("Datenbank-Namen in Tabelle"), printDatabaseNames);
    QCheckBox *line = box(tr("Liniendiagramm"), printLineChart);
    QCheckBox *pie = box(tr("Kreisdiagramm"), printPieChart);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The fields change only after OK, so a cancelled dialog leaves the earlier choice as it was.
    // They also fill the boxes the next time the dialog opens.
    printClientPicture = picture->isChecked();
    printResultsTable = results->isChecked();
    printDatabaseNames = databases->isChecked();
    printLineChart = line->isChecked();
    printPieChart = pie->isChecked();

    // The preview keeps a pointer to this local printer. That holds because exec() blocks and the
    // preview is deleted before the printer goes out of scope.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    auto *preview = new QPrintPreviewDialog(&printer, this);
    preview->setWindowTitle(QStringLiteral("Druckvorschau"));
    preview->resize(1000, 800);
    preview->setMinimumSize(1000, 800);
    fitPrintPreviewToToolBar(preview);
    // The preview asks for painting again whenever it needs new pages, for instance after a change
    // of paper orientation, so the slot has to produce the complete document each time and keep no
    // position between calls.
    connect(preview, &QPrintPreviewDialog::paintRequested, this, &TestWiederholung::renderToPrinter);
    // The timer fires inside the event loop of exec() below. With the preview as its context
    // object, the callback is dropped if the preview is closed and deleted within the half second.
    QTimer::singleShot(500, preview, [preview] {
        for (QToolBar *bar : preview->findChildren<QToolBar *>()) {
            for (QComboBox *combo : bar->findChildren<QComboBox *>()) {
                // Empty combo boxes are passed over. The first one with entries is used, and the
                // return there ends both loops.
                if (combo->count() < 1)
                    continue;
                combo->setCurrentIndex(combo->findText(QStringLiteral("100%"), Qt::MatchExactly));
                qDebug() << "Zoom auf 100% gesetzt!";
                return;
            }
        }
    });
    preview->exec();
    delete preview;
}

// Paints the chosen components from top to bottom. The local y is the next free vertical position;
// the helpers take it by reference and move it on, or set it back to the margin when they start a
// page.
void TestWiederholung::renderToPrinter(QPrinter *printer)
{
    // The preview's print into a PDF file goes through the checked write: the pages are painted
    // into a temporary file (this slot once more), which replaces the file only whole.
    if (printer && PdfExport::writesFile(*printer)) {
        PdfExport::printOrTell(this, printer, [this](QPrinter *pdf) { renderToPrinter(pdf); });
        return;
    }
    QPainter painter(printer);
    // The painter does not become active if the printer cannot start its output, and nothing may
    // be drawn then.
    if (!painter.isActive()) {
        qDebug() << "QPainter nicht aktiv!";
        return;
    }
    const QSize page = followUpPageSize(printer);
    const int pageWidth = page.width();
    const int pageHeight = page.height();
    // The margin is taken off on both sides: a page 4800 pixels wide leaves 4600 for the content.
    const int contentWidth = pageWidth - 2 * kFollowUpPrintMargin;
    int y = kFollowUpPrintMargin;

    if (printClientPicture) {
        const QPixmap picture = getClientImage();
        if (!picture.isNull()) {
            // The picture is fitted into a sixth of the page in each direction with its
            // proportions kept. On a page of 4800 by 6600 the box is 800 by 1100, and a square
            // picture becomes 800 by 800.
            const QPixmap scaled =
                picture.scaled(pageWidth / 6, pageHeight / 6, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap(kFollowUpPrintMargin, kFollowUpPrintMargin, scaled);
            // The 250 covers the top margin of 100 and a gap of 150: a picture 800 high ends at
            // 900, and the heading starts at 1050.
            y = scaled.height() + 250;
            if (y > pageHeight - kFollowUpPrintMargin) {
                printer->newPage();
                y = kFollowUpPrintMargin;
            }
        }
    }

    QTextDocument heading;
    heading.setDefaultFont(QFont(QStringLiteral("Arial"), 13));
    // The name goes into HTML, so characters such as & and < have to be escaped or they would be
    // read as markup.
    const QString name = getClientName().toHtmlEscaped();
    // The numbers are turned into strings so that one arg() call with several strings can fill all
    // the places in a single pass. With chained calls, a client name containing "%3" would itself
    // be replaced.
    heading.setHtml(QStringLiteral("<html><body style='margin:0;font-family:Arial,sans-serif;'><h1 "
                                   "style='font-size:%1pt;font-weight:bold;margin:0 0 12px 0;'>Folgetest: %2</h1><h2 "
                                   "style='font-size:%3pt;font-weight:normal;margin:0;'>Datum: %4</h2></body></html>")
                        .arg(QString::number(16), name, QString::number(13),
                             Clock::today().toString(QStringLiteral("dd.MM.yyyy"))));
    drawDocument(&heading, &painter, printer, y, pageHeight, contentWidth, kFollowUpPrintMargin);

    if (printResultsTable)
        drawResultsTable(&painter, printer, y, pageHeight, contentWidth, kFollowUpPrintMargin);

    if (printLineChart && lineChartView) {
        const QPixmap chart = renderChart(lineChartView, contentWidth);
        if (!chart.isNull()) {
            // A chart is not split between pages. With a page height of 6600 and y at 4000, a
            // chart 2700 high would end at 6700, beyond the limit of 6500, so it starts at the top
            // of a new page.
            if (y + chart.height() > pageHeight - kFollowUpPrintMargin) {
                printer->newPage();
                y = kFollowUpPrintMargin;
            }
            painter.drawPixmap(kFollowUpPrintMargin, y, chart);
            y += chart.height() + kFollowUpPrintGap;
        }
    }
    // Works like the line chart, but y is not moved on afterwards because nothing is drawn below
    // this chart.
    if (printPieChart && pieChartView) {
        const QPixmap chart = renderChart(pieChartView, contentWidth);
        if (!chart.isNull()) {
            if (y + chart.height() > pageHeight - kFollowUpPrintMargin) {
                printer->newPage();
                y = kFollowUpPrintMargin;
            }
            painter.drawPixmap(kFollowUpPrintMargin, y, chart);
        }
    }
    painter.end();
}

// Draws a document as one block where it fits. One taller than an empty page is handed to
// drawDocumentAcrossPages, one that only misses the room left moves to a new page, and one without
// height just adds the gap. On return y is where the next block may start, already on a new page
// if the old one is used up.
void TestWiederholung::drawDocument(QTextDocument *document, QPainter *painter, QPaintDevice *device, int &y,
                                    int pageHeight, int width, int margin)
{
    // The device has to be set before measuring: point sizes are turned into pixels by its
    // resolution. Measured for the screen, the text would come out far too small on a
    // high-resolution printer.
    document->documentLayout()->setPaintDevice(device);
    document->setTextWidth(width);
    // Rounding up keeps a last partial pixel row from being lost in the fit tests below.
    const int height = int(std::ceil(document->size().height()));
    if (height <= 0) {
        y += kFollowUpPrintGap;
        if (y > pageHeight - 100) {
            followUpNewPage(device);
            y = margin;
        }
        return;
    }
    // This is the room on an empty page: with a height of 6600 and a margin of 100, anything above
    // 6400 has to be split.
    if (height > pageHeight - margin - 100) {
        drawDocumentAcrossPages(document, painter, device, y, pageHeight, width, margin);
        return;
    }
    if (height > pageHeight - y - 100) {
        followUpNewPage(device);
        y = margin;
    }
    // Saving and restoring confines the shift to this document; otherwise everything drawn later
    // would be moved as well.
    painter->save();
    painter->translate(margin, y);
    document->drawContents(painter);
    painter->restore();
    y += height + kFollowUpPrintGap;
    if (y > pageHeight - 100) {
        followUpNewPage(device);
        y = margin;
    }
}

// Shows a tall document through a window that moves down it. Each pass draws the whole document
// again, shifted up by what is already printed and clipped to the current slice, so a cut can fall
// at any height, even within a line of text.
void TestWiederholung::drawDocumentAcrossPages(QTextDocument *document, QPainter *painter, QPaintDevice *device,
                                               int &y, int pageHeight, int width, int margin)
{
    document->documentLayout()->setPaintDevice(device);
    document->setTextWidth(width);
    const double height = document->size().height();
    double drawn = 0;
    if (height <= 0.5) {
        y += kFollowUpPrintGap;
        if (y > pageHeight - 100) {
            followUpNewPage(device);
            y = margin;
        }
        return;
    }
    // Slices are whole pixels but the height may be a fraction, so a rest of half a pixel or less
    // counts as done and does not open another page.
    while (height - 0.5 > drawn) {
        // Guarantees at least 20 pixels of room below. With no room or a negative one the slice
        // would not move forward and the loop would not end.
        if (pageHeight - y < 120) {
            followUpNewPage(device);
            y = margin;
        }
        const int room = pageHeight - y - 100;
        // For a height of 15000.4 on pages of 6600, starting at y = 100, the room is 6400 and the
        // slices are 6400, 6400 and 2201.
        const int slice = std::min(room, int(std::ceil(height - drawn)));
        painter->save();
        painter->translate(margin, y);
        // The clip must be set between the two shifts: it then stays fixed on the page while the
        // content moves up beneath it.
        painter->setClipRect(QRectF(0, 0, width, slice));
        painter->translate(0, -drawn);
        document->drawContents(painter);
        painter->restore();
        y += slice;
        drawn += slice;
        // A new page is opened only if something is left to draw, so the last slice leaves y
        // directly below itself.
        if (height - 0.5 > drawn) {
            followUpNewPage(device);
            y = margin;
        }
    }
    y += kFollowUpPrintGap;
    if (y > pageHeight - 100) {
        followUpNewPage(device);
        y = margin;
    }
}

// Splits the ticked rows into several complete tables, each with as many rows as fit in the room
// left, so every page repeats the column titles and no row is cut as long as it fits on a page by
// itself. If 25 of 40 rows fit, the first table takes 25 and the next pass starts with row 26.
void TestWiederholung::drawResultsTable(QPainter *painter, QPaintDevice *device, int &y, int pageHeight, int width,
                                        int margin)
{
    const QList<int> rows = checkedRowIndices();
    int next = 0;
    while (next < rows.size()) {
        // Leaves at least 80 pixels for the table after the 100 kept free at the bottom.
        if (pageHeight - y < 180) {
            followUpNewPage(device);
            y = margin;
        }
        const int available = pageHeight - y - 100;
        QList<int> taken;
        QString html;
        // Texts wrap, so the height of a row is not known beforehand. The table is therefore built
        // and measured again with each further row, until one more would be too tall.
        for (int i = next; i < rows.size(); ++i) {
            QList<int> trial = taken;
            trial << rows.at(i);
            const QString trialHtml = resultsTableHtml(width, trial, 12, 11);
            // The probe needs the same font, device and width as the table that is printed, or the
            // measured height would not hold for it.
            QTextDocument probe;
            probe.setDefaultFont(QFont(QStringLiteral("Arial"), 11));
            probe.documentLayout()->setPaintDevice(device);
            probe.setHtml(trialHtml);
            probe.setTextWidth(width);
            // The first row is accepted whatever its height. That way each pass uses at least one
            // row and the outer loop ends; drawDocument then moves or splits a row that is too
            // tall.
            if (!taken.isEmpty() && int(std::ceil(probe.size().height())) > available)
                break;
            taken = trial;
            html = trialHtml;
        }
        QTextDocument table;
        table.setDefaultFont(QFont(QStringLiteral("Arial"), 11));
        table.documentLayout()->setPaintDevice(device);
        table.setHtml(html);
        drawDocument(&table, painter, device, y, pageHeight, width, margin);
        next += int(taken.size());
    }
}

// Column 0 holds the check boxes and is never printed. With two tests the table has columns 0 to
// 4, which gives 1, 2, 3, 4, or 1, 3, 4 without the database names.
QList<int> TestWiederholung::printColumns() const
{
    QList<int> columns;
    for (int column = 1; column < ui->tableWidget->columnCount(); ++column) {
        if (column == 2 && !printDatabaseNames)
            continue;
        columns << column;
    }
    return columns;
}

QString TestWiederholung::resultsTableHtml(double width, const QList<int> &rows, int headerPointSize,
                                           int cellPointSize) const
{
    const QTableWidget *table = ui->tableWidget;
    const QList<int> columns = printColumns();
    const int n = int(columns.size());
    QString html = QStringLiteral(
                       "<html><head><style>body { margin: 0; font-family: Arial, sans-serif; }table { border-collapse: "
                       "collapse; width: %1px; table-layout: fixed; }th, td { border: 1px solid black; padding: 5px "
                       "8px; overflow: hidden; word-wrap: break-word; }th { background-color: #f0f0f0; font-size: "
                       "%2pt; font-weight: bold; }td { font-size: %3pt; }td.center { text-align: center; "
                       "}</style></head><body><table>")
                       .arg(int(width))
                       .arg(headerPointSize)
                       .arg(cellPointSize);
    html += QStringLiteral("<colgroup>");
    // All columns share the width equally: 4600 pixels over four columns give 1150 each. The test
    // for fewer than two also avoids dividing by zero when there is no column to print.
    const int columnWidth = n < 2 ? int(width) : int(width / n);
    for (int i = 0; i < n; ++i)
        html += QStringLiteral("<col width=\"%1px\"/>").arg(columnWidth);
    html += QStringLiteral("</colgroup><thead><tr>");
    for (int column : columns) {
        const QTableWidgetItem *header = table->horizontalHeaderItem(column);
        html += QStringLiteral("<th>") + (header ? header->text() : QString()) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead><tbody>");
    for (int row : rows) {
        html += QStringLiteral("<tr>");
        for (int column : columns) {
            // Qt returns null for a cell that was never given an item; it is printed as an empty
            // cell so that the columns stay aligned.
            const QTableWidgetItem *item = table->item(row, column);
            // Columns 1 and 2, the names, stay left-aligned; the test values from column 3 on are
            // centred.
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(column < 3 ? QString() : QStringLiteral(" class=\"center\""),
                             item ? item->text().toHtmlEscaped() : QString());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</tbody></table></body></html>");
    return html;
}

// Takes the picture from the window's own label, so the print shows what is on screen. A null
// pixmap makes renderToPrinter leave the picture out and start with the heading.
QPixmap TestWiederholung::getClientImage()
{
    if (analysisJson.isEmpty() || !FollowUpDocument::hasTarget(analysisJson))
        return QPixmap();
    return ui->label_clientPicture->pixmap();
}

QString TestWiederholung::getClientName()
{
    const QString name = FollowUpDocument::clientDisplayName(analysisJson);
    return name.isEmpty() ? QStringLiteral("Anonym") : name;
}

// Uses the same width as the content in renderToPrinter, the page less both margins; the height
// follows in proportion. A null pixmap comes back as null.
QPixmap TestWiederholung::scalePixmapToPrinterWidth(QPixmap pixmap, QPrinter *printer)
{
    if (pixmap.isNull())
        return QPixmap();
    const int width = followUpPageSize(printer).width() - 2 * kFollowUpPrintMargin;
    return pixmap.scaledToWidth(width, Qt::SmoothTransformation);
}
