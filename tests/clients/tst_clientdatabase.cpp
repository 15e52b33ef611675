// The client database file: the embedded template, opening, recognising the client table, the
// number index, the client-number rule and the inspection report.
#include "TestMain.h"

#include "ClientDbFixture.h"

#include "app/core/AppPaths.h"
#include "clients/core/ClientDatabaseFile.h"
#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseSql.h"

#include <QResource>
#include <QtEndian>

using namespace ClientDatabaseMigration;
using namespace ClientDbFixture;

namespace {

// Path shared by the tests that build their own database. They write it with run() first and only
// then open it with openMain().
QString dbPath()
{
    return TestHome::root() + QStringLiteral("/tmp/fixture.db");
}

// The client table of an older register whose Nummer column has no declared type, so that a
// number written as text stays text.
QString untypedNumberTableSql()
{
    // SQLite gives a column without a declared type no conversion, so '10' is stored as text. A
    // column declared INTEGER would turn the same literal into the integer 10, and the tests about
    // text numbers would have nothing to find. The layout has neither last_used nor a number
    // index.
    return QStringLiteral("CREATE TABLE \"Klienten\" (\"Nummer\", \"Anrede\" TEXT, \"Vorname\" TEXT, "
                          "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, \"Postleitzahl\" TEXT, "
                          "\"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, \"Bemerkung 2\" TEXT)");
}

// Reads one four-byte field of the SQLite header, which stores its numbers with the high byte
// first on every platform. There is no bounds check: the caller makes sure that offset + 4 lies
// within the bytes.
quint32 headerValue(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

} // namespace

// Most tests here follow one path: SQL statements build a file, a connection is opened on it, and
// the functions under test are asked about it. The _data slots supply the rows for the slot of the
// same name. Expected error texts are compared word for word, so rewording a message in the client
// code means changing it here too.
class TestClientDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, where there is a data slot, before each of
    // its rows. A row therefore cannot rely on a file left by the row before it.
    void init()
    {
        TestHome::reset();
    }

    // Runs after a failed check as well. QVERIFY and QCOMPARE leave the test function at once, so
    // closing the connection only at the end of a test would leave it open for the next one.
    void cleanup()
    {
        closeMain();
    }

