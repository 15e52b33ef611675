// The result row, reading and merging remedy databases, and text repair.
#include "TestMain.h"

#include "ProFixture.h"

#include "app/core/AppPaths.h"
#include "databases/core/DatenbankForm.h"
#include "databases/core/DatenbankFormJson.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ProDatabaseReader.h"
#include "databases/core/ReadingThreads.h"
#include "databases/core/SearchIndex.h"
#include "databases/core/TextRepair.h"

#include <QJsonArray>
#include <QSqlQuery>

#include <numeric>

using ProFixture::Db;

namespace {

// The name may hold a subfolder, as in "Sub/Steine.pro". Only the path is put together here;
// nothing is created on disk.
QString dbPath(const QString &name)
{
    return AppPaths::folder(AppPaths::Folder::Databases) + QLatin1Char('/') + name;
}

// The order and any duplicates are kept, so one comparison checks the number of records and their
// sequence together with their texts.
QStringList texts(const QList<DatenbankForm> &records)
{
    QStringList list;
    for (const DatenbankForm &r : records)
        list << r.text;
    return list;
}

// Every field a merge fills, one line per record, so lists compare with their order.
QStringList mergedFields(const QList<DatenbankForm> &records)
{
    QStringList lines;
    for (const DatenbankForm &r : records) {
        // The bar marks the field borders, so a text that slips from one field into its neighbour
        // changes the line. The picture is not part of it.
        lines << QStringList{QString::number(r.datenbankNummer), r.datenbankName, r.datenbankPfad,
                             QString::number(r.sourceRowId), r.text, r.beschreibung, r.sendeText, r.quelle,
                             r.externerLink, r.fotoName}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

// The messages logged while the work runs, in order.
QStringList loggedDuring(const std::function<void()> &work)
{
    // A Qt message handler is a plain function pointer, so the lambda below cannot capture the
    // list and reaches it through this static pointer. That allows one collection at a time.
    static QStringList *messages = nullptr;
    QStringList collected;
    messages = &collected;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        messages->append(text);
    });
    work();
    // The former handler goes back in before the pointer is cleared, because the lambda follows
    // the pointer for each message.
    qInstallMessageHandler(previous);
    messages = nullptr;
    return collected;
}

// "ä" written as UTF-8 code units read back as Windows-1252 characters.
const QString kGarbledOnce = QStringLiteral("\u00C3\u00A4");
// The same step applied again: U+00C3 is C3 83 in UTF-8 and U+00A4 is C2 A4, and those four bytes
// read as Windows-1252 give these four characters.
const QString kGarbledTwice = QStringLiteral("\u00C3\u0192\u00C2\u00A4");

} // namespace

