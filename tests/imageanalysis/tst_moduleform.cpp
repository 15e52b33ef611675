// The module's generated form: every object of the form under its name and class, the build
// order's edge cases, and the starting state of values, checks, indexes and visibility.
#include "TestMain.h"

#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGroupBox>
#include <QLayout>
#include <QMap>

namespace {

// One row of the name table: a Qt class and the object names that must belong to it. Both members
// hold plain pointers to string literals, which live for the whole run, so a row owns no text and
// can be copied freely.
struct ObjectClass
{
    // The exact name that QMetaObject::className() gives. QCOMPARE on two const char pointers
    // compares the characters, not the addresses, so a literal from this table matches Qt's own
    // string.
    const char *className;
    // Each name may stand once in the whole table, because the test counts the rows and sets that
    // sum against the number of named objects. A new named object in the form therefore needs an
    // entry here, under its own class.
    QList<const char *> names;
};

// The object names of the form, by class. The module reaches its widgets by these names and
// skips missing ones silently, so a misspelt name would switch a feature off without a sign.
const QList<ObjectClass> kFormObjects = {
        {"QVBoxLayout",
         {"verticalLayout", "verticalLayout_editor", "verticalLayout_editorView", "verticalLayout_inspector",
          "verticalLayout_inspectorContent", "verticalLayout_inspectorScroll", "verticalLayout_inspectorBeschriftung",
          "verticalLayout_inspectorAutoLayout", "verticalLayout_editorLabelAutoLayoutActions",
          "verticalLayout_inspectorRegionen", "verticalLayout_inspectorGruppe", "verticalLayout_freeTextInspector",
          "verticalLayout_freeTextImage", "verticalLayout_analyse", "verticalLayout_analyseView",
          "verticalLayout_analyseSettings", "verticalLayout_analyseSettingsContent", "verticalLayout_analysePresets",
          "verticalLayout_groupBoxPalette", "verticalLayout_palette", "verticalLayout_2",
          "verticalLayout_colorSystem", "verticalLayout_symbolSystem", "verticalLayout_databaseSection",
          "verticalLayout_dbLayerRegions", "verticalLayout_dbLayerOverlayCheckboxes",
          "verticalLayout_dbLayerOverlayActions", "verticalLayout_legende", "verticalLayout_legendeContent",
          "verticalLayout_legendTitle", "verticalLayout_legendBackground", "verticalLayout_groupBoxBeschriftung",
          "verticalLayout_beschriftung", "verticalLayout_backgroundMode", "verticalLayout_groupBoxWerteDarstellung",
          "verticalLayout_werteDarstellung", "verticalLayout_analyseBereich", "verticalLayout_werteAnzeige",
          "verticalLayout_werteVisualisierung", "verticalLayout_werteKorrektur", "verticalLayout_groupBoxRegionen",
          "verticalLayout_regionSelection", "verticalLayout_analyseInspectorSizes",
          "verticalLayout_groupBoxVisuelleGruppierung", "verticalLayout_visuelleGruppierung",
          "verticalLayout_vgSettings", "verticalLayout_vgSoft", "verticalLayout_vgCluster",
          "verticalLayout_groupBoxManuelleGruppen", "verticalLayout_manuelleGruppen", "verticalLayout_mgSettings",
          "verticalLayout_groupBoxVT", "verticalLayout_vt", "verticalLayout_dtParam",
          "verticalLayout_projektionLeistung", "verticalLayout_projektionLeistungInner"}},
        {"QFrame",
         {"frame_viewSwitcher", "frame_segmentedToggle", "frame_groupModi", "frame_groupAutoTools",
          "frame_inspector", "frame_sepBeschriftungDarstellung", "frame_sepDarstellungFarben",
          "frame_sepBeschriftungAutoLayout", "frame_freeTextInspector", "frame_analyseSettings"}},
        {"QHBoxLayout",
         {"horizontalLayout_viewSwitcher", "horizontalLayout_toolbarLeftGap", "horizontalLayout_projectTitle",
          "horizontalLayout_segmentedToggle", "horizontalLayout_editorToolbar", "horizontalLayout_groupModi",
          "horizontalLayout_groupAutoTools", "horizontalLayout_editorZoom", "horizontalLayout_zoomLabel",
          "horizontalLayout_inspectorSchrift", "horizontalLayout_inspectorLinie",
          "horizontalLayout_editorLabelAutoLayoutOutward", "horizontalLayout_sharedAnnotationButtons",
          "horizontalLayout_inspectorGruppeRow", "horizontalLayout_inspectorGruppeButtons",
          "horizontalLayout_freeTextLabelColor", "horizontalLayout_freeTextBackgroundColor",
          "horizontalLayout_freeTextRotation", "horizontalLayout_freeTextImagePreview",
          "horizontalLayout_freeTextImageButtons", "horizontalLayout_editorInspectorBerechnung",
          "horizontalLayout_analyseToolbar", "horizontalLayout_analyseZoom", "horizontalLayout_analysePresets",
          "horizontalLayout_radioDisplayModeSymbol", "horizontalLayout_radioDisplayModeColor",
          "horizontalLayout_radioDisplayModeDatabase", "horizontalLayout_colorSystemRow",
          "horizontalLayout_symbolSystemRow", "horizontalLayout_dbLayerResultCount",
          "horizontalLayout_dbLayerRegions", "horizontalLayout_dbLayerAutoLayoutOutward",
          "horizontalLayout_dbLayerResultsHeader", "horizontalLayout_checkShowLegend",
          "horizontalLayout_legendFontSize", "horizontalLayout_legendBackground",
          "horizontalLayout_legendTransparency", "horizontalLayout_checkShowLabels",
          "horizontalLayout_checkColorizeLines", "horizontalLayout_checkColorizeLabel",
          "horizontalLayout_checkShowValues", "horizontalLayout_analyseBereich",
          "horizontalLayout_checkAnalyseValueDisplayInteger", "horizontalLayout_analyseValueCorrectionLabel",
          "horizontalLayout_analyseInspectorFontSize", "horizontalLayout_analyseInspectorValueFontSize",
          "horizontalLayout_analyseInspectorSymbolSize", "horizontalLayout_analyseSymbolSizeReset",
          "horizontalLayout_vgStaerke", "horizontalLayout_vgK", "horizontalLayout_mgStaerke",
          "horizontalLayout_dtMethode", "horizontalLayout_dtParam", "horizontalLayout_dtTopN",
          "horizontalLayout_projektionLeistung", "horizontalLayout_analyseInspectorAdvanced"}},
        {"QPushButton",
         {"pushButton_projectNew", "pushButton_projectOpen", "pushButton_viewEdit", "pushButton_viewAnalyse",
          "pushButton_modeHand", "pushButton_modePoint", "pushButton_modeSegment", "pushButton_modeFreeText",
          "pushButton_modeFreeImage", "pushButton_autoPoints", "pushButton_editorFitInView",
          "pushButton_inspectorLabelColor", "pushButton_inspectorBackgroundColor", "pushButton_inspectorLineColor",
          "pushButton_editorLabelAutoLayout", "pushButton_editorLabelResetPositions",
          "pushButton_sharedAnnotationNeu", "pushButton_sharedAnnotationLoesen", "pushButton_gruppeNeu",
          "pushButton_gruppeUmbenennen", "pushButton_gruppeFarbe", "pushButton_gruppeLoeschen",
          "pushButton_inspectorApply", "pushButton_regionDelete", "pushButton_freeTextLabelColor",
          "pushButton_freeTextBackgroundColor", "pushButton_freeTextRotateLeft", "pushButton_freeTextRotateRight",
          "pushButton_freeTextImageLoad", "pushButton_freeTextImageRemove", "pushButton_freeTextDelete",
          "pushButton_runAnalysis", "pushButton_harmonize", "pushButton_exportImage", "pushButton_analyseFitInView",
          "pushButton_analysePresetManage", "pushButton_analysePaletteEditor",
          "pushButton_analysePaletteEditorSymbol", "pushButton_dbLayerManage",
          "pushButton_dbLayerAutoLayoutPositions", "pushButton_dbLayerResetPositions",
          "pushButton_legendBackgroundColor", "pushButton_analyseSymbolSizeReset", "pushButton_analyseHideRegions",
          "pushButton_analyseShowRegions"}},
        {"QToolButton",
         {"toolButton_projectSave", "toolButton_projectImport", "toolButton_bildanalyseMore",
          "toolButton_editorInspectorBerechnung", "toolButton_dbLayerTransferToAblage",
          "toolButton_analyseInspectorAdvanced"}},
        {"QWidget",
         {"widget_toolbarLeftGap", "widget_projectTitleHost", "tabEditor", "widget_editorZoomContainer",
          "widget_editorView", "widget_inspectorSchrift", "widget_inspectorLinie", "widget_inspectorAutoLayout",
          "widget_inspectorSharedAnnotationButtons", "widget_freeTextLabelColor", "widget_freeTextBackgroundColor",
          "widget_freeTextRotation", "tabAnalyseProjektion", "widget_analyseZoomContainer", "widget_analyseView",
          "widget_analyseSettingsContent", "widget_inspectorContent", "widget_analysePaletteContent", "widget_displayModeRadios",
          "widget_colorSystemSection", "widget_symbolSystemSection", "widget_databaseSection",
          "widget_dbLayerOverlayCheckboxes", "widget_legendeContent", "widget_beschriftungContent",
          "widget_backgroundModeRadios", "widget_analyseWerteDarstellungContent", "widget_analyseBereich",
          "widget_analyseRegionenContent", "widget_analyseInspectorSizes", "widget_visuelleGruppierungContent",
          "widget_visuelleGruppierungSettings", "widget_vgSoftSettings", "widget_vgClusterSettings",
          "widget_manuelleGruppenContent", "widget_mgSettings", "widget_verteilungsTransformationContent",
          "widget_dtParamRow", "widget_dtTopNRow", "widget_projektionLeistungContent"}},
        {"QLabel",
         {"label_projectTitle", "label_editorZoom", "label_editorZoomPercent", "label_inspectorTitle",
          "label_inspectorHint", "label_inspectorTyp", "label_inspectorTypValue", "label_inspectorLabelXY",
          "label_inspectorBeschriftung", "label_inspectorSchrift", "label_inspectorAnnotation",
          "label_inspectorForm", "label_inspectorHintergrundfarbe", "label_inspectorLinie",
          "label_editorLabelAutoLayoutOutward", "label_inspectorSharedAnnotation", "label_inspectorVerstaerker",
          "label_inspectorSkalaMin", "label_inspectorSkalaMax", "label_inspectorTransparenz",
          "label_inspectorSymbolgroesse", "label_inspectorGruppe", "label_freeTextInspectorTitle",
          "label_freeTextText", "label_freeTextFontSize", "label_freeTextLabelColor",
          "label_freeTextLabelColorPreview", "label_freeTextBackgroundColor", "label_freeTextBackgroundColorPreview",
          "label_freeTextOpacity", "label_freeTextRotation", "label_freeTextRotationValue",
          "label_freeTextImagePreview", "label_freeTextImagePosition", "label_freeTextImageWidth",
          "label_analyseZoom", "label_analyseZoomPercent", "label_radioDisplayModeSymbol",
          "label_radioDisplayModeColor", "label_radioDisplayModeDatabase", "label_analyseColorSystem",
          "label_analyseColorPreview", "label_analyseSymbolSystem", "label_analyseSymbolPreview",
          "label_dbLayerResultCount", "label_dbLayerRegionen", "label_dbLayerAutoLayoutOutward",
          "label_dbLayerResults", "label_checkShowLegend", "label_legendTitle", "label_legendFontSize",
          "label_legendBackground", "label_legendTransparency", "label_checkShowLabels",
          "label_beschriftungHintergrund", "label_checkColorizeLines", "label_checkColorizeLabel",
          "label_checkShowValues", "label_analyseBereichTitle", "label_analyseBereichBis",
          "label_analyseWerteAnzeigeTitle", "label_checkAnalyseValueDisplayInteger",
          "label_analyseWerteVisualisierungTitle", "label_analyseValueCorrection",
          "label_analyseValueCorrectionValue", "label_analyseInspectorHint", "label_analyseInspectorFontSize",
          "label_analyseInspectorValueFontSize", "label_analyseInspectorSymbolSize", "label_vgMethode",
          "label_vgStaerkeTitle", "label_vgStaerkeValue", "label_vgEmpfindlichkeit", "label_vgK",
          "label_vgClusterInfo", "label_mgStaerkeTitle", "label_mgStaerkeValue", "label_mgInfo",
          "label_dtMethodeTitle", "label_dtParamTitle", "label_dtParamValue", "label_dtTopNTitle", "label_dtInfo",
          "label_projektionLeistung"}},
        {"QSlider",
         {"slider_editorZoom", "slider_analyseZoom", "slider_analyseValueCorrection", "slider_vgStaerke",
          "slider_mgStaerke", "slider_dtParam"}},
        {"QSplitter",
         {"splitter_editor", "splitter_analyse"}},
        {"QGraphicsView",
         {"graphicsView_editor", "graphicsView_analyse"}},
        {"QFormLayout",
         {"formLayout_inspectorBasic", "formLayout_beschriftungText", "formLayout_beschriftungDarstellung",
          "formLayout_beschriftungFarben", "formLayout_inspectorGeteilte", "formLayout_inspectorBerechnung",
          "formLayout_freeTextInspector", "formLayout_freeTextImageSettings"}},
        {"QLineEdit",
         {"lineEdit_inspectorLabelPos", "lineEdit_inspectorLabel", "lineEdit_freeTextContent",
          "lineEdit_legendTitle"}},
        {"QGroupBox",
         {"groupBox_inspectorBeschriftung", "groupBox_inspectorGeteilte", "groupBox_inspectorRegionen",
          "groupBox_inspectorBerechnung", "groupBox_inspectorGruppe", "groupBox_freeTextImage",
          "groupBox_analysePresets", "groupBox_analysePalette", "groupBox_legende", "groupBox_beschriftung",
          "groupBox_analyseWerteDarstellung", "groupBox_analyseRegionen", "groupBox_visuelleGruppierung",
          "groupBox_manuelleGruppen", "groupBox_verteilungsTransformation", "groupBox_projektionLeistung"}},
        {"QSpinBox",
         {"spinBox_inspectorFontSize", "spinBox_inspectorLineWidth", "spinBox_inspectorAmplifier",
          "spinBox_inspectorOpacity", "spinBox_freeTextFontSize", "spinBox_freeTextOpacity",
          "spinBox_freeTextImageWidth", "spinBox_dbLayerResultCount", "spinBox_dbLayerRegionCount",
          "spinBox_legendFontSize", "spinBox_legendBackgroundAlpha", "spinBox_analyseInspectorFontSize",
          "spinBox_analyseInspectorValueFontSize", "spinBox_vgK", "spinBox_dtTopN"}},
        {"QComboBox",
         {"comboBox_inspectorAnnotation", "comboBox_inspectorShape", "comboBox_inspectorSharedAnnotation",
          "comboBox_inspectorGruppe", "comboBox_freeTextImagePosition", "comboBox_analysePreset",
          "comboBox_analyseColorSystem", "comboBox_analyseSymbolSystem", "comboBox_analyseValueDisplay",
          "comboBox_analyseValueVisualization", "comboBox_analyseRegionSelection", "comboBox_vgMethode",
          "comboBox_vgEmpfindlichkeit", "comboBox_dtMethode", "comboBox_projektionLeistung"}},
        {"QDoubleSpinBox",
         {"doubleSpinBox_editorLabelAutoLayoutOutward", "doubleSpinBox_inspectorScaleMin",
          "doubleSpinBox_inspectorScaleMax", "doubleSpinBox_inspectorSymbolSize",
          "doubleSpinBox_dbLayerAutoLayoutOutward", "doubleSpinBox_analyseDisplayRangeVon",
          "doubleSpinBox_analyseDisplayRangeBis", "doubleSpinBox_analyseInspectorSymbolSize"}},
        {"QTableWidget",
         {"tableWidget_regions", "tableWidget_analyseResults"}},
        {"QScrollArea",
         {"scrollArea_analyseSettings", "scrollArea_inspector"}},
        {"QRadioButton",
         {"radioButton_displayModeSymbol", "radioButton_displayModeColor", "radioButton_displayModeDatabase",
          "radioButton_dbLayerAllRegions", "radioButton_dbLayerTopN", "radioButton_backgroundOriginal",
          "radioButton_backgroundColorize", "radioButton_backgroundTransparent"}},
        {"QListWidget",
         {"listWidget_dbLayer", "listWidget_dbLayerResults", "listWidget_analyseRegions"}},
        {"QCheckBox",
         {"checkBox_dbLayerShowEntryImages", "checkBox_dbLayerShowEntryText",
          "checkBox_dbLayerMergeLabelsWithResults", "checkBox_showLegend", "checkBox_legendPreview",
          "checkBox_legendColorFromSystem", "checkBox_showLabels", "checkBox_analyseColorizeLines",
          "checkBox_analyseColorizeLabel", "checkBox_showValues", "checkBox_analyseValueDisplayInteger",
          "checkBox_visuelleGruppierungAktiv", "checkBox_mgAktiv", "checkBox_harmonizeDatabaseRegionsOnly"}},
};

// Everything a retranslation must leave alone.
struct FormState
{
    // Keys are the object name, a slash and the property, as in "slider_mgStaerke/value" with 40.
    // The map sorts by key, so two snapshots can be compared whatever order findChildren delivers
    // the widgets in.
    QMap<QString, QVariant> values;

