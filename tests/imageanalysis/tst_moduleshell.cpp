// The module as its constructor leaves it: the settings it reads at start, the accordion of the
// analysis inspector, the small actions bound to its controls, the view switch with its
// deferred layout, coalesced label rebuilds and the availability of the analysis actions; and
// the pure rules beside it.
#include "ScriptedPrompts.h"
#include "DefaultPresetFixture.h"
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/HarmonizeDialogControls.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/MovableLabelItem.h"
#include "imageanalysis/core/HarmonizeDialogRules.h"
#include "imageanalysis/core/SidePaneLayout.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QBuffer>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QButtonGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// Upper limit for the waits on deferred layout and timers. A wait ends as soon as its condition
// holds, so the full minute is spent only when a test fails.
constexpr int kHangGuardMs = 60000;

// Writes through a short-lived QSettings on the module's own INI file. An invalid QVariant removes
// the key instead of storing something, which is how a data row expresses "missing" and clears
// what an earlier row left in the file.
void writeModuleSetting(const QString &key, const QVariant &value)
{
    QSettings settings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

// Opens the file anew for the read. An absent key gives an invalid QVariant, the same value the
// "missing" row passes in, so both can be compared directly.
QVariant readModuleSetting(const QString &key)
{
    return QSettings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat).value(key);
}

// A small picture as a template carries it: the Base64 text of PNG bytes.
QByteArray pictureData()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before the save. It has no file name to take a suffix
    // from, so the format is named explicitly.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// Fills the template directly, so nothing is redrawn or re-evaluated by this alone; the caller
// triggers that. The points lie at y = 20 with x = 10, 20, 30 and so on, so three of them still
// fall inside the 60 x 40 picture. Labels count from 1 (R1), region indexes from 0.
void addPointRegions(BildanalyseModul &module, int count)
{
    for (int i = 0; i < count; ++i) {
        RegionData region;
        region.geometry = {QPointF(10 + i * 10, 20)};
        region.label = QStringLiteral("R%1").arg(i + 1);
        module.templateData().regions.append(region);
    }
}

} // namespace

