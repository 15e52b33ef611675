// Repair and migration of the client database, and restoring it from a backup.
#include "TestMain.h"

#include "ClientDbFixture.h"

#include "clients/core/ClientDatabaseAudit.h"
#include "clients/core/ClientDatabaseRecords.h"
#include "clients/core/ClientDatabaseRepair.h"
#include "clients/core/ClientDatabaseRestore.h"

using namespace ClientDatabaseMigration;
using namespace ClientDbFixture;

namespace {

// Each path the tests build hangs below this one folder, so init() can clear a single tree and no
// test meets files that an earlier one left there.
QString tmp()
{
    return TestHome::root() + QStringLiteral("/tmp");
}

// The file name matters to two checks: sideFiles() counts on its one dot when it cuts names apart,
// and aDamagedActiveFileIsCopiedFirst() expects the plain copy to keep this name.
QString activePath()
{
    return tmp() + QStringLiteral("/Settings/Clients_Database.db");
}

// Builds a new struct on each call, so a test can redirect a folder in its own copy, as
// aDamagedActiveFileIsCopiedFirst() does with the backup root, while other calls still give the
// usual folders.
ClientDatabasePaths paths()
{
    ClientDatabasePaths p;
    p.databasePath = activePath();
    p.backupRoot = tmp() + QStringLiteral("/Backups");
    p.clientsFolder = tmp() + QStringLiteral("/Clients");
    p.autosaveFolder = tmp() + QStringLiteral("/Autosave");
    p.draftsFolder = tmp() + QStringLiteral("/Drafts");
    return p;
}

// Rows 3, 3 and NULL (rowids 1, 2, 3) in the older layout without the index.
QStringList olderWithDuplicates()
{
    // Anna holds 3 first and keeps it. Ben's second 3 and Cleo's NULL need new numbers, which
    // become 4 and 5, the next ones above the highest in use.
    return {olderTableSql(), insertSql("3", "Anna", "Müller"), insertSql("3", "Ben", "Groß"),
            insertSql("NULL", "Cleo", "Nix")};
}

// After every update the trigger adds a row, so the repaired table fails its validation.
QString growingTrigger()
{
    // The trigger fires once per updated row. Giving Ben and Cleo new numbers therefore adds two
    // ghosts, and 3 rows become 5, the count named in the error that
    // failedValidationPutsTheBackupBack() expects.
    return QStringLiteral("CREATE TRIGGER grow AFTER UPDATE ON Klienten BEGIN "
                          "INSERT INTO Klienten (Nummer, Vorname) VALUES (NULL, 'ghost'); END");
}

// Gives one "value:type" text per row. typeof() tells a stored integer from text with the same
// digits, and a NULL reads ":null" because its value turns into an empty string. Ordering by rowid
// keeps an entry tied to its row when the number changes.
QStringList numbersByRowid(QSqlDatabase &db)
{
    QStringList values;
    QSqlQuery q(db);
    q.exec("SELECT Nummer, typeof(Nummer) FROM Klienten ORDER BY rowid");
    while (q.next())
        values << q.value(0).toString() + ":" + q.value(1).toString();
    return values;
}

// Taken before and after a failed repair, two equal signatures show that the table's layout came
// through unchanged.
QString signature(QSqlDatabase &db)
{
    QString error;
    return tableSchemaSignature(db, "Klienten", &error);
}

// Lists what a repair or restore left beside the active database, cut down to the kind of file, so
// that tests need not know the changing end of the name.
QStringList sideFiles()
{
    QStringList found;
    // A name such as Clients_Database.db.failed_migration_1 has failed_migration_1 as its third
    // part between dots, and the first two parts of that between underscores give
    // failed_migration.
    for (const QString &name : entries(QFileInfo(activePath()).absolutePath()))
        if (name.contains(".restore_") || name.contains(".before_restore_") || name.contains(".failed_migration_"))
            found << name.section('.', 2, 2).section('_', 0, 1);
    return found;
}

// Matches folders that carry the purpose between underscores and returns bare names, not paths. A
// backup root that does not exist gives an empty list, so the call also works where no backup was
// made.
QStringList backupFolders(const QString &purpose)
{
    return QDir(paths().backupRoot).entryList({"*_" + purpose + "_*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// Tests build database files with run(), open the active one through openMain() and hand that
// connection to the repair or the restore. They then compare three things: the returned result,
// the table as seen through the same connection, and the files on disc. Much of the checking
// concerns failures, where the old rows, a usable connection and a known set of leftover files
// must remain.
class TestClientRepair : public QObject
{
    Q_OBJECT

private slots:
    // The folder is made again after the wipe because tests put files and a link directly into it.
    void init()
    {
        TestHome::reset();
        QDir(tmp()).removeRecursively();
        QDir().mkpath(tmp());
    }

    // Qt Test calls this after a failed check too, so the main connection does not stay open into
    // the next test, whose init() deletes the file below it.
    void cleanup()
    {
        closeMain();
    }

    // With the current table, the unique index and version 2 in place there is nothing to do:
    // success, no change, no backup. The gap between numbers 1 and 5 is no reason to renumber.
    void currentDatabaseIsLeftAlone()
    {
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "A", "B"),
                                   insertSql("5", "C", "D"), "PRAGMA user_version = 2"}));
        QSqlDatabase db = openMain(activePath());
        // Hashed after opening, so that whatever opening does to the file is not counted against
        // the repair.
        const QByteArray before = sha256(activePath());

        const ClientDatabaseRepairResult result = repairClientDatabase(db, paths());
        QVERIFY2(result.success, qPrintable(result.errorMessage));
        QVERIFY(!result.changed);
        QVERIFY(!result.restoredFromBackup);
        QCOMPARE(result.tableName, QStringLiteral("Klienten"));
        QCOMPARE(result.backupPath, QString());
        QVERIFY(result.numberChanges.isEmpty());
        // Not even the root folder may appear, since a backup belongs to a change and there was
        // none.
        QVERIFY(!QFileInfo::exists(paths().backupRoot));
        QCOMPARE(sha256(activePath()), before);
    }