    // Map equality also covers the keys: a widget that disappears, appears or gets another name
    // makes two snapshots unequal, just as a changed value does.
    bool operator==(const FormState &other) const { return values == other.values; }
};

// Takes a snapshot of the named widgets below root; root itself is not part of it, and neither are
// layouts, since they are no widgets. Texts are left out on purpose of the comparison: a
// retranslation may replace them, while flags, indexes and numbers have to survive it.
FormState formState(QWidget *root)
{
    FormState state;
    // findChildren searches the whole tree below root, not just the direct children, so widgets
    // inside nested sections and scroll areas are reached too.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString name = w->objectName();
        // Unnamed widgets would all share keys such as "/hidden" and overwrite each other. Names
        // with "qt_" belong to parts Qt makes for itself, such as a scroll area's viewport, and
        // are not the form's concern.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        // isHidden reads the widget's own hidden flag. isVisible would be no help here: it is
        // false for each child as long as the window is not shown, so a row hidden by mistake
        // would leave no trace.
        state.values[name + QLatin1String("/hidden")] = w->isHidden();
        // This is the effective state: a widget counts as disabled when it or one of its ancestors
        // is. Unchecking a checkable group box thus changes the entries of the widgets inside it
        // as well.
        state.values[name + QLatin1String("/enabled")] = w->isEnabled();
        // QAbstractButton is the common base of push buttons, tool buttons, radio buttons and
        // check boxes, so one cast serves the four classes. The cast gives null for other widgets
        // and the branch is skipped.
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            state.values[name + QLatin1String("/checked")] = button->isChecked();
        // A group box can be checkable but does not derive from QAbstractButton, so it needs its
        // own cast. No widget is both, so the shared "/checked" key is written once for each name.
        if (auto *box = qobject_cast<QGroupBox *>(w))
            state.values[name + QLatin1String("/checked")] = box->isChecked();
        // The index is stored, not the shown text, because the entry's wording may change with the
        // language. An index that moves shows that the entries were rebuilt or the choice was
        // lost.
        if (auto *combo = qobject_cast<QComboBox *>(w))
            state.values[name + QLatin1String("/index")] = combo->currentIndex();
        // QSpinBox and QDoubleSpinBox are siblings, and their common base has no value(), hence
        // the two casts. The first stores an int and the second a double, each under "/value".
        if (auto *spin = qobject_cast<QSpinBox *>(w))
            state.values[name + QLatin1String("/value")] = spin->value();
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(w))
            state.values[name + QLatin1String("/value")] = spin->value();
        // Sliders share the "/value" key with the spin boxes. A widget is one or the other, so
        // nothing is overwritten.
        if (auto *slider = qobject_cast<QSlider *>(w))
            state.values[name + QLatin1String("/value")] = slider->value();
    }
    return state;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. Each slot builds its own form, so
