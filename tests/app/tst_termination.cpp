// SIGTERM and SIGINT end the program as the menu's Exit does.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ProgramRun.h"

#include "app/ExitOnSignal.h"
#include "app/core/TerminationSignals.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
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

    // Unsaved filing areas do not hold a signal's end: nobody is asked, and the autosave copy
    // (with the client's draft) keeps the rows.
    void terminationKeepsUnsavedFilingArea()
    {
        const QString home = TestHome::createSeparateHome();
        RunningChild running = ChildProcess::startOwned("programLeavingFilingAreaUnsaved", home);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());

        QCOMPARE(::kill(pid_t(running->processId()), SIGTERM), 0);
        const ChildResult ended = ChildProcess::finish(running.release(), 120000);
        QVERIFY2(ended.finished && !ended.crashed(), (ended.out + ended.err.right(3000)).constData());
        QCOMPARE(ended.exitCode, 0);
        QVERIFY2(!hasLine(ended, "DIALOG|Nicht gespeicherte Dokumente"), ended.out.constData());
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
        const QByteArray log = readFile(settingsFolder(home) + "/qivo.log");
        QVERIFY2(log.contains("closeEvent: the program is ending; unsaved docs go into the draft and the autosave."),
                 log.right(3000).constData());
        const int saved = int(log.indexOf("Sichtbare Autosave-Ablage gespeichert: "));
        QVERIFY2(saved >= 0, log.right(3000).constData());
        const int from = saved + int(qstrlen("Sichtbare Autosave-Ablage gespeichert: "));
        const QByteArray path = log.mid(from, log.indexOf('\n', from) - from).trimmed();
        // The log line may end with the source location in brackets.
        const QByteArray autosave = readFile(QString::fromUtf8(path.left(path.indexOf(" (")).replace('"', "")));
        QVERIFY2(autosave.contains("Arnika") && autosave.contains("Salbei"), path.constData());
    }

    void endsWhateverBoxIsOpen_data()
    {
        QTest::addColumn<bool>("afterCrash");
        QTest::addColumn<QString>("ending");  // a signal's name, "exit" (the menu) or "close" (the frame)
        QTest::addColumn<QString>("box");     // the child's report of the box it held open
        // A first start asks nothing but shows the box of the new client database; it lies
        // above everything, the splash closed.
        const QString firstStart = QStringLiteral("BOX||Die Klientendatenbank wurde eingerichtet.\\n\\nQivo hat die "
                                                  "mitgelieferte Vorgabe-Version installiert.|splash closed");
        const QString recovery = QStringLiteral("BOX|Qivo – Absturzbericht & Wiederherstellung||splash closed");
        for (const char *ending : {"SIGTERM", "SIGINT", "exit", "close"}) {
            QTest::addRow("first start's box, %s", ending) << false << QString::fromLatin1(ending) << firstStart;
            QTest::addRow("recovery dialog, %s", ending) << true << QString::fromLatin1(ending) << recovery;
        }
    }

    // Whatever box is open, a signal, Exit or the close button ends the program within moments:
    // the box is closed unanswered, the settings are written and the crash marker goes.
    void endsWhateverBoxIsOpen()
    {
        QFETCH(bool, afterCrash);
        QFETCH(QString, ending);
        QFETCH(QString, box);
        const QString home = TestHome::createSeparateHome();
        if (afterCrash) {
            const ChildResult crashed = ChildProcess::run("programCrashing", home);
            QVERIFY(crashed.crashed());
            QVERIFY(QFile::exists(settingsFolder(home) + "/running.lock"));
        }
        const bool bySignal = ending.startsWith("SIG");
        RunningChild running =
            ChildProcess::startOwned("programHoldingBox", home, bySignal ? QStringList() : QStringList{ending});
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "BOX|"), running->readAllStandardError().right(3000).constData());
        if (bySignal)
            QCOMPARE(::kill(pid_t(running->processId()), ending == "SIGTERM" ? SIGTERM : SIGINT), 0);
        // Guards against a program that keeps running.
        const ChildResult ended = ChildProcess::finish(running.release(), 120000);
        QVERIFY2(ended.finished && !ended.crashed(), (ended.out + ended.err.right(3000)).constData());
        QCOMPARE(ended.exitCode, 0);
        QVERIFY2(hasLine(ended, box), ended.out.constData());
        QVERIFY(QFile::exists(settingsFolder(home) + "/qivoSettings.conf"));
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
    }

    void closedWhileStartingEndsWithoutItsBoxes_data()
    {
        QTest::addColumn<bool>("afterCrash");
        QTest::newRow("first start") << false;
        QTest::newRow("after a crash") << true;
    }

    // The frame's close button while the start still builds the window, its register read: the
    // program ends without showing any box of the start (the first start's notice, the recovery
    // dialog after a crash), its settings written and the crash marker gone.
    void closedWhileStartingEndsWithoutItsBoxes()
    {
        QFETCH(bool, afterCrash);
        const QString home = TestHome::createSeparateHome();
        if (afterCrash) {
            const ChildResult crashed = ChildProcess::run("programCrashing", home);
            QVERIFY(crashed.crashed());
        }
        // Guards against a program that keeps running.
        const ChildResult run = ChildProcess::run("programClosedWhileStarting", home, {}, {}, 120000);
        QVERIFY2(run.finished && !run.crashed(), (run.out + run.err.right(3000)).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(hasLine(run, "CLOSED WHILE STARTING"), run.out.constData());
        QVERIFY2(!hasLine(run, "DIALOG|"), (run.out + run.err.right(8000)).constData());
        QVERIFY(QFile::exists(settingsFolder(home) + "/qivoSettings.conf"));
        QVERIFY(!QFile::exists(settingsFolder(home) + "/running.lock"));
    }

    // A signal that arrives while a box runs its own event loop closes the box unanswered, and
    // the main window after it.
    void terminationClosesOpenBoxFirst()
    {
        QWidget window;
        window.show();
        TerminationSignals termination;
        QVERIFY(termination.isInstalled());
        ExitOnSignal exitOnSignal;
        connect(&termination, &TerminationSignals::received, &exitOnSignal, &ExitOnSignal::request);
        QSignalSpy closed(&exitOnSignal, &ExitOnSignal::closed);
        exitOnSignal.armForEventLoop(&window);
        // The signal comes while the box waits for its answer; the box is left to the signal.
        DialogAnswerer dialogs;
        dialogs.answer([](QDialog *) { QCOMPARE(::raise(SIGTERM), 0); });
        QDialog box;
        box.setWindowTitle("Frage");
        // Guards against a box that nothing closes.
        QTimer::singleShot(120000, &box, [&box] { box.done(42); });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QVERIFY(!closed.isEmpty() || closed.wait(120000));
        QVERIFY(!window.isVisible());
        QVERIFY(!exitOnSignal.isPending());
    }

    // A main window closed before the main loop runs (Exit while a start-up box is open) ends
    // the program once that loop runs; the boxes still open are closed unanswered.
    void closedMainWindowEndsTheProgram()
    {
        QWidget window;
        window.show();
        ExitOnSignal exitOnSignal;
        exitOnSignal.watch(&window);
        QSignalSpy closed(&exitOnSignal, &ExitOnSignal::closed);
        DialogAnswerer dialogs;
        dialogs.answer([&window](QDialog *) { window.close(); });
        QDialog box;
        QTimer::singleShot(120000, &box, [&box] { box.done(42); });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QVERIFY(closed.isEmpty());

        exitOnSignal.armForEventLoop(&window);
        QVERIFY(closed.wait(120000));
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
