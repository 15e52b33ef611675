// The program's start-up, run for real in child processes: single instance, crash marker,
// recovery dialog after a crash, clean quit.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "app/Startup.h"
#include "mainwindow/Camera.h"

#include <QFile>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <cstdlib>

namespace {

enum class Ending { Quit, Abort };
Ending g_ending = Ending::Quit;

// Runs inside the application object's constructor: answers the program's dialogs and ends
// the run once the main event loop is running with the main window up. The condition must
// hold on two ticks in a row: a dialog's event loop ends after the pass in which the dialog
// closed, so the second tick is the main loop's.
void automateRun()
{
    auto *dialogs = new DialogAnswerer;
    dialogs->setLenient(true);
    dialogs->setEcho(true);
    dialogs->clickButton(QStringLiteral("Schließen"));
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] {
        static int readyTicks = 0;
        const bool mainLoop = QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
        bool haveWindow = false;
        for (QWidget *w : QApplication::topLevelWidgets())
            haveWindow = haveWindow || (qobject_cast<Camera *>(w) && w->isVisible());
        readyTicks = mainLoop && haveWindow ? readyTicks + 1 : 0;
        if (readyTicks < 2)
            return;
        timer->stop();
        std::printf("RUNNING\n");
        std::fflush(stdout);
        if (g_ending == Ending::Abort)
            std::abort();
        QCoreApplication::quit();
    });
    timer->start();
}

int runProgram(int &argc, char **argv, Ending ending)
{
    g_ending = ending;
    auto *prompts = new ScriptedPrompts;
    prompts->setLenient(true);
    prompts->setEcho(true);
    qAddPreRoutine(automateRun);
    return qivoMain(argc, argv);
}

} // namespace

QIVO_CHILD_SCENARIO(program)
{
    return runProgram(argc, argv, Ending::Quit);
}

QIVO_CHILD_SCENARIO(programCrashing)
{
    return runProgram(argc, argv, Ending::Abort);
}

class TestStartup : public QObject
{
    Q_OBJECT

private:
    static QString settings(const QString &home) { return home + "/Documents/Qivo/Settings"; }

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    static bool hasLine(const ChildResult &r, const QString &prefix)
    {
        for (const QString &line : r.outLines())
            if (line.startsWith(prefix))
                return true;
        return false;
    }

private slots:
    void cleanStartShowsNoRecoveryAndRemovesMarker()
    {
        const QString home = TestHome::createSeparateHome();
        writeFile(settings(home) + "/crash_report.log", "first-chance report");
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
        QCOMPARE(prompts, QStringList{"PROMPT||Qivo hat die Vorgabe-Version wiederhergestellt."});
        QVERIFY(!QFile::exists(settings(home) + "/running.lock"));
        QVERIFY(QFile::exists(settings(home) + "/crash_report.log"));
        const QByteArray log = readFile(settings(home) + "/qivo.log");
        QVERIFY(log.startsWith("\n\n========== Qivo gestartet: "));
        QVERIFY(log.contains("lockFileAbsturz existiert nicht"));
    }

    void startAfterCrashOffersRecovery()
    {
        const QString home = TestHome::createSeparateHome();
        const ChildResult crashed = ChildProcess::run("programCrashing", home);
        QVERIFY(crashed.crashed());
        QVERIFY(QFile::exists(settings(home) + "/running.lock"));
        QVERIFY(readFile(settings(home) + "/crash_report.log").contains("SIGABRT (Abort)"));

        const ChildResult next = ChildProcess::run("program", home);
        QVERIFY2(next.finished && !next.crashed(), next.err.constData());
        QCOMPARE(next.exitCode, 0);
        QVERIFY2(hasLine(next, "DIALOG|Qivo – Absturzbericht & Wiederherstellung"), next.out.constData());
        QVERIFY(!QFile::exists(settings(home) + "/crash_report.log"));
        QVERIFY(!QFile::exists(settings(home) + "/running.lock"));
        QVERIFY(readFile(settings(home) + "/qivo.log").contains("Achtung: Programm ist letztes Mal abgestürzt!"));
    }

    void secondInstanceIsRefused()
    {
        const QString home = TestHome::createSeparateHome();
        // This process holds the lock the way a running first instance does.
        QLockFile first(home + "/tmp/dorenta.qivo.lock");
        QVERIFY(first.tryLock(0));
        const ChildResult r = ChildProcess::run("program", home);
        QVERIFY(r.finished && !r.crashed());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(hasLine(r, "PROMPT||The application is already running.\\nAllowed to run only one instance of the "
                            "application."),
                 r.out.constData());
        QVERIFY(!hasLine(r, "RUNNING"));
        QVERIFY(!QFile::exists(settings(home) + "/running.lock"));
        QVERIFY(readFile(settings(home) + "/qivo.log").contains("========== Qivo gestartet: "));
    }
};

QIVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