    // Follows one full migration: numbers, version, new column, index, safety backup and the
    // clients' files, and then a second run on the result.
    void olderLayoutIsMigrated()
    {
        QVERIFY(run(activePath(), olderWithDuplicates()));
        // Ben (3) becomes 4: his filing-area files follow in both folders.
        writeFile(paths().autosaveFolder + "/3_Gro_Ben.json", "{\"autosave\":true}");
        // Müller is written M_ller in these names, and Groß with Ben gives Gro_Ben, with a single
        // underscore where the ß and the separator meet.
        writeFile(paths().draftsFolder + "/3_Gro_Ben.json", "{\"draft\":true}");
        // Anna keeps number 3, so her file must stay as it is although it begins with the same
        // "3_" as Ben's.
        writeFile(paths().autosaveFolder + "/3_M_ller_Anna.json", "{\"anna\":true}");
        QSqlDatabase db = openMain(activePath());

        const ClientDatabaseRepairResult result = repairClientDatabase(db, paths());
        QVERIFY2(result.success, qPrintable(result.errorMessage));
        QVERIFY(result.changed);
        QVERIFY(!result.restoredFromBackup);
        QCOMPARE(result.numberChanges.size(), 2);
        // Changes are listed by row: rowid 2 goes from 3 to 4, then rowid 3 gets 5. Rowid 1 is
        // absent because its number stays.
        QCOMPARE(result.numberChanges.at(0).rowId, 2);
        QCOMPARE(result.numberChanges.at(0).oldNumber, 3);
        QCOMPARE(result.numberChanges.at(0).newNumber, 4);
        QCOMPARE(result.numberChanges.at(1).rowId, 3);
        // The NULL number is reported as 0.
        QCOMPARE(result.numberChanges.at(1).oldNumber, 0);
        QCOMPARE(result.numberChanges.at(1).newNumber, 5);

        QCOMPARE(numbersByRowid(db), QStringList({"3:integer", "4:integer", "5:integer"}));
        QCOMPARE(scalar(db, "PRAGMA user_version").toInt(), 2);
        // SQLite gives the default as its source text, so a quoted 'NULL' means that the column
        // was declared with DEFAULT NULL. Without a default clause quote() would return NULL
        // without quotes.
        QCOMPARE(scalar(db, "SELECT type || '|' || quote(dflt_value) FROM pragma_table_info('Klienten') "
                            "WHERE name = 'last_used'").toString(), QStringLiteral("TEXT|'NULL'"));
        QString error;
        QVERIFY(hasUniqueNumberIndex(db, "Klienten", &error));
        // The inspection must agree with the repair; if it still asked for a repair here, the next
        // run would start over on a database that is already migrated.
        const ClientDatabaseInspection after = inspectClientDatabase(db, paths());
        QVERIFY(after.completed && !after.needsRepair && !after.hasProblems);

        // The safety backup holds the database as it was.
        QCOMPARE(backupFolders("pre_migration").size(), 1);
        QVERIFY(result.backupPath.contains("_pre_migration_"));
        {
            // The backup is opened under a connection name of its own, so the main connection is
            // not replaced. The block ends the handle before removeDatabase(), since Qt warns
            // about a connection that is still in use.
            QSqlDatabase backup = QSqlDatabase::addDatabase("QSQLITE", "backup");
            backup.setDatabaseName(result.backupPath);
            QVERIFY(backup.open());
            QCOMPARE(numbersByRowid(backup), QStringList({"3:integer", "3:integer", ":null"}));
            QVERIFY(!hasTableColumn(backup, "Klienten", "last_used", &error));
            backup.close();
        }
        QSqlDatabase::removeDatabase("backup");

        QCOMPARE(readFile(paths().autosaveFolder + "/4_Gro_Ben.json"), QByteArray("{\"autosave\":true}"));
        QCOMPARE(readFile(paths().draftsFolder + "/4_Gro_Ben.json"), QByteArray("{\"draft\":true}"));
        // Ben's files are copied to the new number, not moved: the files under the old number
        // remain beside them.
        QVERIFY(QFileInfo::exists(paths().autosaveFolder + "/3_Gro_Ben.json"));
        QVERIFY(QFileInfo::exists(paths().draftsFolder + "/3_Gro_Ben.json"));
        // The exact listing also shows that Anna's file got no copy under another number.
        QCOMPARE(entries(paths().autosaveFolder), QStringList({"3_Gro_Ben.json", "3_M_ller_Anna.json", "4_Gro_Ben.json"}));
        QCOMPARE(sideFiles(), QStringList());

        // Running it again changes nothing.
        const ClientDatabaseRepairResult again = repairClientDatabase(db, paths());
        QVERIFY(again.success && !again.changed);
        QCOMPARE(backupFolders("pre_migration").size(), 1);
    }

