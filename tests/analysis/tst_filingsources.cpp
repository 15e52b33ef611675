// The filing page's source files without a window: tree listings and walks, file-name filters,
// the content searches over databases and saved files, the database preview's reads and the
// databases written from a filing list.
#include "../databases/ProFixture.h"
#include "TestMain.h"

#include "analysis/core/ContentSearch.h"
#include "analysis/core/DatabasePreview.h"
#include "analysis/core/FilingListDatabase.h"
#include "analysis/core/SourceTreeFiles.h"
#include "databases/core/ProDatabaseReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Empty content is enough where only the file's name matters.
void touch(const QString &path, const QByteArray &bytes = QByteArray())
{
    ProFixture::writeBytes(path, bytes);
}

// Keeps the order of the listing, since several tests check exactly that order.
QStringList names(const QFileInfoList &list)
{
    QStringList out;
    for (const QFileInfo &info : list)
        out << info.fileName();
    return out;
}

// Drops the folders, so results can be compared without the changing path of the temporary folder.
QStringList fileNames(const QStringList &paths)
{
    QStringList out;
    for (const QString &path : paths)
        out << QFileInfo(path).fileName();
    return out;
}

void writeJson(const QString &path, const QJsonObject &object)
{
    touch(path, QJsonDocument(object).toJson());
}

// A saved analysis with one entry in the layout of the analysis files.
QJsonObject savedAnalysis(const QJsonObject &entry)
{
    // Nesting from the outside in: a numbered analysis, its "destination", a numbered line and in
    // it the entry. The search tests rely on this depth, as the words lie several objects down.
    QJsonObject destination{{QStringLiteral("zeile00000"), entry}};
    return QJsonObject{{QStringLiteral("00001"),
                        QJsonObject{{QStringLiteral("datum"), QStringLiteral("01.01.2026")},
                                    {QStringLiteral("destination"), destination}}}};
}

DatenbankForm entry(const QString &text, const QString &beschreibung, const QString &sendeText)
{
    DatenbankForm form;
    form.text = text;
    form.beschreibung = beschreibung;
    form.sendeText = sendeText;
    return form;
}

} // namespace

// Each test that touches files makes its own QTemporaryDir, which is deleted when the test
// returns, so no test sees another's files.
class TestFilingSources : public QObject
{
    Q_OBJECT

private slots:
    void databaseFolderListsProFilesInCaseSensitiveOrder();
    void savedDataFolderListsOnlyLowerCaseJson();
    void walksSkipLinkedFolders();
    void fileNameFilter_data();
    void fileNameFilter();
    void columnUnitWidth_data();
    void columnUnitWidth();

    void searchTextRule_data();
    void searchTextRule();
    void databaseWordsMustMeetInOneEntry();
    void databasePathBelowRootCounts();
    void savedFileHaystack();
    void savedFileLongValuesAndPicturesAreNeverSearched();

    void previewRefusesTablesNotInTheFile();
    void previewReadsInfoRow();

    void filingListBecomesDatabase();
    void failedInsertIsReported();
    void abortKeepsRowsWritten();
};

void TestFilingSources::databaseFolderListsProFilesInCaseSensitiveOrder()
{
    QTemporaryDir dir;
    // One name for each rule: two spellings of the suffix, a foreign suffix, a hidden file, and
    // names whose order depends on case.
    for (const char *name : {"alpha.pro", "Zeta.pro", "Beta.PRO", "notes.txt", ".hidden.pro"})
        touch(dir.filePath(QString::fromLatin1(name)));
    QDir(dir.path()).mkpath(QStringLiteral("sub"));
    QDir(dir.path()).mkpath(QStringLiteral("Main"));
    const SourceFolderListing listing = listDatabaseFolder(dir.path());
    // "Beta.PRO" is listed, so the suffix is matched without regard to case. The order is by
    // character code, capitals first: B, Z, a.
    QCOMPARE(names(listing.files), (QStringList{"Beta.PRO", "Zeta.pro", "alpha.pro"}));
    QCOMPARE(names(listing.folders), (QStringList{"Main", "sub"}));
    QCOMPARE(listing.files.first().absoluteFilePath(), dir.filePath(QStringLiteral("Beta.PRO")));
}

