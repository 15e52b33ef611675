// The image analysis' picture-source dialog and what the main window does with it: the pages and
// the analyse button, the values of a description or a chosen picture handed over when the
// progress overlay ends, the guards, the radionic placement of points and its endings, the
// recorder, and the roads from the module's buttons to values and points.
#include "../databases/ProFixture.h"
#include "../imageanalysis/DbLayerFixture.h"
#include "../imageanalysis/DefaultPresetFixture.h"
#include "CameraFixture.h"
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "capture/BildanalyseCaptureDialog.h"
#include "capture/core/CaptureDialogSize.h"
#include "capture/core/RadionicPoints.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/core/RadbildFile.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVideoWidget>

using namespace CameraFixture;

namespace {

// The tests that drive the progress overlay start their clock here. Elapsed time then comes only
// from advanceMSecs(), so the checks do not depend on how fast the machine runs.
const QDateTime kNow(QDate(2026, 2, 3), QTime(10, 0));

// The picture is encoded into memory: QBuffer writes into png and has to be open for writing
// before save() is called. PNG is lossless, so the template gets back exactly the pixels that were
// drawn.
QByteArray pngBase64(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A 120 x 80 template picture with `regions` point regions.
RadbildData regionTemplate(int regions)
{
    // endToEndRadionicPoints() rebuilds the grid from QSize(120, 80), so a change of size here has
    // to be made there too.
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(qRgb(200, 200, 200));
    RadbildData data;
    data.version = 12;
    data.displayName = QStringLiteral("Vier Punkte");
    data.imageData = pngBase64(picture);
    for (int i = 0; i < regions; ++i) {
        RegionData region;
        // The points lie on one row, 20 pixels apart: four regions give x = 20, 40, 60 and 80 at y
        // = 40. A sixth would sit at x = 120, just past the right edge of the picture.
        region.geometry = {QPointF(20 + 20 * i, 40)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        data.regions.append(region);
    }
    return data;
}

// A picture file in the test's home.
QString writePicture(const QString &name, const QImage &picture)
{
    // The file lies in the test home, which init() resets, so tests may reuse a name such as
    // "objekt.png". Without an explicit format QImage::save() chooses one by the suffix, so the
    // name needs a picture extension.
    const QString path = TestHome::root() + QLatin1Char('/') + name;
    picture.save(path);
    return path;
}

// One colour throughout, so the pictures of these tests differ only in size. That is why the size
// is what the checks compare, and why a 1 x 100 picture can stand for one that is too thin to
// evaluate.
QImage uniformPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(qRgb(90, 140, 200));
    return picture;
}

// Opens the template through the module's "open" button and shows the analysis view, with the
// colour system "Ampel" when `withSystem`.
void openTemplate(Camera *camera, int regions, bool withSystem = true)
{
    BildanalyseModul *module = camera->bildanalyseModulWidget();
    const QString path = TestHome::root() + QStringLiteral("/Vorlage.glimora");
    QVERIFY(saveRadbildFile(path, regionTemplate(regions)));
    {
        // The script lives only in this block and is gone before the calling test sets up its own
        // prompts. The file answer has to be queued before the slot runs, because the slot asks
        // for the file at once.
        ScriptedPrompts prompts;
        prompts.expectFile(path, QStringLiteral("Glimora-Vorlage"));
        // The open button is enabled only in a shown window; its slot is what it runs.
        QMetaObject::invokeMethod(module, "onProjectOpen");
    }
    // Reading the count back from the module proves that the file was written, chosen and loaded,
    // before any test builds on it.
    QCOMPARE(module->regionCount(), regions);
    // The view buttons too act only in a shown window.
    module->setActiveView(1);
    QCOMPARE(module->activeView(), 1);
    QComboBox *colours = module->form()->comboBox_analyseColorSystem;
    // The first entry is selected explicitly, so withSystem = false leaves a known state without
    // "Ampel". blockedReasonOverTheDialog() relies on the module refusing an analysis in that
    // state.
    colours->setCurrentIndex(0);
    if (withSystem) {
        const int ampel = colours->findText(QStringLiteral("Ampel"));
        // findText() returns -1 for a missing entry, and 0 is the entry that was just selected to
        // mean no chosen system. Only an index above 0 is a real change.
        QVERIFY(ampel > 0);
        colours->setCurrentIndex(ampel);
    }
}

// Callers create their FakeCameraInstall before this call, so the window starts with the fake
// camera already in place. Locals are destroyed in reverse order, so the window also goes before
// the fake it uses.
std::unique_ptr<Camera> windowWithTemplate(int regions, bool withSystem = true)
{
    auto camera = startWindow();
    openTemplate(camera.get(), regions, withSystem);
    return camera;
}

// The overlay is looked up by its object name among all descendants of the window. A null result
// means that no overlay is there, and the tests use it in just that sense to tell whether one is
// running.
QWidget *overlayOf(Camera *camera)
{
    return camera->findChild<QWidget *>(QStringLiteral("analysisProgressOverlay"));
}

// The cast gives null for a dialog of another class, and the answers use the result without a
// check. An answer that calls this therefore has to be queued for the moment when the
// picture-source dialog opens.
BildanalyseCaptureDialog *captureDialog(QDialog *dialog)
{
    return qobject_cast<BildanalyseCaptureDialog *>(dialog);
}

// What a dialog looked like when it was answered.
struct Look
{
    // No source page has the index -1, so a comparison with page fails if the dialog was never
    // answered. The false defaults alone would not show it, since some tests expect exactly those
    // values.
    int page = -1;
    bool buttonEnabled = false;
    QString buttonText;
    bool summaryShown = false;
    bool focusShown = false;
};

// Takes a copy of the state, to be compared once the dialog has closed. It has to run while the
// dialog is open, because isVisible() of a child is false as soon as its window is hidden.
Look lookOf(BildanalyseCaptureDialog *dialog)
{
    return {dialog->sourcePage(), dialog->analyseButton->isEnabled(), dialog->analyseButton->text(),
            dialog->summaryBox->isVisible(), dialog->focusBox->isVisible()};
}

// Lets the overlay run out on the clock and waits until it is gone.
bool runOverlayOut(Camera *camera, FixedClock &clock)
{
    // 3000 ms is the full run of the overlay; descriptionValuesWhenTheOverlayEnds() checks the
    // limit to the millisecond.
    clock.advanceMSecs(3000);
    // Moving the clock does not end the overlay by itself. The window has to notice the new time
    // while events are processed, which qWaitFor() does until the overlay is gone. The result is
    // false after 120 seconds, so callers wrap it in QVERIFY.
    return QTest::qWaitFor([camera] { return !overlayOf(camera); }, 120000);
}

} // namespace

// The tests share no members. What could leak from one to the next is global: the home folder, the
// capture mode and the source of random numbers, which init() and cleanup() put back.
class TestBildanalyseCapture : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first init(), so the home is already reset under the
    // application's identity.
    void initTestCase() { registerApplicationIdentity(); }
    // Runs before each test function and also before each row of a data-driven one, so rows cannot
    // see each other's files or settings.
    void init()
    {
        resetHome();
        disableDefaultAnalysePreset();
        skipFirstDataSet();
        // Several tests end by checking that the mode is "analyse" or still is. That says
        // something only because each test starts from this known value.
        GlobalValues::captureMode() = QStringLiteral("analyse");
    }
    // radionicEndings() may install a constant source of random numbers. Resetting it here rather
    // than at the end of that test also covers a failed check, which returns from the test early.
    void cleanup() { Random::reset(); }

