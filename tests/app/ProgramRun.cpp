#include "ProgramRun.h"

#include "DialogAnswerer.h"
#include "FileSizeLimit.h"
#include "ScriptedPrompts.h"

#include "app/Startup.h"
#include "app/core/AppPaths.h"
#include "app/core/Clock.h"
#include "app/core/CrashMarker.h"
#include "clients/Klient.h"
#include "clients/core/ClientFolders.h"
#include "editor/Editor.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/BackupSchedule.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QSplashScreen>
#include <QTabWidget>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace {

enum class Ending { Close, Abort, Wait };
Ending g_ending = Ending::Close;
// Runs in the main loop once the window is up, before the run ends.
void (*g_beforeEnd)() = nullptr;
DialogAnswerer *g_dialogs = nullptr;
// The recovery dialog after a crash loads every automatic save instead of being closed.
bool g_recoverAll = false;
// The recovery dialog after a crash is read slowly: it stays open while the backup start-up
// prompts are still due to come, and "RECOVERY CLOSED" is printed when it is closed.
bool g_readRecoverySlowly = false;

Camera *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *camera = qobject_cast<Camera *>(w))
            return camera;
    return nullptr;
}

QTimer *backupPromptTimer()
{
    Camera *camera = mainWindow();
    return camera ? camera->findChild<QTimer *>(QStringLiteral("backupStartupPromptTimer")) : nullptr;
}

// Ends the run as the menu's Exit does: the main window is closed. On a slow machine the ready
// ticks below can both fall into the last pass of the recovery dialog's loop, before the main
// loop runs, and a quit from there is lost; so the close is repeated until the application is
// about to quit, and a closed window that leaves the loop running gets a quit.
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
// closed, so the second tick is usually the main loop's (see endByClosing).
void automateRun()
{
    g_dialogs = new DialogAnswerer;
    g_dialogs->setLenient(true);
    g_dialogs->setEcho(true);
    if (crashMarkerExists() && g_recoverAll) {
        // Every listed automatic save is ticked and loaded.
        g_dialogs->answer([](QDialog *dialog) {
            if (auto *list = dialog->findChild<QListWidget *>()) {
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(Qt::Checked);
            }
            if (auto *tabs = dialog->findChild<QTabWidget *>())
                tabs->setCurrentIndex(1);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Sicherungen laden"));
        });
    } else if (crashMarkerExists() && g_readRecoverySlowly) {
        g_dialogs->answer([](QDialog *dialog) {
            auto *reading = new QTimer(dialog);
            reading->setInterval(20);
            QObject::connect(reading, &QTimer::timeout, dialog, [dialog, reading] {
                const QTimer *prompts = backupPromptTimer();
                if (!prompts || prompts->isActive())
                    return;
                reading->stop();
                std::printf("RECOVERY CLOSED\n");
                std::fflush(stdout);
                DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Schließen"));
            });
            reading->start();
        });
    } else if (crashMarkerExists()) {
        g_dialogs->clickButton(QStringLiteral("Schließen"));
    }
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] {
        static int readyTicks = 0;
        const bool mainLoop = QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
        const Camera *camera = mainWindow();
        // Ready once the window stands whole: its setup after the first paint is done, and what the
        // start asks has been asked.
        readyTicks = mainLoop && camera && camera->isVisible() && camera->isStartSettled() ? readyTicks + 1 : 0;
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

// Chooses "Muster, Max" (added first) and takes two rows into the filing area, as the image
// analysis hands them over, more than three minutes after the choice: the draft and a recovery
// copy are written at once.
void editFilingArea()
{
    addClient();
    Camera *camera = mainWindow();
    for (const KlientStruct &klient : camera->klientWindow()->getClientList()) {
        if (klient.nachname == QLatin1String("Muster"))
            camera->klientWindow()->useClientByNumber(klient.nummer);
    }
    Clock::setSource([] { return QDateTime::currentDateTime().addSecs(200); });
    DatenbankForm arnika;
    arnika.text = QStringLiteral("Arnika");
    DatenbankForm salbei;
    salbei.text = QStringLiteral("Salbei");
    camera->onRequestAppendDatenbankFormsToAblage({arnika, salbei});
}

// The same edit, with the filing area marked as not saved: closing asks what to do with it.
void leaveFilingAreaUnsaved()
{
    editFilingArea();
    mainWindow()->changeStatusTableAblageToDirty(true);
}

// The rows of the filing area, one line "ROW|text" each; then "Muster" is chosen and the rows
// of the client's filing area follow as "CLIENT ROW|text".
void printFilingArea()
{
    Camera *camera = mainWindow();
    for (const DatenbankForm &form : camera->ablage().ablageList)
        std::printf("ROW|%s\n", form.text.toUtf8().constData());
    for (const KlientStruct &klient : camera->klientWindow()->getClientList()) {
        if (klient.nachname == QLatin1String("Muster"))
            camera->klientWindow()->useClientByNumber(klient.nummer);
    }
    for (const DatenbankForm &form : camera->ablage().ablageList)
        std::printf("CLIENT ROW|%s\n", form.text.toUtf8().constData());
    std::fflush(stdout);
}

// Ends the run once the backup start-up prompts have come, or at once when they came before.
void endAfterBackupPrompts()
{
    QTimer *prompts = backupPromptTimer();
    if (prompts && prompts->isActive())
        QObject::connect(prompts, &QTimer::timeout, qApp, [] { QTimer::singleShot(0, qApp, endByClosing); });
    else
        endByClosing();
}

// How a run that holds a box open ends once the box is up (see programHoldingBox).
enum class BoxEnding { FromOutside, MenuExit, CloseButton };
BoxEnding g_boxEnding = BoxEnding::FromOutside;

bool splashShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QSplashScreen *>(w) && w->isVisible())
            return true;
    return false;
}