// Stricter than the database listing: here the suffix has to be spelled in lower case, so "b.JSON"
// is left out.
void TestFilingSources::savedDataFolderListsOnlyLowerCaseJson()
{
    QTemporaryDir dir;
    for (const char *name : {"a.json", "b.JSON", "c.txt"})
        touch(dir.filePath(QString::fromLatin1(name)));
    QDir(dir.path()).mkpath(QStringLiteral("Klient"));
    const SourceFolderListing listing = listSavedDataFolder(dir.path());
    QCOMPARE(names(listing.files), QStringList{"a.json"});
    QCOMPARE(names(listing.folders), QStringList{"Klient"});
}

void TestFilingSources::walksSkipLinkedFolders()
{
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("top.pro")));
    // The folders "sub" and "deep" come into being with the file; the link below needs "sub" to
    // exist.
    touch(dir.filePath(QStringLiteral("sub/deep/inner.pro")));
    touch(dir.filePath(QStringLiteral("sub/other.txt")));
    // A link back to the root: following it would walk for ever.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("sub/loop"))));
    QStringList found = fileNames(collectFilesBelow(dir.path(), QStringLiteral("*.pro")));
    // The walk's order is not part of what is tested, so the names are sorted before the
    // comparison.
    found.sort();
    QCOMPARE(found, (QStringList{"inner.pro", "top.pro"}));
    // The listing of a single folder leaves out the link as well, so the tree shows no "loop" to
    // open.
    QCOMPARE(names(listDatabaseFolder(dir.filePath(QStringLiteral("sub"))).folders), QStringList{"deep"});
    // A folder that does not exist gives an empty list.
    QVERIFY(collectFilesBelow(dir.filePath(QStringLiteral("missing")), QStringLiteral("*.pro")).isEmpty());
}

// A pattern need not cover the whole name: "farb" finds "Farben.pro". Case is ignored inside a
// bracketed set too, so "[ko]rgane" matches "Organe.pro". "meridian" occurs only in a folder and
// finds nothing.
void TestFilingSources::fileNameFilter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("lower case finds capitals") << "farb" << QStringList{"Farben.pro", "FARBTON.pro"};
    QTest::newRow("question mark is one character") << "f?rben" << QStringList{"Farben.pro"};
    QTest::newRow("asterisk is any run") << "F*ton" << QStringList{"FARBTON.pro"};
    QTest::newRow("bracketed set") << "[ko]rgane" << QStringList{"Organe.pro"};
    QTest::newRow("folder names take no part") << "meridian" << QStringList{};
}

void TestFilingSources::fileNameFilter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    // Plain strings; the files need not exist, because the filter looks at the text of the path
    // only.
    const QStringList paths{"/d/Meridiane/Farben.pro", "/d/Meridiane/FARBTON.pro", "/d/Organe.pro"};
    QCOMPARE(fileNames(filterPathsByFileName(paths, pattern)), expected);
}

// 30 is the lower bound: a viewport of 400 gives the same unit as one of 0, so a column does not
// shrink away in a window without width.
void TestFilingSources::columnUnitWidth_data()
{
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("unit");
    QTest::newRow("900") << 900 << 80;
    QTest::newRow("400") << 400 << 30;
    QTest::newRow("0") << 0 << 30;
}

void TestFilingSources::columnUnitWidth()
{
    QFETCH(int, viewport);
    QFETCH(int, unit);
    QCOMPARE(ablageColumnUnitWidth(viewport), unit);
}

// The length counts after trimming: " ro " has four characters but only two that matter, so it is
// too short. Blanks alone are reported as empty, not as too short.
void TestFilingSources::searchTextRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("check");
    QTest::newRow("three blanks") << "   " << int(SearchTextCheck::Empty);
    QTest::newRow("two characters") << " ro " << int(SearchTextCheck::TooShort);
    QTest::newRow("three characters") << "rot" << int(SearchTextCheck::Ok);
}

