// The analysis page keeping its result: the off-screen picture of the view, the export dialog
// with its file and print hand-over, the harmonization's screenshots, the upkeep of the
// analyse panel, and the export from the main window into its print workspace.
#include "DialogAnswerer.h"
#include "FixedClock.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "imageanalysis/BildanalyseModul.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

namespace {

// Builds a template without touching any file. A plain green picture is encoded as PNG in memory
// and stored as base64 text, followed by `regions` one-point regions labelled R1, R2 and so on.
// The points lie on y = 20 in steps of 10 from x = 10, so two regions sit at (10, 20) and (20,
// 20), inside the pictures used here.
RadbildData pictureTemplate(const QSize &size, int regions)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 60));
    QByteArray png;
    QBuffer buffer(&png);
    // QBuffer writes straight into `png`, so the bytes are complete once save() returns and need
    // no close() before they are encoded.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    RadbildData data;
    data.imageData = png.toBase64();
    for (int i = 0; i < regions; ++i) {
        RegionData region;
        region.geometry = {QPointF(10 + i * 10, 20)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        data.regions.append(region);
    }
    return data;
}

// The template is replaced first and the scene rebuilt after it, because the scene is drawn from
// the template. Without regions the size of an export follows from the picture alone: 60 x 40 plus
// a margin of 4 on each side gives 68 x 48.
void showInAnalysis(BildanalyseModul &module, const QSize &pictureSize)
{
    module.templateData() = pictureTemplate(pictureSize, 0);
    module.rebuildAnalyseScene();
}

// The folder in which the tests expect screenshots and the export dialog's default path. Only the
// path is put together here and nothing is created, so a test can place a plain file at this name
// to make creating the folder fail.
QString screenshotsFolder()
{
    return QDir(AppPaths::dataFolder()).filePath(QStringLiteral("Screenshots"));
}

// "PNG", "JPG" or what else the file starts with.
QString pictureKind(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    // Four bytes are enough for both checks, the PNG signature's first four and the JPEG marker's
    // two. The content decides and not the suffix, which matters for a .bmp name that holds PNG
    // data.
    const QByteArray head = file.read(4);
    if (head.startsWith("\x89PNG"))
        return QStringLiteral("PNG");
    if (head.startsWith("\xFF\xD8"))
        return QStringLiteral("JPG");
    // Unknown content comes back as hex digits, so a failed comparison shows what the file really
    // starts with.
    return QString::fromLatin1(head.toHex());
}