// none depends on what another one changed. Slots about the form alone call setupUi on a plain
// QWidget; those that need the module around it construct a BildanalyseModul and reach the widgets
// through form().
class TestModuleForm : public QObject
{
    Q_OBJECT

private slots:
    // Checks the table and the form against each other in both directions. The first loop proves
    // that each table name exists once and has the right class; the second counts the named
    // objects, so that a name the table lacks is noticed too.
    void everyObjectHasItsNameAndClass()
    {
        // setupUi gives this host a name as well, but findChildren does not return the object it
        // is called on, so the host does not disturb the count below.
        QWidget host;
        Ui::BildanalyseModul form;
        form.setupUi(&host);
        int count = 0;
        for (const ObjectClass &entry : kFormObjects) {
            for (const char *name : entry.names) {
                // The search is for QObject, not QWidget, because the table also holds layouts. It
                // compares the full name, and being recursive it also finds a layout nested in
                // another layout.
                const auto found = host.findChildren<QObject *>(QString::fromLatin1(name));
                // Zero hits mean a missing or misspelt object, two mean a name given twice, where
                // a lookup by name could return the wrong one. The name serves as the failure
                // message, since the bare condition would not tell which entry failed.
                QVERIFY2(found.size() == 1, name);
                // className() names the object's actual class, so a subclass fails here although a
                // qobject_cast to the expected class would accept it. Taking the first hit is
                // allowed because the line before has ensured there is one.
                QCOMPARE(found.first()->metaObject()->className(), entry.className);
                // Counts table entries, not distinct names. A name listed twice would be found
                // both times and raise this sum by two, while the form holds it once, so the final
                // comparison would fail.
                ++count;
            }
        }
        // Nothing else of the form carries a name (the scroll area's own parts aside).
        int named = 0;
        // Uses the same filter as formState: unnamed objects and those with the "qt_" prefix are
        // passed over. Layouts count here, unlike there.
        for (QObject *object : host.findChildren<QObject *>()) {
            const QString name = object->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
                ++named;
        }
        // After the first loop each entry is known to exist, so equal numbers mean the two sets
        // match. One extra named label in the form would make the left side larger by one.
        QCOMPARE(named, count);
    }

