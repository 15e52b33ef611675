// The analysis picture from a file or the client's profile picture, the focus picture, the
// magic-wand still, and the whole road of an analysis of a picture file from the window.
#include "../clients/KlientFixture.h"
#include "../databases/ProFixture.h"
#include "../mainwindow/MessageLog.h"
#include "CameraFixture.h"
#include "FixedClock.h"
#include "DialogAnswerer.h"
#include "ScriptedPrompts.h"
#include "MainWindowFixture.h"
#include "TestMain.h"

#include "app/StoredFileNotice.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "clients/core/KlientStruct.h"
#include "mainwindow/CameraForm.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace CameraFixture;

namespace {

// Saves a picture of the given size below the test home and returns its full path. QImage takes
// the file format from the suffix in the name. The folder has to exist already, so call it from a
// test function, after init() has set up the home.
QString writePicture(const QString &name, int width, int height)
{
    const QString path = TestHome::root() + QLatin1Char('/') + name;
    QImage image(width, height, QImage::Format_RGB32);
    // The remainders keep each channel within 0 to 255 and let the colour change from pixel to
    // pixel: column 40 gives red 280 % 256 = 24, row 60 gives green 300 % 256 = 44.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 90));
    image.save(path);
    return path;
}

// The folder of the client that init() registers, last name first. It only builds the path; a test
// that puts a file there first has to create the folder itself.
QString clientFolder()
{
    return AppPaths::folder(AppPaths::Folder::Clients) + QStringLiteral("/Muster_Erika");
}

} // namespace

