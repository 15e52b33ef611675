// The template's background picture: importing it from a file, the camera and the current
// client, replacing it with the layout scaled to the new picture, the logo mark of a first
// picture; the editor view's zoom and fit, and the calculation section of the side pane. Ends
// with the whole road in the main window: new template, picture, points, free text, group,
// labels placed, save, reopen.
#include "DefaultPresetFixture.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "clients/core/KlientStruct.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/core/RadbildFile.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "widgets/SceneDecoration.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QRadioButton>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineF>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

// The data table for the logo mark puts whole templates into a QTest column. QTest keeps its cells
// as QVariant, so RadbildData has to be declared to Qt's meta-type system, and the macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(RadbildData)

namespace {

// One flat colour in a format without alpha: the tests look at a picture's size and at how it is
// taken over, not at what it shows.
QImage plainPicture(int width, int height, QColor colour = QColor(90, 110, 90))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Gives a picture in the form the template keeps it in: PNG bytes in memory, then base64. The
// buffer writes straight into the byte array, so the array is complete as soon as save() returns.
QByteArray pictureData(int width, int height)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    plainPicture(width, height).save(&buffer, "PNG");
    return png.toBase64();
}

// The way back from pictureData. Data that is no picture yields a null QImage and with it the size
// 0 x 0, so a comparison with an expected size fails instead of crashing.
QSize decodedSize(const QByteArray &imageData)
{
    return QImage::fromData(QByteArray::fromBase64(imageData)).size();
}

// Only geometry and label are set. Everything else, the label position included, keeps the default
// of RegionData; callers add what their case needs.
RegionData pointAt(QPointF at, const QString &label)
{
    RegionData region;
    region.geometry = {at};
    region.label = label;
    return region;
}

// A 1000 x 800 template with a point (its label at (50, 60)), a segment (its label unset), a
// shared label and two free texts, one at the origin.
RadbildData layoutTemplate()
{
    RadbildData data;
    data.version = 12;
    data.displayName = QStringLiteral("Layout");
    data.imagePath = QStringLiteral("/bilder/alt.png");
    // The scale factors of the replacement tests are measured against these 1000 x 800 pixels. A
    // picture of 2000 x 1600 therefore means 2.0 on both axes.
    data.imageData = pictureData(1000, 800);
    RegionData point = pointAt(QPointF(100, 200), QStringLiteral("Stirn"));
    point.labelPos = QPointF(50, 60);
    point.symbolSize = 33;
    point.fontSize = 24;
    // Refers to the shared annotation with id 1 created below. The next free id is set to 2 so
    // that it lies past the one in use.
    point.sharedAnnotationId = 1;
    RegionData segment;
    segment.type = 1;
    segment.geometry = {QPointF(300, 300), QPointF(400, 300), QPointF(350, 400)};
    segment.label = QStringLiteral("Bauch");
    data.regions = {point, segment};
    SharedAnnotation shared;
    shared.id = 1;
    shared.label = QStringLiteral("Kopf");
    shared.labelPos = QPointF(10, 20);
    data.sharedAnnotations = {shared};
    data.nextSharedAnnotationId = 2;
    // Its position is left at the default, which the replacement test expects to be (0, 0).
    FreeTextData atOrigin;
    atOrigin.text = QStringLiteral("Ursprung");
    FreeTextData note;
    note.text = QStringLiteral("Notiz");
    note.scenePos = QPointF(30, 40);
    note.fontSize = 18;
    data.freeTexts = {atOrigin, note};
    data.legendScenePos = QPointF(700, 500);
    return data;
}

// The module in its analysis view with the template and one value per region.
std::unique_ptr<BildanalyseModul> analysedModule(const RadbildData &data)
{
    // The first constructor argument chooses the view the module starts in: 1 is the analysis, 0
    // the editor.
    auto module = std::make_unique<BildanalyseModul>(1, nullptr);
    module->templateData() = data;
    // Overrides the sizes of the passed template, so the first region has 25 here and not the 33
    // from layoutTemplate. Tests that compare symbol sizes have to expect 25.
    for (RegionData &region : module->templateData().regions)
        region.symbolSize = 25;
    // One value of 500 for each region, so the number of values matches the number of regions.
    // With values present, the file and camera imports ask before they discard anything.
    module->setAnalysisValuesFromCamera(QList<int>(data.regions.size(), 500));
    return module;
}

// Compares only the beginning of the text, so the caller need not repeat whatever follows it in
// the menu. The first match wins, and without a match the result is null.
QAction *menuAction(QToolButton *button, const QString &startsWith)
{
    for (QAction *action : button->menu()->actions()) {
        if (action->text().startsWith(startsWith))
            return action;
    }
    return nullptr;
}