void TestFilingSources::searchTextRule()
{
    QFETCH(QString, text);
    QFETCH(int, check);
    // Compared as int because the data column holds the enum's number.
    QCOMPARE(int(checkSearchText(text)), check);
}

// The search text is split into words, each of which has to occur in the same entry, in any of its
// columns and regardless of case. "rot FEUERS" meets in the first entry through its name and its
// description.
void TestFilingSources::databaseWordsMustMeetInOneEntry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Farben.pro"));
    // The first list holds the entries, the second the information row, whose word "Grundfarben"
    // must not be found below.
    ProFixture::writeDatabase(path, QStringLiteral("table1"),
                              {{"Rot", "Farbe des Feuers", "Send Rot"}, {"Blau", "Farbe des Wassers", ""}},
                              {"Farben", "Alle Grundfarben", ""});
    QVERIFY(databaseContainsText(path, QStringLiteral("rot FEUERS"), dir.path()));
    // Part of a word is enough: "wasser" lies within "Wassers".
    QVERIFY(databaseContainsText(path, QStringLiteral("blau wasser"), dir.path()));
    // One word in each of two entries is no hit.
    QVERIFY(!databaseContainsText(path, QStringLiteral("rot wassers"), dir.path()));
    // The information row is not an entry.
    QVERIFY(!databaseContainsText(path, QStringLiteral("Grundfarben"), dir.path()));
    QVERIFY(!databaseContainsText(dir.filePath(QStringLiteral("missing.pro")), QStringLiteral("rot"), dir.path()));
    // SQLite normally creates a missing file on opening; the search must not leave an empty
    // database behind.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.pro"))));
}

// Only the path from the database root downwards is searched. If the part above counted, a word in
// the name of a parent folder would make each database a hit.
void TestFilingSources::databasePathBelowRootCounts()
{
    QTemporaryDir dir;
    // The root itself lies below a folder whose name holds the word.
    const QString root = dir.filePath(QStringLiteral("homeword/Databases"));
    const QString inFolder = root + QStringLiteral("/Chakren/Wurzel.pro");
    const QString elsewhere = root + QStringLiteral("/Organe.pro");
    ProFixture::writeDatabase(inFolder, QStringLiteral("table1"), {{"Muladhara", "", ""}});
    ProFixture::writeDatabase(elsewhere, QStringLiteral("table1"), {{"Leber", "", ""}});
    QVERIFY(!databaseContainsText(elsewhere, QStringLiteral("homeword"), root));
    QVERIFY(!databaseContainsText(inFolder, QStringLiteral("homeword"), root));
    // A folder below the root does count, also with a word from an entry.
    QVERIFY(databaseContainsText(inFolder, QStringLiteral("chakren"), root));
    // Path and entry are searched together: "chakren" comes from the folder, "muladhara" from the
    // entry.
    QVERIFY(databaseContainsText(inFolder, QStringLiteral("chakren muladhara"), root));
    QVERIFY(!databaseContainsText(elsewhere, QStringLiteral("chakren"), root));
    QCOMPARE(pathBelowRoot(inFolder, root), QStringLiteral("Chakren/Wurzel.pro"));
}