    void templateHasTheInstalledLayout()
    {
        // The resource is stored compressed, while reading it through its resource path gives the
        // unpacked bytes. The size and header checks below therefore apply to the real database
        // file: 3 pages of 4096 bytes make 12288.
        const QResource resource(clientDatabaseTemplateResource());
        QVERIFY(resource.isValid());
        QCOMPARE(resource.compressionAlgorithm(), QResource::ZlibCompression);

        const QByteArray bytes = readFile(clientDatabaseTemplateResource());
        QCOMPARE(bytes.size(), 12288);
        // The length is given because the signature ends in a NUL byte. Without it QByteArray
        // would stop at the NUL and compare only 15 of the 16 bytes.
        QVERIFY(bytes.startsWith(QByteArray("SQLite format 3\0", 16)));
        // The page size is a two-byte field, so headerValue() would read too far here.
        QCOMPARE(qFromBigEndian<quint16>(bytes.constData() + 16), quint16(4096));  // page size
        // Bytes 18 and 19 are the write and read versions of the format; 1 means rollback journal
        // and 2 means write-ahead log. The template carries 1, and the connection opened further
        // down reports "wal", so the switch happens on opening.
        QCOMPARE(int(bytes.at(18)), 1);                                             // rollback journal
        QCOMPARE(int(bytes.at(19)), 1);
        QCOMPARE(headerValue(bytes, 28), 3u);   // pages
        QCOMPARE(headerValue(bytes, 52), 0u);   // no auto-vacuum
        QCOMPARE(headerValue(bytes, 56), 1u);   // UTF-8
        QCOMPARE(headerValue(bytes, 60), 2u);   // user_version

        // Installing puts it in the settings folder, for the owner only.
        const QString path = clientDatabaseFilePath();
        // The settings folder must still be missing here, so that the installation has to create
        // it as well as the file.
        QVERIFY(!QFileInfo::exists(AppPaths::folder(AppPaths::Folder::Settings)));
        QCOMPARE(installClientDatabaseTemplate(path), TemplateInstallResult::Installed);
        QCOMPARE(readFile(path), bytes);
#ifndef Q_OS_WIN
        // Qt also reports the rights of the current user, which depend on who runs the test. Those
        // two bits are masked out; what remains must be exactly read and write for the owner, so
        // one group or other bit fails the comparison.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
        // A second installation reports the existing file instead of installing again, so callers
        // can tell a first start from a later one.
        QCOMPARE(installClientDatabaseTemplate(path), TemplateInstallResult::AlreadyPresent);

        QString error;
        QSqlDatabase db = openMainConnection(path, &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        QCOMPARE(db.connectionName(), QStringLiteral("Klienten"));
        QCOMPARE(scalar(db, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        QCOMPARE(findClientTable(db, &error), QStringLiteral("Klienten"));
        QCOMPARE(tableColumnNames(db, "Klienten", &error), expectedClientColumns() << QStringLiteral("last_used"));
        QVERIFY(hasUniqueNumberIndex(db, "Klienten", &error));
        // Exactly one index is expected. A UNIQUE constraint in the table definition would add an
        // automatic index to this list, so the uniqueness of Nummer has to come from the named
        // index.
        QCOMPARE(column(db, "SELECT name FROM sqlite_master WHERE type = 'index'"),
                 QVariantList{QStringLiteral("qivo_unique_klienten_nummer")});

        QSqlQuery q(db);
        // The name and address fields are only checked for having some content. Comparing NULL
        // with '' gives NULL, which reads as false, so a missing value fails in the loop just like
        // an empty one.
        QVERIFY(q.exec("SELECT \"Nummer\", typeof(\"Nummer\"), \"Anrede\", \"Geburtsdatum\", \"Postleitzahl\", "
                       "\"Bemerkung 1\", \"Bemerkung 2\", \"last_used\" IS NULL, \"Vorname\" <> '', \"Nachname\" <> '', "
                       "\"Strasse\" <> '', \"Wohnort\" <> '' FROM \"Klienten\""));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toString(), QStringLiteral("integer"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Herr"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("17.08.1969"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("12345"));
        QCOMPARE(q.value(5).toString(), QStringLiteral("Rg ist raus"));
        QCOMPARE(q.value(6).toString(), QStringLiteral("Anruf 13. KW"));
        for (int i = 7; i <= 11; ++i)
            QVERIFY(q.value(i).toBool());
        QVERIFY(!q.next());
        // Ends the SELECT, so that no statement is still active on the connection when the
        // inspection starts.
        q.finish();

        // The template is a current database: nothing to repair.
        const ClientDatabaseInspection report = inspectClientDatabase(db, ClientDatabasePaths::forDataFolder());
        QVERIFY(report.completed && report.integrityOk && report.schemaCompatible);
        QVERIFY(!report.needsRepair);
        QVERIFY(!report.hasProblems);
        QCOMPARE(report.statistics.clientRows, 1);
        QCOMPARE(report.statistics.highestNumber, 1);
        QCOMPARE(nextClientNumber(db, "Klienten", &error), 2);
    }

    void openFailureGivesTheDriverText()
    {
        QString error;
        // SQLite creates a missing database file but not a missing folder, which makes this a
        // dependable way to let opening fail.
        const QString inMissingFolder = TestHome::root() + "/tmp/missing/folder/Clients_Database.db";
        const QSqlDatabase db = openMainConnection(inMissingFolder, &error);
        // On failure the returned handle is invalid, not merely closed, and the reason is in the
        // error text.
        QVERIFY(!db.isValid());
        QVERIFY(!error.isEmpty());
    }

    void clientTableRecognition_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QString>("table");   // expected result
        QTest::addColumn<QString>("error");   // expected error text

        // The expected layout without "Bemerkung 2", which makes it one column short.
        const QString nine = "CREATE TABLE Klienten (Nummer INTEGER, Anrede TEXT, Vorname TEXT, Nachname TEXT, "
                             "Geburtsdatum TEXT, Strasse TEXT, Postleitzahl TEXT, Wohnort TEXT, \"Bemerkung 1\" TEXT)";
        QTest::newRow("lower-case name") << QStringList{olderTableSql("klienten")} << "klienten" << "";
        // A table called Klienten settles the search even when it does not fit. Kunden would be
        // compatible, but the result is the error about Klienten, not a fallback to the other
        // table.
        QTest::newRow("nine columns, other table ignored")
            << QStringList{nine, olderTableSql("Kunden")} << ""
            << "Table Klienten has only 9 columns instead of at least 10.";
        // Column names are compared without regard to case, so VORNAME passes. The next row has a
        // different name in the same place and is refused, with the position counted from 1.
        QTest::newRow("third column in capitals")
            << QStringList{QString(olderTableSql()).replace("\"Vorname\"", "\"VORNAME\"")} << "Klienten" << "";
        QTest::newRow("third column renamed")
            << QStringList{QString(olderTableSql()).replace("\"Vorname\"", "\"Rufname\"")} << ""
            << "Table Klienten has column \"Rufname\" at position 3 instead of \"Vorname\".";
        // Ten columns are the minimum, not the exact number: the additional last_used does no
        // harm.
        QTest::newRow("more columns") << QStringList{currentTableSql()} << "Klienten" << "";
        // With no table called Klienten, the other tables are examined by their columns: notes is
        // passed over and Kunden is taken.
        QTest::newRow("compatible table of another name")
            << QStringList{"CREATE TABLE notes (x TEXT)", olderTableSql("Kunden")} << "Kunden" << "";
        // The argument is already escaped for use between double quotes. The table is really
        // called Kli"enten, and that plain name must come back, so callers have to quote it again
        // before putting it into SQL.
        QTest::newRow("quote in the table name") << QStringList{olderTableSql("Kli\"\"enten")} << "Kli\"enten" << "";
        QTest::newRow("none") << QStringList{"CREATE TABLE notes (x TEXT)"} << ""
                              << "No compatible client table with the expected columns was found.";
    }

    void clientTableRecognition()
    {
        QFETCH(QStringList, statements);
        QFETCH(QString, table);
        QFETCH(QString, error);
        QVERIFY(run(dbPath(), statements));
        QSqlDatabase db = openMain(dbPath());
        // Starts with a leftover text, so that a success which does not clear the error fails the
        // second comparison.
        QString text = "stale";
        QCOMPARE(findClientTable(db, &text), table);
        QCOMPARE(text, error);
    }

    void numberIndexRecognition_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("protects");
        // The quote in the index name fails if the name is put into a statement unescaped, and the
        // lower-case column must still be recognised as Nummer.
        QTest::newRow("unique on Nummer, any name") << "CREATE UNIQUE INDEX \"my \"\"idx\" ON Klienten(nummer)" << true;
        // This index still accepts two rows with number 5 if their first names differ.
        QTest::newRow("unique on Nummer and Vorname") << "CREATE UNIQUE INDEX i ON Klienten(Nummer, Vorname)" << false;
        // Rows outside the WHERE condition are not covered by the index, so two rows with number 0
        // would be accepted.
        QTest::newRow("partial unique") << "CREATE UNIQUE INDEX i ON Klienten(Nummer) WHERE Nummer > 0" << false;
        QTest::newRow("not unique") << "CREATE INDEX i ON Klienten(Nummer)" << false;
    }

    void numberIndexRecognition()
    {
        QFETCH(QString, index);
        QFETCH(bool, protects);
        QVERIFY(run(dbPath(), {olderTableSql(), index}));
        QSqlDatabase db = openMain(dbPath());
        QString error = "stale";
        // A missing protection is an answer and not a failure: the result is false while the error
        // text is cleared.
        QCOMPARE(hasUniqueNumberIndex(db, "Klienten", &error), protects);
        QCOMPARE(error, QString());
    }

    void sqlErrorTextLeavesTheDriverTextOut()
    {
        QVERIFY(run(dbPath(), {olderTableSql()}));
        QSqlDatabase db = openMain(dbPath());
        QSqlQuery q(db);
        QVERIFY(!q.exec("SELECT * FROM nowhere"));
        // SQLite's reason, in a German sentence; Qt's driver text names none.
        QCOMPARE(sqlErrorText(q), QStringLiteral("ein Fehler der Datenbank (no such table: nowhere)"));
        // A quote is escaped by doubling it: single quotes in literals, double quotes in
        // identifiers.
        QCOMPARE(quoteSqlLiteral("O'Brien's"), QStringLiteral("'O''Brien''s'"));
        QCOMPARE(quoteSqlIdentifier("a\"b"), QStringLiteral("\"a\"\"b\""));
    }

    // The client-number rule on real rows: rows are inserted in order (rowids 1, 2, ...).
    void numberPlan_data()
    {
        // Each entry goes unchanged into the INSERT as an SQL expression, so '7' with its quotes
        // is text and 7 is an integer.
        QTest::addColumn<QStringList>("numbers");       // SQL expressions
        QTest::addColumn<QStringList>("corrections");   // "rowid:old->new" (+ "*" when reassigned)
        QTest::addColumn<QString>("error");

        // The first row with 3 keeps it. New numbers continue after the largest valid one: the
        // second 3 becomes 4, and NULL, which is read as 0, becomes 5.
        QTest::newRow("duplicates and NULL")
            << QStringList{"3", "3", "NULL"} << QStringList{"2:3->4*", "3:0->5*"} << "";
        // The text '7' counts as no number at all, hence the old value 0. The largest integer is
        // 6, so the row gets 6 + 1 = 7, this time as a proper number.
        QTest::newRow("text number above the largest")
            << QStringList{"1", "6", "'7'"} << QStringList{"3:0->7*"} << "";
        // 2147483648 is one more than a 32-bit int can hold and is treated like the other invalid
        // values. The valid 10 in the last row sets the start, so the six rows before it get 11 to
        // 16 in row order.
        QTest::newRow("invalid values")
            << QStringList{"0", "-3", "NULL", "2147483648", "'x'", "2.5", "10"}
            << QStringList{"1:0->11*", "2:0->12*", "3:0->13*", "4:0->14*", "5:0->15*", "6:0->16*"} << "";
        QTest::newRow("largest valid number") << QStringList{"2147483647", "1"} << QStringList{} << "";
        // The number after 2147483647 does not fit into an int. The free numbers below it are not
        // used; the plan fails as a whole.
        QTest::newRow("no free number left")
            << QStringList{"2147483647", "NULL"} << QStringList{} << "No free positive client number is available.";
        QTest::newRow("gaps are kept") << QStringList{"5", "1", "9"} << QStringList{} << "";
        QTest::newRow("empty table") << QStringList{} << QStringList{} << "";
    }

    void numberPlan()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, corrections);
        QFETCH(QString, error);
        // Without a declared type the stored values keep their storage class ('7' stays text).
        QStringList statements{olderTableSql().replace("\"Nummer\" INTEGER", "\"Nummer\"")};
        // The names carry the row number, V2 and N2 for the second row, so that the changes can be
        // matched to their rows further down.
        for (int i = 0; i < numbers.size(); ++i)
            statements << insertSql(numbers.at(i), QStringLiteral("V%1").arg(i + 1), QStringLiteral("N%1").arg(i + 1));
        QVERIFY(run(dbPath(), statements));
        QSqlDatabase db = openMain(dbPath());

        QList<ClientRowSnapshot> rows;
        QString text;
        QVERIFY2(readClientRows(db, "Klienten", &rows, &text), qPrintable(text));
        QCOMPARE(rows.size(), numbers.size());
        QList<ClientNumberCorrection> planned;
        QList<ClientNumberChange> changes;
        // The return value and the error text must agree: true exactly when no error is expected.
        QCOMPARE(planNumberCorrections(rows, &planned, &changes, &text), error.isEmpty());
        QCOMPARE(text, error);
        if (!error.isEmpty())
            return;
        QStringList described;
        for (const ClientNumberCorrection &c : planned)
            described << QStringLiteral("%1:%2->%3%4").arg(c.rowId).arg(c.oldNumber).arg(c.newNumber).arg(c.reassigned ? "*" : "");
        QCOMPARE(described, corrections);
        // Only reassigned corrections appear in the list of changes, so the two lists need not
        // have the same length.
        QCOMPARE(changes.size(), int(std::count_if(planned.begin(), planned.end(), [](auto &c) { return c.reassigned; })));
        for (const ClientNumberChange &change : changes) {
            QCOMPARE(change.vorname, QStringLiteral("V%1").arg(change.rowId));
            QCOMPARE(change.nachname, QStringLiteral("N%1").arg(change.rowId));
        }

        // The inspection reports the same plan and says the table needs a repair.
        const ClientDatabaseInspection report = inspectClientDatabase(db, {dbPath(), {}, {}, {}, {}});
        QVERIFY(report.completed);
        QCOMPARE(report.numberChanges.size(), changes.size());
        QVERIFY(report.needsRepair);  // the older layout always needs one
    }

