// The filing area survives a kill: the program is killed right after an edit of the filing
// area, and at the next start the recovery dialog brings the rows back; they stay when the
// client is chosen.
#include "TestMain.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>

#include <signal.h>

using namespace ProgramRun;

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
};

QIVO_TEST_MAIN(TestCrashRecovery)
#include "tst_crashrecovery.moc"
