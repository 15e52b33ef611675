// The full backup of the data folder: the archive of a fixture folder (root folder "Qivo", the
// manifest, the crash marker left out only at the top), unzip's test, the refusal of a target
// inside the data folder, the free-space check before packing, cancels in every phase, and
// what the main window records after a run.
#include "BackupFixture.h"
#include "FileSizeLimit.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/BackupCopy.h"
#include "mainwindow/core/BackupStorage.h"
#include "mainwindow/core/CameraSettings.h"
#include "mainwindow/core/FullBackup.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QSettings>
#include <QSysInfo>
#include <QTimer>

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

} // namespace

class TestFullBackup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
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
        QVERIFY(backup.run([&values](int value, const QString &) {
            values << value;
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
        // The working folder is gone.
        QVERIFY(QDir::temp().entryList({QStringLiteral("qivo_backup_*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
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
        QTest::newRow("too little") << volumeWith(100LL * 1024 * 1024)
                                    << QStringLiteral("Vor dem Erstellen der ZIP-Datei wurde zu wenig freier "
                                                      "Speicherplatz auf dem Zielmedium erkannt.\n\nBenötigt "
                                                      "(geschätzt): 128.00 MiB\nVerfügbar: 100.00 MiB\nMedium: "
                                                      "/media/stick");
        QTest::newRow("unknown volume") << BackupVolume()
                                        << QStringLiteral("Der verfügbare Speicherplatz des Backup-Zielmediums konnte "
                                                          "nicht ermittelt werden.");
    }
    void lowFreeSpaceIsRefusedBeforePacking()
    {
        QFETCH(BackupVolume, volume);
        QFETCH(QString, message);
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
        QVERIFY(QDir::temp().entryList({QStringLiteral("qivo_backup_*")}, QDir::AllEntries | QDir::Hidden).isEmpty());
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