    // A name given before setupUi has to survive it, for example when the host is looked up under
    // that name; a widget without one gets the form's name. Two separate hosts are used, since the
    // first is no longer unnamed after its setupUi.
    void setupUiNamesOnlyAnUnnamedWidget()
    {
        QWidget unnamed;
        Ui::BildanalyseModul first;
        first.setupUi(&unnamed);
        QCOMPARE(unnamed.objectName(), QStringLiteral("BildanalyseModul"));
        // The size is read while the widget has never been shown, so it is the one setupUi leaves
        // behind, not one adjusted by a window system.
        QCOMPARE(unnamed.size(), QSize(1390, 1822));

        QWidget named;
        named.setObjectName(QStringLiteral("eigenerName"));
        Ui::BildanalyseModul second;
        second.setupUi(&named);
        QCOMPARE(named.objectName(), QStringLiteral("eigenerName"));
    }

    // Pins the start value, the display with one decimal and the upper limit of this box. The
    // limit is tested through behaviour: a value above it must leave the text as it was.
    void scaleMaximumIsOneHundred()
    {
        BildanalyseModul module;
        QDoubleSpinBox *box = module.form()->doubleSpinBox_inspectorScaleMax;
        QCOMPARE(box->value(), 100.0);
        QCOMPARE(box->text(), QStringLiteral("100.0"));
        box->setValue(250);
        // setValue does not reject 250 but clamps it to the maximum, so the box shows 100.0 again.
        // With a higher maximum the text would read 250.0.
        QCOMPARE(box->text(), QStringLiteral("100.0"));
    }

