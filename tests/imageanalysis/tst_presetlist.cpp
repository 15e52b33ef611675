// The analysis presets in the analysis view: the list with its marks and icons, the default
// preset, applying a chosen preset to the view and the database pool, the question before a
// database preset drops values, the manage menu, the system preview labels, the drawing of the
// preset entries and the widened popup, and a preset chosen after an analysis in the main window.
#include "../capture/CameraFixture.h"
#include "DbLayerFixture.h"
#include "DialogAnswerer.h"
#include "FifoProbe.h"
#include "MainWindowFixture.h"
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "app/core/AppIdentity.h"
#include "app/core/GlobalValues.h"
#include "app/core/Random.h"
#include "clients/core/KlientStruct.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/PresetComboDelegate.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/DbLayerDatabaseBrowser.h"
#include "imageanalysis/core/DbLayerDraw.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "imageanalysis/BildanalyseModulForm.h"
#include "mainwindow/CameraForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <memory>

namespace {

// Encodes a plain 120 x 80 PNG in memory and returns it as base64 text, the form in which
// analysisModule hands the picture to the template data.
QByteArray greyPicture()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save writes to a device that is already open, so the buffer is opened first; after
    // the save the PNG bytes are in the array the buffer wraps.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// The analysis view with a picture and three point regions of symbol sizes 25, 14 and 30.
std::unique_ptr<BildanalyseModul> analysisModule()
{
    // The picture and the regions go into the template before the view is activated. Opening the
    // analysis view applies the default preset, which changes symbol sizes and selects regions, so
    // regions added later would miss it.
    auto module = std::make_unique<BildanalyseModul>(0, nullptr);
    RadbildData &data = module->templateData();
    data.imageData = greyPicture();
    const double sizes[] = {25.0, 14.0, 30.0};
    for (int i = 0; i < 3; ++i) {
        RegionData region;
        // Each region is a single point; the three lie at x = 20, 50 and 80 on y = 40, all inside
        // the 120 x 80 picture.
        region.geometry = {QPointF(20 + 30 * i, 40)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        // Sizes 25 and 14 count as default sizes and are replaced by a preset's symbol size, while
        // 30 counts as set by hand and stays. The size checks of the tests rest on this mix.
        region.symbolSize = sizes[i];
        data.regions.append(region);
    }
    // This is the step that applies the default preset, so every module returned here starts in
    // colour mode with the "Default" entry chosen.
    module->setActiveView(1);
    return module;
}

// Writes the object as JSON into the preset folder, replacing a file of the same name, and returns
// the path under which the combo box lists it. The file is closed on return, so a reader that
// follows sees the full content. If the file can't be opened the path is empty, which choosePreset
// rejects.
QString writePreset(const QString &fileName, const QJsonObject &object)
{
    const QString path = QDir(analysePresetFolder()).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(QJsonDocument(object).toJson());
    return path;
}

// Lists the preset file and chooses it in the combo box, as the practitioner does.
void choosePreset(BildanalyseModul &module, const QString &path)
{
    // The module filled its list when it was built, before the test wrote its file, so the list is
    // read again before the path is looked up.
    module.refreshAnalysePresetList();
    QComboBox *box = module.form()->comboBox_analysePreset;
    const int index = box->findData(path);
    // Index 0 is the row without a preset and -1 means not found, so both fail here. QVERIFY2
    // leaves just this helper: the test is marked as failed, but the caller goes on with its next
    // statement.
    QVERIFY2(index > 0, qPrintable(path));
    // The combo box reports a change when the index differs from the current one, and that change
    // is what applies the preset. Choosing the entry that is already current would do nothing.
    box->setCurrentIndex(index);
}

// Returns the raw PNG bytes of a small picture in one hue. Different hues give different bytes, so
// tests can recognise a picture by comparing byte arrays.
QByteArray colourPng(int hue)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(hue, 200, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A database whose entries carry the pictures, and one entry without a picture.
QString pictureDatabase(const QString &fileName, const QList<QByteArray> &pictures)
{
    // The database is placed beside the preset folder, not in it. The pictures become entries in
    // list order, followed by one entry with no picture, which the preview must pass over.
    const QString path = QDir(analysePresetFolder()).filePath(QStringLiteral("../") + fileName);
    QList<DbLayerFixture::Row> rows;
    for (int i = 0; i < pictures.size(); ++i)
        rows.append({0, QStringLiteral("Eintrag %1").arg(i), QStringLiteral("Text"), QString(), pictures.at(i)});
    rows.append({0, QStringLiteral("Ohne Bild"), QStringLiteral("Text"), QString(), QByteArray()});
    DbLayerFixture::writeTable(path, QStringLiteral("main"), rows);
    return QFileInfo(path).absoluteFilePath();
}

// Collects the shown texts in list order, so that one comparison covers the wording, the marks,
// the order and the number of entries.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Returns the sizes in region order, so position i in an expected list belongs to region i.
QList<double> symbolSizes(const BildanalyseModul &module)
{
    QList<double> sizes;
    for (const RegionData &region : module.templateData().regions)
        sizes << region.symbolSize;
    return sizes;
}

// Chooses the entry of the manage menu once it is open.
void chooseManageEntry(BildanalyseModul &module, const QString &entry, QStringList *shown = nullptr)
{
    // Queued before the click because the click does not return until the menu is closed: the
    // timer fires inside the menu's own event loop. The entry text is copied into the lambda, but
    // the list is held by pointer and must outlive the call. With the module as context, the timer
    // is dropped if the module is destroyed first.
    QTimer::singleShot(0, &module, [entry, shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            // Separators have no text of their own to compare, so they are left out and the
            // collected list can be matched against the exact entries offered.
            if (shown && !action->isSeparator())
                *shown << action->text();
            if (action->text() == entry)
                chosen = action;
        }
        if (!chosen) {
            // The menu is closed before the failure is reported. QFAIL leaves just the lambda, and
            // a menu still open would keep the click below waiting for ever.
            menu->close();
            QFAIL(qPrintable(entry));
        }
        // The entry is made active and confirmed with Return, as from the keyboard. This triggers
        // the action and also closes the menu, which lets the click return.
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // When this returns, the chosen action has run to its end, including the prompts it opened, so
    // callers can check the result at once.
    module.form()->pushButton_analysePresetManage->click();
}

} // namespace

// Each test builds its own module and works through its widgets, then compares the widgets with
// the template data and the files on disk. Qt Test runs the slots in declaration order, so the
// comparison of the whole preset list comes before the other tests write presets into the same
// folder.
class TestPresetList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the application's identity is registered
    // before a module is built.
    void initTestCase() { registerApplicationIdentity(); }

    // A fresh folder: the built-in presets in file-name order, one per comparison key, with
    // the bipolar marks; the default preset is applied and shown once the view opens.
    void freshListAndDefaultPreset()
    {
        // A user's copy named "Default" hides behind the built-in one.
        AnalysePreset own;
        // Saved before the module exists, so the very first fill of the list meets two files with
        // the display name "Default". The expected list holds that name once.
        QVERIFY(saveAnalysePresetFile(QDir(analysePresetFolder()).filePath(QStringLiteral("Default Kopie.json")),
                                      QStringLiteral("Default"), own));
        auto module = analysisModule();
        QComboBox *box = module->form()->comboBox_analysePreset;
        const QString bipolar = QStringLiteral(" · BIPOLAR");
        // The first row stands for the current settings and has no preset behind it, so presets
        // start at index 1. Other checks in this class depend on that when they ask for an index
        // above 0.
        const QStringList expected = {
            QStringLiteral("(Aktuelle Einstellungen)"),
            QStringLiteral("Aura Zustand"),
            QStringLiteral("Bio-Feedback Score"),
            QStringLiteral("Bioenergetik Heatmap") + bipolar,
            QStringLiteral("Bodenqualitaet"),
            QStringLiteral("Chakra Zusatnd"),
            QStringLiteral("Daten-Visualisierung"),
            QStringLiteral("DB-Analyse"),
            QStringLiteral("Default"),
            QStringLiteral("Engel & Daemonen"),
            QStringLiteral("Farbsystem Ampel, Legende, Beschriftung eingefaerbt, Zahlen 1 - 100"),
            QStringLiteral("Feminine Warning (Symbole)"),
            QStringLiteral("Geopathische Belastung"),
            QStringLiteral("Geschaeftspotential"),
            QStringLiteral("Geschaeftspotenzial (Symbole)"),
            QStringLiteral("Gewebe Zustand"),
            QStringLiteral("Halvorn Zeichen - Limit 3"),
            QStringLiteral("Lebensmittel Vertraeglichkeit"),
            QStringLiteral("Licht & Resonanz"),
            QStringLiteral("Licht & Resonanz, Limit 3"),
            QStringLiteral("Meridian Energie"),
            QStringLiteral("Organ Vitalitaet"),
            QStringLiteral("Raumenergie"),
            QStringLiteral("Risikobewertung"),
            QStringLiteral("Spirituelle Entwicklung"),
            QStringLiteral("Toxizitaet, Symbole"),
            QStringLiteral("Wasserqualitaet"),
            QStringLiteral("Yin-Yang Spektrum") + bipolar,
        };
        QCOMPARE(comboTexts(box), expected);
        // The closed box shows a short preview strip, which leaves the preset's name room.
        QCOMPARE(box->iconSize(), QSize(64, 22));
        // The row for the current settings has neither a preview icon nor a file path; the missing
        // path tells it apart from a preset.
        QVERIFY(box->itemIcon(0).isNull());
        QVERIFY(box->itemData(0).toString().isEmpty());
        // Every preset row has an icon and an absolute path as its data. The tool tip and the mark
        // are compared as two truth values, so a bipolar tool tip without the mark fails just as a
        // mark without the tool tip does.
        for (int i = 1; i < box->count(); ++i) {
            QVERIFY2(!box->itemIcon(i).isNull(), qPrintable(box->itemText(i)));
            QVERIFY(QFileInfo(box->itemData(i).toString()).isAbsolute());
            QCOMPARE(box->itemData(i, Qt::ToolTipRole).toString().startsWith(QStringLiteral("Bipolares System.")),
                     box->itemText(i).endsWith(bipolar));
        }

        // The default preset: applied once, shown as the current entry.
        QCOMPARE(box->currentText(), QStringLiteral("Default"));
        // The remembered index is the entry the box returns to when a question is declined, so it
        // has to follow the entry that was applied.
        QCOMPARE(module->rememberedPresetIndex(), box->currentIndex());
        // Once applied, the default preset is no longer pending and does not overwrite later
        // settings.
        QVERIFY(!module->isDefaultPresetPending());
        QVERIFY(module->form()->radioButton_displayModeColor->isChecked());
        QCOMPARE(module->form()->comboBox_analyseColorSystem->currentText(), QStringLiteral("Ampel"));
        // The "Ampel" colour system has three steps; later tests use this count to tell whether
        // the default settings are still in force.
        QCOMPARE(module->templateData().colorEntries.size(), 3);
        // All three regions, numbered from 0, are selected after the view has opened.
        QCOMPARE(module->selectedAnalyseRegions(), (QSet<int>{0, 1, 2}));
        // Its symbol size 35 reaches the default-sized regions and marks the template modified.
        QCOMPARE(symbolSizes(*module), (QList<double>{35, 35, 30}));
        QVERIFY(module->isProjectModified());
        QCOMPARE(module->effectiveLabelFontSize(1), 35);

        // A refill keeps the choice; a manual change shows the current settings again.
        module->refreshAnalysePresetList();
        // Refilling rebuilds the rows, so this shows that the choice is restored and that the
        // rebuild is not taken for a manual change.
        QCOMPARE(box->currentText(), QStringLiteral("Default"));
        // toggle() changes the box whatever the preset had set it to, so a change is sure to be
        // reported; setting a fixed value might change nothing.
        module->form()->checkBox_analyseColorizeLabel->toggle();
        QCOMPARE(box->currentIndex(), 0);
        // Falling back to the current settings must not arm the default preset again, or it would
        // be applied over the manual change.
        QVERIFY(!module->isDefaultPresetPending());
    }

    // The expected number stands for the mode: 0 colour, 1 symbol, 2 database. The names are
    // matched with their case, so "Color" is not the colour mode; like any unknown name in these
    // rows it ends in the symbol mode.
    void displayModeText_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("expected");
        QTest::newRow("color") << QStringLiteral("color") << 0;
        QTest::newRow("capital Color") << QStringLiteral("Color") << 1;
        QTest::newRow("symbol") << QStringLiteral("symbol") << 1;
        QTest::newRow("database") << QStringLiteral("database") << 2;
        QTest::newRow("unknown") << QStringLiteral("heatmap") << 1;
    }

    void displayModeText()
    {
        QFETCH(QString, mode);
        QFETCH(int, expected);
        auto module = analysisModule();
        // The module is already in colour mode from the default preset when the file is chosen.
        // The rows share one file name, and each row overwrites the file of the row before.
        choosePreset(*module, writePreset(QStringLiteral("Modus.json"), {{"name", "Modus"}, {"displayMode", mode}}));
        const Ui::BildanalyseModul *ui = module->form();
        QCOMPARE(ui->radioButton_displayModeColor->isChecked(), expected == 0);
        QCOMPARE(ui->radioButton_displayModeSymbol->isChecked(), expected == 1);
        QCOMPARE(ui->radioButton_displayModeDatabase->isChecked(), expected == 2);
        // The module is never shown in this test, so isVisible() would be false for the section in
        // every mode. isHidden() reads whether the section itself was hidden and works without a
        // window.
        QCOMPARE(ui->widget_databaseSection->isHidden(), expected != 2);
        // Choosing the database mode also switches this box on, and the other two modes leave it
        // off.
        QCOMPARE(ui->checkBox_harmonizeDatabaseRegionsOnly->isChecked(), expected == 2);
        // The template keeps the mode that was chosen and not the text of the file: "heatmap" and
        // "Color" are both stored as "symbol".
        QCOMPARE(module->templateData().displayMode,
                 QStringList({QStringLiteral("color"), QStringLiteral("symbol"), QStringLiteral("database")}).at(expected));
    }

    // Every group of settings reaches its widgets and the module; systems are chosen by path.
    void chosenPresetSetsTheView()
    {
        auto module = analysisModule();
        const Ui::BildanalyseModul *ui = module->form();
        // Confirms that the default preset left a colour preview, so that its absence further down
        // shows the preview was removed and not that it never existed.
        QVERIFY(!ui->label_analyseColorPreview->pixmap().isNull());
        // The sizes as before the default preset raised them.
        module->templateData().regions[0].symbolSize = 25.0;
        module->templateData().regions[1].symbolSize = 14.0;
        // Several values lie outside their range or are stored in another unit: symbol size 300,
        // sigma level 5, opacity in percent and the parameter 25 for 2.5. The checks below follow
        // each of them to its widget. The colour system names a file that is not in the folder.
        const QString path = writePreset(
            QStringLiteral("Engel.json"),
            {{"name", "Engel"},
             {"displayMode", "symbol"},
             {"symbolSystemFilePath", "builtin_palette:Engel_Daemonen.json"},
             {"colorSystemFilePath", QDir(symbolFarbSystemeFolder()).filePath(QStringLiteral("Fehlt.json"))},
             {"inspectorSymbolSize", 300},
             {"inspectorFontSize", 18},
             {"inspectorValueFontSize", 22},
             {"regionSelectionMode", 0},
             {"showLegend", true},
             {"legendTitle", "Titel"},
             {"legendBackgroundColor", "#336699"},
             {"legendBackgroundAlphaPercent", 50},
             {"backgroundMode", "transparent"},
             {"valueCorrection", 7},
             {"displayRangeVon", 10},
             {"displayRangeBis", 90},
             {"vgEnabled", true},
             {"vgMethod", 1},
             {"vgSigmaLevel", 5},
             {"mgEnabled", false},
             {"mgStrength", 40},
             {"dtTransform", 4},
             {"dtParam", 25}});
        choosePreset(*module, path);
        // The applied entry is remembered by its place in the refilled list, where the new file
        // was not present before.
        QCOMPARE(module->rememberedPresetIndex(), ui->comboBox_analysePreset->findData(path));

        QVERIFY(ui->radioButton_displayModeSymbol->isChecked());
        // A path starting with "builtin_palette:" is resolved to the file of that name in the
        // folder of the symbol and colour systems, and the combo box entry is found by that full
        // path.
        QCOMPARE(ui->comboBox_analyseSymbolSystem->currentData().toString(),
                 QDir(symbolFarbSystemeFolder()).filePath(QStringLiteral("Engel_Daemonen.json")));
        QVERIFY(!module->templateData().symbolEntries.isEmpty());
        // A colour system that is not listed: "(Keins)" and no colour steps.
        QCOMPARE(ui->comboBox_analyseColorSystem->currentIndex(), 0);
        QVERIFY(module->templateData().colorEntries.isEmpty());
        // The preview of the former colour system must go too, or the view would show colours that
        // are no longer in use.
        QVERIFY(ui->label_analyseColorPreview->pixmap().isNull());
        QCOMPARE(ui->label_analyseSymbolPreview->pixmap().size(), QSize(200, 30));

        // Symbol size 300 is 200; regions of a default size follow it, 30 stays.
        QCOMPARE(symbolSizes(*module), (QList<double>{200, 200, 30}));
        // Region 2 kept its own symbol size of 30 but still gets the preset's label size of 18:
        // the label size does not depend on whether the symbol size was replaced.
        QCOMPARE(module->effectiveLabelFontSize(2), 18);
        QCOMPARE(module->effectiveRegionValueFontSize(0), 22);
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->value(), 18);

        QVERIFY(ui->checkBox_showLegend->isChecked());
        QCOMPARE(ui->lineEdit_legendTitle->text(), QStringLiteral("Titel"));
        // The percentage is turned into the range 0 to 255 and cut to a whole number: 50 x 255 /
        // 100 = 127.5 becomes 127.
        QCOMPARE(module->templateData().legendBackgroundAlpha, 127);
        QCOMPARE(ui->pushButton_legendBackgroundColor->styleSheet(),
                 QStringLiteral("background-color: #336699; border: 1px solid #d0d7de; border-radius: 6px;"));
        QVERIFY(ui->radioButton_backgroundTransparent->isChecked());
        QCOMPARE(ui->slider_analyseValueCorrection->value(), 7);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeVon->value(), 10.0);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeBis->value(), 90.0);
        // isEnabledTo() asks about the widget relative to its parent, so the result does not
        // depend on whether something further out is disabled at the moment.
        QVERIFY(ui->widget_visuelleGruppierungSettings->isEnabledTo(ui->widget_visuelleGruppierungSettings->parentWidget()));
        // With method 1 the soft settings are put away. As the module has no window here, the
        // widget's own hidden flag is read and not its visibility.
        QVERIFY(ui->widget_vgSoftSettings->isHidden());
        // The list counts from 0 and the sigma level from 1. Level 5 is above the range and is
        // held at the last entry, index 2.
        QCOMPARE(ui->comboBox_vgEmpfindlichkeit->currentIndex(), 2);
        QVERIFY(!ui->widget_mgSettings->isEnabledTo(ui->widget_mgSettings->parentWidget()));
        // The strength is still taken over although the group is disabled, so it is there when the
        // group is switched on again.
        QCOMPARE(ui->label_mgStaerkeValue->text(), QStringLiteral("40%"));
        // The parameter is stored in tenths: 25 is shown as 2.5.
        QCOMPARE(ui->label_dtParamValue->text(), QStringLiteral("2.5σ"));

        // What the view shows now captures back as the preset said.
        const AnalysePreset captured = module->currentAnalysePreset();
        QCOMPARE(captured.displayMode, QStringLiteral("symbol"));
        // The capture returns the limited size of 200, not the 300 written in the file.
        QCOMPARE(captured.inspectorSymbolSize, 200.0);
        // The way back from 127 has to round: 127 x 100 / 255 is about 49.8 and must give 50
        // again, or the opacity would drop by one each time a preset is applied and saved.
        QCOMPARE(captured.legendBackgroundAlphaPercent, 50);
        QCOMPARE(captured.backgroundMode, QStringLiteral("transparent"));
        // Index 2 is captured as level 3, so the 5 of the file does not come back.
        QCOMPARE(captured.vgSigmaLevel, 3);
        QCOMPARE(captured.mgEnabled, false);
        QCOMPARE(captured.dtTransform, 4);
        // The colour system that was not found is captured as no system at all; its path is not
        // carried into a newly saved preset.
        QCOMPARE(captured.colorSystemFilePath, QString());
    }

    // The count per database is held between 1 and 99. In the first row B asks for 5, yet each
    // pool entry is expected to carry 99: one count applies to the whole pool. A missing database
    // is named in the message by its name, or by its file name when the name is blank.
    void databasePool_data()
    {
        QTest::addColumn<QJsonArray>("databases");
        QTest::addColumn<int>("perDatabase");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("250 draws 99") << QJsonArray{QJsonObject{{"path", "A.pro"}, {"name", "A"}, {"resultCount", 250}},
                                                    QJsonObject{{"path", "B.pro"}, {"name", "B"}, {"resultCount", 5}}}
                                      << 99 << QStringList{};
        QTest::newRow("0 draws 1") << QJsonArray{QJsonObject{{"path", "A.pro"}, {"name", "A"}, {"resultCount", 0}}} << 1
                                   << QStringList{};
        QTest::newRow("missing") << QJsonArray{QJsonObject{{"path", "Fehlt.pro"}, {"name", ""}, {"resultCount", 4}},
                                               QJsonObject{{"path", "Auch.pro"}, {"name", "Auch"}, {"resultCount", 4}}}
                                 << 4 << QStringList{QStringLiteral("Fehlt.pro"), QStringLiteral("Auch")};
        QTest::newRow("no database keeps the pool") << QJsonArray{} << 3 << QStringList{};
    }

    void databasePool()
    {
        QFETCH(QJsonArray, databases);
        QFETCH(int, perDatabase);
        QFETCH(QStringList, missing);
        const QDir folder(QDir(analysePresetFolder()).filePath(QStringLiteral("../PresetDatenbanken")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        // Opening for writing is enough to create the two files. They stay empty, since here a
        // database just has to exist to count as found.
        for (const QString &name : {QStringLiteral("A.pro"), QStringLiteral("B.pro")}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QJsonArray absolute;
        for (const QJsonValue &value : databases) {
            // toObject() returns a copy, so the changed object is put into a new array. The data
            // rows hold bare file names because the folder is known at run time.
            QJsonObject database = value.toObject();
            database["path"] = folder.absoluteFilePath(database["path"].toString());
            absolute.append(database);
        }
        auto module = analysisModule();
        // A pool from before the preset, so that "the pool is kept" can be told apart from "the
        // pool is empty".
        const QList<DbLayerPoolEntry> before = {{QStringLiteral("/alt.pro"), QStringLiteral("Alt"), 3}};
        module->setDatabasePool(before);
        {
            ScriptedPrompts prompts;
            // Both missing databases belong to one message, as separate bullets. The joined text
            // therefore also checks their order and the separator between them.
            if (!missing.isEmpty())
                prompts.expectMessage(missing.join(QStringLiteral("\n• ")));
            choosePreset(*module, writePreset(QStringLiteral("Pool.json"),
                                              {{"name", "Pool"},
                                               {"displayMode", "database"},
                                               {"dbDatabases", absolute},
                                               {"dbRegionTargetCount", absolute.isEmpty() ? 0 : 2}}));
        }
        // A preset without databases leaves the earlier pool as it was, so the remaining checks,
        // which expect the preset's own databases, do not apply.
        if (absolute.isEmpty()) {
            QCOMPARE(module->databasePool(), before);
            QCOMPARE(module->databaseRegionTargetCount(), 0);
            return;
        }
        // The size is compared with all databases of the preset, so a missing one counts as well.
        QCOMPARE(module->databasePool().size(), absolute.size());
        for (const DbLayerPoolEntry &entry : module->databasePool())
            QCOMPARE(entry.resultCount, perDatabase);
        QCOMPARE(module->databaseResultCount(), perDatabase);
        QCOMPARE(module->form()->spinBox_dbLayerResultCount->value(), perDatabase);
        QCOMPARE(module->databaseRegionTargetCount(), 2);
        // A target count above 0 goes with the choice of the top N; here the count is 2.
        QVERIFY(module->form()->radioButton_dbLayerTopN->isChecked());
        // The list shows one row per pool entry, with the missing databases among them.
        QCOMPARE(module->form()->listWidget_dbLayer->count(), absolute.size());
        // Missing databases stay in the pool and are never created.
        for (const QString &name : {QStringLiteral("Fehlt.pro"), QStringLiteral("Auch.pro")})
            QVERIFY(!folder.exists(name));
    }

    // A preset that names a FIFO as a database: the FIFO is named as not found and stays in the
    // pool, and neither the pool's pictures, the draw of the database layer, the entry picker
    // nor the database browser open it (SQLite would wait on it for ever).
    void aFifoAsPresetDatabaseIsNeverOpened()
    {
        const QDir folder(QDir(analysePresetFolder()).filePath(QStringLiteral("../PresetDatenbanken")));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        FifoProbe probe(folder.filePath(QStringLiteral("Rohr.pro")));
        // Without a working FIFO the final check that nobody opened it would prove nothing.
        QVERIFY(probe.isValid());
        auto module = analysisModule();
        {
            ScriptedPrompts prompts;
            // The prompt is announced before the preset is chosen, because the message appears
            // while the choice is being handled.
            prompts.expectMessage(QStringLiteral("• Rohr"));
            choosePreset(*module, writePreset(QStringLiteral("Rohr.json"),
                                              {{"name", "Rohr"},
                                               {"displayMode", "database"},
                                               {"dbDatabases", QJsonArray{QJsonObject{{"path", probe.path()},
                                                                                      {"name", "Rohr"},
                                                                                      {"resultCount", 3}}}}}));
        }
        // The entry stays in the pool although it was reported as not found, so each of the
        // following calls really is given the FIFO's path.
        QCOMPARE(module->databasePool().size(), 1);
        QVERIFY(module->currentDbPreviewImages().isEmpty());

        DbLayerDrawInput input;
        input.pool = module->databasePool();
        // Three values for three regions give the draw something to do; that it returns nothing is
        // then due to the database alone.
        input.mappedValues = {400, 600, 800};
        input.regionCount = 3;
        QVERIFY(drawDbLayerResults(input).entries.isEmpty());
        QVERIFY(loadPickEntries(probe.path()).isEmpty());
        DbLayerDatabaseBrowser browser(QStringLiteral("Rohr_Suche_"), QStringLiteral("Rohr_Vorschau_"), folder.path());
        QVERIFY(browser.previewEntryNames(probe.path()).isEmpty());
        QVERIFY(!browser.databaseMatchesSearch(probe.path(), QStringLiteral("Arnika")));
        // Asked last, so that it covers choosing the preset and all the calls above.
        QVERIFY(!probe.wasOpened());
    }

    // The preview pictures of the pool: every entry picture in pool order; with more than six,
    // six of them drawn at random. A database that is not there is skipped and never created.
    void poolPreviewPictures()
    {
        QList<QByteArray> pictures;
        for (int i = 0; i < 8; ++i)
            pictures << colourPng(i * 40);
        // The eight pictures are split over three databases: two in A, one in B and the last five
        // in C. Each database also has one entry without a picture, which must not be counted.
        const QString a = pictureDatabase(QStringLiteral("A.pro"), pictures.mid(0, 2));
        const QString b = pictureDatabase(QStringLiteral("B.pro"), pictures.mid(2, 1));
        const QString missing = QDir(analysePresetFolder()).absoluteFilePath(QStringLiteral("../Fehlt.pro"));
        auto module = analysisModule();
        // The missing database stands between the other two, so the pictures of B show that
        // skipping it does not end the search. Three pictures are below the limit of six and come
        // back complete and in order.
        module->setDatabasePool({{a, QStringLiteral("A"), 3}, {missing, QStringLiteral("Fehlt"), 3}, {b, QStringLiteral("B"), 3}});
        QCOMPARE(module->currentDbPreviewImages(), pictures.mid(0, 3));
        QCOMPARE(module->currentAnalysePreset().dbPreviewImages, pictures.mid(0, 3));
        // SQLite creates a missing file when it is opened with the default flags, so a file at
        // this path would show that an attempt was made.
        QVERIFY(!QFileInfo::exists(missing));

        const QString c = pictureDatabase(QStringLiteral("C.pro"), pictures.mid(3));
        // The pool now holds 2 + 1 + 5 = 8 pictures, two more than the limit, so a random draw
        // takes place.
        module->setDatabasePool({{a, QStringLiteral("A"), 3}, {b, QStringLiteral("B"), 3}, {c, QStringLiteral("C"), 3}});
        // A fixed seed makes the draw the same in each run. It is reset straight after the call,
        // so later code does not inherit the sequence.
        Random::setSeed(7);
        const QList<QByteArray> drawn = module->currentDbPreviewImages();
        Random::reset();
        QCOMPARE(drawn.size(), 6);
        // Each picture has its own bytes, so a set of six proves that no picture was drawn twice.
        QCOMPARE(QSet<QByteArray>(drawn.cbegin(), drawn.cend()).size(), 6);
        for (const QByteArray &picture : drawn)
            QVERIFY(pictures.contains(picture));
    }

    // A file that cannot be read warns and changes nothing; the entry stays chosen.
    void unreadablePresetKeepsTheSettings()
    {
        auto module = analysisModule();
        // The file is valid when the list is filled and is broken afterwards. That way the entry
        // is there to be chosen and the failure happens on loading.
        const QString path = writePreset(QStringLiteral("Bald kaputt.json"), {{"name", "Bald kaputt"}, {"displayMode", "symbol"}});
        module->refreshAnalysePresetList();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{ kaputt");
        // Closing writes the broken text to disk before the preset is read through another file
        // object.
        file.close();
        QComboBox *box = module->form()->comboBox_analysePreset;
        const int index = box->findData(path);
        ScriptedPrompts prompts;
        prompts.expectMessage(QStringLiteral("Fehler beim Laden: "));
        box->setCurrentIndex(index);
        QCOMPARE(prompts.shown().constFirst().title, QStringLiteral("Voreinstellung"));
        // The first version of the file asked for the symbol mode, so the colour mode shows that
        // nothing of it was applied.
        QVERIFY(module->form()->radioButton_displayModeColor->isChecked());
        QCOMPARE(box->currentIndex(), index);
    }

    // With values shown in colour mode a database preset asks; declining restores the settings
    // and the entry, agreeing drops the values.
    void databasePresetAfterValues_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("declined") << QStringLiteral("Abbruch");
        QTest::newRow("agreed") << QStringLiteral("Bereits getätigte Analyse verwerfen");
    }

    void databasePresetAfterValues()
    {
        QFETCH(QString, button);
        const bool agreed = button != QStringLiteral("Abbruch");
        auto module = analysisModule();
        // One value for each of the three regions. With values present in colour mode, switching
        // to a database preset has something to lose and must ask.
        module->setAnalysisValuesFromCamera({100, 500, 900});
        QComboBox *box = module->form()->comboBox_analysePreset;
        // Taken before the change, because this is the entry a declined question has to go back
        // to.
        const int defaultIndex = box->currentIndex();
        const int database = box->findText(QStringLiteral("DB-Analyse"));
        QVERIFY(database > 0);
        DialogAnswerer answers;
        // The answer is prepared first: the question opens while the index is being set and holds
        // up that call until a button is pressed.
        answers.clickButton(button);
        box->setCurrentIndex(database);
        // Nothing left pending means that the question really appeared and was answered.
        QCOMPARE(answers.pending(), 0);
        QCOMPARE(module->form()->radioButton_displayModeDatabase->isChecked(), agreed);
        QCOMPARE(module->form()->radioButton_displayModeColor->isChecked(), !agreed);
        QCOMPARE(module->rawAnalysisValues().isEmpty(), agreed);
        // After "Abbruch" both the shown entry and the remembered one are the default again. If
        // just one of them went back, the next declined question would return to the wrong preset.
        QCOMPARE(box->currentIndex(), agreed ? database : defaultIndex);
        QCOMPARE(module->rememberedPresetIndex(), agreed ? database : defaultIndex);
        if (!agreed)
            QCOMPARE(module->templateData().colorEntries.size(), 3);
    }

    // The manage menu: save over the chosen preset, save as, rename, delete; errors are named.
    void manageMenu()
    {
        // The steps build on each other: the preset saved here as "Neu" is later renamed, and the
        // renamed one is deleted. A changed step affects the ones after it.
        auto module = analysisModule();
        QComboBox *box = module->form()->comboBox_analysePreset;
        const QString folder = analysePresetFolder();

        // "Speichern" over a bipolar preset keeps its name without the mark.
        const QString yinYang = box->itemData(box->findText(QStringLiteral("Yin-Yang Spektrum · BIPOLAR"))).toString();
        box->setCurrentIndex(box->findData(yinYang));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Voreinstellung \"Yin-Yang Spektrum\" gespeichert."));
            QStringList entries;
            chooseManageEntry(*module, QStringLiteral("Speichern"), &entries);
            QCOMPARE(entries, (QStringList{QStringLiteral("Speichern"), QStringLiteral("Speichern unter…"),
                                           QStringLiteral("Umbenennen…"), QStringLiteral("Löschen")}));
        }
        QString error;
        // Read from the file itself, because the list would add the mark. The mark belongs to the
        // display and must not end up in the stored name.
        QCOMPARE(readPresetDisplayName(yinYang), QStringLiteral("Yin-Yang Spektrum"));
        module->refreshAnalysePresetList();
        // Looking up the marked text and looking up the path must lead to the same row, so the
        // saved preset is still bipolar and carries the mark once.
        QCOMPARE(box->findText(QStringLiteral("Yin-Yang Spektrum · BIPOLAR")), box->findData(yinYang));

        // A manual change shows the current settings, which "Speichern unter…" keeps.
        const bool colorizeLabel = !module->form()->checkBox_analyseColorizeLabel->isChecked();
        // The value is the opposite of the present one, so the box reports a change. The same
        // value is looked for later in the saved file.
        module->form()->checkBox_analyseColorizeLabel->setChecked(colorizeLabel);
        QCOMPARE(box->currentIndex(), 0);

        // "Speichern unter…": ".json" is added once, the new entry is chosen.
        const QString neu = QDir(folder).filePath(QStringLiteral("Neu.json"));
        {
            ScriptedPrompts prompts;
            // The chosen file name has no extension, so the path the list reports afterwards shows
            // that ".json" was appended.
            prompts.expectFile(QDir(folder).filePath(QStringLiteral("Neu")), QStringLiteral("Voreinstellung speichern"));
            prompts.expectMessage(QStringLiteral("Voreinstellung „Neu“ gespeichert."));
            chooseManageEntry(*module, QStringLiteral("Speichern unter…"));
        }
        QCOMPARE(box->currentData().toString(), neu);
        // The captured settings are those of the bipolar preset applied before.
        QCOMPARE(box->currentText(), QStringLiteral("Neu · BIPOLAR"));
        QCOMPARE(readPresetDisplayName(neu), QStringLiteral("Neu"));
        // The flipped setting is in the file, so what was saved is the state of the view and not
        // the preset chosen earlier.
        QCOMPARE(loadAnalysePresetFile(neu, &error).colorizeLabel, colorizeLabel);
        {
            ScriptedPrompts prompts;
            prompts.expectFile(QDir(folder).filePath(QStringLiteral("Gross.JSON")));
            prompts.expectMessage(QStringLiteral("gespeichert"));
            chooseManageEntry(*module, QStringLiteral("Speichern unter…"));
        }
        // The extension is recognised in capitals too: the name stays as it was typed and gets no
        // second ".json".
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Gross.JSON"))));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Gross.JSON.json"))));

        // A target below a regular file fails with the file system's reason; the list stays.
        {
            ScriptedPrompts prompts;
            // "Neu.json" is a regular file, so nothing can be created below it. This fails
            // whatever rights the user has, unlike a write-protected folder.
            prompts.expectFile(QDir(folder).filePath(QStringLiteral("Neu.json/unter.json")));
            prompts.expectMessage(QStringLiteral("Fehler beim Speichern: "));
            chooseManageEntry(*module, QStringLiteral("Speichern unter…"));
        }

        // Renaming moves the file; the list follows.
        box->setCurrentIndex(box->findData(neu));
        {
            ScriptedPrompts prompts;
            // The blanks around the typed name are removed, as the file name checked below shows.
            prompts.expectInput(QStringLiteral("  Umbenannt "), true, QStringLiteral("Neuer Name:"));
            chooseManageEntry(*module, QStringLiteral("Umbenennen…"));
        }
        // The old file must be gone, otherwise the rename would have been a copy.
        QVERIFY(!QFileInfo::exists(neu));
        const QString renamed = QDir(folder).filePath(QStringLiteral("Umbenannt.json"));
        QCOMPARE(box->itemText(box->findData(renamed)), QStringLiteral("Umbenannt · BIPOLAR"));

        // Deleting asks (No keeps the file), then removes it and shows the current settings.
        box->setCurrentIndex(box->findData(renamed));
        {
            ScriptedPrompts prompts;
            // The answer "No" comes first, so the same file can be used to show both outcomes of
            // the question.
            prompts.expectMessage(QStringLiteral("Voreinstellung „Umbenannt“ wirklich löschen?"), QMessageBox::No);
            chooseManageEntry(*module, QStringLiteral("Löschen"));
        }
        QVERIFY(QFileInfo::exists(renamed));
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("wirklich löschen?"), QMessageBox::Yes);
            chooseManageEntry(*module, QStringLiteral("Löschen"));
        }
        QVERIFY(!QFileInfo::exists(renamed));
        // The entry has left the list as well, and the box falls back to row 0 instead of moving
        // to a neighbouring preset, which would be applied.
        QCOMPARE(box->findData(renamed), -1);
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(module->rememberedPresetIndex(), 0);

        // With the current settings only "Speichern unter…" is offered.
        QStringList entries;
        {
            ScriptedPrompts prompts;
            prompts.expectFile(QString());
            chooseManageEntry(*module, QStringLiteral("Speichern unter…"), &entries);
        }
        // Saving over, renaming and deleting need a chosen preset file, and row 0 has none.
        QCOMPARE(entries, QStringList{QStringLiteral("Speichern unter…")});
    }

    // A preset each start puts back in its shipped form: "Speichern" over it says why not and
    // asks for a file of its own (a shipped preset's file is refused again), "Umbenennen" onto
    // its name is refused; the shipped file keeps its bytes.
    void shippedPresetIsSavedUnderANameOfItsOwn()
    {
        auto module = analysisModule();
        QComboBox *box = module->form()->comboBox_analysePreset;
        const QString folder = analysePresetFolder();
        const QString shipped = QDir(folder).filePath(QStringLiteral("Raumenergie.json"));
        // Returns an empty array when the file can't be read. The content is therefore checked for
        // not being empty first, since two failed reads would otherwise compare as equal.
        const auto bytesOf = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray shippedBytes = bytesOf(shipped);
        QVERIFY(!shippedBytes.isEmpty());
        box->setCurrentIndex(box->findData(shipped));
        QVERIFY(box->currentIndex() > 0);
        const QString own = QDir(folder).filePath(QStringLiteral("Mein Raum.json"));
        {
            // The prompts are answered in the order given: the notice, a file dialog in which the
            // shipped file is chosen again, the refusal, a second file dialog, and the
            // confirmation. The refusal leads back to the dialog and does not end the saving.
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("„Raumenergie“ wird mit Qivo geliefert"));
            prompts.expectFile(shipped, QStringLiteral("Voreinstellung speichern"));
            prompts.expectMessage(QStringLiteral("Unter dem Namen „Raumenergie“ liefert Qivo eine eigene Voreinstellung"));
            prompts.expectFile(own, QStringLiteral("Voreinstellung speichern"));
            prompts.expectMessage(QStringLiteral("Voreinstellung „Mein Raum“ gespeichert."));
            chooseManageEntry(*module, QStringLiteral("Speichern"));
            // Prompts are counted from 0, so this is the first file dialog. It proposes a name of
            // its own, which keeps a user who just confirms from hitting the shipped file.
            QCOMPARE(prompts.shown().at(1).initial, QDir(folder).filePath(QStringLiteral("Raumenergie_eigene.json")));
        }
        QCOMPARE(bytesOf(shipped), shippedBytes);
        QVERIFY(QFileInfo::exists(own));
        QCOMPARE(box->currentData().toString(), own);
        {
            ScriptedPrompts prompts;
            prompts.expectInput(QStringLiteral("Raumenergie"), true, QStringLiteral("Neuer Name:"));
            prompts.expectMessage(QStringLiteral("Fehler beim Umbenennen: Unter diesem Namen liefert Qivo"));
            // The shipped file is removed before renaming, so no file is in the way. The refusal
            // must then come from the name being one that is shipped, not from an existing target.
            QVERIFY(QFile::remove(shipped));
            chooseManageEntry(*module, QStringLiteral("Umbenennen…"));
        }
        // The refused rename leaves the user's file under its old name.
        QVERIFY(QFileInfo::exists(own));
    }

    // The icon of an entry on the closed combo box shrinks to leave its text room, never below
    // 40 pixels, keeping its aspect ratio; in the popup list it keeps its size.
    void entryIconWidth_data()
    {
        // A box of 120 leaves 52 pixels for the icon; at 60 the room would fall below the minimum
        // and is held at 40. At 300 there is more room than needed and the icon is not enlarged. A
        // width of 30 is not treated as a narrow box, so the icon keeps its 140 pixels.
        QTest::addColumn<int>("comboWidth");
        QTest::addColumn<bool>("inPopup");
        QTest::addColumn<int>("iconWidth");
        QTest::newRow("wide") << 1000 << false << 140;
        QTest::newRow("30 or less") << 30 << false << 140;
        QTest::newRow("narrow") << 120 << false << 52;
        QTest::newRow("very narrow") << 60 << false << 40;
        QTest::newRow("room above the icon width") << 300 << false << 140;
        QTest::newRow("popup list") << 60 << true << 140;
    }

    void entryIconWidth()
    {
        QFETCH(int, comboWidth);
        QFETCH(bool, inPopup);
        QFETCH(int, iconWidth);
        QComboBox combo;
        combo.setIconSize(QSize(140, 22));
        // The combo box is never shown; its width for the calculation comes from this resize.
        combo.resize(comboWidth, 30);
        QPixmap red(140, 22);
        red.fill(Qt::red);
        const QString text = QStringLiteral("Eine recht lange Voreinstellung mit vielen Wörtern");
        combo.addItem(QIcon(red), text);
        PresetComboDelegate delegate(&combo, nullptr);

        // The canvas and the item rectangle are 1200 pixels wide in every row, so a narrower icon
        // can come from the width of the combo box alone.
        QImage canvas(1200, 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 1200, 40);
        option.font = combo.font();
        option.palette = combo.palette();
        // The widget in the style option tells the delegate where it paints: the list view stands
        // for the popup, the combo box itself for the closed box.
        option.widget = inPopup ? static_cast<QWidget *>(combo.view()) : &combo;
        QPainter painter(&canvas);
        delegate.paint(&painter, option, combo.model()->index(0, 0));
        // The painter must have finished before the pixels of the image are read.
        painter.end();
        int left = -1;
        int right = -1;
        // Row 20 is the middle of the 40 pixel high item and crosses the icon even when it has
        // shrunk. The first and last pure red pixels are its edges; the text is not red and does
        // not count.
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixelColor(x, 20) == QColor(Qt::red)) {
                left = left < 0 ? x : left;
                right = x;
            }
        }
        QCOMPARE(left, 4);
        // Both edges belong to the icon, so one is added: from 4 to 55 there are 52 pixels.
        QCOMPARE(right - left + 1, iconWidth);
        if (!inPopup && iconWidth < 140) {
            int top = -1, bottom = -1;
            for (int y = 0; y < canvas.height(); ++y) {
                if (canvas.pixelColor(left, y) == QColor(Qt::red)) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
            // The height follows the width in whole pixels: 22 x 52 / 140 gives 8, and 22 x 40 /
            // 140 gives 6.
            QCOMPARE(bottom - top + 1, 22 * iconWidth / 140);
        }
    }

    // The open popup is as wide as its widest entry and right-aligned with the combo box.
    void popupIsWidened()
    {
        auto module = analysisModule();
        module->resize(1400, 900);
        module->show();
        // The popup is placed by screen coordinates, so the window must really be on screen before
        // it is opened.
        QVERIFY(QTest::qWaitForWindowExposed(module.get()));
        QComboBox *box = module->form()->comboBox_analysePreset;
        const QFontMetrics metrics(box->font());
        // The expected width repeats the popup's rule: the text width in the box's own font plus
        // 180 pixels, taken from the widest preset. Row 0 is left out.
        int widest = 0;
        for (int i = 1; i < box->count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(box->itemText(i)) + 180);
        box->showPopup();
        QWidget *popup = box->view()->window();
        // The width is set some time after the popup opens, so the condition is tried repeatedly;
        // the minute is a limit and not a fixed wait. The popup is never narrower than the combo
        // box.
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible() && popup->width() == std::max(widest, box->width()), 60000);
        // QRect::right() is the last pixel inside the rectangle, so the box's right edge is taken
        // at width - 1 as well.
        QCOMPARE(popup->geometry().right(), box->mapToGlobal(QPoint(box->width() - 1, 0)).x());
        QVERIFY(box->view()->minimumWidth() >= box->width());
        box->hidePopup();
    }

    // After an analysis in the main window, a preset of the symbol mode changes the display.
    void presetAfterAnalysisInTheMainWindow()
    {
        // The fake camera is installed before the main window starts, so the window finds it. The
        // session offers one camera and a still picture of one colour.
        FakeCameraInstall fake([](FakeCameraSession *session) {
            CameraFixture::oneCamera(session);
            QImage still(64, 48, QImage::Format_RGB32);
            still.fill(qRgb(90, 140, 200));
            session->still = still;
        });
        skipFirstDataSet();
        installBuiltinTemplates();
        // Sorted by name, so the first template, opened further down, is the same in each run.
        const QStringList templates =
            QDir(radionikbilderFolder()).entryList({QStringLiteral("*.glimora")}, QDir::Files, QDir::Name);
        QVERIFY(!templates.isEmpty());

        const auto camera = CameraFixture::startWindow();
        // Without the animation the analysis result does not have to wait for it.
        camera->setThinkingAnimationDuration(0);
        KlientStruct client;
        client.nummer = 1;
        client.nachname = QStringLiteral("Muster");
        client.vorname = QStringLiteral("Erika");
        chooseClient(camera.get(), client);
        camera->show();
        QVERIFY(QTest::qWaitForWindowExposed(camera.get()));
        camera->form()->toolButton_Analyse->click();
        camera->form()->pushButton_pixelAnalyse->click();
        BildanalyseModul *module = camera->bildanalyseModulWidget();
        {
            ScriptedPrompts prompts;
            // The file dialog is answered with the installed template, whose regions and picture
            // the analysis then uses.
            prompts.expectFile(QDir(radionikbilderFolder()).filePath(templates.first()), QStringLiteral("Glimora-Vorlage"));
            module->form()->pushButton_projectOpen->click();
        }
        module->form()->pushButton_viewAnalyse->click();
        QComboBox *presets = module->form()->comboBox_analysePreset;
        QCOMPARE(presets->currentText(), QStringLiteral("Default"));
        QVERIFY(module->form()->radioButton_displayModeColor->isChecked());

        // The number of regions depends on the template, so it is read here and serves as the
        // expected number of values.
        const int regions = module->regionCount();
        // captureMode() returns a reference to a global value, so this assignment sets it. It has
        // to be done before the picture is taken, so that the capture goes to the analysis.
        GlobalValues::captureMode() = QStringLiteral("bildanalyse");
        camera->takeImage();
        // The fake camera holds its picture back until told to deliver it. The values follow later
        // through the event loop, one for each region, and so are waited for.
        fake.session()->deliverCaptures();
        QTRY_COMPARE_WITH_TIMEOUT(module->analysisValues().size(), regions, 60000);

        DialogAnswerer answers;
        // Here the answer is to go on with the existing data, so the preset changes the display
        // and the values are kept.
        answers.clickButton(QStringLiteral("Weiter mit vorhandenen Daten"));
        presets->setCurrentIndex(presets->findText(QStringLiteral("Bio-Feedback Score")));
        QCOMPARE(answers.pending(), 0);
        QVERIFY(module->form()->radioButton_displayModeSymbol->isChecked());
        QCOMPARE(module->templateData().displayMode, QStringLiteral("symbol"));
        QVERIFY(!module->templateData().symbolEntries.isEmpty());
        // As many values as before the preset: the answer has dropped none.
        QCOMPARE(module->analysisValues().size(), regions);
        QCOMPARE(presets->currentText(), QStringLiteral("Bio-Feedback Score"));
        // The module records that the question was answered, in addition to applying the preset.
        QVERIFY(module->isOrientationChangeAnswered());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it; without that the signal and slot tables would be missing when linking.
QIVO_TEST_MAIN(TestPresetList)
#include "tst_presetlist.moc"