    // Everything runs in one transaction: a failing last step leaves the table as it was.
    void collidingIndexRollsBack()
    {
        // An ordinary index already has the name that the repair wants for its unique one.
        // Creating that one fails, at a point where the numbers have already been changed inside
        // the transaction.
        QVERIFY(run(activePath(), olderWithDuplicates() << "CREATE INDEX qivo_unique_klienten_nummer ON Klienten(Nummer)"));
        QSqlDatabase db = openMain(activePath());
        const QString schemaBefore = signature(db);

        const ClientDatabaseRepairResult result = repairClientDatabase(db, paths());
        QVERIFY(!result.success);
        QVERIFY(!result.changed);
        QVERIFY2(result.errorMessage.startsWith("The unique index could not be created: "), qPrintable(result.errorMessage));
        QVERIFY2(result.errorMessage.contains("qivo_unique_klienten_nummer"), qPrintable(result.errorMessage));

        QVERIFY(db.isOpen());
        QCOMPARE(signature(db), schemaBefore);
        QCOMPARE(numbersByRowid(db), QStringList({"3:integer", "3:integer", ":null"}));
        // 0 is what SQLite reports for a database whose version was never set, so the version did
        // not move ahead of the table.
        QCOMPARE(scalar(db, "PRAGMA user_version").toInt(), 0);
        // The backup is made before the transaction and is kept when the transaction is rolled
        // back.
        QCOMPARE(backupFolders("pre_migration").size(), 1);
        // A real write shows that the connection is still of use after the rollback, which
        // isOpen() alone would not tell.
        QVERIFY(QSqlQuery(db).exec(insertSql("8", "Still", "Writable")));
    }