    // The analyse button follows the page and what the page holds; the focus section opens and
    // closes; the dialog takes its size from the screen.
    void pagesAndAnalyseButton()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        // The last argument selects the purpose: 0 is the ordinary analysis, 1 the radionic
        // placement tested at the end. The dialog is shown, not executed, so the test can go
        // through it step by step. Being declared after camera, it is destroyed before its parent
        // window, which would otherwise delete an object on the stack.
        BildanalyseCaptureDialog dialog(camera.get(), camera.get(), 0);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Bildanalyse – Bildquelle"));
        QCOMPARE(dialog.sourcePage(), 0);
        QVERIFY(dialog.analyseButton->isEnabled());
        QCOMPARE(dialog.analyseButton->text(), QStringLiteral("Analyse"));
        QCOMPARE(dialog.pages->currentIndex(), 0);

        // The ids in the button group equal the page indexes: 0 is the camera, 1 the chosen
        // picture, 2 the description.
        dialog.sourceButtons->button(2)->click();
        QCOMPARE(dialog.pages->currentIndex(), 2);
        QVERIFY(!dialog.analyseButton->isEnabled());
        // Blank text counts as no description, for the button as well as for the picture made from
        // it.
        dialog.descriptionEdit->setPlainText(QStringLiteral("  \n\t  "));
        QVERIFY(!dialog.analyseButton->isEnabled());
        QVERIFY(dialog.descriptionImage().isNull());
        // setPlainText() leaves the cursor at the start. Without this move the "x" would be typed
        // before the blanks, and the expected text below would not match.
        dialog.descriptionEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(dialog.descriptionEdit, QStringLiteral("x"));
        QVERIFY(dialog.analyseButton->isEnabled());
        // The description is handed on with its surrounding whitespace, unlike the focus text
        // further down, which is trimmed.
        QCOMPARE(dialog.objectDescription(), QStringLiteral("  \n\t  x"));
        // As soon as there is real text, the description yields a picture of a fixed size, which
        // can be evaluated like a photographed one.
        QCOMPARE(dialog.descriptionImage().size(), QSize(960, 720));

        dialog.sourceButtons->button(0)->click();
        QVERIFY(dialog.analyseButton->isEnabled());
        QVERIFY(dialog.sourceButtons->button(0)->isChecked());

