// The database browser of the database layer's dialogs without its widgets: the tree of the
// databases folder, the file-name filter, the content search with its cancel and the preview.
#include "TestMain.h"

#include "DbLayerFixture.h"
#include "HostileTrees.h"

#include "imageanalysis/core/DbLayerDatabaseBrowser.h"
#include "imageanalysis/core/DbLayerReadConnection.h"

#include <QTemporaryDir>

using DbLayerFixture::Row;

namespace {

// Search and preview get connection name prefixes of their own, and
// DbLayerReadConnection::nextName() numbers each prefix separately.
const QString kSearch = QStringLiteral("TestBrowserSearch_");
const QString kPreview = QStringLiteral("TestBrowserPreview_");

// "name" for a database, "name/" with its children for a folder.
QStringList outline(const QList<DbBrowserTreeNode> &nodes, const QString &indent = QString())
{
    QStringList lines;
    for (const DbBrowserTreeNode &node : nodes) {
        // A node that is no database is written with a slash, so an empty folder can be told from
        // a file. Each level of the recursion adds two blanks.
        lines.append(indent + node.name + (node.isDatabase() ? QString() : QStringLiteral("/")));
        lines += outline(node.children, indent + QStringLiteral("  "));
    }
    return lines;
}

// Keeps the last two parts of each path, so "Databases/x.pro" and "Sub/x.pro" stay distinct while
// the temporary folder's name drops out.
QStringList fileNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(QDir(QStringLiteral("/")).relativeFilePath(path).section(QLatin1Char('/'), -2));
    return names;
}

} // namespace

class TestDbLayerBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void treeOfTheDatabasesFolder();
    void hostileFolderLinks();
    void fileNameFilter_data();
    void fileNameFilter();
    void searchTextChecks_data();
    void searchTextChecks();
    void contentMatches_data();
    void contentMatches();
    void contentSearchFindsAndCancels();
    void previewNames();
    void connectionNamesCountPerPrefix();

private:
    QString root() const { return m_dir.filePath(QStringLiteral("Databases")); }

    // Filled once by initTestCase() and shared by the tests after it, so none of them may change
    // the files. The folder is deleted together with the test object.
    QTemporaryDir m_dir;
};

void TestDbLayerBrowser::initTestCase()
{
    const QString r = root();
    // Arnica and Calendula are in separate rows on purpose: contentMatches() needs words that
    // occur in the same file but not in the same row.
    DbLayerFixture::writeTable(r + "/x.pro", QStringLiteral("main"),
                               {{0, QStringLiteral("Arnica montana"), QStringLiteral("Prellungen"), QString(), {}},
                                {0, QStringLiteral("Calendula"), QString(), QStringLiteral("Wunden heilen"), {}}});
    // The table name contains a blank and the next one a quotation mark, so reading works only if
    // the names are quoted properly in SQL. The NULL texts, the empty name and the padded name
    // serve the search and preview tests.
    DbLayerFixture::writeTable(r + "/Sub/x.pro", QStringLiteral("my table"),
                               {{0, QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("DB_Sendetext"), {}},
                                {0, QStringLiteral(""), QStringLiteral("Zink"), QString(), {}},
                                {0, QStringLiteral("  Magnesium  "), QString(), QString(), {}}});
    DbLayerFixture::writeTable(r + "/Sub/Y.PRO", QStringLiteral("a\"b"),
                               {{0, QStringLiteral("Lavendel"), QStringLiteral("Schlaf"), QString(), {}}},
                               QStringLiteral("Infozeile Geheimwort"));
    DbLayerFixture::writeNamed(r + "/Kräuter/Tee.pro", {QStringLiteral("Kamille")});
    // An empty folder still has to appear in the tree.
    QDir().mkpath(r + "/Sub/Leer");
    // This file and the hidden one after it must not be listed. The broken one is listed, because
    // the ending decides and not the content.
    ProFixture::writeBytes(r + "/notes.txt", "nicht");
    ProFixture::writeBytes(r + "/.versteckt.pro", "nicht");
    ProFixture::writeBytes(r + "/kaputt.pro", QByteArray(2048, 'z'));
}