    // Ben's change from 3 to 4 needs the name 4_Gro_Ben.json, which is taken by other content. The
    // repair has to give up rather than overwrite it, with the table still in its old state.
    void differentClipboardStopsBeforeTheTransaction()
    {
        QVERIFY(run(activePath(), olderWithDuplicates()));
        writeFile(paths().autosaveFolder + "/3_Gro_Ben.json", "{\"old\":1}");
        writeFile(paths().autosaveFolder + "/4_Gro_Ben.json", "{\"other\":2}");
        writeFile(paths().draftsFolder + "/3_Gro_Ben.json", "{\"draft\":1}");
        QSqlDatabase db = openMain(activePath());
        const QString schemaBefore = signature(db);

        const ClientDatabaseRepairResult result = repairClientDatabase(db, paths());
        QVERIFY(!result.success);
        QCOMPARE(result.errorMessage, "A different clipboard already exists for the new client number: "
                                          + QDir::toNativeSeparators(paths().autosaveFolder + "/4_Gro_Ben.json"));
        QCOMPARE(signature(db), schemaBefore);
        QCOMPARE(numbersByRowid(db), QStringList({"3:integer", "3:integer", ":null"}));
        QCOMPARE(readFile(paths().autosaveFolder + "/4_Gro_Ben.json"), QByteArray("{\"other\":2}"));
        // The drafts folder has no conflict of its own, yet nothing was copied there: a clash in
        // one folder holds back the copies in both.
        QCOMPARE(entries(paths().draftsFolder), QStringList{"3_Gro_Ben.json"});
        // The backup already exists at this point, so it is made ahead of the check for clashing
        // files.
        QCOMPARE(backupFolders("pre_migration").size(), 1);
    }

