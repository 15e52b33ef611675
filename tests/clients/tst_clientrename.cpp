// Names edited in the client table: the rules of adding a client apply, the client's folder and
// filing-area files move along or nothing moves, and deleting a client keeps a folder that
// another client still uses. Real register files and folders in the test's home.
#include "TestMain.h"

#include "app/StoredFileNotice.h"

#include "KlientFixture.h"
#include "ScriptedPrompts.h"

#include "app/core/AppPaths.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QSqlTableModel>

using namespace KlientFixture;

namespace {

QString folderOf(const QString &name)
{
    return clientsFolder() + QLatin1Char('/') + name;
}

QString autosaveFile(const QString &key)
{
    return AppPaths::folder(AppPaths::Folder::AblagenAutosave) + QLatin1Char('/') + key + QStringLiteral(".json");
}

QString draftFile(const QString &key)
{
    return AppPaths::folder(AppPaths::Folder::AblagenDrafts) + QLatin1Char('/') + key + QStringLiteral(".json");
}

// Every file below the data folder with its content, to see that nothing moved or changed.
QStringList dataFiles()
{
    QStringList found;
    QDirIterator it(TestHome::dataFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String("/Settings/")))
            continue;  // the register itself and its journal
        found << path.mid(TestHome::dataFolder().size()) + QLatin1Char('=')
                     + QString::fromUtf8(ClientDbFixture::readFile(path));
    }
    found.sort();
    return found;
}

QTableView *view(Klient &klient)
{
    return klient.findChild<QTableView *>(QStringLiteral("tableView"));
}

// The view's index of a client's cell; `column` counts in the table (2 first name, 3 last name).
QModelIndex cellOf(Klient &klient, int number, int column)
{
    const QAbstractItemModel *model = view(klient)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toInt() == number)
            return model->index(row, column);
    }
    return {};
}

bool edit(Klient &klient, int number, int column, const QString &value)
{
    return view(klient)->model()->setData(cellOf(klient, number, column), value);
}

QString storedName(int number, const char *column)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
    return ClientDbFixture::scalar(db, QStringLiteral("SELECT \"%1\" FROM \"Klienten\" WHERE \"Nummer\" = %2")
                                           .arg(QLatin1String(column))
                                           .arg(number))
        .toString();
}

// Deletes a client after the confirmation; `then` is a message expected afterwards.
void deleteClient(Klient &klient, int number, ScriptedPrompts &prompts, const QString &then = QString())
{
    view(klient)->selectionModel()->clearSelection();
    view(klient)->selectRow(cellOf(klient, number, 0).row());
    prompts.expectMessage(QStringLiteral("Really delete this client?"), QMessageBox::Ok);
    if (!then.isEmpty())
        prompts.expectMessage(then);
    klient.findChild<QPushButton *>(QStringLiteral("pushButton_deleteClient"))->click();
}

} // namespace

