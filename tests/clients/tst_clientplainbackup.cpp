// Plain backups of the client database made by the client window and the recreation of a
// damaged database from the template, reached by name as nothing in the program calls them.
#include "TestMain.h"

#include "FixedClock.h"
#include "KlientFixture.h"
#include "ScriptedPrompts.h"

#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabasePlainBackup.h"

#include <QRegularExpression>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>

using namespace KlientFixture;

namespace {

// Its stamp, 20250114_093005_120, turns up in the backup folder names and in the names given to
// files moved aside, so the tests can spell out both in advance.
const QDateTime kNow(QDate(2025, 1, 14), QTime(9, 30, 5, 120));

QString dbPath()
{
    return clientDatabaseFilePath();
}

// `more` holds the optional arguments in order: the tag, then how many backups to keep. A call by
// name finds its method by the number and types of the arguments, so each length of the list needs
// its own call, and what is left out falls to the defaults of the method.
QString backupByName(Klient &klient, const QString &path, const QVariantList &more = {})
{
    QString folder;
    bool invoked = false;
    if (more.isEmpty())
        invoked = QMetaObject::invokeMethod(&klient, "createDatabaseBackup", Q_RETURN_ARG(QString, folder),
                                            Q_ARG(QString, path));
    else if (more.size() == 1)
        invoked = QMetaObject::invokeMethod(&klient, "createDatabaseBackup", Q_RETURN_ARG(QString, folder),
                                            Q_ARG(QString, path), Q_ARG(QString, more.at(0).toString()));
    else
        invoked = QMetaObject::invokeMethod(&klient, "createDatabaseBackup", Q_RETURN_ARG(QString, folder),
                                            Q_ARG(QString, path), Q_ARG(QString, more.at(0).toString()),
                                            Q_ARG(int, more.at(1).toInt()));
    // The result is then empty, just as after a backup that failed; the warning tells the two
    // apart in the test log.
    if (!invoked)
        qWarning() << "createDatabaseBackup could not be invoked";
    return folder;
}

// Returns false both when the recreation reports failure and when the method could not be called;
// only the second case prints the warning here.
bool recreateByName(Klient &klient, const QString &path)
{
    bool result = false;
    if (!QMetaObject::invokeMethod(&klient, "backupAndRecreateClientDatabase", Q_RETURN_ARG(bool, result),
                                   Q_ARG(QString, path)))
        qWarning() << "backupAndRecreateClientDatabase could not be invoked";
    return result;
}

// Call this after the folder's content is written, because creating a file in a folder sets its
// modification time anew. A failed QCOMPARE leaves only this helper: the test is marked as failed,
// but its next lines still run.
void setFolderTime(const QString &path, const QDateTime &time)
{
    timespec times[2];
    // The first entry is the access time, the second the modification time; both get whole
    // seconds.
    times[0].tv_sec = times[1].tv_sec = time.toSecsSinceEpoch();
    times[0].tv_nsec = times[1].tv_nsec = 0;
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A database whose last committed client lives only in its write-ahead log, as after a crash.
void makeDatabaseWithCommittedWal(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString name = QStringLiteral("wal_fixture");
    // The three files are kept in memory because closing the connection changes them on disk; the
    // buffers outlive the inner block, while the connection and its query must be gone before
    // removeDatabase().
    QByteArray main, wal, shm;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(ClientDbFixture::currentTableSql()));
        // Brings the table into the main file and empties the log, so that the row inserted below
        // is all that the log adds.
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        // Stops SQLite from moving the log into the main file by itself once the log has grown.
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        // No transaction is open, so the row is committed as soon as the statement ends, and it
        // goes to the log.
        QVERIFY(q.exec(insertRow(7, QStringLiteral("Wal"), QStringLiteral("Kunde"))));
        // Read while the connection is open: closing the last one writes the log into the main
        // file and deletes "-wal" and "-shm".
        main = ClientDbFixture::readFile(path);
        wal = ClientDbFixture::readFile(path + "-wal");
        shm = ClientDbFixture::readFile(path + "-shm");
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QVERIFY(!wal.isEmpty());
    // Puts back the state from before the close: a main file without client 7 and the log that
    // holds it.
    ClientDbFixture::writeFile(path, main);
    ClientDbFixture::writeFile(path + "-wal", wal);
    ClientDbFixture::writeFile(path + "-shm", shm);
}

// Counts the clients with number 7, the one makeDatabaseWithCommittedWal() inserts. Opening takes
// in a log lying beside the file, and closing may fold it into the file and remove it, so compare
// names and bytes before calling this.
int countWalClient(const QString &path)
{
    const QString name = QStringLiteral("wal_reader");
    // Stays at -1 when the database cannot be opened, so that this is not taken for a missing
    // client.
    int count = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            count = ClientDbFixture::scalar(db, QStringLiteral("SELECT COUNT(*) FROM \"Klienten\" WHERE \"Nummer\" = 7"))
                        .toInt();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return count;
}

// Used as a mask: a file passes when none of these bits is left, whatever its owner may do.
const QFile::Permissions kShared = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;

} // namespace

