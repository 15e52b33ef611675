/*
 * Turns a PrintBuildInput into one paged rich-text document. build() runs the insert methods in
 * page order over a single cursor, so each one starts where the one before it stopped. Before an
 * entry goes in, block-wise paging may lay it out in a scratch document to learn its height and
 * then decide on a page break. Measuring and inserting share the same code and the same picture
 * cache, so the height found is that of the block really printed. The shared state is m_box, which
 * has to be set before pictures are made, m_imageCounter for resource names, and m_inEditBlock.
 */
#include "documents/PrintDocumentBuilder.h"

#include "app/core/ConfinedTextDocument.h"
#include "documents/PrintCharts.h"
#include "documents/core/PrintTemplates.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <functional>

namespace {

// The darker grey draws frames and the closing line of a block, the lighter one below it the lines
// between rows.
const QColor kPrintFrameColour(176, 184, 194);
const QColor kPrintLineColour(206, 212, 220);
// The dots to the inch that charts are drawn at for the page: sharp on paper and in a PDF.
constexpr int kPrintChartDpi = 600;

// The label column of a result block: 100 wide, or wider when its longest word does not fit
// in 10 pt beside the cell padding, so no label ("Beschreibung:") breaks inside a word.
qreal printLabelColumnWidth(qreal cellPadding)
{
    // Measured in the application's default font at 10 pt, the size m_body gives the labels.
    // "Ebenen Kreis:" and "Ebenen Balken:" may wrap at their space, so their words are measured
    // one by one. A new label with a longer word has to join this list, or it may break inside the
    // word.
    QFont font = QGuiApplication::font();
    font.setPointSizeF(10);
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const char *word : {"Bild:", "Ergebnis:", "Datenbank:", "Intensität:", "Beschreibung:", "Focus:",
                             "Sendetext:", "Ebenen", "Kreis:", "Balken:", "Legende:"})
        widest = qMax(widest, metrics.horizontalAdvance(QString::fromUtf8(word)));
    // With a padding of 8, a widest word of 90.3 gives ceil(90.3 + 16 + 2) = 109, while one of 70
    // gives 88 and the column stays at 100.
    return qMax<qreal>(100, std::ceil(widest + 2 * cellPadding + 2));
}

// Sets the size and nothing else, so family, weight and colour still come from the document's
// defaults.
QTextCharFormat pointSizeFormat(qreal size)
{
    QTextCharFormat format;
    format.setFontPointSize(size);
    return format;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

// The constructor does not call this. An input that skips it and sets nothing by hand keeps empty
// texts and a null logo, and build() then leaves out logo, header and footer.
void PrintBuildInput::readTemplates()
{
    header = PrintTemplates::readText(PrintTemplates::kHeader);
    bottom = PrintTemplates::readText(PrintTemplates::kBottom);
    title = PrintTemplates::readText(PrintTemplates::kTitle);
    logo = PrintTemplates::loadLogo().toImage();
}

// Takes the input over as its own copy, so later changes to the caller's input do not reach the
// document. An invalid date in `today` is replaced by the current one, which a caller can avoid by
// setting the date itself.
PrintDocumentBuilder::PrintDocumentBuilder(PrintBuildInput input)
    : m_in(std::move(input))
{
    m_body = pointSizeFormat(10);
    if (!m_in.today.isValid())
        m_in.today = QDate::currentDate();
}

// The caller gets the document, and `parent` owns it if one is given. The order of the calls is
// the order on the page, since each insert moves the one cursor on.
QTextDocument *PrintDocumentBuilder::build(QObject *parent)
{
    auto *document = new ConfinedTextDocument(parent);
    document->setPageSize(pageSize());
    QTextCursor cursor(document);
    // One edit block spares a new layout after each insert. m_inEditBlock records that it is open,
    // because insertContentFromDruckList has to close it for a while to measure; flag and block
    // must change together.
    cursor.beginEditBlock();
    m_inEditBlock = true;
    insertLogo(cursor, m_in.logoCentred);
    if (!m_in.header.isEmpty())
        cursor.insertHtml(m_in.header);
    insertClientInformation(cursor, QLatin1String(kAnonym));
    insertUberschrift(cursor, QLatin1String(kAnonym));
    insertContentFromDruckList(cursor, 100, 100);
    if (m_in.mitProtokoll)
        insertProtokoll(cursor);
    if (!m_in.bottom.isEmpty())
        cursor.insertHtml(m_in.bottom);
    m_inEditBlock = false;
    cursor.endEditBlock();
    // The inserts mark the document as modified, so the flag is cleared after the last of them.
    document->setModified(false);
    return document;
}

// Puts the logo into the HTML itself as a base64 PNG, so the image needs no file and no named
// resource. A null logo inserts nothing, not even the line break.
void PrintDocumentBuilder::insertLogo(QTextCursor &cursor, bool zentriert)
{
    if (m_in.logo.isNull())
        return;
    const int w = m_in.logoWidth;
    // The height follows from the wanted width: a logo of 800 by 200 at width 480 gives 200 / 800
    // * 480 = 120. The division is done in double, as whole numbers would give 0 here.
    const int h = roundHalfAway(double(m_in.logo.height()) / m_in.logo.width() * w);
    const QImage scaled = m_in.logo.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "PNG");
    const QString base64 = QString::fromLatin1(png.toBase64());
    const QString html = zentriert
        ? QStringLiteral("<div style='text-align: center;'><img src='data:image/png;base64, %1' width='%2'></div><br>")
        : QStringLiteral("<img src='data:image/png;base64, %1' width='%2'><br>");
    cursor.insertHtml(html.arg(base64, QString::number(w)));
}

