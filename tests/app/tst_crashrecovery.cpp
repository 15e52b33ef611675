// The filing area survives a kill: the program is killed right after an edit of the filing
// area, and at the next start the recovery dialog brings the rows back; they stay when the
// client is chosen. A clean end is never taken for a crash.
#include "TestMain.h"

#include "OpenProbe.h"
#include "ProgramRun.h"

#include "app/core/AppPaths.h"

#include <QDir>
#include <QFile>

#include <signal.h>

using namespace ProgramRun;

namespace {

// Waits to be ended, the settings folder refusing every change from the moment the window
// stands (first argument "marker": the run marker refusing to be written as well).
QString g_refusing;

void refuseSettingsChanges()
{
    const QString settings = AppPaths::folder(AppPaths::Folder::Settings);
    if (!OpenProbe::refuseChangesIn(settings))
        std::abort();
    if (g_refusing == QLatin1String("marker") && !OpenProbe::refuseWrites(AppPaths::crashMarkerPath()))
        std::abort();
}

} // namespace

QIVO_CHILD_SCENARIO(programWaitingRefusingSettingsChanges)
{
    g_refusing = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    return runWaiting(argc, argv, refuseSettingsChanges);
}

class TestCrashRecovery : public QObject
{
    Q_OBJECT

private slots:
    void rowsComeBackAfterAKill()
    {
        const QString home = TestHome::createSeparateHome();
        RunningChild running = ChildProcess::startOwned("programEditingFilingArea", home);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(running->processId()), SIGKILL), 0);
        const ChildResult killed = ChildProcess::finish(running.release());
        QVERIFY(killed.crashed());
        QVERIFY(QFile::exists(settingsFolder(home) + "/running.lock"));
        const QString recovery = home + QStringLiteral("/Documents/Qivo/Ablagen/Recovery");
        QCOMPARE(QDir(recovery).entryList(QDir::Files).size(), 1);

        const ChildResult next = ChildProcess::run("programRecovering", home);
        QVERIFY2(next.exitCode == 0, (next.out + next.err.right(3000)).constData());
        QVERIFY2(hasLine(next, QString::fromUtf8("DIALOG|Qivo – Absturzbericht & Wiederherstellung")), next.out.constData());
        QVERIFY2(hasLine(next, QStringLiteral("PROMPT|Info|Die ausgew\u00e4hlten Wiederherstellungen wurden in die aktuelle Ablage")),
                 next.out.constData());
        QStringList rows;
        QStringList clientRows;
        for (const QString &line : next.outLines()) {
            if (line.startsWith(QLatin1String("ROW|")))
                rows << line.mid(4);
            else if (line.startsWith(QLatin1String("CLIENT ROW|")))
                clientRows << line.mid(11);
        }
        QCOMPARE(rows, (QStringList{QStringLiteral("Arnika"), QStringLiteral("Salbei")}));
        // The client's draft held the rows already: choosing the client does not add them twice.
        QCOMPARE(clientRows, rows);
    }

    // After a crash the recovery dialog comes first, however long it stays open: the backup
    // reminder that is due comes up only after the dialog has been answered, never over it.
    void recoveryDialogComesBeforeTheBackupReminder()
    {
        const QString home = TestHome::createSeparateHome();
        writeFile(settingsFolder(home) + "/running.lock", QByteArray());
        writeFile(settingsFolder(home) + "/qivoSettings.conf",
                  "[Backup]\nenabled=true\ninterval=daily\nonboardingState=configured\n");

        const ChildResult run = ChildProcess::run("programRecoveringWithBackupPrompts", home);
        QVERIFY2(run.exitCode == 0, (run.out + run.err.right(3000)).constData());
        const QStringList lines = run.outLines();
        const auto firstLine = [&lines](const QString &prefix) {
            for (int i = 0; i < lines.size(); ++i) {
                if (lines.at(i).startsWith(prefix))
                    return i;
            }
            return -1;
        };
        const int recovery = firstLine(QString::fromUtf8("DIALOG|Qivo – Absturzbericht & Wiederherstellung"));
        const int closed = firstLine(QStringLiteral("RECOVERY CLOSED"));
        const int reminder = firstLine(QStringLiteral("PROMPT|Backup empfohlen|Es ist Zeit"));
        QVERIFY2(recovery >= 0 && closed > recovery && reminder >= 0, run.out.constData());
        QVERIFY2(reminder > closed, run.out.constData());
    }

    // A run that ends cleanly while its settings folder takes no change (refused from the moment
    // the window stands, as a folder without write permission does) cannot remove its marker;
    // the next start does not take that for a crash: the marker says so, or, where the marker
    // itself refuses to be written, a note outside the folder does. A run killed after it is a
    // crash again.
    void aCleanEndIsNoCrashWhenTheMarkerCannotGo_data()
    {
        QTest::addColumn<QString>("refusing");
        QTest::newRow("settings folder read-only") << QStringLiteral("folder");
        QTest::newRow("marker read-only as well") << QStringLiteral("marker");
    }
    void aCleanEndIsNoCrashWhenTheMarkerCannotGo()
    {
        QFETCH(QString, refusing);
        const QString home = TestHome::createSeparateHome();
        const QString settings = settingsFolder(home);
        const QString crashDialog = QString::fromUtf8("DIALOG|Qivo – Absturzbericht & Wiederherstellung");
        RunningChild running = ChildProcess::startOwned("programWaitingRefusingSettingsChanges", home, {refusing});
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(running->processId()), SIGTERM), 0);
        const ChildResult ended = ChildProcess::finish(running.release());
        QVERIFY2(ended.finished && !ended.crashed() && ended.exitCode == 0, ended.err.right(3000).constData());
        QVERIFY(QFile::exists(settings + "/running.lock"));
        QCOMPARE(readFile(settings + "/running.lock"),
                 refusing == QLatin1String("folder") ? QByteArray("sauber beendet\n") : QByteArray());

        const ChildResult next = ChildProcess::run("program", home);
        QVERIFY2(next.exitCode == 0, (next.out + next.err.right(3000)).constData());
        QVERIFY2(!hasLine(next, crashDialog), next.out.constData());

        running = ChildProcess::startOwned("programWaiting", home);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(running->processId()), SIGKILL), 0);
        QVERIFY(ChildProcess::finish(running.release()).crashed());
        const ChildResult after = ChildProcess::run("program", home);
        QVERIFY2(after.exitCode == 0, (after.out + after.err.right(3000)).constData());
        QVERIFY2(hasLine(after, crashDialog), after.out.constData());
    }
};

QIVO_TEST_MAIN(TestCrashRecovery)
#include "tst_crashrecovery.moc"