class TestClientPlainBackup : public QObject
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

    void theTagIsCleaned_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("cleaned");
        // Characters are replaced one for one and runs are not merged: the colon and the blank
        // after it give two underscores, the slash gives one.
        QTest::newRow("blank, colon and slash") << "pre test: 1/2" << "pre_test__1_2";
        QTest::newRow("backslash") << "a\\b" << "a_b";
        QTest::newRow("plain") << "backup" << "backup";
    }

    void theTagIsCleaned()
    {
        QFETCH(QString, tag);
        QFETCH(QString, cleaned);
        QCOMPARE(ClientDatabasePlainBackup::cleanTag(tag), cleaned);
    }

    void aBackupGoesBelowTheStoredFolder_data()
    {
        // A QVariant, so that an invalid value can stand for a setting that was never written, as
        // distinct from one that holds only blanks. Both must lead to the default folder.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("root");
        QTest::newRow("nothing stored") << QVariant() << ClientDatabaseMigration::defaultClientBackupRoot();
        QTest::newRow("blanks stored") << QVariant(QStringLiteral("   ")) << ClientDatabaseMigration::defaultClientBackupRoot();
        QTest::newRow("a stored folder is cleaned") << QVariant(TestHome::root() + QStringLiteral("/Backups/./x/"))
                                                    << TestHome::root() + QStringLiteral("/Backups/x");
    }

    void aBackupGoesBelowTheStoredFolder()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, root);
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("ClientDatabaseMaintenance/backupRootPath"), stored);
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer")}));
        FixedClock clock(kNow);
        Klient klient;

        const QString folder = backupByName(klient, dbPath(), {QStringLiteral("pre test: 1/2")});
        QCOMPARE(QFileInfo(folder).absolutePath(), root);
        // The name is made of the stamp of kNow, the cleaned tag and eight hexadecimal digits that
        // differ from backup to backup, which is why a pattern is matched here and not a fixed
        // text.
        QVERIFY2(QRegularExpression(QStringLiteral("^Clients_Database_20250114_093005_120_pre_test__1_2_[0-9a-f]{8}$"))
                     .match(QFileInfo(folder).fileName())
                     .hasMatch(),
                 qPrintable(folder));
        // Without "-wal" and "-shm" one file; readable by the owner only.
        QCOMPARE(ClientDbFixture::entries(folder), QStringList{"Clients_Database.db"});
        QCOMPARE(ClientDbFixture::sha256(folder + "/Clients_Database.db"), ClientDbFixture::sha256(dbPath()));
        QCOMPARE(QFile::permissions(folder + "/Clients_Database.db") & kShared, QFile::Permissions());
        // For the folder only the rights of others to list and enter it are checked, not those of
        // the group.
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadOther | QFile::ExeOther), QFile::Permissions());

        // With its side files, all three; the same millisecond still gives another folder.
        ClientDbFixture::writeFile(dbPath() + "-wal", "wal");
        ClientDbFixture::writeFile(dbPath() + "-shm", "shm");
        // Called without a tag, which must give the tag "backup".
        const QString second = backupByName(klient, dbPath());
        QVERIFY(second != folder);
        QVERIFY(QFileInfo(second).fileName().contains(QStringLiteral("_backup_")));
        QCOMPARE(ClientDbFixture::entries(second),
                 (QStringList{"Clients_Database.db", "Clients_Database.db-shm", "Clients_Database.db-wal"}));
    }

    // With a limit of 2 and three earlier backups, the new one makes four: those of January and
    // February 2024 go, that of March and the new one stay. The folder with another prefix is
    // neither counted nor removed.
    void onlyTheNewestBackupsAreKept()
    {
        QVERIFY(makeRegister({insertRow(1, "Eva", "Bauer")}));
        const QString root = ClientDatabaseMigration::defaultClientBackupRoot();
        const QStringList earlier{"Clients_Database_20240101_000000_000_backup_aaaaaaaa",
                                  "Clients_Database_20240201_000000_000_backup_bbbbbbbb",
                                  "Clients_Database_20240301_000000_000_backup_cccccccc"};
        for (int i = 0; i < earlier.size(); ++i) {
            ClientDbFixture::writeFile(root + "/" + earlier.at(i) + "/Clients_Database.db", "old");
            // The folders were created just now, so each gets the time its name claims: i = 0
            // gives 1 January, i = 2 gives 1 March.
            setFolderTime(root + "/" + earlier.at(i), QDateTime(QDate(2024, i + 1, 1), QTime(0, 0)));
        }
        ClientDbFixture::writeFile(root + "/Other_Database_1/keep.db", "other");
        Klient klient;

        const QString folder = backupByName(klient, dbPath(), {QStringLiteral("backup"), 2});
        QCOMPARE(ClientDbFixture::entries(root),
                 (QStringList{earlier.at(2), QFileInfo(folder).fileName(), "Other_Database_1"}));
    }

    void aFailedBackupLeavesNoFolder()
    {
        Klient klient;
        // Has to be announced before the call; the test also fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("createDatabaseBackup: source db does not exist:"));
        QCOMPARE(backupByName(klient, dbPath()), QString());
        QCOMPARE(ClientDbFixture::entries(ClientDatabaseMigration::defaultClientBackupRoot()), QStringList());
    }

    void recreationReplacesTheFilesWithTheTemplate()
    {
        makeDatabaseWithCommittedWal(dbPath());
        // The client is committed, but only the write-ahead log holds it.
        const QString mainOnly = TestHome::root() + QStringLiteral("/main-only.db");
        // The copy is taken without its log and opened in place of the original, because opening
        // the original would let SQLite write the log into it and spoil the starting state.
        QVERIFY(QFile::copy(dbPath(), mainOnly));
        QCOMPARE(countWalClient(mainOnly), 0);
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        Klient klient;
        prompts.expectMessage(QStringLiteral("The client database was corrupt and has been repaired."));
        QVERIFY(recreateByName(klient, dbPath()));

        QCOMPARE(prompts.shown().last().title, QStringLiteral("Client database repaired"));
        const QString text = prompts.shown().last().text;
        // The message ends with the backup folder on a line of its own, in the separators of the
        // platform; this is where the test learns the folder's name.
        const QString folder = QDir::fromNativeSeparators(text.section(QLatin1Char('\n'), -1));
        QVERIFY2(QFileInfo(folder).fileName().contains(QStringLiteral("_corrupt_")), qPrintable(text));
        QCOMPARE(ClientDbFixture::entries(folder),
                 (QStringList{"Clients_Database.db", "Clients_Database.db-shm", "Clients_Database.db-wal"}));
        // The copies keep the committed client.
        QCOMPARE(countWalClient(folder + "/Clients_Database.db"), 1);

        // The old log and its index must be gone too, as they belong to the replaced database and
        // not to the template.
        QCOMPARE(ClientDbFixture::entries(QFileInfo(dbPath()).absolutePath()), QStringList{"Clients_Database.db"});
        QCOMPARE(ClientDbFixture::readFile(dbPath()), [] {
            QFile resource(QStringLiteral(":/Clients_Database.db"));
            return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
        }());
        QCOMPARE(QFile::permissions(dbPath()) & kShared, QFile::Permissions());
        // Files in Qt resources are read-only and a plain copy takes that over, so the right to
        // write has to be given to the new database expressly.
        QVERIFY(QFile::permissions(dbPath()) & QFile::WriteOwner);
    }

    void aRecreationThatCannotMoveAFileLosesNothing_data()
    {
        // The suffix of the file whose move is blocked; the empty one means the database file
        // itself.
        QTest::addColumn<QString>("blocked");
        QTest::newRow("the main file") << "";
        QTest::newRow("the write-ahead log") << "-wal";
        QTest::newRow("the shared memory file") << "-shm";
    }

    void aRecreationThatCannotMoveAFileLosesNothing()
    {
        QFETCH(QString, blocked);
        makeDatabaseWithCommittedWal(dbPath());
        const QString settings = QFileInfo(dbPath()).absolutePath();
        // A map keeps its keys sorted, so they can be compared with the folder's listing at the
        // end.
        QMap<QString, QByteArray> before;
        for (const QString &name : ClientDbFixture::entries(settings))
            before.insert(name, ClientDbFixture::readFile(settings + "/" + name));
        // Where the file would be moved aside, something is in the way.
        const QString obstacle =
            dbPath() + blocked + QStringLiteral(".recreate_") + kNow.toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
        // Writing a file below that path makes it a folder with content, which a rename cannot
        // replace, even for root. For "-wal" it is called
        // Clients_Database.db-wal.recreate_20250114_093005_120, so it blocks the move only while
        // the clock stands at kNow.
        ClientDbFixture::writeFile(obstacle + "/x", "x");

        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        Klient klient;
        // The message must name the very file that was blocked, not just the database.
        prompts.expectMessage(QStringLiteral("The client database backup was created, but the original database file "
                                             "could not be removed:\n")
                              + QDir::toNativeSeparators(dbPath() + blocked));
        QVERIFY(!recreateByName(klient, dbPath()));
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Database error"));
        QCOMPARE(prompts.shown().last().icon, QMessageBox::Critical);

        // Every file is back where it was, byte for byte, and the committed client is there.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(ClientDbFixture::readFile(settings + "/" + it.key()), it.value());
        // The obstacle lies in the same folder and would show up in the listing compared next.
        QDir(obstacle).removeRecursively();
        QCOMPARE(ClientDbFixture::entries(settings), QStringList(before.keys()));
        // Comes last because opening the database may remove the side files that were just
        // compared.
        QCOMPARE(countWalClient(dbPath()), 1);
    }

    // There is no database, so the backup made first fails and the recreation must stop there: it
    // returns false and does not put the template in the empty place.
    void aRecreationWithoutBackupReplacesNothing()
    {
        ScriptedPrompts prompts;
        Klient klient;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("createDatabaseBackup: source db does not exist:"));
        prompts.expectMessage(QStringLiteral("The client database could not be secured.\n\nThe current database was "
                                             "not replaced."));
        QVERIFY(!recreateByName(klient, dbPath()));
        QVERIFY(!QFileInfo::exists(dbPath()));
    }
};

QIVO_TEST_MAIN(TestClientPlainBackup)
#include "tst_clientplainbackup.moc"