// Writes the address or an equally placed gap, so that the title below keeps its distance from the
// letterhead. The address needs both namesClient and the ticked option; namesClient set to false
// wins over the option.
void PrintDocumentBuilder::insertClientInformation(QTextCursor &cursor, const QString &anonym)
{
    cursor.setCharFormat(m_body);
    const KlientStruct &k = m_in.client;
    if (m_in.namesClient && m_in.basicOptions.contains(QStringLiteral("Klientenadresse einfügen"))) {
        cursor.insertText(QStringLiteral("\n\n\n\n\n"));
        // A client whose surname is the anonymous marker gets first name and marker on one line,
        // without salutation or address. This takes ten line breaks, just as the empty variant
        // below does; a full address takes thirteen.
        if (k.nachname == anonym) {
            cursor.insertText(k.vorname + QLatin1Char(' ') + anonym + QStringLiteral("\n\n\n\n\n"));
        } else {
            cursor.insertText(k.anrede + QLatin1Char('\n'));
            cursor.insertText(k.vorname + QLatin1Char(' ') + k.nachname + QLatin1Char('\n'));
            cursor.insertText(k.strasse + QLatin1Char('\n'));
            cursor.insertText(k.postleitzahl + QLatin1Char(' ') + k.wohnort + QStringLiteral("\n\n\n\n\n"));
        }
    } else {
        cursor.insertText(QStringLiteral("\n\n\n\n\n"));
        cursor.insertText(QStringLiteral("\n\n\n\n\n"));
    }
    // The cursor goes back to an empty format, so the 10 pt size does not carry over into what is
    // inserted next.
    cursor.setCharFormat(QTextCharFormat());
}

// Extends the template's title by name and date as the options ask. With a protocol both come from
// the sending, otherwise from the client and `today`, so a stored sending is printed under its own
// name and start. The option texts are compared as whole strings and have to match the ticked
// texts exactly, umlauts included.
void PrintDocumentBuilder::insertUberschrift(QTextCursor &cursor, const QString &anonym)
{
    Q_UNUSED(anonym)
    QString title = m_in.title;
    if (m_in.namesClient && m_in.basicOptions.contains(QStringLiteral("Klientennamen in Überschrift"))) {
        if (m_in.mitProtokoll)
            title += QStringLiteral(" von %1 %2").arg(m_in.sending.vorname, m_in.sending.nachname);
        else
            title += QStringLiteral(" von %1 %2").arg(m_in.client.vorname, m_in.client.nachname);
    }
    if (m_in.basicOptions.contains(QStringLiteral("Datum einfügen"))) {
        const QString date = m_in.mitProtokoll ? m_in.sending.start : m_in.today.toString(QStringLiteral("dd.MM.yyyy"));
        title += QStringLiteral("\n\nErstellt: %1").arg(date);
    }
    QTextCharFormat format = pointSizeFormat(12);
    format.setFontWeight(700);
    cursor.setCharFormat(format);
    cursor.insertText(title);
    cursor.insertText(QStringLiteral("\n\n\n\n"));
    cursor.setCharFormat(QTextCharFormat());
}