void TestDbLayerBrowser::treeOfTheDatabasesFolder()
{
    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    const QList<DbBrowserTreeNode> nodes = browser.reloadTree();
    // Folders come before files, and capitals before small letters: "Y.PRO" precedes "x.pro",
    // which an order ignoring case would reverse.
    QCOMPARE(outline(nodes), (QStringList{"Kräuter/", "  Tee.pro", "Sub/", "  Leer/", "  Y.PRO", "  x.pro",
                                          "kaputt.pro", "x.pro"}));
    // Index 1 is "Sub", whose children are "Leer", "Y.PRO" and "x.pro". Databases carry their full
    // path, folders an empty one.
    QCOMPARE(nodes.at(1).children.at(1).path, root() + "/Sub/Y.PRO");
    QVERIFY(nodes.at(1).children.at(0).path.isEmpty());

    QCOMPARE(browser.fileIndex().size(), 5);
    // The index is keyed by file name alone and has to hold several paths per key, or one of the
    // two x.pro files would be lost.
    QCOMPARE(browser.fileIndex().values(QStringLiteral("x.pro")).size(), 2);

    // A missing folder gives no node and an empty index.
    DbLayerDatabaseBrowser missing(kSearch, kPreview, m_dir.filePath("fehlt"));
    QVERIFY(missing.reloadTree().isEmpty());
    QVERIFY(missing.fileIndex().isEmpty());
    QVERIFY(missing.listDatabaseFiles().isEmpty());
    QCOMPARE(missing.runContentSearch(QStringLiteral("Arnica"), {}).message(),
             QStringLiteral("Es wurden keine Datenbanken gefunden."));
}

// Links to "/", back up the tree, in a loop and out of the folder: the tree and the pool's
// file list end and show each database once, nothing from outside.
void TestDbLayerBrowser::hostileFolderLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString r = dir.filePath(QStringLiteral("Databases"));
    const QStringList expected = HostileTrees::buildAll(r, dir.filePath(QStringLiteral("Fremd")));
    // Guards the comparisons below: against an empty list, a browser that finds nothing would
    // pass.
    QVERIFY(!expected.isEmpty());
    // Sorting takes the order of the walk out of the comparison. Duplicates are kept, so a
    // database reached twice through a link makes the lists differ.
    const auto relative = [&r](const QStringList &paths) {
        QStringList out;
        for (const QString &path : paths)
            out << QDir(r).relativeFilePath(path);
        out.sort();
        return out;
    };
    DbLayerDatabaseBrowser browser(kSearch, kPreview, r);
    browser.reloadTree();
    QCOMPARE(relative(browser.fileIndex().values()), expected);
    QCOMPARE(relative(browser.listDatabaseFiles()), expected);
}

void TestDbLayerBrowser::fileNameFilter_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("hits");

    // The hits are ordered by file name and not by folder, again with capitals first: Tee.pro,
    // Y.PRO, kaputt.pro, x.pro.
    QTest::newRow("asterisk lists all")
        << "*" << QStringList{"Kräuter/Tee.pro", "Sub/Y.PRO", "Databases/kaputt.pro", "Databases/x.pro", "Sub/x.pro"};
    // Among equal file names the one indexed last (the root's, after the subfolders') comes first.
    QTest::newRow("same name in two folders") << "x.pro" << QStringList{"Databases/x.pro", "Sub/x.pro"};
    QTest::newRow("any case") << "y.pro" << QStringList{"Sub/Y.PRO"};
    // Text without wildcards matches anywhere in the file name, ignoring case.
    QTest::newRow("part of the name") << "TE" << QStringList{"Kräuter/Tee.pro"};
    QTest::newRow("question mark and list") << "[xy].?ro" << QStringList{"Sub/Y.PRO", "Databases/x.pro", "Sub/x.pro"};
    QTest::newRow("no match") << "zzz*" << QStringList{};
}