    // Moves several widgets to chosen states, takes a snapshot, retranslates and compares. The
    // second half looks at texts, which the snapshot leaves out: a label the form leaves empty
    // loses text set at run time, while combo boxes keep their index and show the form's wording.
    void retranslateKeepsTheStateAndEmptiesNoTextLabels()
    {
        BildanalyseModul module;
        Ui::BildanalyseModul *ui = module.form();
        // Change what the practitioner might have changed, then retranslate.
        ui->groupBox_analyseRegionen->setChecked(true);
        // Entry 1 is chosen because clearing and refilling the list would not end there by itself;
        // renaming the entries in place keeps it.
        ui->comboBox_vgMethode->setCurrentIndex(1);
        ui->spinBox_legendFontSize->setValue(30);
        ui->slider_mgStaerke->setValue(40);
        // This row is hidden when the form builds itself, so showing it reveals a retranslation
        // that hides it again. The parent is not on screen, so show() just clears the row's hidden
        // flag and opens no window.
        ui->widget_dtParamRow->show();
        // Stands for a title set at run time. retranslateUi wipes it, as checked below, so code
        // that retranslates has to set such a text again afterwards.
        ui->label_projectTitle->setText(QStringLiteral("Rücken"));
        // Taken after the last change, so side effects the changes may have on other widgets are
        // already part of it and do not count as damage done by the retranslation.
        const FormState before = formState(&module);

        ui->retranslateUi(&module);
        QVERIFY(formState(&module) == before);
        QVERIFY(ui->label_projectTitle->text().isEmpty());
        QCOMPARE(ui->comboBox_vgMethode->currentText(), QStringLiteral("Cluster (Gruppen)"));
        // This box was not touched above and still has the form's start index 2. A rebuilt list
        // would normally fall back to its first entry, and the text check below ties the index to
        // the right entry.
        QCOMPARE(ui->comboBox_analyseValueDisplay->currentIndex(), 2);
        QCOMPARE(ui->comboBox_analyseValueDisplay->currentText(), QStringLiteral("Zentriert über Punkt/Segment"));
        // Texts the form sets once stay German.
        QCOMPARE(ui->checkBox_dbLayerShowEntryImages->text(), QStringLiteral("Datenbank-Bilder über Regionen anzeigen"));
    }