// Gives the table look of ordinary entries in three variants. The frame is asked for first, so
// with both options on the frame's border and margins apply, and the row lines are added later by
// insertOrdinaryEntry.
QTextTableFormat PrintDocumentBuilder::sharedTableFormat() const
{
    QTextTableFormat format;
    if (m_in.trennerZwischenPosten) {
        format.setBorder(1.1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(kPrintFrameColour);
        format.setTopMargin(42);
        format.setBottomMargin(42);
    } else if (m_in.gitterlinienAnzeigen) {
        format.setBorder(0);
        format.setBorderBrush(kPrintFrameColour);
        format.setTopMargin(44);
        format.setBottomMargin(44);
    } else {
        format.setBorder(0);
        format.setBorderBrush(kPrintFrameColour);
        format.setTopMargin(22);
        format.setBottomMargin(22);
    }
    format.setCellPadding(8);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The label column is fixed and the value column asks for the full width, so it takes what the
    // labels leave. The argument 8 has to equal the cell padding set above, or the width reserved
    // for the longest word is wrong.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, printLabelColumnWidth(8)),
                                      QTextLength(QTextLength::PercentageLength, 100)});
    return format;
}

// Appends the entries in list order, each preceded by a page break if block-wise paging finds too
// little room. With the option off, or without a page height, no entry is measured and the blocks
// flow on.
void PrintDocumentBuilder::insertContentFromDruckList(QTextCursor &cursor, int boxWidth, int boxHeight)
{
    // Has to come before the first measurement, because picturesOf() scales to this box and keeps
    // the result.
    m_box = QSize(boxWidth, boxHeight);
    QTextDocument *document = cursor.document();
    for (int i = 0; i < m_in.entries.size(); ++i) {
        bool keepTogether = false;
        const qreal pageHeight = document->pageSize().height();
        if (m_in.blockweiseSeitenumbrueche && document->documentLayout() && pageHeight > 0) {
            // First measured without keeping rows together, to see whether the block fits on a
            // page at all: at a page height of about 1031.8 the limit is 1017.8. A block that fits
            // is measured again with the flag on, since the flag changes the table's format and so
            // may change its height.
            const qreal h0 = measureDruckListEntry(document, i, false);
            keepTogether = h0 <= pageHeight - 14;
            const qreal h = keepTogether ? measureDruckListEntry(document, i, true) : h0;
            // The layout follows the text only outside an edit block: close the build's block
            // while the rest of the page is measured.
            if (m_inEditBlock)
                cursor.endEditBlock();
            const qreal remaining = remainingPageHeight(document, cursor);
            if (m_inEditBlock)
                cursor.beginEditBlock();
            // With 300 left, a block of 290 breaks because 300 is less than 304, and one of 280
            // stays. A block too tall for any page takes the break as well, since the rest of a
            // page is at most the page height; it then runs on over the following pages.
            if (remaining < h + 14) {
                QTextBlockFormat breakFormat;
                breakFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(breakFormat);
            }
        }
        insertDruckListEntry(cursor, i, keepTogether);
    }
}

// Lays the entry out alone in a throwaway document through the same insert method as the real one.
// Page size and default font are copied from `like`, because both decide where lines wrap. The
// image counter moves on here too, so names in the real document can have gaps but do not repeat.
qreal PrintDocumentBuilder::measureDruckListEntry(const QTextDocument *like, int index, bool keepTogether)
{
    ConfinedTextDocument scratch;
    scratch.setPageSize(like->pageSize());
    scratch.setDefaultFont(like->defaultFont());
    QTextCursor cursor(&scratch);
    insertDruckListEntry(cursor, index, keepTogether);
    return scratch.documentLayout()->documentSize().height();
}