void TestDbLayerBrowser::fileNameFilter()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, hits);

    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    browser.reloadTree();
    QStringList paths;
    for (const auto &[fileName, path] : browser.filterFileIndex(pattern)) {
        // The first part of each hit keeps the spelling on disk, such as "Y.PRO" for the pattern
        // "y.pro".
        QCOMPARE(fileName, QFileInfo(path).fileName());
        paths.append(path);
    }
    QCOMPARE(fileNames(paths), hits);
}

void TestDbLayerBrowser::searchTextChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << "   " << int(DbContentSearchOutcome::EmptyText) << "Bitte geben Sie einen Suchbegriff ein.";
    // The length is taken after trimming: "   a" has four characters, but only one counts.
    QTest::newRow("blanks and a letter") << "   a" << int(DbContentSearchOutcome::TooShort)
                                         << "Die Suche sollte mindestens 3 Zeichen enthalten.";
    // "C d" has three characters including the blank, so it passes although each word has one
    // letter. The minimum applies to the whole text and not to the single words.
    QTest::newRow("two one-letter words") << "C d" << int(DbContentSearchOutcome::Hits) << "";
    QTest::newRow("nothing found") << "Quarzsand" << int(DbContentSearchOutcome::NoHits)
                                   << "Keine Datenbank enthält die gesuchte Zeichenkette.";
}

void TestDbLayerBrowser::searchTextChecks()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, message);

    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    // The empty observer has no callbacks set, so the search has to run without them.
    const DbContentSearchOutcome outcome = browser.runContentSearch(text, {});
    QCOMPARE(int(outcome.status), status);
    QCOMPARE(outcome.message(), message);
}

void TestDbLayerBrowser::contentMatches_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hit");

    // Words match as parts and in any case: "PRELL" is found in "Prellungen".
    QTest::newRow("two words in one row") << "x.pro" << "arnica PRELL" << true;
    QTest::newRow("words spread over two rows") << "x.pro" << "Arnica Calendula" << false;
    QTest::newRow("send text") << "x.pro" << "heilen" << true;
    // The file name joins each row for the comparison: "Lavendel" comes from the row, "y.pro" from
    // the name.
    QTest::newRow("one row plus the file name") << "Sub/Y.PRO" << "Lavendel y.pro" << true;
    QTest::newRow("information row never hits") << "Sub/Y.PRO" << "Geheimwort" << false;
    QTest::newRow("information row name") << "x.pro" << "Info" << false;
    QTest::newRow("placeholder counts as empty") << "Sub/x.pro" << "DB_Sendetext" << false;
    QTest::newRow("NULL description counts as empty") << "Sub/x.pro" << "NULL Zink" << false;
    // The same word counts as empty in a description but is searched in a name.
    QTest::newRow("NULL name is searched") << "Sub/x.pro" << "NULL" << true;
    QTest::newRow("trimmed name") << "Sub/x.pro" << "Magnesium" << true;
    QTest::newRow("folder name, file not opened") << "Kräuter/Tee.pro" << "kräuter" << true;
    QTest::newRow("unreadable file") << "kaputt.pro" << "Arnica" << false;
    // The name alone can satisfy the search, so content that cannot be read does not rule out a
    // hit.
    QTest::newRow("unreadable file, word in its name") << "kaputt.pro" << "kaputt" << true;
}

void TestDbLayerBrowser::contentMatches()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(bool, hit);

    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    // Taken before the search and compared after it: the connection opened for reading has to be
    // removed again, or they would pile up with every file searched.
    const QStringList connections = QSqlDatabase::connectionNames();
    const QString path = root() + "/" + file;
    // Searching must leave the file byte for byte as it was.
    const QByteArray before = ProFixture::fileBytes(path);
    QCOMPARE(browser.databaseMatchesSearch(path, text), hit);
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
    QCOMPARE(ProFixture::fileBytes(path), before);
}