// Runs inside the application object's constructor: waits for the first modal box, reports
// it, removes the settings file (only the program's end can bring it back) and ends the run
// as the scenario's argument asks.
void holdFirstBox()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        timer->stop();
        QString text;
        if (auto *message = qobject_cast<QMessageBox *>(box))
            text = message->text();
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        QFile::remove(AppPaths::settingsFilePath());
        std::printf("BOX|%s|%s|splash %s\n", box->windowTitle().toUtf8().constData(), text.toUtf8().constData(),
                    splashShown() ? "shown" : "closed");
        std::fflush(stdout);
        Camera *camera = mainWindow();
        if (!camera)
            return;
        if (g_boxEnding == BoxEnding::MenuExit)
            camera->findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
        else if (g_boxEnding == BoxEnding::CloseButton && camera->windowHandle())
            camera->windowHandle()->close();
    });
    timer->start();
}

// Runs inside the application object's constructor: closes the main window with its frame's
// close button while it still builds what it builds after its first paint, once its client
// window stands (the register read, the first start's register made) or a box has come up
// ("CLOSED WHILE STARTING"; "CLOSED LATE" when it stood already). The program's boxes are shown
// for real; each is reported ("DIALOG|title") and closed unanswered.
void closeWhileStarting()
{
    g_dialogs = new DialogAnswerer;
    g_dialogs->setLenient(true);
    g_dialogs->setEcho(true);
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer] {
        Camera *camera = mainWindow();
        if (!camera || !camera->isVisible() || !camera->windowHandle() || !camera->windowHandle()->isExposed()
            || !(camera->findChild<Klient *>() || !g_dialogs->shownTitles().isEmpty() || camera->isConstructionFinished()))
            return;
        timer->stop();
        std::printf("%s\n", camera->isConstructionFinished() ? "CLOSED LATE" : "CLOSED WHILE STARTING");
        std::fflush(stdout);
        camera->windowHandle()->close();
    });
    timer->start();
}