    // Covers the start choice, the switch to another mode, and the independence of the database
    // section's radio buttons. If those shared a group with the three modes, checking the database
    // mode would clear them.
    void displayModeRadiosExcludeEachOther()
    {
        BildanalyseModul module;
        Ui::BildanalyseModul *ui = module.form();
        const QList<QRadioButton *> radios = {ui->radioButton_displayModeSymbol, ui->radioButton_displayModeColor,
                                              ui->radioButton_displayModeDatabase};
        // Exactly one is demanded, not at least one: zero would leave the display without a mode,
        // two would mean that the buttons do not share an exclusive group. The next line then says
        // which one it is.
        QCOMPARE(std::count_if(radios.begin(), radios.end(), [](auto *r) { return r->isChecked(); }), 1);
        QVERIFY(ui->radioButton_displayModeColor->isChecked());
        // setChecked from code clears the rest of an exclusive group just as a click does, so no
        // mouse event has to be simulated.
        ui->radioButton_displayModeDatabase->setChecked(true);
        QVERIFY(!ui->radioButton_displayModeColor->isChecked());
        QVERIFY(!ui->radioButton_displayModeSymbol->isChecked());
        // The database section's own pair is a group of its own.
        QVERIFY(ui->radioButton_dbLayerAllRegions->isChecked());
    }

