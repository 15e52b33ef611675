// Verified backups of the client database and the copies of renumbered clients' filing-area
// files.
#include "TestMain.h"

#include "ClientDbFixture.h"
#include "FifoProbe.h"
#include "FixedClock.h"

#include "clients/core/ClientClipboardFiles.h"
#include "clients/core/ClientDatabaseBackup.h"
#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QRegularExpression>
#include <QThread>

#include <memory>

using namespace ClientDatabaseMigration;
using namespace ClientDbFixture;

namespace {

// Database and backups both lie below the tmp folder that init() deletes, so no test sees the
// files of the one before.
QString activePath()
{
    return TestHome::root() + QStringLiteral("/tmp/Settings/Clients_Database.db");
}

QString backupRoot()
{
    return TestHome::root() + QStringLiteral("/tmp/Backups");
}

ClientDatabasePaths paths()
{
    ClientDatabasePaths p;
    p.databasePath = activePath();
    p.backupRoot = backupRoot();
    return p;
}

// Two clients, which is where the expected row counts of 2 come from. The umlaut and the
// apostrophe also send the names through the SQL quoting.
QStringList clientRows()
{
    return {currentTableSql(), uniqueIndexSql(), insertSql("1", "Anna", "Müller"), insertSql("2", "Ben", "O'Brien")};
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// On Unix Qt reports the rights of the current user in addition to those of the owner, so a file
// with mode 0600 also shows ReadUser and WriteUser. Dropping these bits leaves a value that can be
// compared with ownerOnly.
QFileDevice::Permissions withoutUserBits(QFileDevice::Permissions p)
{
    return p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, and for clipboardKeys once per
// data row. The tests share nothing but the tmp folder, the test home and the connection name
// "Klienten", all of which these two put back.
class TestClientBackup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestHome::reset();
        QDir(TestHome::root() + "/tmp").removeRecursively();
        QDir().mkpath(TestHome::root() + "/tmp");
    }

    void cleanup()
    {
        // A failed QVERIFY leaves the test at once, so the connection is closed here and not at
        // the end of each test. Otherwise the next openMain() would meet a name still in use.
        closeMain();
    }

    void backupFolderAndFiles()
    {
        QVERIFY(run(activePath(), clientRows()));
        QSqlDatabase db = openMain(activePath());
        // The stopped clock makes the folder name and the "Created" line predictable: 10:15:00.123
        // on 2024-03-01 becomes 20240301_101500_123.
        FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(10, 15, 0, 123)));

        const VerifiedBackupResult manual = createVerifiedBackup(db, paths(), "manual");
        QVERIFY2(manual.success, qPrintable(manual.errorMessage));
        QCOMPARE(manual.errorMessage, QString());
        const QFileInfo snapshot(manual.backupPath);
        QCOMPARE(snapshot.fileName(), QStringLiteral("Clients_Database.db"));
        // Each backup gets a folder of its own directly below the backup root.
        QCOMPARE(QDir::cleanPath(snapshot.dir().absolutePath() + "/.."), QDir::cleanPath(backupRoot()));
        const QString folderName = snapshot.dir().dirName();
        // The eight hex digits at the end differ from backup to backup, so two backups of the same
        // millisecond do not meet in one folder.
        QVERIFY2(QRegularExpression("^20240301_101500_123_manual_[0-9a-f]{8}$").match(folderName).hasMatch(),
                 qPrintable(folderName));

        // Only the snapshot and the description, both written completely.
        QCOMPARE(entries(snapshot.absolutePath()), QStringList({"Clients_Database.db", "backup_info.txt"}));
        // The whole text is compared, so a changed order, label or line end fails here. The time
        // has no milliseconds, unlike the folder name, and the source path uses the separators of
        // the platform.
        QCOMPARE(QString::fromUtf8(readFile(snapshot.absolutePath() + "/backup_info.txt")),
                 QStringLiteral("Created: 2024-03-01T10:15:00\nSource: %1\nRows: 2\nPurpose: manual\n")
                     .arg(QDir::toNativeSeparators(activePath())));
#ifndef Q_OS_WIN
        QCOMPARE(withoutUserBits(QFile::permissions(manual.backupPath)), ownerOnly);
        QCOMPARE(withoutUserBits(QFile::permissions(snapshot.absolutePath() + "/backup_info.txt")), ownerOnly);
        // The folder has the execute right in addition, since without it the owner could not reach
        // the files inside: 0700 for the folder, 0600 for the files.
        QCOMPARE(withoutUserBits(QFile::permissions(snapshot.absolutePath())), ownerOnly | QFileDevice::ExeOwner);
#endif