// Takes the lowest edge of the content and finds its place on the page by the remainder. At a page
// height of 1031.8 and content down to 2500, two pages make 2063.6, so 436.4 is used and 595.4 is
// left. The layout has to be up to date, which is why the caller closes its edit block first.
qreal PrintDocumentBuilder::remainingPageHeight(QTextDocument *document, const QTextCursor &cursor)
{
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const qreal pageHeight = document->pageSize().height();
    if (!layout || pageHeight <= 0)
        return 0;
    qreal used = layout->documentSize().height();
    used = qMax(used, layout->blockBoundingRect(cursor.block()).bottom());
    QTextFrame *frame = cursor.currentFrame();
    if (frame && frame != document->rootFrame())
        used = qMax(used, layout->frameBoundingRect(frame).bottom());
    if (used < 0)
        used = 0;
    // Content that ends on a page boundary, or less than 0.5 past it, counts as the start of a
    // fresh page, so the whole page height is returned.
    qreal q = std::fmod(used, pageHeight);
    if (q < 0.5)
        q = 0;
    return pageHeight - q;
}

// Makes an entry's pictures at the first request and keeps them by index, so up to two
// measurements and the real insert draw them once. The reference points into the hash and may
// become invalid when another index is added, so it should not be held beyond the one entry.
const PrintDocumentBuilder::EntryPictures &PrintDocumentBuilder::picturesOf(int index)
{
    auto found = m_pictures.find(index);
    if (found != m_pictures.end())
        return *found;
    const DatenbankForm &entry = m_in.entries.at(index);
    EntryPictures pictures;
    // Kept at full size, since insertBildanalyseEntry fits it to the page and not to m_box.
    if (entry.isBildanalyseResult) {
        pictures.picture = entry.picture.toImage();
        return *m_pictures.insert(index, pictures);
    }
    if (entry.isBildForPrint && !entry.picture.isNull())
        pictures.picture = entry.picture.toImage().scaled(m_box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (entry.isIntensitaetForPrint)
        pictures.intensity = PrintCharts::intensityBar(entry).toImage();
    const QList<int> shares = PrintCharts::percentagesOf(entry);
    // A level needs both a share and an entry in the system, so the shorter list counts: five
    // shares and three levels give 3. At 0 neither pie nor bar is drawn, and insertOrdinaryEntry
    // repeats this test before it adds their rows.
    const int n = int(qMin(shares.size(), entry.ebenenSystem.ebenen.size()));
    // The pie drawn at print resolution.
    if (n >= 1 && entry.isKreisDiagrammForPrint)
        pictures.pie = PrintCharts::levelPieForPrint(shares, entry.ebenenSystem, PrintCharts::levelPiePrintedSize(m_box),
                                                     kPrintChartDpi);
    // Stretched to a fixed strip without regard to its proportions: a box of 100 by 100 gives 300
    // by 50.
    if (n >= 1 && entry.isBalkenDiagrammForPrint)
        pictures.bar = PrintCharts::levelBar(shares, entry.ebenenSystem)
                           .toImage()
                           .scaled(3 * m_box.width(), m_box.height() / 2, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation);
    return *m_pictures.insert(index, pictures);
}

void PrintDocumentBuilder::insertDruckListEntry(QTextCursor &cursor, int index, bool keepTogether)
{
    if (m_in.entries.at(index).isBildanalyseResult)
        insertBildanalyseEntry(cursor, index, keepTogether);
    else
        insertOrdinaryEntry(cursor, index, keepTogether);
}

// Sets a heading and below it the picture, as large as the page allows, in a borderless table of
// one column. Without a printable picture the table has the heading row alone.
void PrintDocumentBuilder::insertBildanalyseEntry(QTextCursor &cursor, int index, bool keepTogether)
{
    const DatenbankForm &entry = m_in.entries.at(index);
    const QImage &picture = picturesOf(index).picture;
    const bool withPicture = entry.isBildForPrint && !picture.isNull();

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setTopMargin(12);
    format.setBottomMargin(12);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(withPicture ? 2 : 1, 1, format);

    QTextCursor heading = table->cellAt(0, 0).firstCursorPosition();
    heading.setCharFormat(m_body);
    heading.insertText(tr("Bildanalyse"));

    if (withPicture) {
        QTextDocument *document = cursor.document();
        QSize box(680, 900);
        const QSizeF page = document->pageSize();
        // The standard page of 702.99 by 1031.81 gives a box of 679 by 902. The qMax keeps a tiny
        // page from producing an empty or negative box; without a page size 680 by 900 applies.
        if (page.width() > 0 && page.height() > 0)
            box = QSize(qMax(1, roundHalfAway(page.width() - 24)), qMax(1, roundHalfAway(page.height() - 130)));
        // Only the displayed size is computed, and the resource keeps all its pixels. A picture of
        // 2000 by 1000 is shown at 679 by 339, and one of 200 by 300 is enlarged to 601 by 902.
        const QSize shown = picture.size().scaled(box, Qt::KeepAspectRatio);
        // The counter makes the name unique within the document; a second resource under the same
        // name would replace the first, and both places would show one picture.
        const QString name = QStringLiteral("bildanalyse-print-image-%1").arg(++m_imageCounter);
        document->addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
        cell.setCharFormat(m_body);
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(shown.width());
        image.setHeight(shown.height());
        cell.insertImage(image);
    }
    if (keepTogether && table->rows() > 0) {
        QTextTableFormat kept = table->format();
        // Counting each row as a header row is how keepTogether is passed on to the table layout.
        // The count comes from the finished table, so this follows the filling.
        kept.setHeaderRowCount(table->rows());
        table->setFormat(kept);
    }
    // The cursor leaves the table for the document's end and opens a new block, so the next entry
    // does not land inside a cell. This also means that entries can only be appended.
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
}

// Builds a table of label and value with one row for each part that is marked for print and has
// content. The rows come first, then the lines, which need to know the last row, and then the
// header row count.
void PrintDocumentBuilder::insertOrdinaryEntry(QTextCursor &cursor, int index, bool keepTogether)
{
    const DatenbankForm &entry = m_in.entries.at(index);
    const EntryPictures &pictures = picturesOf(index);
    QTextTable *table = cursor.insertTable(1, 2, sharedTableFormat());
    int row = 0;
    // Fills the current empty row and appends the next one, so there is one unused row at the end,
    // which is removed after the last call. The value is a function because a cell may take text,
    // an image or both.
    auto addRow = [&](const QString &label, const std::function<void(QTextCursor &)> &value) {
        QTextCursor labelCursor = table->cellAt(row, 0).firstCursorPosition();
        labelCursor.setCharFormat(m_body);
        labelCursor.insertText(label);
        QTextCursor valueCursor = table->cellAt(row, 1).firstCursorPosition();
        valueCursor.setCharFormat(m_body);
        value(valueCursor);
        table->appendRows(1);
        ++row;
    };
    auto text = [](const QString &value) { return [value](QTextCursor &c) { c.insertText(value); }; };
    auto image = [](const QImage &value) { return [value](QTextCursor &c) { c.insertImage(value); }; };

    if (entry.isBildForPrint && !pictures.picture.isNull())
        addRow(QStringLiteral("Bild:"), image(pictures.picture));
    // Added without a condition, so the table keeps at least this row once the spare one is
    // removed.
    addRow(QStringLiteral("Ergebnis:"), text(entry.text));
    // Drops the last four characters, so "Muster.abc" prints as "Muster". The qMax matters for
    // shorter names: left() with a negative length would return the whole name instead of nothing.
    if (entry.isDatenbankNameForPrint)
        addRow(QStringLiteral("Datenbank:"), text(entry.datenbankName.left(qMax<qsizetype>(0, entry.datenbankName.size() - 4))));
    if (entry.isIntensitaetForPrint) {
        const QImage bar = pictures.intensity;
        addRow(QStringLiteral("Intensität:"), [&entry, bar](QTextCursor &c) {
            c.insertText(QString::number(entry.intensity) + QLatin1Char(' '));
            c.insertImage(bar);
        });
    }
    if (entry.isBeschreibungForPrint && !entry.beschreibung.isEmpty())
        addRow(QStringLiteral("Beschreibung:"), text(entry.beschreibung));
    // A text that contains "NULL" at any place is treated like an empty one and gets no row; the
    // same holds for the next row.
    if (entry.isFokustextForPrint && !entry.fokus.isEmpty() && !entry.fokus.contains(QStringLiteral("NULL")))
        addRow(QStringLiteral("Focus:"), text(entry.fokus));
    if (entry.isSendetextForPrint && !entry.sendeText.isEmpty() && !entry.sendeText.contains(QStringLiteral("NULL")))
        addRow(QStringLiteral("Sendetext:"), text(entry.sendeText));

    const QList<int> shares = PrintCharts::percentagesOf(entry);
    const int n = int(qMin(shares.size(), entry.ebenenSystem.ebenen.size()));
    if (entry.isKreisDiagrammForPrint && n >= 1) {
        const QImage pie = pictures.pie;
        // Shares the counter with the pictures of the other entry kind, and the different prefix
        // keeps the two sets of names apart as well.
        const QString name = QStringLiteral("ebenen-kreis-%1").arg(++m_imageCounter);
        addRow(QStringLiteral("Ebenen Kreis:"), [pie, name](QTextCursor &c) {
            // At its printed size, whatever the number of dots it holds.
            c.document()->addResource(QTextDocument::ImageResource, QUrl(name), pie);
            QTextImageFormat format;
            format.setName(name);
            format.setWidth(pie.deviceIndependentSize().width());
            format.setHeight(pie.deviceIndependentSize().height());
            c.insertImage(format);
        });
    }
    if (entry.isBalkenDiagrammForPrint && n >= 1)
        addRow(QStringLiteral("Ebenen Balken:"), image(pictures.bar));
    if (entry.isLegendeForPrint && n >= 1) {
        const QTextCharFormat body = m_body;
        // One line per level in a single cell: a colour swatch, the share and the name. The block
        // break comes before each line but the first, so the cell has no empty line at its top or
        // end.
        addRow(QStringLiteral("Legende:"), [&entry, shares, n, body](QTextCursor &c) {
            const QTextBlockFormat blockFormat = c.blockFormat();
            for (int i = 0; i < n; ++i) {
                if (i > 0)
                    c.insertBlock(blockFormat, body);
                QImage swatch(10, 10, QImage::Format_ARGB32);
                swatch.fill(QColor(entry.ebenenSystem.ebenen.at(i).second));
                c.insertImage(swatch);
                // The share is padded to two places, so 7 gives "  7% " and 25 gives " 25% "
                // before the name.
                c.insertText(QStringLiteral(" %1% %2").arg(shares.at(i), 2).arg(entry.ebenenSystem.ebenen.at(i).first),
                             body);
            }
        });
    }
    // Removes the spare row that the last addRow left behind; the line drawing below relies on the
    // last row being a filled one.
    table->removeRows(table->rows() - 1, 1);

    // In a table of four rows, rows 0 to 2 get the thin line. Row 3 gets the stronger closing line
    // only without a frame, as a frame already closes the block. A table of one row gets neither.
    if (m_in.gitterlinienAnzeigen && table->rows() > 1) {
        for (int r = 0; r < table->rows() - 1; ++r) {
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(r, col);
                // Each cell's present format is read and extended, so properties it already has
                // are kept.
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setBottomBorder(0.7);
                format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setBottomBorderBrush(kPrintLineColour);
                cell.setFormat(format);
            }
        }
        if (!m_in.trennerZwischenPosten) {
            const int last = table->rows() - 1;
            for (int col = 0; col < table->columns(); ++col) {
                QTextTableCell cell = table->cellAt(last, col);
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setBottomPadding(58);
                format.setBottomBorder(1.5);
                format.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                format.setBottomBorderBrush(kPrintFrameColour);
                cell.setFormat(format);
            }
        }
    }
    if (keepTogether && table->rows() > 0) {
        QTextTableFormat kept = table->format();
        kept.setHeaderRowCount(table->rows());
        table->setFormat(kept);
    }
    cursor.movePosition(QTextCursor::End);
    // A new block format, not the current one, so that a page break set before this entry is not
    // passed on to the text after it. The margin of 24 applies only to blocks closed by a line
    // instead of a frame.
    QTextBlockFormat after;
    after.setTopMargin(0);
    after.setBottomMargin(m_in.gitterlinienAnzeigen && !m_in.trennerZwischenPosten ? 24 : 0);
    cursor.insertBlock(after, m_body);
    cursor.setCharFormat(m_body);
}

