// Spreadsheet export and import of the database editor. Exported workbooks are read back with
// openpyxl; imported ones are made with openpyxl (shared strings, numbers, booleans) and with
// libxlsxwriter's constant-memory mode (inline strings), so both kinds of text cells are covered.
#include "EditorFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "FifoProbe.h"
#include "FileSizeLimit.h"

#include "editor/core/XlsxPartDevice.h"
#include "editor/core/XlsxReader.h"
#include "app/core/FileWriting.h"
#include "editor/core/XlsxSheetWriter.h"
#include "ui_Editor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <optional>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

using namespace EditorFixture;

namespace {

// Gives the path without creating the folder; tests that place a workbook there through openpyxl
// or XlsxSheetWriter make it first.
QString spreadsheets()
{
    return AppPaths::folder(AppPaths::Folder::Spreadsheets);
}

// Runs a Python script with openpyxl; fails the test when it does not succeed.
QByteArray python(const QString &script, const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    // A script that does not start, runs longer than two minutes or ends with an error code prints
    // its error output and yields an empty array. The test itself fails at the caller: the JSON
    // object is then empty, and writeRawWorkbook misses its "ok".
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// {"sheets": [...], "rows": [[cells of row 1], ...]} of the first sheet, read by openpyxl.
QJsonObject readWithOpenpyxl(const QString &path)
{
    // Reading starts at row 1 and goes to the sheet's last column in each row, so empty cells keep
    // their place. openpyxl gives None for them, which turns into a JSON null and matches
    // QJsonValue() in the expected arrays.
    const QByteArray out = python(QStringLiteral(R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = [[c.value for c in row] for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=sheet.max_column)]
print(json.dumps({"sheets": book.sheetnames, "rows": rows}))
)"),
                                  {path});
    return QJsonDocument::fromJson(out).object();
}

// A workbook made by openpyxl: row 1 the information row, a number, a boolean and blanks
// around texts; ten empty rows; then a block the import must not reach.
void writeOpenpyxlWorkbook(const QString &path)
{
    // What the import has to make of it: the blanks around "Kräuter" go, 42 and 3.5 become the
    // texts "42" and "3.5", and True in the seventh column becomes "true" in bilder. The row after
    // the ten empty ones must not appear, so three rows are expected.
    python(QStringLiteral(R"(
import sys, openpyxl
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Daten"
sheet.append(["  Kräuter  ", "Infos", None, None, None, None, None])
sheet.append(["Arnika", 42, "sende", None, None, "arnika.jpg"])
sheet.append([None, 3.5, None, None, None, None, True])
for _ in range(10):
    sheet.append([None])
sheet.append(["Nach der Lücke"])
book.save(sys.argv[1])
)"),
           {path});
}

// The same kind of content written by libxlsxwriter in constant-memory mode: inline strings.
void writeInlineStringWorkbook(const QString &path)
{
    // Rows and columns count from 0 here, so (1, 1) is cell B2. The cells go from top to bottom,
    // because constant-memory mode cannot return to an earlier row. "Minze " ends in a blank that
    // the import is expected to trim.
    XlsxSheetWriter writer(path, QStringLiteral("Blatt"));
    writer.writeText(0, 0, QStringLiteral("Info"));
    writer.writeText(1, 0, QStringLiteral("Salbei"));
    writer.writeText(1, 1, QStringLiteral("7"));
    writer.writeText(2, 0, QStringLiteral("Minze "));
    // The workbook is complete only after commit. A failing QVERIFY leaves just this helper; the
    // calling test goes on and stumbles over the missing file.
    QVERIFY(writer.commit());
}

// Writes a workbook of one sheet "Blatt" part by part with Python's zipfile: the sheet's rows
// are given as a Python expression; or `bomb` names the sheet or the shared strings, which are
// then filled with 700 MB of one repeated cell that packs to about 2 MB.
void writeRawWorkbook(const QString &path, const QString &bomb, const QString &rows)
{
    // The rows come as a Python expression, so a million rows need just a few letters on the
    // command line. A large part is written in repeated chunks: 47,662 shared strings of 22 bytes
    // make 1,048,564 bytes, and 668 such chunks make 700,440,752. The extra round after the
    // division keeps the total at 700 MB or more, which a test relies on. "ok" is printed last, so
    // an error anywhere in the script fails the comparison.
    QCOMPARE(python(QStringLiteral(R"(
import sys, os, base64, zipfile
path, bomb, rows = sys.argv[1], sys.argv[2], sys.argv[3]
ooxml = "http:" + chr(47) * 2 + "schemas.openxmlformats.org/"
main = "xmlns='" + ooxml + "spreadsheetml/2006/main'"
rel = ooxml + "officeDocument/2006/relationships"
pkg = ooxml + "package/2006/relationships"
head = "<?xml version='1.0'?>"
parts = {
    "[Content_Types].xml": head + "<Types xmlns='" + ooxml + "package/2006/content-types'>"
        "<Default Extension='rels' ContentType='application/vnd.openxmlformats-package.relationships+xml'/>"
        "<Default Extension='xml' ContentType='application/xml'/></Types>",
    "_rels/.rels": head + "<Relationships xmlns='%s'><Relationship Id='rId1' "
        "Type='%s/officeDocument' Target='xl/workbook.xml'/></Relationships>" % (pkg, rel),
    "xl/workbook.xml": head + "<workbook %s xmlns:r='%s'><sheets><sheet name='Blatt' sheetId='1' "
        "r:id='rId1'/></sheets></workbook>" % (main, rel),
    "xl/_rels/workbook.xml.rels": head + "<Relationships xmlns='%s'><Relationship Id='rId1' "
        "Type='%s/worksheet' Target='worksheets/sheet1.xml'/><Relationship Id='rId2' "
        "Type='%s/sharedStrings' Target='sharedStrings.xml'/></Relationships>" % (pkg, rel, rel),
}
sheet, strings = "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"
if bomb == sheet:
    start, unit, end = (head + "<worksheet %s><sheetData><row r='1'>" % main,
                        "<c t='inlineStr'><is><t>Arnika</t></is></c>", "</row></sheetData></worksheet>")
elif bomb == strings:
    parts[sheet] = head + "<worksheet %s><sheetData><row r='1'><c t='s'><v>0</v></c></row></sheetData></worksheet>" % main
    start, unit, end = head + "<sst %s>" % main, "<si><t>Arnika</t></si>", "</sst>"
else:
    parts[sheet] = head + "<worksheet %s><sheetData>%s</sheetData></worksheet>" % (main, eval(rows))
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for name, text in parts.items():
        z.writestr(name, text)
    if bomb:
        chunk = (unit * (1024 * 1024 // len(unit))).encode()
        with z.open(bomb, "w") as f:
            f.write(start.encode())
            for _ in range(700 * 1000 * 1000 // len(chunk) + 1):
                f.write(chunk)
            f.write(end.encode())
print("ok")
)"),
                    {path, bomb, rows}),
             QByteArray("ok\n"));
}

// The rows stay empty, since the script does not look at them when a part is named.
void writeBomb(const QString &path, const QString &part)
{
    writeRawWorkbook(path, part, QString());
}

// Without a named part the script takes the branch that evaluates the rows. They must be a Python
// expression giving the sheetData's content, quotes included.
void writeSheet(const QString &path, const QString &rows)
{
    writeRawWorkbook(path, QString(), rows);
}

// Writes a workbook of one sheet "Blatt", whose only cell names shared string 0, with QuaZip.
// Its shared strings are `count` texts of 1,000 letters: a number and 24 letters of a simple
// random sequence before a filler, so that the part packs some 30-fold, far below the 100-fold
// a part may pack.
bool writeSharedStringsWorkbook(const QString &path, int count)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // Writes one entry of the archive. The zip error is read after close(), because closing
    // finishes the packed data and can still fail. Compression level 1 keeps the packing of
    // several hundred megabytes short.
    const auto add = [&zip](const QString &name, const std::function<bool(QIODevice &)> &fill) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, 1))
            return false;
        const bool written = fill(file);
        file.close();
        return written && file.getZipError() == ZIP_OK;
    };
    // Turns fixed bytes into a fill function for add. The bytes are captured by value, as the
    // returned function is called after the argument has gone.
    const auto text = [](const QByteArray &bytes) {
        return [bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); };
    };
    const QByteArray ooxml = "http://schemas.openxmlformats.org/";
    const QByteArray main = "xmlns='" + ooxml + "spreadsheetml/2006/main'";
    const QByteArray rel = ooxml + "officeDocument/2006/relationships";
    const QByteArray pkg = ooxml + "package/2006/relationships";
    const QByteArray head = "<?xml version='1.0'?>";
    // The && chain stops at the first entry that cannot be written, and ok carries the failure on
    // to the shared strings and the result.
    bool ok = add(QStringLiteral("[Content_Types].xml"),
                  text(head + "<Types xmlns='" + ooxml + "package/2006/content-types'><Default Extension='rels' "
                       "ContentType='application/vnd.openxmlformats-package.relationships+xml'/><Default "
                       "Extension='xml' ContentType='application/xml'/></Types>"))
              && add(QStringLiteral("_rels/.rels"),
                     text(head + "<Relationships xmlns='" + pkg + "'><Relationship Id='rId1' Type='" + rel
                          + "/officeDocument' Target='xl/workbook.xml'/></Relationships>"))
              && add(QStringLiteral("xl/workbook.xml"),
                     text(head + "<workbook " + main + " xmlns:r='" + rel
                          + "'><sheets><sheet name='Blatt' sheetId='1' r:id='rId1'/></sheets></workbook>"))
              && add(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     text(head + "<Relationships xmlns='" + pkg + "'><Relationship Id='rId1' Type='" + rel
                          + "/worksheet' Target='worksheets/sheet1.xml'/><Relationship Id='rId2' Type='" + rel
                          + "/sharedStrings' Target='sharedStrings.xml'/></Relationships>"))
              && add(QStringLiteral("xl/worksheets/sheet1.xml"),
                     text(head + "<worksheet " + main
                          + "><sheetData><row r='1'><c t='s'><v>0</v></c></row></sheetData></worksheet>"));
    ok = ok && add(QStringLiteral("xl/sharedStrings.xml"), [&](QIODevice &device) {
        if (device.write(head + "<sst " + main + ">") < 0)
            return false;
        // A fixed start value gives the same texts, and so the same packed size, on each run.
        quint32 state = 12345;
        QByteArray chunk;
        for (int i = 0; i < count; ++i) {
            QByteArray entry = "<si><t>" + QByteArray::number(i) + ' ';
            for (int j = 0; j < 24; ++j) {
                // The 32-bit product wraps around, which is the modulus of this random sequence.
                // The letter is taken from the highest eight bits, since the low bits of such a
                // sequence repeat after short periods.
                state = state * 1664525u + 1013904223u;
                entry += char('a' + (state >> 24) % 26);
            }
            // The 7 is the length of "<si><t>", so the text itself has exactly 1,000 letters. For
            // entry 0 that is the digit, a blank, 24 letters and 974 times "x". With the 9 bytes
            // of the closing tags an entry takes 1,016 bytes, the number
            // sharedStringsPastTheirBudgetAreRefused divides by.
            entry += QByteArray(1000 - (entry.size() - 7), 'x') + "</t></si>";
            chunk += entry;
            // Entries are gathered to about 1 MiB per write, so the helper holds one chunk and not
            // the whole part. The last entry flushes what is left.
            if (chunk.size() >= 1024 * 1024 || i == count - 1) {
                if (device.write(chunk) != chunk.size())
                    return false;
                chunk.clear();
            }
        }
        return device.write("</sst>") == 6;
    });
    // Closing writes the archive's directory, without which no reader finds the entries, so the
    // error is asked for afterwards.
    zip.close();
    return ok && zip.getZipError() == ZIP_OK;
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:").
qint64 residentKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line reads like "VmRSS:    12345 kB": after the field's name is cut off and the blanks
        // are trimmed, the number stands before the next blank. A system without this file, or
        // without the field, gives -1.
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the peak of the resident memory (VmHWM) anew; false where the system does not allow it.
bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Linux sets the peak back to the current size when "5" is written here. QFile buffers the
    // byte, so without flush() a refusal by the kernel would go unnoticed and old peaks would
    // count as new.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1 && refs.flush();
}

