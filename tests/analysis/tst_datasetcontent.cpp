// The content of the first data set as it is built into the program: the remedy databases by
// topic, each a sound .pro file that SQLite opens read-only, and the text-block database among
// the templates.
#include "TestHome.h"
#include "TestMain.h"

#include "analysis/core/DataSetInstaller.h"
#include "databases/core/ProDatabaseFormat.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextDocument>

#include <memory>

namespace {

// The databases of the first set by topic; a renamed or lost file breaks the paths that
// practitioners' analysis templates and timelines keep.
const QList<std::pair<const char *, QStringList>> &databasesByTopic()
{
    // Built on the first call and then shared by reference. The stems carry no ".pro", which the
    // test appends, and the topic text serves only as the failure message.
    static const QList<std::pair<const char *, QStringList>> topics = {
        {"homoeopathy: remedy selections",
         {"Homoeopathie_Polychreste", "Homoeopathie_Akutmittel", "Homoeopathie_Kinder", "Homoeopathie_Frauen",
          "Homoeopathie_Verletzungen", "Homoeopathie_Gemuet", "Homoeopathie_Erkaeltung", "Homoeopathie_Verdauung",
          "Homoeopathie_Haut", "Homoeopathie_Tierreich", "Homoeopathie_Mineralreich", "Nosoden"}},
        {"homoeopathy: potencies", {"Potenzen_C", "Potenzen_D", "Potenzen_LM_Q"}},
        {"homoeopathy: home pharmacy", {"Hausapotheke", "Reiseapotheke"}},
        {"Schuessler salts", {"Schuessler_Salze", "Schuessler_Ergaenzungssalze", "Schuessler_Antlitzzeichen"}},
        {"organs", {"Organe", "Knochen", "Wirbelsaeule", "Zaehne", "Druesen"}},
        {"medicinal plants", {"Heilpflanzen", "Heiltees", "Baeume", "Heilpilze", "Urtinkturen", "Bachblueten"}},
        {"healing stones", {"Edelsteine", "Heilsteine", "Sternzeichensteine"}},
        {"aetherial oils", {"Aetherische_Oele", "Basisoele", "Raeucherwerk"}},
        {"Sanjeevini", {"Sanjeevini_Koerper", "Sanjeevini_Seele"}},
        {"chakras", {"Chakren", "Nebenchakren", "Auraschichten"}},
        {"colours", {"Farben", "Farbtoene"}},
        {"meridians", {"Meridiane", "Akupunkturpunkte", "Organuhr", "Elemente"}},
        {"muscles and nerves", {"Muskeln", "Nerven"}},
        {"hormones", {"Hormone", "Enzyme"}},
        {"vitamins", {"Vitamine", "Sekundaere_Pflanzenstoffe"}},
        {"minerals and amino acids", {"Mineralstoffe", "Aminosaeuren", "Fettsaeuren"}},
        {"foods",
         {"Obst", "Gemuese", "Getreide", "Tierische_Lebensmittel", "Nuesse_Samen", "Gewuerze", "Getraenke",
          "Zusatzstoffe", "Unvertraeglichkeiten"}},
        {"pollen", {"Pollen", "Allergene", "Schimmelpilze"}},
        {"viruses and bacteria",
         {"Viren", "Bakterien", "Hefen_Pilze", "Parasiten", "Schwermetalle", "Umweltbelastungen"}},
        {"yoga sequences", {"Yoga_Asanas", "Yoga_Sequenzen", "Pranayama", "Mudras"}},
        {"astrology",
         {"Sternzeichen", "Planeten", "Astrologische_Haeuser", "Aspekte", "Chinesische_Tierkreiszeichen",
          "Mondphasen"}},
        {"tarot", {"Tarot_Grosse_Arkana", "Tarot_Kleine_Arkana"}},
        {"runes", {"Runen"}},
        {"I Ging", {"I_Ging"}},
        {"yes/no answers", {"Ja_Nein"}},
        {"further lists", {"Zahlen", "Emotionen", "Lebensthemen"}},
    };
    return topics;
}

// Bare file names in case-sensitive order, the order QStringList::sort() gives too, so results
// compare directly with a sorted list. A folder that does not exist gives an empty list.
QStringList resourceFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A cell holds text: not NULL, not blank and not the literal "NULL".
bool meaningful(const QVariant &cell)
{
    // Trimming serves the judgement only: a cell of blanks becomes empty here, and " NULL "
    // becomes the literal that the next line refuses.
    const QString text = cell.toString().trimmed();
    return !cell.isNull() && !text.isEmpty() && text != QLatin1String("NULL");
}

// UTF-8 that was once decoded as a Windows code page: "Ã" followed by a second byte's character.
bool looksDoubleEncoded(const QString &text)
{
    // The bound i + 1 keeps the look at the following character in range; a text of no or one
    // character skips the loop and counts as clean.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        // Example: "ü" is the bytes C3 BC in UTF-8. Read as single characters they become U+00C3
        // and U+00BC, and BC lies within 80 to BF, so the text is caught. "Ã" before an ordinary
        // letter is not.
        if (text.at(i) == QChar(0x00C3) && text.at(i + 1).unicode() >= 0x0080 && text.at(i + 1).unicode() <= 0x00BF)
            return true;
    }
    return false;
}

