// The full backup of the data folder: the archive of a fixture folder (root folder "Qivo", the
// manifest, the crash marker left out only at the top), unzip's test, the refusal of a target
// inside the data folder, the free-space check before packing, cancels in every phase, what the
// main window records after a run and that its thread stays free meanwhile; the working folder
// going aside after the run has ended, and those of killed runs before the next; databases
// written to during the backup copied as one state, damaged and locked ones told; a target
// that fills while the archive is written told with its cause, and a copy the disk refuses told
// with its cause for a database as for any file.
#include "BackupFixture.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "HeldDatabase.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/BackupCopy.h"
#include "mainwindow/core/BackupDatabase.h"
#include "mainwindow/core/BackupStaging.h"
#include "mainwindow/core/BackupStorage.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/core/FullBackup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>

using namespace BackupFixture;

Q_DECLARE_METATYPE(BackupVolume)

namespace {

const QDateTime kNow(QDate(2027, 3, 14), QTime(9, 26, 53));

// A probe that reports the same volume for every path.
struct ProbeInstall
{
    explicit ProbeInstall(BackupVolume volume)
    {
        BackupStorage::setProbe([volume](const QString &) { return volume; });
    }
    ~ProbeInstall() { BackupStorage::setProbe({}); }
};

BackupVolume volumeWith(qint64 bytes)
{
    return {true, true, bytes, QStringLiteral("/media/stick")};
}

// The working folders in the temporary folder, whatever they are.
QStringList workingFolders()
{
    QStringList names = QDir::temp().entryList(
        {QStringLiteral("qivo_backup_*")},
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    names.sort();
    return names;
}

// A connection of its own to an SQLite file, as another program has.
class Connection
{
public:
    explicit Connection(const QString &path)
        : m_name(QStringLiteral("tst_fullbackup_%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        // A checkpoint that a reader holds up answers at once instead of waiting.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        db.open();
    }
    ~Connection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        if (query.exec(sql))
            return true;
        qWarning() << sql << query.lastError().text();
        return false;
    }
    QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name, false));
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    static inline int s_count = 0;
    QString m_name;
};

// A ledger whose amounts add up to the total kept beside them, both changed in one
// transaction: `rows` new rows of 1000 bytes, and every fourth of the oldest rows removed.
bool changeLedger(Connection &db, int rows)
{
    return db.exec(QStringLiteral("BEGIN"))
           && db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                     "INSERT INTO ledger(amount, note) SELECT i %2 97 + 1, randomblob(1000) FROM n")
                          .arg(rows)
                          .arg(QLatin1Char('%')))
           && db.exec(QStringLiteral("DELETE FROM ledger WHERE id IN (SELECT id FROM ledger ORDER BY id LIMIT %1) "
                                     "AND id %2 4 = 0")
                          .arg(rows)
                          .arg(QLatin1Char('%')))
           && db.exec(QStringLiteral("UPDATE total SET sum = (SELECT sum(amount) FROM ledger)"))
           && db.exec(QStringLiteral("COMMIT"));
}

} // namespace

// A backup killed while it copies the data folder, as at a crash or a power cut: the process
// ends at once, its working folder stays behind.
QIVO_CHILD_SCENARIO(backupKilledWhileCopying)
{
    QCoreApplication app(argc, argv);
    FullBackup backup(TestHome::dataFolder(), targetFolder());
    backup.checkFolders();
    backup.run([](int value, const QString &) {
        if (value > 120 && value < 820)
            std::raise(SIGKILL);
        return true;
    });
    return 1;
}