QVariantList importedRows(const QString &path)
{
    // A NULL in any of these columns would make the whole line NULL. The expected lines therefore
    // also prove that the import stores empty texts for missing cells. column4 and column5 are not
    // part of the line.
    return column(path, QStringLiteral("SELECT ID || '|' || column1 || '|' || column2 || '|' || column3 || '|' || "
                                       "filename || '|' || bilder FROM main"));
}

// Records the start folders of file choosers and hands everything to the script.
class FolderRecorder : public PromptHandler
{
public:
    // Takes the script's place as the program's prompt handler and passes the requests on to it.
    // It must be built after the script and destroyed before it, which the order of the locals in
    // the test ensures.
    explicit FolderRecorder(PromptHandler *script)
        : m_script(script)
    {
        Prompt::setHandler(this);
    }
    // Hands the role back to the script, so that later dialogs do not reach a destroyed object.
    ~FolderRecorder() override { Prompt::setHandler(m_script); }
    PromptMessageAnswer message(const PromptMessage &r) override { return m_script->message(r); }
    PromptFileAnswer file(const PromptFile &r) override
    {
        // Noted before the script answers, so the start path is kept whatever the answer is.
        directories << r.directory;
        return m_script->file(r);
    }
    PromptInputAnswer input(const PromptInput &r) override { return m_script->input(r); }

