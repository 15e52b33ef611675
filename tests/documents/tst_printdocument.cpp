// The print document built from a print list: the rows of a result block, the client block,
// the letterhead, the page-break rule, the protocol of a sending, the charts and the decoding
// of template files. Documents are inspected as text documents and printed into PDF files.
#include "FifoProbe.h"
#include "TestMain.h"

#include "documents/PrintCharts.h"
#include "documents/PrintDocumentBuilder.h"
#include "documents/core/PrintTemplates.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <memory>

namespace {

// Three levels in pure red, green and blue, so the chart tests can find each one by its exact
// colour. Shares are matched to levels by position: with 50, 30, 20 the red level "Körper" gets
// 50.
SingleEbeneStruct threeLevels()
{
    SingleEbeneStruct system;
    system.name = QStringLiteral("Drei");
    system.ebenen = {{QStringLiteral("Körper"), QStringLiteral("#ff0000")},
                     {QStringLiteral("Geist"), QStringLiteral("#00ff00")},
                     {QStringLiteral("Seele"), QStringLiteral("#0000ff")}};
    return system;
}

// An entry with a value for each of the ten rows of a result block; tests switch single rows off
// from here. The picture is twice as wide as high, which matters for the expected sizes and for
// the search for the pie picture.
DatenbankForm fullEntry()
{
    DatenbankForm entry;
    entry.text = QStringLiteral("Arnica");
    entry.datenbankName = QStringLiteral("Kraeuter.pro");
    entry.beschreibung = QStringLiteral("Bei Prellungen");
    entry.sendeText = QStringLiteral("Heile");
    entry.fokus = QStringLiteral("Knie");
    entry.intensity = 7;
    entry.intensityRange = 10;
    QPixmap picture(40, 20);
    picture.fill(Qt::darkGreen);
    entry.picture = picture;
    entry.ebenenProzente = {50, 30, 20};
    entry.ebenenSystem = threeLevels();
    return entry;
}

// Descends into plain frames but not into a table, so a table nested in a cell would not be
// listed. Tests rely on the order of the result: index i is taken to be the block of entry i.
QList<QTextTable *> tablesOf(QTextFrame *frame)
{
    QList<QTextTable *> tables;
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child))
            tables.append(table);
        else
            tables.append(tablesOf(child));
    }
    return tables;
}

// A selection marks paragraph breaks with U+2029 and a picture with U+FFFC. The first becomes a
// newline and the second is dropped, so a cell that holds nothing but a picture reads as empty
// text.
QString cellText(QTextTable *table, int row, int column)
{
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .remove(QChar::ObjectReplacementCharacter);
}

// "Label|value" of every row of a result block.
QStringList rowsOf(QTextTable *table)
{
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r)
        rows.append(cellText(table, r, 0) + QLatin1Char('|') + cellText(table, r, 1).trimmed());
    return rows;
}

// The document is built without a parent, so the returned pointer is its sole owner. The builder
// is gone by the time the caller sees the document.
std::unique_ptr<QTextDocument> build(const PrintBuildInput &input)
{
    PrintDocumentBuilder builder(input);
    return std::unique_ptr<QTextDocument>(builder.build(nullptr));
}

// Input with a client, a title and three options, but no entries and no protocol. The fixed date
// makes the printed "Erstellt: 05.03.2025" predictable.
PrintBuildInput plainInput()
{
    PrintBuildInput input;
    input.basicOptions = {QStringLiteral("Klientenadresse einfügen"), QStringLiteral("Klientennamen in Überschrift"),
                          QStringLiteral("Datum einfügen")};
    input.today = QDate(2025, 3, 5);
    input.title = QStringLiteral("Radionische Analyse");
    input.client.anrede = QStringLiteral("Frau");
    input.client.vorname = QStringLiteral("Eva");
    input.client.nachname = QStringLiteral("Bauer");
    input.client.strasse = QStringLiteral("Weg 1");
    input.client.postleitzahl = QStringLiteral("12345");
    input.client.wohnort = QStringLiteral("Dorf");
    return input;
}

