// The program's start-up, run for real in child processes: single instance, crash marker,
// recovery dialog after a crash, clean quit.
#include "TestMain.h"

#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"

#include "app/ExitOnSignal.h"
#include "app/Startup.h"
#include "app/core/TerminationSignals.h"
#include "app/core/CrashMarker.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "mainwindow/Camera.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QLockFile>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <signal.h>
#include <cstdlib>

namespace {

enum class Ending { Close, Abort, Wait };
Ending g_ending = Ending::Close;
// Runs in the main loop once the window is up, before the run ends.
void (*g_beforeEnd)() = nullptr;
DialogAnswerer *g_dialogs = nullptr;

Camera *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *camera = qobject_cast<Camera *>(w))
            return camera;
    return nullptr;
}

// Ends the run as the menu's Exit does: the main window is closed. A close can be refused or
// swallowed while a dialog that just closed is still going away, so it is repeated until the
// application is about to quit; a closed window that leaves the loop running gets a quit.
void endByClosing()
{
    static bool aboutToQuit = false;
    static bool closing = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { aboutToQuit = true; });
    auto *retry = new QTimer(qApp);
    retry->setInterval(200);
    const auto attempt = [retry] {
        if (aboutToQuit) {
            retry->stop();
            return;
        }
        if (closing)
            return;
        closing = true;
        Camera *camera = mainWindow();
        if (camera && camera->isVisible())
            camera->close();
        else
            QCoreApplication::quit();
        closing = false;
    };
    QObject::connect(retry, &QTimer::timeout, qApp, attempt);
    retry->start();
    attempt();
}

// Runs inside the application object's constructor: answers the program's dialogs and ends
// the run once the main event loop is running with the main window up. The condition must
// hold on two ticks in a row: a dialog's event loop ends after the pass in which the dialog
// closed, so the second tick is the main loop's.
void automateRun()
{
    g_dialogs = new DialogAnswerer;
    g_dialogs->setLenient(true);
    g_dialogs->setEcho(true);
    if (crashMarkerExists())
        g_dialogs->clickButton(QStringLiteral("Schließen"));
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] {
        static int readyTicks = 0;
        const bool mainLoop = QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
        const Camera *camera = mainWindow();
        readyTicks = mainLoop && camera && camera->isVisible() ? readyTicks + 1 : 0;
        if (readyTicks < 2)
            return;
        timer->stop();
        if (g_beforeEnd)
            g_beforeEnd();
        std::printf("RUNNING\n");
        std::fflush(stdout);
        if (g_ending == Ending::Abort)
            std::abort();
        if (g_ending == Ending::Close)
            endByClosing();
    });
    timer->start();
}

int runProgram(int &argc, char **argv, Ending ending, void (*beforeEnd)() = nullptr)
{
    g_ending = ending;
    g_beforeEnd = beforeEnd;
    auto *prompts = new ScriptedPrompts;
    prompts->setLenient(true);
    prompts->setEcho(true);
    qAddPreRoutine(automateRun);
    return qivoMain(argc, argv);
}

// Adds the client "Muster, Max" through the client window's add button and gives it a
// profile picture.
void addClient()
{
    Klient *klient = mainWindow()->klientWindow();
    g_dialogs->answer([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditNachname"))->setText(QStringLiteral("Muster"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lineEditVorname"))->setText(QStringLiteral("Max"));
        dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    });
    klient->on_pushButton_addClient_clicked();
    klient->saveClientPictureToDisc(QPixmap(ClientFolders::placeholderPictureResource()));
}

} // namespace

QIVO_CHILD_SCENARIO(program)
{
    return runProgram(argc, argv, Ending::Close);
}

QIVO_CHILD_SCENARIO(programCrashing)
{
    return runProgram(argc, argv, Ending::Abort);
}

// Runs until something from outside ends it.
QIVO_CHILD_SCENARIO(programWaiting)
{
    return runProgram(argc, argv, Ending::Wait);
}

QIVO_CHILD_SCENARIO(programAddingClient)
{
    return runProgram(argc, argv, Ending::Close, addClient);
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

    // The file's mode bits as an octal number, e.g. 0700.
    static int unixMode(const QString &path)
    {
        const int p = int(QFile::permissions(path));
        return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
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
        // The only message of a first start announces the new client database.
        QStringList prompts;
        for (const QString &line : r.outLines())
            if (line.startsWith("PROMPT|"))
                prompts << line;
        QCOMPARE(prompts, QStringList{"PROMPT||Installing database for clients.\\n\\nQiVO installed Default-version."});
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
        QVERIFY(!QFile::exists(settings(home) + "/running.lock"));
        QVERIFY(readFile(settings(home) + "/qivo.log").contains("========== Qivo gestartet: "));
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
        const QString settingsFile = settings(home) + "/qivoSettings.conf";
        RunningChild running = ChildProcess::startOwned("programWaiting", home);
        QVERIFY2(ChildProcess::waitForOutput(running.get(), "RUNNING\n"), running->readAllStandardError().constData());
        QVERIFY(QFile::exists(settings(home) + "/running.lock"));
        // Only the close can bring the settings back.
        QFile::remove(settingsFile);

        QCOMPARE(::kill(pid_t(running->processId()), signalNumber), 0);
        const ChildResult ended = ChildProcess::finish(running.release());
        QVERIFY2(ended.finished && !ended.crashed(), ended.err.constData());
        QCOMPARE(ended.exitCode, 0);
        QVERIFY(QFile::exists(settingsFile));
        QVERIFY(!QFile::exists(settings(home) + "/running.lock"));
        const QByteArray log = readFile(settings(home) + "/qivo.log");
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
        exitOnSignal.setMainWindow(&window);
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

    void firstStartKeepsDataPrivate()
    {
        const QString home = TestHome::createSeparateHome();
        const ChildResult r = ChildProcess::run("programAddingClient", home);
        QVERIFY2(r.finished && !r.crashed(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        const QString data = home + "/Documents/Qivo";
        const QString client = data + "/Clients/Muster_Max";
        QVERIFY(QFile::exists(client + "/Profil_Picture.png"));

        QCOMPARE(unixMode(data), 0700);
        QCOMPARE(unixMode(data + "/Clients"), 0700);
        QCOMPARE(unixMode(client), 0700);
        QCOMPARE(unixMode(settings(home) + "/qivo.log"), 0600);
        QDirIterator it(data, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        int entries = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            ++entries;
            QVERIFY2((unixMode(path) & 077) == 0, qPrintable(path + QStringLiteral(": %1").arg(unixMode(path), 3, 8)));
        }
        QVERIFY(entries > 20);
    }

    void olderInstallationIsMadePrivate()
    {
        const QString home = TestHome::createSeparateHome();
        const QString data = home + "/Documents/Qivo";
        writeFile(settings(home) + "/qivo.log", "older log\n");
        QDir().mkpath(data + "/Clients");
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(data, open));
        QVERIFY(QFile::setPermissions(data + "/Clients", open));
        QVERIFY(QFile::setPermissions(settings(home) + "/qivo.log",
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ReadOther));

        const ChildResult r = ChildProcess::run("program", home);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(unixMode(data), 0700);
        QCOMPARE(unixMode(data + "/Clients"), 0700);
        QCOMPARE(unixMode(settings(home) + "/qivo.log"), 0600);
        QVERIFY(readFile(settings(home) + "/qivo.log").startsWith("older log\n"));
    }
};

QIVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