// Draws the sending's data as a table inside a frame of its own. Title and blank row are fixed,
// and the other rows depend on the ticked protocol options, whose texts have to match these
// strings exactly. The order of the calls is the order of the rows.
void PrintDocumentBuilder::insertProtokoll(QTextCursor &cursor)
{
    QTextFrameFormat frameFormat;
    frameFormat.setBorder(2);
    frameFormat.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    QTextFrame *frame = cursor.insertFrame(frameFormat);
    cursor.setCharFormat(pointSizeFormat(10));

    const QStringList &options = m_in.protocolOptions;
    const PrintSendingData &s = m_in.sending;

    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    tableFormat.setCellPadding(2);
    tableFormat.setCellSpacing(2);
    tableFormat.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable *table = cursor.insertTable(1, 2, tableFormat);
    // Writes into the table's last row and then appends the next empty one. The default colour is
    // an invalid QColor, which leaves the text in its normal colour.
    auto addRow = [table](const QString &label, const QString &value, const QColor &colour = QColor()) {
        const int last = table->rows() - 1;
        table->cellAt(last, 0).firstCursorPosition().insertText(label);
        QTextCharFormat valueFormat;
        if (colour.isValid())
            valueFormat.setForeground(QBrush(colour, Qt::SolidPattern));
        table->cellAt(last, 1).firstCursorPosition().insertText(value, valueFormat);
        table->appendRows(1);
    };
    addRow(QStringLiteral("Sendungs-Protokoll"), QString());
    addRow(QString(), QString());
    if (options.contains(QStringLiteral("Name")))
        addRow(QStringLiteral("Name:"), s.nachname + QStringLiteral(", ") + s.vorname);
    if (options.contains(QStringLiteral("Geburtstag")))
        addRow(QStringLiteral("Geburtstag:"), s.geburt);
    if (options.contains(QStringLiteral("Start")))
        addRow(QStringLiteral("Start der Sendung:"), s.start);
    if (options.contains(QStringLiteral("Ende")))
        addRow(QStringLiteral("Ende der Sendung:"), s.ende);
    // Whole minutes, with the rest cut off: 150 seconds print as 2 and 59 as 0.
    if (options.contains(QStringLiteral("Sendedauer")) && s.durationSeconds >= 0)
        addRow(QStringLiteral("Dauer der Sendung:"), QString::number(s.durationSeconds / 60) + QStringLiteral(" Minuten"));
    if (options.contains(QStringLiteral("Intensität")))
        addRow(QStringLiteral("Intensität:"), QString::number(s.intensitaet));
    if (options.contains(QStringLiteral("Name der Sendung")))
        addRow(QStringLiteral("Name der Sendung:"), s.nameSendung);
    if (options.contains(QStringLiteral("System")))
        addRow(QStringLiteral("System:"), QStringLiteral("QiVO"));
    if (options.contains(QStringLiteral("Status: Abgeschlossen")))
        // A dark green: the light one of the screen's palette does not stand out from the paper.
        addRow(QStringLiteral("Status:"), QStringLiteral("Abgeschlossen"), Qt::darkGreen);
    if (options.contains(QStringLiteral("Status: Im Gange")))
        addRow(QStringLiteral("Status:"), QStringLiteral("Im Gange"), Qt::blue);
    if (options.contains(QStringLiteral("Status: Abgebrochen")))
        addRow(QStringLiteral("Status:"), QStringLiteral("Abgebrochen"), Qt::red);

    // One position past the frame's last is the first outside it. Without this step the footer
    // would be inserted inside the protocol's frame.
    cursor.setPosition(frame->lastPosition() + 1);
    cursor.setCharFormat(QTextCharFormat());
}
