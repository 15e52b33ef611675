// The entries of a remedy database as the database layer reads them, the pool signature, the
// preset match key and the mid-scale test.
#include "TestMain.h"

#include "DbLayerFixture.h"

#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/DbLayerPoolEditing.h"

#include <QTemporaryDir>

using DbLayerFixture::Row;

namespace {

QStringList names(const QList<DbLayerEntry> &entries)
{
    QStringList result;
    for (const DbLayerEntry &entry : entries)
        result.append(entry.name);
    return result;
}

QList<int> ids(const QList<DbLayerEntry> &entries)
{
    QList<int> result;
    for (const DbLayerEntry &entry : entries)
        result.append(entry.id);
    return result;
}

// An empty name falls back to the path, so tests that care only about path and count can leave it
// out.
DbLayerPoolEntry poolEntry(const QString &path, int count, const QString &name = QString())
{
    DbLayerPoolEntry entry;
    entry.path = path;
    entry.name = name.isEmpty() ? path : name;
    entry.resultCount = count;
    return entry;
}

} // namespace

// Writes small SQLite files and reads them through loadDbLayerEntries; the helpers for signatures,
// match keys and mid-scale values are called directly. The tests share one folder, so the data
// rows put their tag or kind into the file name. Otherwise a row would add to the tables an
// earlier one left behind.
class TestDbLayerEntries : public QObject
{
    Q_OBJECT

private slots:
    void tableChoice_data();
    void tableChoice();
    void entryRules();
    void informationRowSendText_data();
    void informationRowSendText();
    void tableWithoutOptionalColumns();
    void connectionGoneAfterEveryOutcome_data();
    void connectionGoneAfterEveryOutcome();
    void poolSignature();
    void poolEditing();
    void matchKeys_data();
    void matchKeys();
    void midScale_data();
    void midScale();

private:
    QTemporaryDir m_dir;
};

void TestDbLayerEntries::tableChoice_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QString>("readFrom");

    // MAIN is written second, so this row shows that the name decides and not the order in which
    // the tables were created.
    QTest::newRow("MAIN after another table") << QStringList{"other", "MAIN"} << "MAIN";
    QTest::newRow("single table of any name") << QStringList{"Kräuter"} << "Kräuter";
    QTest::newRow("name with a blank") << QStringList{"my table"} << "my table";
    // A double quote inside a quoted SQL name has to be doubled, or it ends the name early. The
    // next row goes further: whatever follows the quote must still be read as part of the name.
    QTest::newRow("name with a double quote") << QStringList{"a\"b"} << "a\"b";
    QTest::newRow("SQL in the name") << QStringList{"x\"; DROP TABLE x; --"} << "x\"; DROP TABLE x; --";
}

void TestDbLayerEntries::tableChoice()
{
    QFETCH(QStringList, tables);
    QFETCH(QString, readFrom);

    const QString path = m_dir.filePath(QStringLiteral("%1.pro").arg(QTest::currentDataTag()));
    // The entry carries the name of its table, so the loaded name tells which table was read. The
    // information row takes ID 1, which makes the first entry ID 2.
    for (const QString &table : tables)
        DbLayerFixture::writeTable(path, table, {{0, "aus " + table, QString(), QString(), {}}});

    const QList<DbLayerEntry> entries = loadDbLayerEntries(path);
    QCOMPARE(names(entries), QStringList{"aus " + readFrom});
    QCOMPARE(entries.first().databasePath, path);
    QCOMPARE(entries.first().id, 2);
}