// Returns the standard output of a tool. A tool that cannot be started or runs longer than two
// minutes gives an empty string, which the callers' checks then turn into a failed test; the exit
// code is not looked at.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Prints the document as the print workspace does and returns the page count.
int pdfPages(QTextDocument *document, const QString &name)
{
    const QString path = TestHome::root() + QLatin1Char('/') + name;
    // A PDF left from an earlier call must not be counted if printing fails now.
    QFile::remove(path);
    {
        // The printer lives in an inner scope so that it is destroyed, and the file finished,
        // before pdfinfo reads it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
        document->print(&printer);
    }
    // pdfinfo prints a line such as "Pages:  3". Without it the result is -1, which fails both the
    // exact comparisons and the ">= 1" checks.
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {path}));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The page on which the table begins.
int pageOf(QTextDocument *document, QTextTable *table)
{
    // Asking for the frame's rectangle makes the layout run if needed. The division is cut to a
    // zero-based page: with pages 1000 high, a table at 1250 gives 1.
    const qreal top = document->documentLayout()->frameBoundingRect(table).top();
    return int(top / document->pageSize().height());
}

// An entry whose block takes about `share` of a page.
DatenbankForm entryOfHeight(double share)
{
    // Adds one line to the description per round and measures again, until the height reaches the
    // wanted share. The result overshoots by at most the height that the last line added. The loop
    // ends because each line makes the block taller.
    DatenbankForm entry;
    entry.text = QStringLiteral("Lang");
    // These two rows are switched off so that they add no height of their own.
    entry.isDatenbankNameForPrint = false;
    entry.isIntensitaetForPrint = false;
    PrintBuildInput input;
    const qreal page = PrintDocumentBuilder::pageSize().height();
    QStringList lines;
    for (;;) {
        lines.append(QStringLiteral("Zeile %1").arg(lines.size()));
        entry.beschreibung = lines.join(QLatin1Char('\n'));
        input.entries = {entry};
        PrintDocumentBuilder builder(input);
        // The measuring document gets the builder's own page size, so lines wrap at the same width
        // as in a built document.
        QTextDocument like;
        like.setPageSize(PrintDocumentBuilder::pageSize());
        if (builder.measureDruckListEntry(&like, 0, false) >= share * page)
            return entry;
    }
}

