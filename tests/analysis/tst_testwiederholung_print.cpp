// The follow-up print, rendered into PDF files and read back with pdftotext: the heading, the
// tables that break across pages, the columns, escaping, the client picture, and the choice of
// components before the preview.
#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "FollowUpFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "analysis/TestWiederholung.h"
#include "ui_TestWiederholung.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>

namespace {

const QDateTime kAnalysisTime(QDate(2024, 3, 1), QTime(9, 30, 15, 250));
// The print date differs from the dates of the tests, so it can only appear in the output if the
// heading takes it from the clock.
const QDateTime kPrintTime(QDate(2024, 6, 20), QTime(16, 0));

// A failure is returned as text, with the program and its error output. The comparison in the test
// then fails and, where the text is printed, shows the reason, for example when pdftotext is not
// installed.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // ends up here too.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the PDF tools read back from one print. The page count is -1 if pdfinfo gave none.
struct Printed
{
    QString text;
    int pages = 0;
    int images = 0;
};

// Prints the window's ticked results into a PDF with the given components.
Printed print(TestWiederholung &window, const TestWiederholung::PrintComponents &components,
              const QPageSize &page = QPageSize(QPageSize::A4))
{
    const QString path = TestHome::root() + QStringLiteral("/folgetest.pdf");
    // The path is the same for all prints of a test. Without the removal, a print that wrote
    // nothing would be judged by the file of the one before.
    QFile::remove(path);
    window.setPrintComponents(components);
    {
        // The printer lives only in this block, so it is destroyed and the file finished before
        // the tools below read it.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(page);
        window.renderToPrinter(&printer);
    }
    Printed printed;
    // The dash makes pdftotext write to its standard output, which run() returns.
    printed.text = run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {path}));
    printed.pages = pages.hasMatch() ? pages.captured(1).toInt() : -1;
    // pdfimages lists two header lines, then one line per picture.
    printed.images = int(run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                             .size()) - 2;
    return printed;
}

// The results table itself is not set here and keeps its default, which is on, as
// choiceOfComponents checks.
TestWiederholung::PrintComponents tableOnly(bool databaseNames = true)
{
    TestWiederholung::PrintComponents components;
    components.clientPicture = false;
    components.lineChart = false;
    components.pieChart = false;
    components.databaseNames = databaseNames;
    return components;
}

// The pattern is a regular expression. Callers put \\b around it so that "Resultat 1" is not also
// found in "Resultat 10".
int count(const QString &text, const QString &pattern)
{
    return int(text.count(QRegularExpression(pattern)));
}

// The box sits inside the widget of the first column, so it has to be looked up as a child. Rows
// count from 0, so row 1 shows Resultat 2. The row must exist, since the cell's widget is used
// unchecked.
QCheckBox *rowBox(TestWiederholung &window, int row)
{
    return window.form()->tableWidget->cellWidget(row, 0)->findChild<QCheckBox *>();
}

} // namespace