        // The picture page needs a picture.
        dialog.sourceButtons->button(1)->click();
        QCOMPARE(dialog.sourcePage(), 1);
        QVERIFY(!dialog.analyseButton->isEnabled());
        const QString good = writePicture(QStringLiteral("objekt.png"), uniformPicture(QSize(40, 30)));
        // The name ends in .png but the content is plain text, so loading fails when the picture
        // is decoded and not because the file is missing.
        const QString bad = TestHome::root() + QStringLiteral("/kaputt.png");
        QFile broken(bad);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("kein Bild");
        // Closing flushes the text to disk before the dialog opens the same file.
        broken.close();
        {
            ScriptedPrompts prompts;
            // The window has a template but no client was chosen, so the button can only report
            // that there is no client picture. It must not count as a chosen picture either.
            prompts.expectMessage(QStringLiteral("Kein Klientenbild verfügbar. Bitte zuerst einen Klienten mit Bild auswählen."));
            DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Klientenbild verwenden"));
            QVERIFY(!dialog.hasPicture());
            QVERIFY(!dialog.analyseButton->isEnabled());

            prompts.expectFile(good, QStringLiteral("Bild laden"));
            DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Bild laden"));
            QVERIFY(dialog.hasPicture());
            QCOMPARE(dialog.chosenPicture().size(), QSize(40, 30));
            QVERIFY(dialog.analyseButton->isEnabled());

            // A file that is no picture keeps the picture there is.
            prompts.expectFile(bad, QStringLiteral("Bild laden"));
            prompts.expectMessage(QStringLiteral("Bild konnte nicht geladen werden."));
            DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Bild laden"));
            // The size is still that of the first file, which shows that the failed load did not
            // clear or replace the picture.
            QCOMPARE(dialog.chosenPicture().size(), QSize(40, 30));
            QCOMPARE(prompts.shown().last().title, QStringLiteral("Fehler"));

            DialogAnswerer::clickButtonIn(&dialog, QStringLiteral("Bild entfernen"));
            QVERIFY(!dialog.hasPicture());
            QVERIFY(!dialog.analyseButton->isEnabled());
        }

        QVERIFY(!dialog.focusEdit->isVisible());
        dialog.focusToggle->click();
        QVERIFY(dialog.focusEdit->isVisible());
        QCOMPARE(dialog.focusToggle->arrowType(), Qt::DownArrow);
        dialog.focusEdit->setPlainText(QStringLiteral("  Leber \n"));
        // Leading and trailing whitespace is removed, so "  Leber " with its line break becomes
        // "Leber", and a focus of blanks only becomes an empty one.
        QCOMPARE(dialog.fokusText(), QStringLiteral("Leber"));
        dialog.focusToggle->click();
        QVERIFY(!dialog.focusEdit->isVisible());
        QCOMPARE(dialog.focusToggle->arrowType(), Qt::RightArrow);

        // The size rule, as far as the dialog's content lets it shrink.
        const QSize expected = captureDialogSize(QGuiApplication::primaryScreen()->availableGeometry());
        // expandedTo() takes the larger value for width and height separately. If the rule gave
        // 400 x 500 and the content needed 420 x 300, the dialog would have to be 420 x 500.
        QCOMPARE(dialog.size(), expected.expandedTo(dialog.minimumSize()));
        // Checked on its own because the minimum size could push the width past the limit while
        // the comparison above still holds.
        QVERIFY(dialog.width() <= 520);

        // The summary box shows the module's display settings.
        QVERIFY(dialog.summaryBox->isVisible());
        // The expected texts come from the module's current summary through the same static
        // function. This only checks that the labels are filled from it; the wording itself is
        // tested in summaryTitles().
        const auto texts =
            BildanalyseCaptureDialog::summaryTexts(camera->bildanalyseModulWidget()->analysisDatabaseSummary());
        QCOMPARE(dialog.summaryTitleLabel->text(), texts.title);
        QCOMPARE(dialog.summaryTextLabel->text(), texts.text);

