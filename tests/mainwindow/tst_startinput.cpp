// Input and a close while the start has boxes to show: the first start's notice of the new client
// database and a damaged register's warning, shown as real boxes. What the practitioner clicks or
// types before such a box is answered as meant once the box is answered, never half; a close
// before it ends the start without it.
#include "../clients/KlientFixture.h"
#include "DialogAnswerer.h"
#include "FakeCamera.h"
#include "HeldDatabase.h"
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/Prompt.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/FileWriting.h"
#include "clients/Klient.h"
#include "clients/core/ClientDatabasePaths.h"
#include "mainwindow/Camera.h"
#include "mainwindow/CameraForm.h"

#include <QFile>
#include <QLabel>
#include <QToolButton>
#include <QWindow>

#include <optional>

namespace {

enum class Start { First, DamagedRegister, HeldRegister };
// When the input comes: as the window is first drawn, a turn of the event loop later (the build
// goes on in turns), or as the register is read.
enum class Moment { FirstPaint, TurnLater, RegisterRead };
enum class Input { Click, Keys };

// The boxes are the Qt dialogs themselves, each with its own event loop, as the practitioner sees
// them (the tests' prompt handler answers without one).
class RealBoxes
{
public:
    RealBoxes() : m_previous(Prompt::setHandler(nullptr)) {}
    ~RealBoxes() { Prompt::setHandler(m_previous); }

private:
    PromptHandler *m_previous;
};

// The start of a fresh home: no register (the start makes one and says so), one that is no
// database (the start leaves it and says so), or one of two clients that another program holds
// (the start asks to try again).
void prepare(Start start)
{
    if (start == Start::First)
        return;
    skipFirstDataSet();
    if (start == Start::HeldRegister) {
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Eva"), QStringLiteral("Bauer")),
                                             KlientFixture::insertRow(2, QStringLiteral("Udo"), QStringLiteral("Ulm"))}));
        return;
    }
    QVERIFY(QDir().mkpath(QFileInfo(clientDatabaseFilePath()).absolutePath()));
    QVERIFY(FileWriting::write(clientDatabaseFilePath(), QByteArray(8192, 'x')).isEmpty());
}

// Answers what the program asks (OK, or "Wiederholen" where offered) and notes whether the main
// window stood when it asked.
class NotingPrompts final : public PromptHandler
{
public:
    struct Asked
    {
        QString text;
        bool stood = false;
    };

    NotingPrompts() : m_previous(Prompt::setHandler(this)) {}
    ~NotingPrompts() override { Prompt::setHandler(m_previous); }

    QPointer<Camera> camera;
    std::function<void()> beforeRetry;
    QList<Asked> asked;

    PromptMessageAnswer message(const PromptMessage &request) override
    {
        asked.append({request.text, camera && camera->isConstructionFinished()});
        PromptMessageAnswer answer;
        for (int i = 0; i < request.customButtons.size(); ++i) {
            if (request.customButtons.at(i).text == QLatin1String("Wiederholen")) {
                if (beforeRetry)
                    beforeRetry();
                answer.customButton = i;
                return answer;
            }
        }
        answer.customButton = request.customButtons.isEmpty() ? -1 : 0;
        answer.standardButton = QMessageBox::Ok;
        return answer;
    }
    PromptFileAnswer file(const PromptFile &request) override
    {
        QTest::qFail(qPrintable(QStringLiteral("A file chooser at the start: ") + request.caption), __FILE__, __LINE__);
        return {};
    }
    PromptInputAnswer input(const PromptInput &request) override
    {
        QTest::qFail(qPrintable(QStringLiteral("An input at the start: ") + request.title), __FILE__, __LINE__);
        return {};
    }

private:
    PromptHandler *m_previous;
};

QString boxText(Start start)
{
    return start == Start::First ? QStringLiteral("Die Klientendatenbank wurde eingerichtet.")
                                 : QStringLiteral("Die Klientenliste wurde nicht geladen.");
}