    void inspectionOfRowsAndNames()
    {
        const QString clients = TestHome::root() + "/tmp/Clients";
        const QString autosave = TestHome::root() + "/tmp/Autosave";
        // The clients folder holds one subfolder per client, named last name, underscore, first
        // name.
        writeFile(clients + "/Muster_Max/Profil_Picture.png", "png");
        writeFile(clients + "/Anonym_Scan/Profil_Picture.png", "png");
        writeFile(autosave + "/1_Muster_Max.json", "{}");
        // Only the JSON file may be counted as an autosave; this one must not raise the counter.
        writeFile(autosave + "/notes.txt", "x");
        // The unique index is in place while these rows go in. The NULL number is no obstacle,
        // since SQLite does not treat NULL values as equal in a unique index.
        QVERIFY(run(dbPath(), {
            currentTableSql(), uniqueIndexSql(),
            "INSERT INTO Klienten (Nummer, Vorname, Nachname, Geburtsdatum, Strasse, \"Bemerkung 2\", last_used) "
            "VALUES (5, 'Max', 'Muster', '01.01.1970', 'Weg 1', 'x', '2024-01-01T10:00:00Z')",
            "INSERT INTO Klienten (Nummer, Vorname, Nachname, Wohnort) VALUES (NULL, 'Max', ' muster ', 'Ort')",
            "INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (3, 'Scan', 'Anonym')",
            "INSERT INTO Klienten (Nummer, Vorname, Nachname, \"Bemerkung 1\") VALUES (0, '  ', '', 'y')",
            "INSERT INTO Klienten (Nummer, Vorname, Nachname, Postleitzahl) VALUES (7, 'Eva', '', '   ')",
        }));
        // The duplicate cannot go into a table with the index; drop it to add one.
        QVERIFY(run(dbPath(), {"DROP INDEX qivo_unique_klienten_nummer",
                               "INSERT INTO Klienten (Nummer, Vorname, Nachname) VALUES (5, 'Anna', 'Muster')"}));
        QSqlDatabase db = openMain(dbPath());
        const ClientDatabaseInspection report = inspectClientDatabase(db, {dbPath(), {}, clients, autosave, {}});

        // The missing index does not make the schema incompatible; it appears as a note and as a
        // need for repair.
        QVERIFY(report.completed && report.integrityOk && report.schemaCompatible);
        QVERIFY(report.needsRepair);
        QVERIFY(report.hasProblems);
        QCOMPARE(report.tableName, QStringLiteral("Klienten"));
        // Duplicates and invalid numbers are problems. The missing protection and the repeated
        // name are only notes. The two records without a valid number are those with NULL and 0.
        QCOMPARE(report.problems, QStringList({"Client number 5 is assigned multiple times: Muster, Max; Muster, Anna",
                                               "2 client record(s) have no valid positive number."}));
        // Names are compared trimmed and without regard to case, so " muster " and "Muster" with
        // the same first name count as one client.
        QCOMPARE(report.notes, QStringList({"Protection against duplicate client numbers is missing.",
                                            "Several records use the same client name: Muster, Max"}));
        // The largest valid number is 7, and the rows are numbered in their stored order. The
        // first row with 5 keeps its number.
        QCOMPARE(report.numberChanges.size(), 3);  // NULL, 0 and the second 5 get 8, 9 and 10
        QCOMPARE(report.numberChanges.at(0).newNumber, 8);
        QCOMPARE(report.numberChanges.at(1).newNumber, 9);
        QCOMPARE(report.numberChanges.at(2).newNumber, 10);
        QCOMPARE(report.numberChanges.at(2).oldNumber, 5);

        const ClientDatabaseStatistics &s = report.statistics;
        QCOMPARE(s.clientRows, 6);
        // One of the two names is enough here, so Eva counts without a last name. She is missing
        // from fullNameRows, where the scan client counts instead; both totals are 4 for different
        // rows.
        QCOMPARE(s.namedClients, 4);       // all but the scan client and the blank names
        QCOMPARE(s.anonymousScanRows, 1);
        QCOMPARE(s.fullNameRows, 4);       // Max twice, Scan, Anna
        QCOMPARE(s.birthdayRows, 1);
        QCOMPARE(s.addressRows, 2);        // street, town; a blank postcode does not count
        // Either remark field is enough: the first row fills the second one, the row with number 0
        // fills the first one.
        QCOMPARE(s.remarkRows, 2);
        QCOMPARE(s.profilePictureRows, 2); // Muster_Max (row 1 only: row 2 is " muster ") and Anonym_Scan
        QCOMPARE(s.usedRows, 1);
        QCOMPARE(s.autosaveFiles, 1);
        QCOMPARE(s.highestNumber, 7);
        QCOMPARE(s.fileSize, QFileInfo(dbPath()).size());
        QVERIFY(s.lastModified.isValid());
    }