// Each function, and each data row, starts from a fresh home whose register holds one client,
// Erika Muster, number 1. A test that opens the window installs its fake camera first, because
// startWindow() already runs the check that starts the camera.
class TestAnalysisPicture : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once, ahead of the first init(), so the identity is registered before any
    // home or register is made.
    void initTestCase() { registerApplicationIdentity(); }
    void init()
    {
        // The home is reset first, because the register is then written into it.
        resetHome();
        QVERIFY(KlientFixture::makeRegister({KlientFixture::insertRow(1, QStringLiteral("Erika"), QStringLiteral("Muster"))}));
    }

    void chooseThenRemove()
    {
        // Declared before the window, so it is in place when the window looks for cameras and is
        // destroyed only after the window is gone.
        FakeCameraInstall fake;
        const auto camera = startWindow();
        // The configuration tab opens for a chosen client; here its buttons are used without one.
        camera->enableAllTabsOfAnalyseTabWidget();
        QLabel *preview = camera->form()->label_analysePicture;
        const QString file = writePicture(QStringLiteral("breit.png"), 400, 100);

        ScriptedPrompts prompts;
        // An empty path is what a cancelled file dialog returns; the click must then leave no
        // picture chosen.
        prompts.expectFile(QString());
        camera->form()->pushButton_loadAnalysisPicture->click();
        QVERIFY(camera->analysisPicturePath().isEmpty());
        QVERIFY(!camera->isAnalysisPictureChosen());

        prompts.expectFile(file, QStringLiteral("Datei öffnen"));
        camera->form()->pushButton_loadAnalysisPicture->click();
        QCOMPARE(camera->analysisPicturePath(), file);
        QVERIFY(camera->isAnalysisPictureChosen());
        // The preview keeps the picture's 4:1 inside the label, within its frame and padding.
        const QSize shown = preview->pixmap().size();
        const QSize room = preview->contentsRect().size();
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        // One side has to fill the label, otherwise a picture shown far too small would pass the
        // check above.
        QVERIFY(shown.width() == room.width() || shown.height() == room.height());
        // Whole pixels cannot always keep 4:1. A width of 302 asks for a height of 75.5; with 75
        // the difference is 302 - 300 = 2. Rounding the height by less than one pixel shifts the
        // product by less than 4.
        QVERIFY(qAbs(shown.width() - 4 * shown.height()) <= 4);

        camera->form()->pushButton_removePictureAnalysis->click();
        QVERIFY(camera->analysisPicturePath().isEmpty());
        QVERIFY(!camera->isAnalysisPictureChosen());
        QCOMPARE(preview->pixmap().toImage(), QPixmap(QStringLiteral(":/resources/images/image_grau_klein.png")).toImage());
        // Two null images compare equal, so the comparison above would also pass if the
        // placeholder resource were not found; this rules that out.
        QVERIFY(!preview->pixmap().isNull());
    }

    // The preview follows its label when the window changes its size: the picture is scaled
    // into the label's new room, whole, and not left at the size it was loaded at.
    void previewFollowsItsLabel()
    {
        FakeCameraInstall fake;
        const auto camera = startWindow();
        KlientStruct client;
        client.nummer = 1;
        client.vorname = QStringLiteral("Erika");
        client.nachname = QStringLiteral("Muster");
        chooseClient(camera.get(), client);
        // The clicks bring the page with the preview to the front, since a layout gives its
        // widgets their real size only once they are shown.
        Ui_Camera *form = camera->form();
        form->toolButton_Analyse->click();
        form->pushButton_radionischeAnalyse->click();
        form->tabWidget_analyseBereich->setCurrentWidget(form->tab_Konfiguration);
        form->toolButton_pictureAnalyze->click();
        // Leaves a maximized or full-screen state, so that the sizes set by resize() are the ones
        // that count.
        camera->setWindowState(Qt::WindowNoState);
        camera->resize(1134, 700);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        QLabel *preview = form->label_analysePicture;
        const QString file = writePicture(QStringLiteral("hoch.png"), 300, 600);
        ScriptedPrompts prompts;
        prompts.expectFile(file, QStringLiteral("Datei öffnen"));
        form->pushButton_loadAnalysisPicture->click();
        // The size fitted to the small window, kept as the measure for the growth checked below.
        const QSize before = preview->pixmap().size();
        QVERIFY(!before.isEmpty());

        camera->resize(1700, 1000);
        // The new size reaches the label through the event loop, hence the retrying check. The
        // label must have outgrown the old picture by more than 20 pixels, or an unchanged preview
        // could not be told from a rescaled one.
        QTRY_VERIFY(preview->contentsRect().height() > before.height() + 20);
        const QSize room = preview->contentsRect().size();
        // Computed from the file's own 300 x 600, not from the pixmap shown before. A room of 400
        // x 500, for example, gives 250 x 500.
        const QSize expected = QSize(300, 600).scaled(room, Qt::KeepAspectRatio);
        QTRY_COMPARE(preview->pixmap().size(), expected);
    }

    void theClientsPicture()
    {
        FakeCameraInstall fake;
        const auto camera = startWindow();
        const QString clients = AppPaths::folder(AppPaths::Folder::Clients);
        camera->enableAllTabsOfAnalyseTabWidget();

        // Nobody chosen, or a client without a picture of their own: refused, nothing chosen.
        {
            // Each refusal gets prompts of its own in a block, so that shown().first() is the
            // message of that click and not of an earlier one.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Bitte wählen Sie zuerst einen Klienten aus."));
            camera->form()->pushButton_useClientPictureForAnalysis->click();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Kein Klient gewählt"));
        }
        QVERIFY(camera->analysisPicturePath().isEmpty());
        QVERIFY(!camera->isAnalysisPictureChosen());
        KlientStruct klient;
        klient.nachname = QStringLiteral("Muster");
        klient.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), klient);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Für Erika Muster ist kein Klientenbild hinterlegt."));
            camera->form()->pushButton_useClientPictureForAnalysis->click();
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Klientenbild"));
        }
        QVERIFY(camera->analysisPicturePath().isEmpty());
        QVERIFY(!camera->isAnalysisPictureChosen());

        // With a picture it becomes the analysis picture.
        const QString picture = clients + QStringLiteral("/Muster_Erika/Profil_Picture.png");
        // QImage::save() creates no folders, so the client's folder has to be made first.
        QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
        QImage green(50, 50, QImage::Format_RGB32);
        green.fill(Qt::darkGreen);
        QVERIFY(green.save(picture));
        camera->form()->pushButton_useClientPictureForAnalysis->click();
        QCOMPARE(camera->analysisPicturePath(), picture);
        QVERIFY(camera->isAnalysisPictureChosen());
        QVERIFY(!camera->form()->label_analysePicture->pixmap().isNull());

        // Names that would leave the clients folder are not taken.
        klient.nachname = QStringLiteral("..");
        klient.vorname = QStringLiteral("../x");
        chooseClient(camera.get(), klient);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Klientenbild kann nicht verwendet werden"));
        camera->form()->pushButton_useClientPictureForAnalysis->click();
        // A refusal keeps the earlier choice: the path is still Erika's picture and has not been
        // emptied.
        QCOMPARE(camera->analysisPicturePath(), picture);
    }

    // A stored client picture that its reader refuses (larger than the limit) is named once:
    // when the client is chosen, and not again by "Benutze Klientenbild", which takes nothing.
    void aRefusedClientPictureIsNamedOnce()
    {
        // The test counts how often the file is named, so it must not depend on notices from
        // earlier functions.
        StoredFileNotice::forget();
        const QString picture = clientFolder() + QStringLiteral("/Profil_Picture.png");
        QVERIFY(QDir().mkpath(clientFolder()));
        QFile oversized(picture);
        // Growing the file by resize() gives it its size without writing picture data. 40 * 1024 *
        // 1024 is 41,943,040 bytes, the 40,0 MiB of the expected message.
        QVERIFY(oversized.open(QIODevice::WriteOnly) && oversized.resize(40LL * 1024 * 1024));
        oversized.close();
        FakeCameraInstall fake;
        const auto camera = startWindow();
        camera->enableAllTabsOfAnalyseTabWidget();
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("„Profil_Picture.png“ wird nicht gelesen: sie ist 40,0 MiB groß"));
        // Chosen in the client window, as the practitioner does.
        camera->klientWindow()->selectClientRowByNumber(1);
        // The client is taken from the client window's selection and handed on, so both windows
        // work with the same register entry.
        const KlientStruct klient = camera->klientWindow()->currentClient();
        QCOMPARE(klient.vorname, QStringLiteral("Erika"));
        chooseClient(camera.get(), klient);
        camera->form()->pushButton_useClientPictureForAnalysis->click();
        // Nothing pending means that the notice did come; the count of 1 in the next check means
        // that the button did not repeat it.
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(prompts.shownTexts().filter(QStringLiteral("Profil_Picture.png")).size(), 1);
        QVERIFY(camera->analysisPicturePath().isEmpty());
        QVERIFY(!camera->isAnalysisPictureChosen());
    }

    void overlayColour()
    {
        QPixmap clear(8, 6);
        clear.fill(Qt::transparent);
        // The colour comes in with alpha 17, yet the result must have 128: the overlay sets its
        // own strength and ignores the caller's.
        const QImage tinted = Camera::overlayPixmapWithColor(clear, QColor(255, 0, 0, 17)).toImage();
        QCOMPARE(tinted.size(), QSize(8, 6));
        // Every pixel, the edges too, is the colour at alpha 128.
        for (const QPoint p : {QPoint(0, 0), QPoint(7, 5), QPoint(3, 0), QPoint(0, 3), QPoint(4, 3)}) {
            const QColor c = tinted.pixelColor(p);
            QCOMPARE(c.alpha(), 128);
            // Red may be 254, because storing colours multiplied by their alpha can lose a step in
            // rounding.
            QVERIFY2(c.red() >= 254 && c.green() == 0 && c.blue() == 0, qPrintable(c.name(QColor::HexArgb)));
        }
        // Over an opaque picture the colour is laid on at half strength.
        QPixmap white(4, 4);
        white.fill(Qt::white);
        const QColor mixed = Camera::overlayPixmapWithColor(white, Qt::blue).toImage().pixelColor(2, 2);
        QCOMPARE(mixed.alpha(), 255);
        // At alpha 128 white keeps 255 - 128 = 127 of red and green, while blue stays full as both
        // colours have it at 255. The margin of 2 allows for rounding.
        QVERIFY(qAbs(mixed.red() - 127) <= 2 && qAbs(mixed.green() - 127) <= 2 && mixed.blue() == 255);
    }

    void focusPicture()
    {
        FakeCameraInstall fake;
        const auto camera = startWindow();
        camera->enableAllTabsOfAnalyseTabWidget();
        Ui_Camera *form = camera->form();
        ScriptedPrompts prompts;
        // The click first explains what the picture is for and then opens the file dialog, which
        // is cancelled here.
        prompts.expectMessage(QStringLiteral("Das Bild, das hier geladen werden kann, ist das Fokusbild.")).expectFile(QString());
        form->pushButton_loadFocusPicture->click();
        // isHidden() asks for the widget's own hidden state; isVisible() would also be false
        // merely because a parent is not shown.
        QVERIFY(form->label_focusBild->isHidden());
        QVERIFY(form->pushButton_deleteFocusPicture->isHidden());

        prompts.expectMessage(QStringLiteral("Fokusbild")).expectFile(writePicture(QStringLiteral("fokus.png"), 30, 30));
        form->pushButton_loadFocusPicture->click();
        QVERIFY(!form->label_focusBild->isHidden());
        QVERIFY(!form->pushButton_deleteFocusPicture->isHidden());
        QVERIFY(!form->label_focusBild->pixmap().isNull());
        QCOMPARE(prompts.shown().at(0).title, QStringLiteral("Info"));
    }

    void magicWandStills()
    {
        // The stills are named after the time down to the millisecond, so a fixed clock makes
        // their names predictable.
        FixedClock clock(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 9, 10)));
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        // The databases tab with its magic wand opens for a chosen client.
        KlientStruct klient;
        klient.nachname = QStringLiteral("Muster");
        klient.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), klient);
        camera->form()->pushButton_radionischeAnalyse->click();
        // The magic wand's range dialog is closed unanswered each time.
        DialogAnswerer range;
        range.setLenient(true);
        MessageLog log;
        camera->form()->toolButton_autoDetection->click();
        // The fake holds a started capture back until the test delivers it; only then is the still
        // there.
        fake.session()->deliverCaptures();
        // 990 ms later, so the second still gets a name of its own: 070809_010 is followed by
        // 070810_000.
        clock.set(QDateTime(QDate(2025, 5, 6), QTime(7, 8, 10, 0)));
        camera->form()->toolButton_autoDetection->click();
        fake.session()->deliverCaptures();
        QCOMPARE(stillFiles(), (QStringList{"20250506_070809_010_zauberstab.jpg", "20250506_070810_000_zauberstab.jpg"}));
        QCOMPARE(range.shownTitles().size(), 2);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));

        // Not ready: the click does nothing and says nothing.
        camera->stopCamera();
        camera->form()->toolButton_autoDetection->click();
        // Still the two captures from above: the click on the stopped camera started none.
        QCOMPARE(fake.session()->stillsStarted, 2);

        // A capture that cannot start.
        camera->startCamera();
        fake.session()->refuseCapture = QStringLiteral("belegt");
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("belegt"));
        camera->form()->toolButton_autoDetection->click();
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Fehler bei der Bildaufnahme"));
        // A capture that failed to start must not stay marked as running, and the mode must be
        // back at "analyse" as after a successful one.
        QVERIFY(!camera->isCaptureInProgress());
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    void analysisAreaWithoutClientGuard()
    {
        FakeCameraInstall fake;
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        QCOMPARE(form->stackedWidget_main->currentWidget(), form->page_03_welcome);
        camera->openAnalyseAreaForBildanalyseWithoutClientGuard();
        QCOMPARE(form->stackedWidget_main->currentIndex(), 0);
        // The navigation buttons have to agree with the page, although no button was clicked to
        // get there.
        QVERIFY(form->toolButton_Analyse->isChecked());
        QVERIFY(!form->toolButton_Welcome->isChecked());
    }

    void analysisOfAPictureFile_data()
    {
        QTest::addColumn<bool>("withCamera");
        QTest::newRow("no camera at all") << false;
        QTest::newRow("camera running") << true;
    }

    void analysisOfAPictureFile()
    {
        QFETCH(bool, withCamera);
        // The databases are written before the window is built, because the test then looks for
        // them in its tree without reloading it.
        const QString databases = AppPaths::ensureFolder(AppPaths::Folder::Databases);
        ProFixture::writeDatabase(databases + QStringLiteral("/Alpha.pro"), QStringLiteral("table1"),
                                  {{"Arnika", "eins", ""}, {"Kamille", "zwei", ""}, {"Salbei", "drei", ""}});
        ProFixture::writeDatabase(databases + QStringLiteral("/Beta.pro"), QStringLiteral("table1"),
                                  {{"Beta eins", "B1", ""}, {"Beta zwei", "B2", ""}});
        const QString picture = writePicture(QStringLiteral("Aufnahme.png"), 64, 40);

        FixedClock clock(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589)));
        // Without a camera the session is left untouched and offers no device, so the window shows
        // its placeholder.
        FakeCameraInstall fake([withCamera](FakeCameraSession *s) {
            if (withCamera)
                oneCamera(s);
        });
        const auto camera = startWindow();
        Ui_Camera *form = camera->form();
        QCOMPARE(camera->isCameraPlaceholderShown(), !withCamera);

        {
            ScriptedPrompts confirmation;
            confirmation.expectMessageChoosing(QStringLiteral("wurde als aktueller Klient gewählt."), QStringLiteral("OK"));
            camera->klientWindow()->useClientByNumber(1);
        }
        for (const char *name : {"Alpha.pro", "Beta.pro"}) {
            // The search is recursive because the entries may sit below a folder item. Exactly one
            // match is required, so that the right database gets ticked.
            const QList<QTreeWidgetItem *> items =
                form->treeWidget->findItems(QString::fromLatin1(name), Qt::MatchExactly | Qt::MatchRecursive);
            QCOMPARE(items.size(), 1);
            items.first()->setCheckState(0, Qt::Checked);
        }
        ScriptedPrompts prompts;
        prompts.expectFile(picture);
        form->pushButton_loadAnalysisPicture->click();
        form->toolButton_pictureAnalyze->click();
        QCOMPARE(form->stackedWidget_viewFinder_Picture->currentIndex(), 1);

        form->takeImageButton->click();
        // With a camera the run waits for the still, which has to be delivered. Without one the
        // results must be there as soon as click() returns.
        if (withCamera)
            fake.session()->deliverCaptures();

        QVERIFY(form->tableWidgetResult->rowCount() > 0);
        QCOMPARE(form->tableWidgetResult->rowCount(), GlobalValues::currentResultList().size());
        QCOMPARE(form->tabWidget_analyseBereich->currentIndex(), 3);
        // 64 x 40 is the size of the chosen file: that picture was analysed, even in the row where
        // the camera took a still.
        QCOMPARE(GlobalValues::lastAnalysisImage().size(), QSize(64, 40));
        camera->finishAnalysisRecords();  // the records are written after the run returns
        // The record's name comes from the fixed clock, 14 March 2025 at 09:26:53, and the client;
        // the same name is expected in the tests folder and in the client's folder.
        const QString name = QStringLiteral("2025_03_14___09-26-53___Muster_Erika___QiVO_Analyse.json");
        const QString testsFile = AppPaths::folder(AppPaths::Folder::Tests) + QLatin1Char('/') + name;
        QVERIFY(QFileInfo::exists(testsFile));
        QVERIFY(QFileInfo::exists(clientFolder() + QLatin1Char('/') + name));
        // The analysed picture is filed with the client, under the name of the still when the
        // camera took one; no camera still is left behind.
        const QString filed = clientFolder()
                              + (withCamera ? QStringLiteral("/2025.03.14_09.26.53_20250314_092653_589.jpg")
                                            : QStringLiteral("/2025.03.14_09.26.53_Aufnahme.png"));
        QFile copy(filed);
        QFile original(picture);
        QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        // The filed picture is a byte-for-byte copy. In the camera row it therefore holds the
        // chosen PNG's data although its name ends in .jpg.
        QCOMPARE(copy.readAll(), original.readAll());
        QVERIFY(stillFiles().isEmpty());
        // The chosen file is copied, not moved: the user's own picture stays where it was.
        QVERIFY(QFileInfo::exists(picture));
    }
};

QIVO_TEST_MAIN(TestAnalysisPicture)
#include "tst_analysispicture.moc"