void TestDbLayerEntries::entryRules()
{
    const QString path = m_dir.filePath(QStringLiteral("rules.pro"));
    const QByteArray png = ProFixture::encoded(ProFixture::filledImage(4, 4, Qt::red), "PNG");
    // An ID of 0 lets the database number the row, so the seven rows become IDs 2 to 8 after the
    // information row. Rows 3 and 8 are left out, because "NULL" as description or send text
    // counts as no content; the other five are listed in ID order.
    DbLayerFixture::writeTable(path, QStringLiteral("main"),
                               {{0, QString(), QString(), QStringLiteral("Arnica"), {}},
                                {0, QString(), QStringLiteral("NULL"), QString(), {}},  // nothing to show
                                {0, QString(), QString(), QString(), png},
                                {0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), {}},
                                {0, QStringLiteral(" Belladonna "), QStringLiteral(" Tollkirsche "), QString(), {}},
                                {0, QStringLiteral("KrÃ¤uter"), QString(), QStringLiteral(" eigener Text "), {}},
                                {-0, QString(), QString(), QStringLiteral("NULL"), {}}},  // NULL never names
                               QStringLiteral("  Sendetext der Datenbank  "));
    {
        // The inner block ends the fixture's Db object before the entries are read. Plain SQL is
        // used because a fixture row with ID 0 would be numbered; rows stored with ID 0 or below
        // are not listed.
        ProFixture::Db db(path);
        db.exec(QStringLiteral("INSERT INTO main (ID, column1) VALUES (0, 'Null'), (-4, 'Minus')"));
    }

    const QList<DbLayerEntry> entries = loadDbLayerEntries(path);
    QCOMPARE(ids(entries), (QList<int>{2, 4, 5, 6, 7}));
    // A missing name is filled from the row's own send text, as with Arnica, while the word NULL
    // stays when it is the name itself. "KrÃ¤uter" is UTF-8 that was once read as Latin-1, and it
    // comes back as Kräuter.
    QCOMPARE(names(entries), (QStringList{"Arnica", "", "NULL", "Belladonna", "Kräuter"}));

    QCOMPARE(entries.at(0).sendText, QStringLiteral("Arnica"));
    QCOMPARE(entries.at(1).picture, png);
    QCOMPARE(entries.at(1).description, QString());
    QCOMPARE(entries.at(1).sendText, QStringLiteral("Sendetext der Datenbank"));
    QCOMPARE(entries.at(2).description, QString());
    // The row's own "NULL" gives an empty send text and does not fall back to the information row,
    // unlike the empty send texts of entries 1 and 3.
    QCOMPARE(entries.at(2).sendText, QString());
    QCOMPARE(entries.at(3).description, QStringLiteral("Tollkirsche"));
    QCOMPARE(entries.at(3).sendText, QStringLiteral("Sendetext der Datenbank"));
    QCOMPARE(entries.at(4).sendText, QStringLiteral("eigener Text"));
    QVERIFY(entries.at(4).picture.isEmpty());
}

void TestDbLayerEntries::informationRowSendText_data()
{
    QTest::addColumn<QString>("infoSendText");
    QTest::addColumn<QString>("sendText");

    // DB_Sendetext and NULL are fillers in the information row and must not reach an entry as its
    // send text.
    QTest::newRow("placeholder") << "DB_Sendetext" << "";
    QTest::newRow("NULL") << "NULL" << "";
    QTest::newRow("text, trimmed") << " Allgemein " << "Allgemein";
    QTest::newRow("empty") << "" << "";
}

void TestDbLayerEntries::informationRowSendText()
{
    QFETCH(QString, infoSendText);
    QFETCH(QString, sendText);

    const QString path = m_dir.filePath(QStringLiteral("info-%1.pro").arg(QTest::currentDataTag()));
    DbLayerFixture::writeTable(path, QStringLiteral("main"), {{0, QStringLiteral("Eintrag"), QString(), QString(), {}}},
                               infoSendText);
    const QList<DbLayerEntry> entries = loadDbLayerEntries(path);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first().sendText, sendText);
}

void TestDbLayerEntries::tableWithoutOptionalColumns()
{
    const QString path = m_dir.filePath(QStringLiteral("narrow.pro"));
    {
        ProFixture::Db db(path);
        // The table has neither a send text nor a picture column. A query that named a missing
        // column would fail, and no entry would be listed.
        db.exec(QStringLiteral("CREATE TABLE liste (ID INTEGER PRIMARY KEY, column1 TEXT, column2 TEXT)"));
        db.exec(QStringLiteral("INSERT INTO liste VALUES (1, 'Info', 'x'), (2, 'Calendula', ''), (3, '', 'nur Text')"));
    }
    const QList<DbLayerEntry> entries = loadDbLayerEntries(path);
    QCOMPARE(names(entries), (QStringList{"Calendula", ""}));
    QCOMPARE(entries.at(1).description, QStringLiteral("nur Text"));
    for (const DbLayerEntry &entry : entries) {
        QCOMPARE(entry.sendText, QString());
        QVERIFY(entry.picture.isEmpty());
    }
}