// The ".pro" leaves below a tree item, as paths of item texts below it.
void collectDatabaseLeaves(const QTreeWidgetItem *item, const QString &prefix, QStringList &out)
{
    for (int i = 0; item && i < item->childCount(); ++i) {
        const QTreeWidgetItem *child = item->child(i);
        const QString path = prefix + child->text(0);
        if (child->childCount() > 0)
            collectDatabaseLeaves(child, path + QLatin1Char('/'), out);
        else if (path.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
            out << path;
    }
}

// The databases the main window's trees show, one line "TREE|tree|path below the root" each.
void printDatabaseTrees()
{
    Camera *camera = mainWindow();
    const auto *filingTree = camera->findChild<QTreeWidget *>(QStringLiteral("treeWidget_ablageWertVonDatenbank"));
    const QList<QPair<const char *, const QTreeWidgetItem *>> trees = {
        {"analysis", camera->analysisTreeRoot()},
        {"filing", filingTree ? filingTree->topLevelItem(0) : nullptr},
        {"editor", camera->editorWidget() ? camera->editorWidget()->editorRoot() : nullptr},
        {"organizer", camera->editorWidget() ? camera->editorWidget()->organizerRoot() : nullptr},
    };
    for (const auto &[name, root] : trees) {
        QStringList paths;
        collectDatabaseLeaves(root, QString(), paths);
        if (root)
            std::printf("ROOT|%s\n", name);
        for (const QString &path : std::as_const(paths))
            std::printf("TREE|%s|%s\n", name, path.toUtf8().constData());
    }
    std::fflush(stdout);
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

// Ends as Exit (or with the second argument "wait" runs until ended from outside), no file of
// the run growing past the size given as the first argument (as on a full disk).
QIVO_CHILD_SCENARIO(programUnderFileSizeLimit)
{
    static FileSizeLimit limit(rlim_t(argc > 1 ? std::atoll(argv[1]) : 0));
    const bool wait = argc > 2 && qstrcmp(argv[2], "wait") == 0;
    return runProgram(argc, argv, wait ? Ending::Wait : Ending::Close);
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

// Edits the filing area of a chosen client, then runs until something from outside ends it.
QIVO_CHILD_SCENARIO(programEditingFilingArea)
{
    return runProgram(argc, argv, Ending::Wait, editFilingArea);
}

// Edits the filing area and leaves it unsaved, then runs until something from outside ends it.
QIVO_CHILD_SCENARIO(programLeavingFilingAreaUnsaved)
{
    return runProgram(argc, argv, Ending::Wait, leaveFilingAreaUnsaved);
}

// Loads every automatic save the recovery dialog lists, prints the filing area, ends as Exit.
QIVO_CHILD_SCENARIO(programRecovering)
{
    g_recoverAll = true;
    return runProgram(argc, argv, Ending::Close, printFilingArea);
}

// Shows the program's boxes for real and answers none of them. Once the first modal box is up,
// "BOX|title|text|splash shown" (or "splash closed") is printed, the text being a message
// box's with its line breaks as \n; the settings file is removed. With the argument "exit"
// the menu's Exit is then triggered, with "close" the main window gets the close request of
// its frame's close button; otherwise the run waits to be ended from outside.
QIVO_CHILD_SCENARIO(programHoldingBox)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "exit") == 0)
            g_boxEnding = BoxEnding::MenuExit;
        else if (qstrcmp(argv[i], "close") == 0)
            g_boxEnding = BoxEnding::CloseButton;
    }
    qAddPreRoutine(holdFirstBox);
    return qivoMain(argc, argv);
}

// Closed by its frame's close button while the start still builds the window (see
// closeWhileStarting).
QIVO_CHILD_SCENARIO(programClosedWhileStarting)
{
    qAddPreRoutine(closeWhileStarting);
    return qivoMain(argc, argv);
}

// Starts with the backup start-up prompts on, reads the recovery dialog after a crash slowly
// (see g_readRecoverySlowly) and ends as Exit once the start-up prompts have come.
QIVO_CHILD_SCENARIO(programRecoveringWithBackupPrompts)
{
    BackupSchedule::setStartupPromptsEnabled(true);
    g_readRecoverySlowly = true;
    return runProgram(argc, argv, Ending::Wait, endAfterBackupPrompts);
}

// Prints the databases of the main window's trees, then ends as Exit.
QIVO_CHILD_SCENARIO(programListingDatabases)
{
    return runProgram(argc, argv, Ending::Close, printDatabaseTrees);
}

int ProgramRun::runWaiting(int &argc, char **argv, void (*beforeEnd)())
{
    return runProgram(argc, argv, Ending::Wait, beforeEnd);
}

QString ProgramRun::settingsFolder(const QString &home)
{
    return home + QStringLiteral("/Documents/Qivo/Settings");
}

QByteArray ProgramRun::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramRun::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(content), content.size());
}

bool ProgramRun::hasLine(const ChildResult &result, const QString &prefix)
{
    for (const QString &line : result.outLines())
        if (line.startsWith(prefix))
            return true;
    return false;
}

int ProgramRun::unixMode(const QString &path)
{
    const int p = int(QFile::permissions(path));
    return ((p >> 12) & 7) << 6 | ((p >> 4) & 7) << 3 | (p & 7);
}