// Converts the whole pixmap on each call, which is fine for a small bar; loops over larger
// pictures convert once and read the image instead.
QColor pixel(const QPixmap &picture, int x, int y)
{
    return picture.toImage().pixelColor(x, y);
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data, which
// supply the rows for the slot of the same name. The tests share no members; what they have in
// common on disk lies under TestHome.
class TestPrintDocument : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and again before each data row, so every one
    // starts after a reset.
    void init() { TestHome::reset(); }

    void resultBlockRowsFollowTheFlags()
    {
        // Three entries cover the row rules: one with every row, one with hidden texts and no
        // charts, and one reduced to its result. The last two start from the full entry, so a
        // missing row comes from the changed value or flag and not from absent data.
        PrintBuildInput input = plainInput();
        DatenbankForm nullTexts = fullEntry();
        nullTexts.text = QStringLiteral("Zweiter");
        nullTexts.datenbankName = QStringLiteral("ab");
        nullTexts.fokus = QStringLiteral("NULL");
        nullTexts.sendeText = QStringLiteral("hat null nur klein");
        nullTexts.picture = QPixmap();
        nullTexts.isKreisDiagrammForPrint = false;
        nullTexts.isBalkenDiagrammForPrint = false;
        nullTexts.isLegendeForPrint = false;
        DatenbankForm onlyResult = fullEntry();
        onlyResult.text = QStringLiteral("Dritter");
        // Nine of the ten rows have a flag here. With all nine cleared, the "Ergebnis" row is what
        // remains.
        for (bool *flag : {&onlyResult.isBildForPrint, &onlyResult.isIntensitaetForPrint,
                           &onlyResult.isDatenbankNameForPrint, &onlyResult.isBeschreibungForPrint,
                           &onlyResult.isSendetextForPrint, &onlyResult.isFokustextForPrint,
                           &onlyResult.isKreisDiagrammForPrint, &onlyResult.isBalkenDiagrammForPrint,
                           &onlyResult.isLegendeForPrint})
            *flag = false;
        input.entries = {fullEntry(), nullTexts, onlyResult};
        auto document = build(input);
        const QList<QTextTable *> tables = tablesOf(document->rootFrame());
        QCOMPARE(tables.size(), 3);

        // Rows come in a fixed order. In the legend the space before "30%" and "20%" stays,
        // because rowsOf() trims only the two ends of the whole value.
        QCOMPARE(rowsOf(tables.at(0)),
                 (QStringList{"Bild:|", "Ergebnis:|Arnica", "Datenbank:|Kraeuter", "Intensität:|7",
                              "Beschreibung:|Bei Prellungen", "Focus:|Knie", "Sendetext:|Heile", "Ebenen Kreis:|",
                              "Ebenen Balken:|", "Legende:|50% Körper\n 30% Geist\n 20% Seele"}));
        // "NULL" hides a text; the lower-case word does not. A name too short to have ".pro" prints empty.
        QCOMPARE(rowsOf(tables.at(1)),
                 (QStringList{"Ergebnis:|Zweiter", "Datenbank:|", "Intensität:|7", "Beschreibung:|Bei Prellungen",
                              "Sendetext:|hat null nur klein"}));
        QCOMPARE(rowsOf(tables.at(2)), QStringList{"Ergebnis:|Dritter"});

        // On paper no label breaks inside a word.
        QVERIFY(pdfPages(document.get(), QStringLiteral("rows.pdf")) >= 1);
        // Reads the file that pdfPages() wrote just above, so that call has to come first. The
        // argument "-" sends the extracted text to standard output.
        const QString printed = runTool(QStringLiteral("pdftotext"), {TestHome::root() + QStringLiteral("/rows.pdf"),
                                                                      QStringLiteral("-")});
        for (const char *label : {"Beschreibung:", "Intensität:", "Datenbank:", "Sendetext:", "Legende:"})
            QVERIFY2(printed.contains(QString::fromUtf8(label)), qPrintable(printed));

        // The picture is scaled into the 100 x 100 box, the bar stretched to 300 x 50.
        QList<QSize> images;
        // Pictures are not listed by the document; they are fragments whose character format names
        // a resource. Walking the blocks from begin() also reaches those inside table cells, and
        // the lookup by name gives the stored image with its real pixel size.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) {
                    const QVariant image = document->resource(QTextDocument::ImageResource,
                                                              QUrl(it.fragment().charFormat().toImageFormat().name()));
                    images.append(image.value<QImage>().size());
                }
        // The 40 x 20 picture grows by 2.5 until its width fills the box, giving 100 x 50.
        QVERIFY(images.contains(QSize(100, 50)));
        QVERIFY(images.contains(QSize(300, 50)));
        // The intensity bar keeps the 300 x 10 size in which PrintCharts::intensityBar() draws it.
        QVERIFY(images.contains(QSize(300, 10)));
    }

    // The level pie of a printed block is drawn at print resolution: the PDF holds it at 300
    // dots to the inch or more, and on a page rendered at 300 dots to the inch its slices meet
    // with sharp edges and its labels show in it.
    void printedPieIsSharp()
    {
        PrintBuildInput input = plainInput();
        DatenbankForm entry = fullEntry();
        // The level bar also has a red part, which would widen the red area searched for below.
        entry.isBalkenDiagrammForPrint = false;
        // The entry's picture is twice as wide as high, just like the pie, and would pass the test
        // of proportions below.
        entry.isBildForPrint = false;
        entry.isLegendeForPrint = false;  // its red square would count as the slice
        input.entries = {entry};
        auto document = build(input);
        QVERIFY(pdfPages(document.get(), QStringLiteral("pie.pdf")) >= 1);
        const QString pdf = TestHome::root() + QStringLiteral("/pie.pdf");

        // The pie is the picture twice as wide as high (the pie with its level names beside it);
        // its resolution as placed.
        double ppi = 0;
        // pdfimages prints one line per picture. Split at white space, column 3 is the width,
        // column 4 the height and column 12 the horizontal resolution as placed on the page.
        const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
        for (const QString &line : lines) {
            const QStringList columns = line.simplified().split(u' ');
            bool numeric = false;
            // Header and separator lines have no number here and are skipped through this flag.
            const int width = columns.value(3).toInt(&numeric);
            const int height = columns.value(4).toInt();
            // Needing 14 columns keeps the access to column 12 in range, and the height is tested
            // before it divides. A picture of 1280 x 640 has the ratio 2.0 and passes; one of 640
            // x 480 has 1.33 and does not.
            if (columns.size() < 14 || !numeric || height <= 0 || std::abs(width * 1.0 / height - 2.0) > 0.1)
                continue;
            // If no picture matched, the value stays 0 and the check after the loop fails,
            // printing the tool's list.
            ppi = std::max(ppi, columns.at(12).toDouble());
        }
        QVERIFY2(ppi >= 300, qPrintable(lines.join(u'\n')));

        // On the page: the red slice ("Körper", half of the pie) and its way into the other slices
        // and the background. A blurred picture has a broad seam of mixed colours there.
        const QString png = TestHome::root() + QStringLiteral("/pie");
        // Renders page 1 alone. With -singlefile the tool adds ".png" to the given base name but
        // no page number, so the image can be loaded under a known name.
        runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                             QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        const QImage page(png + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        // Two colours count as near when their channel differences add up to less than 40. Against
        // pure red, (255, 20, 10) differs by 30 and matches, while (255, 64, 64) differs by 128
        // and does not.
        const auto near = [](QRgb a, QColor b) {
            return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue()) < 40;
        };
        // Starts as a null rectangle; uniting it with each red pixel makes it the bounding box of
        // the red slice.
        QRect red;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (near(page.pixel(x, y), Qt::red))
                    red |= QRect(x, y, 1, 1);
        // 80 pixels at 300 dots to the inch are about 7 mm. The check makes sure that a slice was
        // found before its edges are measured.
        QVERIFY2(red.width() > 80, qPrintable(QStringLiteral("the red slice is %1 px wide").arg(red.width())));
        // Along each row through the middle of the pie, from the red slice's right edge to the
        // background (or to the line that joins the slice to its name): the pixels of mixed colour
        // in between.
        int widest = 0;
        // A quarter of the height is left out at the top and at the bottom, where the round
        // outline runs nearly level and a row would cut its edge at a shallow angle. Every second
        // row is enough.
        for (int y = red.top() + red.height() / 4; y < red.bottom() - red.height() / 4; y += 2) {
            int edge = -1;
            // The last hit wins, so edge ends up as the rightmost red pixel of the row; -1 means
            // the row has none.
            for (int x = red.left(); x <= red.right(); ++x)
                if (near(page.pixel(x, y), Qt::red))
                    edge = x;
            if (edge < 0)
                continue;
            int mixed = 0;
            // The line is grey, the mixed colours of the slice's edge are reddish.
            const auto grey = [](QRgb c) {
                // Grey means that neighbouring channels differ by less than 30. (200, 190, 195) is
                // grey and ends the count; a seam pixel such as (220, 130, 120) is not and is
                // counted.
                return std::abs(qRed(c) - qGreen(c)) < 30 && std::abs(qGreen(c) - qBlue(c)) < 30;
            };
            // Counts until background, white, grey or the page edge. The plain colour of another
            // slice would be counted too, so the measurement needs the background or the joining
            // line directly to the right of the red slice.
            for (int x = edge + 1; x < page.width() && !near(page.pixel(x, y), PrintCharts::kChartBackground)
                                   && !near(page.pixel(x, y), Qt::white) && !grey(page.pixel(x, y));
                 ++x)
                ++mixed;
            widest = std::max(widest, mixed);
        }
        // Two pixels leave room for the smoothing of a sharp edge.
        QVERIFY2(widest <= 2, qPrintable(QStringLiteral("edges up to %1 px wide").arg(widest)));
    }

    void clientBlockAndTitle_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList all{QStringLiteral("Klientenadresse einfügen"), QStringLiteral("Klientennamen in Überschrift"),
                              QStringLiteral("Datum einfügen")};
        // The title is followed by " von " and the client's name, and the date is printed as day,
        // month and year with leading zeros.
        QTest::newRow("full address") << all << "Bauer"
                                      << QStringList{"Frau", "Eva Bauer", "Weg 1", "12345 Dorf",
                                                     "Radionische Analyse von Eva Bauer", "Erstellt: 05.03.2025"}
                                      << QStringList{};
        // The surname "Anonym" drops the salutation and the address, while the name itself is
        // still printed.
        QTest::newRow("anonymous client") << all << "Anonym" << QStringList{"Eva Anonym"}
                                          << QStringList{"Frau", "Weg 1", "12345 Dorf"};
        // The comparison is case-sensitive: "anonym" is an ordinary surname and keeps its address.
        QTest::newRow("case differs") << all << "anonym" << QStringList{"Frau", "Eva anonym", "Weg 1"} << QStringList{};
        // Without options the bare title remains; name, address and date are each absent.
        QTest::newRow("no options") << QStringList{} << "Bauer" << QStringList{"Radionische Analyse"}
                                    << QStringList{"Eva", "Weg 1", "Erstellt", " von "};
    }

    void clientBlockAndTitle()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, nachname);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        PrintBuildInput input = plainInput();
        input.basicOptions = options;
        input.client.nachname = nachname;
        auto document = build(input);
        const QString text = document->toPlainText();
        for (const QString &part : present)
            QVERIFY2(text.contains(part), qPrintable(part));
        for (const QString &part : absent)
            QVERIFY2(!text.contains(part), qPrintable(part));
        if (options.isEmpty()) {
            // Ten empty paragraphs stand in for the address.
            QVERIFY(text.startsWith(QString(10, QChar::ParagraphSeparator).replace(QChar::ParagraphSeparator, '\n')));
        }
    }

    void emptyListGivesLetterheadOnly()
    {
        // Opening a file for writing does not create its folder, so the folder has to exist first.
        QDir().mkpath(PrintTemplates::folder());
        QFile header(PrintTemplates::path(PrintTemplates::kHeader));
        QVERIFY(header.open(QIODevice::WriteOnly));
        header.write("<html><head><meta charset=\"utf-8\"></head><body><p>Praxis Müller</p></body></html>");
        // Closing writes the buffered text to disk, which must happen before readTemplates() reads
        // it.
        header.close();
        QFile bottom(PrintTemplates::path(PrintTemplates::kBottom));
        QVERIFY(bottom.open(QIODevice::WriteOnly));
        bottom.write("<p>Vielen Dank.</p>");
        bottom.close();
        QFile title(PrintTemplates::path(PrintTemplates::kTitle));
        QVERIFY(title.open(QIODevice::WriteOnly));
        // The bytes are UTF-8 for "ü". This text takes the place of the title set in plainInput().
        title.write("Analyse f\xc3\xbcr Sie");
        title.close();
        // Twice as wide as high and larger than the print width, so scaling it to 480 has to give
        // a height of 240.
        QImage logo(1000, 500, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(PrintTemplates::path(PrintTemplates::kLogo)));

        PrintBuildInput input = plainInput();
        input.readTemplates();
        auto document = build(input);
        // Building edits the document, yet the finished one must not count as changed by the user.
        QVERIFY(!document->isModified());
        QVERIFY(tablesOf(document->rootFrame()).isEmpty());
        const QString text = document->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Praxis Müller")));
        QVERIFY(text.contains(QStringLiteral("Vielen Dank.")));
        QVERIFY(text.contains(QStringLiteral("Analyse für Sie von Eva Bauer")));
        // Together with the next check this fixes the order on the page: header, client, title,
        // closing text.
        QVERIFY(text.indexOf(QStringLiteral("Praxis")) < text.indexOf(QStringLiteral("Eva Bauer")));
        QVERIFY(text.indexOf(QStringLiteral("Analyse für")) < text.indexOf(QStringLiteral("Vielen")));

        // The logo comes first: 480 wide (240 high in the picture), centred or at the left.
        for (bool centred : {true, false}) {
            // The input is reused with its templates already read; only the alignment of the logo
            // changes between the two rounds.
            input.logoCentred = centred;
            auto withLogo = build(input);
            const QTextBlock first = withLogo->begin();
            QTextImageFormat image;
            for (auto it = first.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    image = it.fragment().charFormat().toImageFormat();
            QVERIFY(image.isValid());
            // The format holds the width used in the layout, while the resource checked below
            // holds the pixels; both have to agree on 480.
            QCOMPARE(image.width(), 480.0);
            const QImage stored = withLogo->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
            QCOMPARE(stored.size(), QSize(480, 240));
            QCOMPARE(bool(first.blockFormat().alignment() & Qt::AlignHCenter), centred);
        }
    }

    // Letterhead and footer files that name pictures and style sheets outside the data folder
    // (a FIFO, a device): the print document is built, laid out and drawn without opening them.
    void templatesNamingFilesOutside_data()
    {
        QTest::addColumn<QString>("pattern");  // %1: a FIFO outside the data folder
        QTest::newRow("picture") << QStringLiteral("<p>Praxis</p><img src=\"%1\">");
        QTest::newRow("file address") << QStringLiteral("<p>Praxis</p><img src=\"file://%1\">");
        QTest::newRow("style sheet") << QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head>"
                                                       "<body><p>Praxis</p></body></html>");
        // Reading this device never ends, so opening it would show as a hanging test and not
        // through the probe. The pattern has no place for an argument, so arg() leaves the text as
        // it is.
        QTest::newRow("device") << QStringLiteral("<p>Praxis</p><img src=\"/dev/zero\">");
    }
    void templatesNamingFilesOutside()
    {
        QFETCH(QString, pattern);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        FifoProbe probe(outside.filePath(QStringLiteral("probe.fifo")));
        QVERIFY(probe.isValid());
        const QByteArray text = pattern.arg(probe.path()).toUtf8();
        QDir().mkpath(PrintTemplates::folder());
        // Both templates get the same text, so the header and the closing part are each put to the
        // test. Every file is closed by its destructor at the end of the round, before
        // readTemplates() runs.
        for (const char *name : {PrintTemplates::kHeader, PrintTemplates::kBottom}) {
            QFile file(PrintTemplates::path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        PrintBuildInput input = plainInput();
        input.entries = {fullEntry()};
        // The same markup also serves as the entry's result. There it must be printed literally as
        // text, which the second toPlainText() check confirms.
        input.entries.first().text = QString::fromUtf8(text);
        input.readTemplates();
        auto document = build(input);
        // Asking for the size forces the layout, one of the moments at which a text document
        // fetches its pictures.
        QVERIFY(document->size().isValid());
        QVERIFY(document->toPlainText().contains(QStringLiteral("Praxis")));
        QVERIFY(document->toPlainText().contains(QString::fromUtf8(text)));
        QImage page(600, 800, QImage::Format_RGB32);
        QPainter painter(&page);
        // Drawing is the other moment at which pictures are fetched, so the probe is asked only
        // after it.
        document->drawContents(&painter);
        painter.end();
        QVERIFY(!probe.wasOpened());
    }

    void blocksThatDoNotFitStartANewPage()
    {
        // The letterhead before the first block takes well under half a page, so three blocks
        // of a little over half a page flow onto two pages but take three when kept whole.
        {
            PrintBuildInput empty = plainInput();
            auto letterhead = build(empty);
            QVERIFY(letterhead->documentLayout()->documentSize().height() < 0.4 * PrintDocumentBuilder::pageSize().height()
                    || letterhead->pageCount() == 1);
        }
        // With a letterhead of up to 0.4 page, the first block ends near 0.91 and the second no
        // longer fits on page one. Flowing, the total is about 0.4 + 3 x 0.51 = 1.93 pages, hence
        // two.
        const DatenbankForm half = entryOfHeight(0.51);
        const DatenbankForm tall = entryOfHeight(1.3);
        PrintBuildInput input = plainInput();
        input.entries = {half, half, half};

        input.blockweiseSeitenumbrueche = true;
        auto paged = build(input);
        QList<QTextTable *> tables = tablesOf(paged->rootFrame());
        QCOMPARE(tables.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // Block i starts on page i, since no two of them fit together. A block kept whole is
            // recognised by having all its rows marked as header rows.
            QCOMPARE(pageOf(paged.get(), tables.at(i)), i);
            QCOMPARE(tables.at(i)->format().headerRowCount(), tables.at(i)->rows());
        }

        input.blockweiseSeitenumbrueche = false;
        auto flowing = build(input);
        tables = tablesOf(flowing->rootFrame());
        // Without the rule the second block begins in the space left on the first page and runs
        // over the break, with no header rows set.
        QCOMPARE(pageOf(flowing.get(), tables.at(1)), 0);
        QCOMPARE(tables.at(1)->format().headerRowCount(), 0);

        // Counts the pages in real PDF files as well, because printing could break pages
        // differently from the layout checked above.
        QCOMPARE(pdfPages(paged.get(), QStringLiteral("paged.pdf")), 3);
        QCOMPARE(pdfPages(flowing.get(), QStringLiteral("flowing.pdf")), 2);

        // A block taller than a page is not kept together but begins on a page of its own.
        input.blockweiseSeitenumbrueche = true;
        // The half block leaves space on the first page, so the tall one would begin there if it
        // were simply left to flow.
        input.entries = {half, tall};
        auto withTall = build(input);
        tables = tablesOf(withTall->rootFrame());
        QCOMPARE(tables.at(1)->format().headerRowCount(), 0);
        QCOMPARE(pageOf(withTall.get(), tables.at(1)), 1);
    }

    // Such an entry gives a table of two rows, a heading and the picture, in place of the labelled
    // rows. The heading is the fixed word "Bildanalyse", even though the entry has a text of its
    // own.
    void bildanalyseEntryIsAPictureBlock()
    {
        DatenbankForm entry;
        entry.isBildanalyseResult = true;
        entry.text = QStringLiteral("Eigener Titel");
        QPixmap picture(2000, 1000);
        picture.fill(Qt::blue);
        entry.picture = picture;
        PrintBuildInput input = plainInput();
        input.entries = {entry};
        auto document = build(input);
        QList<QTextTable *> tables = tablesOf(document->rootFrame());
        QCOMPARE(tables.size(), 1);
        QCOMPARE(tables.first()->rows(), 2);
        QCOMPARE(cellText(tables.first(), 0, 0), QStringLiteral("Bildanalyse"));
        QTextImageFormat image;
        const QTextBlock block = tables.first()->cellAt(1, 0).firstCursorPosition().block();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                image = it.fragment().charFormat().toImageFormat();
        QVERIFY(image.name().startsWith(QStringLiteral("bildanalyse-print-image-")));
        // Only the displayed width is reduced to 679. The stored image keeps its 2000 x 1000
        // pixels, so no detail is lost for the printer.
        QCOMPARE(image.width(), 679.0);
        QCOMPARE(document->resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().size(),
                 QSize(2000, 1000));

        // With the picture switched off, the heading row still prints.
        input.entries.first().isBildForPrint = false;
        document = build(input);
        QCOMPARE(tablesOf(document->rootFrame()).first()->rows(), 1);
    }

    void sendingProtocol()
    {
        PrintBuildInput input = plainInput();
        input.mitProtokoll = true;
        input.sending.vorname = QStringLiteral("Tom");
        input.sending.nachname = QStringLiteral("Adler");
        input.sending.start = QStringLiteral("Mi. 05. März 2025, 10:00:00");
        // Minutes are cut, not rounded: 119 seconds print as "1 Minuten".
        input.sending.durationSeconds = 119;
        input.sending.nameSendung = QStringLiteral("Abend");
        // Each option adds one row to the protocol. The sending's own name is set above, but none
        // of these options prints it.
        input.protocolOptions = {QStringLiteral("Name"), QStringLiteral("Sendedauer"), QStringLiteral("System"),
                                 QStringLiteral("Status: Abgeschlossen"), QStringLiteral("Status: Im Gange"),
                                 QStringLiteral("Status: Abgebrochen")};
        auto document = build(input);
        // The title takes the sending's client and start.
        const QString text = document->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Radionische Analyse von Tom Adler")));
        QVERIFY(text.contains(QStringLiteral("Erstellt: Mi. 05. März 2025, 10:00:00")));
        QTextTable *protocol = tablesOf(document->rootFrame()).last();
        // A heading and an empty row come first, then the rows of the options, then an empty row
        // at the end. The name is printed with the surname first.
        QCOMPARE(rowsOf(protocol), (QStringList{"Sendungs-Protokoll|", "|", "Name:|Adler, Tom",
                                                 "Dauer der Sendung:|1 Minuten", "System:|QiVO",
                                                 "Status:|Abgeschlossen", "Status:|Im Gange", "Status:|Abgebrochen",
                                                 "|"}));
        QList<QColor> colours;
        // Rows 5 to 7 are the three status rows: heading, empty row, name, duration and system
        // take 0 to 4. The colour is read from the first piece of text in the value cell.
        for (int r = 5; r <= 7; ++r) {
            const QTextBlock block = protocol->cellAt(r, 1).firstCursorPosition().block();
            colours.append(block.begin().fragment().charFormat().foreground().color());
        }
        // Each stands out from the paper: the finished status in a dark green.
        QCOMPARE(colours, (QList<QColor>{Qt::darkGreen, Qt::blue, Qt::red}));

        // With no options, the heading and the two empty rows remain.
        input.protocolOptions.clear();
        document = build(input);
        QCOMPARE(rowsOf(tablesOf(document->rootFrame()).last()), (QStringList{"Sendungs-Protokoll|", "|", "|"}));

        // A sending without an end (permanent) has no duration line.
        input.protocolOptions = {QStringLiteral("Sendedauer"), QStringLiteral("System")};
        input.sending.durationSeconds = -1;
        document = build(input);
        QCOMPARE(rowsOf(tablesOf(document->rootFrame()).last()),
                 (QStringList{"Sendungs-Protokoll|", "|", "System:|QiVO", "|"}));
    }

    void intensityBar_data()
    {
        QTest::addColumn<int>("intensity");
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("plusMinus");
        QTest::addColumn<int>("fillFrom");  // first and last x of the fill, -1 for none
        QTest::addColumn<int>("fillTo");
        QTest::addColumn<QColor>("colour");
        const QColor fill = PrintCharts::kIntensityFill;
        const QColor negative = PrintCharts::kIntensityNegativeFill;
        // The columns from 6 to 293 are 288, and seven tenths of them are about 202: 6 to 207.
        QTest::newRow("7 of 10") << 7 << 10 << true << 6 << 207 << fill;
        // A negative value with plus/minus grows from the right end in its own colour. Three
        // tenths of the 288 columns are about 86, so the fill begins near 210.
        QTest::newRow("-3 plus/minus") << -3 << 10 << true << 210 << 293 << negative;
        // Without plus/minus the sign is ignored: the same length starts at the left in the normal
        // colour.
        QTest::newRow("-3 without plus/minus") << -3 << 10 << false << 6 << 90 << fill;
        // A value beyond the range is limited to a full bar and does not run past the track.
        QTest::newRow("250 of 10 is full") << 250 << 10 << true << 6 << 293 << fill;
        QTest::newRow("0 draws the track") << 0 << 10 << true << -1 << -1 << fill;
    }

    void intensityBar()
    {
        QFETCH(int, intensity);
        QFETCH(int, range);
        QFETCH(bool, plusMinus);
        QFETCH(int, fillFrom);
        QFETCH(int, fillTo);
        QFETCH(QColor, colour);
        DatenbankForm entry;
        entry.intensity = intensity;
        entry.intensityRange = range;
        entry.intensityIsPlusMinus = plusMinus;
        const QPixmap bar = PrintCharts::intensityBar(entry);
        QCOMPARE(bar.size(), QSize(300, 10));
        // Pixels at the ends of the fill are blended; the others are fill or track.
        for (int x = 6; x <= 293; ++x) {
            const bool filled = fillFrom >= 0 && x >= fillFrom && x <= fillTo;
            // Two columns beside the fill belong to neither group and go unchecked. For 7 of 10
            // these are 208 and 209; the track is expected from 210 on.
            const bool track = fillFrom < 0 || x < fillFrom - 2 || x > fillTo + 2;
            if (filled || track)
                QVERIFY2(pixel(bar, x, 5) == (filled ? colour : PrintCharts::kIntensityTrack),
                         qPrintable(QString::number(x)));
        }
    }

    void levelCharts()
    {
        // Five shares and three levels draw three levels; no levels give no bar at all.
        const QList<int> shares{40, 30, 20, 5, 5};
        const QPixmap bar = PrintCharts::levelBar(shares, threeLevels());
        QCOMPARE(bar.size(), QSize(800, 600));
        QVERIFY(PrintCharts::levelBar(shares, SingleEbeneStruct()).isNull());
        // Unlike the bar, the pie is drawn even without levels, in the colour for unknown ones.
        const QImage pie = PrintCharts::levelPie(shares, SingleEbeneStruct()).toImage();
        QCOMPARE(pie.size(), QSize(640, 480));
        int grey = 0;
        // Every fourth pixel both ways gives 160 x 120 = 19200 samples, so more than 1000 grey
        // ones are over five percent of the picture.
        for (int y = 0; y < pie.height(); y += 4)
            for (int x = 0; x < pie.width(); x += 4)
                grey += pie.pixelColor(x, y) == PrintCharts::kUnknownLevel;
        // A grey pie with the names beside it.
        QVERIFY2(grey > 1000, qPrintable(QString::number(grey)));
        const QImage barImage = bar.toImage();
        int red = 0, green = 0, blue = 0;
        // Row 300 is halfway down and crosses the bar. Each comparison adds 0 or 1, so the sums
        // are the widths of the parts in pixels, without blended edge pixels.
        for (int x = 0; x < 800; ++x) {
            const QColor c = barImage.pixelColor(x, 300);
            red += c == QColor(Qt::red);
            green += c == QColor(Qt::green);
            blue += c == QColor(Qt::blue);
        }
        QVERIFY(red > 0 && green > 0 && blue > 0);
        // The widths must follow the shares 40, 30 and 20 in the order of the levels.
        QVERIFY(red > green && green > blue);
    }

    void templateDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The literal is split because "f" is a hexadecimal digit and would otherwise be read as
        // part of the escape before it.
        QTest::newRow("UTF-8 without declaration") << QByteArray("Pr\xc3\xbc" "fung") << QStringLiteral("Prüfung");
        // The single byte FC is not valid UTF-8, so the text is read as ISO 8859-1 instead.
        QTest::newRow("old ISO 8859-1 file") << QByteArray("Pr\xfc" "fung") << QStringLiteral("Prüfung");
        QTest::newRow("declared UTF-8")
            << QByteArray("<html><head><meta charset=\"utf-8\"></head><body>\xc3\xa4</body></html>")
            << QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>ä</body></html>");
        // The declaration outweighs the look of the bytes: C3 A4 would be a valid "ä" in UTF-8,
        // but is read as the two characters "Ã¤". The declaration itself stays in the text
        // unchanged.
        QTest::newRow("declared ISO 8859-1")
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\xc3\xa4")
            << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">Ã¤");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void templateDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeTemplateText(bytes), text);
    }
};

QIVO_TEST_MAIN(TestPrintDocument)
#include "tst_printdocument.moc"