// Opens the settings file anew for each call, so the answer comes from what the module has stored
// and not from a widget's state. QSettings objects on the same file within one process see each
// other's changes at once.
QVariant moduleSetting(const QString &key)
{
    return QSettings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat).value(key);
}

} // namespace

// Each test builds its own module or main window, so no template passes from one test to the next.
// The settings file is the exception: what calculationSection switches there outlives its module.
class TestEditorBackground : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before the first test function and before any module is
    // constructed.
    void initTestCase()
    {
        registerApplicationIdentity();
        disableDefaultAnalysePreset();
    }

    // Qt Test runs the function of the same name without _data once for each row. The column names
    // and types must match its QFETCH lines.
    void replacementScalesTheLayout_data()
    {
        QTest::addColumn<QSize>("newSize");
        QTest::addColumn<double>("sx");
        QTest::addColumn<double>("sy");
        QTest::newRow("doubled") << QSize(2000, 1600) << 2.0 << 2.0;
        QTest::newRow("same size") << QSize(1000, 800) << 1.0 << 1.0;
        // Different factors per axis show up swapped or shared factors: 500 / 1000 gives 0.5
        // across and 1600 / 800 gives 2.0 down, so the point (100, 200) has to land on (50, 400).
        QTest::newRow("each axis its own") << QSize(500, 1600) << 0.5 << 2.0;
    }

    // Points, set label positions and free texts keep their place on the picture; sizes stay,
    // an unset label stays unset; the analysis of the old picture goes in any case.
    void replacementScalesTheLayout()
    {
        QFETCH(QSize, newSize);
        QFETCH(double, sx);
        QFETCH(double, sy);
        // A separate template as the yardstick. The module gets a copy of it, so the expected
        // positions are still computed from the old layout after the import has changed the
        // module's own.
        const RadbildData before = layoutTemplate();
        const auto module = analysedModule(before);
        // Makes sure there are values to lose; without this the check for empty values further
        // down would prove nothing.
        QCOMPARE(module->analysisValues().size(), 2);

        module->applyImportedBackground(QPixmap::fromImage(plainPicture(newSize.width(), newSize.height())),
                                        QStringLiteral("/bilder/neu.png"));
        const RadbildData &after = module->templateData();
        const auto scaled = [sx, sy](QPointF p) { return QPointF(p.x() * sx, p.y() * sy); };
        for (int i = 0; i < before.regions.size(); ++i) {
            // The number of points is compared first, because the inner loop uses the old count to
            // index the new list.
            QCOMPARE(after.regions[i].geometry.size(), before.regions[i].geometry.size());
            for (int k = 0; k < before.regions[i].geometry.size(); ++k)
                QCOMPARE(after.regions[i].geometry[k], scaled(before.regions[i].geometry[k]));
        }
        QCOMPARE(after.regions[0].labelPos, scaled(QPointF(50, 60)));
        QCOMPARE(after.sharedAnnotations[0].labelPos, scaled(QPointF(10, 20)));
        QCOMPARE(after.freeTexts.size(), 2);
        // The origin stays the origin under any factor, in contrast to the second text, which
        // moves from (30, 40) to (15, 80) in the row with 0.5 and 2.0.
        QCOMPARE(after.freeTexts[0].scenePos, QPointF(0, 0));
        QCOMPARE(after.freeTexts[1].scenePos, scaled(QPointF(30, 40)));
        // Sizes do not follow the picture: the fonts stay at 18 and 24 even when it doubles, and
        // the symbol keeps the 25 that analysedModule gave it.
        QCOMPARE(after.freeTexts[1].fontSize, 18);
        QCOMPARE(after.regions[0].fontSize, 24);
        QCOMPARE(after.regions[0].symbolSize, 25.0);

        QCOMPARE(after.imagePath, QStringLiteral("/bilder/neu.png"));
        QCOMPARE(decodedSize(after.imageData), newSize);
        QCOMPARE(module->backgroundImage().size(), newSize);
        // The legend is the one position that is not scaled. It falls back from (700, 500) to the
        // origin in every row, even when the new picture has the same size.
        QCOMPARE(after.legendScenePos, QPointF(0, 0));
        QVERIFY(module->analysisValues().isEmpty());
        QVERIFY(module->rawAnalysisValues().isEmpty());
        QVERIFY(module->isProjectModified());
        // The scene has to take on the extent of the new picture, otherwise the scaled positions
        // would refer to an area of another size.
        QCOMPARE(module->analyseGraphicsScene()->sceneRect(), QRectF(QPointF(0, 0), QSizeF(newSize)));
    }

    // An unset label position stays unset (the drawing places it later); sizes without extent
    // scale nothing.
    void scalingSkipsUnsetLabelsAndEmptySizes()
    {
        BildanalyseModul module(0, nullptr);
        module.templateData() = layoutTemplate();
        // A copy, not a reference: templateData() hands out the live template, which the calls
        // below work on.
        const RadbildData before = module.templateData();
        // An invalid old size in this call, a new size without height in the next. Either one has
        // to leave the whole layout alone, the horizontal axis included, although 2000 / 1000
        // alone would give a usable factor.
        module.scaleTemplateGeometry(QSizeF(), QSizeF(2000, 1600));
        module.scaleTemplateGeometry(QSizeF(1000, 800), QSizeF(2000, 0));
        QCOMPARE(module.templateData().regions[0].geometry, before.regions[0].geometry);
        QCOMPARE(module.templateData().freeTexts[1].scenePos, before.freeTexts[1].scenePos);
        // Three times as wide and equally high: the set label goes from (50, 60) to (150, 60), the
        // third point of the segment from (350, 400) to (1050, 400).
        module.scaleTemplateGeometry(QSizeF(1000, 800), QSizeF(3000, 800));
        QCOMPARE(module.templateData().regions[1].labelPos, QPointF(0, 0));
        QCOMPARE(module.templateData().regions[0].labelPos, QPointF(150, 60));
        QCOMPARE(module.templateData().regions[1].geometry[2], QPointF(1050, 400));
    }

    // A template's first picture brings the logo and the brand text, unless the template holds
    // something already; a replaced picture never does.
    void logoMarkOfAFirstPicture_data()
    {
        // Each row gives the starting template, the number of free texts expected after the import
        // and whether the logo mark is among them. The mark itself counts as two texts, icon and
        // brand.
        QTest::addColumn<RadbildData>("start");
        QTest::addColumn<int>("freeTexts");
        QTest::addColumn<bool>("marked");
        RadbildData empty;
        empty.version = 12;
        QTest::newRow("empty template") << empty << 2 << true;
        RadbildData withRegion = empty;
        withRegion.regions = {pointAt(QPointF(10, 10), QStringLiteral("A"))};
        QTest::newRow("with a region") << withRegion << 0 << false;
        RadbildData withText = empty;
        // A free text with nothing but default values is enough to hold the mark back; its
        // presence counts, not its content. The one text expected afterwards is this one.
        withText.freeTexts = {FreeTextData()};
        QTest::newRow("with a free text") << withText << 1 << false;
        RadbildData withPicture = empty;
        // The old picture has the same size as the imported one, so only the fact that there was a
        // picture tells this row from the empty template.
        withPicture.imageData = pictureData(800, 600);
        QTest::newRow("picture replaced") << withPicture << 0 << false;
    }

    void logoMarkOfAFirstPicture()
    {
        QFETCH(RadbildData, start);
        QFETCH(int, freeTexts);
        QFETCH(bool, marked);
        BildanalyseModul module(0, nullptr);
        module.templateData() = start;
        // An empty source path does not stop the import; the picture itself is handed over as a
        // pixmap.
        module.applyImportedBackground(QPixmap::fromImage(plainPicture(800, 600)), QString());
        const QList<FreeTextData> &texts = module.templateData().freeTexts;
        QCOMPARE(texts.size(), freeTexts);
        if (!marked)
            return;
        // On 800 x 600: icon 30, text 9 pt, margin 16, gap 9, text room 126, scale 0.5.
        const FreeTextData &icon = texts[0];
        // The mark is made of ordinary free texts in a fixed order, the icon first and the brand
        // text second. The icon carries a picture and no text.
        QVERIFY(icon.imageOnly && icon.imageBeforeText && icon.text.isEmpty());
        QCOMPARE(decodedSize(icon.imageData), QSize(1024, 1024));
        // A width of 60 at scale 0.5 gives the 30 pixels of the icon. The embedded picture keeps
        // its 1024 x 1024 pixels and is only drawn smaller.
        QCOMPARE(icon.imageWidth, 60);
        QCOMPARE(icon.opacity, 0.6);
        // Counted from the right edge: 800 less margin 16, text room 126, gap 9 and icon 30 leaves
        // 619. The height is 600 less the margin of 16, which is 584.
        QCOMPARE(icon.scenePos, QPointF(619, 584));
        const FreeTextData &brand = texts[1];
        QCOMPARE(brand.text, QStringLiteral("QiVO - Devoraredozediz"));
        // 18 at scale 0.5 gives the 9 pt on the picture.
        QCOMPARE(brand.fontSize, 18);
        QCOMPARE(brand.opacity, 0.6);
        QCOMPARE(brand.labelColor, QColor(Qt::white));
        QCOMPARE(brand.backgroundColor, QColor(55, 55, 55));
        // The text begins where icon and gap end: 619 + 30 + 9 = 658.
        QCOMPARE(brand.scenePos, QPointF(658, 562.925));
        QVERIFY(module.templateData().regions.isEmpty());
        // The editor draws the brand text as decoration, seen rather than read; once its text
        // is another, it is a free text like any.
        module.refreshEditorFreeTexts();
        // The scene items come in the order of the template's free texts, so index 1 is the brand
        // text here and again after the second refresh.
        QCOMPARE(module.editorFreeTextSceneItems().size(), 2);
        QVERIFY(!module.editorFreeTextSceneItems().at(0)->data(kSceneDecorationKey).toBool());
        QVERIFY(module.editorFreeTextSceneItems().at(1)->data(kSceneDecorationKey).toBool());
        module.templateData().freeTexts[1].text = QStringLiteral("Praxis Muster");
        // The decoration flag is set when the items are built, so a changed text takes effect only
        // with this refresh. The item is fetched again afterwards and not kept from before.
        module.refreshEditorFreeTexts();
        QVERIFY(!module.editorFreeTextSceneItems().at(1)->data(kSceneDecorationKey).toBool());

        // The limits of a large picture: icon 150, text 40 pt, margin 75, gap 45, room 500.
        module.templateData().freeTexts.clear();
        // Called directly, without an import, on a cleared list, so the two texts found next come
        // from this call alone.
        module.addLogoWatermark(QSizeF(4000, 3000));
        QCOMPARE(module.templateData().freeTexts.size(), 2);
        // The stored width is 60 again, as on the small picture. The scale alone makes the
        // difference: at 2.5, 60 becomes 150 and the font size 16 becomes 40.
        QCOMPARE(module.templateData().freeTexts[0].imageWidth, 60);
        // The same sum with the upper limits: 4000 - 75 - 500 - 45 - 150 = 3230 across and 3000 -
        // 75 = 2925 down. The brand text follows at 3230 + 150 + 45 = 3425.
        QCOMPARE(module.templateData().freeTexts[0].scenePos, QPointF(3230, 2925));
        QCOMPARE(module.templateData().freeTexts[1].fontSize, 16);
        QCOMPARE(module.templateData().freeTexts[1].scenePos, QPointF(3425, 2823));
        // Nothing for a picture without extent.
        module.addLogoWatermark(QSizeF(0, 300));
        QCOMPARE(module.templateData().freeTexts.size(), 2);
    }

    // With analysis values the import asks before they go; No keeps everything. A file that is
    // no picture is reported and changes nothing.
    void importFromAFileAsksAndReports()
    {
        QTemporaryDir folder;
        const QString broken = folder.filePath(QStringLiteral("kaputt.png"));
        {
            // The inner block closes the file and thereby flushes it, so the import below reads
            // the finished content. The suffix says PNG while the content is plain text, so the
            // failure comes from decoding.
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("kein Bild");
        }
        const RadbildData before = layoutTemplate();
        const auto module = analysedModule(before);
        {
            ScriptedPrompts prompts;
            // No is the answer to the first question, and neither a file chooser nor a change of
            // view may follow it.
            prompts.expectMessage(QStringLiteral("Hintergrundbild ersetzen"), QMessageBox::No);
            module->onImportFromFile();
        }
        QCOMPARE(module->activeView(), 1);
        QCOMPARE(module->analysisValues().size(), 2);
        QCOMPARE(module->templateData().imageData, before.imageData);
        {
            ScriptedPrompts prompts;
            // The order of the expectations is the order of the import: the question about
            // replacing, the question about leaving the analysis, the file chooser, then the
            // report. The analysis is thus given up before it is known whether the file can be
            // read.
            prompts.expectMessage(QStringLiteral("Möchten Sie fortfahren?"), QMessageBox::Yes)
                .expectMessageChoosing(QStringLiteral("Vorlage bearbeiten"), QStringLiteral("Analyse verwerfen"))
                .expectFile(broken, QStringLiteral("Hintergrundbild auswählen"))
                .expectMessage(QStringLiteral("Bild konnte nicht geladen werden."));
            module->onImportFromFile();
        }
        // The change to the editor stays even though the loading failed; picture, source path and
        // layout are still the old ones.
        QCOMPARE(module->activeView(), 0);
        QCOMPARE(module->templateData().imageData, before.imageData);
        QCOMPARE(module->templateData().imagePath, before.imagePath);
        QCOMPARE(module->templateData().regions[0].geometry, before.regions[0].geometry);

        // Without values there is no question; a cancelled chooser changes nothing, a missing
        // file is reported like a broken one.
        {
            ScriptedPrompts prompts;
            // Serves both calls below. The empty path is the cancelled chooser and ends the first
            // call without a message; the second call takes the missing file and the report.
            prompts.expectFile(QString()).expectFile(folder.filePath(QStringLiteral("fehlt.PNG")))
                .expectMessage(QStringLiteral("Bild konnte nicht geladen werden."));
            module->onImportFromFile();
            module->onImportFromFile();
        }
        QCOMPARE(module->templateData().imageData, before.imageData);
    }

    // A camera picture has no source file; the camera command asks before it opens the picker.
    void cameraPicture()
    {
        const auto module = analysedModule(layoutTemplate());
        // The module does not open the picker itself but asks for it by signal, so counting the
        // signal shows whether the command got that far.
        QSignalSpy picker(module.get(), &BildanalyseModul::requestOpenCameraPickerDialog);
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Hintergrundbild ersetzen"), QMessageBox::No);
            module->onImportFromCamera();
        }
        QCOMPARE(picker.count(), 0);
        // A null image is ignored: source path and values must both survive it.
        module->loadBackgroundFromCameraImage(QImage());
        QCOMPARE(module->templateData().imagePath, QStringLiteral("/bilder/alt.png"));
        QCOMPARE(module->analysisValues().size(), 2);

        // Half of 1000 x 800 on both axes, so the first point goes from (100, 200) to (50, 100).
        // The old source path is cleared, since it would name a file the picture did not come
        // from.
        module->loadBackgroundFromCameraImage(plainPicture(500, 400, Qt::darkRed));
        QVERIFY(module->templateData().imagePath.isEmpty());
        QCOMPARE(module->backgroundImage().size(), QSize(500, 400));
        QCOMPARE(module->templateData().regions[0].geometry.first(), QPointF(50, 100));
        QVERIFY(module->analysisValues().isEmpty());

        // The values went with the new picture, so nothing is asked this time: the command changes
        // to the editor and sends the signal once.
        module->onImportFromCamera();
        QCOMPARE(module->activeView(), 0);
        QCOMPARE(picker.count(), 1);
    }

    // Outside the main window there is no client: the hint offers the way to one and does
    // nothing when cancelled.
    void clientPictureWithoutMainWindow()
    {
        BildanalyseModul module(0, nullptr);
        ScriptedPrompts prompts;
        prompts.expectMessageChoosing(QStringLiteral("Bitte zuerst in QiVO einen Klienten auswählen."),
                                      QStringLiteral("Abbruch"));
        module.onImportFromClientPicture();
        QCOMPARE(prompts.pending(), 0);
        // The button leading to the client selection is only looked up, not pressed; the scripted
        // answer was to cancel.
        QVERIFY(prompts.shown().first().buttons.contains(QStringLiteral("Zur Auswahl...")));
        QVERIFY(module.templateData().imageData.isEmpty());
    }

    // Fit sets the slider within its range while the view keeps the fitted scale; the slider
    // then replaces the fitted transform with a pure scale.
    void zoomAndFit()
    {
        BildanalyseModul module(0, nullptr);
        module.resize(1100, 700);
        module.show();
        // The fit is computed from the viewport's size, which is final only after the window has
        // been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QGraphicsView *view = module.form()->graphicsView_editor;
        const QSize viewport = view->viewport()->size();
        // The small picture below needs this room: at 12 pixels width, a viewport of 50 already
        // allows a scale of about 4.2, beyond the slider's 400 %.
        QVERIFY(viewport.width() > 50 && viewport.height() > 50);

        // Four times the viewport in both directions, so the fitted scale is 1/4 and the slider
        // has to show 25.
        module.templateData().imageData = pictureData(4 * viewport.width(), 4 * viewport.height());
        module.rebuildEditorScene();
        QCOMPARE(module.form()->slider_editorZoom->value(), 25);
        QCOMPARE(module.form()->label_editorZoomPercent->text(), QStringLiteral("25 %"));

        module.templateData().imageData = pictureData(12, 8);
        module.rebuildEditorScene();
        // The slider stops at its upper end of 400 while the view goes on beyond a scale of 4.0.
        // Slider and view may therefore differ after a fit, until the slider is moved.
        QCOMPARE(module.form()->slider_editorZoom->value(), 400);
        QCOMPARE(module.form()->label_editorZoomPercent->text(), QStringLiteral("400 %"));
        QVERIFY(view->transform().m11() > 4.0);

        module.form()->slider_editorZoom->setValue(150);
        // Comparing the whole transform and not just its factor shows that nothing of the earlier
        // fit is left in it.
        QCOMPARE(view->transform(), QTransform::fromScale(1.5, 1.5));
        QCOMPARE(module.form()->label_editorZoomPercent->text(), QStringLiteral("150 %"));

        // The editor's controls do nothing to the view while the analysis is shown.
        module.setActiveView(1);
        // The slot is called directly, as the slider would do it. The view has to keep 1.5 and not
        // take 0.5.
        module.onEditorZoomChanged(50);
        QCOMPARE(view->transform(), QTransform::fromScale(1.5, 1.5));
    }

    // The calculation switch is remembered in the settings and shows the section checked, in
    // the editor only as far as the labels section shows.
    void calculationSection()
    {
        BildanalyseModul module(0, nullptr);
        Ui::BildanalyseModul *form = module.form();
        // The module is never shown here, so isVisible() would be false for every section.
        // isHidden() tells whether a section itself was hidden. The first check also needs the
        // stored switch to be off at the start.
        QVERIFY(form->groupBox_inspectorBerechnung->isHidden());
        QVERIFY(!form->groupBox_inspectorRegionen->isHidden());

        form->toolButton_editorInspectorBerechnung->setChecked(true);
        QVERIFY(module.editorCalculationSectionOpen());
        QCOMPARE(moduleSetting(QStringLiteral("Bildanalyse/EditorInspectorBerechnung")).toBool(), true);
        QVERIFY(!form->groupBox_inspectorBerechnung->isHidden());
        QVERIFY(form->groupBox_inspectorBerechnung->isChecked());

        // The switch expresses the wish, the section its effect: without the labels section the
        // calculation section goes too, while the tool button stays checked, so the section can
        // come back later.
        form->groupBox_inspectorBeschriftung->hide();
        module.applyBerechnungSectionVisibility();
        QVERIFY(form->groupBox_inspectorBerechnung->isHidden());
        QVERIFY(!form->groupBox_inspectorBerechnung->isChecked());
        QVERIFY(form->toolButton_editorInspectorBerechnung->isChecked());
        form->groupBox_inspectorBeschriftung->show();

        // The regions section belongs to the editor: it disappears in the analysis and returns
        // with the editor, together with the calculation section, whose switch is still on.
        module.setActiveView(1);
        module.applyBerechnungSectionVisibility();
        QVERIFY(form->groupBox_inspectorRegionen->isHidden());
        module.setActiveView(0);
        QVERIFY(!form->groupBox_inspectorRegionen->isHidden());
        QVERIFY(!form->groupBox_inspectorBerechnung->isHidden());

        // Besides the check itself, this leaves the stored switch off, which is the state the
        // beginning of this test expects.
        form->toolButton_editorInspectorBerechnung->setChecked(false);
        QCOMPARE(moduleSetting(QStringLiteral("Bildanalyse/EditorInspectorBerechnung")).toBool(), false);
        QVERIFY(form->groupBox_inspectorBerechnung->isHidden());
    }

    // The label background mode of the analysis view follows the radio buttons there; in the
    // editor they change nothing.
    void labelBackgroundMode()
    {
        BildanalyseModul module(1, nullptr);
        RadbildData data = layoutTemplate();
        // One region without a shared label leaves a single label in the scene, so the search
        // below cannot pick up the background of another.
        data.regions = {data.regions.first()};
        data.regions[0].sharedAnnotationId = -1;
        data.sharedAnnotations.clear();
        data.showLabels = true;
        module.templateData() = data;
        module.rebuildAnalyseScene();
        module.refreshAnalyseScene();
        // Gives the opacity of the first filled path item whose entry under key 257 is 0, or -1 if
        // there is none. An item without that entry passes as well, because an invalid QVariant
        // converts to 0. The scene is searched anew on each call, so no item is held across a
        // redraw.
        const auto labelFill = [&module]() -> int {
            for (QGraphicsItem *item : module.analyseGraphicsScene()->items()) {
                auto *shape = qgraphicsitem_cast<QGraphicsPathItem *>(item);
                if (shape && shape->data(257).toInt() == 0 && shape->brush().style() != Qt::NoBrush)
                    return shape->brush().color().alpha();
            }
            return -1;
        };
        QCOMPARE(labelFill(), 235);
        // No refresh is called here: switching the radio button has to redraw the labels by
        // itself.
        module.form()->radioButton_backgroundTransparent->setChecked(true);
        QCOMPARE(labelFill(), 0);
        module.form()->radioButton_backgroundOriginal->setChecked(true);
        QCOMPARE(labelFill(), 235);

        module.setActiveView(0);
        // The same button as before, but pressed in the editor. Back in the analysis the fill has
        // to be 235 still, even after a refresh.
        module.form()->radioButton_backgroundTransparent->setChecked(true);
        module.setActiveView(1);
        module.refreshAnalyseScene();
        QCOMPARE(labelFill(), 235);
    }

    // The client's profile picture in the main window: without one the hint leads to the
    // clients page; with one it becomes the background, its file the source.
    void clientPictureInTheMainWindow()
    {
        skipFirstDataSet();
        const auto camera = constructMainWindow();
        KlientStruct client;
        client.nummer = 7;
        client.vorname = QStringLiteral("Bea");
        client.nachname = QStringLiteral("Bild");
        chooseClient(camera.get(), client);
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        // The path is known whether or not the file exists. Removing the file sets up the case
        // without a picture, even if an earlier run left one there.
        const QString path = camera->currentClientPicturePath();
        QVERIFY(!path.isEmpty());
        QFile::remove(path);
        {
            ScriptedPrompts prompts;
            prompts.expectMessageChoosing(QStringLiteral("Für den ausgewählten Klienten ist kein Bild hinterlegt."),
                                          QStringLiteral("Zum Klienten..."));
            module->onImportFromClientPicture();
        }
        QCOMPARE(camera->activeSidebarButtonNow(),
                 camera->findChild<QAbstractButton *>(QStringLiteral("toolButton_Klient_Mainmenu")));
        QVERIFY(module->templateData().imageData.isEmpty());

        // QImage::save() creates no directories, so the folder of the client's picture has to
        // exist first.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(plainPicture(320, 240, Qt::darkCyan).save(path));
        module->onImportFromClientPicture();
        // In contrast to a camera picture, this one has a file, and its path is recorded as the
        // source.
        QCOMPARE(module->templateData().imagePath, path);
        QCOMPARE(module->backgroundImage().size(), QSize(320, 240));
        QCOMPARE(module->activeView(), 0);
    }

    // The practitioner's road: a new template, its picture from a file through the import menu,
    // two labelled points, a free text, a group holding both points, the labels placed
    // automatically; saved, another template, opened again: the same template.
    void newTemplatePictureAndPointsSurviveSaving()
    {
        QTemporaryDir folder;
        const QString picturePath = folder.filePath(QStringLiteral("RUECKEN.JPG"));
        QVERIFY(plainPicture(900, 600, QColor(200, 180, 150)).save(picturePath, "JPG"));
        const QString templatePath = folder.filePath(QStringLiteral("Rücken.glimora"));

        skipFirstDataSet();
        const auto camera = constructMainWindow();
        camera->resize(1600, 1000);
        camera->show();
        // The clicks further down go through mapFromScene(), which needs a viewport in its final
        // size.
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->findChild<QAbstractButton *>(QStringLiteral("toolButton_Analyse"))->click();
        camera->findChild<QAbstractButton *>(QStringLiteral("pushButton_pixelAnalyse"))->click();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        QTRY_VERIFY(module->isVisible());
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Rücken"), true, QStringLiteral("Name der neuen Vorlage"));
            module->form()->pushButton_projectNew->click();
        }
        QAction *fromFile = menuAction(module->form()->toolButton_projectImport, QStringLiteral("Hintergrundbild aus Datei"));
        QVERIFY(fromFile);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(picturePath, QStringLiteral("Hintergrundbild auswählen"));
            fromFile->trigger();
        }
        QCOMPARE(module->templateData().imagePath, picturePath);
        QCOMPARE(module->backgroundImage().size(), QSize(900, 600));
        // Neither was typed: a new template is empty, so its first picture brings the logo mark
        // with icon and brand text. The practitioner's own text will therefore be the third, at
        // index 2.
        QCOMPARE(module->templateData().freeTexts.size(), 2);
        QGraphicsView *view = module->form()->graphicsView_editor;
        QCOMPARE(view->scene()->sceneRect(), QRectF(0, 0, 900, 600));
        QVERIFY(module->editorEmptyState()->isHidden());
        // The whole picture is in sight after the import.
        QVERIFY(view->viewport()->rect().contains(view->mapFromScene(QPointF(899, 599))));

        module->form()->pushButton_modePoint->click();
        for (const QPointF at : {QPointF(200, 150), QPointF(600, 400)})
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(at));
        QCOMPARE(module->templateData().regions.size(), 2);
        // mapFromScene() rounds to whole viewport pixels, so the clicked point comes back slightly
        // off. A distance below 2 scene units is accepted instead of equality.
        QVERIFY(QLineF(module->templateData().regions[1].geometry.value(0), QPointF(600, 400)).length() < 2.0);

        // Labels typed in the side pane; a new group for the second point, the first assigned to it.
        Ui::BildanalyseModul *form = module->form();
        // A checkable group box disables its children while it is unchecked, and a disabled field
        // takes no typed keys.
        form->groupBox_inspectorBeschriftung->setChecked(true);
        form->groupBox_inspectorGruppe->setChecked(true);
        form->groupBox_inspectorRegionen->setChecked(true);
        for (int row : {0, 1}) {
            form->tableWidget_regions->selectRow(row);
            // Selecting everything makes the typed text replace whatever label the region has.
            form->lineEdit_inspectorLabel->selectAll();
            QTest::keyClicks(form->lineEdit_inspectorLabel, row == 0 ? QStringLiteral("Schulter") : QStringLiteral("Kreuz"));
        }
        QCOMPARE(module->templateData().regions[0].label, QStringLiteral("Schulter"));
        QCOMPARE(module->templateData().regions[1].label, QStringLiteral("Kreuz"));
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Wirbelsäule"), true, QStringLiteral("Gruppenname:"));
            // The loop above ended on row 1, so the second point is the selected one and goes into
            // the new group. The first is added by hand through the combo box.
            form->pushButton_gruppeNeu->click();
        }
        form->tableWidget_regions->selectRow(0);
        form->comboBox_inspectorGruppe->setCurrentIndex(form->comboBox_inspectorGruppe->findText(QStringLiteral("Wirbelsäule")));
        QCOMPARE(module->templateData().groups.size(), 1);
        const int groupId = module->templateData().groups.first().id;
        QCOMPARE(module->templateData().regions[0].groupId, groupId);
        QCOMPARE(module->templateData().regions[1].groupId, groupId);

        // A free text where the tool is used, its words typed in the side pane.
        form->pushButton_modeFreeText->click();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(450, 250)));
        QCOMPARE(module->templateData().freeTexts.size(), 3);
        form->lineEdit_freeTextContent->selectAll();
        QTest::keyClicks(form->lineEdit_freeTextContent, QStringLiteral("Haltung"));
        QCOMPARE(module->templateData().freeTexts[2].text, QStringLiteral("Haltung"));

        // "Automatisch platzieren" moves the labels off their first places.
        const QPointF firstLabel = module->templateData().regions[0].labelPos;
        const QPointF secondLabel = module->templateData().regions[1].labelPos;
        form->pushButton_editorLabelAutoLayout->click();
        QVERIFY(module->templateData().regions[0].labelPos != firstLabel
                || module->templateData().regions[1].labelPos != secondLabel);

        // Has to be a copy: the module replaces its template twice from here on, and a reference
        // would end up comparing the reopened template with itself.
        const RadbildData saved = module->templateData();
        {
            ScriptedPrompts prompts;
            prompts.expectFile(templatePath, QStringLiteral("Glimora-Vorlage speichern"));
            menuAction(module->form()->toolButton_projectSave, QStringLiteral("Vorlage speichern"))->trigger();
        }
        QVERIFY(!module->isProjectModified());
        {
            ScriptedPrompts prompts;
            // Only the name is asked for, since saving has just cleared the modified mark.
            prompts.expectInput(QStringLiteral("Leer"), true, QStringLiteral("Name der neuen Vorlage"));
            module->form()->pushButton_projectNew->click();
        }
        // Shows that the points are really gone, so what is found after opening must come from the
        // file.
        QVERIFY(module->templateData().regions.isEmpty());
        {
            ScriptedPrompts prompts;
            // The new template already counts as modified although nothing was drawn in it, so
            // opening another one asks first.
            prompts.expectMessage(QStringLiteral("Ungespeicherte Änderungen"), QMessageBox::Discard)
                .expectFile(templatePath, QStringLiteral("Glimora-Vorlage"));
            module->form()->pushButton_projectOpen->click();
        }
        QCOMPARE(module->projectPath(), templatePath);
        const RadbildData &reopened = module->templateData();
        QCOMPARE(reopened.displayName, QStringLiteral("Rücken"));
        QCOMPARE(reopened.imagePath, picturePath);
        // The picture data is compared as a whole and not by size alone: saving and opening must
        // not encode it again.
        QCOMPARE(reopened.imageData, saved.imageData);
        QCOMPARE(reopened.regions.size(), 2);
        // Exact comparison, without the tolerance used for the mouse click: what was stored must
        // come back unchanged, including the group id that links both points to their group.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(reopened.regions[i].geometry, saved.regions[i].geometry);
            QCOMPARE(reopened.regions[i].label, saved.regions[i].label);
            QCOMPARE(reopened.regions[i].labelPos, saved.regions[i].labelPos);
            QCOMPARE(reopened.regions[i].groupId, groupId);
        }
        QCOMPARE(reopened.groups.size(), 1);
        QCOMPARE(reopened.groups.first().id, groupId);
        QCOMPARE(reopened.groups.first().name, QStringLiteral("Wirbelsäule"));
        QCOMPARE(reopened.groups.first().color, saved.groups.first().color);
        // If this counter were lost, a group created after reopening could get an id that is
        // already taken.
        QCOMPARE(reopened.nextGroupId, saved.nextGroupId);
        QCOMPARE(reopened.freeTexts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(reopened.freeTexts[i].scenePos, saved.freeTexts[i].scenePos);
            // Covers the icon of the logo mark as well, whose content is a picture and not a text.
            QCOMPARE(reopened.freeTexts[i].imageData, saved.freeTexts[i].imageData);
            QCOMPARE(reopened.freeTexts[i].text, saved.freeTexts[i].text);
        }
        QCOMPARE(view->scene()->sceneRect(), QRectF(0, 0, 900, 600));
    }
};


// A class with Q_OBJECT that is defined in a .cpp file needs its generated moc source included at
// the end of that file, after the class definition.
QIVO_TEST_MAIN(TestEditorBackground)
#include "tst_editorbackground.moc"
