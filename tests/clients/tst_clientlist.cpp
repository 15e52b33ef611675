// The client list without a window: the sort order of every mode, the last_used display, the
// name filter, the model that fetches every row and refuses names that leave the clients
// folder, and the text of the information panel.
#include "TestMain.h"

#include "ClientDbFixture.h"

#include "clients/core/ClientFolders.h"
#include "clients/core/ClientInfoText.h"
#include "clients/core/ClientSortProxyModel.h"
#include "clients/core/ClientTableModel.h"
#include "clients/core/KlientStruct.h"

#include <QSignalSpy>

#include <sys/stat.h>
#include <utime.h>

namespace {

// This is appended to the test home's root, so the database lies in a tmp folder inside that root
// and not in the system's own.
const QString kDb = QStringLiteral("/tmp/clientlist.db");

QString dbPath()
{
    return TestHome::root() + kDb;
}

// A row: number, first name, last name, last_used (SQL expression each).
struct Row
{
    // Number and lastUsed go into the statement unquoted, so a row can store a number, a quoted
    // text such as 'x', or NULL. The names are plain text that rowsSql quotes.
    QString number;
    QString vorname;
    QString nachname;
    // A row that leaves this out counts as a client never used.
    QString lastUsed = QStringLiteral("NULL");
};

// Turns rows into INSERT statements in list order, which later decides how rows that compare equal
// are arranged.
QStringList rowsSql(const QList<Row> &rows)
{
    QStringList sql;
    for (const Row &r : rows) {
        // The four values are filled in by one arg call, which replaces the markers in a single
        // pass. A name containing "%1" would therefore stay as it is.
        sql << QStringLiteral("INSERT INTO \"Klienten\" (\"Nummer\", \"Vorname\", \"Nachname\", \"last_used\") "
                              "VALUES (%1, %2, %3, %4)")
                   .arg(r.number, ClientDatabaseMigration::quoteSqlLiteral(r.vorname),
                        ClientDatabaseMigration::quoteSqlLiteral(r.nachname), r.lastUsed);
    }
    return sql;
}

// The last names in the proxy's order.
QStringList order(const QAbstractItemModel &proxy)
{
    // Column 3 is the last name and column 2 the first, giving entries such as "Adler Tom". The
    // first name is needed to tell "meier anna" from "Meier Anna" where letter case alone wouldn't
    // decide the order.
    QStringList names;
    for (int row = 0; row < proxy.rowCount(); ++row)
        names << proxy.index(row, 3).data().toString() + QLatin1Char(' ') + proxy.index(row, 2).data().toString();
    return names;
}

// Creates the folder if needed and then sets its times, in whole seconds. Adding or removing an
// entry in the folder afterwards would move its modification time again, so this has to come last.
void setFolderTime(const QString &folder, const QDateTime &time)
{
    QDir().mkpath(folder);
    utimbuf times;
    times.actime = time.toSecsSinceEpoch();
    times.modtime = time.toSecsSinceEpoch();
    QVERIFY(::utime(QFile::encodeName(folder).constData(), &times) == 0);
}

} // namespace

