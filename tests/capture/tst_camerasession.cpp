// The main window's camera session with a fake camera: permission, the device menu without
// duplicates and its default, start and stop, the activation check, errors and the refusals of
// a still.
#include "../mainwindow/MessageLog.h"
#include "CameraFixture.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/GlobalValues.h"
#include "capture/QtCameraSession.h"
#include "mainwindow/CameraForm.h"

#include <QFile>
#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QSignalSpy>
#include <QVideoWidget>

using namespace CameraFixture;

// Drives the main window against a fake camera session and compares what each step leaves in the
// session, the device menu, the buttons, the placeholder, the log and the prompts. Apart from one
// test on Qt Multimedia, a test first installs the fake with its devices, then builds the window,
// then acts through menu actions, slots or reports from the fake. Logs and expected prompts are
// set up before the step that produces them. The functions ending in _data supply the rows for the
// test of the same name.
class TestCameraSession : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function, and once per row for the
    // tests with data, so no row starts with the files of the one before.
    void init() { resetHome(); }
    // Clearing belongs here and not at the end of a test: a failed QCOMPARE or QVERIFY returns
    // from the test at once, but cleanup() still runs.
    void cleanup() { CameraPermission::clearOverride(); }

    void duplicateIdsMakeOneEntryAndTheDefaultStarts()
    {
        // The fake is declared before the window, so it is set up when the window starts and,
        // since locals are destroyed in reverse order, outlives it.
        FakeCameraInstall fake([](FakeCameraSession *s) {
            s->inputs = {dev("a", "Kamera A"), dev("b", "Kamera B"), dev("a", "Kamera A, zweiter Eintrag")};
            s->platformDefault = dev("b", "Kamera B");
        });
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        FakeCameraSession *session = fake.session();

        // Entries are matched by id and the first one wins: a, b, a gives two entries, and "Kamera
        // A, zweiter Eintrag" is dropped although its text differs.
        QCOMPARE(deviceActionTexts(camera.get()), (QStringList{"Kamera A", "Kamera B"}));
        QCOMPARE(camera->uniqueVideoInputs().size(), 2);
        // The device actions follow the fixed entries of the menu.
        const QList<QAction *> menu = form->menuFile->actions();
        // indexOf() gives -1 for an action that is not in the menu, so this comparison also fails
        // when a device action was never added.
        for (QAction *device : camera->cameraDeviceActions()->actions())
            QVERIFY(menu.indexOf(device) > menu.indexOf(form->actionExit));

        // The default device is chosen, checked and started.
        QCOMPARE(session->camerasCreated, 1);
        QCOMPARE(session->cameraDevice().id, QByteArray("b"));
        QCOMPARE(checkedDeviceText(camera.get()), QStringLiteral("Kamera B"));
        QVERIFY(session->isActive());
        QVERIFY(camera->isCameraReadyForCapture());
        QVERIFY(!form->actionStartCamera->isEnabled());
        QVERIFY(form->actionStopCamera->isEnabled());
        QVERIFY(form->pushButton_ResonanzAnalyse->isEnabled());
        QVERIFY(!camera->isCameraPlaceholderShown());
        QCOMPARE(session->videoOutput(), camera->sidebarViewfinder());
    }

    void missingDefaultFallsBackToTheFirstDevice()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            s->inputs = {dev("a", "Kamera A"), dev("b", "Kamera B")};
            // The id "x" matches none of the inputs, so the choice falls to the first entry, "a".
            s->platformDefault = dev("x", "Nicht angeschlossen");
        });
        // The log exists before the window because the fallback is reported while the window
        // starts.
        MessageLog log;
        const auto camera = startWindow();
        QCOMPARE(fake.session()->cameraDevice().id, QByteArray("a"));
        QCOMPARE(checkedDeviceText(camera.get()), QStringLiteral("Kamera A"));
        QVERIFY(log.count(QStringLiteral("Default camera not in unique list, falling back to first available device.")) >= 1);
    }

    void anotherDeviceFromTheMenu()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            s->inputs = {dev("a", "Kamera A"), dev("b", "Kamera B")};
            // The inputs must be filled before this line, as first() needs a list that is not
            // empty.
            s->platformDefault = s->inputs.first();
        });
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        FakeCameraSession *session = fake.session();
        // The spy is connected after the start, so it counts from the menu choice on. The count of
        // 1 below shows that moving the check mark did not trigger a second choice.
        QSignalSpy triggered(camera->cameraDeviceActions(), &QActionGroup::triggered);

        // Index 1 is "Kamera B", while the start has already created and activated a camera for
        // "Kamera A".
        camera->cameraDeviceActions()->actions().at(1)->trigger();
        // A new camera for B, kept stopped; the menu checks follow without further triggers.
        QCOMPARE(session->camerasCreated, 2);
        QCOMPARE(session->cameraDevice().id, QByteArray("b"));
        QVERIFY(!session->isActive());
        QCOMPARE(checkedDeviceText(camera.get()), QStringLiteral("Kamera B"));
        QCOMPARE(triggered.count(), 1);
        QVERIFY(form->actionStartCamera->isEnabled());
        QVERIFY(!form->actionStopCamera->isEnabled());
        QVERIFY(!form->pushButton_ResonanzAnalyse->isEnabled());
        QVERIFY(!camera->isCameraReadyForCapture());

        form->actionStartCamera->trigger();
        QVERIFY(session->isActive());
        QVERIFY(form->pushButton_ResonanzAnalyse->isEnabled());
        // Starting reuses the camera made by the menu choice, so the count stays at 2.
        QCOMPARE(session->camerasCreated, 2);

        // Stop keeps the camera; a stop without camera and a start of a running one only log.
        form->actionStopCamera->trigger();
        QVERIFY(!session->isActive());
        QVERIFY(session->hasCamera());
        // The log begins after the earlier start and stop, so each count of 1 below belongs to one
        // of the calls that follow.
        MessageLog log;
        camera->stopCamera();
        // A null device removes the camera. The stop before it meets an inactive camera and the
        // stop after it meets none, which gives two different log lines.
        camera->setCamera(CameraDeviceInfo());
        QVERIFY(!session->hasCamera());
        camera->stopCamera();
        QCOMPARE(log.count(QStringLiteral("stopCamera(): camera already inactive.")), 1);
        QCOMPARE(log.count(QStringLiteral("Camera device is null!")), 1);
        QCOMPARE(log.count(QStringLiteral("stopCamera(): camera is null, nothing to stop.")), 1);
        // Start without a camera takes the default device again.
        camera->startCamera();
        // The platform default "a" is taken, not "b", which was used last.
        QCOMPARE(session->cameraDevice().id, QByteArray("a"));
        QVERIFY(session->isActive());
        camera->startCamera();
        QCOMPARE(log.count(QStringLiteral("startCamera(): camera already active.")), 1);
    }

    void aCameraThatNeverStartsShowsThePlaceholder()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            oneCamera(s);
            s->startsActive = false;
        });
        // The window is built without startWindow() so that the watchdog interval and the log are
        // in place before settle() lets the start run.
        auto camera = constructMainWindow();
        camera->setCameraActiveWatchdogInterval(0);
        MessageLog log;
        settle();
        QVERIFY(fake.session()->hasCamera());
        QVERIFY(camera->isCameraPlaceholderShown());
        QVERIFY(!camera->isCameraReadyForCapture());
        // The message names 3s even with the interval set to 0, so its text does not follow the
        // interval.
        QCOMPARE(log.count(QStringLiteral("Camera did not become active within 3s after start()")), 1);

        // A later report of the camera takes the placeholder away.
        fake.session()->reportActive();
        QVERIFY(!camera->isCameraPlaceholderShown());
        QVERIFY(camera->isCameraReadyForCapture());

        // Not ready for a still although active: no capture.
        camera->readyForCapture(false);
        QVERIFY(fake.session()->isActive());
        QVERIFY(!camera->isCameraReadyForCapture());
        QVERIFY(!camera->form()->pushButton_ResonanzAnalyse->isEnabled());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Kamera nicht bereit.\n\nIst die Kamera angeschlossen?"));
        camera->takeImage();
        QCOMPARE(fake.session()->stillsStarted, 0);
        QVERIFY(!camera->isCaptureInProgress());
    }

    void permission_data()
    {
        // "checked" is the status found at first and "answer" the reply to a request. Both travel
        // as int and are cast back to Status in permission().
        QTest::addColumn<int>("checked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("logLine");
        using S = CameraPermission::Status;
        QTest::newRow("denied") << int(S::Denied) << int(S::Denied) << false << QStringLiteral("Camera permission denied.");
        QTest::newRow("asked, refused") << int(S::Undetermined) << int(S::Denied) << false
                                        << QStringLiteral("Camera permission not granted.");
        // A request that ends undecided counts as a refusal, with the same log line as a denied
        // one.
        QTest::newRow("asked, undecided") << int(S::Undetermined) << int(S::Undetermined) << false
                                          << QStringLiteral("Camera permission not granted.");
        QTest::newRow("asked, granted") << int(S::Undetermined) << int(S::Granted) << true
                                        << QStringLiteral("Permission granted, starting camera.");
        // The answer here is Denied, so the camera can start only if an already granted permission
        // is used without relying on a request.
        QTest::newRow("granted") << int(S::Granted) << int(S::Denied) << true
                                 << QStringLiteral("Permission already granted, starting camera.");
    }

    void permission()
    {
        QFETCH(int, checked);
        QFETCH(int, answer);
        QFETCH(bool, started);
        QFETCH(QString, logLine);
        CameraPermission::setOverride(CameraPermission::Status(checked), CameraPermission::Status(answer));
        FakeCameraInstall fake(&oneCamera);
        auto camera = constructMainWindow();
        MessageLog log;
        ScriptedPrompts prompts;
        // A prompt is expected only in the refused rows.
        if (!started)
            prompts.expectMessage(QStringLiteral("Der Kamerazugriff wurde verweigert."));
        settle();
        QCOMPARE(log.count(logLine), 1);
        QCOMPARE(fake.session()->isActive(), started);
        QCOMPARE(camera->isCameraPlaceholderShown(), !started);
        if (started) {
            QCOMPARE(deviceActionTexts(camera.get()), QStringList{"Kamera A"});
        } else {
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Kamerazugriff"));
            // The fake does offer a camera, yet the menu stays empty: without permission no
            // devices are listed.
            QVERIFY(deviceActionTexts(camera.get()).isEmpty());
            QVERIFY(!fake.session()->hasCamera());
        }
    }

    void noCameraAtAll()
    {
        // Without a setup function the fake has no inputs and no default.
        FakeCameraInstall fake;
        MessageLog log;
        const auto camera = startWindow();
        QCOMPARE(log.count(QStringLiteral("No camera devices found.")), 1);
        QVERIFY(camera->isCameraPlaceholderShown());
        QVERIFY(deviceActionTexts(camera.get()).isEmpty());
        QVERIFY(!fake.session()->hasCamera());
        QCOMPARE(camera->cameraPlaceholderLabel()->text(), QStringLiteral("Keine Kamera\nverfügbar"));

        camera->startCamera();
        QCOMPARE(log.count(QStringLiteral("startCamera(): no video input devices available.")), 1);
        QVERIFY(!camera->isCameraReadyForCapture());

        ScriptedPrompts prompts;
        // The three messages are listed in the order of the three calls below: the still, the
        // button's slot, then the request for an object photo. The titles at 0, 1 and 2 follow the
        // same order.
        prompts.expectMessage(QStringLiteral("Keine Kamera verfügbar."))
            .expectMessage(QStringLiteral("Ohne Kamera wählen Sie oben \"Bild Modus\""))
            .expectMessage(QStringLiteral("Keine Kamera ist aktiv."));
        camera->takeImage();
        // The configuration tab with the button opens for a chosen client: the slot directly.
        QMetaObject::invokeMethod(camera.get(), "on_takeImageButton_clicked");
        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("klientPicture"));
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Kamera nicht bereit"));
        QCOMPARE(prompts.shown().at(1).title, QStringLiteral("Hinweis"));
        QCOMPARE(prompts.shown().at(2).title, QStringLiteral("Kamera nicht verfügbar"));
        // The abandoned request leaves the capture mode to the analysis.
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QVERIFY(!camera->extraKameraWindow());
    }

    void thePlatformsCameraOnThisMachine()
    {
        // The program's own session on Qt Multimedia starts with or without a camera.
        const CameraSession::Factory previous =
            CameraSession::setFactory([](QObject *parent) { return static_cast<CameraSession *>(new QtCameraSession(parent)); });
        const auto camera = startWindow();
        // The old factory is restored before the first check, because a failing check would return
        // and leave the Qt Multimedia session to the tests that follow.
        CameraSession::setFactory(previous);
        QVERIFY(qobject_cast<QtCameraSession *>(camera->cameraSession()));
        QVERIFY(camera->cameraSession());
        // Further checks apply only without a camera; with one attached, the result depends on the
        // machine.
        if (QMediaDevices::videoInputs().isEmpty()) {
            QVERIFY(camera->isCameraPlaceholderShown());
            QVERIFY(!camera->isCameraReadyForCapture());
        }
    }

    void cameraErrors()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        // The placeholder is hidden beforehand, so its later appearance comes from the reported
        // error.
        QVERIFY(!camera->isCameraPlaceholderShown());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Kamera getrennt"));
        MessageLog log;
        fake.session()->reportError(QStringLiteral("Kamera getrennt"));
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Kamerafehler"));
        QVERIFY(camera->isCameraPlaceholderShown());
        QCOMPARE(log.count(QStringLiteral("QCamera errorOccurred:")), 1);
    }

    void stillRefusals_data()
    {
        QTest::addColumn<QString>("refuse");
        QTest::addColumn<bool>("folderIsAFile");
        QTest::addColumn<QString>("message");
        // The fake's refusal text must reach the prompt unchanged.
        QTest::newRow("capture refused") << QStringLiteral("Speicher voll") << false << QStringLiteral("Speicher voll");
        QTest::newRow("folder cannot be made")
            << QString() << true << QStringLiteral("Der Zielordner für die Bilder konnte nicht erstellt werden:\n");
    }

    void stillRefusals()
    {
        QFETCH(QString, refuse);
        QFETCH(bool, folderIsAFile);
        QFETCH(QString, message);
        FakeCameraInstall fake([refuse](FakeCameraSession *s) {
            oneCamera(s);
            s->refuseCapture = refuse;
        });
        const auto camera = startWindow();
        if (folderIsAFile) {
            // Only the parent folder is made. A plain file then takes the still folder's own name,
            // so a folder can't be created there.
            QDir().mkpath(QFileInfo(StillFiles::stillFolder()).absolutePath());
            QFile file(StillFiles::stillFolder());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        MessageLog log;
        camera->takeImage();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Fehler bei der Bildaufnahme"));
        // A failed still must clear the progress flag, whichever of the two causes stopped it.
        QVERIFY(!camera->isCaptureInProgress());
        QCOMPARE(log.count(QStringLiteral("takeImage: capture failed, resetting isCapturingImage")), 1);
        if (folderIsAFile)
            QFile::remove(StillFiles::stillFolder());
    }

    void captureSettings()
    {
        {
            FakeCameraInstall fake;
            const auto camera = startWindow();
            camera->configureCaptureSettings();  // no capture object: nothing opens
        }
        // The block above has ended, so its window and fake are destroyed before this second fake
        // is installed.
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        DialogAnswerer dialogs;
        // The rejection is queued before the trigger; nothing pending afterwards shows that a
        // dialog did open and was answered.
        dialogs.reject();
        camera->form()->actionSettings->trigger();
        QCOMPARE(dialogs.pending(), 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included here, after the
// class definition.
QIVO_TEST_MAIN(TestCameraSession)
#include "tst_camerasession.moc"