// A copy of a built-in file, opened with SQLite read-only under its own connection name.
class ReadOnlyCopy
{
public:
    // SQLite opens files by a path in the file system and cannot reach into Qt's resources, hence
    // the copy in the test home. Path and connection name both come from the file name, so two
    // copies of equally named files must not exist at the same time.
    explicit ReadOnlyCopy(const QString &resourcePath)
        : m_path(TestHome::root() + QStringLiteral("/") + QFileInfo(resourcePath).fileName())
        , m_connection(QStringLiteral("datasetcontent_") + QFileInfo(resourcePath).fileName())
    {
        // QFile::copy refuses to overwrite, so a copy left by an earlier run has to go first.
        QFile::remove(m_path);
        m_copied = QFile::copy(resourcePath, m_path);
        // The connection is registered even if copying failed, so the destructor has one to remove
        // in either case.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        // Options take effect when the connection opens, so they have to be set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // Without a copy the opening is not tried at all, and isOpen() reports false.
        m_open = m_copied && db.open();
    }
    // The order matters: close, drop the connection, then delete the file. Queries on db() must be
    // gone by then, because Qt warns about a connection removed while in use; callers get this by
    // declaring their queries after the copy.
    ~ReadOnlyCopy()
    {
        // The argument false fetches the connection without opening it again. The handle is a
        // temporary that ends with this statement, so none is held when the connection is removed.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
        QFile::remove(m_path);
    }
    bool isOpen() const { return m_open; }
    // Looked up by name at each call instead of kept as a member, since a member handle would
    // still be alive when the destructor removes the connection.
    QSqlDatabase db() const { return QSqlDatabase::database(m_connection, false); }

    // Gives the first column of each result row as text, NULL as an empty string. A statement that
    // fails gives an empty list, so comparing it with expected values fails too.
    QStringList column(const QString &sql) const
    {
        QStringList values;
        QSqlQuery query(db());
        if (query.exec(sql)) {
            while (query.next())
                values.append(query.value(0).toString());
        }
        return values;
    }

private:
    QString m_path;
    QString m_connection;
    bool m_copied = false;
    // True only if both the copy and the opening succeeded; the tests check it before their first
    // query.
    bool m_open = false;
};

} // namespace

// The first test pins the set of file names, the data-driven one examines whatever the folder
// holds. An extra file therefore fails the first and is still examined by the second.
class TestDataSetContent : public QObject
{
    Q_OBJECT

private slots:
    // Flattens the topic table into one sorted list and compares it with the resource folder, so a
    // lost, an added and a renamed file all fail.
    void databasesAreTheTopicsOfTheFirstSet()
    {
        QStringList expected;
        for (const auto &[topic, stems] : databasesByTopic()) {
            QVERIFY2(!stems.isEmpty(), topic);
            for (const QString &stem : stems)
                expected.append(stem + QStringLiteral(".pro"));
        }
        // The table is ordered by topic, the folder listing by name; without sorting the lists
        // could not be compared.
        expected.sort();
        // The sum of the stems over all topics. Adding a database means a new stem in the table
        // and a new number in both checks.
        QCOMPARE(expected.size(), 93);
        // The set drops duplicates: a stem entered under two topics would leave the list longer
        // than the set.
        QCOMPARE(QSet<QString>(expected.cbegin(), expected.cend()).size(), 93);
        QCOMPARE(resourceFiles(DataSetInstaller::databasesResource()), expected);
    }

