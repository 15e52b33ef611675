// The hand-over of a camera still by capture mode: every mode reaches exactly its receiver and
// leaves the mode for the analysis again; the guards, the filing of analysis stills in the
// client's folder, capture errors and a close during a capture.
#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "../mainwindow/MessageLog.h"
#include "CameraFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "capture/ExtraKamera.h"
#include "clients/core/ClientTimeline.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/CameraForm.h"

#include <QPushButton>
#include <QVideoWidget>
#include <QTreeWidget>

using namespace CameraFixture;

namespace {

// Tests that look for files by name run under a FixedClock set to this instant. A still filed then
// has a name that begins with 2025.03.14_09.26.53_, and the timeline picture's name is worked out
// from the same value.
const QDateTime kNow(QDate(2025, 3, 14), QTime(9, 26, 53, 589));

// Client folders are named surname first, so the register row with Erika and Muster belongs to
// Muster_Erika. This only builds the path and does not create the folder.
QString clientFolder()
{
    return AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika");
}

// A folder that does not exist lists as empty, so a count of 0 holds both when nothing was filed
// and when the client's folder was never made.
QStringList clientFiles(const QString &filter)
{
    return QDir(clientFolder()).entryList({filter}, QDir::Files, QDir::Name);
}

// A register with Erika Muster, and Alpha.pro in the databases folder.
void writeFixtures()
{
    // QVERIFY returns only from this helper. The failure is still recorded, and Qt Test then skips
    // the test function that init was preparing.
    QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster")),
                                         KlientFixture::insertRow(2, QStringLiteral("Tom"), QStringLiteral("Adler"))}));
    ProFixture::writeDatabase(AppPaths::ensureFolder(AppPaths::Folder::Databases) + QStringLiteral("/Alpha.pro"),
                              QStringLiteral("table1"),
                              {{"Arnika", "eins", ""}, {"Kamille", "zwei", ""}, {"Salbei", "drei", ""}});
}

