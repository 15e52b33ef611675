// The program's start-up, run for real in child processes: crash marker, recovery dialog after
// a crash, clean quit, one instance per user.
#include "TestMain.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

using namespace ProgramRun;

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
        QVERIFY2(hasLine(r, "PROMPT||The application is already running.\\nAllowed to run only one instance of the "
                            "application."),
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
        QVERIFY(hasLine(second, "PROMPT||The application is already running."));

        running->terminate();
        const ChildResult ended = ChildProcess::finish(running.release());
        QVERIFY2(ended.finished && !ended.crashed(), ended.err.constData());
        QCOMPARE(ended.exitCode, 0);
    }
};

QIVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
