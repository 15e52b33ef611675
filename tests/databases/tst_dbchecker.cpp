// The database checker and the repair of faulty remedy databases, with the editor's button.
#include "TestMain.h"

#include "LegibilityCheck.h"
#include "ProFixture.h"
#include "ScriptedPrompts.h"
#include "WindowTour.h"

#include "app/AppTheme.h"
#include "app/core/AppPaths.h"
#include "databases/DBChecker.h"
#include "databases/core/ProDatabaseRepair.h"
#include "editor/Editor.h"

#include <QCheckBox>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimer>

using ProFixture::Db;

namespace {

// The same spaced dash that stands in the expected row texts, so a box and its finding joined by
// windowLines() compare as one string.
const QString kEmDash = QStringLiteral(" \u2014 ");

// Asks AppPaths on each call and keeps no copy, so a path is built from the folder as it is at
// that moment.
QString root()
{
    return AppPaths::folder(AppPaths::Folder::Databases);
}

// A plain join without any cleaning of the path: `name` may carry subfolders ("Sub/doppelt.pro")
// or lead out of the folder ("../Draussen/OhneBild.pro"). Tests compare the result as a string
// with the checker's file list and tool tips.
QString at(const QString &name)
{
    return root() + QLatin1Char('/') + name;
}

// Leaves two rows in the complete schema: the empty information row that writeDatabase() inserts
// first (ID 1) and the Kamille entry (ID 2). A single row would be the information row alone.
void soundDatabase(const QString &name)
{
    ProFixture::writeDatabase(at(name), QStringLiteral("table1"), {{"Kamille", "beruhigend", ""}});
}

// Runs the statements exactly as given, so the caller quotes identifiers itself and can build any
// faulty schema. The connection closes on return, which leaves the file unlocked for the scan that
// follows.
void tableDatabase(const QString &name, const QString &createSql, const QStringList &inserts = {})
{
    Db db(at(name));
    db.exec(createSql);
    for (const QString &sql : inserts)
        db.exec(sql);
}

// A file that passes for SQLite by its signature and fails behind it: 15 characters, the closing
// zero byte and 4080 filler bytes make 4096 in all. This yields "damaged", where Kurz.pro, which
// has the 15 characters alone, yields "not a SQLite database".
QByteArray damagedBytes()
{
    QByteArray bytes("SQLite format 3");
    // The zero byte is the 16th byte of the signature. It is appended by hand because building a
    // QByteArray from a literal stops before the terminator.
    bytes.append('\0');
    bytes.append(QByteArray(4080, 'x'));
    return bytes;
}

// The texts of the checker window from top to bottom: titles, descriptions, rows and buttons.
// A file's box and the finding below it, which names the box as its buddy, read as one row.
QStringList windowLines(DBChecker &checker)
{
    QStringList lines;
    auto *area = checker.findChild<QScrollArea *>();
    if (!area || !area->widget())
        return lines;
    // Goes by layout position and not by findChildren(), because the order of the rows and the
    // place of a finding directly below its box are part of what the tests compare.
    QLayout *layout = area->widget()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        // Null for a layout item that is no widget, such as a spacer. The casts below then give
        // null too and the item adds no line.
        QWidget *w = layout->itemAt(i)->widget();
        auto *label = qobject_cast<QLabel *>(w);
        // A label is joined to the previous line only if the widget right before it is its buddy.
        // "box: Leer.pro" followed by the label "no table" becomes "box: Leer.pro — no table"; a
        // label without a buddy gets a line of its own.
        if (label && label->buddy() && i > 0 && layout->itemAt(i - 1)->widget() == label->buddy())
            lines.last() += kEmDash + label->text();
        else if (label)
            lines << QStringLiteral("label: ") + label->text();
        else if (auto *box = qobject_cast<QCheckBox *>(w))
            lines << QStringLiteral("box: ") + box->text();
        else if (auto *button = qobject_cast<QPushButton *>(w))
            lines << QStringLiteral("button: ") + button->text();
    }
    return lines;
}