        // The radionic placement shows neither summary nor focus.
        BildanalyseCaptureDialog radionic(camera.get(), camera.get(), 1);
        // isVisible() is false for anything in a dialog that is not shown, so the two checks for
        // hidden boxes mean something only after this call.
        radionic.show();
        QCOMPARE(radionic.windowTitle(), QStringLiteral("Bildanalyse – Bildquelle (Radionische Erkennung)"));
        QCOMPARE(radionic.analyseButton->text(), QStringLiteral("Daten erheben"));
        QVERIFY(!radionic.summaryBox->isVisible());
        QVERIFY(!radionic.focusBox->isVisible());
    }

    // The rows feed the same summary and change only its kind. For 0 and 1 the title appears after
    // "System: " and the database list is not used; for 2 the title is the text and the list moves
    // to the tool tip.
    void summaryTitles_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("colour system") << 0 << QStringLiteral("Darstellung: Farbsystem") << QStringLiteral("System: Ampel")
                                       << QString();
        QTest::newRow("symbol system") << 1 << QStringLiteral("Darstellung: Symbolsystem")
                                       << QStringLiteral("System: Ampel") << QString();
        QTest::newRow("database analysis") << 2 << QStringLiteral("Darstellung: Datenbank-Analyse")
                                           << QStringLiteral("Ampel") << QStringLiteral("A.pro\nB.pro");
    }

    void summaryTitles()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        AnalysisDatabaseSummary summary;
        // Title and text are filled for each kind, so a row also shows which of the two the
        // function leaves out.
        summary.kind = mode;
        summary.title = QStringLiteral("Ampel");
        summary.text = QStringLiteral("A.pro\nB.pro");
        const auto texts = BildanalyseCaptureDialog::summaryTexts(summary);
        QCOMPARE(texts.title, title);
        QCOMPARE(texts.text, text);
        QCOMPARE(texts.toolTip, toolTip);
    }

    // "Analyse" on the text page: the overlay, the focus, and the values only once the clock
    // has passed 3000 ms; no live still is taken.
    void descriptionValuesWhenTheOverlayEnds()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // A focus is set beforehand so that its removal can be seen: the blank focus entered in
        // the dialog has to overwrite it with an empty text.
        module->setFokusText(QStringLiteral("vorher"));
        // Starts from the first tab, so that the projection tab found at the end is the result of
        // the delivery.
        camera->form()->tabWidget_analyseBereich->setCurrentIndex(0);

        Look look;
        DialogAnswerer answerer;
        // The answer has to be queued before the signal is emitted. The dialog is modal, so the
        // emit returns only after the answer has closed it, and the checks that follow see the
        // state after that.
        answerer.answer([&look](QDialog *d) {
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            dialog->sourceButtons->button(2)->click();
            dialog->descriptionEdit->setPlainText(QStringLiteral("Holztisch aus Eiche"));
            dialog->focusToggle->click();
            dialog->focusEdit->setPlainText(QStringLiteral("   "));
            // Taken before the click, because a successful "Analyse" closes the dialog and its
            // boxes would then count as hidden.
            look = lookOf(dialog);
            dialog->analyseButton->click();
        });
        emit module->requestOpenBildanalyseCaptureDialog();
        QCOMPARE(look.page, 2);
        QVERIFY(look.summaryShown);
        QVERIFY(look.focusShown);

        QVERIFY(overlayOf(camera.get()));
        QCOMPARE(module->currentFokusText(), QString());
        QCOMPARE(module->activeView(), 1);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("bildanalyse"));
        // Four values are on their way, but the module must not show them while the overlay runs.
        QVERIFY(module->rawAnalysisValues().isEmpty());

        // One millisecond short of the end: 2999 of 3000 ms is 99.97 percent, and the bar has to
        // show 99, not round up to 100.
        clock.advanceMSecs(2999);
        // The tick is called directly, so this instant is checked at once instead of waiting for
        // the timer.
        camera->onBildanalyseProgressTick();
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QCOMPARE(overlayOf(camera.get())->findChild<QProgressBar *>(QStringLiteral("analysisProgressBar"))->value(), 99);

        clock.advanceMSecs(1);
        // One value for each of the four regions. The wait processes events, so here it is the
        // window's own tick that notices the end.
        QTRY_COMPARE_WITH_TIMEOUT(module->rawAnalysisValues().size(), 4, 120000);
        QCOMPARE(camera->form()->tabWidget_analyseBereich->currentWidget(), camera->form()->tab_bildanalyseProjektion);
        // Waited for separately, since the values may arrive a moment before the overlay has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!overlayOf(camera.get()), 120000);
        QVERIFY(!camera->hasPendingBildanalyseResult());
        QCOMPARE(fake.session()->stillsStarted, 0);
    }

    // "Analyse" on the camera page: a live still in the capture mode "bildanalyse", whose values
    // wait for the overlay like those of a description.
    void cameraPageValuesWhenTheOverlayEnds()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QWidget *output = camera->targetViewfinder();
        // Used only as a flag: not null means that the session drew into the dialog's video widget
        // while the dialog was open. The pointer is not followed afterwards.
        QObject *lentTo = nullptr;
        DialogAnswerer answerer;
        answerer.answer([&](QDialog *d) {
            lentTo = fake.session()->videoOutput() == static_cast<QObject *>(captureDialog(d)->videoWidget) ? d : nullptr;
            captureDialog(d)->analyseButton->click();
        });
        emit module->requestOpenBildanalyseCaptureDialog();
        QVERIFY(lentTo);
        // Once the dialog is closed, the live picture has to be back in the window's own
        // viewfinder.
        QCOMPARE(fake.session()->videoOutput(), static_cast<QObject *>(output));
        QCOMPARE(fake.session()->stillsStarted, 1);
        QVERIFY(overlayOf(camera.get()));
        // The still arrives asynchronously. The clock stands still meanwhile, so the overlay
        // cannot end before the result is there, however long this takes.
        QTRY_VERIFY_WITH_TIMEOUT(camera->hasPendingBildanalyseResult(), 120000);
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QVERIFY(runOverlayOut(camera.get(), clock));
        QCOMPARE(module->rawAnalysisValues().size(), 4);
        QCOMPARE(camera->form()->tabWidget_analyseBereich->currentWidget(), camera->form()->tab_bildanalyseProjektion);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }

    // A chosen picture is evaluated as it is; one that gives no values is reported and nothing
    // is delivered when the overlay ends.
    void chosenPictureWithoutValues()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // A picture one pixel wide yields none of the four expected values, which is the failure
        // this test needs.
        const QString thin = writePicture(QStringLiteral("duenn.png"), uniformPicture(QSize(1, 100)));

        ScriptedPrompts prompts;
        prompts.expectFile(thin, QStringLiteral("Bild laden"));
        prompts.expectMessage(QStringLiteral("Berechnung lieferte 0 Werte, erwartet 4."));
        DialogAnswerer answerer;
        answerer.answer([](QDialog *d) {
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            dialog->sourceButtons->button(1)->click();
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Bild laden"));
            dialog->analyseButton->click();
        });
        emit module->requestOpenBildanalyseCaptureDialog();
        QCOMPARE(prompts.shown().last().title, QStringLiteral("Bildanalyse"));
        // The overlay runs to its end even though the evaluation failed; there is just nothing
        // pending that it could deliver.
        QVERIFY(overlayOf(camera.get()));
        QVERIFY(!camera->hasPendingBildanalyseResult());
        QVERIFY(runOverlayOut(camera.get(), clock));
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QCOMPARE(fake.session()->stillsStarted, 0);
    }

    // Without regions or without the module nothing opens; values waiting for a module that is
    // gone are dropped when the overlay ends.
    void guardsWithoutRegionsOrModule()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = startWindow();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QCOMPARE(module->regionCount(), 0);
        {
            ScriptedPrompts prompts;
            // The same message is expected twice, once for the road through the dialog and once
            // for the live capture request.
            prompts.expectMessage(QStringLiteral("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden."));
            prompts.expectMessage(QStringLiteral("Bitte zuerst eine Glimora-Vorlage (.glimora) mit Regionen laden."));
            emit module->requestOpenBildanalyseCaptureDialog();
            emit module->requestCameraCaptureForBildanalyse();
            QCOMPARE(prompts.shown().size(), 2);
            QCOMPARE(prompts.shown().first().title, QStringLiteral("Bildanalyse"));
        }
        QCOMPARE(fake.session()->stillsStarted, 0);

        openTemplate(camera.get(), 4);
        // Hands a picture straight to the evaluation, without dialog or camera, to get a result
        // that waits while the overlay runs.
        camera->analyseStillForBildanalyse(uniformPicture(QSize(64, 48)));
        QVERIFY(camera->hasPendingBildanalyseResult());
        // The window has to cope with the module vanishing while a result for it is pending. The
        // local pointer is dangling from here on, so the rest of the test calls the window's slots
        // directly instead of emitting the module's signals.
        delete module;
        QVERIFY(runOverlayOut(camera.get(), clock));
        QVERIFY(!camera->hasPendingBildanalyseResult());

        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Bildanalyse ist nicht initialisiert."));
        camera->onRequestOpenBildanalyseCaptureDialog();
        // The live capture request is ignored silently.
        camera->onRequestBildanalyseCapture();
        // The count is still 1, so the second call raised no message of its own.
        QCOMPARE(prompts.shown().size(), 1);
    }

    // A camera that is not ready: the dialog opens on the text page, the camera page gives the
    // camera hint and nothing else; so does the live capture request.
    void cameraNotReady()
    {
        FakeCameraInstall fake([](FakeCameraSession *session) {
            oneCamera(session);
            // The camera exists but does not become active. The override has to follow
            // oneCamera(), which sets the session up.
            session->startsActive = false;
        });
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(!camera->isCameraReadyForCapture());

        // The script lives to the end of the test, so shown() keeps counting: 1 after the dialog,
        // 2 after the live capture request.
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Ohne Kamera wählen Sie unten \"Bild wählen\""));
        Look look;
        bool stayedOpen = false;
        DialogAnswerer answerer;
        answerer.answer([&look, &stayedOpen](QDialog *d) {
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            look = lookOf(dialog);
            dialog->sourceButtons->button(0)->click();
            dialog->analyseButton->click();
            // The hint leaves the dialog open for another source.
            stayedOpen = dialog->isVisible();
            // The hint does not close the dialog, so the answer has to; otherwise the emit below
            // would not return.
            dialog->reject();
        });
        emit module->requestOpenBildanalyseCaptureDialog();
        QVERIFY(stayedOpen);
        QCOMPARE(look.page, 2);
        // The text page starts without a description, so its button is disabled until something is
        // typed.
        QVERIFY(!look.buttonEnabled);
        QCOMPARE(prompts.shown().size(), 1);
        QVERIFY(!overlayOf(camera.get()));
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QVERIFY(module->rawAnalysisValues().isEmpty());

        prompts.expectMessage(QStringLiteral("Kamera ist nicht aktiv."));
        emit module->requestCameraCaptureForBildanalyse();
        QCOMPARE(prompts.shown().size(), 2);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QCOMPARE(fake.session()->stillsStarted, 0);
    }

    // No camera at all: the module's start button opens the picture-source dialog on its text
    // page; a picture chosen on the page "Bild wählen" gives the region values.
    void startWithoutCamera()
    {
        FixedClock clock(kNow);
        // Built without a setup function, the fake offers no camera at all, in contrast to
        // cameraNotReady(), where one exists but is inactive.
        FakeCameraInstall none;
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(!none.session()->hasCamera());
        const QString path = writePicture(QStringLiteral("objekt.png"), uniformPicture(QSize(64, 48)));

        ScriptedPrompts prompts;
        prompts.expectFile(path, QStringLiteral("Bild laden"));
        Look look;
        bool chosen = false;
        DialogAnswerer answerer;
        answerer.answer([&](QDialog *d) {
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            look = lookOf(dialog);
            // Sends mouse press and release through the widget's event handling instead of calling
            // click(), so the test takes the road a user takes.
            QTest::mouseClick(dialog->sourceButtons->button(1), Qt::LeftButton);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Bild laden"));
            chosen = dialog->hasPicture();
            QTest::mouseClick(dialog->analyseButton, Qt::LeftButton);
        });
        // The buttons used below act only in a shown window, so the test waits until it is exposed
        // before it walks to the analysis view.
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        module->setActiveView(1);
        QPushButton *start = module->form()->pushButton_runAnalysis;
        QVERIFY(start->isVisible() && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        // Nothing pending means that the dialog did open and was answered, so the values in look
        // are real ones.
        QCOMPARE(answerer.pending(), 0);
        QCOMPARE(look.page, 2);
        QVERIFY(chosen);
        QVERIFY(overlayOf(camera.get()));
        QVERIFY(runOverlayOut(camera.get(), clock));
        QCOMPARE(module->rawAnalysisValues().size(), 4);
        QCOMPARE(camera->form()->tabWidget_analyseBereich->currentWidget(), camera->form()->tab_bildanalyseProjektion);
        QCOMPARE(none.session()->stillsStarted, 0);
    }

    // The module's reason against an analysis is shown over the dialog, which stays open.
    void blockedReasonOverTheDialog()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4, false);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // The text is taken from the module, not repeated here, so the test checks that this very
        // reason reaches the user and does not depend on its wording.
        const QString reason = module->analysisBlockedReason();
        QVERIFY(!reason.isEmpty());

        ScriptedPrompts prompts;
        prompts.expectMessage(reason);
        bool stayedOpen = false;
        DialogAnswerer answerer;
        answerer.answer([&stayedOpen](QDialog *d) {
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            dialog->sourceButtons->button(2)->click();
            dialog->descriptionEdit->setPlainText(QStringLiteral("Stein"));
            // The button is enabled because there is a description; the missing colour system is
            // noticed only when it is clicked.
            dialog->analyseButton->click();
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        emit module->requestOpenBildanalyseCaptureDialog();
        QVERIFY(stayedOpen);
        QCOMPARE(prompts.shown().first().title, QStringLiteral("Bildanalyse"));
        QVERIFY(!overlayOf(camera.get()));
        QVERIFY(module->rawAnalysisValues().isEmpty());
    }

    // A radionic request: at least one point asked for; a rejected dialog drops it.
    void radionicRequestRejected()
    {
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        Look look;
        // Starts at -1, a value that is neither the corrected count of 1 nor the 0 left after the
        // rejection.
        int storedCount = -1;
        QString modeWhileOpen;
        DialogAnswerer answerer;
        answerer.answer([&](QDialog *d) {
            // Count and mode have to be read while the dialog is open, because rejecting it drops
            // the request and sets both back.
            look = lookOf(captureDialog(d));
            storedCount = camera->radionicAutoPointsRequestedCount();
            modeWhileOpen = GlobalValues::captureMode();
            d->reject();
        });
        // Asks for 0 points in the whole picture. The request is raised to 1, so an accepted
        // dialog always has something to place.
        camera->startRadionicAutoPointsCapture(QPolygonF(), true, QSize(100, 100), 0);
        QCOMPARE(storedCount, 1);
        QCOMPARE(modeWhileOpen, QStringLiteral("bildanalyse_radionic_auto_points"));
        QCOMPARE(look.page, 0);
        QCOMPARE(look.buttonText, QStringLiteral("Daten erheben"));
        QVERIFY(!look.summaryShown);
        QVERIFY(!look.focusShown);
        QVERIFY(!camera->isRadionicAutoPointsPending());
        QCOMPARE(camera->radionicAutoPointsRequestedCount(), 0);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        QCOMPARE(fake.session()->stillsStarted, 0);
    }

    // "Daten erheben" on the camera page: the still waits for the overlay, then the points or
    // the reason why there are none; every ending leaves the editor view and the mode "analyse".
    void radionicEndings_data()
    {
        QTest::addColumn<QSize>("background");
        QTest::addColumn<QPolygonF>("roi");
        QTest::addColumn<int>("count");
        QTest::addColumn<QImage>("still");
        QTest::addColumn<bool>("repeatingDraws");
        QTest::addColumn<QString>("message");

        const QImage still = uniformPicture(QSize(64, 48));
        // The default QSize is invalid. In this case the capture ends without points and also
        // without a message.
        QTest::newRow("background size unset") << QSize() << QPolygonF() << 5 << still << false << QString();
        // A square from 4 to 8 in both directions, small enough to lie between the grid points, so
        // the grid is empty before any point is drawn.
        const QPolygonF small({QPointF(4, 4), QPointF(8, 4), QPointF(8, 8), QPointF(4, 8)});
        QTest::newRow("no grid point") << QSize(100, 100) << small << 5 << still << false
                                       << QStringLiteral("Im gewählten Bereich konnten keine Rasterpunkte erzeugt werden.");
        QTest::newRow("no points") << QSize(100, 100) << QPolygonF() << 5 << uniformPicture(QSize(1, 100)) << false
                                   << QStringLiteral("Radionik-Auswahl lieferte keine Punkte (Kamerabild zu klein oder "
                                                     "keine hinreichende Streuung).");
        // 300 points are asked for, but the notice names 289 as the target, so the request was
        // lowered first. The expected text is only the end of the notice; the test checks its
        // beginning separately.
        QTest::newRow("fewer than asked") << QSize(100, 100) << QPolygonF() << 300 << still << true
                                          << QStringLiteral("(Ziel war 289).");
    }

    void radionicEndings()
    {
        QFETCH(QSize, background);
        QFETCH(QPolygonF, roi);
        QFETCH(int, count);
        QFETCH(QImage, still);
        QFETCH(bool, repeatingDraws);
        QFETCH(QString, message);

        FixedClock clock(kNow);
        // The setup holds a reference to still, which is declared earlier and therefore outlives
        // the fake.
        FakeCameraInstall fake([&still](FakeCameraSession *session) {
            oneCamera(session);
            session->still = still;
        });
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // A source that returns the same number each time makes the draws repeat, so fewer
        // distinct points are found than asked for. It has to be in place before the capture
        // starts; cleanup() removes it.
        if (repeatingDraws)
            Random::setSource([] { return quint32(0x9e3779b9); });

        ScriptedPrompts prompts;
        if (!message.isEmpty())
            prompts.expectMessage(message);
        DialogAnswerer answerer;
        answerer.clickButton(QStringLiteral("Daten erheben"));
        // The second argument says whether the whole picture is meant. An empty polygon stands for
        // that, so only the row with the small square passes false.
        camera->startRadionicAutoPointsCapture(roi, roi.isEmpty(), background, count);
        QTRY_COMPARE_WITH_TIMEOUT(fake.session()->stillsStarted, 1, 120000);
        QVERIFY(overlayOf(camera.get()));
        // What waits here is the still itself, so something is pending even in the rows that end
        // without points. The reason is reported only when the overlay is over.
        QTRY_VERIFY_WITH_TIMEOUT(camera->hasPendingBildanalyseResult(), 120000);
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QVERIFY(camera->isRadionicAutoPointsPending());

        QVERIFY(runOverlayOut(camera.get(), clock));
        QVERIFY(!camera->hasPendingBildanalyseResult());
        QVERIFY(!camera->isRadionicAutoPointsPending());
        QCOMPARE(module->activeView(), 0);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
        // An empty message in the row means that no message at all may appear, not merely that its
        // text is unchecked.
        QCOMPARE(prompts.shown().size(), message.isEmpty() ? 0 : 1);

        // The template brings four regions of its own; only what exceeds them was placed by the
        // capture.
        const int added = module->regionCount() - 4;
        if (repeatingDraws) {
            // The notice names the points found, which are then placed.
            const QString notice = prompts.shown().first().text;
            // The number in the notice has to equal the regions really added, so what the user
            // reads and what the template holds cannot drift apart.
            QVERIFY2(notice.startsWith(QStringLiteral("Es konnten nur %1 eindeutige Punkte gesetzt werden").arg(added)),
                     qPrintable(notice));
            QVERIFY(added >= 1 && added < 289);
        } else {
            QCOMPARE(added, 0);
        }
    }

    // The first case has its own block, so its window and its fake camera are gone before the
    // second fake is installed and a new window starts.
    void recordStartsTheRecorder()
    {
        {
            FakeCameraInstall fake(&oneCamera);
            const auto camera = startWindow();
            camera->record();
            QCOMPARE(fake.session()->recordingsStarted, 1);
        }
        // Without a camera there is no recorder: nothing happens.
        FakeCameraInstall none;
        const auto camera = startWindow();
        camera->record();
        QCOMPARE(none.session()->recordingsStarted, 0);
    }

    // The analysis view's start button to values over the template, through the dialog's text
    // page; in the database display mode with a pool of two databases, to their overlays.
    void endToEndAnalysis_data()
    {
        QTest::addColumn<bool>("databaseMode");
        QTest::newRow("colour system") << false;
        QTest::newRow("database pool") << true;
    }

    void endToEndAnalysis()
    {
        QFETCH(bool, databaseMode);
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        if (databaseMode) {
            // The databases have to exist on disk before the preset that names them is applied.
            const QString folder = AppPaths::ensureFolder(AppPaths::Folder::Databases);
            DbLayerFixture::writeNamed(folder + QStringLiteral("/Blueten.pro"),
                                       {QStringLiteral("Arnika"), QStringLiteral("Kamille"), QStringLiteral("Salbei")});
            DbLayerFixture::writeNamed(folder + QStringLiteral("/Steine.pro"),
                                       {QStringLiteral("Achat"), QStringLiteral("Bernstein"), QStringLiteral("Jaspis")});
            // Starts from the current preset, so everything but the display mode and the list of
            // databases stays as openTemplate() left it.
            AnalysePreset preset = module->currentAnalysePreset();
            preset.displayMode = QStringLiteral("database");
            preset.dbDatabases = {{folder + QStringLiteral("/Blueten.pro"), QStringLiteral("Blueten"), 2},
                                  {folder + QStringLiteral("/Steine.pro"), QStringLiteral("Steine"), 2}};
            module->applyAnalysePreset(preset);
        }

        // Set by the answer. If the button did not open the dialog, this stays false and the test
        // stops before it looks for an overlay.
        bool shown = false;
        DialogAnswerer answerer;
        answerer.answer([&shown](QDialog *d) {
            shown = true;
            BildanalyseCaptureDialog *dialog = captureDialog(d);
            dialog->sourceButtons->button(2)->click();
            dialog->descriptionEdit->setPlainText(QStringLiteral("Ring aus Silber"));
            dialog->analyseButton->click();
        });
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        module->setActiveView(1);
        QVERIFY(module->form()->pushButton_runAnalysis->isEnabled());
        module->form()->pushButton_runAnalysis->click();
        QVERIFY(shown);
        QVERIFY(overlayOf(camera.get()));
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QVERIFY(runOverlayOut(camera.get(), clock));
        // Both display modes yield one raw value for each region; the database mode adds its
        // results on top of them.
        QCOMPARE(module->rawAnalysisValues().size(), 4);
        QCOMPARE(camera->form()->tabWidget_analyseBereich->currentWidget(), camera->form()->tab_bildanalyseProjektion);
        if (databaseMode)
            QVERIFY(!module->databaseResults().isEmpty());
    }

    // The template editor's automatic points, radionic tab, whole picture, 10 points, "Daten
    // erheben" on the camera page: 10 new point regions on the grid of the template picture.
    void endToEndRadionicPoints()
    {
        FixedClock clock(kNow);
        FakeCameraInstall fake(&oneCamera);
        const auto camera = windowWithTemplate(4);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        module->form()->pushButton_viewEdit->click();
        QCOMPARE(module->activeView(), 0);
        QVERIFY(module->form()->pushButton_autoPoints->isEnabled());

        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Die automatische Ermittlung der Punkte"), QStringLiteral("OK"));
        DialogAnswerer answerer;
        // Two dialogs follow each other, and the answers are used in the order they were queued.
        // The first is the editor's own dialog for automatic points, so its fields are found by
        // object name; the second is the picture-source dialog.
        answerer.answer([](QDialog *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_wholeImage"))->setChecked(true);
            dialog->findChild<QSpinBox *>(QStringLiteral("spinBox_pointCount"))->setValue(10);
            DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Radionik: Kamera öffnen"));
        });
        answerer.clickButton(QStringLiteral("Daten erheben"));
        module->form()->pushButton_autoPoints->click();
        // Zero shows that both dialogs appeared and were answered, not just the first one.
        QCOMPARE(answerer.pending(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(camera->hasPendingBildanalyseResult(), 120000);
        // The new points wait for the overlay like the values do, so the template still has only
        // its own four regions.
        QCOMPARE(module->regionCount(), 4);
        QVERIFY(runOverlayOut(camera.get(), clock));

        QCOMPARE(module->regionCount(), 14);
        // Built with the size of the picture from regionTemplate() and no polygon, as the whole
        // picture was chosen. The placed points are compared with this grid, so they have to be in
        // the coordinates of the template, not in those of the camera still.
        const QList<QPointF> grid = buildRadionicGridPoints(QSize(120, 80), QPolygonF(), true, 6);
        QList<QPointF> placed;
        // New regions are appended after the four of the template, so they have the indexes 4 to
        // 13. Collecting the points in placed shows that no grid point was used twice.
        for (int i = 4; i < 14; ++i) {
            const RegionData &region = module->templateData().regions.at(i);
            QCOMPARE(region.type, 0);
            QVERIFY(grid.contains(region.geometry.value(0)));
            QVERIFY(!placed.contains(region.geometry.value(0)));
            placed.append(region.geometry.value(0));
        }
        QCOMPARE(module->activeView(), 0);
        QCOMPARE(GlobalValues::captureMode(), QStringLiteral("analyse"));
    }
};

// A class with Q_OBJECT that is defined in a .cpp file needs its generated .moc file included at
// the end, or the test does not link.
QIVO_TEST_MAIN(TestBildanalyseCapture)
#include "tst_bildanalysecapture.moc"