// The window with Erika shown in the client window and in use, and Alpha.pro ticked.
std::unique_ptr<Camera> windowWithClient()
{
    auto camera = startWindow();
    // The analysis animation would hold each analysis for 2.5 seconds.
    camera->setThinkingAnimationDuration(0);
    {
        // The script lives only for this block. The confirmation is answered before a test sets up
        // its own ScriptedPrompts, so the two never overlap.
        ScriptedPrompts confirmation;
        confirmation.expectMessageChoosing(QStringLiteral("Erika Muster wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
        camera->klientWindow()->useClientByNumber(1);
    }
    camera->klientWindow()->selectClientRowByNumber(1);
    // The search is recursive because the database may sit below a folder item. If it is not found
    // nothing is ticked and no check fails here, so the lack shows only in what the test verifies
    // later.
    const QList<QTreeWidgetItem *> alpha =
        camera->form()->treeWidget->findItems(QStringLiteral("Alpha.pro"), Qt::MatchExactly | Qt::MatchRecursive);
    if (!alpha.isEmpty())
        alpha.first()->setCheckState(0, Qt::Checked);
    return camera;
}

// The receivers a still reached, as far as the program shows it.
QStringList reachedReceivers(Camera *camera, const MessageLog &log)
{
    // Callers compare the whole list with a single name, so a still that reaches a second receiver
    // fails the test just as one that reaches none. The order of the checks therefore does not
    // matter.
    QStringList reached;
    // The radionic run lists its analysis; the resonance analysis adds its one row.
    if (!camera->analysisResults().isEmpty())
        reached << QStringLiteral("processMatrix");
    // The result list is global and outlives a window, so callers empty it before each still.
    // Every resonance row adds an entry, which means two rows for one still would also fail the
    // comparison.
    for (const DatenbankForm &row : GlobalValues::currentResultList()) {
        if (row.text.contains(QStringLiteral("% Resonanz (")))
            reached << QStringLiteral("resonanzAnalyse");
    }
    // These receivers are recognised by a line they write to the log. Rewording such a line in the
    // program makes the receiver look unreached here, so both places must change together.
    const struct
    {
        const char *name;
        const char *line;
    } reports[] = {
        {"processTestWiederholung", "processTestWiederholung() start"},
        // No radionic request is open: the picture is dropped with its log line.
        {"finishRadionicAutoPointsCapture", "finishRadionicAutoPointsCapture: no open request"},
        {"processDatenbankenAutomatik", "ProcessAutomatikFinished"},
        // No picture cell waits for the still: it is dropped with its log line.
        {"processFotoFromCameraForAblage", "processFotoFromCameraForAblage: kein Ziel-Button"},
        {"Editor::getFotoFromCamera", "Editor::getFotoFromCamera("},
        {"Senden::getFotoFromCamera", "Senden: camera picture"},
        {"ExternDevices::getFotoFromCamera", "ExternDevices::getFotoFromCamera("},
        // The module has no template yet: the values are skipped for want of regions.
        {"bildanalyse regions", "imageSaved bildanalyse: keine Regionen im Projekt"},
    };
    // A line that was logged several times still counts as one receiver.
    for (const auto &report : reports) {
        if (log.count(QString::fromLatin1(report.line)) > 0)
            reached << QString::fromLatin1(report.name);
    }
    if (!camera->bildanalyseModulWidget()->backgroundImage().isNull())
        reached << QStringLiteral("module background");
    if (!camera->returnPixmap().isNull())
        reached << QStringLiteral("capturedReturnPixmap");
    if (QFileInfo::exists(clientFolder() + QStringLiteral("/Profil_Picture.png")))
        reached << QStringLiteral("profile picture");
    // The picture is found only under the name for kNow, so a test that expects it must make kNow
    // the time of the picture.
    if (QFileInfo::exists(clientFolder() + QLatin1Char('/') + ClientTimeline::pictureFileName(kNow)))
        reached << QStringLiteral("timeline picture");
    return reached;
}

} // namespace

// Each test installs the fake camera, opens a window and starts a still. The fake session holds
// the still until deliverCaptures, which lets a test look at the window while the capture is under
// way. The fake is declared before the window, so the window is destroyed first, while the fake
// still exists. The capture mode and the result list are global, so tests set or clear them where
// an earlier run could interfere.
class TestCaptureDispatch : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first init, so the identity is registered before writeFixtures asks
    // AppPaths for its folders.
    void initTestCase() { registerApplicationIdentity(); }
    void init()
    {
        // Qt Test calls init before every data row too, so each mode starts with a reset home and
        // its own copy of the fixtures.
        resetHome();
        writeFixtures();
    }

    void everyModeReachesItsReceiver_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("throughTheWindow");  // asked for by another window
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("filedForClient");  // the still moves into the client's folder

        // The mode doubles as the row's name in the test report. The receiver must be spelled
        // exactly as reachedReceivers lists it.
        const auto row = [](const char *mode, bool window, const char *receiver, bool filed) {
            QTest::newRow(mode) << QString::fromLatin1(mode) << window << QString::fromLatin1(receiver) << filed;
        };
        // Only the analysis, the resonance analysis and the image analysis move their still to the
        // client. For the other modes the file is expected to remain in the still folder.
        row("analyse", false, "processMatrix", true);
        row("resonanzAnalyse", false, "resonanzAnalyse", true);
        row("testwiederholung", false, "processTestWiederholung", false);
        row("bildanalyse", false, "bildanalyse regions", true);
        row("bildanalyse_editor", false, "module background", false);
        row("bildanalyse_radionic_auto_points", false, "finishRadionicAutoPointsCapture", false);
        row("zauberstab", false, "processDatenbankenAutomatik", false);
        row("capture_pixmap_return", false, "capturedReturnPixmap", false);
        row("klientPicture", true, "profile picture", false);
        row("addPictureToTimelineModus", true, "timeline picture", false);
        // Both database modes end in the same editor method, so these two rows share a receiver
        // and differ only in the mode that is passed on.
        row("fotoFuerDatenbankGlobal", true, "Editor::getFotoFromCamera", false);
        row("fotoFuerDatenbankEintrag", true, "Editor::getFotoFromCamera", false);
        row("fotoFuerSendeEditor", true, "Senden::getFotoFromCamera", false);
        row("singleDevice", true, "ExternDevices::getFotoFromCamera", false);
        row("ablageTableCamera", true, "processFotoFromCameraForAblage", false);
    }

    // One pass per mode: prepare the prompts the mode needs, start a still in the way the mode is
    // used, deliver it, then check the receiver, the mode left behind and where the file ended up.
    void everyModeReachesItsReceiver()
    {
        QFETCH(QString, mode);
        QFETCH(bool, throughTheWindow);
        QFETCH(QString, receiver);
        QFETCH(bool, filedForClient);

        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        // The module starts away from view 0, so that the later check for view 0 in the
        // bildanalyse_editor row proves a real switch.
        camera->bildanalyseModulWidget()->setActiveView(1);
        GlobalValues::currentResultList().clear();
        ScriptedPrompts prompts;
        KlientFixture::ChooserAnswerer chooser;
        // The timeline mode asks for the time of the picture. Choosing kNow gives the file the
        // name that reachedReceivers looks for.
        if (mode == QLatin1String("addPictureToTimelineModus"))
            chooser.choose(kNow);
        // The magic wand asks for its range and names the databases it ticked.
        DialogAnswerer range;
        if (mode == QLatin1String("zauberstab")) {
            range.clickButton(QStringLiteral("OK"));
            prompts.expectMessage(QStringLiteral("Datenbanken automatisch gefunden und markiert"));
        }
        // The log starts only after the window has been set up, so messages from the start-up
        // cannot be mistaken for a receiver.
        MessageLog log;

        if (throughTheWindow) {
            // A request from another window carries the mode with it. It opens the extra camera
            // window and moves the video there, and the still is started by that window's own
            // photo button.
            camera->on_objektFordertFotoBeiCameraAn(mode);
            QVERIFY(camera->extraKameraWindow());
            QCOMPARE(fake.session()->videoOutput(), camera->extraKameraWindow()->videoWidget);
            camera->extraKameraWindow()->photoButton->click();
        } else {
            // The modes of the main window have no request to carry them, so the test sets the
            // global mode directly before it takes the still.
            GlobalValues::captureMode() = mode;
            camera->takeImage();
        }
        // Exactly one still may be started, and until it is delivered the window has to report a
        // capture in progress.
        QCOMPARE(fake.session()->stillsStarted, 1);
        QVERIFY(camera->isCaptureInProgress());
        fake.session()->deliverCaptures();

        QCOMPARE(reachedReceivers(camera.get(), log), QStringList{receiver});
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QVERIFY(!camera->isCaptureInProgress());
        // The two counts complement each other: a filed still leaves 0 files in the still folder
        // and 1 with the client, any other leaves 1 and 0. A copy in both places would fail.
        QCOMPARE(stillFiles().size(), filedForClient ? 0 : 1);
        QCOMPARE(clientFiles(QStringLiteral("2025.03.14_09.26.53_*.jpg")).size(), filedForClient ? 1 : 0);
        if (mode == QLatin1String("bildanalyse_editor"))
            QCOMPARE(camera->bildanalyseModulWidget()->activeView(), 0);
        // Both analyses bring the tab with index 3 to the front and remember the picture they
        // used, which here must have the size of the fake camera's still.
        if (mode == QLatin1String("analyse") || mode == QLatin1String("resonanzAnalyse")) {
            QCOMPARE(camera->form()->tabWidget_analyseBereich->currentIndex(), 3);
            QCOMPARE(camera->lastUsedAnalysisPicture().size(), fake.session()->still.size());
        }
    }

    // Without a complete client the analysis stops with a message: no results, no remembered
    // picture, and a mode that is ready for the next still.
    void analysisWithoutClient()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        // A first name alone is not enough.
        KlientStruct half;
        half.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), half);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Für diesen Vorgang muss ein Klient ausgewählt sein."));
        MessageLog log;
        camera->form()->takeImageButton->click();
        fake.session()->deliverCaptures();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Kein Klient gewählt"));
        QVERIFY(GlobalValues::currentResultList().isEmpty());
        QVERIFY(GlobalValues::lastAnalysisImage().isNull());
        QCOMPARE(stillFiles().size(), 1);  // the still stays in the still folder
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    // With live mode off the analysis uses a chosen picture instead of the camera's. None has been
    // loaded here, so even a profile picture request ends with the message and writes no file, yet
    // the mode still goes back.
    void pictureModeWithoutPicture()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        camera->form()->toolButton_pictureAnalyze->click();
        QVERIFY(!camera->isLiveModus());
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bitte wählen Sie ein Bild aus."));
        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("klientPicture"));
        camera->extraKameraWindow()->photoButton->click();
        fake.session()->deliverCaptures();
        QVERIFY(!QFileInfo::exists(clientFolder() + QStringLiteral("/Profil_Picture.png")));
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    // The client is fixed when the picture is requested, not when the photo is taken. Otherwise
    // browsing to Tom Adler in between would put Erika's picture into Adler_Tom.
    void theClientOfTheRequestGetsThePicture()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        ScriptedPrompts prompts;
        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("klientPicture"));
        // Another client is shown before the photo is taken.
        camera->klientWindow()->selectClientRowByNumber(2);
        camera->extraKameraWindow()->photoButton->click();
        fake.session()->deliverCaptures();
        QVERIFY(QFileInfo::exists(clientFolder() + QStringLiteral("/Profil_Picture.png")));
        QVERIFY(!QFileInfo::exists(AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Adler_Tom/Profil_Picture.png")));
    }

    void aStillThatCannotBeFiledStays()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        // Something that is not a folder stands where the client's folder goes.
        QDir().mkpath(AppPaths::folder(AppPaths::Folder::Clients));
        // Opening the file for writing creates it empty under the folder's name, so no folder can
        // be made at that path.
        QFile blocker(clientFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ScriptedPrompts prompts;
        prompts.setLenient(true);  // the analysis run reports that its files could not be written
        camera->takeImage();
        fake.session()->deliverCaptures();
        // A failed filing must not cost the user the analysis: the results are there, and the
        // still remains in the still folder.
        QVERIFY(!GlobalValues::currentResultList().isEmpty());
        QCOMPARE(stillFiles().size(), 1);
    }

    void anImageAnalysisStillWithoutClientStays()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        GlobalValues::captureMode() = QStringLiteral("bildanalyse");
        camera->takeImage();
        fake.session()->deliverCaptures();
        QCOMPARE(stillFiles().size(), 1);
        // Folder names join surname and first name with an underscore. With both empty the name
        // would be just an underscore, so the pattern catches a folder made for nobody.
        QVERIFY(QDir(AppPaths::folder(AppPaths::Folder::Clients)).entryList({QStringLiteral("_*")}, QDir::Dirs).isEmpty());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    // With a picture chosen and live mode off, a still is taken all the same, but the 30 x 20
    // picture takes its place. That picture is filed as a JPEG and the camera's file disappears.
    void aChosenPictureIsFiledAndTheStillGoes()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        const QString picture = TestHome::root() + QStringLiteral("/Bild.png");
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(qRgb(200, 100, 50));
        QVERIFY(image.save(picture));
        ScriptedPrompts prompts;
        prompts.expectFile(picture);
        camera->form()->pushButton_loadAnalysisPicture->click();
        camera->form()->toolButton_pictureAnalyze->click();
        QVERIFY(!camera->isLiveModus());
        camera->takeImage();
        fake.session()->deliverCaptures();
        QCOMPARE(GlobalValues::lastAnalysisImage().size(), QSize(30, 20));
        QCOMPARE(stillFiles().size(), 0);
        const QStringList filed = clientFiles(QStringLiteral("2025.03.14_09.26.53_*.jpg"));
        QCOMPARE(filed.size(), 1);
        QCOMPARE(QImage(clientFolder() + QLatin1Char('/') + filed.first()).size(), QSize(30, 20));
    }

    // The error is set up before the window opens but reported only on delivery. Until then the
    // requested mode has to stay in place, and afterwards the error has to end the request.
    void captureErrors()
    {
        FakeCameraInstall fake([](FakeCameraSession *s) {
            oneCamera(s);
            s->failCapture = QStringLiteral("Sensor meldet Fehler");
        });
        const auto camera = windowWithClient();
        camera->on_objektFordertFotoBeiCameraAn(QStringLiteral("fotoFuerSendeEditor"));
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Sensor meldet Fehler"));
        camera->extraKameraWindow()->photoButton->click();
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("fotoFuerSendeEditor"));
        fake.session()->deliverCaptures();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Fehler bei der Bildaufnahme"));
        QVERIFY(!camera->isCaptureInProgress());
        // The request is over; the next still serves the analysis.
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    // After a still, or a capture that failed, the next still serves the analysis of the form
    // that is open, not the radionic one.
    void stillsInARowServeTheOpenForm_data()
    {
        // The form travels as an int and is turned back into AnalysisForm in the test, which
        // spares registering the enum as a meta type for the data table.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("receiver");
        QTest::newRow("resonance form") << int(AnalysisForm::Resonance) << QStringLiteral("resonanzAnalyse")
                                        << QStringLiteral("resonanzAnalyse");
        QTest::newRow("follow-up form") << int(AnalysisForm::FollowUp) << QStringLiteral("testwiederholung")
                                        << QStringLiteral("processTestWiederholung");
    }

    void stillsInARowServeTheOpenForm()
    {
        QFETCH(int, form);
        QFETCH(QString, mode);
        QFETCH(QString, receiver);

        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithClient();
        if (AnalysisForm(form) == AnalysisForm::Resonance)
            camera->form()->pushButton_ResonanzAnalyse->click();
        else
            camera->form()->pushButton_Testwiederholung->click();
        QCOMPARE(camera->activeForm(), AnalysisForm(form));
        QCOMPARE(GlobalValues::captureMode(), mode);

        ScriptedPrompts prompts;
        // The second round is the real check: it succeeds only if the first still left the mode of
        // the open form in place. Results and log start afresh each time, so the first still
        // cannot vouch for the second.
        for (int still = 0; still < 2; ++still) {
            GlobalValues::currentResultList().clear();
            MessageLog log;
            camera->takeImage();
            fake.session()->deliverCaptures();
            QCOMPARE(reachedReceivers(camera.get(), log), QStringList{receiver});
            QCOMPARE(GlobalValues::captureMode(), mode);
            QCOMPARE(camera->activeForm(), AnalysisForm(form));
        }

        // A capture that fails leaves the form's mode too.
        fake.session()->failCapture = QStringLiteral("Sensor meldet Fehler");
        prompts.expectMessage(QStringLiteral("Sensor meldet Fehler"));
        camera->takeImage();
        fake.session()->deliverCaptures();
        QCOMPARE(GlobalValues::captureMode(), mode);
        // The error stays set on the session until it is cleared, so without this the last still
        // would fail as well.
        fake.session()->failCapture.clear();
        GlobalValues::currentResultList().clear();
        MessageLog log;
        camera->takeImage();
        fake.session()->deliverCaptures();
        QCOMPARE(reachedReceivers(camera.get(), log), QStringList{receiver});
    }

    void aCloseDuringACaptureWaitsForIt_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("still arrives") << false;
        QTest::newRow("capture fails") << true;
    }

    // A close asked for during a capture is carried out once the capture ends, whether a still
    // arrives or an error does.
    void aCloseDuringACaptureWaitsForIt()
    {
        QFETCH(bool, fails);
        FakeCameraInstall fake([fails](FakeCameraSession *s) {
            oneCamera(s);
            if (fails)
                s->failCapture = QStringLiteral("weg");
        });
        const auto camera = windowWithClient();
        // The window has to be visible first, or the final check would pass without any close
        // having happened.
        camera->show();
        ScriptedPrompts prompts;
        prompts.setLenient(true);
        DialogAnswerer range;  // the magic wand's range dialog is closed unanswered
        range.setLenient(true);
        GlobalValues::captureMode() = QStringLiteral("zauberstab");
        camera->takeImage();
        QVERIFY(camera->isCaptureInProgress());
        // What the window's close handler does while a still is on its way.
        camera->setExitPendingAfterCapture(true);
        fake.session()->deliverCaptures();
        // Lets anything the delivery has queued run before the window's visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(!camera->isVisible());
    }
};

QIVO_TEST_MAIN(TestCaptureDispatch)
#include "tst_capturedispatch.moc"
