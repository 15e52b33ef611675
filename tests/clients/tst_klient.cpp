// The client window: installing and loading the register, adding, activating, sorting,
// filtering and deleting clients, on real SQLite files in the test's home.
#include "TestMain.h"

#include "ClientDbFixture.h"
#include "DialogAnswerer.h"
#include "FifoProbe.h"
#include "FixedClock.h"
#include "LegibilityCheck.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"

#include "app/StoredFileNotice.h"
#include "app/core/AppIdentity.h"
#include "clients/Klient.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/Camera.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/ClickableLabel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>
#include <numeric>

namespace {

using ClientDbFixture::scalar;

// Taken from the program's own path function, so a register the tests prepare lies exactly where
// the window will look for it.
QString dbFile()
{
    return clientDatabaseFilePath();
}

// Spelled out from the test home instead of asked from the program, so the folder checks below
// hold the program to this place.
QString clientsFolder()
{
    return TestHome::dataFolder() + QStringLiteral("/Clients");
}

// Builds the statement without running it. Both names and the stamp go through quoteSqlLiteral, so
// a name such as O'Brien keeps its apostrophe, and an empty lastUsed becomes SQL NULL, meaning
// never used, rather than an empty text.
QString insertRow(int number, const QString &vorname, const QString &nachname, const QString &lastUsed = QString())
{
    using ClientDatabaseMigration::quoteSqlLiteral;
    // The four-string form of arg() fills the places in one pass, so a percent sign inside a name
    // cannot be taken for a placeholder. That form takes strings, hence QString::number for the
    // number.
    return QStringLiteral("INSERT INTO \"Klienten\" (\"Nummer\", \"Vorname\", \"Nachname\", \"last_used\") "
                          "VALUES (%1, %2, %3, %4)")
        .arg(QString::number(number), quoteSqlLiteral(vorname), quoteSqlLiteral(nachname),
             lastUsed.isEmpty() ? QStringLiteral("NULL") : quoteSqlLiteral(lastUsed));
}

// A register in the current layout with the given rows.
void makeRegister(const QStringList &rows, bool uniqueIndex = true)
{
    // The index is created before the rows go in, so with uniqueIndex set a repeated number makes
    // the insert itself fail. Callers that want duplicates pass false.
    QStringList sql{ClientDbFixture::currentTableSql()};
    if (uniqueIndex)
        sql << ClientDbFixture::uniqueIndexSql();
    // One transaction around all rows spares SQLite a commit for each insert, which matters with
    // the 300 rows of the large register.
    sql << QStringLiteral("BEGIN") << rows << QStringLiteral("COMMIT");
    // QVERIFY returns from the function it stands in: a failure here marks the test as failed, but
    // the calling test carries on after the call.
    QVERIFY(ClientDbFixture::run(dbFile(), sql));
}

// 300 clients "V<n> N<n>" numbered 1 to 300, past the first block the model fetches. The
// anonymous scan client is row 290; row 299 repeats the number 12 (no unique index).
void makeLargeRegister()
{
    QStringList rows;
    // The numbers come out as 1 to 298 and 300, with 12 twice and 299 missing: 300 rows, the
    // highest number 300. On SQLite the SQL models fetch 255 rows at a time, so rows 290, 299 and
    // 300 all lie in the second block.
    for (int i = 1; i <= 300; ++i) {
        if (i == 290)
            rows << insertRow(290, QStringLiteral("Scan"), QStringLiteral("Anonym"));
        else if (i == 299)
            rows << insertRow(12, QStringLiteral("Zweite"), QStringLiteral("Zwoelf"));
        else
            rows << insertRow(i, QStringLiteral("V%1").arg(i), QStringLiteral("N%1").arg(i));
    }
    makeRegister(rows, false);
}

// Loads the register in one go. Messages of the load appear inside this call, so a test sets up
// its ScriptedPrompts first. The caller owns the window and has to let it go before cleanup()
// closes the connection.
std::unique_ptr<Klient> openWindow()
{
    auto klient = std::make_unique<Klient>();
    klient->resize(1174, 881);
    klient->show();
    klient->initClientTable();
    return klient;
}

QTableView *view(Klient &klient)
{
    return klient.findChild<QTableView *>(QStringLiteral("tableView"));
}

// "Nachname Vorname" of every row as the list shows it.
QStringList shownOrder(Klient &klient)
{
    // Columns follow the table: 0 Nummer, 2 Vorname, 3 Nachname, 7 Wohnort, 8 Bemerkung 1. The
    // rows are read from the view's model, so sort order and filter show in the result. Without a
    // model, as after a refused load, the list is empty.
    QStringList names;
    const QAbstractItemModel *model = view(klient)->model();
    for (int row = 0; model && row < model->rowCount(); ++row)
        names << model->index(row, 3).data().toString() + QLatin1Char(' ') + model->index(row, 2).data().toString();
    return names;
}

// The number of the view's current row, or -1.
int currentNumber(Klient &klient)
{
    // Qt keeps the current index apart from the selection: after clearSelection() the current
    // index can still be valid. A row therefore counts here when it is current and wholly
    // selected.
    const QModelIndex current = view(klient)->currentIndex();
    if (!current.isValid() || !view(klient)->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.sibling(current.row(), 0).data().toInt();
}

// Asks the database over the window's own connection, not the model, so it shows what was really
// stored. A window must have opened the register before. The condition is raw SQL; "1" counts
// every row.
int countRows(const QString &where)
{
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"Klienten\" WHERE ") + where).toInt();
}

// Answers the new-client dialog with the given names.
void answerNameDialog(DialogAnswerer &dialogs, const QString &vorname, const QString &nachname)
{
    // The answer is registered before the click that opens the dialog and runs later, so the names
    // are captured by value.
    dialogs.answer([vorname, nachname](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditVorname"))->setText(vorname);
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNachname"))->setText(nachname);
        DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Hinzufügen"));
    });
}