// Most tests write small databases below the test home, read them back through mergeProDatabases
// and compare the records in order. Those that change the thread count put it back to 0 at their
// end, as the count outlives a single test.
class TestRemedyRead : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The rows of findsEntryTable
    // depend on it: they share the name t.pro, and the last one expects no table in it.
    void init() { TestHome::reset(); }

    void recordDefaultsAndEquality()
    {
        const DatenbankForm d;
        QCOMPARE(d.sourceRowId, -1);
        QCOMPARE(d.intensityRange, 10);
        QVERIFY(d.intensityIsPlusMinus);
        QVERIFY(d.isBildForPrint && d.isDatenbankeintragForPrint && d.isIntensitaetForPrint
                && d.isDatenbankNameForPrint && d.isBeschreibungForPrint && d.isSendetextForPrint
                && d.isFokustextForPrint && d.isKreisDiagrammForPrint && d.isBalkenDiagrammForPrint
                && d.isEbenenForPrint && d.isLegendeForPrint && d.isRateForPrint);
        QVERIFY(!d.isBildanalyseResult);
        QVERIFY(!hasSourceRow(d));

        DatenbankForm a;
        a.text = QStringLiteral("Kamille");
        a.ebenenProzente = {10, 20};
        DatenbankForm b = a;
        b.picture = QPixmap(4, 4);
        b.datenbankPfad = QStringLiteral("/x.pro");
        b.sourceRowId = 7;
        b.ebenenSystem.name = QStringLiteral("Elemente");
        b.isRateForPrint = false;
        // Picture, path, row number, level system and print flags may differ without making two
        // records unequal. Code that needs those to match has to compare them itself.
        QVERIFY(a == b);
        b.text = QStringLiteral("kamille");
        QVERIFY(a != b);
        // Starting again from a copy of a leaves one difference at a time, so each inequality is
        // caused by the field just changed.
        b = a;
        b.ebenenProzente = {10, 21};
        QVERIFY(a != b);
        b = a;
        b.fokus = QStringLiteral("x");
        QVERIFY(a != b);

        // The meta-type system knows the record and compares variants with its equality.
        QVERIFY(QMetaType::fromType<DatenbankForm>().isEqualityComparable());
        // The lists are built separately, so the variants can only be equal through the comparison
        // of their elements.
        QCOMPARE(QVariant::fromValue(QList<DatenbankForm>{a}), QVariant::fromValue(QList<DatenbankForm>{a}));
    }

    void jsonEntryForm()
    {
        DatenbankForm form;
        form.text = QStringLiteral("Kamille");
        form.beschreibung = QStringLiteral("beruhigend");
        form.sendeText = QStringLiteral("Ruhe");
        form.datenbankName = QStringLiteral("Pflanzen.pro");
        form.potenz = QStringLiteral("D6");
        form.fokus = QStringLiteral("Schlaf");
        form.intensity = -3;
        form.ebenenProzente = {60, 40};
        form.ebenenSystem.ebenen = {{QStringLiteral("Körper"), QStringLiteral("#ff0000")},
                                    {QStringLiteral("Geist"), QStringLiteral("#00ff00")}};
        // The default is -1, and 0 does not name a row either: row numbers count from 1.
        form.sourceRowId = 0;
        form.datenbankPfad = QStringLiteral("/nowhere/Pflanzen.pro");

        const QJsonObject object = writeDatenbankFormJson(form);
        // sourceRowId 0 with a path: the path is written, neither the row nor a picture.
        QVERIFY(!object.contains(QStringLiteral("sourceRowId")));
        QVERIFY(!object.contains(QStringLiteral("picture")));
        QCOMPARE(object.value(QStringLiteral("datenbankPfad")).toString(), form.datenbankPfad);
        // Each level becomes an object of its own with the level's name as key and its colour as
        // value. The array keeps the order of the levels.
        const QJsonArray levels = object.value(QStringLiteral("singleEbenenList")).toArray();
        QCOMPARE(levels.size(), 2);
        QCOMPARE(levels.at(0).toObject().value(QStringLiteral("Körper")).toString(), QStringLiteral("#ff0000"));

        const DatenbankForm back = readDatenbankFormJson(object, QSize(48, 48));
        QVERIFY(back == form);
        // Equality ignores the level system and the path, so the comparison above would pass even
        // if both were lost. They are checked on their own.
        QCOMPARE(back.ebenenSystem.ebenen, form.ebenenSystem.ebenen);
        QCOMPARE(back.datenbankPfad, form.datenbankPfad);

        // A row number without a path keeps the picture in the JSON.
        DatenbankForm withPicture;
        // The row number alone cannot lead back to the picture, since no path says which database
        // it belongs to. Dropping the picture here would lose it for good.
        withPicture.sourceRowId = 5;
        withPicture.picture = QPixmap::fromImage(ProFixture::filledImage(10, 10, Qt::red));
        const QJsonObject second = writeDatenbankFormJson(withPicture);
        QCOMPARE(second.value(QStringLiteral("sourceRowId")).toInt(), 5);
        QVERIFY(!second.value(QStringLiteral("picture")).toString().isEmpty());
    }

    void findsEntryTable_data()
    {
        QTest::addColumn<QString>("createSql");
        QTest::addColumn<QString>("expected");
        // With AUTOINCREMENT SQLite adds its own table sqlite_sequence, so the file holds two
        // tables and the search has to return the one with the entries.
        QTest::newRow("table1") << "CREATE TABLE table1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT)"
                                << "table1";
        QTest::newRow("main") << "CREATE TABLE main (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT)" << "main";
        // Inside a quoted SQL identifier two double quotes stand for one, so the table's real name
        // holds a single quote. The search must return that real name, not the SQL spelling.
        QTest::newRow("double quote") << "CREATE TABLE \"Bach\"\"Blueten_X\" (ID INTEGER PRIMARY KEY, column1 TEXT)"
                                      << "Bach\"Blueten_X";
        QTest::newRow("none") << "" << "";
    }

    void findsEntryTable()
    {
        QFETCH(QString, createSql);
        QFETCH(QString, expected);
        Db db(dbPath(QStringLiteral("t.pro")));
        // The "none" row leaves the database without a table, and the search then answers with an
        // empty name.
        if (!createSql.isEmpty())
            QVERIFY(db.exec(createSql));
        QCOMPARE(findFirstProTable(db.db()), expected);
        // Quoting is the way back from the real name to SQL: the name is wrapped in quotes and a
        // quote inside it is doubled.
        QCOMPARE(quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    }

    void readsEntryTables_data()
    {
        QTest::addColumn<QString>("table");        // SQL identifier as written
        QTest::addColumn<QString>("columns");      // column definitions after ID
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QStringList>("expected");  // texts of the analysis merge

        const QString all = QStringLiteral("column1 TEXT, column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, "
                                           "filename TEXT, bilder BLOB");
        QTest::newRow("table1") << "table1" << all << true << QStringList{"Kamille", "Minze"};
        QTest::newRow("main") << "main" << all << true << QStringList{"Kamille", "Minze"};
        QTest::newRow("quote in name") << "\"Heil\"\"kraut_X\"" << all << true << QStringList{"Kamille", "Minze"};
        // Column names are matched without regard to letter case, and a table may lack the other
        // known columns. Only the missing cells stay empty.
        QTest::newRow("subset, mixed case") << "t" << "COLUMN1 TEXT, Column2 TEXT" << true
                                            << QStringList{"Kamille", "Minze"};
        // A table whose sole known column is ID cannot be read: loading reports false, and both
        // merges give no records instead of blank ones.
        QTest::newRow("only ID known") << "t" << "name TEXT, info TEXT" << false << QStringList{};
    }

    void readsEntryTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(bool, readable);
        QFETCH(QStringList, expected);
        const QString path = dbPath(QStringLiteral("read.pro"));
        {
            Db db(path);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY AUTOINCREMENT, %2)").arg(table, columns)));
            // The first two column names are cut out of the definitions, so one INSERT serves all
            // rows. From "COLUMN1 TEXT, Column2 TEXT" come COLUMN1 and Column2.
            const QString first = columns.section(QLatin1Char(' '), 0, 0);
            const QString second = columns.section(QStringLiteral(", "), 1, 1).section(QLatin1Char(' '), 0, 0);
            const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, first, second);
            // The row with ID 1 holds the information about the database and is no entry, so
            // "Info" is missing from the expected texts.
            QVERIFY(db.exec(insert, {QStringLiteral("Info"), QStringLiteral("Info-Text")}));   // ID 1
            QVERIFY(db.exec(insert, {QStringLiteral("  Kamille "), QStringLiteral("beruhigend")}));
            // A row without usable content is dropped by the merge. The word NULL and blanks count
            // as no content here, just like the real SQL NULLs of the next row.
            QVERIFY(db.exec(insert, {QStringLiteral("NULL"), QStringLiteral("  ")}));         // empty row
            QVERIFY(db.exec(insert, {QVariant(), QVariant()}));                               // empty row
            QVERIFY(db.exec(insert, {QStringLiteral("Minze"), QString()}));
        }
        {
            // The Db that wrote the rows is out of scope by now, so the rows are read through a
            // new one.
            Db db(path);
            QList<ProDatabaseRow> rows;
            QCOMPARE(loadProDatabaseRows(db.db(), &rows), readable);
            if (readable) {
                // Loading returns all five rows, including the information row and the two empty
                // ones. It is the merge that sorts these out and leaves Kamille and Minze.
                QCOMPARE(rows.size(), 5);
                QCOMPARE(rows.at(0).id, 1);
                QCOMPARE(rows.at(1).column1, QStringLiteral("Kamille"));  // column1 is trimmed
            }
        }
        QCOMPARE(texts(mergeProDatabases({path}, ProMergeKind::Analysis)), expected);
        // The two kinds differ in how they fill the fields, not in which rows of an ordinary
        // database they keep.
        QCOMPARE(texts(mergeProDatabases({path}, ProMergeKind::SearchIndex)), expected);
    }

    // Each list holds the ID 1, which the merge takes as the information row, so one record fewer
    // than IDs is expected.
    void readsTablesWithAnyRowIds_data()
    {
        QTest::addColumn<QString>("table");  // definition after the name
        QTest::addColumn<QList<qint64>>("ids");

        const QString columns = QStringLiteral("(ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT)");
        QTest::newRow("counted up") << columns << QList<qint64>{1, 2, 3, 4};
        // The last ID is the largest signed 64-bit number and the one before it exceeds 32 bits.
        // Four rows must not lead to a list sized for that many.
        QTest::newRow("far apart") << columns << QList<qint64>{1, 70000, 5000000000, 9223372036854775807};
        QTest::newRow("below one") << columns << QList<qint64>{1, -7, 0, 2};
        // Such a table has no hidden row ID to ask for, and SQLite stores it in primary key order:
        // inserted as 1, 3, 2, it is read as 1, 2, 3.
        QTest::newRow("without row IDs") << columns + QStringLiteral(" WITHOUT ROWID") << QList<qint64>{1, 3, 2};
        // Here ID is plain text and SQLite numbers the rows itself, so the row ID says nothing
        // about the value in the ID column.
        QTest::newRow("ID no row ID") << QStringLiteral("(ID TEXT, column1 TEXT, column2 TEXT)")
                                      << QList<qint64>{1, 30, 20};
    }

    void readsTablesWithAnyRowIds()
    {
        // The reader sizes its list by the largest row ID; any IDs give every row in table order.
        QFETCH(QString, table);
        QFETCH(QList<qint64>, ids);
        const QString path = dbPath(QStringLiteral("ids.pro"));
        {
            Db db(path);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t %1").arg(table)));
            for (const qint64 id : ids)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"),
                                {id, QStringLiteral("Eintrag %1").arg(id), QStringLiteral("Text")}));
        }
        // A plain SELECT supplies the expected order, so the test need not know how SQLite
        // arranges each table. For the IDs 1, -7, 0, 2 it gives -7, 0, 2.
        QStringList expected;
        {
            Db db(path);
            QSqlQuery query(db.db());
            QVERIFY(query.exec(QStringLiteral("SELECT column1 FROM t WHERE ID <> 1")));
            while (query.next())
                expected << query.value(0).toString();
        }
        // This guards the reference itself: an empty or short query result would make the
        // comparisons below worthless.
        QCOMPARE(expected.size(), ids.size() - 1);
        for (const int threads : {1, 4}) {
            ReadingThreads::setCount(threads);
            // The same path is given twice, so several threads have more than one file to share. A
            // repeated path is read again and not filtered out, hence the doubled list.
            QCOMPARE(texts(mergeProDatabases({path, path}, ProMergeKind::Analysis)), expected + expected);
        }
        ReadingThreads::setCount(0);
    }

    void mergesTwoWays()
    {
        // The information row lends its description and send text in the analysis merge only.
        const QString first = dbPath(QStringLiteral("Pflanzen.pro"));
        const QString second = dbPath(QStringLiteral("Sub/Steine.pro"));
        // The last argument is the information row, written as ID 1, so the entries start at ID 2.
        ProFixture::writeDatabase(first, QStringLiteral("table1"),
                                  {{"Kamille", "", ""},
                                   {"Minze", "kühlend", "DB_Sendetext"},
                                   {"Salbei", "NULL", "NULL"},
                                   {"", " NULL", ""}},  // a description of blank and NULL is text
                                  {"enciphered", "Pflanzen-Info", "Pflanzen senden"});
        // This information row holds only placeholders, which shows what the analysis merge lends
        // when there is nothing real to lend.
        ProFixture::writeDatabase(second, QStringLiteral("main"), {{"Bergkristall", "", ""}},
                                  {"x", "NULL", "DB_Sendetext"});

        const QList<DatenbankForm> analysis = mergeProDatabases({first, second}, ProMergeKind::Analysis);
        QCOMPARE(texts(analysis), (QStringList{"Kamille", "Minze", "Salbei", "", "Bergkristall"}));
        // Kamille has neither text, so both come from the information row. Minze keeps its own
        // description.
        QCOMPARE(analysis.at(0).beschreibung, QStringLiteral("Pflanzen-Info"));
        QCOMPARE(analysis.at(0).sendeText, QStringLiteral("Pflanzen senden"));
        QCOMPARE(analysis.at(1).sendeText, QString());  // "DB_Sendetext" counts as empty
        QCOMPARE(analysis.at(2).beschreibung, QStringLiteral("Pflanzen-Info"));
        // For the description the word NULL counts as missing and is replaced by the information
        // row's. For the send text it only becomes empty, and "Pflanzen senden" is not lent.
        QCOMPARE(analysis.at(2).sendeText, QString());
        QCOMPARE(analysis.at(3).beschreibung, QStringLiteral(" NULL"));
        QCOMPARE(analysis.at(4).beschreibung, QStringLiteral("NULL"));  // copied as it stands
        // The placeholder in the information row's send text is not lent, whereas the word NULL in
        // its description was.
        QCOMPARE(analysis.at(4).sendeText, QString());
        QCOMPARE(analysis.at(0).datenbankName, QStringLiteral("Pflanzen.pro"));
        QCOMPARE(analysis.at(0).datenbankPfad, first);
        // The row number is the ID in the source table: Kamille is the first entry behind the
        // information row. The database number below is the file's position in the list, so the
        // second file gives 1.
        QCOMPARE(analysis.at(0).sourceRowId, 2);
        QCOMPARE(analysis.at(4).datenbankNummer, 1);

        const QList<DatenbankForm> index = mergeProDatabases({first, second}, ProMergeKind::SearchIndex);
        QCOMPARE(texts(index), texts(analysis));
        // Nothing is lent here, so a search for "Pflanzen-Info" cannot hit entries that do not
        // hold it themselves. The word NULL still becomes empty.
        QCOMPARE(index.at(0).beschreibung, QString());
        QCOMPARE(index.at(0).sendeText, QString());
        QCOMPARE(index.at(2).beschreibung, QString());
        // The search index merge puts the full path into the name field, where the analysis merge
        // puts the file name alone.
        QCOMPARE(index.at(0).datenbankName, first);
        QCOMPARE(index.at(0).datenbankPfad, first);
    }

    void skipsMissingAndSearchResultDatabases()
    {
        const QString plain = dbPath(QStringLiteral("Pflanzen.pro"));
        const QString own = dbPath(QStringLiteral("Globale_Suche_Kamille.pro"));
        // The file name is harmless here; it is the folder that begins with "Globale_Suche_".
        const QString inFolder = dbPath(QStringLiteral("Globale_Suche_alt/Steine.pro"));
        const QString missing = dbPath(QStringLiteral("weg/fehlt.pro"));
        ProFixture::writeDatabase(plain, QStringLiteral("table1"), {{"Kamille", "", ""}});
        ProFixture::writeDatabase(own, QStringLiteral("table1"), {{"Kamille 2", "", ""}});
        ProFixture::writeDatabase(inFolder, QStringLiteral("table1"), {{"Bergkristall", "", ""}});
        const QStringList paths{plain, own, inFolder, missing};

        // Only the search index leaves out earlier search results, by file name or by folder;
        // otherwise a search would find its own output again. The analysis merge reads them like
        // other databases.
        QCOMPARE(texts(mergeProDatabases(paths, ProMergeKind::SearchIndex)), QStringList{"Kamille"});
        QCOMPARE(texts(mergeProDatabases(paths, ProMergeKind::Analysis)),
                 (QStringList{"Kamille", "Kamille 2", "Bergkristall"}));
        // A path that does not exist is never created by a reader.
        QVERIFY(!QFileInfo::exists(missing));
        // The folder "weg" must not appear either. SQLite by default creates a missing file on
        // opening, so a reader has to look for the file first.
        QVERIFY(!QFileInfo::exists(QFileInfo(missing).absolutePath()));

        // Stopping before the first file gives nothing.
        QVERIFY(mergeProDatabases(paths, ProMergeKind::SearchIndex, [](int, const QString &) { return false; })
                    .isEmpty());
    }

    void parallelMergeKeepsOrderMessagesAndStops()
    {
        // Files of different sizes, so the threads finish out of order, with every kind of
        // file a merge meets: information rows, garbled text, a missing file, one that is no
        // database, one without usable columns and a result database of the global search.
        QStringList paths;
        // The files hold 20, 40 or 60 entries by turns, 360 in all. The descriptions mix empty and
        // garbled cells, and the send texts mix empty cells and the word NULL, so the merge has to
        // lend, repair and blank fields in each file.
        for (int f = 0; f < 9; ++f) {
            const QString path = dbPath(QStringLiteral("Set/Datenbank_%1.pro").arg(f));
            QList<QStringList> entries;
            for (int e = 0; e < (f % 3 + 1) * 20; ++e)
                entries << QStringList{QStringLiteral("Eintrag %1.%2").arg(f).arg(e),
                                       e % 7 ? QStringLiteral("Kr\u00C3\u00A4uter %1").arg(e) : QString(),
                                       e % 5 ? QString() : QStringLiteral("NULL")};
            ProFixture::writeDatabase(path, f % 2 ? QStringLiteral("main") : QStringLiteral("table1"), entries,
                                      {QStringLiteral("x"), QStringLiteral("Info %1").arg(f), QStringLiteral("Senden")});
            paths << path;
        }
        const QString notDatabase = dbPath(QStringLiteral("Set/kaputt.pro"));
        ProFixture::writeBytes(notDatabase, QByteArray(4096, 'x'));
        const QString noColumns = dbPath(QStringLiteral("Set/leer.pro"));
        {
            Db db(noColumns);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, name TEXT)")));
        }
        const QString searchResult = dbPath(QStringLiteral("Set/Globale_Suche_Kamille.pro"));
        ProFixture::writeDatabase(searchResult, QStringLiteral("table1"), {{"Kamille", "", ""}});
        // Each insertion moves the later paths on, so the order of these four lines matters. The
        // list ends with 13 paths and starts with Datenbank_0, kaputt, Datenbank_1, Datenbank_2,
        // fehlt.
        paths.insert(1, notDatabase);
        paths.insert(4, dbPath(QStringLiteral("Set/fehlt.pro")));
        paths.insert(6, noColumns);
        paths.insert(7, searchResult);

        struct Run
        {
            QStringList records;
            QStringList messages;
            QList<int> positions;
        };
        // A run sets the thread count, gathers records, messages and callback positions, and puts
        // the count back. A stopAt of -1 equals no position, so that run goes through all paths.
        const auto merge = [&](int threads, ProMergeKind kind, int stopAt) {
            ReadingThreads::setCount(threads);
            Run run;
            run.messages = loggedDuring([&] {
                run.records = mergedFields(mergeProDatabases(paths, kind, [&](int position, const QString &path) {
                    // A position that does not belong to its path ends the merge early, and the
                    // shortened list of positions then fails the comparison.
                    if (path != paths.at(position))
                        return false;
                    // The position is noted before the decision to stop, so a run stopped at 3
                    // lists 0 to 3 although the file at 3 gives no records.
                    run.positions << position;
                    return position != stopAt;
                }));
            });
            ReadingThreads::setCount(0);
            return run;
        };

        for (const ProMergeKind kind : {ProMergeKind::Analysis, ProMergeKind::SearchIndex}) {
            const Run single = merge(1, kind, -1);
            QCOMPARE(single.positions.size(), paths.size());
            // This makes sure that the comparisons below work on a full list and do not pass on
            // two empty ones.
            QVERIFY(single.records.size() > 100);
            // The file that is no database and the one without usable columns give a line each, the
            // missing one the reader's line.
            QCOMPARE(single.messages.size(), 3);
            for (const int threads : {2, 4, 8}) {
                const Run parallel = merge(threads, kind, -1);
                QCOMPARE(parallel.records, single.records);
                // Messages are compared in order as well, so a file's warning must not appear
                // earlier just because its thread finished first.
                QCOMPARE(parallel.messages, single.messages);
                QCOMPARE(parallel.positions, single.positions);

                // A stop before the fourth file gives the first three files' records.
                const Run stopped = merge(threads, kind, 3);
                // The reference is an unstopped merge of the first three paths: 20 records of
                // Datenbank_0, none of kaputt and 40 of Datenbank_1. Work that other threads did
                // ahead on later files must not show.
                const QStringList firstThree = mergedFields(mergeProDatabases(paths.mid(0, 3), kind));
                QCOMPARE(stopped.records, firstThree);
                QCOMPARE(stopped.records, merge(1, kind, 3).records);
                QCOMPARE(stopped.positions, (QList<int>{0, 1, 2, 3}));
                QVERIFY(!stopped.records.isEmpty());
            }
        }
    }

    void parallelIndexMatchesSingleThreaded()
    {
        // Enough entries for the index to be built and searched in parts on several threads.
        QList<DatenbankForm> records;
        // The words cover plain ASCII, an umlaut, the sharp s, Greek, and a character outside the
        // basic plane, which takes two UTF-16 units and four UTF-8 bytes.
        const QStringList words{QStringLiteral("Kamille"), QStringLiteral("\u00D6L"), QStringLiteral("Kraut"),
                                QStringLiteral("Stra\u00DFe"), QStringLiteral("\u03A3\u03BF\u03C6\u03AF\u03B1"),
                                QStringLiteral("\U0001F33F Blatt"), QStringLiteral("Tinktur")};
        for (int i = 0; i < 30000; ++i) {
            DatenbankForm &r = records.emplaceBack();
            // A thousand entries in a row share one database name. The numbers run from 0 to 29,
            // so "datenbank_7" hits exactly the entries 7000 to 7999.
            r.datenbankName = QStringLiteral("/db/Datenbank_%1.pro").arg(i / 1000);
            r.text = words.at(i % words.size()) + QString::number(i);
            r.beschreibung = words.at(i * 7 % 5) + QLatin1Char(' ') + words.at(i % 3 + 3);
            r.sendeText = i % 11 ? QString() : words.at(i % 4);
        }
        // All words of a query have to occur in an entry, though not in the same field. The last
        // query is an empty word, which occurs in each entry.
        const QList<QStringList> queries{{QStringLiteral("kamille")}, {QStringLiteral("\u00F6l"), QStringLiteral("KRAUT")},
                                         {QStringLiteral("strasse")}, {QStringLiteral("STRA\u00DFE"), QStringLiteral("1")},
                                         {QStringLiteral("\u03C3\u03BF\u03C6")}, {QStringLiteral("\U0001F33F")},
                                         {QStringLiteral("datenbank_7")}, {QString()}};
        const auto searchAll = [&](int threads) {
            ReadingThreads::setCount(threads);
            const SearchIndex index(records);
            QList<QList<int>> hits;
            for (const QStringList &query : queries) {
                hits << index.search(query, SearchIndex::Fields());
                // The range includes 1234 and excludes 25000, and its borders need not fall on
                // those of the parts. The hits are still numbers in the whole list.
                hits << index.searchRange(1234, 25000, SearchIndex::prepareWords(query), SearchIndex::Fields());
            }
            ReadingThreads::setCount(0);
            return hits;
        };
        // Each entry checked on its own, the plain way.
        QList<QList<int>> expected;
        for (const QStringList &query : queries) {
            QList<int> whole, range;
            for (int i = 0; i < records.size(); ++i) {
                const DatenbankForm &r = records.at(i);
                // U+FFFF occurs in none of the texts or queries, so a word cannot match across the
                // border of two fields.
                const QString fields = QStringList{r.text, r.beschreibung, r.sendeText, r.datenbankName}
                                           .join(QChar(0xFFFF)).toCaseFolded();
                const bool all = std::all_of(query.cbegin(), query.cend(), [&](const QString &word) {
                    return fields.contains(word.toCaseFolded());
                });
                if (all)
                    whole << i;
                if (all && i >= 1234 && i < 25000)
                    range << i;
            }
            // Each query adds two lists, the whole search and then the range, in the same order as
            // searchAll. Query q is therefore found at 2q and 2q + 1: "strasse" at 4, the empty
            // word at 14.
            expected << whole << range;
        }
        // The text alone holds Kamille in each seventh entry, 4286 of 30000, so a smaller number
        // means that the reference is wrong.
        QVERIFY(expected.at(0).size() > 4000);
        QVERIFY(expected.at(4).isEmpty());  // "strasse" is not "straße"
        QCOMPARE(expected.at(14).size(), 30000);
        QCOMPARE(searchAll(1), expected);
        QCOMPARE(searchAll(4), expected);
        QCOMPARE(searchAll(8), expected);

        // The index folds every character of the basic plane as Qt folds text.
        QString plane;
        // The 16-bit counter wraps from 0xFFFF to 0, and that ends the loop. U+0000 is left out.
        for (char16_t c = 1; c != 0; ++c) {
            // A surrogate on its own is no character and has no valid UTF-8 form, so it could not
            // be compared below.
            if (!QChar::isSurrogate(c))
                plane += QChar(c);
        }
        QByteArray folded;
        SearchIndex::appendFolded(folded, plane);
        QCOMPARE(folded, plane.toCaseFolded().toUtf8());
        // So does the index for the texts it keeps: the whole plane folded finds the entry.
        DatenbankForm planeRecord;
        planeRecord.text = plane;
        SearchIndex::Fields entryName;
        // With the other fields switched off the hit has to come from the entry's text.
        entryName.beschreibung = entryName.sendeText = entryName.datenbankName = false;
        QCOMPARE(SearchIndex({planeRecord}).search({plane.toCaseFolded()}, entryName), QList<int>{0});
    }

    void findsWordsAtEveryPosition()
    {
        // A word at every offset of short and long texts, with near misses that share its first
        // and last letter, found in the whole buffer of a field and within single entries.
        QList<DatenbankForm> records;
        QList<int> withWord;
        for (int before = 0; before < 70; ++before) {
            // The lengths sit just below, on and above 16 and 32, so the word also ends right
            // beside such a border, or at the very end of the text.
            for (int after : {0, 1, 15, 16, 17, 31, 32, 33, 40}) {
                DatenbankForm &r = records.emplaceBack();
                r.text = QStringLiteral("Markierung");
                // Where the two lengths add up to a multiple of 3 the word is cut to "Krau". The
                // letters behind it are all b, so they cannot complete it by chance.
                const bool present = (before + after) % 3 != 0;
                // Folded, the near misses are "kxaut" and "kraxt". The leading run of k adds
                // further false starts directly before them.
                r.beschreibung = QString(before, QLatin1Char('k')) + QStringLiteral("kXaut kraXt")
                    + (present ? QStringLiteral("Kraut") : QStringLiteral("Krau")) + QString(after, QLatin1Char('b'));
                if (present)
                    withWord << int(records.size() - 1);
            }
        }
        QList<int> all(records.size());
        std::iota(all.begin(), all.end(), 0);
        for (const int threads : {1, 4}) {
            ReadingThreads::setCount(threads);
            const SearchIndex index(records);
            QCOMPARE(index.search({QStringLiteral("kraut")}, SearchIndex::Fields()), withWord);
            // "markierung" occurs in each entry and rules none out, so the second word alone
            // decides and the result must equal that of the search above.
            QCOMPARE(index.search({QStringLiteral("markierung"), QStringLiteral("kraut")}, SearchIndex::Fields()), withWord);
            QCOMPARE(index.search({QStringLiteral("markierung"), QStringLiteral("kxaut")}, SearchIndex::Fields()), all);
            // This word differs from "kraut" and from both near misses by a single letter and
            // occurs nowhere, so a comparison that skips a middle letter would show up here.
            QVERIFY(index.search({QStringLiteral("markierung"), QStringLiteral("krxut")}, SearchIndex::Fields()).isEmpty());
        }
        ReadingThreads::setCount(0);
    }

    void repairsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Correct umlauts have to pass unchanged, as a needless repair would damage good text.
        QTest::newRow("intact Äpfel") << QStringLiteral("\u00C4pfel") << QStringLiteral("\u00C4pfel");
        QTest::newRow("intact Grüße") << QStringLiteral("Gr\u00FC\u00DFe") << QStringLiteral("Gr\u00FC\u00DFe");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("once") << kGarbledOnce << QStringLiteral("\u00E4");
        QTest::newRow("once in a word") << QStringLiteral("Kr\u00C3\u00A4uter f\u00C3\u00BCr") << QStringLiteral("Kr\u00E4uter f\u00FCr");
        // One round of repair gives the text garbled once, and only a second one gives the umlaut,
        // so the repair has to repeat.
        QTest::newRow("twice") << kGarbledTwice << QStringLiteral("\u00E4");
        // The byte C3 is U+0102 in Windows-1250, a character that Windows-1252 lacks. This text
        // can therefore only be turned back through 1250.
        QTest::newRow("through 1250") << QStringLiteral("\u0102\u00A4") << QStringLiteral("\u00E4");
        // The Chinese character has no byte in these code pages, so the text cannot be turned back
        // as a whole. It stays as it is, including the garbled pair in front.
        QTest::newRow("not encodable") << QStringLiteral("\u00C3\u00A4 \u4E2D") << QStringLiteral("\u00C3\u00A4 \u4E2D");
        // The bytes would be C3 78, a UTF-8 lead byte without its continuation. Decoding would put
        // in a replacement character, so the original text is kept.
        QTest::newRow("would hold U+FFFD") << QStringLiteral("\u00C3x") << QStringLiteral("\u00C3x");
    }

    void repairsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(repairMojibake(text), expected);
    }

    void scoresText()
    {
        QCOMPARE(mojibakeScore(QStringLiteral("\u00C4pfel")), 0);
        // U+00C4 counts only together with the U+201A behind it, as a pair worth 4. Before an
        // ordinary letter, as in the line above, it is an umlaut worth nothing.
        QCOMPARE(mojibakeScore(QStringLiteral("\u00C4\u201A")), 4);
        // U+00C3 gives 3, and U+0153 and U+0178 give 2 each. The U+00C4 at the end has nothing
        // behind it and adds nothing.
        QCOMPARE(mojibakeScore(QStringLiteral("\u00C3\u0153\u0178\u00C4")), 3 + 2 + 2);
        // Long text is scanned in blocks; findings after umlauts and across blocks still count.
        QCOMPARE(mojibakeScore(QStringLiteral("Gr\u00FC\u00DFe aus K\u00F6ln und \u00C3\u00A4")), 3);
        QCOMPARE(mojibakeScore(QStringLiteral("abc\u00C4\u201Axyz \u00E4\u00F6\u00FC\u00C2")), 4 + 3);
        // Only U+0178 counts. German quotation marks are no sign of garbling, even right before an
        // umlaut.
        QCOMPARE(mojibakeScore(QStringLiteral("\u201E\u00C4pfel\u201C und \u0178")), 2);
        // The sharp s counts as an umlaut, the plain a does not: seven of eight characters.
        QCOMPARE(umlautCount(QStringLiteral("\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FCa")), 7);
        // An empty result means that recoding brought nothing, either because the text came out
        // the same or, as below, because the code page is unknown. Callers then have to keep their
        // own text.
        QCOMPARE(recodeWindows1252AsUtf8(QStringLiteral("abc"), "Windows-1252"), QString());  // unchanged
        QCOMPARE(recodeWindows1252AsUtf8(kGarbledOnce, "No-Such-Codepage"), QString());
    }

    void readerRepairsCells()
    {
        const QString path = dbPath(QStringLiteral("Kraeuter.pro"));
        // One row holds text garbled once, text garbled twice and an intact umlaut, so the repair
        // has to judge each cell by itself.
        ProFixture::writeDatabase(path, QStringLiteral("table1"),
                                  {{QStringLiteral("Kr\u00C3\u00A4uter"), kGarbledTwice, QStringLiteral("\u00C4pfel")}});
        const QList<DatenbankForm> records = mergeProDatabases({path}, ProMergeKind::SearchIndex);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).text, QStringLiteral("Kr\u00E4uter"));
        QCOMPARE(records.at(0).beschreibung, QStringLiteral("\u00E4"));
        QCOMPARE(records.at(0).sendeText, QStringLiteral("\u00C4pfel"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included below,
// after the class.
QIVO_TEST_MAIN(TestRemedyRead)
#include "tst_remedyread.moc"
