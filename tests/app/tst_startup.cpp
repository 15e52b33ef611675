// The program's start-up, run for real in child processes: crash marker, recovery dialog after
// a crash, clean quit, one instance per user.
#include "TestMain.h"

#include "HostileTrees.h"
#include "ProgramRun.h"

#include "mainwindow/core/BackupStaging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>

#include <csignal>
#include <cstdio>

using namespace ProgramRun;

// A backup's working folder with a copy in it, then the end of a killed program.
QIVO_CHILD_SCENARIO(backupWorkingFolderKilled)
{
    QCoreApplication app(argc, argv);
    const BackupStaging staging;
    QDir().mkpath(staging.path() + QStringLiteral("/Qivo/Settings"));
    QFile copy(staging.path() + QStringLiteral("/Qivo/Settings/Clients_Database.db"));
    if (!copy.open(QIODevice::WriteOnly) || copy.write("Klientendaten") < 0)
        return 2;
    copy.close();
    std::raise(SIGKILL);
    return 1;
}

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void cleanStartShowsNoRecoveryAndRemovesMarker()
    {
        const QString home = TestHome::createSeparateHome();
        writeFile(settingsFolder(home) + "/crash_report.log", "first-chance report");
        const ChildResult r = ChildProcess::run("program", home);
        QVERIFY2(r.finished && !r.crashed(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(hasLine(r, "RUNNING"));
        // Without a camera the media backend stays quiet: nothing of its pipeline is built.
        QVERIFY2(!r.err.contains("CRITICAL"), r.err.constData());
        QVERIFY2(!hasLine(r, "DIALOG|"), r.out.constData());
        // The only message of a first start announces the new client database, in German.
        QStringList prompts;
        for (const QString &line : r.outLines())
            if (line.startsWith("PROMPT|"))
                prompts << line;
        QCOMPARE(prompts, QStringList{"PROMPT||Die Klientendatenbank wurde eingerichtet.\\n\\nQivo hat die mitgelieferte "
                                        "Vorgabe-Version installiert."});
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
        QVERIFY(QFile::exists(settingsFolder(home) + "/crash_report.log"));
        const QByteArray log = readFile(settingsFolder(home) + "/qivo.log");
        QVERIFY(log.startsWith("\n\n========== Qivo gestartet: "));
        QVERIFY(log.contains("lockFileAbsturz existiert nicht"));
        // The built-in image templates lie in the data folder.
        const QDir templates(QFileInfo(settingsFolder(home)).path() + "/Radionikbilder");
        QCOMPARE(templates.entryList(QDir::Files),
                 (QStringList{"Hund_Mannlich_Innere_Organe.glimora", "Mensch_Frau_Innere_Organe_01.glimora"}));
    }

    // A databases folder with a link to "/", links back up the tree, two links forming a loop
    // and a link out of it: the window still comes up, and its database trees show every
    // database once, at its place, and nothing from outside.
    void startsWithHostileDatabasesFolder()
    {
        const QString home = TestHome::createSeparateHome();
        const QString databases = home + QStringLiteral("/Documents/Qivo/Databases");
        const QStringList hostile = HostileTrees::buildAll(databases, home + QStringLiteral("/Fremd"));
        QVERIFY(!hostile.isEmpty());

        // The guard only stops a run that never ends; a start takes seconds.
        const ChildResult r = ChildProcess::run("programListingDatabases", home, {}, {}, 180000);
        QVERIFY2(r.finished && !r.crashed(), r.err.right(2000).constData());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(hasLine(r, "RUNNING"));

        QStringList roots;
        QMap<QString, QStringList> trees;
        for (const QString &line : r.outLines()) {
            const QStringList parts = line.split(QLatin1Char('|'));
            if (parts.size() == 2 && parts.first() == QLatin1String("ROOT"))
                roots << parts.at(1);
            else if (parts.size() == 3 && parts.first() == QLatin1String("TREE"))
                trees[parts.at(1)] << parts.at(2);
        }
        QCOMPARE(roots, (QStringList{"analysis", "filing", "editor", "organizer"}));
        for (const QString &tree : std::as_const(roots)) {
            const QStringList paths = trees.value(tree);
            for (const QString &file : hostile)
                QVERIFY2(paths.contains(file), qPrintable(tree + QStringLiteral(": ") + file));
            for (const QString &path : paths) {
                QCOMPARE(paths.count(path), 1);
                // Shown at its own place: no link lies on the way.
                const QString place = QFileInfo(databases).canonicalFilePath() + QLatin1Char('/') + path;
                QVERIFY2(QFileInfo(databases + QLatin1Char('/') + path).canonicalFilePath() == place,
                         qPrintable(tree + QStringLiteral(": ") + path));
            }
        }
    }

    // What a killed spreadsheet import left beside the databases goes at the next start; files
    // that only look alike stay.
    void startRemovesLeftoversOfAKilledImport()
    {
        const QString home = TestHome::createSeparateHome();
        const QString databases = home + QStringLiteral("/Documents/Qivo/Databases/");
        const QStringList leftovers{".Kräuter.pro.0123456789ab.tmp", ".Kräuter.pro.0123456789ab.tmp-journal"};
        const QStringList others{"Kräuter.pro.bak", ".Kräuter.pro", ".Notiz.txt.0123456789ab.tmp"};
        for (const QString &name : leftovers + others)
            writeFile(databases + name, "x");
        const ChildResult r = ChildProcess::run("program", home);
        QVERIFY2(r.finished && r.exitCode == 0, r.err.right(2000).constData());
        for (const QString &name : leftovers)
            QVERIFY2(!QFile::exists(databases + name), qPrintable(name));
        for (const QString &name : others)
            QVERIFY2(QFile::exists(databases + name), qPrintable(name));
    }

    // The working folders of a backup killed in an earlier run (copies of the data folder) go
    // at the next start: one the killed program had locked, one of a run without a lock.
    void startRemovesWorkingFoldersOfAKilledBackup()
    {
        const QString home = TestHome::createSeparateHome();
        const QDir temp(home + QStringLiteral("/tmp"));
        QVERIFY(ChildProcess::run(QStringLiteral("backupWorkingFolderKilled"), home).crashed());
        writeFile(temp.filePath(QStringLiteral("qivo_backup_x1Y2z3/Qivo/Clients/Muster_Erika/a.txt")), "Daten");
        writeFile(temp.filePath(QStringLiteral("qivo_backup_notes.txt")), "bleibt");
        QCOMPARE(temp.entryList({QStringLiteral("qivo_backup_*")}, QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);
        const ChildResult r = ChildProcess::run("program", home);
        QVERIFY2(r.finished && r.exitCode == 0, r.err.right(2000).constData());
        QCOMPARE(temp.entryList({QStringLiteral("qivo_backup_*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("qivo_backup_notes.txt")});
    }

    void startAfterCrashOffersRecovery()
    {
        const QString home = TestHome::createSeparateHome();
        const ChildResult crashed = ChildProcess::run("programCrashing", home);
        QVERIFY(crashed.crashed());
        QVERIFY(QFile::exists(settingsFolder(home) + "/running.lock"));
        QVERIFY(readFile(settingsFolder(home) + "/crash_report.log").contains("SIGABRT (Abort)"));

        const ChildResult next = ChildProcess::run("program", home);
        QVERIFY2(next.finished && !next.crashed(), next.err.constData());
        QCOMPARE(next.exitCode, 0);
        QVERIFY2(hasLine(next, "DIALOG|Qivo – Absturzbericht & Wiederherstellung"), next.out.constData());
        QVERIFY(!QFile::exists(settingsFolder(home) + "/crash_report.log"));
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
        QVERIFY(readFile(settingsFolder(home) + "/qivo.log").contains("Achtung: Programm ist letztes Mal abgestürzt!"));
    }

    void secondInstanceIsRefused_data()
    {
        QTest::addColumn<QString>("runtime");  // XDG_RUNTIME_DIR below the home; null: unset
        QTest::addColumn<QString>("lockFolder");  // below the home
        QTest::newRow("runtime folder") << "/runtime" << "/runtime";
        QTest::newRow("no runtime folder") << QString() << "/Documents/Qivo/Settings";
    }

    void secondInstanceIsRefused()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, lockFolder);
        const QString home = TestHome::createSeparateHome();
        QProcessEnvironment env;
        env.insert("XDG_RUNTIME_DIR", runtime.isNull() ? QString() : home + runtime);
        // This process holds the lock the way a running first instance does.
        QDir().mkpath(home + lockFolder);
        QLockFile first(home + lockFolder + "/dorenta.qivo.lock");
        QVERIFY(first.tryLock(0));
        const ChildResult r = ChildProcess::run("program", home, {}, env);
        QVERIFY(r.finished && !r.crashed());
        QCOMPARE(r.exitCode, 1);
        // In German, as everything the program shows: the box comes before the main window.
        QVERIFY2(hasLine(r, QStringLiteral("PROMPT||Qivo läuft bereits.\\nEs darf nur eine Instanz des Programms laufen.")),
                 r.out.constData());
        QVERIFY(!hasLine(r, "RUNNING"));
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
        QVERIFY(readFile(settingsFolder(home) + "/qivo.log").contains("========== Qivo gestartet: "));
    }

    // Two accounts on one computer share the temporary folder but each has its own runtime
    // folder: both programs run at once, and each still refuses a second start of its own.
    void instancesOfTwoHomesRunSideBySide()
    {
        const QString sharedTemp = TestHome::createSeparateHome();
        QProcessEnvironment env;
        env.insert("TMPDIR", sharedTemp);
        const QString first = TestHome::createSeparateHome();
        RunningChild running = ChildProcess::startOwned("programWaiting", first, {}, env);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());

        const ChildResult other = ChildProcess::run("program", TestHome::createSeparateHome(), {}, env);
        QVERIFY2(other.finished && !other.crashed(), other.err.constData());
        QCOMPARE(other.exitCode, 0);
        QVERIFY(hasLine(other, "RUNNING"));

        const ChildResult second = ChildProcess::run("program", first, {}, env);
        QCOMPARE(second.exitCode, 1);
        QVERIFY(hasLine(second, QStringLiteral("PROMPT||Qivo läuft bereits.")));

        running->terminate();
        const ChildResult ended = ChildProcess::finish(running.release());
        QVERIFY2(ended.finished && !ended.crashed(), ended.err.constData());
        QCOMPARE(ended.exitCode, 0);
    }
};

QIVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