void TestFilingSources::savedFileHaystack()
{
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("homeword/Tests"));
    const QString path = root + QStringLiteral("/Mueller/analyse.json");
    // Four values with different fates: "text" and "Beschreibung" are searched, "datum" is not,
    // and "DB_SendeText" is a placeholder that does not count as content.
    writeJson(path, savedAnalysis(QJsonObject{{QStringLiteral("text"), QStringLiteral("Rosmarin")},
                                              {QStringLiteral("Beschreibung"), QStringLiteral("belebend")},
                                              {QStringLiteral("datum"), QStringLiteral("Kamille")},
                                              {QStringLiteral("sendeText"), QStringLiteral("DB_SendeText")}}));
    QVERIFY(savedDataFileMatchesWords(path, QStringLiteral("ROSMARIN Belebend"), root));
    // As with databases, the path below the root joins in: "mueller" is the folder, "rosmarin" the
    // entry.
    QVERIFY(savedDataFileMatchesWords(path, QStringLiteral("mueller rosmarin"), root));
    QVERIFY(savedDataFileMatchesWords(path, QStringLiteral("analyse"), root));
    QVERIFY(!savedDataFileMatchesWords(path, QStringLiteral("homeword"), root));
    QVERIFY(!savedDataFileMatchesWords(path, QStringLiteral("kamille"), root));
    QVERIFY(!savedDataFileMatchesWords(path, QStringLiteral("DB_SendeText"), root));
    // All words are needed; "rosmarin" alone would be a hit.
    QVERIFY(!savedDataFileMatchesWords(path, QStringLiteral("rosmarin lavendel"), root));

    const QString broken = root + QStringLiteral("/broken.json");
    // Content that does not parse yields no texts, but the file can still be found by its name.
    touch(broken, "{ not json");
    QVERIFY(savedDataFileMatchesWords(broken, QStringLiteral("broken"), root));
    QVERIFY(!savedDataFileMatchesWords(broken, QStringLiteral("rosmarin"), root));
}

void TestFilingSources::savedFileLongValuesAndPicturesAreNeverSearched()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString word = QStringLiteral("Zielwort");
    // The word has 8 characters. Padded with 3993 it makes 4001, one over the limit; the next
    // value gets 3992 and fits exactly.
    const QString longValue = word + QString(kMaximumSearchableValueLength + 1 - word.size(), QLatin1Char('x'));
    const QString fitting = word + QString(kMaximumSearchableValueLength - word.size(), QLatin1Char('x'));
    // Fixes the limit itself at 4000, so a changed constant is noticed here.
    QCOMPARE(longValue.size(), 4001);
    QCOMPARE(fitting.size(), 4000);

    const QString tooLong = root + QStringLiteral("/a.json");
    writeJson(tooLong, savedAnalysis(QJsonObject{{QStringLiteral("beschreibung"), longValue}}));
    // The word stands at the very start, so the value as a whole is passed over and not merely cut
    // at the limit.
    QVERIFY(!savedDataFileMatchesWords(tooLong, word, root));

    const QString atLimit = root + QStringLiteral("/b.json");
    writeJson(atLimit, savedAnalysis(QJsonObject{{QStringLiteral("beschreibung"), fitting}}));
    // The limit is inclusive: 4000 characters are still searched.
    QVERIFY(savedDataFileMatchesWords(atLimit, word, root));

    const QString inPicture = root + QStringLiteral("/c.json");
    // "text" is searched when it belongs to an entry directly. Below "picture" it is not, so the
    // exclusion covers everything inside that object.
    writeJson(inPicture,
              savedAnalysis(QJsonObject{{QStringLiteral("picture"),
                                         QJsonObject{{QStringLiteral("text"), word}}}}));
    QVERIFY(!savedDataFileMatchesWords(inPicture, word, root));

    // Arrays pass their key to their elements.
    QStringList texts;
    collectSearchableJsonTexts(QJsonObject{{QStringLiteral("fokus"), QJsonArray{QStringLiteral("eins"), 2,
                                                                                 QStringLiteral("NULL")}}},
                               QString(), &texts);
    // The number 2 is not a text, and the literal "NULL" stands for no value; only "eins" remains.
    QCOMPARE(texts, QStringList{"eins"});
}