    // One row per file in the folder, named after the file, so a failure says which database it
    // concerns.
    void everyDatabaseIsASoundProFile_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : resourceFiles(DataSetInstaller::databasesResource()))
            QTest::newRow(qPrintable(name)) << name;
    }

    // Each file opens read-only, passes SQLite's own check, holds the entry table with the
    // columns of a complete .pro file and nothing else of its own, an information row with a
    // description, and named entries (each name once) in clean UTF-8.
    void everyDatabaseIsASoundProFile()
    {
        QFETCH(QString, name);
        const ReadOnlyCopy copy(DataSetInstaller::databasesResource() + QLatin1Char('/') + name);
        QVERIFY(copy.isOpen());
        // SQLite answers with the single row "ok" for a sound file and with a row for each problem
        // otherwise, so the whole list is compared.
        QCOMPARE(copy.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(copy.column(QStringLiteral("PRAGMA user_version")), QStringList{QStringLiteral("0")});
        QCOMPARE(copy.column(QStringLiteral("PRAGMA encoding")), QStringList{QStringLiteral("UTF-8")});

        // The table's name is not prescribed; whatever is found here goes into the statements
        // below.
        const QString table = findFirstProTable(copy.db());
        QVERIFY(!table.isEmpty());
        // SQLite creates sqlite_sequence itself for a table with AUTOINCREMENT. In rowid order the
        // entry table comes first; an index, a view or a second table would lengthen the list.
        QCOMPARE(copy.column(QStringLiteral("SELECT name FROM sqlite_master ORDER BY rowid")),
                 (QStringList{table, QStringLiteral("sqlite_sequence")}));
        // Each column becomes "name type pk". The trailing 1 marks ID as the primary key, 0 a
        // column outside it.
        QCOMPARE(copy.column(QStringLiteral("SELECT name || ' ' || type || ' ' || pk FROM pragma_table_info(%1)")
                                 .arg(QLatin1Char('\'') + table + QLatin1Char('\''))),
                 (QStringList{"ID INTEGER 1", "column1 TEXT 0", "column2 TEXT 0", "column3 TEXT 0", "column4 TEXT 0",
                              "column5 TEXT 0", "filename TEXT 0", "bilder BLOB 0"}));

        QSqlQuery query(copy.db());
        QVERIFY(query.exec(QStringLiteral("SELECT ID, column1, column2, column3, column4, column5, filename FROM %1 "
                                          "ORDER BY ID")
                               .arg(quoteIdentifier(table))));
        // Fails on an empty table. It also leaves the query on the first row, which is why the
        // loop below is a do-while.
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(meaningful(query.value(2)));
        // Databases created from a filing list start with this text in column2, so it does not
        // count as a description.
        QVERIFY(query.value(2).toString() != QLatin1String("DB_Beschreibung"));
        QSet<QString> names;
        int entries = 0;
        do {
            const QSqlRecord row = query.record();
            // Starts at 1 to pass over the ID. The information row is included, since it is
            // skipped only after this check.
            for (int column = 1; column < row.count(); ++column)
                QVERIFY2(!looksDoubleEncoded(row.value(column).toString()), qPrintable(row.value(column).toString()));
            if (row.value(0).toInt() == 1)
                continue;
            const QString entry = row.value(1).toString();
            QVERIFY2(meaningful(entry), qPrintable(QStringLiteral("row %1").arg(row.value(0).toInt())));
            // Compared exactly, so names that differ in case count as two.
            QVERIFY2(!names.contains(entry), qPrintable(entry));
            names.insert(entry);
            ++entries;
        } while (query.next());
        // The information row is not counted, so a file needs at least six rows.
        QVERIFY2(entries >= 5, qPrintable(QString::number(entries)));
    }

    // The template folder holds the files the first start installs, the text blocks among them.
    void templatesHoldTheTextBlocks()
    {
        // Case-sensitive order puts the lower-case "textblocks.db" last, and "." sorts before "_",
        // so "BriefFuss_Bottom.html" precedes "BriefFuss_Bottom_Invoice.html".
        QCOMPARE(resourceFiles(DataSetInstaller::templatesResource()),
                 (QStringList{"Body_Invoice.html", "BriefFuss_Bottom.html", "BriefFuss_Bottom_Invoice.html",
                              "Briefkopf_Header.html", "Briefkopf_Header_Invoice.html", "Templates_Fokustexte.json",
                              "Templates_Sendetexte.json", "Ueberschrift.html", "Ueberschrift.txt",
                              "Ueberschrift_Invoice.txt", "textblocks.db"}));

        const ReadOnlyCopy copy(DataSetInstaller::templatesResource() + QStringLiteral("/textblocks.db"));
        QVERIFY(copy.isOpen());
        QCOMPARE(copy.column(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
        QCOMPARE(copy.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
                 QStringList{QStringLiteral("textblocks")});
        QCOMPARE(copy.column(QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('textblocks')")),
                 (QStringList{"name TEXT", "html TEXT"}));

        QSqlQuery query(copy.db());
        QVERIFY(query.exec(QStringLiteral("SELECT name, html FROM textblocks")));
        int blocks = 0;
        while (query.next()) {
            const QString name = query.value(0).toString();
            QVERIFY(!name.trimmed().isEmpty());
            // Each block is HTML whose text reads as written, special characters included.
            QTextDocument document;
            document.setHtml(query.value(1).toString());
            const QString text = document.toPlainText();
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(name));
            // Parsing removes tags and decodes entities once. A "<" left over means a tag was
            // escaped into text, and "&amp;" left over means an ampersand was escaped twice.
            QVERIFY2(!text.contains(QLatin1Char('<')) && !text.contains(QLatin1String("&amp;")), qPrintable(name));
            QVERIFY2(!looksDoubleEncoded(name + text), qPrintable(name));
            ++blocks;
        }
        // Keeps an empty or nearly empty table from passing, as the loop would then have little or
        // nothing to check.
        QVERIFY(blocks >= 10);
    }
};

QIVO_TEST_MAIN(TestDataSetContent)
#include "tst_datasetcontent.moc"