// The database tests share one pattern: run SQL on a fresh file, open it as the main connection,
// attach a ClientTableModel and select. Sorting and display are checked through the proxy,
// filtering and editing on the model itself.
class TestClientList : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestHome::reset(); }
    // By this time the test's local models and its database handle are destroyed, so the
    // connection can be closed with nothing still using it.
    void cleanup() { ClientDbFixture::closeMain(); }

    // One set of six clients is sorted in five ways; only the mode and the expected order change.
    // The rows themselves are inserted in sortModes.
    void sortModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");
        // Bauer used yesterday, Adler today, Zander and Abel never; Meier and meier (first
        // names anna/Anna) compare equal by name and keep the table's order.
        QTest::newRow("last used") << 0
                                   << QStringList{"Adler Tom", "Bauer Eva", "Abel Udo", "meier anna", "Meier Anna",
                                                  "Zander Ida"};
        // Letter case is ignored here. A comparison by character code would put "meier anna"
        // behind "Zander Ida", since lower-case letters come after the capitals.
        QTest::newRow("alphabetical") << 1
                                      << QStringList{"Abel Udo", "Adler Tom", "Bauer Eva", "meier anna", "Meier Anna",
                                                     "Zander Ida"};
        // Folders: Zander newest, Abel older; the others have none and follow by name.
        QTest::newRow("last changed") << 2
                                      << QStringList{"Zander Ida", "Abel Udo", "Adler Tom", "Bauer Eva", "meier anna",
                                                     "Meier Anna"};
        // Numbers 2, 10, 1 sort as 1, 2, 10; the two rows numbered 7 by name; a number stored
        // as text counts as 0.
        QTest::newRow("by number") << 3
                                   << QStringList{"Abel Udo", "Zander Ida", "Bauer Eva", "meier anna", "Meier Anna",
                                                  "Adler Tom"};
        // The proxy doesn't reject a number outside its modes: it falls back to name order, and
        // sortMode still returns 9.
        QTest::newRow("unknown mode sorts by name") << 9
                                                    << QStringList{"Abel Udo", "Adler Tom", "Bauer Eva", "meier anna",
                                                                   "Meier Anna", "Zander Ida"};
    }

    void sortModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The times are in UTC, so the ISO text ends in Z and names its zone.
        const auto iso = [](const QDateTime &t) { return ClientDatabaseMigration::quoteSqlLiteral(t.toString(Qt::ISODate)); };
        // The insertion order differs from all the expected orders, so a proxy that didn't sort
        // would fail in each mode. "not a time" checks that an unreadable last_used is treated
        // like an unset one.
        QVERIFY(ClientDbFixture::run(dbPath(), QStringList{ClientDbFixture::currentTableSql()}
                                                   + rowsSql({{"10", "Tom", "Adler", iso(now)},
                                                              {"2", "Eva", "Bauer", iso(now.addDays(-1))},
                                                              {"1", "Ida", "Zander"},
                                                              {"7", "anna", "meier", "'not a time'"},
                                                              {"7", "Anna", "Meier"},
                                                              {"'x'", "Udo", "Abel"}})));
        const QString clients = TestHome::dataFolder() + "/Clients/";
        // Folder names are built as last name, underscore, first name. One minute against three
        // days leaves a clear gap, and the four clients without a folder come after both.
        setFolderTime(clients + "Zander_Ida", now.addSecs(-60));
        setFolderTime(clients + "Abel_Udo", now.addDays(-3));

        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        QVERIFY(model.select());
        ClientSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortMode(mode);
        // Reads the rows through the proxy, so its mapping is what gets compared; the model
        // underneath keeps the table's order.
        QCOMPARE(order(proxy), expected);
        QCOMPARE(proxy.sortMode(), mode);
    }

    // A table in the older form has no last_used column. The mode must then fall back to names:
    // Zander is inserted first but has to come out second.
    void lastUsedWithoutColumnSortsByName()
    {
        QVERIFY(ClientDbFixture::run(dbPath(), {ClientDbFixture::olderTableSql(),
                                                ClientDbFixture::insertSql("1", "Ida", "Zander"),
                                                ClientDbFixture::insertSql("2", "Udo", "Abel")}));
        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        QVERIFY(model.select());
        ClientSortProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.setSortMode(ClientSortProxyModel::LastUsed);
        QCOMPARE(order(proxy), (QStringList{"Abel Udo", "Zander Ida"}));
    }

    // Pairs a stored text with the date shown for it. Text that isn't an ISO date and time is
    // shown as empty.
    void lastUsedDisplayAndFlags_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QDateTime utc(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC);
        // The expected date is worked out in local time, because it depends on the zone: 14:07 UTC
        // on 5 March is already 00:07 on 6 March at UTC+10.
        const QString localDate = utc.toLocalTime().date().toString("dd.MM.yyyy");
        QTest::newRow("ISO with zone") << "2024-03-05T14:07:00Z" << localDate;
        QTest::newRow("ISO with milliseconds") << "2024-03-05T14:07:00.250Z" << localDate;
        // Without a zone the time is taken as local, so the date is 5 March wherever the test runs
        // and can be written out.
        QTest::newRow("blank between date and time") << "2024-03-05 14:07:00" << "05.03.2024";
        QTest::newRow("blank value") << "  " << "";
        QTest::newRow("day first") << "05.03.2024" << "";
    }

    void lastUsedDisplayAndFlags()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QVERIFY(ClientDbFixture::run(dbPath(), QStringList{ClientDbFixture::currentTableSql()}
                                                   + rowsSql({{"1", "Eva", "Bauer",
                                                               ClientDatabaseMigration::quoteSqlLiteral(stored)}})));
        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        QVERIFY(model.select());
        ClientSortProxyModel proxy;
        proxy.setSourceModel(&model);
        const int lastUsed = model.fieldIndex("last_used");
        // The formatted date exists only in the display role. The edit role still returns the
        // stored text, even where the display is empty.
        QCOMPARE(proxy.index(0, lastUsed).data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(proxy.index(0, lastUsed).data(Qt::EditRole).toString(), stored);
        // The last_used column is found by name, so its position may differ between tables. It and
        // column 0 are read-only, while the first name in column 2 can be edited.
        QVERIFY(!(proxy.flags(proxy.index(0, lastUsed)) & Qt::ItemIsEditable));
        QVERIFY(!(proxy.flags(proxy.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(proxy.flags(proxy.index(0, 2)) & Qt::ItemIsEditable);
    }

    // A stored number outside 0 to 3 is moved to the nearest end: 7 becomes 3 and -2 becomes 0,
    // while 2 passes unchanged.
    void storedSortModeIsClamped()
    {
        QCOMPARE(clampClientSortMode(7), 3);
        QCOMPARE(clampClientSortMode(-2), 0);
        QCOMPARE(clampClientSortMode(2), 2);
    }

    // QSqlTableModel loads rows in batches when the driver can't report the size of a result, as
    // with SQLite. 700 rows exceed one batch, so a full rowCount directly after select shows that
    // the rest was fetched as well.
    void selectFetchesEveryRowOnce()
    {
        // BEGIN and COMMIT put the 700 inserts into one transaction, which spares SQLite a
        // separate commit for each row.
        QStringList sql{ClientDbFixture::currentTableSql(), "BEGIN"};
        for (int i = 1; i <= 700; ++i)
            sql << ClientDbFixture::insertSql(QString::number(i), QStringLiteral("V%1").arg(i), QStringLiteral("N%1").arg(i));
        sql << "COMMIT";
        QVERIFY(ClientDbFixture::run(dbPath(), sql));
        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        QSignalSpy finished(&model, &ClientTableModel::selectFinished);
        QVERIFY(model.select());
        QCOMPARE(model.rowCount(), 700);
        QVERIFY(!model.canFetchMore());
        QVERIFY(!model.isSelecting());
        // However many batches were needed, listeners get a single signal, and by then isSelecting
        // is false again.
        QCOMPARE(finished.count(), 1);
    }

    // The search text becomes part of an SQL filter, so the rows mix wildcards, which stay active,
    // with characters that must not end the string.
    void nameFilter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("matches");
        QTest::newRow("quote in a name") << "O'Brien" << QStringList{"O'Brien"};
        // No name contains a percent sign, so these two matches appear only because it acts as a
        // wildcard after "50".
        QTest::newRow("percent keeps its meaning") << "50%" << QStringList{"Haus50", "Zu50x"};
        // The underscore stands for exactly one character: "us5" in Haus50 fits, but in Zu50x the
        // "u" is followed directly by "5".
        QTest::newRow("underscore keeps its meaning") << "u_5" << QStringList{"Haus50"};
        QTest::newRow("letter case of ASCII letters ignored") << "BRIEN" << QStringList{"O'Brien"};
        // The quote has to be doubled so that the rest remains search text. If it ended the
        // string, the condition 1=1 would match all five clients.
        QTest::newRow("statement text stays a string") << "' OR 1=1 --" << QStringList{};
        QTest::newRow("placeholder text stays literal") << "%1" << QStringList{};
        // The search is "Mü" followed by a NUL character. It finds Müller only once that character
        // is taken out.
        QTest::newRow("NUL removed") << QString("Mü") + QChar(0) << QStringList{"Müller"};
    }

    void nameFilter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, matches);
        QVERIFY(ClientDbFixture::run(dbPath(), QStringList{ClientDbFixture::currentTableSql()}
                                                   + rowsSql({{"1", "Pat", "O'Brien"},
                                                              {"2", "Eva", "Haus50"},
                                                              {"3", "Ida", "Zu50x"},
                                                              {"4", "Udo", "Müller"},
                                                              {"5", "Tom", "Fünf"}})));
        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        // The filter is set before select, so a single query runs with it. If the SQL were
        // malformed, select would fail and the next check would print the database's message.
        model.setFilter(ClientTableModel::nameFilter(search));
        QVERIFY2(model.select(), qPrintable(model.lastError().text()));
        QStringList found;
        for (int row = 0; row < model.rowCount(); ++row)
            found << model.index(row, 3).data().toString();
        QCOMPARE(found, matches);
        // The count goes past the filter to the table itself and shows that no search text changed
        // the data.
        QCOMPARE(ClientDbFixture::scalar(db, "SELECT COUNT(*) FROM \"Klienten\"").toInt(), 5);
        // An empty search gives an empty filter, which leaves the list complete.
        QCOMPARE(ClientTableModel::nameFilter(QString()), QString());
    }

    // First and last name form the client's folder name, so separators and NUL are refused in
    // columns 2 and 3. In column 8 the same slash is ordinary text.
    void nameEditsThatLeaveTheClientsFolderAreRefused_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ordinary first name") << 2 << "Anna-Lena" << true;
        QTest::newRow("parent in first name") << 2 << "x/../.." << false;
        QTest::newRow("backslash in last name") << 3 << "a\\b" << false;
        QTest::newRow("NUL in last name") << 3 << QString("a") + QChar(0) << false;
        QTest::newRow("other columns are free") << 8 << "a/b" << true;
    }

    void nameEditsThatLeaveTheClientsFolderAreRefused()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        QVERIFY(ClientDbFixture::run(dbPath(), QStringList{ClientDbFixture::currentTableSql()}
                                                   + rowsSql({{"1", "Eva", "Bauer"}})));
        QSqlDatabase db = ClientDbFixture::openMain(dbPath());
        ClientTableModel model(nullptr, db);
        model.setTable("Klienten");
        // With this strategy an accepted edit is written to the database at once, so the query
        // below can see it without a submit.
        model.setEditStrategy(QSqlTableModel::OnFieldChange);
        QVERIFY(model.select());
        QSignalSpy refused(&model, &ClientTableModel::editRefused);
        QCOMPARE(model.setData(model.index(0, column), value), accepted);
        // A refusal is reported twice, by the false result of setData and by one editRefused
        // signal. An accepted edit emits none.
        QCOMPARE(refused.count(), accepted ? 0 : 1);
        const QString columnName = model.record().fieldName(column);
        // The value is read back from the database and not from the model, so a refused edit is
        // shown to have left the stored name alone.
        const QString stored =
            ClientDbFixture::scalar(db, QStringLiteral("SELECT %1 FROM \"Klienten\"")
                                            .arg(ClientDatabaseMigration::quoteSqlIdentifier(columnName)))
                .toString();
        QCOMPARE(stored == value, accepted);
    }

    // Rows without analysis files give the complete text, while the row with one gives a fragment
    // in which %TIME% is filled in later.
    void infoText_data()
    {
        QTest::addColumn<KlientStruct>("klient");
        QTest::addColumn<QStringList>("analysisFiles");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no client") << KlientStruct() << QStringList() << "Wähle links einen Klienten aus.";

        // The number alone doesn't decide whether a client is chosen: with number 0 a last name is
        // enough. The empty first name leaves an empty pair of bold tags, and birth date and
        // address are left out.
        KlientStruct numberZero;
        numberZero.nachname = "Bauer";
        QTest::newRow("number 0 with a last name")
            << numberZero << QStringList()
            << "<b>Bauer</b>, <b></b><br><br>Letzter Scan: Keine Analyse-Dateien gefunden<br><br>"
               "Letzte Sendung: Keine Sendung-Dateien gefunden<br><br>";

        KlientStruct full;
        full.nummer = 4;
        full.vorname = "Eva";
        full.nachname = "<i>Bauer</i>";
        full.geburtsdatum = "01.02.1980";
        full.postleitzahl = "12345";
        full.wohnort = "Ort & Stadt";
        // Only bemerkung2 is set, so the text ends directly after it. The line break seen at the
        // end of the withScan text follows bemerkung1.
        full.bemerkung2 = "<script>x</script>";
        QTest::newRow("rich text is escaped, no analyses")
            << full << QStringList()
            << "<b>&lt;i&gt;Bauer&lt;/i&gt;</b>, <b>Eva</b><br><br>geb. 01.02.1980<br><br>12345 Ort &amp; Stadt<br><br>"
               "Letzter Scan: Keine Analyse-Dateien gefunden<br><br>Letzte Sendung: Keine Sendung-Dateien gefunden<br><br>"
               "Bemerkung: &lt;script&gt;x&lt;/script&gt;";

        KlientStruct withScan;
        withScan.nummer = 5;
        withScan.vorname = "Ida";
        withScan.nachname = "Zander";
        withScan.bemerkung1 = "eins";
        QTest::newRow("newest analysis")
            << withScan << QStringList{"2024_01_01___10-00-00___qivo_analyse.json"} << "Letzter Scan: %TIME%<br><br>";
    }

    void infoText()
    {
        QFETCH(KlientStruct, klient);
        QFETCH(QStringList, analysisFiles);
        QFETCH(QString, expected);
        QString text = expected;
        for (const QString &name : analysisFiles) {
            const QString path = ClientFolders::createClientFolder(klient.nachname, klient.vorname) + "/" + name;
            ClientDbFixture::writeFile(path, "{}");
            QFileInfo info(path);
            // Not all file systems record a birth time, so the modification time stands in for it.
            // The date in the file name, 1 January 2024, isn't the one shown.
            QDateTime time = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
            text.replace("%TIME%", time.toString("dd.MM.yyyy HH:mm") + " Uhr");
        }
        const QString info = buildClientInfoText(klient);
        // Without files the whole text is compared. With a file only the scan line and the ending
        // are checked, since the expected value is just a fragment.
        if (analysisFiles.isEmpty())
            QCOMPARE(info, text);
        else
            QVERIFY2(info.contains(text) && info.endsWith("Bemerkung: eins<br>"), qPrintable(info));
    }

    // A name counts as real only if neither part is blank or a placeholder. Placeholders are
    // compared as whole words, so "Klientin" passes although it begins with "Klient".
    void realNames_data()
    {
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        QTest::addColumn<bool>("real");
        QTest::newRow("ordinary") << "Eva" << "Bauer" << true;
        QTest::newRow("scan first name") << "Scan" << "Bauer" << false;
        QTest::newRow("placeholder last name") << "Eva" << "Klient" << false;
        QTest::newRow("blank name") << "Eva" << "   " << false;
        QTest::newRow("begins with Klient") << "Klientin" << "Bauer" << true;
    }

    void realNames()
    {
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        QFETCH(bool, real);
        KlientStruct klient;
        klient.vorname = vorname;
        klient.nachname = nachname;
        QCOMPARE(klientHasRealName(klient), real);
    }

    // Two different non-zero numbers settle the matter even when the names agree. If one number is
    // 0, the names decide.
    void sameClient()
    {
        KlientStruct a;
        a.nummer = 3;
        a.vorname = "Eva";
        a.nachname = "Bauer";
        KlientStruct b = a;
        // Blanks around a name are ignored in the comparison, so " Eva " equals "Eva".
        b.vorname = " Eva ";
        QVERIFY(a.isSameClient(b));
        b.nummer = 4;
        QVERIFY(!a.isSameClient(b));
        b.nummer = 0;
        QVERIFY(a.isSameClient(b));
        // Letter case does count here, unlike in the sort order, so "bauer" is another client than
        // "Bauer".
        b.nachname = "bauer";
        QVERIFY(!a.isSameClient(b));
    }
};

QIVO_TEST_MAIN(TestClientList)
#include "tst_clientlist.moc"