// click() runs the connected slots before it returns, including the dialogs they open. Answers and
// expected messages must therefore be in place before this call.
void click(Klient &klient, const char *button)
{
    klient.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row, with init() and cleanup()
// around each run.
class TestKlient : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test: the QSettings objects below are made without arguments and
    // so depend on the application's identity.
    void initTestCase()
    {
        registerApplicationIdentity();
    }

    void init()
    {
        // Every test and every data row starts from a fresh home, so no register, folder or
        // setting carries over from the one before.
        TestHome::reset();
        // Qt warns "No matching signal" when a slot named for automatic connection finds no widget
        // or signal to match. Such a slot would stay silently dead, so the warning fails the test.
        // Qt drops this setting after each test, which is why it is made here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("No matching signal")));
    }

    void cleanup()
    {
        // Every test destroys its windows before this runs; the connection goes with the home.
        ClientDbFixture::closeMain();
        // A test may have fixed the time; the next one starts with the real clock again.
        Clock::reset();
    }

    void firstStartInstallsTheDatabaseOnce()
    {
        {
            // The installation message comes up while openWindow() runs, so it has to be expected
            // before.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Installing database for clients.\n\nQiVO installed Default-version."));
            auto klient = openWindow();
            QCOMPARE(prompts.shown().first().title, QString());

            QVERIFY(QFileInfo::exists(dbFile()));
            // The new file holds personal data: no read or write bit may be set for the group or
            // for others. Masking with these four flags leaves the owner's rights out of the
            // comparison.
            const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup;
            QCOMPARE(QFile::permissions(dbFile()) & others, QFile::Permissions());
            QCOMPARE(QSqlDatabase::connectionNames().count(QStringLiteral("Klienten")), 1);
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
            QCOMPARE(scalar(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            // The template's sample client and the anonymous scan client, created with number 2.
            QCOMPARE(klient->getClientList().size(), 2);
            // The arguments are surname, then first name: the scan client has the surname "Anonym"
            // and the first name "Scan". Its folder is named the same way round, Anonym_Scan.
            QCOMPARE(klient->findClientByName(QStringLiteral("Anonym"), QStringLiteral("Scan")).nummer, 2);
            QVERIFY(QFileInfo::exists(clientsFolder() + QStringLiteral("/Anonym_Scan/Profil_Picture.png")));
            // Nothing is shown yet: the panel asks for a choice.
            QCOMPARE(klient->findChild<QLabel *>(QStringLiteral("label_clientInspectorData"))->text(),
                     QStringLiteral("Wähle links einen Klienten aus."));
            // Escape does not close the embedded window.
            QTest::keyClick(klient.get(), Qt::Key_Escape);
            QVERIFY(klient->isVisible());
        }
        // The next start finds the file and the scan client.
        ScriptedPrompts quiet;
        // No message is scripted for this start. Declared after the prompts, the window is
        // destroyed before them, so a message on closing would still meet them.
        auto again = openWindow();
        // Still two clients: the second start neither installs the template again nor adds another
        // scan client.
        QCOMPARE(again->getClientList().size(), 2);
        QCOMPARE(QSqlDatabase::connectionNames().count(QStringLiteral("Klienten")), 1);
    }

    // Each row gives a way to spoil the file and a word the message must contain. SQLite takes a
    // file of zero bytes for a valid, empty database, so that case passes the integrity check and
    // fails on the missing table.
    void aDatabaseThatFailsItsCheckLeavesTheListEmpty_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("not a database") << "garbage" << QStringLiteral("integrity");
        QTest::newRow("client table too narrow") << "narrow" << QStringLiteral("schema");
        QTest::newRow("zero bytes") << "empty" << QStringLiteral("schema");
        QTest::newRow("a damaged page") << "damaged" << QStringLiteral("integrity");
    }

    // The file is checked before anything writes to it: whatever it holds, it keeps every byte,
    // as the message says.
    void aDatabaseThatFailsItsCheckLeavesTheListEmpty()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        if (kind == QLatin1String("garbage")) {
            ClientDbFixture::writeFile(dbFile(), QByteArray(8192, 'x'));
        } else if (kind == QLatin1String("narrow")) {
            // Three columns, where the register needs the name, address, remark and last_used
            // columns as well. The file is a sound database, so the schema check has to catch it.
            QVERIFY(ClientDbFixture::run(dbFile(), {QStringLiteral("CREATE TABLE Klienten (Nummer, Anrede, Vorname)")}));
        } else if (kind == QLatin1String("empty")) {
            ClientDbFixture::writeFile(dbFile(), QByteArray());
        } else {
            makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer"))});
            QByteArray bytes = ClientDbFixture::readFile(dbFile());
            // With SQLite's default page size of 4096 the second page covers bytes 4096 to 8191.
            // Its first 8 bytes, the page header, stay, and 4104 to 8191 are overwritten. The
            // first page is untouched, so the file still opens as a database and the damage comes
            // out in the integrity check.
            for (int i = 4096 + 8; i < 8192; ++i)
                bytes[i] = char(0xA5);
            ClientDbFixture::writeFile(dbFile(), bytes);
        }
        const QByteArray content = ClientDbFixture::readFile(dbFile());
        // For the zero-byte case an empty content alone would not tell an empty file from an
        // absent one, so the file's existence is checked separately.
        QVERIFY(QFileInfo::exists(dbFile()));

        ScriptedPrompts prompts;
        // The expected text is the fixed part of the message including the path; the checks after
        // the load look at the reason and the closing hint.
        prompts.expectMessage(QStringLiteral("The client list was not loaded.\n\nThe database file was not changed or "
                                             "replaced:\n")
                              + QDir::toNativeSeparators(dbFile()));
        auto klient = openWindow();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Client database"));
        QVERIFY2(prompts.shown().first().text.contains(problem), qPrintable(prompts.shown().first().text));
        QVERIFY(prompts.shown().first().text.endsWith(
            QStringLiteral("Open Settings → Client database check and repair… when you want to review it or restore a "
                           "backup.")));
        // A refused load leaves no model, no rows, an empty client list and no sort choices, so
        // nothing in the window can work on the file.
        QVERIFY(!klient->clientModel());
        QVERIFY(!view(*klient)->model() || view(*klient)->model()->rowCount() == 0);
        QVERIFY(klient->getClientList().isEmpty());
        QCOMPARE(klient->findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"))->count(), 0);
        // The file keeps its content.
        klient.reset();
        // Window and connection are both gone before the file is read again, so a write made as
        // late as on closing would show up in the comparison.
        ClientDbFixture::closeMain();
        QCOMPARE(ClientDbFixture::readFile(dbFile()), content);
        QCOMPARE(QFileInfo(dbFile()).size(), qint64(content.size()));
    }

    // A register that another program holds locked is reported as in use at once; the file is
    // left alone and the list stays empty.
    void aRegisterInUseIsReportedAsSuch()
    {
        makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                      insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        // Read before the lock is taken, as the reference for the comparison at the end.
        const QByteArray content = ClientDbFixture::readFile(dbFile());
        {
            // A connection name of its own makes this a second, independent connection beside
            // "Klienten", which stands for the other program.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherProgram"));
            other.setDatabaseName(dbFile());
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // Outside WAL mode an exclusive transaction keeps other connections from reading as
            // well as writing, so the window already fails at its first look into the file.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            ScriptedPrompts prompts;
            // Closed without trying again.
            prompts.expectMessageClosed(QStringLiteral("Die Klientenliste wurde nicht geladen.\n\nDie Datenbank „%1“ "
                                                       "wird gerade von einem anderen Programm verwendet")
                                            .arg(QFileInfo(dbFile()).fileName()));
            auto klient = openWindow();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Datenbank in Verwendung"));
            QVERIFY(!klient->clientModel());
            // The failed start has to take its connection away again, or the next start would meet
            // a leftover one.
            QVERIFY(!QSqlDatabase::connectionNames().contains(QStringLiteral("Klienten")));
            // The lock ends before the connection closes; the later start depends on it.
            lock.exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        // The query and the QSqlDatabase object ended with the block above. Qt warns that a
        // connection is still in use when it is removed while such objects exist.
        QSqlDatabase::removeDatabase(QStringLiteral("otherProgram"));
        QCOMPARE(ClientDbFixture::readFile(dbFile()), content);

        // Once the other program let go, the next start loads the list.
        ScriptedPrompts quiet;
        auto again = openWindow();
        QCOMPARE(again->getClientList().size(), 2);
    }

    // A register of an older program keeps its numbers as text: a new client gets the next
    // number after the largest integer, never one that exists, and the message points to the
    // repair.
    void aNewClientNumberSkipsNumbersStoredAsText()
    {
        // "Nummer" is declared without a type, so SQLite stores each value as it is given: 1 and 2
        // as integers, '10' as text. SQLite ranks any text above any integer, so a plain MAX would
        // return '10'.
        QVERIFY(ClientDbFixture::run(
            dbFile(), {QStringLiteral("CREATE TABLE \"Klienten\" (\"Nummer\", \"Anrede\" TEXT, \"Vorname\" TEXT, "
                                      "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, "
                                      "\"Postleitzahl\" TEXT, \"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, "
                                      "\"Bemerkung 2\" TEXT, \"last_used\" TEXT)"),
                       ClientDbFixture::insertSql(QStringLiteral("1"), QStringLiteral("Eva"), QStringLiteral("Bauer")),
                       ClientDbFixture::insertSql(QStringLiteral("2"), QStringLiteral("Tom"), QStringLiteral("Adler")),
                       ClientDbFixture::insertSql(QStringLiteral("'10'"), QStringLiteral("Scan"), QStringLiteral("Anonym"))}));
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        // The scan client is found by its name although its number is text. Had the window added
        // another one, that client would have used up number 3.
        auto klient = openWindow();
        answerNameDialog(dialogs, QStringLiteral("Ida"), QStringLiteral("Zander"));
        // Comes after the client is added, because the register still holds a number stored as
        // text.
        prompts.expectMessage(QStringLiteral("Open Settings → Client database check and repair… to correct them."));
        click(*klient, "pushButton_addClient");
        // The largest integer is 2, so the new client gets 3; the text '10' is not counted. The
        // row count after it shows that 3 exists once in the database.
        QCOMPARE(klient->findClientByName(QStringLiteral("Zander"), QStringLiteral("Ida")).nummer, 3);
        QCOMPARE(countRows(QStringLiteral("\"Nummer\" = 3")), 1);
    }

    void aLargeRegisterIsWalkedWhole()
    {
        makeLargeRegister();
        ScriptedPrompts prompts;
        DialogAnswerer dialogs;
        auto klient = openWindow();
        // The model must report all 300 rows at once. Had the window stopped at the first block,
        // the rows from 256 on would be missing from every look-up that follows.
        QCOMPARE(klient->clientModel()->rowCount(), 300);
        // The scan client at row 290 was found: none was added.
        QCOMPARE(countRows(QStringLiteral("\"Vorname\" = 'Scan'")), 1);

        // A name that exists past the first block, in other letter case.
        answerNameDialog(dialogs, QStringLiteral("v280"), QStringLiteral("N280"));
        prompts.expectMessage(QStringLiteral("Es gibt bereits einen Klienten mit diesen Vor- und Nachnamen.\n"
                                             "Bitte wählen Sie eine eindeutige Namenskombination."));
        click(*klient, "pushButton_addClient");
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Klient existiert bereits"));
        // The refused client left no row behind.
        QCOMPARE(countRows(QStringLiteral("1")), 300);

        // A new client gets the number after the highest.
        QSignalSpy listChanged(klient.get(), &Klient::clientsListChanged);
        // Two signals are watched apart: clientsListChanged for a change to the list,
        // klientAktuellUpdated for a client becoming the active one.
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);
        answerNameDialog(dialogs, QStringLiteral("Anna"), QStringLiteral("Neumann"));
        prompts.expectMessage(QStringLiteral("Klient hinzugefügt"));
        click(*klient, "pushButton_addClient");
        // The highest number is 300, so Anna gets 301. The gap at 299 is not filled.
        QCOMPARE(countRows(QStringLiteral("\"Nummer\" = 301 AND \"Vorname\" = 'Anna' AND \"Nachname\" = 'Neumann'")), 1);
        QCOMPARE(listChanged.count(), 1);
        // The new client is selected in the list and shown as current, and its folder exists,
        // before anyone activates it.
        QCOMPARE(currentNumber(*klient), 301);
        QCOMPARE(klient->currentClient().nummer, 301);
        QVERIFY(QFileInfo(clientsFolder() + QStringLiteral("/Neumann_Anna")).isDir());
        QCOMPARE(activated.count(), 0);  // added, not activated

        // Look-up by a number past the first block.
        klient->useClientByNumber(300);
        QCOMPARE(activated.count(), 1);
        // takeFirst() empties the spy again, so the checks after it count from zero.
        const auto used = activated.takeFirst().first().value<KlientStruct>();
        QCOMPARE(used.nummer, 300);
        QCOMPARE(used.nachname, QStringLiteral("N300"));
        QCOMPARE(used.vorname, QStringLiteral("V300"));
        // No picture was stored for client 300, yet the struct sent with the signal carries one
        // that is not null.
        QVERIFY(!used.profilbild.isNull());
        QCOMPARE(klient->activeClient().nummer, 300);
        // The order is surname, first name. "V280" is a first name, so nobody matches and the spy
        // stays empty.
        klient->useClientByName(QStringLiteral("V280"), QStringLiteral("N280"));  // swapped: nobody
        QCOMPARE(activated.count(), 0);
        klient->useClientByName(QStringLiteral("N280"), QStringLiteral("V280"));
        QCOMPARE(activated.takeFirst().first().value<KlientStruct>().nummer, 280);

        // The number 12 is present twice (the second time past the first block).
        QTest::ignoreMessage(QtCriticalMsg, "Duplicate client number reached client lookup: 12");
        // An ambiguous number activates nobody rather than the first match. ignoreMessage() covers
        // a single message and fails the test when it does not come, so each look-up below has an
        // announcement of its own.
        klient->useClientByNumber(12);
        QCOMPARE(activated.count(), 0);
        QTest::ignoreMessage(QtCriticalMsg, "Duplicate client number reached client lookup: 12");
        // A look-up that finds no single client returns a struct with the number 0.
        QCOMPARE(klient->findClientByNumber(12).nummer, 0);
        // Cleared beforehand, so the empty selection checked below is the result of the refused
        // look-up and not mixed with an earlier choice.
        view(*klient)->clearSelection();
        QTest::ignoreMessage(QtCriticalMsg, "Duplicate client number reached runtime lookup: 12");
        klient->selectClientRowByNumber(12);
        QVERIFY(view(*klient)->selectionModel()->selectedRows().isEmpty());

        // A restart does not create the scan client again.
        klient.reset();
        auto again = openWindow();
        QCOMPARE(countRows(QStringLiteral("\"Vorname\" = 'Scan'")), 1);
        // The 300 prepared rows and Anna Neumann.
        QCOMPARE(again->getClientList().size(), 301);
    }

    void activationStampsSortsAndKeepsTheClientSelected()
    {
        // Kept in UTC, so toString(Qt::ISODate) writes stamps ending in Z, the form the register
        // uses.
        const QDateTime now(QDate(2025, 1, 14), QTime(9, 30, 5), Qt::UTC);
        // Tom was used at 09:29:05, Eva a day earlier, and the other three have no stamp.
        makeRegister({insertRow(1, QStringLiteral("Tom"), QStringLiteral("Adler"), now.addSecs(-60).toString(Qt::ISODate)),
                      insertRow(2, QStringLiteral("Eva"), QStringLiteral("Bauer"), now.addDays(-1).toString(Qt::ISODate)),
                      insertRow(3, QStringLiteral("Ida"), QStringLiteral("Zander")),
                      insertRow(4, QStringLiteral("Udo"), QStringLiteral("Abel")),
                      insertRow(5, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        // The clock is given local time while the stored stamp is expected in UTC. A stamp written
        // without conversion would differ wherever the local zone is not UTC.
        FixedClock clock(now.toLocalTime());
        ScriptedPrompts prompts;
        auto klient = openWindow();
        // No mode is stored, so the order is by last use: newest first, then the clients without a
        // stamp by surname, Abel, Anonym, Zander.
        QCOMPARE(shownOrder(*klient), (QStringList{"Adler Tom", "Bauer Eva", "Abel Udo", "Anonym Scan", "Zander Ida"}));

        // Client 3 stands in the last row, so activating it has to move it through the whole list.
        klient->selectClientRowByNumber(3);
        QCOMPARE(klient->currentClient().nachname, QStringLiteral("Zander"));
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);
        click(*klient, "pushButton_useThisClient");

        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().value<KlientStruct>().nummer, 3);
        QCOMPARE(klient->activeClient().nummer, 3);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT last_used FROM Klienten WHERE Nummer = 3")).toString(),
                 QStringLiteral("2025-01-14T09:30:05Z"));
        // The new stamp 09:30:05 is later than Tom's 09:29:05, so the list was sorted again after
        // the stamp was written and Ida comes first.
        QCOMPARE(shownOrder(*klient).first(), QStringLiteral("Zander Ida"));
        // Sorting again rearranges the rows under the selection. It has to follow the client to
        // the new row, with exactly one row selected.
        QCOMPARE(currentNumber(*klient), 3);
        QCOMPARE(view(*klient)->selectionModel()->selectedRows().size(), 1);

        // Without a chosen row nothing is activated, and the practitioner is told why.
        view(*klient)->clearSelection();
        // clearSelection() leaves the current index where it was, so that is taken away too;
        // otherwise the button could still find a current row.
        view(*klient)->setCurrentIndex(QModelIndex());
        prompts.expectMessage(QStringLiteral("Bitte zuerst einen Klienten in der Liste auswählen."));
        click(*klient, "pushButton_useThisClient");
        QCOMPARE(activated.count(), 1);
        // Nothing is left pending, so the expected message really came up.
        QCOMPARE(prompts.pending(), 0);
    }

    // Enter on a row of the list does what a double click does: its field is edited in place,
    // and stored once Enter ends the edit.
    void enterEditsTheFieldAsADoubleClickDoes()
    {
        makeRegister({insertRow(1, QStringLiteral("Tom"), QStringLiteral("Adler")),
                      insertRow(2, QStringLiteral("Eva"), QStringLiteral("Bauer"))});
        ScriptedPrompts prompts;
        auto klient = openWindow();
        klient->show();
        // Keyboard focus belongs to the active window. Before that, focusWidget() could return
        // null and the editor would not be found.
        QVERIFY(QTest::qWaitForWindowActive(klient.get()));
        klient->selectClientRowByNumber(2);
        QTableView *list = view(*klient);
        const QModelIndex row = list->currentIndex();
        list->setCurrentIndex(row.siblingAtColumn(8));  // Bemerkung 1
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Return);
        // The editor opened by the view takes the focus. The ancestor check makes sure it is the
        // list's own editor and not another field, such as the search field.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(editor && list->isAncestorOf(editor), "Enter opens no editor");
        QTest::keyClicks(editor, QStringLiteral("Allergie"));
        QTest::keyClick(editor, Qt::Key_Return);
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"));
        // The end of the edit may be handled in a later turn of the event loop, so the database is
        // asked again until the text arrives or the time runs out.
        QTRY_COMPARE(scalar(db, QStringLiteral("SELECT \"Bemerkung 1\" FROM Klienten WHERE Nummer = 2")).toString(),
                     QStringLiteral("Allergie"));
    }

    // Values outside 0 to 3 go to the nearer end: 7 becomes 3 and -2 becomes 0. Text that is no
    // number counts as 0, the same as nothing stored.
    void storedSortModeStartsTheList_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("mode");
        QTest::newRow("none stored") << QVariant() << 0;
        QTest::newRow("alphabetical") << QVariant(1) << 1;
        QTest::newRow("above the range") << QVariant(7) << 3;
        QTest::newRow("below the range") << QVariant(-2) << 0;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0;
    }

    void storedSortModeStartsTheList()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, mode);
        // The numbers 1, 2, 10 and 11 tell numeric order from text order: as text, 10 and 11 would
        // come before 2 and put Adler and Anonym ahead of Bauer. Eva alone has a stamp, so she
        // leads the order by last use.
        makeRegister({insertRow(2, QStringLiteral("Eva"), QStringLiteral("Bauer"), QStringLiteral("2024-01-01T10:00:00Z")),
                      insertRow(10, QStringLiteral("Tom"), QStringLiteral("Adler")),
                      insertRow(1, QStringLiteral("Ida"), QStringLiteral("Zander")),
                      insertRow(11, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        // An invalid QVariant stands for "none stored": the key is then left out altogether
        // instead of being written empty.
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("clientSortMode"), stored);
        ScriptedPrompts prompts;
        auto klient = openWindow();
        QCOMPARE(klient->clientSortMode(), mode);
        auto *box = klient->findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"));
        QCOMPARE(box->count(), 4);
        // The mode is kept as data of the entry, so it is read from currentData() and not from the
        // position in the box.
        QCOMPARE(box->currentData().toInt(), mode);
        // Mode 2 has no entry because no data row leads to it; value() would return an empty list
        // for it and the comparison would fail.
        const QMap<int, QStringList> orders{
            {0, {"Bauer Eva", "Adler Tom", "Anonym Scan", "Zander Ida"}},
            {1, {"Adler Tom", "Anonym Scan", "Bauer Eva", "Zander Ida"}},
            {3, {"Zander Ida", "Bauer Eva", "Adler Tom", "Anonym Scan"}},
        };
        QCOMPARE(shownOrder(*klient), orders.value(mode));
    }

    // The main window reads the register a part in each turn of the event loop: the rows, their
    // order, the columns' widths, the sort choice and the shown client come out as read at once.
    void aRegisterReadInPartsComesOutAsReadAtOnce_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("last used") << 0;
        QTest::newRow("alphabetical") << 1;
        QTest::newRow("by number") << 3;
    }
    void aRegisterReadInPartsComesOutAsReadAtOnce()
    {
        QFETCH(int, mode);
        // Past the rows the column widths are read from; names of every length, and the later
        // numbers used more recently.
        QStringList rows;
        // Rows go in with numbers from 260 down to 1. The surname starts with 1 to 23 letters m: i
        // = 1 gives 8 of them, i = 23 gives one. Every third row has no stamp; the others share
        // eight months, i = 1 giving 2024-02-10, so many rows tie and the order among equals is
        // compared too.
        for (int i = 1; i <= 260; ++i) {
            const QString surname = QString(1 + (i * 7) % 23, QLatin1Char('m')) + QString::number(i);
            const QString lastUsed =
                i % 3 ? QStringLiteral("2024-%1-10T10:00:00Z").arg(1 + i % 12, 2, 10, QLatin1Char('0')) : QString();
            rows << insertRow(261 - i, QStringLiteral("Vorname%1").arg(i), surname, lastUsed);
        }
        makeRegister(rows);
        QSettings().setValue(QStringLiteral("clientSortMode"), mode);
        ScriptedPrompts prompts;
        // What a user can see of the loaded list, gathered in one value so both ways of loading
        // are read in the same manner.
        struct Shown
        {
            QStringList order;
            QList<int> widths;
            int sortChoice = -1;
            int shownNumber = -1;
        };
        // Used for both windows, so neither is read at an earlier stage than the other.
        const auto shown = [](Klient &klient) {
            // The columns are fitted again in the turn after the rows came.
            QCoreApplication::processEvents();
            Shown result;
            result.order = shownOrder(klient);
            const QHeaderView *header = view(klient)->horizontalHeader();
            for (int column = 0; column < header->count(); ++column)
                result.widths << header->sectionSize(column);
            result.sortChoice = klient.findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"))->currentData().toInt();
            result.shownNumber = klient.currentClient().nummer;
            return result;
        };
        Shown atOnce;
        {
            // The first window is gone before the second one is built, so the two do not work on
            // the register at the same time.
            auto klient = openWindow();
            atOnce = shown(*klient);
        }
        // The 260 prepared rows and the scan client, which the first window adds because the
        // register has none. The second window then finds it there.
        QCOMPARE(atOnce.order.size(), 261);
        // The same size and order of steps as in openWindow(), apart from the load itself: the
        // column widths depend on the window's width.
        auto klient = std::make_unique<Klient>();
        klient->resize(1174, 881);
        klient->show();
        // Counts the calls. The one that returns true ends the loop without being added, so the
        // count starts at 1.
        int parts = 1;
        while (!klient->initClientTablePart()) {
            // Gives the event loop a turn between two parts, so painting and delayed work happen
            // on a half-read list as they would in the running program.
            QCoreApplication::processEvents();
            ++parts;
        }
        // At least three calls were needed. With fewer, the test would hardly exercise the pauses
        // between parts.
        QVERIFY(parts > 2);
        const Shown inParts = shown(*klient);
        QCOMPARE(inParts.order, atOnce.order);
        // The same to a pixel: the header hands a pixel left over from sharing the room to one
        // column or its neighbour by the order the columns were resized in.
        QCOMPARE(inParts.widths.size(), atOnce.widths.size());
        for (qsizetype column = 0; column < atOnce.widths.size(); ++column)
            QVERIFY2(qAbs(inParts.widths.at(column) - atOnce.widths.at(column)) <= 1,
                     qPrintable(QStringLiteral("column %1: %2 against %3")
                                    .arg(column)
                                    .arg(inParts.widths.at(column))
                                    .arg(atOnce.widths.at(column))));
        // Single columns may differ by a pixel, but the sums must be equal: a pixel may move to a
        // neighbour, not get lost.
        QCOMPARE(std::accumulate(inParts.widths.cbegin(), inParts.widths.cend(), 0),
                 std::accumulate(atOnce.widths.cbegin(), atOnce.widths.cend(), 0));
        QCOMPARE(inParts.sortChoice, mode);
        QCOMPARE(inParts.shownNumber, atOnce.shownNumber);
        // Done: a further call changes nothing.
        QVERIFY(klient->initClientTablePart());
        QCOMPARE(shownOrder(*klient), atOnce.order);
    }

    void aChosenSortModeIsKeptWithTheSelection()
    {
        makeRegister({insertRow(2, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                      insertRow(10, QStringLiteral("Tom"), QStringLiteral("Adler")),
                      insertRow(1, QStringLiteral("Ida"), QStringLiteral("Zander")),
                      insertRow(11, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        ScriptedPrompts prompts;
        {
            auto klient = openWindow();
            klient->selectClientRowByNumber(10);
            auto *box = klient->findChild<QComboBox *>(QStringLiteral("comboBox_clientSort"));
            // The entry is looked up by its visible text, and choosing it sorts the list at once,
            // without a button.
            box->setCurrentIndex(box->findText(QStringLiteral("Nach Nummer")));
            QCOMPARE(shownOrder(*klient), (QStringList{"Zander Ida", "Bauer Eva", "Adler Tom", "Anonym Scan"}));
            // The selection stays with client 10, which the new order moves to the third row.
            QCOMPARE(currentNumber(*klient), 10);
            QVERIFY(view(*klient)->visualRect(view(*klient)->currentIndex()).isValid());
        }
        // The mode is in the native settings store of the test's home and survives a restart.
        QCOMPARE(QSettings().value(QStringLiteral("clientSortMode")).toInt(), 3);
        // Makes sure the tests write to the test's home and not to the settings of whoever runs
        // them.
        QVERIFY(QSettings().fileName().startsWith(TestHome::root()));
        // The second window opens the register on a new connection, as after a real restart.
        ClientDbFixture::closeMain();
        auto again = openWindow();
        QCOMPARE(again->clientSortMode(), 3);
        QCOMPARE(shownOrder(*again).first(), QStringLiteral("Zander Ida"));
    }

    // The sort choice draws the arrow of its drop-down button and shows its whole choice.
    void theSortChoiceShowsItsArrow()
    {
        makeRegister({insertRow(2, QStringLiteral("Eva"), QStringLiteral("Bauer"))});
        ScriptedPrompts prompts;
        auto klient = openWindow();
        // The check looks at what is drawn, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(klient.get()));
        QStringList failures;
        // The check covers the whole window; findings about other widgets are left out here, so
        // this test speaks for the sort choice alone.
        for (const LegibilityCheck::Failure &failure : LegibilityCheck::check(QStringLiteral("Klient"), klient.get()))
            if (failure.objectName == QLatin1String("comboBox_clientSort"))
                failures << failure.toString();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("style");
        // An apostrophe put unescaped into the filter's SQL would end the text early and break the
        // condition.
        QTest::newRow("quote") << "O'Brien" << QStringList{"O'Brien Pat"} << "background-color: #D0F0C0;";
        // No client has a percent sign in the name. The two hits come from SQL's LIKE, where %
        // stands for any text, so "50%" finds every name containing 50.
        QTest::newRow("percent is a wildcard") << "50%" << QStringList{"Haus50 Eva", "Zu50x Ida"}
                                               << "background-color: #D0F0C0;";
        QTest::newRow("no hit") << "xyz" << QStringList{} << "background-color: #ff9caa;";
        QTest::newRow("empty") << "" << QStringList{"Anonym Scan", "Haus50 Eva", "O'Brien Pat", "Zu50x Ida"}
                               << "background: rgb(245, 245, 245);";
    }

    void filter()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        QFETCH(QString, style);
        makeRegister({insertRow(1, QStringLiteral("Pat"), QStringLiteral("O'Brien")),
                      insertRow(2, QStringLiteral("Eva"), QStringLiteral("Haus50")),
                      insertRow(3, QStringLiteral("Ida"), QStringLiteral("Zu50x")),
                      insertRow(4, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        // Sorted by surname, so the expected rows have a fixed order.
        QSettings().setValue(QStringLiteral("clientSortMode"), 1);
        ScriptedPrompts prompts;
        auto klient = openWindow();
        QSignalSpy listChanged(klient.get(), &Klient::clientsListChanged);
        auto *field = klient->findChild<QLineEdit *>(QStringLiteral("lineEdit_searchClientTable"));
        // QLineEdit sends no change when the text stays the same. In the row with the empty search
        // the field would never react, so another text goes in first and the search is a real
        // change for every row.
        field->setText(QStringLiteral("zz"));
        field->setText(search);
        QCOMPARE(shownOrder(*klient), shown);
        // getClientList() follows the filter: it returns the rows shown, not the whole register.
        QCOMPARE(klient->getClientList().size(), shown.size());
        QCOMPARE(field->styleSheet(), style);
        // Filtering changes the view and not the register, so listeners to the list are not told.
        QCOMPARE(listChanged.count(), 0);

        // Clearing the field brings back all four clients, again without a signal.
        click(*klient, "pushButton_clearSearchClientTable");
        QCOMPARE(field->text(), QString());
        QCOMPARE(klient->getClientList().size(), 4);
        QCOMPARE(listChanged.count(), 0);
    }

    // The profile picture, the form's placeholder before a choice and the client's picture after
    // it, stays whole inside its label at every window size: scaled into the label, filling it
    // in one direction.
    void theProfilePictureFitsItsLabel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(900, 520);
        QTest::newRow("main window default") << QSize(1034, 743);
        QTest::newRow("full screen") << QSize(1800, 1040);
    }

    void theProfilePictureFitsItsLabel()
    {
        QFETCH(QSize, size);
        makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer"))});
        ScriptedPrompts prompts;
        auto klient = openWindow();
        auto *label = klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"));
        // The picture fits when it is no larger than the label's inner area and reaches it in
        // width or height, give or take a pixel of rounding. A 4:3 picture in a 200 by 200 area
        // would be 200 by 150.
        const auto fits = [label] {
            const QSize room = label->contentsRect().size();
            const QSize shown = label->pixmap().size();
            return !label->pixmap().isNull() && shown.width() <= room.width() && shown.height() <= room.height()
                   && (shown.width() >= room.width() - 1 || shown.height() >= room.height() - 1);
        };
        // Text for the failure message, read when the check gives up, so it shows the last sizes.
        const auto state = [label] {
            return QStringLiteral("picture %1x%2 in %3x%4")
                .arg(label->pixmap().width())
                .arg(label->pixmap().height())
                .arg(label->contentsRect().width())
                .arg(label->contentsRect().height());
        };
        klient->resize(size);
        // The picture may be scaled some time after the resize, so the check is repeated for up to
        // 60 seconds.
        QTRY_VERIFY2_WITH_TIMEOUT(fits(), qPrintable(state()), 60000);
        klient->selectClientRowByNumber(1);
        // Wider by 10 and lower by 40: the two directions change against each other, so a picture
        // that was merely kept or scaled by width would stick out at the bottom.
        klient->resize(size.width() + 10, size.height() - 40);
        QTRY_VERIFY2_WITH_TIMEOUT(fits(), qPrintable(state()), 60000);
        klient->resize(size);
        QTRY_VERIFY2_WITH_TIMEOUT(fits(), qPrintable(state()), 60000);
    }

    void theInformationPanelFollowsTheSelection()
    {
        makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                      insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        ScriptedPrompts prompts;
        auto klient = openWindow();
        klient->selectClientRowByNumber(1);
        const QString text = klient->findChild<QLabel *>(QStringLiteral("label_clientInspectorData"))->text();
        QVERIFY2(text.startsWith(QStringLiteral("<b>Bauer</b>, <b>Eva</b><br><br>Letzter Scan: Keine Analyse-Dateien "
                                                "gefunden<br><br>")),
                 qPrintable(text));
        // The text carries tags for bold type and line breaks, which a plain-text label would show
        // as characters.
        QCOMPARE(klient->findChild<QLabel *>(QStringLiteral("label_clientInspectorData"))->textFormat(), Qt::RichText);
        QVERIFY(!klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"))->pixmap().isNull());

        // Editing a cell shows the change and tells the main window, but activates nobody.
        QSignalSpy listChanged(klient.get(), &Klient::clientsListChanged);
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);
        QAbstractItemModel *model = view(*klient)->model();
        // Column 7 is Wohnort. The edit goes through the view's model, as an edit in the list
        // does, and the count at the end shows that it reached the database without a separate
        // save.
        QVERIFY(model->setData(model->index(view(*klient)->currentIndex().row(), 7), QStringLiteral("Ort")));
        QCOMPARE(klient->currentClient().wohnort, QStringLiteral("Ort"));
        // At least one signal is asked for, since an edit may announce itself more than once.
        QVERIFY(listChanged.count() >= 1);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(countRows(QStringLiteral("\"Wohnort\" = 'Ort'")), 1);
    }

    void aCameraPictureBecomesTheProfilePicture()
    {
        makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                      insertRow(2, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        ScriptedPrompts prompts;
        auto klient = openWindow();
        klient->selectClientRowByNumber(1);
        QSignalSpy changed(klient.get(), &Klient::klientProfilbildChanged);
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::red);

        // The second argument says what the picture was taken for. Any purpose other than
        // "klientPicture" must leave the client alone.
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("somethingElse"));
        QCOMPARE(changed.count(), 0);
        klient->getFinishedFotoFromCamera(photo, QStringLiteral("klientPicture"));
        QCOMPARE(changed.count(), 1);
        const auto withPicture = changed.first().first().value<KlientStruct>();
        QCOMPARE(withPicture.nummer, 1);
        // The signal, the current client and the file on disk all have to carry the new picture.
        QCOMPARE(withPicture.profilbild.size(), QSize(40, 30));
        QCOMPARE(klient->currentClient().profilbild.size(), QSize(40, 30));
        const QImage stored(clientsFolder() + QStringLiteral("/Bauer_Eva/Profil_Picture.png"));
        QCOMPARE(stored.size(), QSize(40, 30));
        // PNG stores pixels without loss, so the colour can be compared exactly.
        QCOMPARE(stored.pixelColor(5, 5), QColor(Qt::red));
    }

    void deletingRemovesRowsAndFoldersOnlyInsideTheClientsFolder()
    {
        // Client 5's folder name would be "Evil_x/../..". Seen from the clients folder, the first
        // .. leads back to it and the second to the data folder above, so a delete that followed
        // this path would take everything stored there.
        makeRegister({insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                      insertRow(2, QStringLiteral("Tom"), QStringLiteral("Adler")),
                      insertRow(3, QStringLiteral("Ida"), QStringLiteral("Zander")),
                      insertRow(4, QStringLiteral("Udo"), QStringLiteral("Abel")),
                      insertRow(5, QStringLiteral("x/../.."), QStringLiteral("Evil")),
                      insertRow(6, QStringLiteral("Client"), QStringLiteral("Link")),
                      insertRow(7, QStringLiteral("Scan"), QStringLiteral("Anonym"))});
        for (const char *folder : {"Bauer_Eva", "Adler_Tom", "Zander_Ida", "Abel_Udo"})
            ClientDbFixture::writeFile(clientsFolder() + "/" + folder + "/2024_01_01___10-00-00___QiVO_Text.html", "x");
        // What "Evil_x/../.." would reach, and a client folder that links outside.
        const QString sentinel = TestHome::dataFolder() + QStringLiteral("/Sessions/keep.txt");
        ClientDbFixture::writeFile(sentinel, "keep");
        const QString outside = TestHome::root() + QStringLiteral("/outside");
        ClientDbFixture::writeFile(outside + QStringLiteral("/keep.txt"), "keep");
        QVERIFY(QFile::link(outside, clientsFolder() + QStringLiteral("/Link_Client")));

        // Sorted by number, row n holds client n + 1, which the row numbers below rely on.
        QSettings().setValue(QStringLiteral("clientSortMode"), 3);
        ScriptedPrompts prompts;
        auto klient = openWindow();
        QTableView *table = view(*klient);

        // An in-place edit that would move the folder out of the clients folder is refused.
        prompts.expectMessage(QStringLiteral("die im Ordnernamen nicht erlaubt sind"));
        // The model refuses the edit by returning false, and the database still has the old first
        // name.
        QVERIFY(!table->model()->setData(table->model()->index(0, 2), QStringLiteral("../../x")));
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Ungültige Zeichen"));
        QCOMPARE(countRows(QStringLiteral("\"Vorname\" = 'Eva'")), 1);

        // Rows 1, 3 and 4 (numbers 2, 4, 5) and the linked client (6) in one go.
        QItemSelectionModel *selection = table->selectionModel();
        // Select without Clear adds to the rows chosen so far, and Rows widens the one cell to its
        // whole row.
        for (int row : {1, 3, 4, 5})
            selection->select(table->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        prompts.expectMessage(QStringLiteral("Really delete this client?"), QMessageBox::Ok);
        QSignalSpy activated(klient.get(), &Klient::klientAktuellUpdated);
        click(*klient, "pushButton_deleteClient");
        QCOMPARE(prompts.shown().last().text, QStringLiteral("Really delete this client?\nThis is not reversable. "));

        // Numbers 1, 3 and 7 remain. Clients 5 and 6 lose their rows too, although their folders
        // need special handling.
        QCOMPARE(shownOrder(*klient), (QStringList{"Bauer Eva", "Zander Ida", "Anonym Scan"}));
        QCOMPARE(countRows(QStringLiteral("1")), 3);
        QVERIFY(!QFileInfo::exists(clientsFolder() + QStringLiteral("/Adler_Tom")));
        QVERIFY(!QFileInfo::exists(clientsFolder() + QStringLiteral("/Abel_Udo")));
        QVERIFY(QFileInfo::exists(clientsFolder() + QStringLiteral("/Bauer_Eva/2024_01_01___10-00-00___QiVO_Text.html")));
        QVERIFY(QFileInfo::exists(clientsFolder() + QStringLiteral("/Zander_Ida/2024_01_01___10-00-00___QiVO_Text.html")));
        // The data folder that client 5's name leads to is still complete, the register included.
        QVERIFY(QFileInfo::exists(sentinel));
        QVERIFY(QFileInfo::exists(dbFile()));
        // exists() would follow the link and report on its target, so the link itself is asked
        // for. The link is gone, while the file it led to is still there.
        QVERIFY(!QFileInfo(clientsFolder() + QStringLiteral("/Link_Client")).isSymLink());
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
        QCOMPARE(activated.count(), 0);

        // Cancel deletes nothing.
        table->selectRow(0);
        // Cancel is tried with a row selected; without one, the unchanged count would prove
        // nothing.
        prompts.expectMessage(QStringLiteral("Really delete this client?"), QMessageBox::Cancel);
        click(*klient, "pushButton_deleteClient");
        QCOMPARE(countRows(QStringLiteral("1")), 3);
    }

    void theMainWindowShowsTheActiveClient()
    {
        ScriptedPrompts prompts;
        // The main window applies the German translation before it builds the client window.
        prompts.expectMessage(QStringLiteral("Die Klientendatenbank wurde eingerichtet."));
        {
            // The main window lives in its own block, so it is destroyed while the prompts still
            // exist.
            Camera camera;
            // The main window builds its parts over several turns of the event loop; the client
            // window can be used once that is done.
            QVERIFY(waitForConstruction(&camera));
            Klient *klient = camera.klientWindow();
            QVERIFY(klient);
            QCOMPARE(klient->parentWidget(), camera.form()->widget_container_klienten);
            // The client window is embedded as a plain child, filling its container through a
            // layout without margins or spacing.
            QVERIFY(!klient->isWindow());
            auto *layout = qobject_cast<QVBoxLayout *>(camera.form()->widget_container_klienten->layout());
            QVERIFY(layout);
            QCOMPARE(layout->contentsMargins(), QMargins());
            QCOMPARE(layout->spacing(), 0);
            QCOMPARE(layout->indexOf(klient), 0);
            QCOMPARE(klient->getClientList().size(), 2);  // the sample client and the scan client

            prompts.expectMessageChoosing(QStringLiteral("Max Mustermann wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
            // Number 1 is the sample client of the installed template. Activating it has to reach
            // the main window's current client and its sidebar.
            klient->useClientByNumber(1);
            QCOMPARE(camera.currentKlient().nummer, 1);
            QCOMPARE(camera.form()->label_textKlientSideBarLeft->text(),
                     QStringLiteral("Mustermann,\nMax\n17.08.1969\n12345\nMusterstadt"));
            QVERIFY(!camera.form()->label_bildKlientSidebarLeft->picture().isNull());
        }
    }

    // A FIFO in place of the client's stored picture is never opened, wherever the picture is
    // read: choosing the client in the client window and making it the current client, the
    // main window's sidebar and analysis picture, the sending window. The placeholder stands in.
    void aFifoAsTheProfilePictureIsNeverOpened()
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Klientendatenbank wurde eingerichtet."));
        Camera camera;
        QVERIFY(waitForConstruction(&camera));
        Klient *klient = camera.klientWindow();
        // Returns the folder's path, or an empty text when it could not be made; the FIFO needs
        // the folder to exist.
        const QString folder = ClientFolders::createClientFolder(QStringLiteral("Mustermann"), QStringLiteral("Max"));
        QVERIFY(!folder.isEmpty());
        // The name has to be free before the FIFO can take it. There may be no picture yet, so the
        // result is not checked.
        QFile::remove(folder + QStringLiteral("/Profil_Picture.png"));
        // Opening a FIFO for reading normally waits until someone writes to it, so one careless
        // read of the picture would freeze the program.
        FifoProbe probe(folder + QStringLiteral("/Profil_Picture.png"));
        QVERIFY(probe.isValid());

        // The placeholder shows, and the picture that is there but not read is named once.
        StoredFileNotice::forget();
        const QString refusal = QStringLiteral("„Profil_Picture.png“ wird nicht gelesen: sie ist keine gewöhnliche Datei");
        prompts.expectMessage(refusal);
        klient->selectClientRowByNumber(1);
        QVERIFY(!klient->findChild<QLabel *>(QStringLiteral("label_fotoClient"))->pixmap().isNull());
        prompts.expectMessageChoosing(QStringLiteral("Max Mustermann wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
        klient->useClientByNumber(1);
        QCOMPARE(camera.currentKlient().nummer, 1);
        QVERIFY(!camera.form()->label_bildKlientSidebarLeft->picture().isNull());
        QVERIFY(!klient->loadProfilePicture(QStringLiteral("Mustermann"), QStringLiteral("Max")).isNull());
        QVERIFY(!camera.loadClientPictureFromDisc(QStringLiteral("Mustermann"), QStringLiteral("Max")).isNull());
        // The loaders for display return the placeholder, but here the result must be null: a
        // placeholder must not end up as the picture for an analysis.
        QVERIFY(camera.loadCurrentClientPixmap().isNull());
        QVERIFY(!camera.sendenWidget()->loadClientPictureFromDisc(QStringLiteral("Mustermann"), QStringLiteral("Max"))
                     .isNull());
        // Named once: the analysis button takes nothing and does not name it again.
        camera.form()->pushButton_useClientPictureForAnalysis->click();
        QVERIFY(!camera.isAnalysisPictureChosen());
        // Counts over the whole test: the choice of the client named the file, and all later reads
        // stayed silent.
        QCOMPARE(prompts.shownTexts().filter(QStringLiteral("Profil_Picture.png")).size(), 1);
        // Checked last, so it covers every read above.
        QVERIFY(!probe.wasOpened());
    }

    // A client renamed in the table keeps the filing-area draft the main window holds for it.
    void theMainWindowsDraftFollowsARename()
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die Klientendatenbank wurde eingerichtet."));  // the main window starts in German
        Camera camera;
        QVERIFY(waitForConstruction(&camera));
        Klient *klient = camera.klientWindow();
        DatenbankForm kept;
        kept.text = QStringLiteral("Arnika");
        // The draft's key is made of number, surname and first name, so a rename has to move the
        // draft to a new key.
        camera.ablage().ablageListsByDraftKey.insert(QStringLiteral("1_Mustermann_Max"), {kept});

        QTableView *table = view(*klient);
        QModelIndex vorname;
        // The client is found by number, since its row depends on the sort mode.
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toInt() == 1)
                vorname = table->model()->index(row, 2);
        }
        // If the client was not found, the index is invalid and setData() returns false, so the
        // test stops here.
        QVERIFY(table->model()->setData(vorname, QStringLiteral("Moritz")));
        QVERIFY(!camera.ablage().ablageListsByDraftKey.contains(QStringLiteral("1_Mustermann_Max")));
        // value() returns an empty list for a missing key, so a size of 1 shows that the draft
        // arrived under the new name and was not dropped with the old key.
        QCOMPARE(camera.ablage().ablageListsByDraftKey.value(QStringLiteral("1_Mustermann_Moritz")).size(), 1);
    }
};

QIVO_TEST_MAIN(TestKlient)
#include "tst_klient.moc"