// The three lookups go by object name and their callers use the result at once, so these names
// have to stay the same in the export dialog and here.
QCheckBox *saveBox(QDialog *dialog) { return dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_exportSaveImage")); }
QCheckBox *printBox(QDialog *dialog) { return dialog->findChild<QCheckBox *>(QStringLiteral("checkBox_exportToPrint")); }
QLineEdit *pathEdit(QDialog *dialog) { return dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_exportPath")); }

// Answers the export dialog with the boxes and the path, then "Ausführen".
void answerExport(DialogAnswerer &dialogs, bool save, const QString &path, bool print)
{
    // The answer runs later, when the export opens its dialog. By then this function has returned,
    // so the values are captured by copy.
    dialogs.answer([save, path, print](QDialog *dialog) {
        // At least one of the two boxes has to end up ticked, since "Ausführen" is disabled while
        // both are off and the click below needs it.
        saveBox(dialog)->setChecked(save);
        printBox(dialog)->setChecked(print);
        // Without saving, the path row is disabled and the path keeps its default.
        if (save)
            pathEdit(dialog)->setText(path);
        QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Ausführen")));
    });
}

} // namespace

// Each export test first scripts the answers to the dialog and the messages, then calls
// onExportImage(), which asks for them while it runs, and afterwards checks the files and the
// signal that hands the picture to print. Answers and signal spies therefore have to be in place
// before the call.
class TestAnalysisExport : public QObject
{
    Q_OBJECT

private slots:
    // The identity is registered once, before a test asks for the data folder, while init() runs
    // again before each test and each data row. Tests count on that: one leaves a file in place of
    // the screenshots folder, another expects that folder to be empty.
    void initTestCase() { registerApplicationIdentity(); }
    void init() { TestHome::reset(); }

    // The whole scene with a margin of 4 is saved; print gets it within 2400 x 2400.
    void largeSceneSavedAndHandedToPrint()
    {
        BildanalyseModul module(1, nullptr);
        showInAnalysis(module, QSize(3000, 1500));
        QSignalSpy handedOver(&module, &BildanalyseModul::requestAddBildanalyseImageToDruck);
        QTemporaryDir folder;
        // The path has no suffix on purpose: the export appends .png, so the file is looked for
        // under that name below and must not exist under the typed one.
        const QString path = folder.filePath(QStringLiteral("Bild"));
        DialogAnswerer dialogs;
        answerExport(dialogs, true, path, true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Bild wurde gespeichert und in den Druckbereich übernommen."));
        module.onExportImage();
        QCOMPARE(dialogs.shownTitles(), QStringList{QStringLiteral("Auswertung exportieren")});
        QCOMPARE(prompts.shown().value(0).title, QStringLiteral("Auswertung exportieren"));

        QVERIFY(!QFile::exists(path));
        const QImage saved(path + QStringLiteral(".png"));
        // 3000 + 2 * 4 and 1500 + 2 * 4: the saved file keeps the full size, and the bound applies
        // to the print picture alone.
        QCOMPARE(saved.size(), QSize(3008, 1508));
        // Pixel (1, 1) lies in the margin, which is white, and (1504, 754) is the centre, which
        // shows the template's green. Together they prove that the picture is drawn and sits
        // inside its margin.
        QCOMPARE(saved.pixelColor(1, 1), QColor(Qt::white));
        QCOMPARE(saved.pixelColor(1504, 754), QColor(30, 120, 60));
        QCOMPARE(handedOver.size(), 1);
        // The longer side is brought to 2400 and the other follows in proportion: 1508 * 2400 /
        // 3008 = 1203.2, so 1203.
        QCOMPARE(handedOver.at(0).at(0).value<QPixmap>().size(), QSize(2400, 1203));
        QCOMPARE(handedOver.at(0).at(1).toString(), QStringLiteral("Bildanalyse"));
        // The main window's own print request takes the same bound.
        QCOMPARE(module.renderAnalysisPixmapForPrint().size(), QSize(2400, 1203));
    }

    // The rows use <dir> as a placeholder because the temporary folder is created only when a row
    // runs. The test puts the real path into the typed path, the expected file and the message.
    void exportTargets_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");  // below the temporary folder <dir>
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("savedAs");  // empty: nothing saved
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("no suffix") << true << "<dir>/Bild" << false << "<dir>/Bild.png" << "PNG"
                                   << "Das Bild wurde gespeichert:\n<dir>/Bild.png" << false;
        // The suffix is recognised whatever its case and kept as typed.
        QTest::newRow("JPEG suffix") << true << "<dir>/Foto.JPEG" << false << "<dir>/Foto.JPEG" << "JPG"
                                     << "Das Bild wurde gespeichert:\n<dir>/Foto.JPEG" << false;
        // Spaces around the path are cut off. A suffix that is neither PNG nor JPEG stays in the
        // name, but the data written is PNG.
        QTest::newRow("bmp name, PNG data") << true << "  <dir>/Bild.bmp " << false << "<dir>/Bild.bmp" << "PNG"
                                            << "Das Bild wurde gespeichert:\n<dir>/Bild.bmp" << false;
        // Missing folders are created on the way. When print is ticked too, the message names both
        // results and leaves out the path.
        QTest::newRow("new folders") << true << "<dir>/neu/tief/A.jpg" << true << "<dir>/neu/tief/A.jpg" << "JPG"
                                     << "Das Bild wurde gespeichert und in den Druckbereich übernommen." << true;
        QTest::newRow("print only") << false << "" << true << "" << ""
                                    << "Das Bild wurde in den Druckbereich übernommen." << true;
        // Only spaces count as no path. As in the two rows below, a save that fails also stops the
        // hand-over to print, although its box is ticked.
        QTest::newRow("empty path") << true << "   " << true << "" << "" << "Bitte wählen Sie einen Speicherort."
                                    << false;
        // "Datei" is a plain file which the test creates, so no folder can be made at that name.
        QTest::newRow("folder below a file") << true << "<dir>/Datei/Bild.png" << true << "" << ""
                                             << "Der Zielordner konnte nicht erstellt werden:\n<dir>/Datei" << false;
        // Here the folder exists and the writing itself fails, because a folder already has the
        // name of the picture.
        QTest::newRow("target is a folder") << true << "<dir>/Ordner.png" << true << "" << ""
                                            << "Das Bild konnte nicht gespeichert werden:\n<dir>/Ordner.png" << false;
    }

    void exportTargets()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        QFETCH(bool, print);
        QFETCH(QString, savedAs);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, handedOver);
        QTemporaryDir folder;
        const QString dir = folder.path();
        // The two obstacles for the failing rows, a file where a folder is needed and a folder
        // where a file is needed. They exist in every row, so the list of entries at the end
        // counts them as well.
        QFile blocker(dir + QStringLiteral("/Datei"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QDir(dir).mkdir(QStringLiteral("Ordner.png")));
        // The text is taken by value, so replace() changes the copy and the fetched columns keep
        // their placeholders.
        const auto expand = [&dir](QString text) { return text.replace(QStringLiteral("<dir>"), dir); };

        BildanalyseModul module(1, nullptr);
        showInAnalysis(module, QSize(60, 40));
        QSignalSpy spy(&module, &BildanalyseModul::requestAddBildanalyseImageToDruck);
        DialogAnswerer dialogs;
        answerExport(dialogs, save, expand(typed), print);
        ScriptedPrompts prompts;
        prompts.expectMessage(expand(message));
        module.onExportImage();
        QCOMPARE(prompts.pending(), 0);
        // A failure adds the file system's reason after a blank line.
        QCOMPARE(prompts.shown().value(0).text.section(QStringLiteral("\n\n"), 0, 0), expand(message));
        QCOMPARE(prompts.shown().value(0).title, QStringLiteral("Auswertung exportieren"));
        if (!savedAs.isEmpty()) {
            QCOMPARE(pictureKind(expand(savedAs)), kind);
            QCOMPARE(QImage(expand(savedAs)).size(), QSize(68, 48));
        }
        // Besides the two blockers only the expected picture exists.
        QStringList expectedEntries{QStringLiteral("Datei"), QStringLiteral("Ordner.png")};
        // Only the top level of the folder is listed, so a picture in new folders counts by its
        // first path part: "neu/tief/A.jpg" is expected as "neu".
        if (!savedAs.isEmpty())
            expectedEntries << QDir(dir).relativeFilePath(expand(savedAs)).section(QLatin1Char('/'), 0, 0);
        QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // Both lists are sorted by the same rule, so the order in which QDir returns the entries
        // does not matter.
        entries.sort();
        expectedEntries.sort();
        QCOMPARE(entries, expectedEntries);
        QCOMPARE(spy.size(), handedOver ? 1 : 0);
        // A small picture is enlarged to the bound: 68 x 48 becomes 2400 wide and 48 * 2400 / 68 =
        // 1694.1 high, so 1694.
        if (handedOver)
            QCOMPARE(spy.at(0).at(0).value<QPixmap>().size(), QSize(2400, 1694));
    }

    void dialogDefaultsAndButtons()
    {
        // The default file name carries the date and time, so the clock is fixed to make it
        // predictable: Bildanalyse_20260314_093015.png.
        FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
        BildanalyseModul module(1, nullptr);
        showInAnalysis(module, QSize(60, 40));
        QSignalSpy spy(&module, &BildanalyseModul::requestAddBildanalyseImageToDruck);
        const QString chosen = QDir::temp().filePath(QStringLiteral("gewählt.jpg"));
        ScriptedPrompts prompts;
        // Two file dialogs are scripted, the first returning a path and the second an empty one,
        // which stands for cancelling.
        prompts.expectFile(chosen, QStringLiteral("Bild speichern")).expectFile(QString());
        DialogAnswerer dialogs;
        // Capturing by reference is fine here, because the dialog opens and closes within
        // onExportImage() below, while all locals still exist.
        dialogs.answer([&](QDialog *dialog) {
            QCOMPARE(dialog->parentWidget(), &module);
            QCOMPARE(dialog->minimumWidth(), 760);
            QCOMPARE(dialog->width(), 860);
            QVERIFY(dialog->findChild<QLabel *>()->wordWrap());
            QCOMPARE(dialog->findChild<QLabel *>()->text(),
                     QStringLiteral("Aktuelle Analyse-Ansicht (Punkte, Werte, Beschriftungen, Legende) als PNG oder JPG "
                                    "exportieren. Messwerte werden nicht in der Vorlage (.glimora) gespeichert."));
            QCOMPARE(saveBox(dialog)->text(), QStringLiteral("Bild speichern"));
            QCOMPARE(printBox(dialog)->text(), QStringLiteral("In Druckbereich übernehmen"));
            QVERIFY(saveBox(dialog)->isChecked());
            QVERIFY(!printBox(dialog)->isChecked());
            QCOMPARE(pathEdit(dialog)->text(),
                     QDir(screenshotsFolder()).filePath(QStringLiteral("Bildanalyse_20260314_093015.png")));
            QPushButton *run = nullptr;
            QPushButton *choose = nullptr;
            // The buttons are found by their text, so a changed caption makes the check after the
            // loop fail before a null pointer is used.
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text() == QStringLiteral("Ausführen"))
                    run = button;
                if (button->text() == QStringLiteral("Auswählen"))
                    choose = button;
            }
            QVERIFY(run && choose);
            QWidget *pathRow = pathEdit(dialog)->parentWidget();
            QVERIFY(run->isEnabled() && pathRow->isEnabled());
            // Print is still off at this point, so nothing is left to do and "Ausführen" is
            // disabled. The steps after it show that either box alone enables the button, while
            // the path row follows the save box only.
            saveBox(dialog)->setChecked(false);
            QVERIFY(!run->isEnabled() && !pathRow->isEnabled());
            printBox(dialog)->setChecked(true);
            QVERIFY(run->isEnabled() && !pathRow->isEnabled());
            saveBox(dialog)->setChecked(true);
            printBox(dialog)->setChecked(false);
            QVERIFY(run->isEnabled() && pathRow->isEnabled());

            // "Auswählen" offers the typed path; a choice replaces it, cancelling keeps it.
            const QString offered = pathEdit(dialog)->text();
            choose->click();
            QCOMPARE(pathEdit(dialog)->text(), chosen);
            choose->click();
            QCOMPARE(pathEdit(dialog)->text(), chosen);
            QCOMPARE(prompts.shown().value(0).initial, offered);
            QCOMPARE(prompts.shown().value(1).initial, chosen);
            QVERIFY(DialogAnswerer::clickButtonIn(dialog, QStringLiteral("Abbrechen")));
        });
        module.onExportImage();
        // The checks inside the dialog run only if it opened, so an answer still pending would
        // mean that they were skipped.
        QCOMPARE(dialogs.pending(), 0);
        QCOMPARE(prompts.pending(), 0);
        // Cancelled: nothing saved, nothing handed over, nothing said.
        QCOMPARE(prompts.shown().size(), 2);
        QVERIFY(!QFile::exists(chosen));
        // The folder itself may exist by now, since the export makes sure of it before the dialog
        // opens. Only its content is checked.
        QVERIFY(QDir(screenshotsFolder()).isEmpty());
        QCOMPARE(spy.size(), 0);
    }

    void nothingToExport_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("blockFolder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no picture") << false << false
                                    << "Es ist keine Auswertungs-Ansicht vorhanden, die exportiert werden kann.";
        QTest::newRow("export folder below a file")
            << true << true << "Der Ordner für Exporte konnte nicht erstellt werden:\n<screenshots>";
    }

    // Refusals before the dialog: no dialog opens (an unanswered one fails the test).
    void nothingToExport()
    {
        QFETCH(bool, picture);
        QFETCH(bool, blockFolder);
        QFETCH(QString, message);
        message.replace(QStringLiteral("<screenshots>"), screenshotsFolder());
        // The data folder has to exist before the file can take the name of the screenshots
        // folder. The file is closed at the end of this block and stays on disk.
        if (blockFolder) {
            QVERIFY(QDir().mkpath(AppPaths::dataFolder()));
            QFile blocker(screenshotsFolder());
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        BildanalyseModul module(1, nullptr);
        module.templateData() = pictureTemplate(QSize(60, 40), 1);
        // The region stays in the template, which shows that regions without a picture are not
        // enough for an export.
        if (!picture)
            module.templateData().imageData.clear();
        module.rebuildAnalyseScene();
        DialogAnswerer dialogs;
        ScriptedPrompts prompts;
        prompts.expectMessage(message);
        module.onExportImage();
        QCOMPARE(prompts.shown().value(0).text, message);
        QVERIFY(dialogs.shownTitles().isEmpty());
        // Neither a screenshot.
        QVERIFY(module.saveScreenshot(QStringLiteral("Harmonisierung_Vor")).isEmpty());
    }

    // In the editor the editor scene is exported, and print takes that same unbounded picture.
    void editorViewHandsOverItsScene()
    {
        // With the editor as the active view, the main window's print request gets a null pixmap,
        // while the export dialog still works and uses the editor scene.
        BildanalyseModul module(0, nullptr);
        module.templateData() = pictureTemplate(QSize(60, 40), 1);
        module.rebuildEditorScene();
        // An empty size means no bound. The picture is taken before the export to compare the
        // handed-over one with it, pixel by pixel.
        const QPixmap expected = module.generateScenePixmap(QSize());
        QVERIFY(!expected.isNull());
        QVERIFY(module.renderAnalysisPixmapForPrint().isNull());
        QSignalSpy spy(&module, &BildanalyseModul::requestAddBildanalyseImageToDruck);
        DialogAnswerer dialogs;
        answerExport(dialogs, false, QString(), true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Bild wurde in den Druckbereich übernommen."));
        module.onExportImage();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).value<QPixmap>().toImage(), expected.toImage());
    }

    // saveScreenshot() reports through its return value alone: the absolute path of the file, or
    // an empty string when nothing was saved.
    void screenshots()
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 15)));
        BildanalyseModul module(1, nullptr);
        showInAnalysis(module, QSize(60, 40));
        const QString expected =
            QDir(screenshotsFolder()).absoluteFilePath(QStringLiteral("Harmonisierung_Vor_20260314_093015.png"));
        QCOMPARE(module.saveScreenshot(QStringLiteral("Harmonisierung_Vor")), expected);
        QCOMPARE(pictureKind(expected), QStringLiteral("PNG"));
        QCOMPARE(QImage(expected).size(), QSize(68, 48));
        // Within the same second the same name: the second picture replaces the first.
        QCOMPARE(module.saveScreenshot(QStringLiteral("Harmonisierung_Vor")), expected);
        // A prefix is a plain name part.
        for (const QString &prefix : {QStringLiteral("../x"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                      QStringLiteral("."), QStringLiteral("..")})
            QVERIFY2(module.saveScreenshot(prefix).isEmpty(), qPrintable(prefix));
        // The single file proves two things: the second call replaced the first picture, and no
        // refused prefix left a file here.
        QCOMPARE(QDir(screenshotsFolder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("Harmonisierung_Vor_20260314_093015.png")});
        // A prefix of "../x" taken as a path would have put its file one level up, in the data
        // folder.
        QCOMPARE(QDir(AppPaths::dataFolder()).entryList({QStringLiteral("*.png")}, QDir::Files), QStringList());

        // A folder that cannot be made gives an empty path and no message.
        QVERIFY(QDir(screenshotsFolder()).removeRecursively());
        // The folder is removed first, because a file can take its name only once the name is
        // free.
        QFile blocker(screenshotsFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // No message is expected by these prompts, so this part runs with nothing scripted to
        // answer one.
        ScriptedPrompts silent;
        QVERIFY(module.saveScreenshot(QStringLiteral("Harmonisierung_Nach")).isEmpty());
    }

    void panelUpkeep()
    {
        BildanalyseModul module(1, nullptr);
        Ui::BildanalyseModul *ui = module.form();
        // An option changed by hand puts the preset back to the current settings, silently.
        QComboBox *presets = ui->comboBox_analysePreset;
        // The list of presets may hold a single entry. The test needs a second one to move away
        // from index 0, otherwise the reset would have nothing to change.
        if (presets->count() < 2) {
            presets->clear();
            presets->addItems({QStringLiteral("(Aktuelle Einstellungen)"), QStringLiteral("Gespeichert")});
        }
        {
            // Selecting the second entry must not set off what a user's choice does. The blocker
            // ends with this block, so the list sends signals again before the spy is attached.
            const QSignalBlocker quiet(presets);
            presets->setCurrentIndex(1);
        }
        QSignalSpy presetChanges(presets, &QComboBox::currentIndexChanged);
        ui->checkBox_analyseColorizeLines->toggle();
        QCOMPARE(presets->currentIndex(), 0);
        QCOMPARE(presets->currentText(), QStringLiteral("(Aktuelle Einstellungen)"));
        module.resetPresetSelection();
        // The index went from 1 to 0 and still no change was signalled, so the reset does not set
        // off the handling of a newly chosen preset. The second reset finds index 0 already
        // selected.
        QCOMPARE(presetChanges.size(), 0);

        // The value correction as a plain number, in the analyse view only.
        ui->slider_analyseValueCorrection->blockSignals(true);
        // With the slider's signals blocked, moving it does not reach the label. What the label
        // shows comes from the explicit update calls, which is what this part checks.
        ui->slider_analyseValueCorrection->setValue(-12);
        module.updateAnalyseValueCorrectionLabel();
        QCOMPARE(ui->label_analyseValueCorrectionValue->text(), QStringLiteral("-12"));
        // In the editor view the update leaves the label alone: the slider stands at 35, the text
        // stays at -12.
        module.setActiveView(0);
        ui->slider_analyseValueCorrection->setValue(35);
        module.updateAnalyseValueCorrectionLabel();
        QCOMPARE(ui->label_analyseValueCorrectionValue->text(), QStringLiteral("-12"));

        // The settings panel is as wide as its scroll area's viewport.
        module.setActiveView(1);
        module.resize(1400, 900);
        // The module has to be shown so that the layout gives the scroll area its real size before
        // the width is taken from it.
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QScrollArea *area = ui->scrollArea_analyseSettings;
        module.updateAnalyseSettingsWidth();
        // Without this check a viewport of width 0 would match an untouched minimum width of 0,
        // and the first comparison would prove nothing.
        QVERIFY(area->viewport()->width() > 0);
        QCOMPARE(area->widget()->minimumWidth(), area->viewport()->width());
        // Equal minimum and maximum fix the panel to the viewport's width, so it neither leaves a
        // gap nor needs scrolling sideways.
        QCOMPARE(area->widget()->maximumWidth(), area->viewport()->width());
    }

    // From the main window: the analysed picture saved and a row in the print workspace.
    void exportFromTheMainWindow()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QVERIFY(module);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        // The template is set before the click on the analyse view, as that click has to find the
        // picture for its scene.
        module->templateData() = pictureTemplate(QSize(120, 80), 2);
        module->form()->pushButton_viewAnalyse->click();
        QCOMPARE(module->activeView(), 1);
        QVERIFY(module->analyseGraphicsScene()->items().size() >= 1);
        // The values as the main window hands them over after its analysis.
        module->setAnalysisValuesFromCamera({300, 700});
        QCOMPARE(module->analysisValues().size(), 2);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Auswertung.png"));
        // The list may already hold rows, so the number before the export is kept and the test
        // expects exactly one more.
        const qsizetype rows = camera->printListEntries().size();
        DialogAnswerer dialogs;
        answerExport(dialogs, true, path, true);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Das Bild wurde gespeichert und in den Druckbereich übernommen."));
        QPushButton *exportButton = module->form()->pushButton_exportImage;
        // Collects the names of those widgets, from the button up to the window, that were
        // disabled themselves and not through a parent. If the button is disabled, the failure
        // message then names the cause.
        QString disabled;
        for (QWidget *widget = exportButton; widget; widget = widget->parentWidget()) {
            if (!widget->testAttribute(Qt::WA_ForceDisabled))
                continue;
            disabled += widget->objectName() + QLatin1Char(' ');
        }
        QVERIFY2(exportButton->isEnabled(), qPrintable(disabled));
        // click() does nothing on a disabled button, so the check above separates that case from
        // an export that fails.
        exportButton->click();
        QCOMPARE(prompts.pending(), 0);
        QCOMPARE(pictureKind(path), QStringLiteral("PNG"));
        // 120 x 80 plus the margin of 4 on each side. The two regions lie inside the picture and
        // do not widen the scene.
        QCOMPARE(QImage(path).size(), QSize(128, 88));
        QCOMPARE(camera->printListEntries().size(), rows + 1);
        const DatenbankForm row = camera->printListEntries().last();
        QCOMPARE(row.text, QStringLiteral("Bildanalyse"));
        QVERIFY(row.isBildanalyseResult);
        // The row holds the print picture and not the saved one: 88 * 2400 / 128 = 1650.
        QCOMPARE(row.picture.size(), QSize(2400, 1650));
    }
};

QIVO_TEST_MAIN(TestAnalysisExport)
#include "tst_analysisexport.moc"