        // Same millisecond, different folders; purposes are cleaned.
        const VerifiedBackupResult again = createVerifiedBackup(db, paths(), "manual");
        QVERIFY(again.success);
        QVERIFY(QFileInfo(again.backupPath).dir().dirName() != folderName);
        const VerifiedBackupResult umlaut = createVerifiedBackup(db, paths(), "  vor Änderung ");
        // The outer blanks are trimmed, then the inner blank and the "Ä" each become an
        // underscore. The two are not merged, so "vor Änderung" gives "vor__nderung", unlike the
        // clipboard names below.
        QVERIFY(QFileInfo(umlaut.backupPath).dir().dirName().contains("_vor__nderung_"));
        const VerifiedBackupResult empty = createVerifiedBackup(db, paths(), "  ");
        // A purpose of blanks alone falls back to "backup", in the folder name and in the
        // description.
        QVERIFY(QFileInfo(empty.backupPath).dir().dirName().contains("_backup_"));
        QVERIFY(readFile(QFileInfo(empty.backupPath).absolutePath() + "/backup_info.txt").endsWith("Purpose: backup\n"));

        // The snapshot holds the rows, also those that were only in the write-ahead log.
        QSqlQuery(db).exec(insertSql("3", "Cleo", "Wal"));
        // openMain() switched the file to write-ahead logging, so the third row may not be in the
        // main file yet. A plain copy of that file could miss it; the count of 3 shows that the
        // backup did not.
        const VerifiedBackupResult withWal = createVerifiedBackup(db, paths(), "manual");
        QVERIFY(withWal.success);
        QVERIFY(readFile(QFileInfo(withWal.backupPath).absolutePath() + "/backup_info.txt").contains("Rows: 3\n"));
    }

    void busyWriterLeavesNoFolder()
    {
        QVERIFY(run(activePath(), clientRows()));
        // No waiting for the writer: the test must not sit out the usual busy timeout.
        QSqlDatabase db = openMain(activePath(), "QSQLITE_BUSY_TIMEOUT=0");
        {
            // The second connection plays the other program. It and its query live in an inner
            // block, because both must be gone before removeDatabase() is called with the name.
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
            writer.setDatabaseName(activePath());
            QVERIFY(writer.open());
            QSqlQuery w(writer);
            // IMMEDIATE takes the write lock at once instead of at the first change, so the
            // database is busy from here until the ROLLBACK.
            QVERIFY(w.exec("BEGIN IMMEDIATE TRANSACTION"));
            QVERIFY(w.exec(insertSql("9", "Busy", "Writer")));

            const VerifiedBackupResult result = createVerifiedBackup(db, paths(), "manual");
            QVERIFY(!result.success);
            QCOMPARE(result.backupPath, QString());
            QCOMPARE(result.errorMessage, QStringLiteral("Die Klientendatenbank wird gerade von einem anderen Programm "
                                                         "verwendet; die Sicherung vor der Änderung wurde nicht angelegt."));
            // The list is also empty when the backup root does not exist, so this holds whether or
            // not the root was created; what counts is that no half-made backup folder remains.
            QCOMPARE(entries(backupRoot()), QStringList());

            QVERIFY(w.exec("ROLLBACK"));
            w.finish();
            writer.close();
        }
        QSqlDatabase::removeDatabase("writer");
        // The same connection succeeds as soon as the writer is gone, so the refused attempt left
        // no open transaction or lock behind.
        QVERIFY(createVerifiedBackup(db, paths(), "manual").success);
    }

    void backupFailures()
    {
        // A root that cannot be created.
        QVERIFY(run(activePath(), clientRows()));
        QSqlDatabase db = openMain(activePath());
        writeFile(TestHome::root() + "/tmp/plainfile", "x");
        ClientDatabasePaths blocked = paths();
        // The parent of this folder is a regular file, so creating it fails on any platform and
        // for any user, without playing with permissions.
        blocked.backupRoot = TestHome::root() + "/tmp/plainfile/Backups";
        const VerifiedBackupResult result = createVerifiedBackup(db, blocked, "manual");
        QVERIFY(!result.success);
        QCOMPARE(result.errorMessage, "The backup folder could not be created: " + QDir::toNativeSeparators(blocked.backupRoot));

        // Empty backup root: the default one in the data folder.
        ClientDatabasePaths byDefault = paths();
        byDefault.backupRoot.clear();
        const VerifiedBackupResult fallback = createVerifiedBackup(db, byDefault, "manual");
        QVERIFY(fallback.success);
        QVERIFY(fallback.backupPath.startsWith(TestHome::dataFolder() + "/Backups/Clients_Database/"));
        QCOMPARE(defaultClientBackupRoot(), TestHome::dataFolder() + "/Backups/Clients_Database");

        // A path with an apostrophe is no problem for the snapshot statement.
        ClientDatabasePaths quoted = paths();
        quoted.backupRoot = TestHome::root() + "/tmp/Praxis O'Brien's Backups";
        QVERIFY(createVerifiedBackup(db, quoted, "manual").success);

        // Without a client table there is nothing to back up.
        db = QSqlDatabase();
        // The local handle was emptied just before, because removeDatabase() warns about a
        // connection that is still referenced. The name "Klienten" is then free for the other
        // file.
        closeMain();
        QVERIFY(run(TestHome::root() + "/tmp/other.db", {"CREATE TABLE notes (x TEXT)"}));
        QSqlDatabase other = openMain(TestHome::root() + "/tmp/other.db");
        QCOMPARE(createVerifiedBackup(other, paths(), "manual").errorMessage,
                 QStringLiteral("No compatible client table with the expected columns was found."));
    }

    // The check opens the snapshot read-only: it works on a read-only file and changes nothing.
    void verificationIsReadOnly()
    {
        QVERIFY(run(activePath(), clientRows()));
        QSqlDatabase db = openMain(activePath());
        const VerifiedBackupResult backup = createVerifiedBackup(db, paths(), "manual");
        QVERIFY(backup.success);
        QString error;
        // The signature is taken from the live table, so the checks below compare the snapshot
        // with its source and not with a fixed text.
        const QString signature = tableSchemaSignature(db, "Klienten", &error);
        const QString folder = QFileInfo(backup.backupPath).absolutePath();
        const QByteArray before = sha256(backup.backupPath);
        const QDateTime modified = QFileInfo(backup.backupPath).lastModified();
        // With the write right gone, a check that opened the file for writing would be noticed.
        // Hash, time and folder listing then show that nothing was changed.
        QFile::setPermissions(backup.backupPath, QFileDevice::ReadOwner | QFileDevice::ReadUser);

        // The lower-case name passes on purpose: table names are compared without regard to case,
        // as SQLite does.
        QVERIFY2(verifyBackupFile(backup.backupPath, "klienten", 2, signature, &error), qPrintable(error));
        QCOMPARE(error, QString());
        QCOMPARE(sha256(backup.backupPath), before);
        QCOMPARE(QFileInfo(backup.backupPath).lastModified(), modified);
        // The listing would also show a journal or write-ahead log left beside the snapshot by the
        // check.
        QCOMPARE(entries(folder), QStringList({"Clients_Database.db", "backup_info.txt"}));

        // From here one argument at a time is wrong while the others fit, so each message can be
        // tied to its own check: row count, table name, then schema.
        QVERIFY(!verifyBackupFile(backup.backupPath, "Klienten", 3, signature, &error));
        QCOMPARE(error, QStringLiteral("The backup contains 2 instead of 3 client rows."));
        QVERIFY(!verifyBackupFile(backup.backupPath, "Kunden", 2, signature, &error));
        QCOMPARE(error, QStringLiteral("The backup contains table \"Klienten\" instead of \"Kunden\"."));
        QVERIFY(!verifyBackupFile(backup.backupPath, "Klienten", 2, signature + "x", &error));
        QCOMPARE(error, QStringLiteral("The backup schema does not match the original."));
        QCOMPARE(sha256(backup.backupPath), before);
        QCOMPARE(entries(folder), QStringList({"Clients_Database.db", "backup_info.txt"}));
        // The check uses a connection of its own and must remove it; only the main one of the test
        // may remain.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"Klienten"});
    }

    void listingBackups()
    {
        QVERIFY(run(activePath(), clientRows()));
        QSqlDatabase db = openMain(activePath());
        const VerifiedBackupResult current = createVerifiedBackup(db, paths(), "manual");
        QVERIFY(current.success);
        const QString older = backupRoot() + "/imported/deeper/old.db";
        // A database in the older layout, without last_used, two folders down: it shows that the
        // search goes into subfolders and that such a file counts as usable.
        QVERIFY(run(older, {olderTableSql(), insertSql("1", "A", "B")}));
        const QString notDb = backupRoot() + "/garbage.db";
        writeFile(notDb, QByteArray(5000, 'x'));
        const QString damaged = backupRoot() + "/damaged.db";
        QVERIFY(run(damaged, clientRows()));
        QByteArray bytes = readFile(damaged);
        // Overwrites the second page from its ninth byte on, given pages of 4096 bytes. Page one
        // with the file header and schema stays whole, as do the first eight bytes of page two, so
        // the file still opens as a database and only the integrity check finds the damage.
        for (int i = 4096 + 8; i < 8192; ++i)
            bytes[i] = char(0x5A);
        writeFile(damaged, bytes);
        writeFile(backupRoot() + "/notes.txt", "not listed");

        // The files are created within moments of each other, so their times are set ten minutes
        // apart to give a definite order. The list is expected newest first: 40, 30, 20, 10. A
        // QVERIFY in the lambda leaves only the lambda, though the test still counts as failed.
        const auto setTime = [](const QString &path, int minutes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(10, minutes)), QFileDevice::FileModificationTime));
        };
        setTime(current.backupPath, 40);
        setTime(older, 30);
        setTime(damaged, 20);
        setTime(notDb, 10);

        const QList<ClientBackupEntry> list = listClientBackups(backupRoot());
        // The text files, backup_info.txt among them, are not listed; files that cannot be used
        // are, with the reason as their status.
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0).filePath, current.backupPath);
        QVERIFY(list.at(0).usable);
        QCOMPARE(list.at(0).status, QStringLiteral("Usable"));
        QCOMPARE(list.at(0).clientRows, 2);
        QCOMPARE(list.at(0).fileSize, QFileInfo(current.backupPath).size());
        QCOMPARE(list.at(1).filePath, older);
        QVERIFY(list.at(1).usable);
        QCOMPARE(list.at(1).status, QStringLiteral("Usable; it will be updated safely after restoration"));
        QCOMPARE(list.at(2).filePath, damaged);
        QVERIFY(!list.at(2).usable);
        // The damaged file was built with two clients, but no count is given for a file that fails
        // the integrity check.
        QCOMPARE(list.at(2).clientRows, 0);
        QVERIFY2(list.at(2).status.startsWith("Database integrity check failed: "), qPrintable(list.at(2).status));
        QCOMPARE(list.at(3).filePath, notDb);
        QVERIFY(!list.at(3).usable);
        QVERIFY(!list.at(3).status.isEmpty());
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"Klienten"});

        QCOMPARE(listClientBackups("  ").size(), 0);
        QCOMPARE(listClientBackups(backupRoot() + "/missing").size(), 0);

        // The maintenance window checks the backups on a thread of its own: the same list, no
        // connection left behind. A stop set before the first file checks none.
        QList<ClientBackupEntry> aside;
        // The thread writes into a local list by reference. Reading it is allowed only after
        // wait() has returned true, which also makes the result visible to this thread.
        std::unique_ptr<QThread> thread(QThread::create([&aside] { aside = listClientBackups(backupRoot()); }));
        thread->start();
        QVERIFY(thread->wait(5 * 60 * 1000));
        QCOMPARE(aside.size(), list.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            QCOMPARE(aside.at(i).filePath, list.at(i).filePath);
            QCOMPARE(aside.at(i).status, list.at(i).status);
            QCOMPARE(aside.at(i).usable, list.at(i).usable);
        }
        // A Qt database connection may be used only in the thread that created it, so the listing
        // opens its own there and has to remove it again.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"Klienten"});
        const std::atomic_bool stop{true};
        QVERIFY(listClientBackups(backupRoot(), &stop).isEmpty());
    }

    // Each row gives a name and the key part expected from it. Runs of blanks, underscores and
    // foreign letters shrink to one underscore, and those at either end are dropped: in "Müller
    // Ärger" the blank and the "Ä" together give one. If nothing is left, "client" stands in.
    void clipboardKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("part");
        QTest::newRow("plain") << "Anna-Lena_B" << "Anna-Lena_B";
        QTest::newRow("blanks") << "  von   der Heide " << "von_der_Heide";
        QTest::newRow("umlauts") << "Müller Ärger" << "M_ller_rger";
        QTest::newRow("only foreign") << "ÄÖÜ!?" << "client";
        QTest::newRow("empty") << "" << "client";
        QTest::newRow("underscores") << "__a__b__" << "a_b";
    }

    void clipboardKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, part);
        QCOMPARE(sanitizeClipboardKeyPart(name), part);
        // The key is number, last name, first name. Both functions must agree on it, since either
        // one used alone would otherwise look for a different file.
        QCOMPARE(clipboardFileKey(7, name, "Eva"), "7_" + part + "_Eva");
        QCOMPARE(draftClientStorageKey(7, name, "Eva"), "7_" + part + "_Eva");
    }

    void clipboardCopies()
    {
        const QString folder = TestHome::root() + "/tmp/Autosave";
        // The client goes from number 7 to 12. "Groß" loses its last letter as a trailing
        // underscore and "Jörg Peter" becomes "J_rg_Peter", so the file is 7_Gro_J_rg_Peter.json
        // before and 12_Gro_J_rg_Peter.json after.
        const ClientNumberCorrection correction{4, 7, 12, true, "Jörg Peter", "Groß"};
        writeFile(folder + "/7_Gro_J_rg_Peter.json", "{\"a\":1}");
        QString error;
        QVERIFY2(copyClipboardForNewNumber(folder, correction, &error), qPrintable(error));
        QCOMPARE(readFile(folder + "/12_Gro_J_rg_Peter.json"), QByteArray("{\"a\":1}"));
        // The file under the old number stays: this is a copy, not a move.
        QVERIFY(QFileInfo::exists(folder + "/7_Gro_J_rg_Peter.json"));
        // Already there with the same content: fine.
        QVERIFY(copyClipboardForNewNumber(folder, correction, &error));

        // Nothing to copy, not reassigned, no folder: fine.
        QVERIFY(copyClipboardForNewNumber(folder, {5, 0, 13, true, "Ohne", "Datei"}, &error));
        // The same correction as above, but with the flag for a reassigned number off.
        QVERIFY(copyClipboardForNewNumber(folder, {4, 7, 12, false, "Jörg Peter", "Groß"}, &error));
        QVERIFY(copyClipboardForNewNumber(QString(), correction, &error));

        // A different file under the new name stops.
        writeFile(folder + "/12_Gro_J_rg_Peter.json", "{\"a\":2}");
        QVERIFY(!copyClipboardForNewNumber(folder, correction, &error));
        QCOMPARE(error, "A different clipboard already exists for the new client number: "
                            + QDir::toNativeSeparators(folder + "/12_Gro_J_rg_Peter.json"));
        // The file already there must survive the refusal unchanged.
        QCOMPARE(readFile(folder + "/12_Gro_J_rg_Peter.json"), QByteArray("{\"a\":2}"));

        // Equal size, other content: unequal without a text; a missing file has a text.
        QVERIFY(!sameFileContent(folder + "/7_Gro_J_rg_Peter.json", folder + "/12_Gro_J_rg_Peter.json", &error));
        // The text left over from the refused copy must be cleared. An empty text is how a caller
        // tells files that differ from a comparison that could not be made.
        QCOMPARE(error, QString());
        QVERIFY(!sameFileContent(folder + "/7_Gro_J_rg_Peter.json", folder + "/missing.json", &error));
        QCOMPARE(error, QStringLiteral("At least one comparison file is missing."));
        QCOMPARE(fileSha256(folder + "/7_Gro_J_rg_Peter.json", &error),
                 QCryptographicHash::hash("{\"a\":1}", QCryptographicHash::Sha256));
        writeFile(folder + "/empty.json", "");
        // An empty file has a real hash, the one of zero bytes. An empty result is kept for
        // failure, as the FIFO test below expects.
        QCOMPARE(fileSha256(folder + "/empty.json", &error), QCryptographicHash::hash("", QCryptographicHash::Sha256));
    }

    // A FIFO in place of a clipboard is neither opened nor copied: the repair would wait on it.
    void clipboardFifoIsNeitherOpenedNorCopied()
    {
        const QString folder = TestHome::root() + "/tmp/Autosave";
        QVERIFY(QDir().mkpath(folder));
        QString error;
        // The FIFO carries exactly the name built from number 3 and "Eva Fifo", so the copy does
        // come upon it. Opening a FIFO for reading normally blocks until someone writes to it.
        FifoProbe fifo(folder + "/3_Fifo_Eva.json");
        QVERIFY(fifo.isValid());
        QVERIFY(!copyClipboardForNewNumber(folder, {6, 3, 14, true, "Eva", "Fifo"}, &error));
        QVERIFY(!QFileInfo::exists(folder + "/14_Fifo_Eva.json"));
        QVERIFY(fileSha256(fifo.path(), &error).isEmpty());
        QVERIFY(error.contains("keine gewöhnliche Datei"));
        // Asked last, so that it covers both the copy and the hash: the kind of file has to be
        // found out without opening it.
        QVERIFY(!fifo.wasOpened());
    }
};

QIVO_TEST_MAIN(TestClientBackup)
#include "tst_clientbackup.moc"