    void inspectionOfEmptyAndBrokenFiles()
    {
        QVERIFY(run(dbPath(), {currentTableSql(), uniqueIndexSql()}));
        {
            // The handle lives only in this block, so that it is gone before closeMain() ends the
            // connection.
            QSqlDatabase db = openMain(dbPath());
            const ClientDatabaseInspection report = inspectClientDatabase(db, {dbPath(), {}, {}, {}, {}});
            QVERIFY(report.completed && report.schemaCompatible && !report.needsRepair && !report.hasProblems);
            QCOMPARE(report.statistics.clientRows, 0);
            // An empty table reports 0 as its highest number, which is no valid client number, and
            // so the first client gets 1.
            QCOMPARE(report.statistics.highestNumber, 0);
            QString error;
            QCOMPARE(nextClientNumber(db, "Klienten", &error), 1);
        }
        closeMain();

        // A damaged file: one problem, intact false, completed true, no counters.
        QVERIFY(run(dbPath(), {insertSql("1", "A", "B")}));
        QByteArray bytes = readFile(dbPath());
        // Overwrites bytes 4104 to 8191, the second page of a file with 4096-byte pages except for
        // its first eight bytes. The first page with the file header and the schema stays intact,
        // so the file can still be opened and the damage comes to light in the integrity check.
        for (int i = 4096 + 8; i < 8192; ++i)
            bytes[i] = char(0xA5);
        writeFile(dbPath(), bytes);
        QSqlDatabase db = openMain(dbPath());
        const ClientDatabaseInspection report = inspectClientDatabase(db, {dbPath(), {}, {}, {}, {}});
        QVERIFY(report.completed);
        QVERIFY(!report.integrityOk);
        QCOMPARE(report.problems.size(), 1);
        QVERIFY2(report.problems.first().startsWith("Database integrity check failed: "), qPrintable(report.problems.first()));
        // One row was stored, yet the count stays 0: no statistics are gathered from a damaged
        // file.
        QCOMPARE(report.statistics.clientRows, 0);

        // The handle is emptied first, because Qt wants no copy of a connection in use when the
        // connection is removed.
        db = QSqlDatabase();
        closeMain();
        // The connection is registered under the usual name but not opened. This case ends with
        // completed false, unlike the damaged file, where the inspection ran and found a problem.
        QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "Klienten");
        const ClientDatabaseInspection notOpen = inspectClientDatabase(closed, {});
        QVERIFY(!notOpen.completed);
        QCOMPARE(notOpen.errorMessage, QStringLiteral("The client database is not open."));
        closed = QSqlDatabase();
    }

    void nextNumber_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QStringList{} << 1 << "";
        // The next number is the largest plus one, 41 + 1 = 42; the free 4 is not used.
        QTest::newRow("gap kept") << QStringList{"3", "41", "7"} << 42 << "";
        QTest::newRow("largest possible") << QStringList{"2147483647"} << -1 << "No valid next client number is available.";
        // A largest integer below zero is an error, while a table without integers starts at 1.
        QTest::newRow("negative") << QStringList{"-4"} << -1 << "No valid next client number is available.";
        // Text ranks above every integer in MAX(); only integers count.
        QTest::newRow("text is no number") << QStringList{"5", "'abc'"} << 6 << "";
        QTest::newRow("text below the largest") << QStringList{"7", "'5'", "3"} << 8 << "";
        // Counting the text as 10 would give 11; without it the result is 2 + 1 = 3.
        QTest::newRow("text above the largest") << QStringList{"1", "2", "'10'"} << 3 << "";
        QTest::newRow("only text") << QStringList{"'4'"} << 1 << "";
    }

    void nextNumber()
    {
        QFETCH(QStringList, numbers);
        QFETCH(int, expected);
        QFETCH(QString, error);
        QStringList statements{untypedNumberTableSql()};
        for (const QString &n : numbers)
            statements << insertSql(n, "V", "N");
        QVERIFY(run(dbPath(), statements));
        QSqlDatabase db = openMain(dbPath());
        QString text = "stale";
        QCOMPARE(nextClientNumber(db, "Klienten", &text), expected);
        QCOMPARE(text, error);
    }

    // A register of an older program with the numbers 1, 2 and "10" as text: new clients never
    // repeat a number, the text number is pointed out, and the repair gives it a valid one.
    void textNumbersAreLeftToTheRepair()
    {
        QVERIFY(run(dbPath(), {untypedNumberTableSql(), insertSql("1", "A", "Eins"), insertSql("2", "B", "Zwei"),
                               insertSql("'10'", "C", "Zehn")}));
        QSqlDatabase db = openMain(dbPath());
        QString error;
        QCOMPARE(countNonIntegerClientNumbers(db, "Klienten", &error), 1);
        QCOMPARE(nextClientNumber(db, "Klienten", &error), 3);

        ClientDatabasePaths paths;
        paths.databasePath = dbPath();
        // The repair gets its backup folder inside the test home, so nothing is written elsewhere.
        paths.backupRoot = TestHome::root() + QStringLiteral("/backups");
        const ClientDatabaseRepairResult repaired = repairClientDatabase(db, paths);
        QVERIFY2(repaired.success, qPrintable(repaired.errorMessage));
        // Sorted by last name the rows are Eins, Zehn, Zwei. Zehn loses the text "10" and gets 3,
        // the next number after the largest integer, the same one that nextClientNumber() offered
        // before the repair.
        QCOMPARE(column(db, "SELECT Nummer FROM Klienten ORDER BY Nachname"), (QVariantList{1, 3, 2}));
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM Klienten WHERE typeof(Nummer) <> 'integer'").toInt(), 0);
        QCOMPARE(countNonIntegerClientNumbers(db, "Klienten", &error), 0);
        // The repaired row now counts as an integer, so the next client gets 4.
        QCOMPARE(nextClientNumber(db, "Klienten", &error), 4);
    }
};

QIVO_TEST_MAIN(TestClientDatabase)
#include "tst_clientdatabase.moc"