// The tests follow one path: write an analysis file, open the window on it, print with chosen
// components and read the PDF back.
class TestFollowUpPrint : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so analysis files and PDFs of one test are not
    // found by the next.
    void init() { TestHome::reset(); }

    void headingAndColumns()
    {
        // The clock is set before the window is created and stays fixed until the end of the test,
        // so all prints carry the same date.
        FixedClock clock(kPrintTime);
        QJsonObject document = FollowUpFixture::analysisOf(3, kAnalysisTime);
        FollowUpFixture::addFollowUp(document, {55, 1000, 7}, kAnalysisTime.addDays(2));
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), document);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));

        Printed printed = print(window, tableOnly());
        QVERIFY2(printed.text.contains(QStringLiteral("Folgetest: Müller Hans")), qPrintable(printed.text));
        QVERIFY(printed.text.contains(QStringLiteral("Datum: 20.06.2024")));
        // The dates are the column headings of the analysis and of the follow-up two days later.
        // The stored 1000 has to appear as "ungetestet" and not as a number.
        for (const char *word : {"Result", "Database", "01.03.2024", "03.03.2024", "Resultat 3", "Datenbank 2", "55",
                                 "ungetestet"})
            QVERIFY2(printed.text.contains(QLatin1String(word)), word);
        QCOMPARE(printed.pages, 1);
        QCOMPARE(printed.images, 0);

        // Without database names the column is left out.
        printed = print(window, tableOnly(false));
        QVERIFY(!printed.text.contains(QStringLiteral("Datenbank")));
        QVERIFY(!printed.text.contains(QStringLiteral("Database")));
        QVERIFY(printed.text.contains(QStringLiteral("Resultat 3")));
        // The table is built with the components that print() last set on the window, so still
        // without database names. Three columns remain, the result and two dates, and share the
        // width: 1000 / 3 is 333 in whole pixels.
        const QString html = window.resultsTableHtml(1000, {0}, 12, 11);
        QVERIFY(html.contains(QStringLiteral("<col width=\"333px\"/>")));
        QVERIFY(html.contains(QStringLiteral("<td>Resultat 1</td><td class=\"center\">10</td>")));

        // Only ticked rows are printed.
        rowBox(window, 1)->setChecked(false);
        printed = print(window, tableOnly());
        QVERIFY(!printed.text.contains(QStringLiteral("Resultat 2")));
        QVERIFY(printed.text.contains(QStringLiteral("Resultat 3")));
    }

    // The preview's print into a PDF file on a full disk: the old file keeps its bytes, nothing
    // is left beside it, and a box names the file and the reason.
    void pdfOnAFullDisk()
    {
        // Forty rows make the PDF larger than the 2000 bytes allowed below, so the write is
        // certain to hit the limit.
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"),
                               FollowUpFixture::analysisOf(40, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        window.setPrintComponents(tableOnly());
        // The folder holds nothing but the PDF, so the listing at the end shows at once whether a
        // temporary file was left.
        const QString folder = TestHome::root() + QStringLiteral("/Ausgabe");
        const QString path = folder + QStringLiteral("/folgetest.pdf");
        QVERIFY(QDir().mkpath(folder));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        }
        ScriptedPrompts prompts;
        // The box has to be announced before the print, because it opens while renderToPrinter is
        // still running.
        prompts.expectMessage(QStringLiteral("Die PDF-Datei konnte nicht gespeichert werden."));
        {
            // The limit is declared before the printer and therefore removed after it, so anything
            // the printer writes while being destroyed still falls under it. The block ends the
            // limit before the checks.
            FileSizeLimit full(2000);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            // This calls the window directly instead of print(), which would delete the old file
            // that has to survive here.
            window.renderToPrinter(&printer);
        }
        QCOMPARE(prompts.pending(), 0);
        // If no box was shown, value(0) gives an empty entry, and the check below fails with a
        // message instead of an access out of range.
        const QString shown = prompts.shown().value(0).text;
        QVERIFY2(shown.contains(QDir::toNativeSeparators(path)) && shown.endsWith(QStringLiteral("die Datei ist zu groß")),
                 qPrintable(shown));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("alt"));
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"folgetest.pdf"});
    }

    // Special characters print as they are; the "_" between the parts of a name print as blanks.
    void textsPrintLiterally()
    {
        QJsonObject document = FollowUpFixture::analysisOf(2, kAnalysisTime);
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        QJsonObject rows = first.value(QStringLiteral("destination")).toObject();
        QJsonObject row = rows.value(QStringLiteral("zeile00000")).toObject();
        // The text holds markup and a %1. Inserted unescaped, the tags would format the text
        // instead of showing, and a later arg() call on the finished text would replace the
        // placeholder.
        row.insert(QStringLiteral("text"), QStringLiteral("A<&B %1 <b>fett</b>"));
        rows.insert(QStringLiteral("zeile00000"), row);
        first.insert(QStringLiteral("destination"), rows);
        first.insert(QStringLiteral("target"), QJsonObject{{"zeile0", QJsonObject{{"text", "Ko<&ch_%3_Eva"}}}});
        document.insert(QStringLiteral("00001"), first);
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), document);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        const Printed printed = print(window, tableOnly());
        QVERIFY2(printed.text.contains(QStringLiteral("A<&B %1 <b>fett</b>")), qPrintable(printed.text));
        QVERIFY(printed.text.contains(QStringLiteral("Folgetest: Ko<&ch %3 Eva")));

        // Without a target the client is "Anonym".
        first.remove(QStringLiteral("target"));
        document.insert(QStringLiteral("00001"), first);
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), document);
        // The window still holds the former content. Clicking the entry makes it read the
        // rewritten file.
        window.itemClicked(window.form()->listWidget->item(0));
        QCOMPARE(window.getClientName(), QStringLiteral("Anonym"));
        QVERIFY(window.getClientImage().isNull());
        QVERIFY(print(window, tableOnly()).text.contains(QStringLiteral("Folgetest: Anonym")));
    }

    // Forty ticked rows where an A4 page holds about thirty: two tables, each with its header row.
    void tablesBreakAcrossPages()
    {
        QJsonObject document = FollowUpFixture::analysisOf(40, kAnalysisTime);
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), document);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        const Printed printed = print(window, tableOnly());
        QCOMPARE(printed.pages, 2);
        // The word boundaries keep "Resultat" from being counted, so only the two header rows
        // match.
        QCOMPARE(count(printed.text, QStringLiteral("\\bResult\\b")), 2);
        QCOMPARE(count(printed.text, QStringLiteral("\\bDatabase\\b")), 2);
        // Each row has to appear exactly once, so the page break neither drops a row nor repeats
        // one.
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(count(printed.text, QStringLiteral("\\bResultat %1\\b").arg(i)), 1);
        // The first page holds the heading and most of the rows, the second the rest, in order.
        // How many rows fit depends on the machine's fonts; the split must not.
        const QStringList pages = printed.text.split(QLatin1Char('\f'));
        // 0 means that no row has been found on the second page yet.
        int firstOnSecondPage = 0;
        for (int i = 1; i <= 40; ++i) {
            const QRegularExpression row(QStringLiteral("\\bResultat %1\\b").arg(i));
            const bool onFirst = pages.first().contains(row);
            // A row has to be on exactly one of the two pages; being on both or on neither fails
            // here.
            QVERIFY2(onFirst != pages.at(1).contains(row), qPrintable(QString::number(i)));
            if (!onFirst && firstOnSecondPage == 0)
                firstOnSecondPage = i;
            // Once a row is on the second page, all later ones must be there too. If row 31 is the
            // first, the variable holds 31 from then on, and row 32 on the first page would fail.
            QVERIFY2(onFirst == (firstOnSecondPage == 0), qPrintable(QString::number(i)));
        }
        // This also fails for 0, when no row reached the second page.
        QVERIFY2(firstOnSecondPage > 20, qPrintable(QString::number(firstOnSecondPage)));
        QVERIFY(pages.first().contains(QStringLiteral("Folgetest")));
        QVERIFY(!pages.at(1).contains(QStringLiteral("Folgetest")));

        // A single row taller than a page is sliced across pages.
        QJsonObject tall = FollowUpFixture::analysisOf(1, kAnalysisTime);
        QJsonObject first = tall.value(QStringLiteral("00001")).toObject();
        QJsonObject rows = first.value(QStringLiteral("destination")).toObject();
        QJsonObject row = rows.value(QStringLiteral("zeile00000")).toObject();
        QStringList words;
        // The words are numbered, so finding the first and the last shows that both ends of the
        // sliced row were printed.
        for (int i = 0; i < 900; ++i)
            words << QStringLiteral("Wort%1").arg(i);
        row.insert(QStringLiteral("text"), words.join(QLatin1Char(' ')));
        rows.insert(QStringLiteral("zeile00000"), row);
        first.insert(QStringLiteral("destination"), rows);
        tall.insert(QStringLiteral("00001"), first);
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), tall);
        window.itemClicked(window.form()->listWidget->item(0));
        const Printed sliced = print(window, tableOnly());
        QVERIFY2(sliced.pages >= 2, qPrintable(QString::number(sliced.pages)));
        QVERIFY(sliced.text.contains(QStringLiteral("Wort0")));
        QVERIFY(sliced.text.contains(QStringLiteral("Wort899")));
    }

    void pictureAndCharts()
    {
        QJsonObject document = FollowUpFixture::analysisOf(3, kAnalysisTime);
        QJsonObject first = document.value(QStringLiteral("00001")).toObject();
        // The picture is stored as Base64 text beside the name, in the first row of the target.
        first.insert(QStringLiteral("target"),
                     QJsonObject{{"zeile0", QJsonObject{{"text", "Müller_Hans"},
                                                        {"picture", FollowUpFixture::pictureBase64(Qt::green, "PNG")}}}});
        document.insert(QStringLiteral("00001"), first);
        FollowUpFixture::addFollowUp(document, {20, 30, 40}, kAnalysisTime.addDays(1));
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"), document);
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        // The label gets its final size only when the window is shown, and the picture is scaled
        // to it. The entry is therefore clicked again after the window is visible.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.itemClicked(window.form()->listWidget->item(0));  // the picture at the label's shown size
        QVERIFY(!window.getClientImage().isNull());

        TestWiederholung::PrintComponents components = tableOnly();
        components.clientPicture = true;
        QCOMPARE(print(window, components).images, 1);
        components.lineChart = true;
        components.pieChart = true;
        const Printed all = print(window, components);
        // Both charts are embedded as pictures, so they add two to the client's picture.
        QCOMPARE(all.images, 3);
        QVERIFY(all.text.contains(QStringLiteral("Resultat 3")));
    }

    void choiceOfComponents()
    {
        FollowUpFixture::write(AppPaths::Folder::Tests, QStringLiteral("a___QiVO_Analyse.json"),
                               FollowUpFixture::analysisOf(3, kAnalysisTime));
        TestWiederholung window;
        QVERIFY(FollowUpFixture::listed(window));
        // The starting choices are checked because the steps below rely on them: the pie chart is
        // off and the others are on.
        const TestWiederholung::PrintComponents start = window.printComponents();
        QVERIFY(start.clientPicture && start.resultsTable && start.databaseNames && start.lineChart && !start.pieChart);

        // Cancelled: the choices stay.
        DialogAnswerer dialogs;
        // The answer has to be queued before the click, since click() returns only after the
        // dialog is closed.
        dialogs.answer([](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Druck-Komponenten"));
            const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
            QCOMPARE(boxes.size(), 5);
            QCOMPARE(boxes.at(2)->text(), QStringLiteral("Datenbank-Namen in Tabelle"));
            // All boxes are flipped before the dialog is rejected. If cancelling still stored
            // them, the pie chart would be on and the results table off afterwards.
            for (QCheckBox *box : boxes)
                box->setChecked(!box->isChecked());
            dialog->reject();
        });
        window.form()->pushButton_print->click();
        QCOMPARE(window.printComponents().pieChart, false);
        QCOMPARE(window.printComponents().resultsTable, true);

        // Confirmed: the choices are kept and the preview opens.
        dialogs.answer([](QDialog *dialog) {
            const QList<QCheckBox *> boxes = dialog->findChildren<QCheckBox *>();
            // The dialog opens with the kept choices, not with the boxes flipped before the
            // cancel.
            QVERIFY(boxes.at(0)->isChecked());
            // The boxes are addressed by their order in the dialog: 2 is the database names and 4
            // the pie chart. A new box in between would shift these positions.
            boxes.at(2)->setChecked(false);
            boxes.at(4)->setChecked(true);
            dialog->accept();
        });
        // The second answer is for the preview, which opens during the same click once the choice
        // is accepted.
        dialogs.answer([](QDialog *dialog) {
            QVERIFY(qobject_cast<QPrintPreviewDialog *>(dialog));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Druckvorschau"));
            dialog->reject();
        });
        window.form()->pushButton_print->click();
        // No answer is left over, so both dialogs really opened.
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(window.printComponents().databaseNames, false);
        QCOMPARE(window.printComponents().pieChart, true);

        // Nothing ticked: a hint and no dialog.
        window.headerCheckBoxWidget()->setChecked(false);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte setzen Sie mindestens ein Häkchen, um ein Ergebnis auszuwählen."));
        window.form()->pushButton_print->click();
    }
};

QIVO_TEST_MAIN(TestFollowUpPrint)
#include "tst_testwiederholung_print.moc"