// Input as the window system hands it over: to the window, each event delivered before the call
// returns. The click on the sidebar's "Klienten", or Space on it when it has the focus; the
// release may come only while the box is up.
void press(Camera &camera, Input input)
{
    QToolButton *clients = camera.formAsBuilt()->toolButton_Klient_Mainmenu;
    if (input == Input::Keys) {
        clients->setFocus(Qt::TabFocusReason);
        QTest::keyPress(camera.windowHandle(), Qt::Key_Space);
    } else {
        QTest::mousePress(camera.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          clients->mapTo(&camera, clients->rect().center()));
    }
}

void release(Camera &camera, Input input)
{
    QToolButton *clients = camera.formAsBuilt()->toolButton_Klient_Mainmenu;
    if (input == Input::Keys)
        QTest::keyRelease(camera.windowHandle(), Qt::Key_Space);
    else
        QTest::mouseRelease(camera.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                            clients->mapTo(&camera, clients->rect().center()));
}

} // namespace

class TestStartInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    void init() { TestHome::reset(); }

    void inputBeforeTheBoxIsAnsweredAfterIt_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<Moment>("moment");
        QTest::addColumn<Input>("input");
        QTest::addColumn<bool>("releasedUnderTheBox");
        QTest::newRow("first start, a click at the first paint")
            << Start::First << Moment::FirstPaint << Input::Click << false;
        QTest::newRow("first start, a click a turn later, released under the box")
            << Start::First << Moment::TurnLater << Input::Click << true;
        QTest::newRow("first start, Space at the first paint, released under the box")
            << Start::First << Moment::FirstPaint << Input::Keys << true;
        QTest::newRow("first start, a click as the register is read")
            << Start::First << Moment::RegisterRead << Input::Click << false;
        QTest::newRow("damaged register, a click a turn later, released under the box")
            << Start::DamagedRegister << Moment::TurnLater << Input::Click << true;
        QTest::newRow("damaged register, Space as the register is read")
            << Start::DamagedRegister << Moment::RegisterRead << Input::Keys << false;
    }

    // The sidebar's "Klienten", clicked or chosen by the keyboard while the start still builds the
    // window: the box of the start comes once the window stands, and after it the clients' page
    // is shown, its entry alone chosen. The welcome page lists the register's clients.
    void inputBeforeTheBoxIsAnsweredAfterIt()
    {
        QFETCH(Start, start);
        QFETCH(Moment, moment);
        QFETCH(Input, input);
        QFETCH(bool, releasedUnderTheBox);
        prepare(start);
        FakeCameraInstall fakeCamera;
        RealBoxes boxes;
        DialogAnswerer dialogs;
        Camera camera;
        bool stoodWhenAsked = false;
        QString asked;
        dialogs.answer([&](QDialog *box) {
            stoodWhenAsked = camera.isConstructionFinished();
            asked = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            if (releasedUnderTheBox)
                release(camera, input);
            // The practitioner reads the box for a moment.
            QTest::qWaitFor([&camera] { return camera.isConstructionFinished(); }, 1000);
            QVERIFY(DialogAnswerer::clickButtonIn(box, QStringLiteral("OK")));
            // The window manager gives the window its focus back.
            camera.activateWindow();
        });
        camera.show();
        camera.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&camera));
        Ui_Camera *form = camera.formAsBuilt();
        if (moment == Moment::TurnLater) {
            QCoreApplication::processEvents();
        } else if (moment == Moment::RegisterRead) {
            // The client window stands; the register is read in the next turns.
            while (!camera.findChild<Klient *>() && !camera.isConstructionFinished())
                QCoreApplication::processEvents();
        }
        QVERIFY(!camera.isConstructionFinished());
        QToolButton *clients = form->toolButton_Klient_Mainmenu;
        press(camera, input);
        if (!releasedUnderTheBox)
            release(camera, input);

        // Guards against a start that never ends.
        QTRY_VERIFY_WITH_TIMEOUT(camera.isConstructionFinished() && dialogs.pending() == 0, 120000);
        const QList<KlientStruct> registered = camera.klientWindow()->getClientList();
        QCOMPARE(camera.welcomeClientEntries().size(), registered.size());
        QCOMPARE(registered.isEmpty(), start == Start::DamagedRegister);
        QTRY_COMPARE(form->stackedWidget_main->currentWidget(), form->page_09_Klienten);
        const QList<QToolButton *> sidebar{form->toolButton_Welcome, clients, form->toolButton_Analyse,
                                           form->toolButton_Ablage, form->toolButton_Projektion,
                                           form->toolButton_Werkzeuge};
        for (QToolButton *entry : sidebar) {
            QCOMPARE(entry->isChecked(), entry == clients);
            QVERIFY2(!entry->isDown(), qPrintable(entry->objectName()));
        }
        QVERIFY2(asked.startsWith(boxText(start)), qPrintable(asked));
        QVERIFY(stoodWhenAsked);
        QCOMPARE(dialogs.shownTitles().size(), 1);
    }


    void theStartAsksOnceTheWindowStands_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("question");
        QTest::newRow("first start") << Start::First << QStringLiteral("Die Klientendatenbank wurde eingerichtet.");
        QTest::newRow("damaged register") << Start::DamagedRegister
                                          << QStringLiteral("Die Klientenliste wurde nicht geladen.");
        QTest::newRow("register held by another program")
            << Start::HeldRegister << QStringLiteral("wird gerade von einem anderen Programm verwendet");
    }

    // What the start has to say or ask comes once the window stands, whichever start it is; the
    // welcome page lists the register's clients, also those of a register read only after that
    // (held by another program at first, read again on "Wiederholen").
    void theStartAsksOnceTheWindowStands()
    {
        QFETCH(Start, start);
        QFETCH(QString, question);
        prepare(start);
        std::optional<HeldDatabase> held;
        if (start == Start::HeldRegister)
            QVERIFY(held.emplace(clientDatabaseFilePath()).isHeld());
        FakeCameraInstall fakeCamera;
        NotingPrompts prompts;
        prompts.beforeRetry = [&held] { held.reset(); };
        Camera camera;
        prompts.camera = &camera;
        camera.show();
        // Guards against a start that never ends.
        QTRY_VERIFY_WITH_TIMEOUT(camera.isStartSettled(), 300000);
        QCOMPARE(prompts.asked.size(), 1);
        QVERIFY2(prompts.asked.first().text.contains(question), qPrintable(prompts.asked.first().text));
        QVERIFY(prompts.asked.first().stood);
        const QList<KlientStruct> registered = camera.klientWindow()->getClientList();
        QCOMPARE(registered.isEmpty(), start == Start::DamagedRegister);
        QTRY_COMPARE(camera.welcomeClientEntries().size(), registered.size());
    }

    void aCloseDuringTheStartAsksNothing_data()
    {
        QTest::addColumn<Start>("start");
        QTest::newRow("first start") << Start::First;
        QTest::newRow("damaged register") << Start::DamagedRegister;
    }

    // The frame's close button while the start still builds the window: the window closes at once,
    // its settings written; no box of the start comes up, then or later. The new register is
    // whole, the damaged one as it was.
    void aCloseDuringTheStartAsksNothing()
    {
        QFETCH(Start, start);
        prepare(start);
        const QByteArray damaged = start == Start::DamagedRegister ? QByteArray(8192, 'x') : QByteArray();
        FakeCameraInstall fakeCamera;
        RealBoxes boxes;
        // Answers nothing: a box fails the test.
        DialogAnswerer dialogs;
        Camera camera;
        camera.show();
        QVERIFY(QTest::qWaitForWindowExposed(&camera));
        QVERIFY(!camera.isConstructionFinished());
        QFile::remove(AppPaths::settingsFilePath());
        camera.windowHandle()->close();
        QVERIFY(!camera.isVisible());
        QVERIFY(QFile::exists(AppPaths::settingsFilePath()));
        // What the start still had to do comes to its end without a box.
        QTRY_VERIFY_WITH_TIMEOUT(camera.isConstructionFinished(), 120000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.shownTitles(), QStringList());
        QFile file(clientDatabaseFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (start == Start::DamagedRegister)
            QCOMPARE(file.readAll(), damaged);
        else
            QVERIFY(file.readAll().startsWith("SQLite format 3"));
    }
};

QIVO_TEST_MAIN(TestStartInput)
#include "tst_startinput.moc"
