// SIGTERM and SIGINT end the program as the menu's Exit does.
#include "TestMain.h"

#include "ProgramRun.h"

#include "app/ExitOnSignal.h"
#include "app/core/TerminationSignals.h"

#include <QFile>
#include <QSignalSpy>
#include <QWidget>

#include <signal.h>

using namespace ProgramRun;

class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void terminationSignalEndsLikeExit_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("SIGTERM") << int(SIGTERM) << QByteArray("SIGTERM");
        QTest::newRow("SIGINT") << int(SIGINT) << QByteArray("SIGINT");
    }

    void terminationSignalEndsLikeExit()
    {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, name);
        const QString home = TestHome::createSeparateHome();
        const QString settingsFile = settingsFolder(home) + "/qivoSettings.conf";
        RunningChild running = ChildProcess::startOwned("programWaiting", home);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QVERIFY(QFile::exists(settingsFolder(home) + "/running.lock"));
        // Only the close can bring the settings back.
        QFile::remove(settingsFile);

        QCOMPARE(::kill(pid_t(running->processId()), signalNumber), 0);
        const ChildResult ended = ChildProcess::finish(running.release());
        QVERIFY2(ended.finished && !ended.crashed(), ended.err.constData());
        QCOMPARE(ended.exitCode, 0);
        QVERIFY(QFile::exists(settingsFile));
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
        const QByteArray log = readFile(settingsFolder(home) + "/qivo.log");
        QVERIFY2(log.contains("Received " + name + " - the program is closed as by Exit."), log.constData());
        QVERIFY(log.contains("closeEvent: no unsaved docs, closing directly."));

        const ChildResult next = ChildProcess::run("program", home);
        QCOMPARE(next.exitCode, 0);
        QVERIFY(hasLine(next, "RUNNING"));
        QVERIFY2(!hasLine(next, "DIALOG|"), next.out.constData());
    }

    // A signal that arrives while a modal window is open closes the main window only after it.
    void terminationWaitsForModalWindow()
    {
        QWidget window;
        window.show();
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        TerminationSignals termination;
        QVERIFY(termination.isInstalled());
        ExitOnSignal exitOnSignal;
        exitOnSignal.armForEventLoop(&window);
        connect(&termination, &TerminationSignals::received, &exitOnSignal, &ExitOnSignal::request);
        QSignalSpy received(&termination, &TerminationSignals::received);
        QSignalSpy closed(&exitOnSignal, &ExitOnSignal::closed);

        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(received.wait(120000));
        QCOMPARE(received.first().first().toInt(), int(SIGTERM));
        QVERIFY(window.isVisible());
        QVERIFY(exitOnSignal.isPending());

        modal.close();
        QVERIFY(closed.wait(120000));
        QVERIFY(!window.isVisible());
        QVERIFY(!exitOnSignal.isPending());
    }

    // A signal during start-up (the main window built, a recovery dialog's loop ending) is
    // carried out once the main loop runs: a close before it would leave that loop running.
    void terminationBeforeMainLoopWaitsForIt()
    {
        QWidget window;
        window.show();
        ExitOnSignal exitOnSignal;
        QSignalSpy closed(&exitOnSignal, &ExitOnSignal::closed);
        exitOnSignal.request(SIGTERM);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
        QVERIFY(exitOnSignal.isPending());

        exitOnSignal.armForEventLoop(&window);
        QVERIFY(closed.wait(120000));
        QVERIFY(!window.isVisible());
    }
};

QIVO_TEST_MAIN(TestTermination)
#include "tst_termination.moc"