    // Here the repair itself goes through and the check after it fails, so a rollback no longer
    // helps: the file has to be replaced by the backup and the connection opened on it again.
    void failedValidationPutsTheBackupBack()
    {
        QVERIFY(run(activePath(), olderWithDuplicates() << growingTrigger()));
        QSqlDatabase db = openMain(activePath());

        const ClientDatabaseRepairResult result = repairClientDatabase(db, paths());
        QVERIFY(!result.success);
        QVERIFY(result.restoredFromBackup);
        // Three rows plus one ghost for each of the two renumbered rows make the 5 in this text.
        QCOMPARE(result.errorMessage, QStringLiteral("Post-repair validation failed. The verified backup was restored: "
                                                     "After repair, 5 client rows exist instead of 3."));
        // The connection works on the database as it was before the repair.
        QVERIFY(db.isOpen());
        QCOMPARE(numbersByRowid(db), QStringList({"3:integer", "3:integer", ":null"}));
        QString error;
        QVERIFY(!hasTableColumn(db, "Klienten", "last_used", &error));
        // The trigger came back with the old database, but it reacts to updates, so this insert
        // adds just its own row.
        QVERIFY(QSqlQuery(db).exec(insertSql("9", "After", "Restore")));
        // The changed file is put aside under this name instead of being deleted, so the failed
        // result can still be looked at.
        QCOMPARE(sideFiles(), QStringList{"failed_migration"});
#ifndef Q_OS_WIN
        // Qt reports the current user's rights as extra bits beside the owner's. With those masked
        // out, reading and writing by the owner must be all that is left, with nothing for group
        // or others.
        QCOMPARE(QFile::permissions(activePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    }

    // The active file is offered in three spellings: its plain path, a path with ".." in it and a
    // link. Comparing the texts would catch just the first, and going on would replace the
    // database with itself.
    void restoreOntoItselfIsRefused()
    {
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "A", "B")}));
        QVERIFY(QFile::link(activePath(), tmp() + "/link.db"));
        QSqlDatabase db = openMain(activePath());
        for (const QString &same : {activePath(), tmp() + "/Settings/../Settings/Clients_Database.db", tmp() + "/link.db"}) {
            const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, paths(), same);
            QVERIFY(!result.success);
            QCOMPARE(result.errorMessage, QStringLiteral("The active database cannot be restored onto itself."));
            QCOMPARE(result.safetyBackupPath, QString());
        }
        // The refusal comes before the safety backup, so no backup folder appears.
        QVERIFY(!QFileInfo::exists(paths().backupRoot));
        QVERIFY(db.isOpen());
        QCOMPARE(sideFiles(), QStringList());
    }

    // Two backups arise in turn: pre_restore holds the database that is replaced, and
    // pre_migration holds the older one just brought in, before the repair changes it.
    void olderBackupIsRestoredAndMigrated()
    {
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "Now", "Current"),
                                   "PRAGMA user_version = 2"}));
        // The chosen file lies outside the backup root and has a space in its name, as a file
        // picked by hand may.
        const QString chosen = tmp() + "/elsewhere/old backup.db";
        QVERIFY(run(chosen, olderWithDuplicates()));
        // Compared at the end to show that the migration worked on a copy and the user's backup
        // stayed as it was.
        const QByteArray chosenBefore = sha256(chosen);
        QSqlDatabase db = openMain(activePath());

        const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, paths(), chosen);
        QVERIFY2(result.success, qPrintable(result.errorMessage));
        QCOMPARE(result.errorMessage, QString());
        QVERIFY(result.safetyBackupPath.contains("_pre_restore_"));
        QVERIFY(result.repair.success);
        QVERIFY(result.repair.changed);
        QVERIFY(result.repair.backupPath.contains("_pre_migration_"));
        QCOMPARE(result.repair.numberChanges.size(), 2);

        // The safety backup holds the previous database.
        {
            QSqlDatabase safety = QSqlDatabase::addDatabase("QSQLITE", "safety");
            safety.setDatabaseName(result.safetyBackupPath);
            QVERIFY(safety.open());
            QCOMPARE(scalar(safety, "SELECT Vorname FROM Klienten").toString(), QStringLiteral("Now"));
            safety.close();
        }
        QSqlDatabase::removeDatabase("safety");

        QVERIFY(db.isOpen());
        // The file below the connection was swapped, so this asks the caller's own handle whether
        // it is back in write-ahead mode.
        QCOMPARE(scalar(db, "PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        QCOMPARE(numbersByRowid(db), QStringList({"3:integer", "4:integer", "5:integer"}));
        QString error;
        QVERIFY(hasTableColumn(db, "Klienten", "last_used", &error));
        QCOMPARE(sideFiles(), QStringList());
        QCOMPARE(sha256(chosen), chosenBefore);
        // Opening the chosen file must leave no journal or temporary file beside it.
        QCOMPARE(entries(tmp() + "/elsewhere"), QStringList{"old backup.db"});
#ifndef Q_OS_WIN
        QCOMPARE(QFile::permissions(activePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    }

    // Two steps back are needed. The repair first returns the restored file to its state before
    // the migration, then the restore puts the previous database in its place.
    void failedUpdateOfTheRestoredFilePutsThePreviousBack()
    {
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "Now", "Current")}));
        const QString chosen = tmp() + "/elsewhere/trigger.db";
        QVERIFY(run(chosen, olderWithDuplicates() << growingTrigger()));
        QSqlDatabase db = openMain(activePath());

        const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, paths(), chosen);
        QVERIFY(!result.success);
        QVERIFY(!result.repair.success);
        // This flag tells of the repair's own step back to the chosen backup, not of the return of
        // the previous database.
        QVERIFY(result.repair.restoredFromBackup);
        QCOMPARE(result.errorMessage, "The selected backup required an update that failed. The previous database was "
                                      "restored: " + result.repair.errorMessage);
        QVERIFY(result.repair.errorMessage.startsWith("Post-repair validation failed."));
        QVERIFY(db.isOpen());
        // Joining all first names shows in one value that no row of the chosen file and no ghost
        // is left.
        QCOMPARE(scalar(db, "SELECT group_concat(Vorname) FROM Klienten").toString(), QStringLiteral("Now"));
        QVERIFY(QSqlQuery(db).exec(insertSql("2", "Still", "Writable")));
        // The repair keeps its changed file aside; the restore leaves nothing of its own.
        QCOMPARE(sideFiles(), QStringList{"failed_migration"});
    }

    // The first row is 6000 bytes that are no database. The empty content of the second tells the
    // test to build a valid database without a client table.
    void unusableBackupsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("detail");
        QTest::newRow("not a database") << QByteArray(6000, 'x') << "die Datenbankdatei ist beschädigt";
        QTest::newRow("no client table") << QByteArray() << "No compatible client table with the expected columns was found.";
    }

    void unusableBackupsAreRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, detail);
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "A", "B")}));
        const QString chosen = tmp() + "/chosen.db";
        if (content.isEmpty())
            QVERIFY(run(chosen, {"CREATE TABLE notes (x TEXT)"}));
        else
            writeFile(chosen, content);
        QSqlDatabase db = openMain(activePath());
        const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, paths(), chosen);
        QVERIFY(!result.success);
        QVERIFY2(result.errorMessage.startsWith("The selected backup is not usable: "), qPrintable(result.errorMessage));
        QVERIFY2(result.errorMessage.contains(detail), qPrintable(result.errorMessage));
        // The chosen file is examined before the current one is backed up, so a refusal leaves no
        // backup behind.
        QVERIFY(!QFileInfo::exists(paths().backupRoot));
        QCOMPARE(sideFiles(), QStringList());
        // Klienten is the main connection. Another name in this list would be one opened to
        // examine the file and not removed.
        QCOMPARE(QSqlDatabase::connectionNames(), QStringList{"Klienten"});

        // A missing file has a message of its own, without the "not usable" start.
        QCOMPARE(restoreClientDatabaseBackup(db, paths(), tmp() + "/missing.db").errorMessage,
                 QStringLiteral("The selected backup file does not exist."));
    }

    // Without a safety backup the restore must not go on. Another connection holds the database
    // here, so the backup cannot be made.
    void busyDatabaseCancelsTheRestore()
    {
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "A", "B")}));
        const QString chosen = tmp() + "/chosen.db";
        QVERIFY(run(chosen, olderWithDuplicates()));
        // With a timeout of 0 a blocked access fails at once instead of waiting for the other
        // connection.
        QSqlDatabase db = openMain(activePath(), "QSQLITE_BUSY_TIMEOUT=0");
        {
            QSqlDatabase writer = QSqlDatabase::addDatabase("QSQLITE", "writer");
            writer.setDatabaseName(activePath());
            QVERIFY(writer.open());
            QSqlQuery w(writer);
            // BEGIN IMMEDIATE takes the write lock right away, and the uncommitted insert keeps it
            // until the rollback below.
            QVERIFY(w.exec("BEGIN IMMEDIATE TRANSACTION"));
            QVERIFY(w.exec(insertSql("2", "C", "D")));
            const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, paths(), chosen);
            QCOMPARE(result.errorMessage, QStringLiteral("Restoration was cancelled because the current database could "
                                                         "not be backed up first: Die Klientendatenbank wird gerade von "
                                                         "einem anderen Programm verwendet; die Sicherung vor der "
                                                         "Änderung wurde nicht angelegt."));
            // The cancelled attempt must not leave an empty backup folder either.
            QCOMPARE(entries(paths().backupRoot), QStringList());
            QCOMPARE(sideFiles(), QStringList());
            QVERIFY(w.exec("ROLLBACK"));
            // The query lets go of its statement before the connection is closed and removed.
            w.finish();
            writer.close();
        }
        QSqlDatabase::removeDatabase("writer");
        QVERIFY(db.isOpen());
    }

    // A damaged active file cannot have a verified backup: a plain copy of its files is kept
    // instead, and when even that cannot be made, nothing is replaced.
    void aDamagedActiveFileIsCopiedFirst_data()
    {
        QTest::addColumn<bool>("rootUsable");
        QTest::newRow("copied, then restored") << true;
        QTest::newRow("no copy, no restore") << false;
    }

    void aDamagedActiveFileIsCopiedFirst()
    {
        QFETCH(bool, rootUsable);
        QVERIFY(run(activePath(), {currentTableSql(), uniqueIndexSql(), insertSql("1", "A", "B")}));
        QByteArray bytes = readFile(activePath());
        // Bytes 4104 to 8191 lie in the second page at SQLite's default page size of 4096. The
        // first page with the header and the schema stays whole, so the file still opens, and so
        // do the 8 bytes at the start of the damaged page.
        for (int i = 4096 + 8; i < 8192; ++i)
            bytes[i] = char(0xA5);
        writeFile(activePath(), bytes);
        const QString chosen = tmp() + "/chosen.db";
        QVERIFY(run(chosen, {currentTableSql(), uniqueIndexSql(), insertSql("7", "Neu", "Kunde")}));
        ClientDatabasePaths where = paths();
        if (!rootUsable) {
            // A regular file stands where a folder would be needed, so no backup folder can be
            // made below it.
            writeFile(tmp() + "/file", "a regular file");
            where.backupRoot = tmp() + "/file/Backups";
        }

        QSqlDatabase db = openMain(activePath());
        bytes = readFile(activePath());  // as the open connection left it
        const ClientBackupRestoreResult result = restoreClientDatabaseBackup(db, where, chosen);
        QVERIFY(db.isOpen());
        if (rootUsable) {
            QVERIFY2(result.success, qPrintable(result.errorMessage));
            const QStringList copies = backupFolders("pre_restore");
            QCOMPARE(copies.size(), 1);
            QCOMPARE(result.safetyBackupPath, paths().backupRoot + "/" + copies.first() + "/Clients_Database.db");
            // The copy must match byte for byte, damage included, because it is the one remaining
            // record of the replaced file.
            QCOMPARE(readFile(result.safetyBackupPath), bytes);
            QCOMPARE(scalar(db, "SELECT Nachname FROM Klienten").toString(), QStringLiteral("Kunde"));
        } else {
            QVERIFY(!result.success);
            QVERIFY2(result.errorMessage.startsWith("Restoration was cancelled because the current database could not "
                                                    "be backed up first: The files of the damaged database could not "
                                                    "be copied"),
                     qPrintable(result.errorMessage));
            // The file is read after the connection is closed and must still equal the bytes noted
            // before the attempt.
            db.close();
            QCOMPARE(readFile(activePath()), bytes);
        }
        QCOMPARE(sideFiles(), QStringList());
    }
};

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after it.
QIVO_TEST_MAIN(TestClientRepair)
#include "tst_clientrepair.moc"