class TestFullBackup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // No working folder of an earlier test is still being removed.
        QVERIFY(BackupStaging::waitForRemovals(60000));
        TestHome::reset();
        QDir(targetFolder()).removeRecursively();
        QLocale::setDefault(QLocale::c());
    }

    void archiveHoldsTheWholeFolder()
    {
        makeDataFolder();
        FixedClock clock(kNow);
        FullBackup backup(TestHome::dataFolder(), targetFolder() + QStringLiteral("/"));
        QVERIFY(backup.checkFolders());
        QList<int> values;
        QStringList zipLabels;
        QVERIFY(backup.run([&](int value, const QString &label) {
            values << value;
            if (label.startsWith(QStringLiteral("ZIP-Archiv")))
                zipLabels << label;
            return true;
        }));

        const QString name = QStringLiteral("QivoBackup_5.2.11_2027-03-14_09-26-53_%1_Linux.zip")
                                 .arg(Camera::sanitizeFileNamePart(QSysInfo::machineHostName()));
        const QString archive = targetFolder() + QLatin1Char('/') + name;
        QCOMPARE(backup.archivePath(), archive);
        QCOMPARE(folderContent(targetFolder()), QStringList{name});
        QCOMPARE(unzip({QStringLiteral("-tq"), archive}), 0);
        QCOMPARE(QFile::permissions(archive) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);

        const QStringList entries = archiveEntries(archive);
        for (const QString &entry : entries)
            QVERIFY2(entry.startsWith(QLatin1String("Qivo/")), qPrintable(entry));
        QVERIFY(entries.contains(QStringLiteral("Qivo/backup_manifest.json")));
        QVERIFY(!entries.contains(QStringLiteral("Qivo/Settings/running.lock")));
        QVERIFY(entries.contains(QStringLiteral("Qivo/Settings/Clients_Database.db")));
        QVERIFY(entries.contains(QStringLiteral("Qivo/Clients/Muster_Erika/Settings/running.lock")));
        QVERIFY(entries.contains(QStringLiteral("Qivo/Ablagen/Übersicht.json")));
        QVERIFY(entries.contains(QStringLiteral("Qivo/Videos/")));
        for (const QString &entry : entries)
            QVERIFY2(!entry.contains(QLatin1String("/loop")), qPrintable(entry));

        QFile original(TestHome::dataFolder() + QStringLiteral("/Databases/Farben.pro"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(archiveFile(archive, QStringLiteral("Qivo/Databases/Farben.pro")), original.readAll());

        const QJsonObject manifest =
            QJsonDocument::fromJson(archiveFile(archive, QStringLiteral("Qivo/backup_manifest.json"))).object();
        QCOMPARE(manifest.keys(), (QStringList{"appVersion", "containsFullQivoFolder", "createdAt", "hostName",
                                               "platform", "sourceFolder"}));
        QCOMPARE(manifest.value("appVersion").toString(), QStringLiteral("5.2.11"));
        QCOMPARE(manifest.value("containsFullQivoFolder").toBool(), true);
        QCOMPARE(manifest.value("createdAt").toString(), QStringLiteral("2027-03-14T09:26:53"));
        QCOMPARE(manifest.value("hostName").toString(), QSysInfo::machineHostName());
        QCOMPARE(manifest.value("platform").toString(), QSysInfo::prettyProductName());
        QCOMPARE(manifest.value("sourceFolder").toString(), TestHome::dataFolder());

        QVERIFY(values.contains(120) && values.contains(820) && values.contains(860) && values.contains(870));
        QCOMPARE(values.last(), 1000);
        // The archive step tells how far it is, in sizes before compression, up to the whole.
        const QRegularExpression sizes(QStringLiteral("^ZIP-Archiv wird erstellt… (.+) von (.+)$"));
        QVERIFY2(zipLabels.size() > 2, qPrintable(zipLabels.join(QLatin1Char('|'))));
        const QRegularExpressionMatch last = sizes.match(zipLabels.last());
        QVERIFY2(last.hasMatch(), qPrintable(zipLabels.last()));
        QCOMPARE(last.captured(1), last.captured(2));
        QVERIFY(sizes.match(zipLabels.at(1)).captured(1) != last.captured(2));
        // The working folder goes.
        QVERIFY(BackupStaging::waitForRemovals(60000));
        QVERIFY(workingFolders().isEmpty());
    }

    void emptyDataFolderStillAsksFor128MiB()
    {
        QDir().mkpath(TestHome::dataFolder());
        ProbeInstall probe(volumeWith(128LL * 1024 * 1024 - 1));
        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(!backup.run({}));
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Critical);
        QVERIFY(backup.notice().text.contains(QStringLiteral("Benötigt (geschätzt): 128.00 MiB")));
    }

    void targetInsideTheDataFolderIsRefused_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("the data folder") << QString();
        QTest::newRow("an existing subfolder") << QStringLiteral("/Settings");
        QTest::newRow("a new subfolder, written loosely") << QStringLiteral("/Neu/./Sicherung/  ");
    }
    void targetInsideTheDataFolderIsRefused()
    {
        QFETCH(QString, relative);
        makeDataFolder();
        const QString target = TestHome::dataFolder() + relative;
        {
            FullBackup backup(TestHome::dataFolder(), FullBackup::effectiveTargetFolder(target));
            QVERIFY(!backup.checkFolders());
            QCOMPARE(backup.notice().kind, FullBackup::Notice::Warning);
            QCOMPARE(backup.notice().text,
                     QStringLiteral("Der Backup-Zielordner darf nicht innerhalb des Qivo-Datenordners liegen."));
        }
        // A folder the run created for nothing is removed again.
        QVERIFY(!QFileInfo::exists(TestHome::dataFolder() + QStringLiteral("/Neu/Sicherung")));
        QVERIFY(QFileInfo::exists(TestHome::dataFolder() + QStringLiteral("/Settings/running.lock")));
    }

    void lowFreeSpaceIsRefusedBeforePacking_data()
    {
        QTest::addColumn<BackupVolume>("volume");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("ending");
        // The need is the size before compression: the message says so.
        QTest::newRow("too little") << volumeWith(100LL * 1024 * 1024)
                                    << QStringLiteral("Vor dem Erstellen der ZIP-Datei wurde zu wenig freier "
                                                      "Speicherplatz auf dem Zielmedium erkannt.\n\nBenötigt "
                                                      "(geschätzt): 128.00 MiB\nVerfügbar: 100.00 MiB\nMedium: "
                                                      "/media/stick")
                                    << QStringLiteral("\n\nGeschätzt wird mit der Größe der Daten vor der "
                                                      "Komprimierung (3.00 MiB) und 64 MiB Reserve; das fertige "
                                                      "ZIP-Archiv ist meist kleiner.");
        QTest::newRow("unknown volume") << BackupVolume()
                                        << QStringLiteral("Der verfügbare Speicherplatz des Backup-Zielmediums konnte "
                                                          "nicht ermittelt werden.")
                                        << QStringLiteral("Bitte prüfen Sie das Zielmedium und versuchen Sie es erneut.");
    }
    void lowFreeSpaceIsRefusedBeforePacking()
    {
        QFETCH(BackupVolume, volume);
        QFETCH(QString, message);
        QFETCH(QString, ending);
        makeDataFolder();
        ProbeInstall probe(volume);
        int highest = 0;
        {
            FullBackup backup(TestHome::dataFolder(), targetFolder());
            QVERIFY(backup.checkFolders());
            QVERIFY(!backup.run([&highest](int value, const QString &) {
                highest = std::max(highest, value);
                return true;
            }));
            QCOMPARE(backup.notice().kind, FullBackup::Notice::Critical);
            QVERIFY2(backup.notice().text.startsWith(message), qPrintable(backup.notice().text));
            QVERIFY2(backup.notice().text.endsWith(ending), qPrintable(backup.notice().text));
        }
        QCOMPARE(highest, 860);
        // The run made the target folder and left nothing in it, so it is gone.
        QVERIFY(!QFileInfo::exists(targetFolder()));
    }

    void cancelLeavesNoArchive_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("preparing") << 0 << 0;
        QTest::newRow("scanning") << 20 << 99;
        QTest::newRow("copying") << 121 << 819;
        QTest::newRow("manifest") << 820 << 820;
        QTest::newRow("packing") << 871 << 980;
    }
    void cancelLeavesNoArchive()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        makeDataFolder();
        // An older archive in the target stays as it was.
        QDir().mkpath(targetFolder());
        QFile older(targetFolder() + QStringLiteral("/older.zip"));
        QVERIFY(older.open(QIODevice::WriteOnly));
        older.close();
        FixedClock clock(kNow);
        bool cancelled = false;
        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(!backup.run([&](int value, const QString &) {
            if (value >= from && value <= to)
                cancelled = true;
            return !cancelled;
        }));
        QVERIFY(cancelled);
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Information);
        QCOMPARE(backup.notice().text, QStringLiteral("Backup wurde abgebrochen."));
        QCOMPARE(folderContent(targetFolder()), QStringList{QStringLiteral("older.zip")});
        QVERIFY(BackupStaging::waitForRemovals(60000));
        QVERIFY(workingFolders().isEmpty());
    }

    // The run ends and tells its outcome without waiting for its working folder (a copy of the
    // whole data folder, seconds to remove at a year's size) to go; it goes aside afterwards.
    void runEndsBeforeItsWorkingFolderGoes_data()
    {
        QTest::addColumn<int>("from");  // the cancel's range of progress values; -1: none
        QTest::addColumn<int>("to");
        QTest::newRow("success") << -1 << -1;
        QTest::newRow("cancel while copying") << 121 << 819;
        QTest::newRow("cancel while packing") << 871 << 980;
    }
    void runEndsBeforeItsWorkingFolderGoes()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        makeDataFolder();
        BackupStaging::holdRemovals(true);
        auto release = qScopeGuard([] { BackupStaging::holdRemovals(false); });
        bool cancelled = false;
        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        const bool made = backup.run([&](int value, const QString &) {
            if (value >= from && value <= to)
                cancelled = true;
            return !cancelled;
        });
        QCOMPARE(made, from < 0);
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Information);
        const QStringList folders = workingFolders();
        QCOMPARE(folders.size(), 1);
        QVERIFY(QFileInfo(QDir::temp().filePath(folders.first()) + QStringLiteral("/Qivo")).isDir());

        release.dismiss();
        BackupStaging::holdRemovals(false);
        QVERIFY(BackupStaging::waitForRemovals(60000));
        QVERIFY(workingFolders().isEmpty());
    }

    // What killed runs left goes before the next backup: the working folders by their name
    // pattern, never a look-alike, a link or the folder of a backup still running.
    void workingFoldersOfKilledRunsGoBeforeTheNextBackup()
    {
        makeDataFolder();
        const ChildResult killed = ChildProcess::run(QStringLiteral("backupKilledWhileCopying"), TestHome::root());
        QVERIFY2(killed.crashed(), killed.err.right(2000).constData());
        const QStringList left = workingFolders();
        QCOMPARE(left.size(), 1);
        const QDir temp = QDir::temp();
        QVERIFY(QFileInfo(temp.filePath(left.first()) + QStringLiteral("/Qivo/Databases")).isDir());

        // An older run's folder without a lock, and what only looks alike or is in use.
        const auto put = [](const QString &file) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("Klientendaten");
        };
        put(temp.filePath(QStringLiteral("qivo_backup_aB3dE9/Qivo/Settings/Clients_Database.db")));
        const QStringList alike {QStringLiteral("qivo_backup_aB3dE"), QStringLiteral("qivo_backup_aB3dE9x"),
                                 QStringLiteral("qivo_backupXaB3dE9"), QStringLiteral("Qivo_backup_aB3dE9")};
        for (const QString &name : alike)
            put(temp.filePath(name + QStringLiteral("/Qivo/a.txt")));
        put(temp.filePath(QStringLiteral("qivo_backup_fI1eXX")));
        put(TestHome::documents() + QStringLiteral("/woanders/Qivo/a.txt"));
        QVERIFY(QFile::link(TestHome::documents() + QStringLiteral("/woanders"), temp.filePath(QStringLiteral("qivo_backup_L1nkXX"))));
        put(temp.filePath(QStringLiteral("qivo_backup_Run1ng/Qivo/a.txt")));
        QLockFile running(temp.filePath(QStringLiteral("qivo_backup_Run1ng/")) + BackupStaging::lockFileName());
        running.setStaleLockTime(0);
        QVERIFY(running.tryLock(0));

        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(backup.run({}));
        QVERIFY(BackupStaging::waitForRemovals(60000));
        QStringList kept {QStringLiteral("qivo_backup_aB3dE"), QStringLiteral("qivo_backup_aB3dE9x"),
                          QStringLiteral("qivo_backup_fI1eXX"), QStringLiteral("qivo_backup_L1nkXX"),
                          QStringLiteral("qivo_backup_Run1ng")};
        kept.sort();
        QCOMPARE(workingFolders(), kept);
        for (const QString &name : alike)
            QVERIFY2(QFileInfo(temp.filePath(name + QStringLiteral("/Qivo/a.txt"))).isFile(), qPrintable(name));
        QVERIFY(QFileInfo(TestHome::documents() + QStringLiteral("/woanders/Qivo/a.txt")).isFile());
        QVERIFY(QFileInfo(temp.filePath(QStringLiteral("qivo_backup_Run1ng/Qivo/a.txt"))).isFile());
    }

    // The client register in WAL mode, written to by another program all through the backup
    // with checkpoints between: the archive holds one state of it, whole, without its journal
    // files.
    void databasesGoIntoTheArchiveAsOneState()
    {
        makeDataFolder();
        const QString path = TestHome::dataFolder() + QStringLiteral("/Settings/Clients_Database.db");
        QFile::remove(path);
        Connection writer(path);
        QVERIFY(writer.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(writer.exec(QStringLiteral("CREATE TABLE ledger(id INTEGER PRIMARY KEY, amount INTEGER, note BLOB)")));
        QVERIFY(writer.exec(QStringLiteral("CREATE TABLE total(sum INTEGER)")));
        QVERIFY(writer.exec(QStringLiteral("INSERT INTO total VALUES (0)")));
        QVERIFY(changeLedger(writer, 4000));
        QVERIFY(QFileInfo(path).size() > 3 * BackupCopy::kChunkSize);
        QVERIFY(changeLedger(writer, 300));
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-wal")));

        int changes = 0;
        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(backup.run([&](int value, const QString &) {
            if (value > 120 && value < 820) {
                if (!changeLedger(writer, 150))
                    return false;
                writer.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                ++changes;
            }
            return true;
        }));
        QVERIFY(changes >= 4);
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Information);

        // Opened as SQLite opens it after an unpacking: with the journal files the archive has.
        const QString unpacked = TestHome::documents() + QStringLiteral("/unpacked");
        QCOMPARE(unzip({QStringLiteral("-q"), backup.archivePath(), QStringLiteral("-d"), unpacked}), 0);
        {
            Connection archived(unpacked + QStringLiteral("/Qivo/Settings/Clients_Database.db"));
            QCOMPARE(archived.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(archived.value(QStringLiteral("SELECT sum(amount) FROM ledger")),
                     archived.value(QStringLiteral("SELECT sum FROM total")));
            QVERIFY(archived.value(QStringLiteral("SELECT count(*) FROM ledger")).toInt() >= 3000);
        }
        const QStringList entries = archiveEntries(backup.archivePath());
        QVERIFY(entries.contains(QStringLiteral("Qivo/Settings/Clients_Database.db")));
        for (const QString &entry : entries)
            QVERIFY2(!entry.contains(QStringLiteral("Clients_Database.db-")), qPrintable(entry));
    }

    // A database damaged at its place is backed up as it is, and the message says so instead
    // of a plain success.
    void damagedDatabasesAreToldAndKept_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("no database behind its header") << false;
        QTest::newRow("a damaged page") << true;
    }
    void damagedDatabasesAreToldAndKept()
    {
        QFETCH(bool, readable);
        makeDataFolder();
        const QString path = TestHome::dataFolder() + QStringLiteral("/Databases/Kräuter.pro");
        if (readable) {
            {
                Connection db(path);
                QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT)")));
                QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 2000) INSERT INTO t(text) SELECT hex(randomblob(100)) FROM n")));
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(3 * 4096 + 8));
            file.write(QByteArray(600, '\xff'));
        } else {
            QByteArray bytes("SQLite format 3");
            bytes.append('\0');
            bytes.append(QByteArray(4000, 'x'));
            writeFile(QStringLiteral("Databases/Kräuter.pro"), bytes);
        }
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();

        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(backup.run({}));
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Warning);
        QCOMPARE(backup.notice().text,
                 QStringLiteral("Die Sicherung des Ordners Dokumente/Qivo wurde erstellt.\n\nEine Datenbank ist schon "
                                "im Qivo-Datenordner beschädigt; das Archiv enthält sie so, wie sie ist:\n"
                                "Databases/Kräuter.pro\n\nArchiv:\n")
                     + backup.archivePath());
        QCOMPARE(unzip({QStringLiteral("-tq"), backup.archivePath()}), 0);
        const QByteArray archived = archiveFile(backup.archivePath(), QStringLiteral("Qivo/Databases/Kräuter.pro"));
        QCOMPARE(archived.size(), before.size());
        if (!readable)
            QCOMPARE(archived, before);
    }

    // A database another program keeps locked is not copied half: the backup stops and says
    // that it is in use, naming it.
    void lockedDatabaseStopsTheBackup()
    {
        makeDataFolder();
        const QString path = TestHome::dataFolder() + QStringLiteral("/Databases/Kräuter.pro");
        {
            Connection db(path);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT)")));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO t(text) VALUES (hex(randomblob(3000)))")));
        }
        const int wait = BackupDatabase::busyTimeoutMs();
        BackupDatabase::setBusyTimeoutMs(50);
        auto restore = qScopeGuard([wait] { BackupDatabase::setBusyTimeoutMs(wait); });
        HeldDatabase held(path);
        QVERIFY(held.isHeld());

        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        QVERIFY(!backup.run({}));
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Critical);
        const QString text = backup.notice().text;
        QVERIFY2(text.startsWith(QStringLiteral("Der Qivo-Datenordner konnte nicht vollständig für das Backup "
                                                "vorbereitet werden.\n\nQuelle: ")
                                 + path),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Details: Die Datenbank wird gerade von einem anderen Programm "
                                              "verwendet. Bitte schließen Sie es und starten Sie das Backup erneut.")),
                 qPrintable(text));
    }

    // A copy that the disk refuses half-way (here a file larger than the process may write) is
    // told with that cause and the file, the same for a database as for any other file: no
    // full disk is guessed where there is room.
    void refusedCopyIsToldWithItsCause_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("a picture") << QStringLiteral("Bilder/groß.jpg");
        QTest::newRow("a remedy database") << QStringLiteral("Databases/Groß.pro");
    }
    void refusedCopyIsToldWithItsCause()
    {
        QFETCH(QString, file);
        writeFile(QStringLiteral("Ablagen/Übersicht.json"), "{}");
        const QString path = TestHome::dataFolder() + QLatin1Char('/') + file;
        if (file.endsWith(QLatin1String(".pro"))) {
            QDir().mkpath(QFileInfo(path).path());
            Connection db(path);
            QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, data BLOB)")));
            QVERIFY(db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < 2500) INSERT INTO t(data) SELECT randomblob(1000) FROM n")));
        } else {
            writeFile(file, QByteArray(2 * BackupCopy::kChunkSize + 100, 'j'));
        }
        QVERIFY(QFileInfo(path).size() > 2 * BackupCopy::kChunkSize);
        ProbeInstall probe(volumeWith(1LL << 40));

        FullBackup backup(TestHome::dataFolder(), targetFolder());
        QVERIFY(backup.checkFolders());
        bool made = true;
        {
            FileSizeLimit limit(BackupCopy::kChunkSize);
            made = backup.run({});
        }
        QVERIFY(!made);
        QCOMPARE(backup.notice().kind, FullBackup::Notice::Critical);
        const QString text = backup.notice().text;
        QVERIFY2(text.startsWith(QStringLiteral("Der Qivo-Datenordner konnte nicht vollständig für das Backup "
                                                "vorbereitet werden.\n\nQuelle: ")
                                 + path + QStringLiteral("\nZiel: ")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("\n\nDetails: die Datei ist zu groß")), qPrintable(text));
        QVERIFY(!QFileInfo::exists(backup.archivePath()));
    }

    // The target fills while the archive is written: the message gives the cause in words,
    // as the copy step does, not the archive library's error code.
    void fullTargetWhilePackingIsToldWithItsCause()
    {
        // Two pictures that do not compress: each fits under the limit, the archive does not.
        QRandomGenerator random(7);
        for (const char *name : {"Bilder/a.jpg", "Bilder/b.jpg"}) {
            QByteArray noise(1536 * 1024, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            writeFile(QString::fromLatin1(name), noise);
        }
        ProbeInstall probe(volumeWith(1LL << 40));
        FixedClock clock(kNow);
        {
            FullBackup backup(TestHome::dataFolder(), targetFolder());
            QVERIFY(backup.checkFolders());
            bool made = true;
            {
                FileSizeLimit limit(2 * 1024 * 1024);
                made = backup.run({});
            }
            QVERIFY(!made);
            QCOMPARE(backup.notice().kind, FullBackup::Notice::Critical);
            QCOMPARE(backup.notice().text,
                     QStringLiteral("Das ZIP-Archiv konnte nicht erstellt werden.\n\nDetails:\n")
                         + FileWriting::failureText(backup.archivePath(), QStringLiteral("die Datei ist zu groß")));
        }
        // Nothing of the archive is left; the target the run made is gone again.
        QVERIFY(!QFileInfo::exists(targetFolder()));
    }

    void copyFailureNamesTheFiles()
    {
        // A file that turns into a folder between scan and copy cannot be opened as a file.
        makeDataFolder();
        BackupCopyProgress progress;
        BackupFailure failure;
        QDir().mkpath(TestHome::documents() + QStringLiteral("/stage/Databases/Farben.pro"));
        QVERIFY(!BackupCopy::copyDirectoryWithProgress(TestHome::dataFolder(), TestHome::documents() + "/stage",
                                                       FullBackup::excludedPaths(), TestHome::dataFolder(), &progress,
                                                       {}, &failure));
        QVERIFY(!failure.cancelled);
        QVERIFY(failure.sourcePath.endsWith(QLatin1String("Databases/Farben.pro")));
        QVERIFY(!failure.message.isEmpty());
    }

    // A copy that fails half-way (a full disk) or is cancelled leaves an older copy of the same
    // name as it was, and nothing of itself.
    void failedCopyKeepsTheOlderCopy_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("disk full") << false;
        QTest::newRow("cancelled") << true;
    }
    void failedCopyKeepsTheOlderCopy()
    {
        QFETCH(bool, cancelled);
        const QString source = TestHome::dataFolder() + QStringLiteral("/neu.bin");
        const QString target = TestHome::dataFolder() + QStringLiteral("/stage/alt.bin");
        writeFile(QStringLiteral("neu.bin"), QByteArray(3 * BackupCopy::kChunkSize, 'n'));
        writeFile(QStringLiteral("stage/alt.bin"), QByteArray(1000, 'a'));
        BackupCopyProgress progress;
        BackupFailure failure;
        bool copied = false;
        if (cancelled) {
            copied = BackupCopy::copyFileWithProgress(source, target, &progress,
                                                      [](const BackupCopyProgress &) { return false; }, &failure);
        } else {
            FileSizeLimit limit(BackupCopy::kChunkSize + 100);
            copied = BackupCopy::copyFileWithProgress(source, target, &progress, {}, &failure);
        }
        QVERIFY(!copied);
        QCOMPARE(failure.cancelled, cancelled);
        QVERIFY2(cancelled || failure.message.endsWith(QStringLiteral("die Datei ist zu groß")),
                 qPrintable(failure.message));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(1000, 'a'));
        QCOMPARE(QDir(TestHome::dataFolder() + QStringLiteral("/stage")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("alt.bin")});
    }

    void diskFullWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("full");
        QTest::newRow("mixed case") << QStringLiteral("Write failed: NOT Enough Space") << true;
        QTest::newRow("device") << QStringLiteral("No space left on device") << true;
        QTest::newRow("german") << QStringLiteral("Nicht genügend Speicherplatz") << true;
        QTest::newRow("permission") << QStringLiteral("Permission denied") << false;
    }
    void diskFullWords()
    {
        QFETCH(QString, text);
        QFETCH(bool, full);
        QCOMPARE(BackupStorage::isLikelyDiskFullError(text), full);
    }

    // The main window's run: success records time and path (and the reminder time when the
    // run came from the reminder); a cancel from the progress dialog records nothing.
    void windowRecordsASuccess_data()
    {
        QTest::addColumn<bool>("fromReminder");
        QTest::newRow("from the settings dialog") << false;
        QTest::newRow("from the reminder") << true;
    }
    void windowRecordsASuccess()
    {
        QFETCH(bool, fromReminder);
        makeDataFolder();
        const QDateTime earlierReminder = kNow.addDays(-3);
        writeBackupSettings({{"targetFolder", QString("  " + targetFolder() + "/ ")},
                             {"lastReminderAt", earlierReminder}});
        auto camera = constructMainWindow();
        FixedClock clock(kNow);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die vollständige Sicherung des Ordners Dokumente/Qivo wurde erfolgreich "
                                             "erstellt.\n\nArchiv:\n")
                              + targetFolder() + QStringLiteral("/QivoBackup_5.2.11_2027-03-14_09-26-53_"));
        QVERIFY(camera->runFullBackup(fromReminder));

        for (const CameraSettings &s : {camera->settingsValues(), CameraSettings::read(AppPaths::settingsFilePath())}) {
            QCOMPARE(s.backupLastSuccessfulAt, kNow);
            QVERIFY(QFileInfo::exists(s.backupLastArchivePath));
            QCOMPARE(QFileInfo(s.backupLastArchivePath).absolutePath(), targetFolder());
            QCOMPARE(s.backupLastReminderAt, fromReminder ? kNow : earlierReminder);
            QCOMPARE(s.backupOnboardingState, QStringLiteral("configured"));
        }
    }

    void windowCancelRecordsNothing()
    {
        makeDataFolder();
        writeBackupSettings({{"targetFolder", targetFolder()}});
        auto camera = constructMainWindow();
        QDir().mkpath(targetFolder());
        QString shownTitle;
        // Pressing "Abbrechen" as soon as the dialog is up.
        QTimer::singleShot(0, camera.get(), [&] {
            auto *progress = camera->findChild<QProgressDialog *>(QStringLiteral("backupProgressDialog"));
            QVERIFY(progress && progress->isVisible());
            shownTitle = progress->windowTitle();
            progress->cancel();
        });
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Backup wurde abgebrochen."));
        QVERIFY(!camera->runFullBackup(false));
        QCOMPARE(shownTitle, QStringLiteral("Backup"));
        QVERIFY(folderContent(targetFolder()).isEmpty());
        QVERIFY(!camera->settingsValues().backupLastSuccessfulAt.isValid());
        QVERIFY(camera->settingsValues().backupLastArchivePath.isEmpty());
        QCOMPARE(camera->settingsValues().backupOnboardingState, QStringLiteral("pending"));
    }

    // The run goes on a thread of its own: the window's timers fire while it works. Here the
    // run waits at its free-space check until a timer of the window's thread has answered.
    void windowAnswersWhileTheBackupRuns()
    {
        makeDataFolder();
        writeBackupSettings({{"targetFolder", targetFolder()}});
        auto camera = constructMainWindow();
        QSemaphore answered;
        std::atomic_bool waiting {false};
        std::atomic<QThread *> runThread {nullptr};
        BackupStorage::setProbe([&](const QString &) {
            runThread = QThread::currentThread();
            waiting = true;
            // Only guards against a hang.
            answered.tryAcquire(1, 60000);
            return volumeWith(1LL << 40);
        });
        auto restore = qScopeGuard([] { BackupStorage::setProbe({}); });
        QTimer tick;
        tick.setInterval(5);
        connect(&tick, &QTimer::timeout, &tick, [&] {
            if (waiting.exchange(false))
                answered.release();
        });
        tick.start();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Die vollständige Sicherung des Ordners Dokumente/Qivo wurde erfolgreich "
                                             "erstellt."));
        QVERIFY(camera->runFullBackup(false));
        QVERIFY(runThread.load() != nullptr);
        QVERIFY(runThread.load() != QThread::currentThread());
    }

    void windowWithoutDataFolder()
    {
        auto camera = constructMainWindow();
        QDir(TestHome::dataFolder()).removeRecursively();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Der Qivo-Datenordner konnte nicht gefunden werden:\n")
                              + TestHome::dataFolder());
        QVERIFY(!camera->runFullBackup(false));
    }

    void installerCopyIsForTheUserOnly()
    {
        writeFile(QStringLiteral("src/a.txt"), "a");
        writeFile(QStringLiteral("src/sub/b.txt"), "b");
        const QString to = TestHome::documents() + QStringLiteral("/copy");
        auto camera = constructMainWindow();
        QVERIFY(camera->copyDirectoryFiles(TestHome::dataFolder() + QStringLiteral("/src"), to, false));
        for (const QString &file : {QStringLiteral("/a.txt"), QStringLiteral("/sub/b.txt")})
            QCOMPARE(QFile::permissions(to + file) & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        // Without covering, an existing file stops the copy; with it, the file is replaced.
        QVERIFY(!camera->copyDirectoryFiles(TestHome::dataFolder() + QStringLiteral("/src"), to, false));
        QVERIFY(camera->copyDirectoryFiles(TestHome::dataFolder() + QStringLiteral("/src"), to, true));
    }
};

QIVO_TEST_MAIN(TestFullBackup)
#include "tst_fullbackup.moc"