// The first constructor argument picks the start view: 0 opens the editor, 1 the analysis. Tests
// that need a module build their own, so widget state does not carry over from one test to the
// next, whereas the settings file outlives a module. Many tests never show the module and
// therefore ask isHidden(), which reports an explicit hide; isVisible() would be false for all its
// children.
class TestModuleShell : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so it takes effect before a module is
    // constructed.
    void initTestCase() { disableDefaultAnalysePreset(); }

    // The rows pin the limits and the defaults. The power index is kept within 0..2 (-3 becomes 0,
    // 7 becomes 2) and falls back to 1. The outward factor is kept within 1.0..4.0 (0.2 becomes
    // 1.0, 9.0 becomes 4.0) and falls back to 1.5.
    void startSettings_data()
    {
        QTest::addColumn<QVariant>("storedPower");
        QTest::addColumn<int>("powerIndex");
        QTest::addColumn<QVariant>("storedOutward");
        QTest::addColumn<double>("outward");

        QTest::newRow("below the range") << QVariant(-3) << 0 << QVariant(0.2) << 1.0;
        QTest::newRow("above the range") << QVariant(7) << 2 << QVariant(9.0) << 4.0;
        QTest::newRow("missing") << QVariant() << 1 << QVariant() << 1.5;
    }

    void startSettings()
    {
        QFETCH(QVariant, storedPower);
        QFETCH(int, powerIndex);
        QFETCH(QVariant, storedOutward);
        QFETCH(double, outward);
        // The settings must be in the file before the module exists, because the constructor reads
        // them.
        writeModuleSetting(QStringLiteral("Bildanalyse/ProjektionLeistung"), storedPower);
        writeModuleSetting(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), storedOutward);
        // Stored as open on purpose: the false read back further down can then only come from the
        // module.
        writeModuleSetting(QStringLiteral("Bildanalyse/EditorInspectorBerechnung"), true);

        BildanalyseModul module(0, nullptr);
        Ui::BildanalyseModul *ui = module.form();
        QCOMPARE(ui->comboBox_projektionLeistung->currentIndex(), powerIndex);
        QCOMPARE(module.editorLabelOutwardFactor(), outward);
        // The accessor and the spin box must agree on the limited value; the stored 9.0 must show
        // up in neither of them.
        QCOMPARE(ui->doubleSpinBox_editorLabelAutoLayoutOutward->value(), outward);
        QCOMPARE(ui->doubleSpinBox_editorLabelAutoLayoutOutward->suffix(), QStringLiteral("×"));
        QCOMPARE(ui->doubleSpinBox_dbLayerAutoLayoutOutward->suffix(), QStringLiteral("×"));
        // The calculation section always starts closed, and the file says so.
        QVERIFY(!module.editorCalculationSectionOpen());
        QCOMPARE(readModuleSetting(QStringLiteral("Bildanalyse/EditorInspectorBerechnung")).toBool(), false);
        // Reading the stored power changes nothing in the file.
        QCOMPARE(readModuleSetting(QStringLiteral("Bildanalyse/ProjektionLeistung")), storedPower);
    }

    void constructedState()
    {
        BildanalyseModul editor(0, nullptr);
        Ui::BildanalyseModul *ui = editor.form();
        QVERIFY(!ui->tabEditor->isHidden());
        QVERIFY(ui->tabAnalyseProjektion->isHidden());
        QVERIFY(ui->pushButton_viewEdit->isChecked());
        QVERIFY(!ui->pushButton_viewAnalyse->isChecked());
        QCOMPARE(ui->frame_viewSwitcher->property("viewMode").toString(), QStringLiteral("editor"));
        // An exclusive group unchecks the other mode buttons when one is pressed. The first half
        // of the condition keeps a button without a group from being dereferenced.
        QVERIFY(ui->pushButton_modeHand->group() && ui->pushButton_modeHand->group()->exclusive());
        QVERIFY(editor.stopButton()->isHidden());
        QCOMPARE(editor.stopButton()->parentWidget(), ui->widget_analyseView);
        // One overlay per view, shown while the template is empty.
        QCOMPARE(ui->widget_editorView->findChildren<QFrame *>(QStringLiteral("frame_emptyStateOverlay")).size(), 1);
        // findChildren searches the whole subtree by object name, so a second overlay nested
        // deeper would be counted as well.
        QCOMPARE(ui->widget_analyseView->findChildren<QFrame *>(QStringLiteral("frame_emptyStateOverlay")).size(), 1);
        QVERIFY(!editor.editorEmptyState()->isHidden());
        for (QGroupBox *box : {ui->groupBox_analysePalette, ui->groupBox_legende, ui->groupBox_projektionLeistung}) {
            QVERIFY(!box->isChecked());
        }
        QVERIFY(ui->widget_legendeContent->isHidden());
        QVERIFY(ui->groupBox_visuelleGruppierung->isHidden());
        QVERIFY(ui->groupBox_inspectorGruppe->isHidden());

        // The labels beside the analysis check boxes and radio buttons take their clicks.
        QVERIFY(!ui->checkBox_showLegend->isChecked());
        // The click goes to the label, not to the check box, so the state can change only if the
        // label passes it on.
        QTest::mouseClick(ui->label_checkShowLegend, Qt::LeftButton);
        QVERIFY(ui->checkBox_showLegend->isChecked());
        QTest::mouseClick(ui->label_radioDisplayModeSymbol, Qt::LeftButton);
        QVERIFY(ui->radioButton_displayModeSymbol->isChecked());

        // Built while the editor module is still alive, so the two start views must not influence
        // each other.
        BildanalyseModul analysis(1, nullptr);
        QVERIFY(analysis.form()->tabEditor->isHidden());
        QVERIFY(!analysis.form()->tabAnalyseProjektion->isHidden());
        QVERIFY(analysis.form()->pushButton_viewAnalyse->isChecked());
        QVERIFY(!analysis.form()->pushButton_viewEdit->isChecked());
    }

    void accordion()
    {
        BildanalyseModul module(0, nullptr);
        // The module has to be shown at a real size here, because the width checked later is taken
        // from the laid-out viewport.
        module.resize(1400, 900);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        Ui::BildanalyseModul *ui = module.form();

        // In the editor view nothing collapses.
        ui->groupBox_analysePalette->setChecked(true);
        // Two sections are open at once before the view changes, which gives the accordion more
        // than one section to close.
        ui->groupBox_analyseRegionen->setChecked(true);
        QVERIFY(ui->groupBox_analysePalette->isChecked());
        QVERIFY(ui->groupBox_analyseRegionen->isChecked());

        module.setActiveView(1);
        // The spies are attached after the view switch, so they count only what opening the next
        // section sets off.
        QSignalSpy firstToggled(ui->groupBox_analysePalette, &QGroupBox::toggled);
        QSignalSpy fifthToggled(ui->groupBox_analyseRegionen, &QGroupBox::toggled);
        QWidget *content = ui->scrollArea_analyseSettings->widget();
        // Lifts the width limit, so that a narrower maximum seen later must come from the deferred
        // layout and not from the switch before.
        content->setMaximumWidth(QWIDGETSIZE_MAX);

        ui->groupBox_beschriftung->setChecked(true);
        QVERIFY(!ui->groupBox_analysePalette->isChecked());
        QVERIFY(!ui->groupBox_analyseRegionen->isChecked());
        // A section that is closed without its toggled signal does not run the handlers that hang
        // on it, so its content has to be hidden separately. That is why the content widgets are
        // checked besides the check marks.
        QVERIFY(ui->widget_analysePaletteContent->isHidden());
        QVERIFY(ui->widget_analyseRegionenContent->isHidden());
        QVERIFY(!ui->widget_beschriftungContent->isHidden());
        // The accordion closes the other sections silently. A toggled signal from them would count
        // as a user's action and could start the collapsing again.
        QCOMPARE(firstToggled.count(), 0);
        QCOMPARE(fifthToggled.count(), 0);
        // The width of the settings column follows a turn of the event loop later.
        QCOMPARE(content->maximumWidth(), QWIDGETSIZE_MAX);
        // The waiting macro runs the event loop, which the deferred width update needs in order to
        // happen at all.
        QTRY_COMPARE_WITH_TIMEOUT(content->maximumWidth(), ui->scrollArea_analyseSettings->viewport()->width(),
                                  kHangGuardMs);

        // Closing the only open section leaves all closed.
        ui->groupBox_beschriftung->setChecked(false);
        QVERIFY(ui->widget_beschriftungContent->isHidden());
        for (QGroupBox *box : {ui->groupBox_analysePalette, ui->groupBox_legende, ui->groupBox_beschriftung,
                               ui->groupBox_analyseWerteDarstellung, ui->groupBox_analyseRegionen,
                               ui->groupBox_visuelleGruppierung, ui->groupBox_manuelleGruppen,
                               ui->groupBox_verteilungsTransformation, ui->groupBox_projektionLeistung})
            QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    }

    void databaseActions()
    {
        BildanalyseModul module(1, nullptr);
        Ui::BildanalyseModul *ui = module.form();
        // The two entries start with different counts, 3 and 5, so the loop below shows that one
        // value from the box replaces both.
        module.setDatabasePool({{QStringLiteral("/a.pro"), QStringLiteral("A"), 3},
                                {QStringLiteral("/b.pro"), QStringLiteral("B"), 5}});
        // The boxes allow more than the actions keep.
        ui->spinBox_dbLayerResultCount->setRange(0, 200);
        // Pairs of the number entered and the number kept. The action limits to 1..99: 0 becomes
        // 1, 150 becomes 99, and 7 passes unchanged.
        const std::pair<int, int> counts[] = {{0, 1}, {150, 99}, {7, 7}};
        for (const auto &[entered, kept] : counts) {
            ui->spinBox_dbLayerResultCount->setValue(entered);
            QCOMPARE(module.databaseResultCount(), kept);
            for (const DbLayerPoolEntry &entry : module.databasePool())
                QCOMPARE(entry.resultCount, kept);
        }

        // With a narrower range the spin box itself would cut the entries off and the module's own
        // limit of 1.0..4.0 would not be reached.
        ui->doubleSpinBox_dbLayerAutoLayoutOutward->setRange(0.0, 10.0);
        const std::pair<double, double> factors[] = {{0.5, 1.0}, {6.0, 4.0}, {2.5, 2.5}};
        for (const auto &[entered, kept] : factors) {
            ui->doubleSpinBox_dbLayerAutoLayoutOutward->setValue(entered);
            QCOMPARE(module.databaseAutoLayoutOutward(), kept);
        }

        // The region count counts only in the top-N mode.
        ui->radioButton_dbLayerAllRegions->setChecked(true);
        // Relative to the present value, so that the box really changes; setValue() with the same
        // number emits no signal.
        ui->spinBox_dbLayerRegionCount->setValue(ui->spinBox_dbLayerRegionCount->value() + 2);
        // A target count of 0 stands for "all regions", so the number in the box must not leak
        // into it in this mode.
        QCOMPARE(module.databaseRegionTargetCount(), 0);
        ui->radioButton_dbLayerTopN->setChecked(true);
        ui->spinBox_dbLayerRegionCount->setValue(5);
        QCOMPARE(module.databaseRegionTargetCount(), 5);
    }

    // A result item carries the index of its region in Qt::UserRole. With three regions the valid
    // indexes are 0..2, so 1 is a hit and 3 lies just past the end.
    void resultClickSelectsItsRegion()
    {
        BildanalyseModul module(0, nullptr);
        addPointRegions(module, 3);
        QListWidget *results = module.form()->listWidget_dbLayerResults;
        auto *inside = new QListWidgetItem(QStringLiteral("inside"), results);
        inside->setData(Qt::UserRole, 1);
        auto *outside = new QListWidgetItem(QStringLiteral("outside"), results);
        outside->setData(Qt::UserRole, 3);

        // In the editor view a click does nothing.
        emit results->itemClicked(inside);
        QVERIFY(module.selectedAnalyseRegions().isEmpty());

        module.setActiveView(1);
        // The invalid item comes first, while nothing is selected yet: the current region must
        // stay at -1 and not take over the 3.
        emit results->itemClicked(outside);
        QVERIFY(module.selectedAnalyseRegions().isEmpty());
        QCOMPARE(module.currentAnalyseRegion(), -1);
        emit results->itemClicked(inside);
        // The selected set and the current region are separate state, and a click has to move both
        // together.
        QCOMPARE(module.selectedAnalyseRegions(), QSet<int>{1});
        QCOMPARE(module.currentAnalyseRegion(), 1);
    }

    // The sizes are the picture first and the side pane second, and they add up to the total. A
    // preferred width of -1 means no preference. A stated preference is kept within 280..380: out
    // of 1600 a wish for 500 gives 380 and leaves 1220, a wish for 200 gives 280 and leaves 1320.
    // Without a preference the pane gets 340 even at 600, but at 320 it drops to the minimum of
    // 280 and the picture keeps 40. A total of zero or less gives an empty list.
    void splitterSizes_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<QList<int>>("sizes");

        QTest::newRow("1200") << 1200 << -1 << QList<int>{820, 380};
        QTest::newRow("900") << 900 << -1 << QList<int>{560, 340};
        QTest::newRow("600") << 600 << -1 << QList<int>{260, 340};
        QTest::newRow("320 raised to the minimum") << 320 << -1 << QList<int>{40, 280};
        QTest::newRow("300") << 300 << 0 << QList<int>{20, 280};
        QTest::newRow("1600 preferring 300") << 1600 << 300 << QList<int>{1300, 300};
        QTest::newRow("1600 preferring 500") << 1600 << 500 << QList<int>{1220, 380};
        QTest::newRow("1600 preferring 200") << 1600 << 200 << QList<int>{1320, 280};
        QTest::newRow("no width") << 0 << -1 << QList<int>{};
        QTest::newRow("negative width") << -5 << 300 << QList<int>{};
    }

    void splitterSizes()
    {
        QFETCH(int, total);
        QFETCH(int, preferred);
        QFETCH(QList<int>, sizes);
        QCOMPARE(sidePaneSplitterSizes(total, preferred), sizes);
    }

    // The helper must do nothing when there are fewer than two panes, when the splitter pointer is
    // null, or when there is no width to share out. Each case is tried by itself.
    void splitterLeftAloneWithoutTwoPanesOrWidth()
    {
        QSplitter onePane;
        // The splitter takes ownership of the widgets added to it, so they need no delete here.
        onePane.addWidget(new QWidget);
        onePane.resize(400, 100);
        const QList<int> before = onePane.sizes();
        applySplitterDefaultSizes(&onePane, 1200, -1);
        QCOMPARE(onePane.sizes(), before);
        applySplitterDefaultSizes(nullptr, 1200, -1);

        QSplitter twoPanes;
        twoPanes.addWidget(new QWidget);
        twoPanes.addWidget(new QWidget);
        twoPanes.setSizes({100, 200});
        // Read back instead of assuming 100 and 200, because a splitter fits the requested sizes
        // to its own width.
        const QList<int> set = twoPanes.sizes();
        applySplitterDefaultSizes(&twoPanes, 0, -1);
        QCOMPARE(twoPanes.sizes(), set);
    }

    void switchToTheSameViewRebuildsNothing()
    {
        BildanalyseModul module(1, nullptr);
        QGraphicsScene *scene = module.analyseGraphicsScene();
        // A foreign item serves as a probe: it survives only as long as the scene is not rebuilt.
        auto *marker = scene->addRect(0, 0, 5, 5);
        // Sets the property wrong on purpose. That it reads "analyse" afterwards shows that the
        // call still refreshes the switcher although the view stays the same.
        module.form()->frame_viewSwitcher->setProperty("viewMode", QStringLiteral("editor"));
        module.setActiveView(1);
        QVERIFY(scene->items().contains(marker));
        QCOMPARE(module.form()->frame_viewSwitcher->property("viewMode").toString(), QStringLiteral("analyse"));

        // Entering the analysis rebuilds its scene.
        module.setActiveView(0);
        module.setActiveView(1);
        // The template has no regions and no picture, so after the rebuild the scene is empty and
        // the probe is gone.
        QVERIFY(scene->items().isEmpty());
    }

    // Each block has its own module, because tooltips and enabled states from one situation would
    // otherwise colour the next. An available control has an empty tooltip.
    void actionAvailability()
    {
        const QString templateHint = QStringLiteral("Bitte zuerst eine Glimora-Vorlage laden.");
        const QString analysisHint = QStringLiteral("Erst nach Durchführung der Analyse verfügbar.");
        const QString harmonizeHint = QStringLiteral("Erst nach Analyse oder manueller Zuweisung verfügbar.");

        {
            // No regions.
            BildanalyseModul module(1, nullptr);
            Ui::BildanalyseModul *ui = module.form();
            module.updateActionAvailability();
            // The run button stays enabled even without a template and only carries the hint,
            // unlike the harmonize button, which is disabled as well.
            QVERIFY(ui->pushButton_runAnalysis->isEnabled());
            QCOMPARE(ui->pushButton_runAnalysis->toolTip(), templateHint);
            QVERIFY(!ui->pushButton_harmonize->isEnabled());
            QCOMPARE(ui->pushButton_harmonize->toolTip(), templateHint);
            QVERIFY(!ui->comboBox_analyseValueDisplay->isEnabled());
            QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeVon->toolTip(), analysisHint);
        }
        {
            // Every value "none": the display works, the harmonization does not.
            BildanalyseModul module(1, nullptr);
            Ui::BildanalyseModul *ui = module.form();
            module.templateData().imageData = pictureData();
            addPointRegions(module, 3);
            // One value per region, with -1 standing for "none". Handing over the values also
            // refreshes the availability, so no explicit update call follows here.
            module.setAnalysisValuesFromCamera({-1, -1, -1});
            // An unchecked section disables its content; the value display lives in one.
            ui->groupBox_analyseWerteDarstellung->setChecked(true);
            QVERIFY(ui->comboBox_analyseValueDisplay->isEnabled());
            QVERIFY(ui->comboBox_analyseValueVisualization->isEnabled());
            QVERIFY(ui->widget_analyseBereich->isEnabled());
            QCOMPARE(ui->comboBox_analyseValueDisplay->toolTip(), QString());
            QCOMPARE(ui->pushButton_runAnalysis->toolTip(), QString());
            QVERIFY(!ui->pushButton_harmonize->isEnabled());
            QCOMPARE(ui->pushButton_harmonize->toolTip(), harmonizeHint);

            // A single real value among the three is enough for the harmonization, given that the
            // template has picture data.
            module.setAnalysisValuesFromCamera({-1, 420, -1});
            QVERIFY(ui->pushButton_harmonize->isEnabled());
            QCOMPARE(ui->pushButton_harmonize->toolTip(), QString());
        }
        {
            // Without picture data no harmonization, whatever the values.
            BildanalyseModul module(1, nullptr);
            addPointRegions(module, 2);
            module.setAnalysisValuesFromCamera({500, 600});
            QVERIFY(!module.form()->pushButton_harmonize->isEnabled());
            QCOMPARE(module.form()->pushButton_harmonize->toolTip(), harmonizeHint);

            // The editor view leaves the states as they were.
            module.setActiveView(0);
            // The picture that was missing is supplied only now, and the update is called
            // explicitly. The button must still stay disabled, because the editor view is active.
            module.templateData().imageData = pictureData();
            module.updateActionAvailability();
            QVERIFY(!module.form()->pushButton_harmonize->isEnabled());
        }
    }

    void valuesOnlyInTheAnalysisView()
    {
        BildanalyseModul module(0, nullptr);
        addPointRegions(module, 2);
        ScriptedPrompts prompts;
        // The answer has to be registered before the call that raises the message.
        prompts.expectMessage(QStringLiteral("„Auswerten“ nicht aktiv"));
        module.setAnalysisValuesFromCamera({1, 2});
        QVERIFY(module.analysisValues().isEmpty());

        module.setActiveView(1);
        // Three values for two regions are refused as a whole; they are not cut down to the first
        // two.
        module.setAnalysisValuesFromCamera({1, 2, 3});
        QVERIFY(module.analysisValues().isEmpty());
        module.setAnalysisValuesFromCamera({1, 2});
        // The extra parentheses keep the comma inside the braces from being read by the macro as a
        // separator between its arguments.
        QCOMPARE(module.analysisValues(), (QList<int>{1, 2}));
    }

    void refusedSwitchKeepsTheAnalysis()
    {
        BildanalyseModul module(1, nullptr);
        Ui::BildanalyseModul *ui = module.form();
        module.templateData().imageData = pictureData();
        addPointRegions(module, 2);
        module.setAnalysisValuesFromCamera({300, 700});

        ScriptedPrompts prompts;
        // Scripts the answer by the title of the prompt and the button to press. It must stand
        // before the click that opens the prompt.
        prompts.expectMessageChoosing(QStringLiteral("Vorlage bearbeiten"), QStringLiteral("Abbruch"));
        ui->pushButton_viewEdit->click();
        QCOMPARE(module.activeView(), 1);
        // The click itself has already moved the check mark to the editor button, so a refused
        // switch has to put both view buttons back.
        QVERIFY(!ui->pushButton_viewEdit->isChecked());
        QVERIFY(ui->pushButton_viewAnalyse->isChecked());
        QVERIFY(!ui->tabAnalyseProjektion->isHidden());
        QCOMPARE(module.analysisValues().size(), 2);

        // The next click asks again; discarding the evaluation opens the editor.
        prompts.expectMessageChoosing(QStringLiteral("Vorlage bearbeiten"), QStringLiteral("Analyse verwerfen"));
        ui->pushButton_viewEdit->click();
        QCOMPARE(module.activeView(), 0);
        QVERIFY(ui->pushButton_viewEdit->isChecked());
        QVERIFY(!ui->pushButton_viewAnalyse->isChecked());
        QVERIFY(module.analysisValues().isEmpty());
        // Nothing left pending means that both scripted prompts really appeared.
        QCOMPARE(prompts.pending(), 0);
    }

    // The analysis side pane opens as wide as the editor's was, within 340..380 px.
    void analysePaneTakesTheEditorWidth_data()
    {
        // 300 is raised to the lower limit of 340, 360 lies within the limits and is taken over,
        // 420 is lowered to 380.
        QTest::addColumn<int>("editorWidth");
        QTest::addColumn<int>("analyseWidth");
        QTest::newRow("300") << 300 << 340;
        QTest::newRow("360") << 360 << 360;
        QTest::newRow("420") << 420 << 380;
    }
    void analysePaneTakesTheEditorWidth()
    {
        QFETCH(int, editorWidth);
        QFETCH(int, analyseWidth);
        BildanalyseModul module(0, nullptr);
        module.resize(1400, 900);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QSplitter *editor = module.form()->splitter_editor;
        editor->setSizes({editor->width() - editorWidth, editorWidth});
        // Makes sure that the editor splitter accepted the width. If the panel's own limits had
        // changed it, the comparison on the analysis side would start from a wrong number.
        QCOMPARE(editor->sizes().at(1), editorWidth);

        module.form()->pushButton_viewAnalyse->click();
        QSplitter *analyse = module.form()->splitter_analyse;
        // The sizes are set after the view switch has returned, hence the wait. value(1) gives 0
        // instead of asserting while the list has no second entry.
        QTRY_COMPARE_WITH_TIMEOUT(analyse->sizes().value(1), analyseWidth, kHangGuardMs);
        QVERIFY(analyse->width() >= 430);
    }

    // The editor's inspector held at its widest leaves the rest of the splitter to the picture,
    // also when the splitter kept a larger share for it (as from a time the panel could be wider).
    void thePictureTakesWhatThePanelCannot()
    {
        BildanalyseModul module(0, nullptr);
        module.resize(1400, 900);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        Ui::BildanalyseModul *ui = module.form();
        QSplitter *editor = ui->splitter_editor;
        const int widest = ui->frame_inspector->maximumWidth();
        // Asks for 200 px more than the panel's maximum width, which reproduces a share the panel
        // cannot fill.
        editor->setSizes({editor->width() - widest - 200, widest + 200});
        // The small change of width makes the splitter lay its panes out again, starting from the
        // shares it has kept.
        module.resize(1380, 900);
        // Picture, handle and panel together must fill the splitter exactly; an unused strip
        // beside the panel would make the sum smaller.
        QTRY_COMPARE_WITH_TIMEOUT(ui->widget_editorView->width() + editor->handleWidth() + ui->frame_inspector->width(),
                                  editor->width(), kHangGuardMs);
        QCOMPARE(ui->frame_inspector->width(), widest);
    }

    // Drags of a label the editor cannot move in place rebuild the labels once, 250 ms after
    // the last drag.
    void labelDragsRebuildOnce()
    {
        BildanalyseModul module(0, nullptr);
        // Larger than the picture of the helper above, because the region point and the label
        // positions of this test reach up to (300, 200).
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        module.templateData().imageData = png.toBase64();
        RegionData region;
        region.geometry = {QPointF(300, 200)};
        region.label = QStringLiteral("Herz");
        region.annotationStyle = QStringLiteral("free");
        region.labelPos = QPointF(100, 100);
        module.templateData().regions = {region};
        // The template was filled directly, so the scene has to be rebuilt before there is a label
        // to drag.
        module.rebuildEditorScene();
        // The QPointer turns null when the label item is deleted, which is how the test notices
        // the rebuild.
        QPointer<MovableLabelItem> label;
        for (QGraphicsItem *item : module.editorGraphicsScene()->items()) {
            if (auto *found = dynamic_cast<MovableLabelItem *>(item))
                label = found;
        }
        QVERIFY(label);
        // The timer is created by the first drag that needs it, not by the constructor or by a
        // scene rebuild.
        QVERIFY(!module.findChild<QTimer *>(QStringLiteral("editorLabelRefreshTimer")));

        // Moving the item from code stands for the drag steps. The event loop does not run between
        // them, so the timer cannot fire in the middle.
        for (const QPointF to : {QPointF(120, 100), QPointF(140, 110), QPointF(160, 120)})
            label->setPos(to);
        auto *timer = module.findChild<QTimer *>(QStringLiteral("editorLabelRefreshTimer"));
        QVERIFY(timer && timer->isSingleShot() && timer->isActive());
        QCOMPARE(timer->interval(), 250);
        // The template takes over the last position at once; only the redrawing of the labels
        // waits for the timer.
        QCOMPARE(module.templateData().regions.first().labelPos, QPointF(160, 120));
        QVERIFY(module.isProjectModified());
        QVERIFY(label);  // not rebuilt while dragging

        // Attached after the timer was started but before the event loop runs again, so no timeout
        // can be missed.
        QSignalSpy rebuilds(timer, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(label.isNull(), kHangGuardMs);
        // Three moves led to one timeout, so each move restarted or shared the same timer instead
        // of adding another.
        QCOMPARE(rebuilds.count(), 1);
        QVERIFY(!timer->isActive());
        QCOMPARE(module.findChildren<QTimer *>(QStringLiteral("editorLabelRefreshTimer")).size(), 1);
    }

    void emptyStateOverlayWidth()
    {
        QWidget host;
        host.resize(2000, 600);
        BildanalyseModul module(0, nullptr);
        QPointer<QFrame> overlay;
        // The call hands the new overlay back through the pointer argument. The host only needs a
        // size, it is never shown.
        module.createEmptyStateOverlay(&host, overlay);
        QVERIFY(overlay);
        QPointer<QFrame> again = overlay;
        // A pointer that already holds an overlay must be left alone, otherwise each call would
        // stack another frame on the host.
        module.createEmptyStateOverlay(&host, again);
        QCOMPARE(again.data(), overlay.data());
        QCOMPARE(host.findChildren<QFrame *>(QStringLiteral("frame_emptyStateOverlay")).size(), 1);

        BildanalyseModul::layoutEmptyStateOverlay(24, overlay);
        // The margin of 24 is taken off on each side: 2000 - 48 = 1952 wide and 600 - 48 = 552
        // high. The body text does not grow along and stops at 520.
        QCOMPARE(overlay->geometry(), QRect(24, 24, 1952, 552));
        auto *body = overlay->findChild<QLabel *>(QStringLiteral("label_emptyStateBody"));
        QCOMPARE(body->width(), 520);

        // 88 - 48 leaves an overlay 40 px wide. The text width is then held at 1 and does not
        // become zero or negative.
        host.resize(88, 600);
        BildanalyseModul::layoutEmptyStateOverlay(24, overlay);
        QCOMPARE(overlay->width(), 40);
        QCOMPARE(body->width(), 1);
    }

    // Only the controls of the chosen display mode show; database mode has no legend and ticks
    // "database regions only" for the harmonization.
    void displayModeControls_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("colour") << 0;
        QTest::newRow("symbol") << 1;
        QTest::newRow("database") << 2;
    }

    void displayModeControls()
    {
        QFETCH(int, mode);
        BildanalyseModul module(1, nullptr);
        Ui::BildanalyseModul *form = module.form();
        // Cleared beforehand, so that the tick expected in database mode must come from the mode
        // change.
        form->checkBox_harmonizeDatabaseRegionsOnly->setChecked(false);
        module.setDisplayMode(mode, false);
        // Comparing with the mode checks both directions at once: the section shows in its own
        // mode and is hidden in the other two.
        QCOMPARE(!form->widget_colorSystemSection->isHidden(), mode == 0);
        QCOMPARE(!form->checkBox_legendColorFromSystem->isHidden(), mode == 0);
        QCOMPARE(!form->widget_symbolSystemSection->isHidden(), mode == 1);
        QCOMPARE(!form->widget_databaseSection->isHidden(), mode == 2);
        QCOMPARE(!form->groupBox_legende->isHidden(), mode != 2);
        QCOMPARE(form->checkBox_harmonizeDatabaseRegionsOnly->isChecked(), mode == 2);
    }

    // The stop button of a running harmonization sits centred 24 px above the view's lower
    // edge and follows the view when it is resized.
    void harmonizeStopButtonFollowsTheView()
    {
        BildanalyseModul module(1, nullptr);
        module.resize(1400, 900);
        module.show();
        QVERIFY(QTest::qWaitForWindowExposed(&module));
        QPushButton *stop = module.stopButton();
        QVERIFY(stop);
        // The button starts hidden and no harmonization is running, so the test shows it and asks
        // for the first placement itself.
        stop->show();
        module.repositionHarmonizeStopButton();
        // Computed anew from the present view geometry at each call, so the same rule serves
        // before and after the resize.
        const auto expected = [&] {
            const QRect view = module.form()->graphicsView_analyse->geometry();
            const QSize size = stop->sizeHint();
            // QRect::bottom() is y + height - 1, hence the + 1. For a view at y = 0 with height
            // 500 and a button 30 high the top is 499 + 1 - 30 - 24 = 446, so its lower edge lies
            // at 476, which is 24 above 500.
            return QRect(view.x() + (view.width() - size.width()) / 2, view.bottom() + 1 - size.height() - 24,
                         size.width(), size.height());
        };
        QCOMPARE(stop->geometry(), expected());
        module.resize(1000, 700);
        QTRY_COMPARE(stop->geometry(), expected());
        QVERIFY(module.form()->graphicsView_analyse->geometry().contains(stop->geometry()));
    }

    void harmonizeDialogControls()
    {
        QWidget dialog;
        QRadioButton small(&dialog);
        QLabel estimate(&dialog);
        QSpinBox harmonizeMinutes(&dialog);
        QSpinBox durationMinutes(&dialog);
        harmonizeMinutes.setValue(10);
        durationMinutes.setValue(0);
        small.setChecked(true);
        // The flag decides which minutes count. With false the 0 of the duration box gives 17.9
        // MB, with true the 10 harmonization minutes give 178.8 MB.
        updateVideoSizeEstimate(&small, &estimate, false, &harmonizeMinutes, &durationMinutes);
        QCOMPARE(estimate.text(), QStringLiteral("Voraussichtliche Größe: ~ 17.9 MB (Näherung; abhängig vom Bildinhalt)"));
        updateVideoSizeEstimate(&small, &estimate, true, &harmonizeMinutes, &durationMinutes);
        QVERIFY(estimate.text().contains(QStringLiteral("~ 178.8 MB")));

        // Without a main window above the dialog there is no camera, and the photo stays.
        QPixmap photo(4, 4);
        photo.fill(Qt::red);
        bool changed = false;
        {
            ScriptedPrompts prompts;
            prompts.expectMessage(QStringLiteral("Kamera ist derzeit nicht verfügbar."));
            // The callback reports a new photo. It must not run when no picture was taken, or the
            // dialog would treat the old one as changed.
            takePhotoWithCamera(&dialog, nullptr, photo, [&changed] { changed = true; });
        }
        QVERIFY(!changed);
        QCOMPARE(photo.toImage().pixelColor(0, 0), QColor(Qt::red));

        // A file that is no picture is reported; the photo stays.
        QTemporaryFile notAPicture;
        // A QTemporaryFile has a name only once it has been opened, and closing it flushes the
        // text, so the loader finds the content on disk.
        QVERIFY(notAPicture.open());
        notAPicture.write("no picture");
        notAPicture.close();
        {
            ScriptedPrompts prompts;
            // The loader first asks for a file and then reports the failure, so both answers are
            // scripted in advance.
            prompts.expectFile(notAPicture.fileName());
            prompts.expectMessage(QStringLiteral("Bilddatei konnte nicht geladen werden"));
            loadPhotoFromFile(&dialog, photo, [&changed] { changed = true; });
        }
        QVERIFY(!changed);

        QPushButton accept(&dialog);
        QLineEdit text(&dialog);
        text.setText(QStringLiteral("  "));
        // Blanks alone do not count as a text, although a photo is there. The button needs both,
        // as the null pixmap further down shows from the other side.
        updateManualTargetAcceptButton(&accept, &text, photo);
        QVERIFY(!accept.isEnabled());
        text.setText(QStringLiteral("Erika Muster"));
        updateManualTargetAcceptButton(&accept, &text, photo);
        QVERIFY(accept.isEnabled());
        updateManualTargetAcceptButton(&accept, &text, QPixmap());
        QVERIFY(!accept.isEnabled());

        QLabel preview(&dialog);
        preview.resize(40, 20);
        updatePhotoPreviewLabel(&preview, QPixmap());
        QCOMPARE(preview.text(), QStringLiteral("Kein Foto geladen"));
        updatePhotoPreviewLabel(&preview, photo);
        QVERIFY(preview.text().isEmpty());
        // The 4 x 4 photo is enlarged to fit the 40 x 20 label while keeping its proportions; the
        // height is the limit, which gives 20 x 20.
        QCOMPARE(preview.pixmap().size(), QSize(20, 20));

        // The settings button sits at the right end of its check box.
        QCheckBox box(&dialog);
        QToolButton *settings = placeSettingsOverlayButton(QString(), QString(), &box, QStringLiteral("Einstellungen"));
        box.resize(100, 24);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // In a box of 100 x 24 the position (82, 3) leaves 18 px to the right end. The padding of
        // 22 px keeps the caption of the check box clear of that strip.
        QTRY_COMPARE_WITH_TIMEOUT(settings->pos(), QPoint(82, 3), kHangGuardMs);
        QVERIFY(box.styleSheet().contains(QStringLiteral("padding-right: 22px")));
    }

    void harmonizeRules()
    {
        // Zero minutes still give a size, about a tenth of that for ten minutes, and not 0. The
        // flag selects the small format; without it the estimate rises to 42.9.
        QCOMPARE(harmonizeVideoSizeText(0, true), QStringLiteral("17.9"));
        QCOMPARE(harmonizeVideoSizeText(0, false), QStringLiteral("42.9"));
        QCOMPARE(harmonizeVideoSizeText(10, true), QStringLiteral("178.8"));

        // The input is built up step by step on one object, so each check differs from the one
        // before by the fields just set. A fresh input has no target chosen and is incomplete.
        HarmonizeTargetInput input;
        QVERIFY(!isHarmonizeTargetInputComplete(input));
        input.cardIndex = 0;
        QVERIFY(isHarmonizeTargetInputComplete(input));
        // An option that is ticked brings its own condition: the first needs its prerequisite met,
        // the second a text that is more than blanks. Unticked options ask for nothing.
        input.firstOptionChecked = true;
        QVERIFY(!isHarmonizeTargetInputComplete(input));
        input.firstOptionPrerequisiteMet = true;
        input.secondOptionChecked = true;
        input.secondOptionText = QStringLiteral("   ");
        QVERIFY(!isHarmonizeTargetInputComplete(input));
        input.secondOptionText = QStringLiteral("Staffel 1");
        QVERIFY(isHarmonizeTargetInputComplete(input));
        // The manual target needs a picture and a text.
        input.cardIndex = kManualHarmonizeTargetCard;
        input.manualText = QStringLiteral("Name");
        QVERIFY(!isHarmonizeTargetInputComplete(input));
        // The picture is there now, but a blank text still fails, so neither half of the manual
        // target can stand in for the other.
        input.manualHasPicture = true;
        input.manualText = QStringLiteral(" ");
        QVERIFY(!isHarmonizeTargetInputComplete(input));
        input.manualText = QStringLiteral("Name");
        QVERIFY(isHarmonizeTargetInputComplete(input));
    }
};

// The test class is defined in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class is complete.
QIVO_TEST_MAIN(TestModuleShell)
#include "tst_moduleshell.moc"