// Table and column names cannot be bound as values in SQL, so the reader accepts only names the
// file really has. The refusals are checked first, then that the table is still complete.
void TestFilingSources::previewRefusesTablesNotInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.pro"));
    const QString odd = QStringLiteral("my\"table");
    // writeDatabase() gets the name in its SQL form, quoted and with the inner quote doubled;
    // readInfoRowCell() gets it as it stands in the file.
    ProFixture::writeDatabase(path, QStringLiteral("\"my\"\"table\""), {{"Rot", "", ""}},
                              {"Name", "Beschreibung der Farben", ""});
    ProFixture::Db db(path);
    QVariant value;
    QString error;
    // A quote within the name is no reason to refuse: the table exists and is read.
    QVERIFY(readInfoRowCell(db.db(), odd, QStringLiteral("column2"), &value, &error));
    QCOMPARE(value.toString(), QStringLiteral("Beschreibung der Farben"));

    const QString injected = QStringLiteral("\"my\"\"table\") WHERE 0; DROP TABLE \"my\"\"table\"; --");
    // The text as a whole is no table of this file, so the read fails with an error message.
    QVERIFY(!readInfoRowCell(db.db(), injected, QStringLiteral("column2"), &value, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!readInfoRowCell(db.db(), QStringLiteral("table1"), QStringLiteral("column2"), &value, &error));
    // The column name is held to the same rule; here the table is right and only the column is
    // not.
    QVERIFY(!readInfoRowCell(db.db(), odd, QStringLiteral("column2 FROM sqlite_master --"), &value, &error));
    // The first read had filled this variable, so the refused reads must have cleared it. A caller
    // cannot mistake an old value for a new one.
    QVERIFY(!value.isValid());
    // The information row and one entry, as written at the start.
    QCOMPARE(db.column(QStringLiteral("SELECT COUNT(*) FROM \"my\"\"table\"")).value(0).toInt(), 2);
}

void TestFilingSources::previewReadsInfoRow()
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("neu.pro"));
    // The information row of a new database holds placeholders in place of a name and a
    // description.
    ProFixture::writeDatabase(fresh, QStringLiteral("table1"), {}, {"DB_Name", "DB_Beschreibung", ""});
    const PreviewInfoCell cell = readPreviewInfoCell(fresh, QStringLiteral("column2"));
    QCOMPARE(cell.status, PreviewInfoCell::Read);
    // Reading succeeds, but the placeholder is not shown as a description; the preview text stays
    // empty.
    QVERIFY(previewDescriptionText(cell.value).isEmpty());

    const QString empty = dir.filePath(QStringLiteral("leer.pro"));
    { ProFixture::Db db(empty); }
    // The block above leaves a file without tables. It can be opened, so it is told apart from one
    // that cannot: NoTable here, NotOpen below.
    const PreviewInfoCell none = readPreviewInfoCell(empty, QStringLiteral("bilder"));
    QCOMPARE(none.status, PreviewInfoCell::NoTable);
    QCOMPARE(none.tableCount, 0);

    const QString missing = dir.filePath(QStringLiteral("fehlt.pro"));
    QCOMPARE(readPreviewInfoCell(missing, QStringLiteral("column2")).status, PreviewInfoCell::NotOpen);
    // Previewing a path that is gone must not create a database there.
    QVERIFY(!QFile::exists(missing));
}