class TestClientRename : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerApplicationIdentity();
    }

    void init()
    {
        TestHome::reset();
    }

    void cleanup()
    {
        ClientDbFixture::closeMain();
    }

    void editsThatAddingWouldRefuseAreRefused_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString exists = QStringLiteral("Klient existiert bereits");
        const QString sameNames = QStringLiteral("Es gibt bereits einen Klienten mit diesen Vor- und Nachnamen.");
        const QString characters = QStringLiteral("Ungültige Zeichen");
        const QString folderText = QStringLiteral("die im Ordnernamen nicht erlaubt sind");
        QTest::newRow("another client's names") << 2 << 3 << "Muster" << exists << sameNames;
        QTest::newRow("the same in other case and blanks") << 2 << 3 << " muster " << exists << sameNames;
        // "A" + "B_C" and "A_B" + "C" both need the folder A_B_C.
        QTest::newRow("another client's folder") << 4 << 2 << "B_C" << exists << sameNames;
        QTest::newRow("line break") << 1 << 3 << "Mus\nter" << characters << folderText;
        QTest::newRow("escape character") << 1 << 2 << "Max\x1b[2J" << characters << folderText;
        QTest::newRow("a slash") << 1 << 2 << "../../x" << characters << folderText;
        QTest::newRow("no name left") << 5 << 3 << " " << "Name missing" << "A client needs a first or a last name.";
    }

    // Edit a client's name to another client's: refused, as adding refuses it; both folders
    // stay as they were.
    void editsThatAddingWouldRefuseAreRefused()
    {
        QFETCH(int, number);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(makeRegister({insertRow(1, "Max", "Muster"), insertRow(2, "Max", "Bauer"), insertRow(3, "C", "A_B"),
                              insertRow(4, "X", "A"), insertRow(5, "", "Solo"), insertRow(6, "Scan", "Anonym")}));
        for (const char *folder : {"Muster_Max", "Bauer_Max", "A_B_C", "A_X"})
            ClientDbFixture::writeFile(folderOf(QLatin1String(folder)) + "/2024_01_01___10-00-00___QiVO_Text.html",
                                       folder);
        ScriptedPrompts prompts;
        auto klient = openWindow();
        const QString before = storedName(number, column == 2 ? "Vorname" : "Nachname");
        const QStringList files = dataFiles();
        QSignalSpy renamed(klient.get(), &Klient::clientRenamed);

        prompts.expectMessage(text);
        QVERIFY(!edit(*klient, number, column, value));
        QCOMPARE(prompts.shown().last().title, title);
        QCOMPARE(storedName(number, column == 2 ? "Vorname" : "Nachname"), before);
        QCOMPARE(dataFiles(), files);
        QCOMPARE(renamed.count(), 0);
    }

    // Rename "Muster, Max" to "Muster, Moritz": the folder with every timeline file and the
    // filing-area files follow in the same step, and the window and the active client follow.
    void aRenameTakesTheFilesAlong()
    {
        QVERIFY(makeRegister({insertRow(1, "Max", "Muster"), insertRow(2, "Scan", "Anonym")}));
        const QStringList entries{"2024_01_01___10-00-00___QiVO_Text.html", "2024_02_01___10-00-00___QiVO_Analyse.json",
                                  "Profil_Picture.png"};
        for (const QString &entry : entries)
            ClientDbFixture::writeFile(folderOf("Muster_Max/") + entry, entry.toUtf8());
        ClientDbFixture::writeFile(autosaveFile("1_Muster_Max"), "autosave");
        ClientDbFixture::writeFile(draftFile("1_Muster_Max"), "draft");

        // The stand-in profile picture holds no picture: named once, whatever follows.
        StoredFileNotice::forget();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("„Profil_Picture.png“ wird nicht gelesen: sie enthält kein lesbares Bild."));
        auto klient = openWindow();
        klient->useClientByNumber(1);
        QSignalSpy renamed(klient.get(), &Klient::clientRenamed);

        QVERIFY(edit(*klient, 1, 2, "Moritz"));
        QCOMPARE(storedName(1, "Vorname"), QStringLiteral("Moritz"));
        QVERIFY(!QFileInfo::exists(folderOf("Muster_Max")));
        QCOMPARE(ClientDbFixture::entries(folderOf("Muster_Moritz")), entries);
        QCOMPARE(ClientDbFixture::readFile(folderOf("Muster_Moritz/Profil_Picture.png")), QByteArray("Profil_Picture.png"));
        QVERIFY(!QFileInfo::exists(autosaveFile("1_Muster_Max")) && !QFileInfo::exists(draftFile("1_Muster_Max")));
        QCOMPARE(ClientDbFixture::readFile(autosaveFile("1_Muster_Moritz")), QByteArray("autosave"));
        QCOMPARE(ClientDbFixture::readFile(draftFile("1_Muster_Moritz")), QByteArray("draft"));

        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.first().at(0).value<KlientStruct>().vorname, QStringLiteral("Max"));
        QCOMPARE(renamed.first().at(1).value<KlientStruct>().vorname, QStringLiteral("Moritz"));
        QCOMPARE(klient->activeClient().vorname, QStringLiteral("Moritz"));
        QCOMPARE(klient->currentClient().vorname, QStringLiteral("Moritz"));
        QCOMPARE(timeline(*klient)->rowCount(), 3);
        QVERIFY(timelineRow(*klient, entries.at(1)) >= 0);

        // A change of letter case alone is no clash with the client itself.
        QVERIFY(edit(*klient, 1, 3, "MUSTER"));
        QCOMPARE(ClientDbFixture::entries(folderOf("MUSTER_Moritz")), entries);
    }

    void aRenameThatCannotMoveEverythingMovesNothing_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("text");
        QTest::newRow("the folder exists") << "folder" << "already exists";
        QTest::newRow("a draft of the new name exists") << "draft" << "a filing-area file of the new name";
        QTest::newRow("the name cannot be stored") << "database" << "The new name could not be stored";
    }

    // With "Muster_Moritz" already present (or anything else in the way) the rename is refused
    // and nothing moves: the database, the folders and the filing-area files stay as they were.
    void aRenameThatCannotMoveEverythingMovesNothing()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, text);
        QStringList rows{insertRow(1, "Max", "Muster"), insertRow(2, "Scan", "Anonym")};
        if (obstacle == QLatin1String("database"))
            rows << QStringLiteral("CREATE TRIGGER keep BEFORE UPDATE ON \"Klienten\" BEGIN SELECT RAISE(ABORT, "
                                   "'names are kept'); END");
        QVERIFY(makeRegister(rows));
        ClientDbFixture::writeFile(folderOf("Muster_Max/2024_01_01___10-00-00___QiVO_Text.html"), "text");
        ClientDbFixture::writeFile(autosaveFile("1_Muster_Max"), "autosave");
        ClientDbFixture::writeFile(draftFile("1_Muster_Max"), "draft");
        if (obstacle == QLatin1String("folder"))
            ClientDbFixture::writeFile(folderOf("Muster_Moritz/foreign.txt"), "foreign");
        if (obstacle == QLatin1String("draft"))
            ClientDbFixture::writeFile(draftFile("1_Muster_Moritz"), "other draft");

        ScriptedPrompts prompts;
        auto klient = openWindow();
        const QStringList files = dataFiles();
        prompts.expectMessage(text);
        QVERIFY(!edit(*klient, 1, 2, "Moritz"));
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Client not renamed"));
        QCOMPARE(storedName(1, "Vorname"), QStringLiteral("Max"));
        QCOMPARE(cellOf(*klient, 1, 2).data().toString(), QStringLiteral("Max"));
        QCOMPARE(dataFiles(), files);
    }

    // Two clients left sharing a folder by an older register: deleting one keeps the folder
    // and says so; deleting the last one removes it.
    void aSharedFolderStaysWithTheClientStillUsingIt()
    {
        QStringList sql{ClientDbFixture::currentTableSql()};
        sql << insertRow(1, "Max", "Muster") << insertRow(2, "Max", "Muster") << insertRow(3, "Scan", "Anonym");
        QVERIFY(ClientDbFixture::run(clientDatabaseFilePath(), sql));
        ClientDbFixture::writeFile(folderOf("Muster_Max/2024_01_01___10-00-00___QiVO_Text.html"), "text");

        ScriptedPrompts prompts;
        auto klient = openWindow();
        deleteClient(*klient, 1, prompts,
                     QStringLiteral("Its folder was kept, because another client still uses it:\n")
                         + QDir::toNativeSeparators(folderOf("Muster_Max")));
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Client folder kept"));
        QCOMPARE(klient->getClientList().size(), 2);
        QVERIFY(QFileInfo::exists(folderOf("Muster_Max/2024_01_01___10-00-00___QiVO_Text.html")));

        deleteClient(*klient, 2, prompts);
        QCOMPARE(klient->getClientList().size(), 1);
        QVERIFY(!QFileInfo::exists(folderOf("Muster_Max")));
    }
};

QIVO_TEST_MAIN(TestClientRename)
#include "tst_clientrename.moc"