    QStringList directories;

private:
    // Not owned; it has to outlive this object.
    PromptHandler *m_script;
};

} // namespace

// The tests make a workbook or a database, click the form's export or import button and let
// ScriptedPrompts answer the dialogs. Exports are judged with openpyxl, a reader independent of
// the program, and imports by SQL on the new database. Tests of long work also run timers, which
// act whenever the import or export handles events. Failures and cancellations are checked by what
// stays: the older file's bytes, the open connection and a folder without leftovers.
class TestEditorSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and data row. The folder for databases is made new; the one for
    // workbooks is left to the tests.
    void init()
    {
        TestHome::reset();
        QDir().mkpath(root());
    }

    // --- Export -------------------------------------------------------------------------------------

    void exportWritesEveryRowAsText()
    {
        const QString path = at(QStringLiteral("Alpha.pro"));
        // The information row, given last, becomes ID 1 and Arnika ID 2. The second entry holds
        // "ü" as two letters, Ã and ¼, which are its UTF-8 bytes C3 BC read as Latin-1. The
        // workbook is expected to carry "Grün" again.
        ProFixture::writeDatabase(path, QStringLiteral("table1"),
                                  {{"Arnika", "Prellungen", "sende"}, {"GrÃ¼n", "12", ""}, {"Salbei", "", "x"}},
                                  {QStringLiteral("Heilpflanzen"), QStringLiteral("Info"), QString()});
        {
            // The block closes this connection before the editor opens the same file.
            ProFixture::Db db(path);
            db.exec(QStringLiteral("UPDATE table1 SET column4 = 'Buch', column5 = 'https://example.org', "
                                   "filename = 'arnika.jpg', bilder = x'FFD8FF' WHERE ID = 2"));
        }
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        editor.form()->treeWidget->setCurrentItem(editor.editorRoot()->child(0));
        const QString target = spreadsheets() + QStringLiteral("/Alpha.xlsx");
        ScriptedPrompts prompts;
        prompts.expectFile(target, QStringLiteral("Save XLSX file"))
            .expectMessage(QStringLiteral("Do you want to open the exported XLSX file?"), QMessageBox::No);
        // Takes the handler that the script has just installed, so it has to come after the
        // script. It stays in place for the import further down as well.
        FolderRecorder folders(Prompt::handler());
        editor.form()->toolButton_excelExport->click();
        QCOMPARE(folders.directories, QStringList{target});

        const QJsonObject book = readWithOpenpyxl(target);
        QCOMPARE(book.value(QLatin1String("sheets")).toArray(), QJsonArray{QStringLiteral("Tabelle1")});
        // Six columns are expected, column1 to column5 and the picture's name; the picture's bytes
        // are not exported. Empty texts leave their cells empty, and "12" stays a text and does
        // not turn into a number.
        const QJsonArray expected = {
            QJsonArray{"Heilpflanzen", "Info", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()},
            QJsonArray{"Arnika", "Prellungen", "sende", "Buch", "https://example.org", "arnika.jpg"},
            QJsonArray{"Grün", "12", QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue()},
            QJsonArray{"Salbei", QJsonValue(), "x", QJsonValue(), QJsonValue(), QJsonValue()},
        };
        QCOMPARE(book.value(QLatin1String("rows")).toArray(), expected);
        // Hidden files are listed too, so a temporary file left beside the workbook would be
        // found.
        QCOMPARE(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alpha.xlsx"});

        // Imported again, the picture name comes back and the picture does not.
        prompts.expectFile(target).expectInput(QStringLiteral("Zurück"), true, QStringLiteral("Name der neuen Datenbank:"))
            .expectMessage(QStringLiteral("Die Excel-Datei wurde erfolgreich importiert."));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(importedRows(at(QStringLiteral("Zurück.pro"))),
                 (QVariantList{"1|Heilpflanzen|Info|||", "2|Arnika|Prellungen|sende|arnika.jpg|", "3|Grün|12|||",
                               "4|Salbei||x||"}));
    }

    // The proposed workbook carries the open database's whole name, dots included, whether the
    // tree selects nothing or another database.
    void exportProposesTheOpenDatabasesName()
    {
        // The dot inside the name is the point: a proposal cut at the first dot would be
        // Kräuter.xlsx.
        const QString path = writeDatabase(QStringLiteral("Kräuter.Liste.pro"));
        writeDatabase(QStringLiteral("Beta.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        const QString proposal = spreadsheets() + QStringLiteral("/Kräuter.Liste.xlsx");
        ScriptedPrompts prompts;

        editor.form()->treeWidget->setCurrentItem(nullptr);
        // An empty path stands for a cancelled file dialog. The export then ends without a
        // message, so one prompt is recorded per click, and no workbook exists at the end.
        prompts.expectFile(QString(), QStringLiteral("Save XLSX file"));
        editor.form()->toolButton_excelExport->click();
        QCOMPARE(prompts.shown().size(), 1);
        QCOMPARE(prompts.shown().at(0).initial, proposal);

        // Beta.pro is merely selected in the tree and not opened; the proposal must still follow
        // the open database.
        editor.form()->treeWidget->setCurrentItem(editor.findItemByPath(editor.editorRoot(), at(QStringLiteral("Beta.pro"))));
        QVERIFY(editor.form()->treeWidget->currentItem());
        prompts.expectFile(QString(), QStringLiteral("Save XLSX file"));
        editor.form()->toolButton_excelExport->click();
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(prompts.shown().at(1).initial, proposal);
        QVERIFY(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // An exported database imported again gives the same information row and entries; an
    // information row without any text stays the row with ID 1.
    void roundTripKeepsEveryEntry_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("info");
        QTest::newRow("1 entry, empty information row") << 1 << QString();
        QTest::newRow("50 entries, empty information row") << 50 << QString();
        QTest::newRow("50 entries, information row with text") << 50 << QStringLiteral("Heilpflanzen");
    }

    void roundTripKeepsEveryEntry()
    {
        QFETCH(int, entries);
        QFETCH(QString, info);
        QList<QStringList> rows;
        // The entries have gaps in changing places: each third one lacks the description and each
        // second one column3. Entry 6 has its name alone, entry 1 has all three texts.
        for (int i = 1; i <= entries; ++i)
            rows << QStringList{QStringLiteral("Mittel %1").arg(i), i % 3 ? QStringLiteral("Beschreibung Ä%1").arg(i) : QString(),
                                i % 2 ? QStringLiteral("sende %1").arg(i) : QString()};
        const QString path = at(QStringLiteral("Quelle.pro"));
        ProFixture::writeDatabase(path, QStringLiteral("table1"), rows, {info, QString(), QString()});
        {
            // The first entry, ID 2, also gets a book, a picture name and picture bytes. The query
            // below leaves the bytes out, because they do not travel through a workbook.
            ProFixture::Db db(path);
            db.exec(QStringLiteral("UPDATE table1 SET column4 = 'Buch', filename = 'bild.jpg', bilder = x'FFD8FF' "
                                   "WHERE ID = 2"));
        }
        // ifnull makes NULL and an empty text equal, since a workbook's empty cell cannot tell
        // them apart. %1 is the table: table1 in the source, main in the imported database.
        const QString texts = QStringLiteral("SELECT ifnull(column1, '') || '|' || ifnull(column2, '') || '|' || "
                                             "ifnull(column3, '') || '|' || ifnull(column4, '') || '|' || "
                                             "ifnull(column5, '') || '|' || ifnull(filename, '') FROM %1 ORDER BY ID");
        const QVariantList expected = column(path, texts.arg(QStringLiteral("table1")));
        QCOMPARE(expected.size(), entries + 1);

        Editor editor;
        QVERIFY(openInEditor(editor, path));
        const QString book = spreadsheets() + QStringLiteral("/Quelle.xlsx");
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectMessage(QStringLiteral("Do you want to open the exported XLSX file?"),
                                               QMessageBox::No);
        editor.form()->toolButton_excelExport->click();
        prompts.expectFile(book)
            .expectInput(QStringLiteral("Ziel"))
            .expectMessage(QStringLiteral("Die Excel-Datei wurde erfolgreich importiert."));
        editor.form()->toolButton_excelImport->click();

        const QString imported = at(QStringLiteral("Ziel.pro"));
        QCOMPARE(column(imported, texts.arg(QStringLiteral("main"))), expected);
        // An information row without text is an empty first row in the workbook. Were it skipped,
        // the first entry would move up into its place; the comparison above and the row count
        // would then fail.
        QCOMPARE(column(imported, QStringLiteral("SELECT min(ID) FROM main")), QVariantList{1});
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + imported);
        QCOMPARE(editor.tableModel()->rowCount(), entries + 1);
    }

    void exportWithoutRows()
    {
        Editor editor;
        editor.form()->toolButton_chooseExcel->click();
        ScriptedPrompts prompts;
        // Nothing is open, so there is nothing to export. The chosen answer has to lead from the
        // spreadsheet page to the editor page, which has index 0.
        prompts.expectMessageChoosing(QStringLiteral("No data for export."), QStringLiteral("Switch to editor"));
        editor.form()->toolButton_excelExport->click();
        QCOMPARE(editor.form()->stackedWidget_datenbankEditor->currentIndex(), 0);
    }

    void cancelledExportLeavesNoFile()
    {
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        const QString target = spreadsheets() + QStringLiteral("/Alpha.xlsx");
        ProFixture::writeBytes(target, "an older export");
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        // Queued before the click, because the export does not return until it has ended. The
        // timer runs when the export first handles events and cancels the dialog it finds below
        // the editor.
        QTimer::singleShot(0, &editor, [&editor] {
            if (auto *progress = editor.findChild<QProgressDialog *>())
                progress->cancel();
        });
        ScriptedPrompts prompts;
        prompts.expectFile(target).expectMessage(QStringLiteral("The export was cancelled. No file was written."));
        editor.form()->toolButton_excelExport->click();
        // The older export must keep its bytes, so the target may be replaced only after a
        // complete export. The listing below would show an unfinished file beside it.
        QCOMPARE(ProFixture::fileBytes(target), QByteArray("an older export"));
        QCOMPARE(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alpha.xlsx"});
    }

    void failedExportSaysSo_data()
    {
        QTest::addColumn<bool>("belowFile");
        QTest::newRow("target below a regular file") << true;
        QTest::newRow("disk full, an older export") << false;
    }

    void failedExportSaysSo()
    {
        QFETCH(bool, belowFile);
        const QString path = writeDatabase(QStringLiteral("Alpha.pro"));
        // A target below a regular file cannot be written.
        ProFixture::writeBytes(TestHome::root() + QStringLiteral("/datei"), "x");
        // "datei" is a regular file, so a path through it fails with ENOTDIR. The other target
        // lies in the normal folder and fails with EFBIG at the limit of 100 bytes set below.
        const QString target = belowFile ? TestHome::root() + QStringLiteral("/datei/Alpha.xlsx")
                                         : spreadsheets() + QStringLiteral("/Alpha.xlsx");
        if (!belowFile)
            ProFixture::writeBytes(target, "an older export");
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        ScriptedPrompts prompts;
        prompts.expectFile(target).expectMessage(QStringLiteral("Error while saving Excel file."));
        {
            // Limits the size of files during the export alone; it is gone before the texts and
            // files are checked.
            std::optional<FileSizeLimit> full;
            if (!belowFile)
                full.emplace(100);
            editor.form()->toolButton_excelExport->click();
        }
        // The reason in German words, not the library's name of its zip step.
        const QString text = prompts.shown().last().text;
        QVERIFY2(!text.contains(QStringLiteral("ZIP_")), qPrintable(text));
        QVERIFY2(text.contains(belowFile ? FileWriting::reasonText(ENOTDIR) : FileWriting::reasonText(EFBIG)),
                 qPrintable(text));
        if (!belowFile) {
            QCOMPARE(ProFixture::fileBytes(target), QByteArray("an older export"));
            QCOMPARE(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden), QStringList{"Alpha.xlsx"});
        }
    }

    // libxlsxwriter packs with the system's minizip, and QuaZip (linked into the program)
    // exports a changed copy of the same functions: the workbook is written by a helper
    // program, so the library and its minizip never enter this process. The sheet goes to the
    // helper in pieces (this one is larger than a piece); a cell the library refuses fails the
    // writer with the library's reason and leaves no file.
    void workbookIsWrittenOutsideTheProgram_data()
    {
        QTest::addColumn<bool>("refusedCell");
        QTest::newRow("a large sheet") << false;
        QTest::newRow("a cell past Excel's length") << true;
    }

    void workbookIsWrittenOutsideTheProgram()
    {
        QFETCH(bool, refusedCell);
        const QString book = spreadsheets() + QStringLiteral("/Gross.xlsx");
        QDir().mkpath(spreadsheets());
        const int rows = 4000;
        const QString filler(60, QLatin1Char('x'));
        bool written = true;
        QString error;
        {
            // The block ends the writer before the folder is listed, so whatever it removes on
            // destruction is gone by then. The error text is copied out while the writer still
            // exists.
            XlsxSheetWriter writer(book, QStringLiteral("Blatt"));
            QVERIFY2(writer.isOpen(), qPrintable(writer.errorString()));
            for (int row = 0; row < rows && written; ++row) {
                written = writer.writeText(row, 0, QStringLiteral("Mittel %1").arg(row))
                          && writer.writeText(row, 1, filler + QString::number(row));
                // Excel allows 32,767 characters in a cell, and this one has 40,000. The failure
                // may be reported by this call, by a later cell or by commit; written collects it
                // in each case and ends the loop.
                if (refusedCell && row == 10)
                    written = written && writer.writeText(row, 2, QString(40000, QLatin1Char('a')));
            }
            written = written && writer.commit();
            error = writer.errorString();
        }
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        // Finding libquazip shows that the list of mapped files can be read and names libraries in
        // this way. Without this check, an empty list would pass the next one too.
        QVERIFY(mapped.contains("libquazip"));
        QVERIFY2(!mapped.contains("libxlsxwriter") && !mapped.contains("libminizip"), "the library is in the program");
        if (refusedCell) {
            QVERIFY(!written);
            QVERIFY2(error.contains(QStringLiteral("32,767")), qPrintable(error));
            QCOMPARE(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden), QStringList());
            return;
        }
        QVERIFY2(written, qPrintable(error));
        QCOMPARE(QDir(spreadsheets()).entryList(QDir::Files | QDir::Hidden), QStringList{"Gross.xlsx"});
        // The last row is compared as well as the first and the count, so a piece lost or doubled
        // on the way to the helper program would show.
        const QJsonArray read = readWithOpenpyxl(book).value(QLatin1String("rows")).toArray();
        QCOMPARE(read.size(), rows);
        QCOMPARE(read.at(0).toArray(), (QJsonArray{"Mittel 0", filler + QStringLiteral("0")}));
        QCOMPARE(read.at(rows - 1).toArray(), (QJsonArray{QStringLiteral("Mittel %1").arg(rows - 1),
                                                          filler + QString::number(rows - 1)}));
    }

    // --- Import -------------------------------------------------------------------------------------

    void importOfAnOpenpyxlWorkbook()
    {
        const QString book = spreadsheets() + QStringLiteral("/Kräuter.Liste.xlsx");
        QDir().mkpath(spreadsheets());
        writeOpenpyxlWorkbook(book);
        Editor editor;
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        ScriptedPrompts prompts;
        // The name is typed with a blank on each side and is expected trimmed, as Kräuter.pro.
        prompts.expectFile(book, QStringLiteral("XLSX-Datei öffnen"))
            .expectInput(QStringLiteral(" Kräuter "), true, QStringLiteral("Datenbankname"))
            .expectMessage(QStringLiteral("Die Excel-Datei wurde erfolgreich importiert."));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(prompts.shown().at(1).initial, QStringLiteral("Kräuter"));

        const QString path = at(QStringLiteral("Kräuter.pro"));
        // Numbers and the boolean arrive as texts, and the third row stays although its first cell
        // is empty. "Nach der Lücke" is missing, because the import ends at the ten empty rows.
        QCOMPARE(importedRows(path),
                 (QVariantList{"1|Kräuter|Infos|||", "2|Arnika|42|sende|arnika.jpg|", "3||3.5|||true"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + path);
        QCOMPARE(editor.form()->lineEdit_DBname->text(), QStringLiteral("Kräuter"));
        QCOMPARE(editor.tableModel()->rowCount(), 3);
    }

    void importOfInlineStringsReplacesAnExistingDatabase()
    {
        const QString book = TestHome::root() + QStringLiteral("/inline.xlsx");
        writeInlineStringWorkbook(book);
        XlsxReader reader;
        QVERIFY(reader.load(book));
        QVERIFY(reader.selectSheet(QStringLiteral("Blatt")));
        // The reader counts rows and columns from 1, while the writer that made this sheet counts
        // from 0: its cells from (0, 0) to (2, 0) and (1, 1) span rows 1 to 3 and columns 1 to 2.
        QCOMPARE((QList<int>{reader.firstRow(), reader.lastRow(), reader.firstColumn(), reader.lastColumn()}),
                 (QList<int>{1, 3, 1, 2}));

        // The existing database is open: it is closed, kept as X.pro.bak, and the new one opens.
        const QString path = writeDatabase(QStringLiteral("X.pro"));
        // Kept to prove that the backup is the database as it was before the import.
        const QByteArray old = ProFixture::fileBytes(path);
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        ScriptedPrompts prompts;
        prompts.expectFile(book)
            .expectInput(QStringLiteral("X"))
            .expectMessage(QStringLiteral("Möchten Sie diese überschreiben?"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("Die Excel-Datei wurde erfolgreich importiert."));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(ProFixture::fileBytes(at(QStringLiteral("X.pro.bak"))), old);
        QCOMPARE(importedRows(path), (QVariantList{"1|Info||||", "2|Salbei|7|||", "3|Minze||||"}));
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + path);
        QCOMPARE(editor.tableModel()->rowCount(), 3);

        // No again: nothing changes.
        const QByteArray imported = ProFixture::fileBytes(path);
        // The No ends the import without a further message. The database and the backup from the
        // first import both have to keep their bytes.
        prompts.expectFile(book).expectInput(QStringLiteral("X")).expectMessage(QStringLiteral("überschreiben"), QMessageBox::No);
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(ProFixture::fileBytes(path), imported);
        QCOMPARE(ProFixture::fileBytes(at(QStringLiteral("X.pro.bak"))), old);
    }

    void failedImportLeavesNothingBehind()
    {
        const QString book = TestHome::root() + QStringLiteral("/inline.xlsx");
        writeInlineStringWorkbook(book);
        const QString open = writeDatabase(QStringLiteral("Alpha.pro"));
        Editor editor;
        QVERIFY(openInEditor(editor, open));
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectInput(QStringLiteral("Voll")).expectMessage(
            QStringLiteral("Die importierten Daten konnten nicht gespeichert werden"));
        {
            // Every write into the new database past its first page fails as on a full disk.
            FileSizeLimit full(4096);
            // The limit of 4,096 bytes holds until the block ends, so it covers the import and not
            // the checks after it.
            editor.form()->toolButton_excelImport->click();
        }
        // The reason follows its sentence; no line of the message is a bare reason.
        const QString text = prompts.shown().last().text;
        QVERIFY2(text.contains(FileWriting::reasonText(EFBIG)), qPrintable(text));
        // The system's reasons begin in lower case, so a line starting that way would be a reason
        // without its sentence. Empty parts are skipped because front() needs at least one
        // character.
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(!line.front().isLower(), qPrintable(text));
        QCOMPARE(QDir(root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
                 QStringList{"Alpha.pro"});
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + open);
        QCOMPARE(changed.count(), 0);
    }

    void unreadableWorkbooksAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The first four bytes are the mark of a zip entry, so a check of the file's start alone
        // would accept it; the text behind them is no archive. The other two rows are markers for
        // the branches below: no bytes for a sheet with one empty cell, "broken" for damaged XML.
        QTest::newRow("no archive") << QByteArray("PK\x03\x04 but not really a workbook");
        QTest::newRow("empty sheet") << QByteArray();
        QTest::newRow("broken sheet XML") << QByteArray("broken");
    }

    void unreadableWorkbooksAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString book = TestHome::root() + QStringLiteral("/kaputt.xlsx");
        if (bytes.isEmpty() || bytes == "broken") {
            XlsxSheetWriter writer(book, QStringLiteral("Leer"));
            QVERIFY(writer.writeText(0, 0, bytes.isEmpty() ? QString() : QStringLiteral("Kamille")));
            QVERIFY(writer.commit());
            // The shell unpacks the finished workbook, keeps the first 200 bytes of the sheet and
            // packs it all again. The archive and its other parts stay valid, so just the XML of
            // the sheet ends early. This needs unzip and zip on the system.
            if (bytes == "broken") {
                // Cut the sheet's XML in the middle of the archive entry.
                QVERIFY(QProcess::execute(QStringLiteral("/bin/sh"),
                                          {QStringLiteral("-c"),
                                           QStringLiteral("cd '%1' && mkdir x && cd x && unzip -q ../kaputt.xlsx && "
                                                          "head -c 200 xl/worksheets/sheet1.xml > s && "
                                                          "mv s xl/worksheets/sheet1.xml && rm ../kaputt.xlsx && "
                                                          "zip -q -r ../kaputt.xlsx .")
                                               .arg(TestHome::root())})
                        == 0);
            }
        } else {
            ProFixture::writeBytes(book, bytes);
        }
        Editor editor;
        ScriptedPrompts prompts;
        // The three kinds of damage end in the same message, and no database is made.
        prompts.expectFile(book).expectMessage(QStringLiteral("keine lesbaren Zellinhalte"));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Excel-Import"));
        QCOMPARE(QDir(root()).entryList(QDir::Files), QStringList());
    }

    // --- Hostile workbooks --------------------------------------------------------------------

    // A part inflating 1000-fold to 700 MB is refused by its declared size, before anything is
    // inflated, whether it is the sheet or the shared strings.
    void inflatingPartsAreRefusedUnread_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("sheet") << QStringLiteral("xl/worksheets/sheet1.xml");
        QTest::newRow("shared strings") << QStringLiteral("xl/sharedStrings.xml");
    }

    void inflatingPartsAreRefusedUnread()
    {
        QFETCH(QString, part);
        const QString book = TestHome::root() + QStringLiteral("/bombe.xlsx");
        writeBomb(book, part);
        QVERIFY(QFileInfo(book).size() < 2 * 1024 * 1024);

        // The part is opened directly first, with the reader's own limits. open() must fail by
        // itself, and inflated() at 0 proves that the decision came from the declared size and not
        // from reading.
        XlsxPartDevice device(book, part, {XlsxReader::kMaxPartBytes, XlsxReader::kRatioFreeBytes,
                                           XlsxReader::kMaxRatio, 16 * 1024 * 1024});
        QVERIFY(!device.open(QIODevice::ReadOnly));
        QVERIFY(device.refused());
        QCOMPARE(device.inflated(), 0);
        QVERIFY(device.declaredSize() >= 700 * 1000 * 1000);
        QVERIFY2(device.refusal().contains(QStringLiteral("gepackt")), qPrintable(device.refusal()));

        // Through the editor: the refusal names the reason, nothing is written, and the process
        // never comes near the part's inflated size.
        const qint64 before = residentKilobytes("VmRSS:");
        // The current size is taken and the peak reset before the editor is built, so the peak
        // minus that size is what the import added. The workbook was packed by a separate Python
        // process, which does not count here.
        const bool peakReset = resetPeakMemory();
        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectMessage(QStringLiteral("mehr als 100-fach gepackt"));
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Excel-Import"));
        QVERIFY(prompts.shown().at(1).text.contains(QStringLiteral("Es wurde nichts gespeichert.")));
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList());
        // Where the peak cannot be reset, it may stem from earlier tests, so it is not judged. The
        // bound is 150 MiB against a part of 700 MB.
        if (peakReset) {
            const qint64 growth = residentKilobytes("VmHWM:") - before;
            QVERIFY2(growth < 150 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(growth)));
        }
    }

    // Sheets past the reader's limits are refused with the reason; nothing else is read.
    void sheetsPastTheLimitsAreRefused_data()
    {
        QTest::addColumn<QString>("rows");  // Python expression of the sheetData's content
        QTest::addColumn<QString>("reason");
        // The sheet has just two rows, but the second is numbered 1,048,577, one past the last row
        // of an Excel sheet. The number alone must be refused.
        QTest::newRow("row number past the last row")
            << QStringLiteral("'<row r=\"1\"><c t=\"inlineStr\"><is><t>Arnika</t></is></c></row>"
                              "<row r=\"1048577\"><c t=\"inlineStr\"><is><t>x</t></is></c></row>'")
            << QStringLiteral("mehr als 1.048.576 Zeilen");
        // Here the rows carry no number and have to be counted: 1,048,576 empty ones are within
        // the limit, and the one with text is one too many.
        QTest::newRow("more rows than a sheet holds")
            << QStringLiteral("'<row/>' * 1048576 + '<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>'")
            << QStringLiteral("mehr als 1.048.576 Zeilen");
        // 13 MiB of random bytes become about 17.3 MiB in base64, over the 16 MB for a text.
        // Random data hardly packs, so the limit on the packing ratio does not step in first.
        QTest::newRow("text longer than any cell")
            << QStringLiteral("'<row r=\"1\"><c t=\"inlineStr\"><is><t>' + base64.b64encode(os.urandom(13 * 1024 * 1024))"
                              ".decode() + '</t></is></c></row>'")
            << QStringLiteral("Text über 16 MB");
        // Each run is 1 MiB of base64, from 768 KiB of random bytes, and far below the limit. The
        // 17 runs of the one cell make 17 MiB, so the limit must hold for their sum.
        QTest::newRow("cell of runs longer than any cell")
            << QStringLiteral("'<row r=\"1\"><c t=\"inlineStr\"><is>' + ''.join('<r><t>' + "
                              "base64.b64encode(os.urandom(768 * 1024)).decode() + '</t></r>' for _ in range(17)) + "
                              "'</is></c></row>'")
            << QStringLiteral("Text über 16 MB");
    }

    void sheetsPastTheLimitsAreRefused()
    {
        QFETCH(QString, rows);
        QFETCH(QString, reason);
        const QString book = TestHome::root() + QStringLiteral("/grenze.xlsx");
        writeSheet(book, rows);
        XlsxReader reader;
        // load() still succeeds; the limits concern the sheet's content, which is first read when
        // the sheet is selected. Failure::Refused has to be set with the reason, and the editor
        // must show that same reason.
        QVERIFY(reader.load(book));
        QVERIFY(!reader.selectSheet(QStringLiteral("Blatt")));
        QCOMPARE(reader.failure(), XlsxReader::Failure::Refused);
        QVERIFY2(reader.errorString().contains(reason), qPrintable(reader.errorString()));

        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectMessage(reason);
        editor.form()->toolButton_excelImport->click();
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Shared strings that inflate to 300 MiB, under the part's 1 GiB and packed some 30-fold, in
    // an archive of a few MB: the reading shows its progress from the start and stops at the
    // strings' memory budget with the reason, nothing is written, and the process never holds
    // much more than the budget.
    void sharedStringsPastTheirBudgetAreRefused()
    {
        const QString book = TestHome::root() + QStringLiteral("/texte.xlsx");
        // 314,572,800 bytes divided by 1,016 per entry gives 309,618 texts.
        QVERIFY(writeSharedStringsWorkbook(book, 300 * 1024 * 1024 / 1016));
        // A larger archive than this means that the part packs less than the permitted ratio. The
        // refusal must then come from the memory budget and not from the check of the ratio. The
        // next line keeps the archive small compared with what it inflates to.
        QVERIFY(QFileInfo(book).size() > 300 * 1024 * 1024 / XlsxReader::kMaxRatio);
        QVERIFY(QFileInfo(book).size() < 20 * 1024 * 1024);

        const qint64 before = residentKilobytes("VmRSS:");
        const bool peakReset = resetPeakMemory();
        Editor editor;
        // The progress dialog of the reading, once it has shown a step.
        bool readingShown = false;
        QTimer watcher;
        watcher.setInterval(0);
        // With an interval of 0 the timer fires whenever the import handles events. The result is
        // joined by "or", so one sighting of a visible dialog past its first step is enough, even
        // after that dialog has closed.
        QObject::connect(&watcher, &QTimer::timeout, &editor, [&] {
            for (QProgressDialog *progress : editor.findChildren<QProgressDialog *>())
                readingShown = readingShown
                               || (progress->labelText().contains(QStringLiteral("gelesen")) && progress->isVisible()
                                   && progress->value() > 0);
        });
        watcher.start();
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectMessage(QStringLiteral("brauchen mehr als 256 MiB Speicher"));
        editor.form()->toolButton_excelImport->click();
        watcher.stop();
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Excel-Import"));
        QVERIFY(prompts.shown().at(1).text.contains(QStringLiteral("Es wurde nichts gespeichert.")));
        QVERIFY(readingShown);
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList());
        if (peakReset) {
            const qint64 growth = residentKilobytes("VmHWM:") - before;
            // The bound of 384 MiB leaves room above the budget of 256 MiB for the window and the
            // reading itself.
            QVERIFY2(growth < 384 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(growth)));
        }
    }

    // The reading of the shared strings shows its progress and can be cancelled: nothing is
    // written and nothing more is asked.
    void readingTheSharedStringsCanBeCancelled()
    {
        const QString book = TestHome::root() + QStringLiteral("/texte.xlsx");
        QVERIFY(writeSharedStringsWorkbook(book, 20000));
        XlsxReader reader;
        QVERIFY(reader.load(book));
        // Reading the workbook directly first shows that it is valid, so the later end of the
        // import comes from the cancelling alone. Indexes run from 0 to 19,999; the one after the
        // last gives an empty text.
        QCOMPARE(reader.sharedStringCount(), 20000);
        QVERIFY(reader.sharedString(19999).startsWith(QStringLiteral("19999 ")));
        QCOMPARE(reader.sharedString(19999).size(), 1000);
        QVERIFY(reader.sharedString(20000).isEmpty());

        Editor editor;
        // Stays -1 when no dialog was ever caught, which the check at the end reports.
        int seenAt = -1;
        QTimer canceller;
        canceller.setInterval(0);
        QObject::connect(&canceller, &QTimer::timeout, &editor, [&] {
            for (QProgressDialog *progress : editor.findChildren<QProgressDialog *>()) {
                // Waits for a first step, so that the cancel falls into the reading and not before
                // it. wasCanceled() keeps a later tick from cancelling again and overwriting the
                // noted step.
                if (progress->labelText().contains(QStringLiteral("gelesen")) && progress->value() > 0
                    && !progress->wasCanceled()) {
                    seenAt = progress->value();
                    progress->cancel();
                }
            }
        });
        canceller.start();
        ScriptedPrompts prompts;
        prompts.expectFile(book).expectMessage(QStringLiteral("Der Import wurde abgebrochen."));
        editor.form()->toolButton_excelImport->click();
        canceller.stop();
        QVERIFY(seenAt > 0 && seenAt < 1000);
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A FIFO chosen as the workbook is not opened (the window would wait in open()).
    void aFifoChosenAsTheWorkbookIsNotOpened()
    {
        QDir().mkpath(spreadsheets());
        // Lies under an ordinary workbook name, so the name alone gives no hint; the refusal has
        // to come from the kind of file.
        FifoProbe probe(spreadsheets() + QStringLiteral("/Rohr.xlsx"));
        QVERIFY(probe.isValid());
        Editor editor;
        ScriptedPrompts prompts;
        prompts.expectFile(probe.path()).expectMessage(QStringLiteral("„Rohr.xlsx“ ist keine gewöhnliche Datei"));
        editor.form()->toolButton_excelImport->click();
        // Asked after the import has ended, since the message alone would not prove that no
        // attempt to open it came first.
        QVERIFY(!probe.wasOpened());
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Cancelled in the middle, an import that would replace the open database leaves it as it
    // was: the same bytes, still open, no backup and no half-written file.
    void cancelledImportLeavesTheDatabase()
    {
        const QString book = TestHome::root() + QStringLiteral("/gross.xlsx");
        {
            // 3,000 rows give the import enough steps to be cancelled between the first and the
            // last. The block ends the writer before the editor reads the file.
            XlsxSheetWriter writer(book, QStringLiteral("Blatt"));
            for (int row = 0; row < 3000; ++row)
                QVERIFY(writer.writeText(row, 0, QStringLiteral("Mittel %1").arg(row)));
            QVERIFY(writer.commit());
        }
        const QString path = writeDatabase(QStringLiteral("X.pro"));
        const QByteArray old = ProFixture::fileBytes(path);
        Editor editor;
        QVERIFY(openInEditor(editor, path));
        QSignalSpy changed(&editor, &Editor::signalEditor_filesChanged);

        // Cancels the import's progress dialog once it has shown a first step.
        int seenAt = -1;
        QTimer canceller;
        canceller.setInterval(0);
        QObject::connect(&canceller, &QTimer::timeout, &editor, [&] {
            for (QProgressDialog *progress : editor.findChildren<QProgressDialog *>()) {
                // Looks for the label of the import, not for that of the reading as in the test
                // above, so the cancel falls into the phase that writes the new database.
                if (progress->labelText().contains(QStringLiteral("importiert")) && progress->value() > 0
                    && !progress->wasCanceled()) {
                    seenAt = progress->value();
                    progress->cancel();
                }
            }
        });
        canceller.start();
        ScriptedPrompts prompts;
        // The overwriting has been agreed to before the cancel comes. The database must survive
        // all the same, so it may not be touched until the new one is complete.
        prompts.expectFile(book)
            .expectInput(QStringLiteral("X"))
            .expectMessage(QStringLiteral("überschreiben"), QMessageBox::Yes)
            .expectMessage(QStringLiteral("Der Import wurde abgebrochen."));
        editor.form()->toolButton_excelImport->click();
        canceller.stop();

        QVERIFY(seenAt > 0 && seenAt < 1000);
        QCOMPARE(ProFixture::fileBytes(path), old);
        // The complete listing, hidden files included: a backup X.pro.bak or an unfinished new
        // file would appear here.
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList{"X.pro"});
        QCOMPARE(editor.connectionName(), QStringLiteral("EditorConnection_") + path);
        QCOMPARE(changed.count(), 0);
    }

    // The heading of the spreadsheet page keeps "-Export" whole at every width it wraps at.
    void headingKeepsExportWhole()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/qivo_en.qm")));
        // Installed before the editor is built, so that the form takes its texts from the
        // translation.
        QCoreApplication::installTranslator(&german);
        // Removes the translator even when a check fails and leaves the function early. Declared
        // after the translator, the guard runs while that object still exists.
        const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
        Editor editor;
        const QLabel *help = editor.form()->label_2;
        // The label's text is laid out in a document of its own with the label's font, so each
        // width can be tried without resizing a window.
        QTextDocument document;
        document.setDefaultFont(help->font());
        document.setHtml(help->text());
        const QTextBlock heading = document.begin();
        QVERIFY2(heading.text().startsWith(QStringLiteral("EXCEL-Import")), qPrintable(heading.text()));
        // From the width of its longest word, below which any text breaks inside its words.
        const QFontMetrics metrics(heading.begin().fragment().charFormat().font());
        // Goes in steps of 2 px up to a little more than the whole heading needs, so the widths
        // run from one word per line to a single line.
        for (int width = metrics.horizontalAdvance(QStringLiteral("EXCEL-Import")) + 2;
             width <= metrics.horizontalAdvance(heading.text()) + 4; width += 2) {
            document.setTextWidth(width);
            document.size(); // lays the text out at the width
            const QTextLayout *layout = heading.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                QString text = heading.text().mid(line.textStart(), line.textLength());
                // U+2060 is the word joiner, an invisible character that forbids a break. It is
                // removed because a line starting with it would hide the "Export" that follows
                // from the check below.
                text.remove(QChar(0x2060));
                // A line that begins with "Export" means that the heading was broken right after
                // the hyphen.
                QVERIFY2(!text.trimmed().startsWith(QStringLiteral("Export")),
                         qPrintable(QStringLiteral("bei %1 px Breite: Zeile \"%2\"").arg(width).arg(text)));
            }
        }
    }
};

// As in other Qt tests with their class in the source file, the moc output is included after it,
// since it needs the full class definition.
QIVO_TEST_MAIN(TestEditorSpreadsheet)
#include "tst_editorspreadsheet.moc"