// Matches the start of the text with regard to case, so "Doppelt.pro" does not find the box of
// "Sub/doppelt.pro". Returns null when no box fits; callers that tick the result at once rely on
// the file being listed.
QCheckBox *boxFor(DBChecker &checker, const QString &startOfText)
{
    for (QCheckBox *box : checker.findChildren<QCheckBox *>()) {
        if (box->text().startsWith(startOfText))
            return box;
    }
    return nullptr;
}

// `which` counts from 0 among the buttons with this text, since several sections can carry the
// same one. For "Delete selected" with which = 1, the first match compares 0 with 1 and raises
// `seen`, the second compares 1 with 1 and is clicked. Buttons with another text leave `seen`
// alone because the text is compared first.
void clickButton(DBChecker &checker, const QString &text, int which = 0)
{
    int seen = 0;
    for (QPushButton *b : checker.findChildren<QPushButton *>()) {
        if (b->text() == text && seen++ == which) {
            b->click();
            return;
        }
    }
    // QFAIL marks the test as failed but returns from this helper alone; the calling test runs on
    // to its next check.
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

// The columns in table order, or an empty list if the table does not exist. The name goes into a
// quoted SQL string and not an identifier, so Heil"mittel is passed with a single double quote,
// while the CREATE statement has to double it.
QStringList tableColumns(const QString &path, const QString &table)
{
    Db db(path);
    QStringList names;
    for (const QVariant &v : db.column(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
        names << v.toString();
    return names;
}

} // namespace

// The tests mostly follow one path: build files below root(), let a DBChecker scan them, tick
// boxes, click a button, then compare the window's texts, the count of dbCheckerFished and the
// files on disk. Prompts are announced to ScriptedPrompts before the click that raises them. The
// rebuild under an occupied temporary name is tested on repairDatabase() directly, without a
// window.
class TestDbChecker : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so files left by one
    // case do not reach the next. The folder is created here because most tests write into it and
    // the "no folder" row needs one to remove.
    void init()
    {
        TestHome::reset();
        QDir().mkpath(root());
    }

    // Builds one file for each kind of finding next to a sound one and compares the whole window,
    // so a wrong section, order or wording shows up. Of the 11 scanned files 10 are listed;
    // Gesund.pro has no finding and must not appear.
    void sectionsAndFindings()
    {
        soundDatabase(QStringLiteral("Gesund.pro"));
        // Has the ID but lacks `filename` and `bilder`, so the finding must name these two and
        // nothing else.
        tableDatabase(QStringLiteral("OhneBild.pro"),
                      QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, "
                                     "column3 TEXT, column4 TEXT, column5 TEXT)"),
                      {QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')")});
        // The reverse case: all columns but the ID are there.
        tableDatabase(QStringLiteral("OhneId.pro"),
                      QStringLiteral("CREATE TABLE t (column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, "
                                     "column5 TEXT, filename TEXT, bilder BLOB)"),
                      {QStringLiteral("INSERT INTO t (column1) VALUES ('Kamille')")});
        // Creating a table and dropping it again leaves a valid SQLite file without tables.
        // Without any statement the file would stay empty and would not carry the signature.
        tableDatabase(QStringLiteral("Leer.pro"), QStringLiteral("CREATE TABLE x (a)"), {QStringLiteral("DROP TABLE x")});
        // The only row holds the word NULL between blanks, two blanks and an empty picture. The
        // expected "no entries" shows that such values count as empty.
        tableDatabase(QStringLiteral("Nichts.pro"), QString::fromLatin1(ProFixture::kCompleteTable).arg("table1"),
                      {QStringLiteral("INSERT INTO table1 (column1, column2, bilder) VALUES (' NULL ', '  ', '')")});
        ProFixture::writeBytes(at(QStringLiteral("Kaputt.pro")), damagedBytes());
        ProFixture::writeBytes(at(QStringLiteral("Text.pro")), "just some plain text, no database");
        ProFixture::writeBytes(at(QStringLiteral("Kurz.pro")), "SQLite format 3");
        // A folder whose own name ends in .pro: it must be entered like any folder and not be
        // taken for a database, so the file inside is what gets listed.
        ProFixture::writeBytes(at(QStringLiteral("Ordner.pro/innen.pro")), "0123456789abcdefgh");
        soundDatabase(QStringLiteral("Doppelt.pro"));
        // Differs from Doppelt.pro in the capital letter as well as the folder; the notes expected
        // for both files show that names are compared without regard to case.
        soundDatabase(QStringLiteral("Sub/doppelt.pro"));
        // Not scanned: capital extension, hidden file, hidden folder.
        ProFixture::writeBytes(at(QStringLiteral("GROSS.PRO")), "0123456789abcdefgh");
        ProFixture::writeBytes(at(QStringLiteral(".versteckt.pro")), "0123456789abcdefgh");
        ProFixture::writeBytes(at(QStringLiteral(".Ordner/x.pro")), "0123456789abcdefgh");

        DBChecker checker;
        checker.scanDatabases(root());
        QVERIFY(checker.isVisible());
        QCOMPARE(checker.windowTitle(), QStringLiteral("Check databases"));
        QCOMPARE(checker.findings().scannedFiles.size(), 11);

        QStringList lines = windowLines(checker);
        // The reason after "damaged: " is required to be there but its wording is left open. The
        // row is then replaced by a fixed text so that the full list can be compared in one go.
        const qsizetype damaged = lines.indexOf(QRegularExpression(QStringLiteral("^box: Kaputt.pro — damaged: .+")));
        QVERIFY2(damaged >= 0, qPrintable(lines.join('\n')));
        lines[damaged] = QStringLiteral("box: Kaputt.pro — damaged: …");
        const QStringList expected{
            "label: Repair",
            "label: These files can be repaired without losing data.",
            "box: Leer.pro — no table",
            "box: OhneBild.pro — incomplete schema, missing columns: filename, bilder",
            "box: OhneId.pro — incomplete schema, missing columns: ID",
            "button: Repair selected",
            "label: Delete",
            "label: These files are damaged and cannot be restored.",
            "box: Kaputt.pro — damaged: …",
            "box: Kurz.pro — not a SQLite database",
            "box: Ordner.pro/innen.pro — not a SQLite database",
            "box: Text.pro — not a SQLite database",
            "button: Delete selected",
            "label: Notes",
            "label: These files can be read. Nothing is lost if they stay.",
            "box: Doppelt.pro — same file name as Sub/doppelt.pro",
            "box: Nichts.pro — no entries",
            "box: Sub/doppelt.pro — same file name as Doppelt.pro",
            "button: Delete selected",
        };
        QCOMPARE(lines, expected);
        QCOMPARE(boxFor(checker, QStringLiteral("Leer.pro"))->toolTip(), at(QStringLiteral("Leer.pro")));

        // Deleting one of two same-named files clears the other's note as well.
        boxFor(checker, QStringLiteral("Doppelt.pro"))->setChecked(true);
        QSignalSpy finished(&checker, &DBChecker::dbCheckerFished);
        // Index 1 is the button of the Notes section; index 0 belongs to the Delete section, where
        // nothing is ticked.
        clickButton(checker, QStringLiteral("Delete selected"), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!QFileInfo::exists(at(QStringLiteral("Doppelt.pro"))));
        QVERIFY(checker.isVisible());
        // The lower-case spelling catches both rows: the remaining file is listed as
        // "Sub/doppelt.pro", and the note of the deleted one named that same path.
        QVERIFY(!windowLines(checker).join('\n').contains(QStringLiteral("doppelt.pro")));
    }

    void nothingFaulty_data()
    {
        QTest::addColumn<QString>("content");  // "none": no folder, "empty", "other": no .pro files
        QTest::newRow("no folder") << "none";
        QTest::newRow("empty folder") << "empty";
        QTest::newRow("no .pro files") << "other";
        QTest::newRow("sound databases") << "sound";
    }

    // Whatever the folder holds, a scan without findings must end in the message and leave the
    // checker window hidden. The row "empty" needs no branch, since init() has already made an
    // empty folder.
    void nothingFaulty()
    {
        QFETCH(QString, content);
        if (content == QLatin1String("none"))
            QVERIFY(QDir(root()).removeRecursively());
        else if (content == QLatin1String("other"))
            ProFixture::writeBytes(at(QStringLiteral("notiz.txt")), "0123456789abcdefgh");
        else if (content == QLatin1String("sound"))
            soundDatabase(QStringLiteral("A/Gesund.pro"));
        // The editor's button scans the databases folder of the documents location.
        Editor editor;
        // Set up before the click because the message comes up while click() is still running;
        // right after it the prompt is already read from shown().
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("No faulty databases found."));
        editor.findChild<QPushButton *>(QStringLiteral("pushButton_checkDatabases"))->click();
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Result"));
        QVERIFY(!editor.dbChecker()->isVisible());
        QCOMPARE(editor.dbChecker()->parentWidget(), &editor);
    }

    void lockedFileHasNoCheckBox()
    {
        soundDatabase(QStringLiteral("Gesperrt.pro"));
        // Must stay open across the scan: the lock lasts as long as this connection's transaction.
        Db locker(at(QStringLiteral("Gesperrt.pro")));
        // An exclusive transaction in the default journal mode keeps other connections from even
        // reading, so the checker can say nothing about the contents.
        QVERIFY(locker.exec(QStringLiteral("BEGIN EXCLUSIVE")));

        DBChecker checker;
        checker.scanDatabases(root());
        // The complete window is compared, which also shows that a section without a tickable file
        // gets no button.
        QCOMPARE(windowLines(checker), (QStringList{"label: Notes",
                                                    "label: These files can be read. Nothing is lost if they stay.",
                                                    "label: Gesperrt.pro — file is locked"}));
        QVERIFY(!boxFor(checker, QStringLiteral("Gesperrt.pro")));
        locker.exec(QStringLiteral("ROLLBACK"));
    }

    void deletingTheLastFaultyFile()
    {
        const QString broken = at(QStringLiteral("Kaputt.pro"));
        ProFixture::writeBytes(broken, damagedBytes());
        for (const char *side : {"-wal", "-shm", "-journal", ".bak"})
            ProFixture::writeBytes(broken + QLatin1String(side), "side file");

        DBChecker checker;
        checker.scanDatabases(root());
        QSignalSpy finished(&checker, &DBChecker::dbCheckerFished);
        // Also proves that the signal is tied to a deletion and not to the click as such.
        clickButton(checker, QStringLiteral("Delete selected"));  // nothing ticked: nothing happens
        QCOMPARE(finished.count(), 0);
        QVERIFY(QFileInfo::exists(broken));

        boxFor(checker, QStringLiteral("Kaputt.pro"))->setChecked(true);
        ScriptedPrompts prompts;
        // With the single faulty file gone nothing is left to list, so the message comes and the
        // window closes. In sectionsAndFindings() other findings remain and the window stays open.
        prompts.expectMessage(QStringLiteral("All faulty databases were deleted."));
        clickButton(checker, QStringLiteral("Delete selected"));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!checker.isVisible());
        QVERIFY(!QFileInfo::exists(broken));
        // The journal files go with the database; its safety copy stays.
        for (const char *side : {"-wal", "-shm", "-journal"})
            QVERIFY2(!QFileInfo::exists(broken + QLatin1String(side)), side);
        QVERIFY(QFileInfo::exists(broken + QStringLiteral(".bak")));
    }

    // Repairs four different faults in one go, one of which must fail, to show that a failure
    // neither stops the other repairs nor harms its own file.
    void repairs()
    {
        // Missing columns are added.
        tableDatabase(QStringLiteral("OhneBild.pro"),
                      QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, "
                                     "column3 TEXT, column4 TEXT, column5 TEXT)"),
                      {QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')")});
        ProFixture::writeBytes(at(QStringLiteral("OhneBild.pro.bak")), "an older safety copy");
        // Taken before the checker runs; the new safety copy is compared with these bytes further
        // down.
        const QByteArray beforeRepair = ProFixture::fileBytes(at(QStringLiteral("OhneBild.pro")));
        // A table without ID is rebuilt under its name, keeping its rows and their ids.
        tableDatabase(QStringLiteral("OhneId.pro"),
                      QStringLiteral("CREATE TABLE \"Heil\"\"mittel\" (column1 TEXT, Menge INTEGER, column2 TEXT)"),
                      {QStringLiteral("INSERT INTO \"Heil\"\"mittel\" (rowid, column1, Menge) VALUES (1, 'Info', 0)"),
                       QStringLiteral("INSERT INTO \"Heil\"\"mittel\" (rowid, column1, Menge) VALUES (2, 'Kamille', 3)"),
                       QStringLiteral("INSERT INTO \"Heil\"\"mittel\" (rowid, column1, Menge) VALUES (5, 'Minze', 7)")});
        // A rebuild that fails at its last step (a view of the old table blocks the rename)
        // leaves the old table as it was.
        tableDatabase(QStringLiteral("MitSicht.pro"), QStringLiteral("CREATE TABLE alt (column1 TEXT)"),
                      {QStringLiteral("INSERT INTO alt VALUES ('Kamille')"),
                       QStringLiteral("CREATE VIEW sicht AS SELECT column1 FROM alt")});
        // A database without table gets "table1" with an empty information row.
        tableDatabase(QStringLiteral("Leer.pro"), QStringLiteral("CREATE TABLE x (a)"), {QStringLiteral("DROP TABLE x")});

        DBChecker checker;
        checker.scanDatabases(root());
        for (const char *name : {"Leer.pro", "MitSicht.pro", "OhneBild.pro", "OhneId.pro"})
            boxFor(checker, QLatin1String(name))->setChecked(true);
        QSignalSpy finished(&checker, &DBChecker::dbCheckerFished);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Could not repair:\nMitSicht.pro — "));
        clickButton(checker, QStringLiteral("Repair selected"));
        QCOMPARE(prompts.shown().size(), 1);  // no success message: faulty files remain
        // One line break stands for one failed file: the heading, then a single row. A second
        // failure would add another line.
        QCOMPARE(prompts.shown().at(0).text.count('\n'), 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(checker.isVisible());
        const QStringList lines = windowLines(checker);
        QVERIFY(lines.contains(QStringLiteral("box: MitSicht.pro — incomplete schema, missing columns: ID, column2, "
                                              "column3, column4, column5, filename, bilder")));
        // The file has moved from "no table" to "no entries": the table now exists, but its one
        // information row is empty.
        QVERIFY(lines.contains(QStringLiteral("box: Leer.pro — no entries")));
        QCOMPARE(lines.filter(QStringLiteral("OhneBild")).size(), 0);
        QCOMPARE(lines.filter(QStringLiteral("OhneId")).size(), 0);

        const QString ohneBild = at(QStringLiteral("OhneBild.pro"));
        // The missing columns are appended, so the existing ones keep their positions.
        QCOMPARE(tableColumns(ohneBild, QStringLiteral("main")),
                 (QStringList{"ID", "column1", "column2", "column3", "column4", "column5", "filename", "bilder"}));
        {
            Db db(ohneBild);
            QCOMPARE(db.column(QStringLiteral("SELECT type FROM pragma_table_info('main') WHERE name IN "
                                              "('filename', 'bilder') ORDER BY cid")),
                     (QVariantList{QStringLiteral("TEXT"), QStringLiteral("BLOB")}));
        }
        // One safety copy: the older one was replaced by the file as it was before the repair.
        QCOMPARE(ProFixture::fileBytes(ohneBild + QStringLiteral(".bak")), beforeRepair);
        // The pattern matches the database and its .bak; a third hit would be a journal or
        // temporary file left behind.
        QCOMPARE(QDir(root()).entryList({QStringLiteral("OhneBild*")}, QDir::Files).size(), 2);

        const QString ohneId = at(QStringLiteral("OhneId.pro"));
        // A rebuild puts ID first, then the old columns in their old order including the foreign
        // `Menge`, then the missing ones: column1, Menge, column2 are followed by column3 to
        // bilder.
        QCOMPARE(tableColumns(ohneId, QStringLiteral("Heil\"mittel")),
                 (QStringList{"ID", "column1", "Menge", "column2", "column3", "column4", "column5", "filename",
                              "bilder"}));
        {
            Db db(ohneId);
            // The old rowids 1, 2 and 5 come back as IDs with the gap kept; numbering the rows
            // anew would have given 3 for Minze.
            QCOMPARE(db.column(QStringLiteral("SELECT ID || ':' || column1 || ':' || Menge FROM \"Heil\"\"mittel\" "
                                              "ORDER BY ID")),
                     (QVariantList{QStringLiteral("1:Info:0"), QStringLiteral("2:Kamille:3"),
                                   QStringLiteral("5:Minze:7")}));
            // The temporary table of the rebuild must be gone once the new table carries the old
            // name.
            QCOMPARE(db.column(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%qivo_repair%'")),
                     QVariantList{0});
        }

        const QString mitSicht = at(QStringLiteral("MitSicht.pro"));
        QCOMPARE(tableColumns(mitSicht, QStringLiteral("alt")), QStringList{"column1"});
        {
            Db db(mitSicht);
            QCOMPARE(db.column(QStringLiteral("SELECT column1 FROM alt")), QVariantList{QStringLiteral("Kamille")});
            // The failed rebuild must take its temporary table back as well, not just keep the old
            // one.
            QCOMPARE(db.column(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%qivo_repair%'")),
                     QVariantList{0});
        }

        const QString leer = at(QStringLiteral("Leer.pro"));
        {
            Db db(leer);
            // In SQL, joining with NULL gives NULL, so the result "1|" proves that each joined
            // column holds an empty value and not NULL. The single element also proves that there
            // is exactly one row, with ID 1.
            QCOMPARE(db.column(QStringLiteral("SELECT ID || '|' || column1 || column2 || column3 || column4 || "
                                              "column5 || filename || bilder FROM table1")),
                     QVariantList{QStringLiteral("1|")});
        }
    }

    // The counterpart to repairs(): with the one faulty file repaired, the success message appears
    // and the window closes.
    void repairFinishedWhenNothingIsLeft()
    {
        tableDatabase(QStringLiteral("OhneBild.pro"),
                      QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT, "
                                     "column3 TEXT, column4 TEXT, column5 TEXT)"),
                      {QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')")});
        DBChecker checker;
        checker.scanDatabases(root());
        QSignalSpy finished(&checker, &DBChecker::dbCheckerFished);
        clickButton(checker, QStringLiteral("Repair selected"));  // nothing ticked
        QCOMPARE(finished.count(), 0);
        boxFor(checker, QStringLiteral("OhneBild.pro"))->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Repair finished."));
        clickButton(checker, QStringLiteral("Repair selected"));
        QCOMPARE(finished.count(), 1);
        QVERIFY(!checker.isVisible());
    }

    void readOnlyFile()
    {
        soundDatabase(QStringLiteral("Schreibgeschuetzt.pro"));
        const QString path = at(QStringLiteral("Schreibgeschuetzt.pro"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        DBChecker checker;
        checker.scanDatabases(root());
        QCOMPARE(windowLines(checker).at(2), QStringLiteral("box: Schreibgeschuetzt.pro — read-only"));
        boxFor(checker, QStringLiteral("Schreibgeschuetzt.pro"))->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Repair finished."));
        clickButton(checker, QStringLiteral("Repair selected"));
        QVERIFY(QFileInfo(path).isWritable());
        // isWritable() asks what the current user may do, which holds for root even without the
        // permission; the owner's write bit is therefore checked by itself.
        QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
        // Giving back the write permission does not touch the contents, so no safety copy is made.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
    }

    // Links inside the databases folder that lead out of it: the checker lists, deletes and
    // repairs nothing there, and a link to the root of the file system is not walked.
    void linksOutOfTheFolder()
    {
        const QString outside = QDir(root()).absoluteFilePath(QStringLiteral("../Draussen"));
        ProFixture::writeBytes(outside + QStringLiteral("/Kaputt.pro"), damagedBytes());
        tableDatabase(QStringLiteral("../Draussen/OhneBild.pro"),
                      QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT)"),
                      {QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')")});
        // Both files are read after their setup is complete; any later change by the checker would
        // show as a difference to these bytes.
        const QByteArray damagedBefore = ProFixture::fileBytes(outside + QStringLiteral("/Kaputt.pro"));
        const QByteArray schemaBefore = ProFixture::fileBytes(outside + QStringLiteral("/OhneBild.pro"));
        QVERIFY(QFile::link(outside, at(QStringLiteral("extern"))));
        QVERIFY(QFile::link(outside + QStringLiteral("/Kaputt.pro"), at(QStringLiteral("Verweis.pro"))));
        QVERIFY(QFile::link(QStringLiteral("/"), at(QStringLiteral("Wurzel"))));
        // A link to a folder inside is not entered either: its files are listed once, by their place.
        ProFixture::writeBytes(at(QStringLiteral("Innen/Kaputt.pro")), damagedBytes());
        QVERIFY(QFile::link(at(QStringLiteral("Innen")), at(QStringLiteral("Zweitname"))));
        // A folder that is swapped for a link to the outside folder after the scan.
        ProFixture::writeBytes(at(QStringLiteral("Wechsel/Kaputt.pro")), damagedBytes());
        tableDatabase(QStringLiteral("Wechsel/OhneBild.pro"),
                      QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, column1 TEXT)"),
                      {QStringLiteral("INSERT INTO main (column1) VALUES ('Kamille')")});

        DBChecker checker;
        checker.scanDatabases(root());
        // Comparing the full list shows two things at once: nothing behind extern, Verweis.pro or
        // Wurzel was taken up, and Innen/Kaputt.pro appears once, not again as
        // Zweitname/Kaputt.pro.
        QCOMPARE(checker.findings().scannedFiles,
                 (QStringList{at(QStringLiteral("Innen/Kaputt.pro")), at(QStringLiteral("Wechsel/Kaputt.pro")),
                              at(QStringLiteral("Wechsel/OhneBild.pro"))}));
        QVERIFY(!windowLines(checker).join('\n').contains(QStringLiteral("extern")));

        // The window still holds the paths from the scan, but they now lead to the outside folder,
        // where files of the same names exist. Deleting or repairing by the remembered path alone
        // would hit those, so the place has to be checked again at the click.
        QVERIFY(QDir(at(QStringLiteral("Wechsel"))).removeRecursively());
        QVERIFY(QFile::link(outside, at(QStringLiteral("Wechsel"))));
        boxFor(checker, QStringLiteral("Wechsel/Kaputt.pro"))->setChecked(true);
        QSignalSpy finished(&checker, &DBChecker::dbCheckerFished);
        clickButton(checker, QStringLiteral("Delete selected"));
        QCOMPARE(finished.count(), 0);  // nothing was deleted
        QCOMPARE(ProFixture::fileBytes(outside + QStringLiteral("/Kaputt.pro")), damagedBefore);

        boxFor(checker, QStringLiteral("Wechsel/OhneBild.pro"))->setChecked(true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Could not repair:\nWechsel/OhneBild.pro — outside the databases folder"));
        clickButton(checker, QStringLiteral("Repair selected"));
        // The refused deletion gave no signal, but the repair run does, even though its one file
        // failed. The spy has counted since before the deletion, so the total is 1.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ProFixture::fileBytes(outside + QStringLiteral("/OhneBild.pro")), schemaBefore);
        QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/OhneBild.pro.bak")));
        // The file stays listed with the finding it had, as nothing was repaired.
        QVERIFY(windowLines(checker).contains(
            QStringLiteral("box: Wechsel/OhneBild.pro — incomplete schema, missing columns: column2, column3, column4, "
                           "column5, filename, bilder")));
    }

    // At the largest type in the window at its least width, a finding longer than a line
    // (a list of missing columns) wraps below its file's name: every text lies whole inside the
    // window, none is pushed out sideways.
    void findingsWrapAtTheLargestType()
    {
        applyAppTypography(qApp, 1.5);
        // The type size applies to the whole application. The guard sets it back on every way out,
        // including the early return of a failed QVERIFY2, so later tests get the normal size.
        const auto typeBack = qScopeGuard([] { applyAppTypography(qApp, 1.0); });
        tableDatabase(QStringLiteral("Organe_Import.pro"), QStringLiteral("CREATE TABLE table1 (column1 TEXT, column2 TEXT)"),
                      {QStringLiteral("INSERT INTO table1 VALUES ('Leber', 'Entgiftung')")});
        ProFixture::writeBytes(at(QStringLiteral("Bachblueten_alt.pro")), damagedBytes());
        DBChecker checker;
        checker.scanDatabases(root());
        // The least size is the hardest case for long rows. The window has to settle afterwards so
        // that the wrapped labels have their final places before they are measured.
        checker.resize(checker.minimumSize());
        settleWindow(&checker);
        QStringList failures;
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Datenbanken prüfen"), &checker))
            failures << failure.toString();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QVERIFY(windowLines(checker).contains(
            QStringLiteral("box: Organe_Import.pro — incomplete schema, missing columns: ID, column3, column4, column5, "
                           "filename, bilder")));
    }

    // A large tree is walked a slice at a time under the progress dialog, whose Cancel ends
    // the scan before anything is checked and without a verdict.
    void walkUnderProgressIsCancellable()
    {
        for (const char *name : {"A/Kaputt.pro", "B/Kaputt.pro", "C/Kaputt.pro"})
            ProFixture::writeBytes(at(QLatin1String(name)), damagedBytes());
        DBChecker checker;
        checker.setWalkSliceMs(0);  // one folder per slice
        QString label;
        // Queued before the scan because scanDatabases() does not return until the walk is over.
        // The timer fires once events are processed inside the scan, when the progress dialog is
        // up.
        QTimer::singleShot(0, &checker, [&label] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<QProgressDialog *>(w);
                if (progress && progress->isVisible()) {
                    label = progress->labelText();
                    progress->cancel();
                }
            }
        });
        checker.scanDatabases(root());  // no prompt: an unexpected one fails the test
        // `label` is filled only where the visible dialog was found, so this also proves that the
        // cancel was really sent.
        QCOMPARE(label, QStringLiteral("Checking databases..."));
        QVERIFY(!checker.isVisible());
        QVERIFY(checker.findings().scannedFiles.isEmpty());

        // Without a cancel the same slices reach every file.
        checker.scanDatabases(root());
        // Scans again with the same checker: the timer was a single shot, so nothing cancels this
        // time, and the earlier cancel must leave no trace. One file from each of the folders A, B
        // and C makes 3.
        QCOMPARE(checker.findings().scannedFiles.size(), 3);
        QVERIFY(checker.isVisible());
    }

    // The name the rebuild would use for its temporary table is already taken by a table of the
    // user's, which must survive.
    void rebuildPicksAFreeTemporaryName()
    {
        const QString path = at(QStringLiteral("Belegt.pro"));
        tableDatabase(QStringLiteral("Belegt.pro"), QStringLiteral("CREATE TABLE t (column1 TEXT)"),
                      {QStringLiteral("CREATE TABLE t__qivo_repair (x)"), QStringLiteral("INSERT INTO t VALUES ('a')")});
        QCOMPARE(repairDatabase(path, MissingColumns | MissingIdColumn), QString());
        Db db(path);
        // Both names are still there and no third one is: the foreign table was neither dropped
        // nor overwritten, and the temporary one is gone. SQLite's own tables are filtered out by
        // their prefix.
        QCOMPARE(db.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                          "'sqlite%' ORDER BY name")),
                 (QVariantList{QStringLiteral("t"), QStringLiteral("t__qivo_repair")}));
        // The row without an ID had rowid 1, so ID and text join to "1a".
        QCOMPARE(db.column(QStringLiteral("SELECT ID || column1 FROM t")), QVariantList{QStringLiteral("1a")});
    }
};

QIVO_TEST_MAIN(TestDbChecker)
#include "tst_dbchecker.moc"