// The rows stop the read at different stages, from a file that is not there to a query that fails
// on a missing column. The connection has to be removed on each of these ways out as well as after
// a full read.
void TestDbLayerEntries::connectionGoneAfterEveryOutcome_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("entryCount");

    QTest::newRow("missing file") << "missing" << 0;
    QTest::newRow("empty path") << "empty path" << 0;
    QTest::newRow("not a database") << "garbage" << 0;
    QTest::newRow("no tables") << "no tables" << 0;
    QTest::newRow("entry query fails") << "no column1" << 0;
    QTest::newRow("readable") << "readable" << 2;
}

void TestDbLayerEntries::connectionGoneAfterEveryOutcome()
{
    QFETCH(QString, kind);
    QFETCH(int, entryCount);

    QString path = m_dir.filePath(kind + QStringLiteral(".pro"));
    if (kind == QLatin1String("empty path")) {
        path.clear();
    } else if (kind == QLatin1String("garbage")) {
        ProFixture::writeBytes(path, QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("no tables")) {
        // A file of 0 bytes is a valid SQLite database without tables, unlike the 4096 letters
        // above, which have no SQLite header.
        ProFixture::writeBytes(path, QByteArray());
    } else if (kind == QLatin1String("no column1")) {
        ProFixture::Db db(path);
        db.exec(QStringLiteral("CREATE TABLE main (ID INTEGER PRIMARY KEY, name TEXT)"));
        db.exec(QStringLiteral("INSERT INTO main VALUES (1, 'Info'), (2, 'A')"));
    } else if (kind == QLatin1String("readable")) {
        DbLayerFixture::writeNamed(path, {QStringLiteral("A"), QStringLiteral("B")});
    }
    const QByteArray before = path.isEmpty() ? QByteArray() : ProFixture::fileBytes(path);
    // Connection names are shared by the whole process, so the list is compared with its state
    // before the call and not with an empty list.
    const QStringList connections = QSqlDatabase::connectionNames();

    QCOMPARE(loadDbLayerEntries(path).size(), entryCount);
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    // Read-only: a missing file is not created and nothing is written.
    QCOMPARE(QFileInfo::exists(path), kind != QLatin1String("missing") && !path.isEmpty());
    if (!path.isEmpty())
        QCOMPARE(ProFixture::fileBytes(path), before);
}

void TestDbLayerEntries::poolSignature()
{
    const QList<DbLayerPoolEntry> ab = {poolEntry("/db/A.pro", 3), poolEntry("/db/B.pro", 5)};
    // The order is turned round and B has another display name, and still the signature is the
    // same: only path and count go into it, sorted.
    const QList<DbLayerPoolEntry> ba = {poolEntry("/db/B.pro", 5, "anders"), poolEntry("/db/A.pro", 3)};
    QCOMPARE(dbLayerPoolSignature(ab), (QStringList{"/db/A.pro|3", "/db/B.pro|5"}));
    QCOMPARE(dbLayerPoolSignature(ba), dbLayerPoolSignature(ab));
    QVERIFY(dbLayerPoolSignature({poolEntry("/db/A.pro", 3)}) != dbLayerPoolSignature({poolEntry("/db/A.pro", 4)}));
    QVERIFY(dbLayerPoolSignature({poolEntry("/db/a.pro", 3)}) != dbLayerPoolSignature({poolEntry("/db/A.pro", 3)}));
    QCOMPARE(dbLayerPoolSignature({}), QStringList());
}

void TestDbLayerEntries::poolEditing()
{
    const QString root = m_dir.filePath(QStringLiteral("Databases"));
    const QString foo = root + "/Sub/Foo.PRO";
    const QString bar = root + "/Bar.pro";
    DbLayerFixture::writeNamed(foo, {QStringLiteral("A")});
    DbLayerFixture::writeNamed(bar, {QStringLiteral("B")});
    const QString link = m_dir.filePath(QStringLiteral("Verweis.pro"));
    QVERIFY(QFile::link(foo, link));

    // Inside the root the name is the relative path without its suffix, in capitals or not. The
    // link lies outside the root and gets only its base name.
    QCOMPARE(poolDisplayName(root, foo), QStringLiteral("Sub/Foo"));
    QCOMPARE(poolDisplayName(root, bar), QStringLiteral("Bar"));
    QCOMPARE(poolDisplayName(root, link), QStringLiteral("Verweis"));

    QList<DbLayerPoolEntry> pool = {poolEntry(root + "/Alt.pro", 7, QStringLiteral("Eigener Name"))};
    // Of the five paths one is added: the empty one is skipped, and the others lead to a file
    // already in the pool. The entry that was there keeps its name and its count of 7, as the
    // count 3 goes to new entries only.
    addPathsToPool(pool, {foo, QString(), foo, link, root + "/Sub/../Sub/Foo.PRO"}, false, root, 3);
    QCOMPARE(pool.size(), 2);  // added once; the link and the other spelling name the same file
    QCOMPARE(pool.at(0).name, QStringLiteral("Eigener Name"));
    QCOMPARE(pool.at(0).resultCount, 7);
    QCOMPARE(pool.at(1).path, foo);
    QCOMPARE(pool.at(1).name, QStringLiteral("Sub/Foo"));
    QCOMPARE(pool.at(1).resultCount, 3);
    QVERIFY(poolContains(pool, link));
    QVERIFY(!poolContains(pool, bar));

    // "Ersetzen": exactly the hits, in their order.
    addPathsToPool(pool, {bar, foo}, true, root, 5);
    QCOMPARE(dbLayerPoolSignature(pool), (QStringList{bar + "|5", foo + "|5"}));
    // The signature is sorted and cannot show the order of the pool, so the first entry is checked
    // by itself.
    QCOMPARE(pool.first().path, bar);
}

void TestDbLayerEntries::matchKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("filePath");
    QTest::addColumn<QString>("key");

    // This row and the next need the same key, so that a preset is found under either spelling.
    QTest::newRow("umlaut and potenzial") << "Geschäftspotenzial" << "/p/x.json" << "geschaeftspotential";
    QTest::newRow("spelled out") << "Geschaeftspotential" << "/p/x.json" << "geschaeftspotential";
    QTest::newRow("blank and hyphen") << "Yin-Yang Spektrum" << "" << "yinyangspektrum";
    QTest::newRow("file base name") << "  " << "/p/Aura_Zustand.json" << "aurazustand";
    QTest::newRow("capital umlaut, sharp s, accent") << "ÄUSSERE Straße Café" << "" << "aeussere strasse cafe";
}

void TestDbLayerEntries::matchKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, filePath);
    QFETCH(QString, key);

    AnalysePresetListEntry entry;
    entry.name = name;
    entry.filePath = filePath;
    QCOMPARE(normalizeMatchKey(entry), QString(key).remove(QLatin1Char(' ')));
}

void TestDbLayerEntries::midScale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("mid");

    // Both limits lie outside the range, which is above 49.5 and below 50.5. Plain rounding would
    // turn 49.5 into 50 and count it as the middle.
    QTest::newRow("49.6") << 49.6 << true;
    QTest::newRow("50.4") << 50.4 << true;
    QTest::newRow("50") << 50.0 << true;
    QTest::newRow("49.5") << 49.5 << false;
    QTest::newRow("50.5") << 50.5 << false;
    QTest::newRow("120 counts as 100") << 120.0 << false;
    QTest::newRow("-20 counts as 0") << -20.0 << false;
}

void TestDbLayerEntries::midScale()
{
    QFETCH(double, value);
    QFETCH(bool, mid);
    QCOMPARE(isMidScaleValue(value), mid);
}

QIVO_TEST_MAIN(TestDbLayerEntries)
#include "tst_dblayerentries.moc"