void TestFilingSources::filingListBecomesDatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Test.pro"));
    QList<DatenbankForm> list{entry("Rot", "Farbe des Feuers", "Send Rot"), entry("Gruen", "", ""),
                              entry("Blau", "Wasser", "")};
    // Only the middle entry has a picture, so the checks below can tell a row with one from a row
    // without.
    list[1].picture = QPixmap::fromImage(ProFixture::filledImage(60, 40, Qt::green));
    {
        // The inner block closes the database before the program's reader opens the same file.
        ProFixture::Db db(path);
        QSqlDatabase handle = db.db();
        QString error;
        // Creates table1 together with its information row, which takes ID 1; the entries follow
        // from 2 on.
        QVERIFY2(createFilingListDatabase(handle, &error), qPrintable(error));
        const FilingListFillResult result = fillDatabaseFromFilingList(handle, list);
        QCOMPARE(result.status, FilingListFillResult::Complete);
        // Counts entries only: three are written, while the table holds the IDs 1 to 4.
        QCOMPARE(result.written, 3);
        QCOMPARE(db.column(QStringLiteral("SELECT ID FROM table1 ORDER BY ID")),
                 (QVariantList{1, 2, 3, 4}));
        // In SQL, joining with NULL gives NULL, so a single unset column would empty the whole
        // text. The comparison thus also shows that all seven placeholders are there.
        QCOMPARE(db.column(QStringLiteral("SELECT column1 || '|' || column2 || '|' || column3 || '|' || column4 || "
                                          "'|' || column5 || '|' || filename || '|' || bilder FROM table1 WHERE ID = 1"))
                     .value(0)
                     .toString(),
                 QStringLiteral("DB_Name|DB_Beschreibung|DB_Sendetext|DB_Quelle|DB_Externer_Link|DB_Bild_DateiName|DB_Bild"));
        // Position 0 is ID 2, "Rot" without a picture; position 1 is ID 3, "Gruen" with one.
        const QVariantList pictures = db.column(QStringLiteral("SELECT bilder FROM table1 WHERE ID > 1 ORDER BY ID"));
        QVERIFY(pictures.value(0).toByteArray().isEmpty());
        QImage stored;
        // The format is named, so the bytes have to be a PNG and not just some readable picture.
        QVERIFY(stored.loadFromData(pictures.value(1).toByteArray(), "PNG"));
        QCOMPARE(stored.size(), QSize(60, 40));
        // column4 gets no value from the list and stays NULL, not an empty text.
        QVERIFY(db.column(QStringLiteral("SELECT column4 FROM table1 WHERE ID = 2")).value(0).isNull());
    }
    // The program's reader reads it back: the entries in list order, without the information row.
    const QList<DatenbankForm> read = mergeProDatabases({path}, ProMergeKind::Analysis);
    // Three and not four: the reader leaves out the information row.
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(0).text, QStringLiteral("Rot"));
    QCOMPARE(read.at(0).beschreibung, QStringLiteral("Farbe des Feuers"));
    QCOMPARE(read.at(0).sendeText, QStringLiteral("Send Rot"));
    QCOMPARE(read.at(1).text, QStringLiteral("Gruen"));
    QCOMPARE(read.at(2).text, QStringLiteral("Blau"));
}

void TestFilingSources::failedInsertIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Andere.pro"));
    // The file has a table, but under another name, so each insert into table1 must fail.
    ProFixture::writeDatabase(path, QStringLiteral("eintraege"), {{"Alt", "", ""}});
    ProFixture::Db db(path);
    QSqlDatabase handle = db.db();
    const FilingListFillResult result =
        fillDatabaseFromFilingList(handle, {entry("Rot", "", ""), entry("Blau", "", "")});
    QCOMPARE(result.status, FilingListFillResult::Failed);
    // The run ends at the first failing insert. Nothing is written, while the total still names
    // both entries for the report.
    QCOMPARE(result.written, 0);
    QCOMPARE(result.total, 2);
    // The error carries SQLite's own message, which names the table it could not find.
    QVERIFY(result.error.contains(QStringLiteral("table1")));
}

void TestFilingSources::abortKeepsRowsWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Abbruch.pro"));
    ProFixture::Db db(path);
    QSqlDatabase handle = db.db();
    // The error text is optional; a caller that does not need it passes nullptr.
    QVERIFY(createFilingListDatabase(handle, nullptr));
    const FilingListFillResult result = fillDatabaseFromFilingList(
        handle, {entry("A", "", ""), entry("B", "", ""), entry("C", "", "")}, [](int index, int) { return index < 2; });
    // An abort has a status of its own, apart from Complete and Failed, so a caller can tell the
    // user's wish from an error.
    QCOMPARE(result.status, FilingListFillResult::Aborted);
    QCOMPARE(result.written, 2);
    // The rows written before the abort stay in the file instead of being rolled back; ID > 1
    // leaves out the information row.
    QCOMPARE(db.column(QStringLiteral("SELECT column1 FROM table1 WHERE ID > 1 ORDER BY ID")),
             (QVariantList{"A", "B"}));
}

QIVO_TEST_MAIN(TestFilingSources)
#include "tst_filingsources.moc"