    // Pins values, limits, entries and hidden widgets straight after setupUi. Whoever changes a
    // default in the form has to change it here too; the lines are independent of each other
    // except for the range box, which is set to new values on the way.
    void startingValues()
    {
        // The form as it builds itself; the module's constructor changes some of it.
        QWidget host;
        Ui::BildanalyseModul form;
        form.setupUi(&host);
        Ui::BildanalyseModul *ui = &form;
        QVERIFY(!ui->spinBox_dbLayerRegionCount->isEnabled());
        QVERIFY(!ui->pushButton_freeTextImageRemove->isEnabled());
        QCOMPARE(ui->comboBox_analyseValueDisplay->currentIndex(), 2);
        // A slider holds whole numbers; its 20 stands beside the text 2.0, a tenth of it. On the
        // bare form nothing links the two in this test, so a new start value has to be entered for
        // both.
        QCOMPARE(ui->slider_dtParam->value(), 20);
        QCOMPARE(ui->label_dtParamValue->text(), QStringLiteral("2.0"));
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeVon->value(), 0.0);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeBis->value(), 100.0);
        // Two steps enclose the lower limit. -999999.99 is accepted unchanged, so the minimum is
        // no higher and two decimals are kept; -2000000 is clamped back to that number, so the
        // minimum is no lower.
        ui->doubleSpinBox_analyseDisplayRangeVon->setValue(-999999.99);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeVon->value(), -999999.99);
        ui->doubleSpinBox_analyseDisplayRangeVon->setValue(-2000000);
        QCOMPARE(ui->doubleSpinBox_analyseDisplayRangeVon->value(), -999999.99);
        QCOMPARE(ui->doubleSpinBox_analyseInspectorSymbolSize->value(), 25.0);
        QCOMPARE(ui->spinBox_analyseInspectorFontSize->value(), 20);
        QCOMPARE(ui->spinBox_analyseInspectorValueFontSize->value(), 25);
        QCOMPARE(ui->spinBox_legendBackgroundAlpha->value(), 92);
        QCOMPARE(ui->spinBox_dbLayerResultCount->value(), 3);
        QCOMPARE(ui->comboBox_inspectorAnnotation->count(), 7);
        // Indexes start at 0, so this is the ninth entry. itemText returns an empty string for an
        // index past the end, so the check also fails when the list is too short or an entry was
        // inserted before it.
        QCOMPARE(ui->comboBox_inspectorShape->itemText(8), QStringLiteral("Geteilter Kreis"));
        QCOMPARE(ui->comboBox_dtMethode->itemText(5), QStringLiteral("Rang-Spreizung"));
        QCOMPARE(ui->checkBox_legendPreview->text(), QStringLiteral("Vorschau (Symbol/Farbe\nam Zeilenanfang)"));
        QVERIFY(ui->pushButton_modeHand->isChecked());
        // The form checks neither view button, so choosing the view at the start is left to
        // whoever uses the form. The hand mode above, in contrast, is already checked by the form.
        QVERIFY(!ui->pushButton_viewEdit->isChecked());
        QVERIFY(!ui->pushButton_viewAnalyse->isChecked());
        // An icon whose file or resource cannot be found does not stop setupUi; an icon that was
        // never set is null, and this line catches that.
        QVERIFY(!ui->toolButton_editorInspectorBerechnung->icon().isNull());

        // Hidden by the form; both pages stand, one below the other.
        for (QWidget *w : {static_cast<QWidget *>(ui->groupBox_inspectorGeteilte),
                           static_cast<QWidget *>(ui->groupBox_inspectorBerechnung),
                           static_cast<QWidget *>(ui->doubleSpinBox_inspectorSymbolSize),
                           static_cast<QWidget *>(ui->pushButton_regionDelete),
                           static_cast<QWidget *>(ui->frame_freeTextInspector),
                           static_cast<QWidget *>(ui->widget_vgClusterSettings),
                           static_cast<QWidget *>(ui->widget_dtParamRow),
                           static_cast<QWidget *>(ui->widget_dtTopNRow),
                           static_cast<QWidget *>(ui->tableWidget_analyseResults)})
            QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
        QVERIFY(!ui->tabEditor->isHidden());
        QVERIFY(!ui->tabAnalyseProjektion->isHidden());
        // widget() returns what was handed over with setWidget. A content that merely had the
        // scroll area as its parent would not scroll, and this call would not return it.
        QCOMPARE(ui->scrollArea_analyseSettings->widget(), ui->widget_analyseSettingsContent);
    }

    // Qt disables the content of an unchecked checkable section: of the nine panel sections
    // only the Projektion section starts open.
    void onlyTheProjectionSectionStartsEnabled()
    {
        // The form as it builds itself; the module's constructor changes some of it.
        QWidget host;
        Ui::BildanalyseModul form;
        form.setupUi(&host);
        Ui::BildanalyseModul *ui = &form;
        // Eight contents that must start disabled; together with the projection section checked
        // below they make up the nine.
        const QList<QWidget *> closed = {
            ui->widget_analysePaletteContent, ui->widget_legendeContent, ui->widget_beschriftungContent,
            ui->widget_analyseWerteDarstellungContent, ui->widget_analyseRegionenContent,
            ui->widget_visuelleGruppierungContent, ui->widget_manuelleGruppenContent,
            ui->widget_verteilungsTransformationContent};
        // The contents are tested rather than the boxes: an unchecked group box stays enabled
        // itself, so that it can be checked, and disables its children. The object name in the
        // message tells which section failed.
        for (QWidget *content : closed)
            QVERIFY2(!content->isEnabled(), qPrintable(content->objectName()));
        // Three levels are followed: the box is checked, its content is enabled, and so is the
        // control inside. The last one would still fail if the combo box had been disabled on its
        // own.
        QVERIFY(ui->groupBox_projektionLeistung->isChecked());
        QVERIFY(ui->widget_projektionLeistungContent->isEnabled());
        QVERIFY(ui->comboBox_projektionLeistung->isEnabled());
        // The editor inspector's sections start closed as well.
        QVERIFY(!ui->lineEdit_inspectorLabel->isEnabled());
        QVERIFY(!ui->tableWidget_regions->isEnabled());

        // Checking the box enables its children again, down to the spin box. A widget that had
        // been switched off by its own setEnabled(false) would stay disabled, so the line also
        // shows that this one was not.
        ui->groupBox_legende->setChecked(true);
        QVERIFY(ui->spinBox_legendFontSize->isEnabled());
    }

    // Checks positions by layout index. Widgets, spacers and nested layouts each take one index,
    // and widget() is null for the other two kinds, so an item added in front shifts the later
    // positions and fails the comparisons.
    void widgetsSitInTheirLayoutsInOrder()
    {
        QWidget host;
        Ui::BildanalyseModul form;
        form.setupUi(&host);
        // The view switcher: the segmented toggle between two equal stretches.
        QHBoxLayout *bar = form.horizontalLayout_viewSwitcher;
        // The count comes first for a reason: itemAt returns null past the end, and a failed
        // QCOMPARE leaves the slot before such a pointer is used. Nine items give the indexes 0 to
        // 8 used below.
        QCOMPARE(bar->count(), 9);
        QCOMPARE(bar->itemAt(0)->widget(), form.pushButton_projectNew);
        QCOMPARE(bar->itemAt(2)->widget(), form.toolButton_projectSave);
        // spacerItem() is null for a widget or a layout, so this demands a real gap at index 3,
        // after the save button.
        QVERIFY(bar->itemAt(3)->spacerItem());
        QCOMPARE(bar->itemAt(6)->widget(), form.frame_segmentedToggle);
        QCOMPARE(bar->itemAt(8)->widget(), form.toolButton_bildanalyseMore);
        // The equal factors on both sides of the toggle share out the spare width evenly: with 200
        // pixels left over, each side gets about 100. Factor 0 keeps the toggle itself from
        // growing. Unequal factors would push it to one side.
        QCOMPARE(bar->stretch(5), 1);
        QCOMPARE(bar->stretch(7), 1);
        QCOMPARE(bar->stretch(6), 0);
        // QMargins takes left, top, right, bottom, so this is 10 at the sides and 6 above and
        // below.
        QCOMPARE(bar->contentsMargins(), QMargins(10, 6, 10, 6));
        // The panel's sections in order.
        const QList<QWidget *> sections = {
            form.groupBox_analysePresets, form.groupBox_analysePalette, form.groupBox_legende,
            form.groupBox_beschriftung, form.groupBox_analyseWerteDarstellung, form.groupBox_analyseRegionen,
            form.groupBox_visuelleGruppierung, form.groupBox_manuelleGruppen,
            form.groupBox_verteilungsTransformation, form.groupBox_projektionLeistung};
        QVBoxLayout *panel = form.verticalLayout_analyseSettingsContent;
        // Ten sections and one more item after them, so 11. The comparison of the loop covers the
        // indexes 0 to 9; the last item is counted but not looked at.
        QCOMPARE(panel->count(), sections.size() + 1);
        for (int i = 0; i < sections.size(); ++i)
            QCOMPARE(panel->itemAt(i)->widget(), sections.at(i));
        // The display-mode rows: symbol system first.
        QCOMPARE(form.verticalLayout_2->itemAt(0)->layout(), form.horizontalLayout_radioDisplayModeSymbol);
        // Each row is a layout inside the layout, so layout() is asked for here. The order of
        // these items is the order on screen from top to bottom.
        QCOMPARE(form.verticalLayout_2->itemAt(1)->layout(), form.horizontalLayout_radioDisplayModeColor);
        // The pages under the switcher, the advanced toggle under the scroll area.
        QCOMPARE(form.verticalLayout->itemAt(1)->widget(), form.tabEditor);
        // Both pages are items of the same vertical layout, at 1 and 2. No stack switches between
        // them, so the page that is not in use has to be hidden.
        QCOMPARE(form.verticalLayout->itemAt(2)->widget(), form.tabAnalyseProjektion);
        QCOMPARE(form.verticalLayout_analyseSettings->itemAt(1)->layout(), form.horizontalLayout_analyseInspectorAdvanced);
        // The parent is the inspector frame and not widget_inspectorContent, so the toggle does
        // not belong to the content that scrolls.
        QCOMPARE(form.toolButton_editorInspectorBerechnung->parentWidget(), form.frame_inspector);
    }
};

// The test class carries Q_OBJECT inside a .cpp, so its moc file has to be included here, after
// the class definition. Without it the meta-object would be missing and the program would not
// link.
QIVO_TEST_MAIN(TestModuleForm)
#include "tst_moduleform.moc"