void TestDbLayerBrowser::contentSearchFindsAndCancels()
{
    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    QCOMPARE(fileNames(browser.listDatabaseFiles()).size(), 5);
    QVERIFY(browser.listDatabaseFiles().contains(root() + "/Sub/Y.PRO"));

    QList<int> steps;
    DbContentSearchObserver observer;
    // The callback gets a zero-based index and the total. A failing QCOMPARE here leaves only the
    // lambda, but is still recorded as a failure of the test.
    observer.step = [&steps](int index, int count, const QString &) {
        QCOMPARE(count, 5);
        steps.append(index);
    };
    DbContentSearchOutcome outcome = browser.runContentSearch(QStringLiteral("  Lavendel  "), observer);
    QCOMPARE(int(outcome.status), int(DbContentSearchOutcome::Hits));
    QCOMPARE(outcome.hits, QStringList{root() + "/Sub/Y.PRO"});
    // Each database is reported once and in order, whether it is a hit or not.
    QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4}));

    // Cancelled at the third database (by "Abbruch" or Esc): nothing is handed over.
    steps.clear();
    // Becomes true once the third step has been reported, so the search is stopped in the middle
    // of the five files.
    observer.cancelled = [&steps] { return steps.size() == 3; };
    // "pro" occurs in each file name, so the databases before the cancel were hits already. The
    // empty list shows that they are dropped.
    outcome = browser.runContentSearch(QStringLiteral("pro"), observer);
    QCOMPARE(int(outcome.status), int(DbContentSearchOutcome::Cancelled));
    QVERIFY(outcome.hits.isEmpty());
    QCOMPARE(outcome.message(), QString());
    QCOMPARE(steps.size(), 3);
}

void TestDbLayerBrowser::previewNames()
{
    DbLayerDatabaseBrowser browser(kSearch, kPreview, root());
    const QStringList connections = QSqlDatabase::connectionNames();
    QCOMPARE(browser.previewEntryNames(root() + "/x.pro"), (QStringList{"Arnica montana", "Calendula"}));
    // Of the three rows only one gives a name: the empty one and "NULL" are left out, and the
    // blanks around "Magnesium" are trimmed. The search differs here, as it does find the name
    // "NULL".
    QCOMPARE(browser.previewEntryNames(root() + "/Sub/x.pro"), QStringList{"Magnesium"});
    // The information row of this file is not offered as an entry.
    QCOMPARE(browser.previewEntryNames(root() + "/Sub/Y.PRO"), QStringList{"Lavendel"});
    QVERIFY(browser.previewEntryNames(root() + "/kaputt.pro").isEmpty());
    QVERIFY(browser.previewEntryNames(root() + "/fehlt.pro").isEmpty());
    // Asking for the preview of a missing file must not create it.
    QVERIFY(!QFileInfo::exists(root() + "/fehlt.pro"));
    QCOMPARE(QSqlDatabase::connectionNames(), connections);
}

void TestDbLayerBrowser::connectionNamesCountPerPrefix()
{
    // The prefixes are used nowhere else in this file, because the numbers go on counting through
    // the run: a prefix used earlier would not start at 1. The call for the other prefix in
    // between must not advance the first counter.
    QCOMPARE(DbLayerReadConnection::nextName(QStringLiteral("EigenerZaehler_")), QStringLiteral("EigenerZaehler_1"));
    QCOMPARE(DbLayerReadConnection::nextName(QStringLiteral("AndererZaehler_")), QStringLiteral("AndererZaehler_1"));
    QCOMPARE(DbLayerReadConnection::nextName(QStringLiteral("EigenerZaehler_")), QStringLiteral("EigenerZaehler_2"));
}

QIVO_TEST_MAIN(TestDbLayerBrowser)
#include "tst_dblayerbrowser.moc"
