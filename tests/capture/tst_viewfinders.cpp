// Which widget shows the live picture: the sidebar and configuration viewfinders, lending to a
// dialog, the extra camera window; and the single pictures of the camera picker and the grabs.
#include "../mainwindow/MessageLog.h"
#include "CameraFixture.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/GlobalValues.h"
#include "capture/CameraPickerDialog.h"
#include "capture/ExtraKamera.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/CameraForm.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVideoWidget>

using namespace CameraFixture;

namespace {

// Checks where the camera session sends its picture as tabs, clients, dialogs and windows change,
// and what the still and grab functions return. Each test installs a fake session before it starts
// the window, then compares the session's videoOutput() with the widget expected to show the
// picture. The output has one holder at a time: the sidebar, the main viewfinder, a borrowing
// dialog or the extra window, and a borrower has to give it back. The global capture mode decides
// whom a still serves, so the tests also follow it until it returns to "analyse".
KlientStruct client(const char *nachname)
{
    KlientStruct k;
    k.nummer = 1;
    // An empty name is allowed and gives a client without a last name, which the data row "no last
    // name" relies on.
    k.nachname = QString::fromUtf8(nachname);
    k.vorname = QStringLiteral("Erika");
    return k;
}

// Carries out pending deleteLater() calls for all objects at once. Plain event processing inside a
// test function does not do so, as such deletions wait for the outer event loop.
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestViewfinders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerApplicationIdentity(); }
    // Runs before each test function and each data row, so no row finds the home folder of the one
    // before.
    void init() { resetHome(); }

    void sidebarViewfinderIsSixteenByNine()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        QWidget *container = camera->form()->viewfinderWidgetMain_sidebar;
        // Only the width is fixed here; the height has to come from switchViewfinders(): 320 * 9 /
        // 16 = 180, for the viewfinder, the placeholder and the container alike.
        container->setFixedWidth(320);
        camera->switchViewfinders();
        QCOMPARE(camera->sidebarViewfinder()->size(), QSize(320, 180));
        QCOMPARE(camera->cameraPlaceholderLabel()->size(), QSize(320, 180));
        QCOMPARE(container->height(), 180);
        container->setFixedWidth(250);  // 250 * 9 / 16 = 140.6, cut to 140
        camera->switchViewfinders();
        QCOMPARE(camera->sidebarViewfinder()->size(), QSize(250, 140));
    }

    // The first row meets all three conditions and expects the main viewfinder. Each other row
    // takes away exactly one of them and expects the sidebar, so a failing row names the condition
    // that was ignored.
    void theOutputFollowsLiveModeTabAndClient_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("configurationTab");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<bool>("main");
        QTest::newRow("live, configuration, client") << true << true << QStringLiteral("Muster") << true;
        QTest::newRow("picture mode") << false << true << QStringLiteral("Muster") << false;
        QTest::newRow("another tab") << true << false << QStringLiteral("Muster") << false;
        QTest::newRow("no last name") << true << true << QString() << false;
    }

    void theOutputFollowsLiveModeTabAndClient()
    {
        QFETCH(bool, live);
        QFETCH(bool, configurationTab);
        QFETCH(QString, lastName);
        QFETCH(bool, main);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), client(lastName.toUtf8().constData()));
        (live ? form->toolButton_liveVideoAnalyze : form->toolButton_pictureAnalyze)->click();
        // The change of the analysis tab moves the picture by itself.
        MessageLog log;
        // The log already listens here, so a switch made by the tab change counts together with
        // those of the two calls below.
        form->tabWidget_analyseBereich->setCurrentWidget(configurationTab ? form->tab_Konfiguration : form->tab_Datenbanken);
        camera->switchViewfinders();
        camera->switchViewfinders();
        QWidget *expected = main ? static_cast<QWidget *>(camera->mainViewfinder()) : camera->sidebarViewfinder();
        QCOMPARE(camera->targetViewfinder(), expected);
        QCOMPARE(fake.session()->videoOutput(), expected);
        // isHidden() tells whether the widget itself was hidden, whether or not its parents are on
        // screen. The sidebar container is hidden exactly when the main viewfinder has the
        // picture.
        QCOMPARE(form->viewfinderWidgetMain_sidebar->isHidden(), main);
        // The second call in the same situation changes nothing.
        QCOMPARE(log.count(QStringLiteral("switchViewfinders → MAIN")), main ? 1 : 0);
        // Zero in the sidebar rows as well: the output is there from the start, so staying must
        // not be logged as a switch.
        QCOMPARE(log.count(QStringLiteral("switchViewfinders → SIDEBAR")), 0);

        // Back to the sidebar when the tab changes.
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Auswertung);
        camera->switchViewfinders();
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
        QVERIFY(!form->viewfinderWidgetMain_sidebar->isHidden());
    }

    void lendingAndReturningTheOutput()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        QVideoWidget dialogWidget;
        // Lending to no widget must leave the output where it is rather than clear it.
        camera->setVideoOutputToBildanalyseDialog(nullptr);
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());

        camera->setVideoOutputToBildanalyseDialog(&dialogWidget);
        QCOMPARE(fake.session()->videoOutput(), &dialogWidget);
        QCOMPARE(camera->targetViewfinder(), &dialogWidget);
        camera->restoreVideoOutputFromBildanalyseDialog();
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
        QCOMPARE(camera->targetViewfinder(), camera->sidebarViewfinder());
        // Returning twice must not set the output again. Comparing the current output alone would
        // miss this, since setting the same widget once more looks the same; the length of the
        // history shows it.
        const int changes = int(fake.session()->outputHistory.size());
        camera->restoreVideoOutputFromBildanalyseDialog();
        QCOMPARE(fake.session()->outputHistory.size(), changes);
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());

        // A device change while lent keeps the output with the dialog.
        camera->setVideoOutputToBildanalyseDialog(&dialogWidget);
        // Choosing the device again could hand the picture back to the sidebar under the open
        // dialog. The loan has to last until the explicit return.
        camera->setCamera(0);
        QCOMPARE(fake.session()->videoOutput(), &dialogWidget);
        camera->restoreVideoOutputFromBildanalyseDialog();
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
    }

    void theExtraWindowHoldsTheOutputWhileOpen()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        chooseClient(camera.get(), client("Muster"));

        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("singleDevice"));
        // A guarded pointer, because the window is deleted after closing and the test checks that
        // very thing further down.
        QPointer<ExtraKamera> window = camera->extraKameraWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QCOMPARE(window->windowTitle(), QStringLiteral("Foto aufnehmen"));
        QCOMPARE(window->photoButton->text(), QStringLiteral("Foto aufnehmen"));
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            // Whole-number division, as in the expected size: an available area of 800 by 600
            // gives 266 by 200.
            const QSize available = screen->availableGeometry().size();
            QCOMPARE(window->size(), QSize(available.width() / 3, available.height() / 3));
        }
        QCOMPARE(fake.session()->videoOutput(), window->videoWidget);
        // Unlike a loan to a dialog, the extra window takes the session's output without becoming
        // the target viewfinder, so the two differ while it is open.
        QCOMPARE(camera->targetViewfinder(), camera->sidebarViewfinder());

        // Page and tab changes leave the output in the window.
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Konfiguration);
        // With this client and tab the call would move the picture to the main viewfinder, as it
        // does at the end of the test once the window is closed. Here the open window holds it
        // back.
        camera->switchViewfinders();
        QCOMPARE(fake.session()->videoOutput(), window->videoWidget);

        // A second request raises the same window.
        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("fotoFuerSendeEditor"));
        QCOMPARE(camera->extraKameraWindow(), window.data());
        // The window is shared but the mode is not: the later request replaces "singleDevice", so
        // a photo would go to the last one who asked.
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("fotoFuerSendeEditor"));

        // Closed without a photo: the output returns, no still, the mode serves the analysis.
        window->close();
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
        QCOMPARE(fake.session()->stillsStarted, 0);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        // The camera forgets the window on closing, before the object itself is deleted; the
        // guarded pointer turns null only after the deferred deletion is carried out.
        QVERIFY(!camera->extraKameraWindow());
        deleteLaterNow();
        QVERIFY(!window);

        // After closing, the viewfinder switch works again.
        camera->switchViewfinders();
        QCOMPARE(fake.session()->videoOutput(), camera->mainViewfinder());
    }

    void pickerHandsBackTheStill()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        DialogAnswerer dialogs;
        QString buttonText;
        // Starts as true, so that the false expected at the end can only come from the handler
        // having run.
        bool buttonEnabled = true;
        QObject *outputWhileOpen = nullptr;
        // Runs inside capturePixmapWithCameraPicker(), which is still waiting for the dialog. The
        // locals taken by reference therefore outlive it.
        dialogs.answer([&](QDialog *dialog) {
            auto *picker = qobject_cast<CameraPickerDialog *>(dialog);
            QVERIFY(picker);
            QCOMPARE(picker->windowTitle(), QStringLiteral("Kamera – Bild aufnehmen"));
            outputWhileOpen = fake.session()->videoOutput();
            QCOMPARE(outputWhileOpen, picker->videoWidget);
            // The dialog closes when its capture button has asked for the still.
            QObject::connect(picker, &CameraPickerDialog::captureRequested, picker, [&, picker] {
                // Text and state are copied while the signal is being sent, because the dialog may
                // be gone when the picture is returned. The test connects after the picker was
                // built, so slots the picker connected to its own signal earlier run first.
                buttonText = picker->captureButton->text();
                buttonEnabled = picker->captureButton->isEnabled();
            });
            picker->captureButton->click();
        });
        const QPixmap still = camera->capturePixmapWithCameraPicker(nullptr);
        QCOMPARE(still.size(), fake.session()->still.size());
        QCOMPARE(buttonText, QStringLiteral("Aufnehmen …"));
        QVERIFY(!buttonEnabled);
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QVERIFY(!camera->isCaptureInProgress());
    }

    void pickerWithoutStill()
    {
        // Sets up the one camera first and then turns automatic delivery off, so a started still
        // stays outstanding until deliverCaptures() is called.
        FakeCameraInstall fake([](FakeCameraSession *s) {
            oneCamera(s);
            s->autoDeliver = false;
        });
        const auto camera = startWindow();
        // Without waiting times the missing still does not hold up the test.
        camera->setGrabWaits(0, 0, 0);

        // Cancelled: no still, the output is back.
        {
            DialogAnswerer dialogs;
            dialogs.clickButton(QStringLiteral("Abbrechen"));
            QVERIFY(camera->capturePixmapWithCameraPicker(camera.get()).isNull());
            QCOMPARE(fake.session()->stillsStarted, 0);
            QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
        }
        // A still that does not arrive within the wait: nothing; it is kept for the picker's
        // mode when it comes late, and the mode serves the analysis afterwards.
        {
            DialogAnswerer dialogs;
            dialogs.clickButton(QStringLiteral("Aufnehmen"));
            QVERIFY(camera->capturePixmapWithCameraPicker(camera.get()).isNull());
            QCOMPARE(fake.session()->stillsStarted, 1);
            // The function has already returned empty-handed, yet the mode stays with the picker
            // while its still is outstanding. Only the late delivery sets it back to "analyse" and
            // ends the capture.
            QCOMPARE(GlobalValues::captureMode(), QStringLiteral("capture_pixmap_return"));
            fake.session()->deliverCaptures();
            QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
            QVERIFY(!camera->isCaptureInProgress());
        }
        // Camera not ready: the hint and no dialog.
        camera->stopCamera();
        ScriptedPrompts prompts;
        // No dialog answer is prepared in this part; the message is the one prompt expected.
        prompts.expectMessage(QStringLiteral("Kamera ist nicht aktiv."));
        QVERIFY(camera->capturePixmapWithCameraPicker(camera.get()).isNull());
    }

    void editorPickerLoadsTheBackground()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // Leaves view 0 first, so that finding it active afterwards shows the delivered still
        // brought it up.
        module->setActiveView(1);
        DialogAnswerer dialogs;
        dialogs.clickButton(QStringLiteral("Aufnehmen"));
        // Sent in the module's place to go through the connection the window made. It returns
        // after the dialog was answered, with the still yet to be delivered, hence the editor's
        // mode on the next line.
        emit module->requestOpenCameraPickerDialog();
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("bildanalyse_editor"));
        fake.session()->deliverCaptures();
        QCOMPARE(module->activeView(), 0);
        QCOMPARE(module->backgroundImage().size(), fake.session()->still.size());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QCOMPARE(fake.session()->videoOutput(), camera->sidebarViewfinder());
    }

    void grabsOfTheCurrentPicture()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        camera->setGrabWaits(0, 0, 0);

        // No frames in the viewfinders: the picture of the last analysis comes first.
        QImage analysed(40, 30, QImage::Format_RGB32);
        analysed.fill(qRgb(90, 120, 150));
        GlobalValues::lastAnalysisImage() = analysed;
        // Going through a pixmap can change the image format, and images of different formats do
        // not compare equal, so the result is brought back to RGB32 first.
        QCOMPARE(camera->getActualCameraPixmap().toImage().convertToFormat(QImage::Format_RGB32), analysed);

        // A black last picture is passed over.
        QImage black(40, 30, QImage::Format_RGB32);
        black.fill(Qt::black);
        GlobalValues::lastAnalysisImage() = black;
        const QPixmap grabbed = camera->getActualCameraPixmap();
        QVERIFY(!grabbed.isNull());
        // Which source steps in is left open; the result only has to be a picture and not the
        // black one.
        QVERIFY(!Camera::isBlackOrEmptyFrame(grabbed.toImage()));

        // Before a client is chosen there is no picture to give, and the answer is a null pixmap.
        QCOMPARE(camera->currentClientPixmap().isNull(), true);
        KlientStruct k = client("Muster");
        k.profilbild = QPixmap(12, 12);
        // A new pixmap has undefined contents until it is filled. The unusual size of 12 by 12 is
        // what identifies it below.
        k.profilbild.fill(Qt::red);
        chooseClient(camera.get(), k);
        QCOMPARE(camera->currentClientPixmap().size(), QSize(12, 12));
    }
};

QIVO_TEST_MAIN(TestViewfinders)
#include "tst_viewfinders.moc"
