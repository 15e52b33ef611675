// The constructor's wiring: every control of the form to its feature slot or small action, the
// toolbar menus, the start settings and the shortcuts, in the order the constructor runs them.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/ComboTextElision.h"
#include "imageanalysis/PresetComboDelegate.h"
#include "imageanalysis/PresetComboPopupWidthFilter.h"
#include "imageanalysis/core/TemplateValueRanges.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsView>
#include <QListWidget>
#include <QScrollArea>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// "Bildanalyse/ProjektionLeistung" as the index of the power combo box: below 1 gives 0,
// above 2 gives 2.
int projectionPowerIndex(int stored)
{
    // The result stays within 0 to 2 whatever the settings file holds: -3 gives 0, 1 stays 1 and 7
    // gives 2. Text that is no number has already become 0 through toInt, so it ends at index 0 as
    // well.
    return std::clamp(stored, 0, 2);
}

// Each call opens the module's INI file anew. QSettings can be neither copied nor moved, so the
// object is built directly in the caller's place; the callers here read one value from the
// temporary and let it go at the end of the statement.
QSettings moduleSettingsFile()
{
    return QSettings(GlimoraSettingsDialog::settingsPath(), QSettings::IniFormat);
}

// Gives the first pane all the width gained or lost when the splitter is resized, while the second
// keeps its size. If the window grows by 200 pixels, the first pane gets the 200.
void setSplitterStretch(QSplitter *splitter)
{
    // A missing splitter, or one with fewer than two panes, is left as it is, because the factors
    // below address panes 0 and 1.
    if (!splitter || splitter->count() <= 1)
        return;
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
}

// Menus of the module are drawn opaque with the module's sheet.
void prepareModuleMenu(QMenu *menu)
{
    // A menu styled by a sheet needs WA_StyledBackground to paint the sheet's background.
    // Automatic filling is switched off so that the palette colour is not painted beneath it.
    menu->setWindowOpacity(1.0);
    menu->setAttribute(Qt::WA_TranslucentBackground, false);
    menu->setAttribute(Qt::WA_StyledBackground, true);
    menu->setAutoFillBackground(false);
    // Opened, the menu has its first item current, so that Return and the arrows act at once
    // and a screen reader reads where the keys stand.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // aboutToShow is sent before the menu is on screen, so the choice of the first item is
        // queued for the next turn of the event loop. The menu is the context object: if it is
        // deleted before then, the queued call is dropped.
        QMetaObject::invokeMethod(
            menu,
            [menu] {
                // By the time this runs the menu may have been closed again, or the mouse may
                // already have picked an item. Neither state may be overwritten.
                if (!menu->isVisible() || menu->activeAction())
                    return;
                // Hidden and disabled entries, separators and entries that open a submenu are
                // passed over. If nothing is left, the menu opens without a current item.
                for (QAction *action : menu->actions())
                    if (action->isVisible() && action->isEnabled() && !action->isSeparator() && !action->menu()) {
                        menu->setActiveAction(action);
                        return;
                    }
            },
            Qt::QueuedConnection);
    });
}

// The action is a child of the menu and is deleted with it. It is returned so that the caller can
// connect its triggered signal in the same expression.
QAction *addMenuAction(QMenu *menu, const QString &text, const QString &toolTip)
{
    auto *action = new QAction(text, menu);
    action->setToolTip(toolTip);
    menu->addAction(action);
    return action;
}

} // namespace

// Pairs the checkable header box of each section with the widget that is shown or hidden below it.
// connectAccordion and collapseAccordion both walk this list, so a section added here takes part
// in both, and one left out neither closes the others nor starts collapsed.
QList<std::pair<QGroupBox *, QWidget *>> BildanalyseModul::accordionSections() const
{
    // Without a form there are no sections, and a loop over the empty list does nothing.
    if (!ui)
        return {};
    return {
        {ui->groupBox_analysePalette, ui->widget_analysePaletteContent},
        {ui->groupBox_legende, ui->widget_legendeContent},
        {ui->groupBox_beschriftung, ui->widget_beschriftungContent},
        {ui->groupBox_analyseWerteDarstellung, ui->widget_analyseWerteDarstellungContent},
        {ui->groupBox_analyseRegionen, ui->widget_analyseRegionenContent},
        {ui->groupBox_visuelleGruppierung, ui->widget_visuelleGruppierungContent},
        {ui->groupBox_manuelleGruppen, ui->widget_manuelleGruppenContent},
        {ui->groupBox_verteilungsTransformation, ui->widget_verteilungsTransformationContent},
        {ui->groupBox_projektionLeistung, ui->widget_projektionLeistungContent},
    };
}

// Sets the limits first and connects afterwards. setRange moves a value that lies outside the new
// limits and then emits valueChanged; in this order such a correction does not reach the slots
// connected below.
void BildanalyseModul::connectEditor()
{
    // The editor's controls allow what a template read from a file is held to.
    using namespace TemplateValueRanges;
    // Generic in both arguments, so that one helper serves the integer and the decimal spin boxes;
    // a range only has to offer minimum and maximum.
    const auto limit = [](auto *box, const auto &range) { box->setRange(range.minimum, range.maximum); };
    limit(ui->spinBox_inspectorFontSize, kLabelFontSize);
    limit(ui->spinBox_inspectorLineWidth, kLineWidth);
    limit(ui->spinBox_inspectorAmplifier, kAmplifier);
    limit(ui->doubleSpinBox_inspectorScaleMin, kScale);
    limit(ui->doubleSpinBox_inspectorScaleMax, kScale);
    limit(ui->spinBox_inspectorOpacity, kSegmentOpacity);
    limit(ui->doubleSpinBox_inspectorSymbolSize, kSymbolSize);
    limit(ui->spinBox_freeTextFontSize, kFreeTextFontSize);
    limit(ui->spinBox_freeTextImageWidth, kFreePictureWidth);
    // The range holds the opacity as a fraction while the box counts in percent, so both ends are
    // multiplied by 100: a bound of 0.5 becomes 50. The cast to int drops decimals instead of
    // rounding.
    ui->spinBox_freeTextOpacity->setRange(int(kFreeTextOpacity.minimum * 100), int(kFreeTextOpacity.maximum * 100));

    // The exclusive group keeps one mode button checked at a time. Changing the mode therefore
    // emits toggled on two buttons, with false on the one left and true on the one chosen, and the
    // slots of both are called.
    auto *modeGroup = new QButtonGroup(this);
    modeGroup->setExclusive(true);
    for (QPushButton *button : {ui->pushButton_modeHand, ui->pushButton_modePoint, ui->pushButton_modeSegment,
                                ui->pushButton_modeFreeText, ui->pushButton_modeFreeImage})
        modeGroup->addButton(button);
    connect(ui->pushButton_modeHand, &QPushButton::toggled, this, &BildanalyseModul::onModeHandToggled);
    connect(ui->pushButton_modePoint, &QPushButton::toggled, this, &BildanalyseModul::onModePointToggled);
    connect(ui->pushButton_modeSegment, &QPushButton::toggled, this, &BildanalyseModul::onModeSegmentToggled);
    connect(ui->pushButton_modeFreeText, &QPushButton::toggled, this, &BildanalyseModul::onModeFreeTextToggled);
    connect(ui->pushButton_modeFreeImage, &QPushButton::toggled, this, &BildanalyseModul::onModeFreeImageToggled);

    connect(ui->pushButton_inspectorLabelColor, &QPushButton::clicked, this,
            &BildanalyseModul::onInspectorLabelColorClicked);
    connect(ui->pushButton_inspectorBackgroundColor, &QPushButton::clicked, this,
            &BildanalyseModul::onInspectorBackgroundColorClicked);
    connect(ui->pushButton_inspectorLineColor, &QPushButton::clicked, this,
            &BildanalyseModul::onInspectorLineColorClicked);
    // The number, text and list controls of the inspector share one slot. Their change signals
    // also fire when code sets a value, so code that loads a selected region into these controls
    // reaches the slot too, unless it blocks their signals meanwhile.
    connect(ui->spinBox_inspectorLineWidth, &QSpinBox::valueChanged, this, &BildanalyseModul::onInspectorValueChanged);
    connect(ui->lineEdit_inspectorLabel, &QLineEdit::textChanged, this, &BildanalyseModul::onInspectorValueChanged);
    connect(ui->spinBox_inspectorFontSize, &QSpinBox::valueChanged, this, &BildanalyseModul::onInspectorValueChanged);
    connect(ui->comboBox_inspectorAnnotation, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onInspectorValueChanged);
    connect(ui->comboBox_inspectorShape, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onInspectorValueChanged);
    connect(ui->spinBox_inspectorAmplifier, &QSpinBox::valueChanged, this, &BildanalyseModul::onInspectorValueChanged);
    connect(ui->doubleSpinBox_inspectorScaleMin, &QDoubleSpinBox::valueChanged, this,
            &BildanalyseModul::onInspectorValueChanged);
    connect(ui->doubleSpinBox_inspectorScaleMax, &QDoubleSpinBox::valueChanged, this,
            &BildanalyseModul::onInspectorValueChanged);
    connect(ui->spinBox_inspectorOpacity, &QSpinBox::valueChanged, this, &BildanalyseModul::onInspectorValueChanged);

    for (QGroupBox *box : {ui->groupBox_inspectorBeschriftung, ui->groupBox_inspectorGeteilte,
                           ui->groupBox_inspectorRegionen, ui->groupBox_inspectorBerechnung, ui->groupBox_inspectorGruppe})
        connect(box, &QGroupBox::toggled, this, &BildanalyseModul::onInspectorGroupToggled);
    // currentIndexChanged is also sent when the list is cleared or refilled, not just when the
    // user picks a group. Code that rebuilds the entries has to block the box's signals if it must
    // not assign anything.
    connect(ui->comboBox_inspectorGruppe, &QComboBox::currentIndexChanged, this, &BildanalyseModul::onGruppeZuweisen);
    connect(ui->pushButton_gruppeNeu, &QPushButton::clicked, this, &BildanalyseModul::onGruppeNeuClicked);
    connect(ui->pushButton_gruppeUmbenennen, &QPushButton::clicked, this, &BildanalyseModul::onGruppeUmbenennenClicked);
    connect(ui->pushButton_gruppeFarbe, &QPushButton::clicked, this, &BildanalyseModul::onGruppeFarbeClicked);
    connect(ui->pushButton_gruppeLoeschen, &QPushButton::clicked, this, &BildanalyseModul::onGruppeLoeschenClicked);
}

// Brings the inspector into its start state: two sections hidden, five unchecked. The boxes change
// silently, and a single updateInspectorEnabledState at the end brings the controls in line,
// instead of one slot call for each box.
void BildanalyseModul::connectEditorInspectorGroups()
{
    ui->groupBox_inspectorGruppe->hide();
    ui->groupBox_inspectorGeteilte->hide();
    for (QGroupBox *box : {ui->groupBox_inspectorBeschriftung, ui->groupBox_inspectorGeteilte,
                           ui->groupBox_inspectorRegionen, ui->groupBox_inspectorBerechnung, ui->groupBox_inspectorGruppe}) {
        // blockSignals returns the earlier state, and that is what is restored below. A box that
        // was already blocked by a caller stays blocked.
        const bool wasBlocked = box->blockSignals(true);
        box->setChecked(false);
        box->blockSignals(wasBlocked);
    }
    updateInspectorEnabledState();
}

void BildanalyseModul::connectSharedAnnotationsAndFreeTexts()
{
    connect(ui->comboBox_inspectorSharedAnnotation, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onSharedAnnotationZuweisen);
    connect(ui->pushButton_sharedAnnotationNeu, &QPushButton::clicked, this, &BildanalyseModul::onSharedAnnotationNeu);
    connect(ui->pushButton_sharedAnnotationLoesen, &QPushButton::clicked, this,
            &BildanalyseModul::onSharedAnnotationLoesen);

    connect(ui->lineEdit_freeTextContent, &QLineEdit::textChanged, this,
            &BildanalyseModul::onFreeTextInspectorValueChanged);
    connect(ui->spinBox_freeTextFontSize, &QSpinBox::valueChanged, this,
            &BildanalyseModul::onFreeTextInspectorValueChanged);
    connect(ui->pushButton_freeTextLabelColor, &QPushButton::clicked, this,
            &BildanalyseModul::onFreeTextInspectorLabelColorClicked);
    connect(ui->pushButton_freeTextBackgroundColor, &QPushButton::clicked, this,
            &BildanalyseModul::onFreeTextInspectorBackgroundColorClicked);
    // The lambda swallows the checked argument of clicked, so deleteSelectedFreeText is called
    // with no argument from the signal.
    connect(ui->pushButton_freeTextDelete, &QPushButton::clicked, this, [this] { deleteSelectedFreeText(); });
    connect(ui->spinBox_freeTextOpacity, &QSpinBox::valueChanged, this, &BildanalyseModul::onFreeTextOpacityChanged);
    connect(ui->pushButton_freeTextRotateLeft, &QPushButton::clicked, this, &BildanalyseModul::onFreeTextRotateLeft);
    connect(ui->pushButton_freeTextRotateRight, &QPushButton::clicked, this, &BildanalyseModul::onFreeTextRotateRight);
    connect(ui->pushButton_freeTextImageLoad, &QPushButton::clicked, this, &BildanalyseModul::onFreeTextImageLoad);
    connect(ui->pushButton_freeTextImageRemove, &QPushButton::clicked, this, &BildanalyseModul::onFreeTextImageRemove);
    connect(ui->comboBox_freeTextImagePosition, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onFreeTextImageSettingsChanged);
    connect(ui->spinBox_freeTextImageWidth, &QSpinBox::valueChanged, this,
            &BildanalyseModul::onFreeTextImageSettingsChanged);

    setupAnalyseRegionsTable();
    connect(ui->pushButton_autoPoints, &QPushButton::clicked, this, &BildanalyseModul::onAutoPoints);
}

void BildanalyseModul::connectEditorViewAndTables()
{
    ui->pushButton_editorFitInView->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    connect(ui->slider_editorZoom, &QSlider::valueChanged, this, &BildanalyseModul::onEditorZoomChanged);
    connect(ui->pushButton_editorFitInView, &QPushButton::clicked, this, &BildanalyseModul::onEditorFitInView);
    // A splitter with a single pane has no handle to move, so neither the stretch nor the width
    // matching applies to it.
    if (ui->splitter_editor->count() > 1) {
        setSplitterStretch(ui->splitter_editor);
        connect(ui->splitter_editor, &QSplitter::splitterMoved, this, [this] { syncInspectorPanelWidths(); });
    }

    setEditorMode(0);
    // Mouse and wheel events of a graphics view arrive at its viewport, key and focus events at
    // the view itself. The filter sits on both so that the module's eventFilter sees either kind.
    ui->graphicsView_editor->viewport()->installEventFilter(this);
    ui->graphicsView_editor->installEventFilter(this);
    // The view takes the keyboard focus by Tab, by click and also by the wheel, so key presses
    // reach it after a mere scroll over the picture.
    ui->graphicsView_editor->setFocusPolicy(Qt::WheelFocus);
    ui->graphicsView_editor->setMouseTracking(true);
    // Without this policy the table does not emit customContextMenuRequested, and the slot
    // connected next would not run.
    ui->tableWidget_regions->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->tableWidget_regions, &QTableWidget::customContextMenuRequested, this,
            &BildanalyseModul::onRegionsTableContextMenu);
    // cellChanged is sent for edits by the user and for changes made by code alike. Code that
    // fills the table must block its signals, or each cell it writes comes back as an edit.
    connect(ui->tableWidget_regions, &QTableWidget::cellChanged, this, &BildanalyseModul::onRegionsTableCellChanged);
    connect(ui->tableWidget_regions, &QTableWidget::itemSelectionChanged, this,
            &BildanalyseModul::onRegionsTableSelectionChanged);
    connect(ui->pushButton_regionDelete, &QPushButton::clicked, this, &BildanalyseModul::onRegionDeleteClicked);
}

void BildanalyseModul::connectAnalyse()
{
    connect(ui->pushButton_runAnalysis, &QPushButton::clicked, this, &BildanalyseModul::onRunAnalysis);
    connect(ui->pushButton_harmonize, &QPushButton::clicked, this, &BildanalyseModul::onHarmonize);
    ui->pushButton_analyseFitInView->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
    connect(ui->slider_analyseZoom, &QSlider::valueChanged, this, &BildanalyseModul::onAnalyseZoomChanged);
    connect(ui->pushButton_analyseFitInView, &QPushButton::clicked, this, &BildanalyseModul::onAnalyseFitInView);
    if (ui->splitter_analyse->count() > 1) {
        setSplitterStretch(ui->splitter_analyse);
        connect(ui->splitter_analyse, &QSplitter::splitterMoved, this, [this] { syncInspectorPanelWidths(); });
    }
    // While the handle is dragged, valueChanged comes for the steps in between, as far as the
    // slider tracks; sliderReleased comes once, when the handle is let go. Changes by key or wheel
    // send the first signal but not the second.
    connect(ui->slider_analyseValueCorrection, &QSlider::valueChanged, this,
            &BildanalyseModul::onAnalyseValueCorrectionChanged);
    connect(ui->slider_analyseValueCorrection, &QSlider::sliderReleased, this,
            &BildanalyseModul::onAnalyseValueCorrectionSliderReleased);
    // The timer is only created and connected here; it gets neither a delay nor a start. Being
    // single shot it fires once for each start, and starting it again while it runs begins the
    // wait anew, so a quick series of changes can end in one refresh.
    valueCorrectionRefreshTimer = new QTimer(this);
    valueCorrectionRefreshTimer->setSingleShot(true);
    connect(valueCorrectionRefreshTimer, &QTimer::timeout, this, &BildanalyseModul::onValueCorrectionRefreshTimeout);
    connect(ui->doubleSpinBox_analyseDisplayRangeVon, &QDoubleSpinBox::valueChanged, this,
            &BildanalyseModul::onDisplayRangeVonChanged);
    connect(ui->doubleSpinBox_analyseDisplayRangeBis, &QDoubleSpinBox::valueChanged, this,
            &BildanalyseModul::onDisplayRangeBisChanged);
    if (QWidget *viewport = ui->graphicsView_analyse->viewport()) {
        // These filters end in the same eventFilter as those of the editor, the scroll areas and
        // the project title. That method has to tell the objects apart by the watched object it is
        // given.
        viewport->installEventFilter(this);
        ui->graphicsView_analyse->installEventFilter(this);
        viewport->setMouseTracking(true);
        ui->graphicsView_analyse->setMouseTracking(true);
    }
    // The settings pane and the editor's inspector follow their scroll area's width, also when
    // a scroll bar comes or goes.
    for (QScrollArea *area : {ui->scrollArea_analyseSettings, ui->scrollArea_inspector}) {
        // The viewport changes its size when a scroll bar takes or gives back room, even if the
        // scroll area around it does not. Watching the area alone would miss that.
        if (area && area->viewport())
            area->viewport()->installEventFilter(this);
        // A section opened or a larger type: the panel widens to what its content needs.
        if (area && area->widget())
            area->widget()->installEventFilter(this);
    }
}

// The button is a child of the analysis view, which owns it, and is not put into a layout here. So
// adjustSize has to give it a size that fits its text, and its position must be set by the code
// that shows it.
void BildanalyseModul::createHarmonizeStopButton()
{
    harmonizeStopButton = new QPushButton(tr("■  Harmonisierung beenden"), ui->widget_analyseView);
    harmonizeStopButton->setToolTip(tr("Laufende Harmonisierung sofort abbrechen"));
    harmonizeStopButton->setCursor(Qt::PointingHandCursor);
    harmonizeStopButton->adjustSize();
    // It starts hidden: there is nothing to stop until a harmonization runs.
    harmonizeStopButton->hide();
    connect(harmonizeStopButton, &QPushButton::clicked, this, &BildanalyseModul::onStopHarmonize);
}

void BildanalyseModul::connectProjectionPower()
{
    if (!ui->comboBox_projektionLeistung)
        return;
    // A missing key gives 1, so a first start selects index 1. A stored 5 is cut to index 2 on the
    // way into the box.
    const int stored = moduleSettingsFile().value(QStringLiteral("Bildanalyse/ProjektionLeistung"), 1).toInt();
    // Showing the stored value is no change by the user. The box is filled with its signals
    // blocked, and the slot is connected only afterwards, so loading cannot run
    // onProjektionLeistungChanged.
    const bool wasBlocked = ui->comboBox_projektionLeistung->blockSignals(true);
    ui->comboBox_projektionLeistung->setCurrentIndex(projectionPowerIndex(stored));
    ui->comboBox_projektionLeistung->blockSignals(wasBlocked);
    connect(ui->comboBox_projektionLeistung, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onProjektionLeistungChanged);
}

void BildanalyseModul::connectAnalyseOptions()
{
    // Toggling this option just calls resetPresetSelection; nothing is computed or redrawn at this
    // point.
    if (ui->checkBox_harmonizeDatabaseRegionsOnly)
        connect(ui->checkBox_harmonizeDatabaseRegionsOnly, &QCheckBox::toggled, this, [this] { resetPresetSelection(); });

    connect(ui->comboBox_analyseRegionSelection, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalyseRegionSelectionChanged);
    connect(ui->listWidget_analyseRegions, &QListWidget::itemSelectionChanged, this,
            &BildanalyseModul::onAnalyseRegionsTableSelectionChanged);
    if (QListWidget *list = ui->listWidget_analyseRegions) {
        // As with the regions table of the editor, the list reports right clicks through
        // customContextMenuRequested only under this policy. The position it passes on is in the
        // list's own coordinates.
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QListWidget::customContextMenuRequested, this,
                [this](const QPoint &position) { onAnalyseRegionsListContextMenu(position); });
        connect(list, &QListWidget::itemDoubleClicked, this, &BildanalyseModul::onAnalyseRegionsListDoubleClicked);
    }

    for (QRadioButton *radio : {ui->radioButton_displayModeColor, ui->radioButton_displayModeSymbol,
                                ui->radioButton_displayModeDatabase})
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            // Choosing another mode toggles two radio buttons, the old one off and the new one on.
            // Acting on the checked one alone runs onDisplayModeToggled once for each change.
            if (checked)
                onDisplayModeToggled();
        });
    // Each label is handed over with the radio button it belongs to. A further display mode needs
    // a row here as well as an entry in the loop above.
    const std::pair<QLabel *, QRadioButton *> radioLabels[] = {
        {ui->label_radioDisplayModeColor, ui->radioButton_displayModeColor},
        {ui->label_radioDisplayModeSymbol, ui->radioButton_displayModeSymbol},
        {ui->label_radioDisplayModeDatabase, ui->radioButton_displayModeDatabase},
    };
    for (const auto &[label, radio] : radioLabels)
        attachLabelRadioFilter(label, radio);

    connect(ui->comboBox_analyseColorSystem, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalyseColorSystemChanged);
    connect(ui->comboBox_analyseSymbolSystem, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalyseSymbolSystemChanged);
    connect(ui->checkBox_analyseColorizeLines, &QCheckBox::toggled, this,
            &BildanalyseModul::onAnalyseColorizeLinesToggled);
    connect(ui->checkBox_analyseColorizeLabel, &QCheckBox::toggled, this,
            &BildanalyseModul::onAnalyseColorizeLabelToggled);
    // Unlike the display modes, these buttons are not asked for their state: the slot runs for the
    // one switched off and for the one switched on. onBackgroundModeChanged has to stand being
    // called twice for one choice.
    for (QRadioButton *radio : {ui->radioButton_backgroundOriginal, ui->radioButton_backgroundColorize,
                                ui->radioButton_backgroundTransparent})
        connect(radio, &QRadioButton::toggled, this, [this] { onBackgroundModeChanged(); });
    connect(ui->comboBox_analyseValueDisplay, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalyseValueDisplayChanged);
    connect(ui->comboBox_analyseValueVisualization, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalyseValueVisualizationChanged);
    if (ui->checkBox_analyseValueDisplayInteger)
        connect(ui->checkBox_analyseValueDisplayInteger, &QCheckBox::toggled, this, [this] {
            // The preset selection is reset in either view, but the scene is redrawn only while
            // the analysis view is active and has a scene. In the editor a toggle therefore costs
            // no redraw.
            resetPresetSelection();
            if (viewMode == 1 && ui && analyseScene)
                refreshAnalyseScene();
        });

    // The same pairing as for the radio buttons, here with check boxes. A pair names the label
    // first and then the box it stands for.
    const std::pair<QLabel *, QCheckBox *> checkLabels[] = {
        {ui->label_checkShowLegend, ui->checkBox_showLegend},
        {ui->label_checkShowLabels, ui->checkBox_showLabels},
        {ui->label_checkShowValues, ui->checkBox_showValues},
        {ui->label_checkAnalyseValueDisplayInteger, ui->checkBox_analyseValueDisplayInteger},
        {ui->label_checkColorizeLines, ui->checkBox_analyseColorizeLines},
        {ui->label_checkColorizeLabel, ui->checkBox_analyseColorizeLabel},
    };
    for (const auto &[label, box] : checkLabels)
        attachLabelCheckboxFilter(label, box);

    connect(ui->spinBox_analyseInspectorFontSize, &QSpinBox::valueChanged, this,
            &BildanalyseModul::onAnalyseInspectorValueChanged);
    if (ui->spinBox_analyseInspectorValueFontSize)
        connect(ui->spinBox_analyseInspectorValueFontSize, &QSpinBox::valueChanged, this,
                &BildanalyseModul::onAnalyseInspectorValueChanged);
    connect(ui->doubleSpinBox_analyseInspectorSymbolSize, &QDoubleSpinBox::valueChanged, this,
            &BildanalyseModul::onAnalyseInspectorValueChanged);
    if (ui->pushButton_analyseSymbolSizeReset)
        connect(ui->pushButton_analyseSymbolSizeReset, &QPushButton::clicked, this,
                &BildanalyseModul::onAnalyseSymbolSizeResetToDefault);
    if (ui->pushButton_analyseHideRegions)
        connect(ui->pushButton_analyseHideRegions, &QPushButton::clicked, this, &BildanalyseModul::onAnalyseHideRegions);
    if (ui->pushButton_analyseShowRegions)
        connect(ui->pushButton_analyseShowRegions, &QPushButton::clicked, this, &BildanalyseModul::onAnalyseShowRegions);
    // Run once by hand, so that the hide and show actions fit the state at the start and not just
    // after the first change of selection.
    updateAnalyseHideShowActions();

    connect(ui->checkBox_showLegend, &QCheckBox::toggled, this, [this](bool on) { onShowLegendToggled(on); });
    // Connecting a signal does not send it. The slot is therefore called once with the state the
    // form starts with; otherwise what depends on the check box would stay unadjusted until the
    // first click.
    onShowLegendToggled(ui->checkBox_showLegend->isChecked());
    connect(ui->lineEdit_legendTitle, &QLineEdit::textChanged, this, &BildanalyseModul::onLegendSettingsChanged);
    connect(ui->spinBox_legendFontSize, &QSpinBox::valueChanged, this, &BildanalyseModul::onLegendSettingsChanged);
    connect(ui->checkBox_legendPreview, &QCheckBox::toggled, this, &BildanalyseModul::onLegendSettingsChanged);
    connect(ui->checkBox_legendColorFromSystem, &QCheckBox::toggled, this, &BildanalyseModul::onLegendSettingsChanged);
    connect(ui->spinBox_legendBackgroundAlpha, &QSpinBox::valueChanged, this,
            &BildanalyseModul::onLegendSettingsChanged);
    connect(ui->pushButton_legendBackgroundColor, &QPushButton::clicked, this,
            &BildanalyseModul::onLegendBackgroundColorClicked);
}

void BildanalyseModul::connectAccordion()
{
    // Slots of one signal run in the order in which they were connected, so the order of the three
    // loops is the order of the steps when a box is toggled. The first loop captures box by a
    // named copy because a structured binding cannot be captured directly before C++20.
    const auto sections = accordionSections();
    // Three passes, so that closing the others runs before the content is shown, and the width
    // follows on the next turn of the event loop.
    for (const auto &[box, content] : sections)
        connect(box, &QGroupBox::toggled, this, [this, box = box] { collapseOtherInspectorGroups(box); });
    // The checked state goes straight into setVisible, so an unchecked box hides its content. With
    // the content as receiver the connection ends when that widget is deleted.
    for (const auto &[box, content] : sections)
        connect(box, &QGroupBox::toggled, content, &QWidget::setVisible);
    // Showing or hiding the content only marks the layout as changed. With a delay of 0 the width
    // is computed once control is back in the event loop, after the other slots of this signal are
    // through. With the module as context, the call is dropped if the module is gone by then.
    for (const auto &[box, content] : sections)
        connect(box, &QGroupBox::toggled, this,
                [this] { QTimer::singleShot(0, this, [this] { updateAnalyseSettingsWidth(); }); });
}

void BildanalyseModul::connectDatabaseLayer()
{
    connect(ui->pushButton_dbLayerManage, &QPushButton::clicked, this, &BildanalyseModul::onDbLayerManageDatabases);
    // One count applies to the whole pool: it is held within 1 to 99, so 0 becomes 1 and 120
    // becomes 99, and is then written to each entry. The list and the settings are brought up to
    // date after that, when the entries already carry the new number.
    connect(ui->spinBox_dbLayerResultCount, &QSpinBox::valueChanged, this, [this](int count) {
        if (!ui)
            return;
        dbLayerResultCount = std::clamp(count, 1, 99);
        for (DbLayerPoolEntry &entry : dbLayerPool)
            entry.resultCount = dbLayerResultCount;
        refreshDbLayerPoolList();
        syncDbLayerSettingsFromUi();
    });
    connect(ui->radioButton_dbLayerAllRegions, &QRadioButton::toggled, this,
            &BildanalyseModul::onDbLayerRegionModeChanged);
    connect(ui->radioButton_dbLayerTopN, &QRadioButton::toggled, this, &BildanalyseModul::onDbLayerRegionModeChanged);
    connect(ui->spinBox_dbLayerRegionCount, &QSpinBox::valueChanged, this, [this](int count) {
        // The number counts only in the mode that limits the regions. In the mode for all regions
        // a changed number stays in the box and is neither taken over nor synchronized.
        if (!ui || !ui->radioButton_dbLayerTopN->isChecked())
            return;
        dbLayerRegionTargetCount = count;
        syncDbLayerSettingsFromUi();
    });
    for (QCheckBox *box : {ui->checkBox_dbLayerShowEntryImages, ui->checkBox_dbLayerShowEntryText,
                           ui->checkBox_dbLayerMergeLabelsWithResults}) {
        if (box)
            connect(box, &QCheckBox::toggled, this, &BildanalyseModul::onDbLayerOverlayDisplayChanged);
    }
    if (ui->pushButton_dbLayerResetPositions)
        connect(ui->pushButton_dbLayerResetPositions, &QPushButton::clicked, this,
                &BildanalyseModul::onDbLayerResetOverlayPositions);
    if (ui->pushButton_dbLayerAutoLayoutPositions)
        connect(ui->pushButton_dbLayerAutoLayoutPositions, &QPushButton::clicked, this,
                &BildanalyseModul::onDbLayerAutoLayoutPositions);
    // The box receives the factor before its signal is connected, so filling it does not write
    // back into the member. Later input is held between 1.0 and 4.0; the suffix makes 1.5 read as
    // 1.5×.
    if (QDoubleSpinBox *outward = ui->doubleSpinBox_dbLayerAutoLayoutOutward) {
        outward->setValue(dbLayerAutoLayoutOutward);
        outward->setSuffix(QStringLiteral("×"));
        connect(outward, &QDoubleSpinBox::valueChanged, this,
                [this](double factor) { dbLayerAutoLayoutOutward = std::clamp(factor, 1.0, 4.0); });
    }

    const double storedOutward =
        moduleSettingsFile().value(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), 1.5).toDouble();
    // The member is set before the spin box is looked at, so the stored factor holds even if the
    // form has no such box.
    editorLabelAutoLayoutOutward = std::clamp(storedOutward, 1.0, 4.0);
    if (QDoubleSpinBox *outward = ui->doubleSpinBox_editorLabelAutoLayoutOutward) {
        // Filling the box must not count as input. The connection below passes each change on to
        // storeEditorLabelAutoLayoutOutward, whereas the factor of the database layer above is
        // merely kept in its member.
        const bool wasBlocked = outward->blockSignals(true);
        outward->setValue(editorLabelAutoLayoutOutward);
        outward->blockSignals(wasBlocked);
        outward->setSuffix(QStringLiteral("×"));
        connect(outward, &QDoubleSpinBox::valueChanged, this,
                [this](double factor) { storeEditorLabelAutoLayoutOutward(factor); });
    }
    if (ui->pushButton_editorLabelResetPositions)
        connect(ui->pushButton_editorLabelResetPositions, &QPushButton::clicked, this,
                &BildanalyseModul::onEditorLabelResetPositions);
    if (ui->pushButton_editorLabelAutoLayout)
        connect(ui->pushButton_editorLabelAutoLayout, &QPushButton::clicked, this,
                &BildanalyseModul::onEditorLabelAutoLayoutPositions);
    if (ui->toolButton_dbLayerTransferToAblage)
        connect(ui->toolButton_dbLayerTransferToAblage, &QToolButton::clicked, this,
                &BildanalyseModul::onDbLayerTransferToAblageClicked);
    if (QListWidget *results = ui->listWidget_dbLayerResults) {
        results->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(results, &QListWidget::customContextMenuRequested, this,
                &BildanalyseModul::onDbLayerResultsListContextMenu);
        // A result names its region; outside the analysis view or the template it does nothing.
        const auto regionOf = [this](QListWidgetItem *item) {
            // -1 stands for no region, and both callers below check for it before they act.
            if (!item || viewMode != 1)
                return -1;
            // The region's index is kept in the item's UserRole. An item without that value reads
            // as 0, which is a region of its own, so rows that stand for no region must carry a
            // negative number.
            const int index = item->data(Qt::UserRole).toInt();
            // A list entry can outlast the region it names. With three regions 0, 1 and 2 pass,
            // while 3 and negative numbers turn into -1.
            return index >= 0 && index < regionCount() ? index : -1;
        };
        // regionOf is a local of this block and gone when the signal comes, so each of the two
        // slots holds a copy of it.
        connect(results, &QListWidget::itemClicked, this, [this, regionOf](QListWidgetItem *item) {
            const int index = regionOf(item);
            if (index >= 0)
                selectAnalyseRegion(index);
        });
        connect(results, &QListWidget::itemDoubleClicked, this, [this, regionOf](QListWidgetItem *item) {
            const int index = regionOf(item);
            if (index < 0)
                return;
            // The region is selected before its result is edited, so the selection in the analysis
            // shows the region the edit belongs to.
            selectAnalyseRegion(index);
            editRegionResult(index);
        });
    }
}

// Closes the sections without sending toggled, so neither the closing of other sections nor the
// width update from connectAccordion is set off nine times over.
void BildanalyseModul::collapseAccordion()
{
    for (const auto &[box, content] : accordionSections()) {
        const bool wasBlocked = box->blockSignals(true);
        box->setChecked(false);
        // With the signals blocked, the connection to setVisible does not run. The content has to
        // be hidden by hand, or it would stay visible below an unchecked box.
        content->hide();
        box->blockSignals(wasBlocked);
    }
}

void BildanalyseModul::connectGrouping()
{
    connect(ui->checkBox_visuelleGruppierungAktiv, &QCheckBox::toggled, this, &BildanalyseModul::onVgAktivToggled);
    connect(ui->comboBox_vgMethode, &QComboBox::currentIndexChanged, this, &BildanalyseModul::onVgMethodeChanged);
    connect(ui->slider_vgStaerke, &QSlider::valueChanged, this, &BildanalyseModul::onVgStaerkeChanged);
    connect(ui->comboBox_vgEmpfindlichkeit, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onVgEmpfindlichkeitChanged);
    connect(ui->spinBox_vgK, &QSpinBox::valueChanged, this, &BildanalyseModul::onVgKChanged);
    // No signal has come yet at this point, so the start state is set directly: settings locked,
    // cluster settings hidden, soft settings shown. It has to match what the check box and the
    // method list show at the start.
    ui->widget_visuelleGruppierungSettings->setEnabled(false);
    ui->widget_vgClusterSettings->hide();
    ui->widget_vgSoftSettings->show();
    // Both sections start hidden but remain in accordionSections, so they are wired and collapsed
    // like the rest. Code that shows them later needs no further connections for that.
    ui->groupBox_visuelleGruppierung->hide();
    ui->groupBox_manuelleGruppen->hide();
    connect(ui->checkBox_mgAktiv, &QCheckBox::toggled, this, &BildanalyseModul::onMgAktivToggled);
    connect(ui->slider_mgStaerke, &QSlider::valueChanged, this, &BildanalyseModul::onMgStaerkeChanged);
    connect(ui->comboBox_dtMethode, &QComboBox::currentIndexChanged, this, &BildanalyseModul::onDtMethodeChanged);
    connect(ui->slider_dtParam, &QSlider::valueChanged, this, &BildanalyseModul::onDtParamChanged);
    connect(ui->spinBox_dtTopN, &QSpinBox::valueChanged, this, &BildanalyseModul::onDtTopNChanged);
}

void BildanalyseModul::connectLabelsAndSystems()
{
    connect(ui->checkBox_showLabels, &QCheckBox::toggled, this, [this](bool on) { onShowLabelsToggled(on); });
    // As with the legend, the start state of the form is applied by a direct call, since toggled
    // is sent only when the state changes. The same holds for the values two lines below.
    onShowLabelsToggled(ui->checkBox_showLabels->isChecked());
    connect(ui->checkBox_showValues, &QCheckBox::toggled, this, [this](bool on) { onShowValuesToggled(on); });
    onShowValuesToggled(ui->checkBox_showValues->isChecked());
    refreshSystemLists();
    // The palette button beside the colour systems and the one beside the symbol systems open the
    // same slot, which gets no hint from the connection as to which was pressed.
    for (QPushButton *button : {ui->pushButton_analysePaletteEditor, ui->pushButton_analysePaletteEditorSymbol}) {
        if (button)
            connect(button, &QPushButton::clicked, this, &BildanalyseModul::onAnalysePaletteEditorClicked);
    }
    updateDisplayModeControls();
    if (ui->pushButton_analysePresetManage)
        ui->pushButton_analysePresetManage->setIcon(QIcon(QStringLiteral(":/icons/mehr-96.png")));
    // Repeats the stretch already set in connectAnalyse. The factors are the same, so the second
    // call changes nothing, and a splitter with one pane is left alone again.
    setSplitterStretch(ui->splitter_analyse);
    // The first item of each row takes the spare width. The check on count keeps setStretch from
    // addressing an item that does not exist.
    for (QHBoxLayout *row : {ui->horizontalLayout_colorSystemRow, ui->horizontalLayout_symbolSystemRow}) {
        if (row && row->count() > 0)
            row->setStretch(0, 1);
    }
    if (ui->spinBox_dbLayerResultCount)
        ui->spinBox_dbLayerResultCount->setFixedWidth(88);
}

void BildanalyseModul::connectPresets()
{
    connect(ui->comboBox_analysePreset, &QComboBox::currentIndexChanged, this,
            &BildanalyseModul::onAnalysePresetChanged);
    if (ui->pushButton_analysePresetManage)
        connect(ui->pushButton_analysePresetManage, &QPushButton::clicked, this,
                &BildanalyseModul::onAnalysePresetManage);
    // The delegate draws the entries of the preset list. It gets the module as second argument, as
    // the popup filter below does, and the filter takes effect through the separate call of
    // attach.
    ui->comboBox_analysePreset->setItemDelegate(new PresetComboDelegate(ui->comboBox_analysePreset, this));
    presetPopupFilter = new PresetComboPopupWidthFilter(ui->comboBox_analysePreset, this);
    presetPopupFilter->attach();
    // At a large type the side pane is narrower than a preset's or a system's name.
    for (QComboBox *box : {ui->comboBox_analysePreset, ui->comboBox_analyseColorSystem, ui->comboBox_analyseSymbolSystem})
        if (box)
            new ComboTextElision(box);
    // The mode comes before the synchronization: a list that allows a single selection could hold
    // only one of several selected regions.
    ui->listWidget_analyseRegions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    syncAnalyseRegionSelection();
    updateActionAvailability();
    // The first item of the settings column takes the spare height, so the items after it keep to
    // their own size at the bottom.
    if (ui->verticalLayout_analyseSettings && ui->verticalLayout_analyseSettings->count() > 0)
        ui->verticalLayout_analyseSettings->setStretch(0, 1);
    // The width is computed last, when the texts, icons and stretches that bear on it are set.
    updateAnalyseSettingsWidth();
}

void BildanalyseModul::connectViewButtons()
{
    // Switching needs both buttons. If one is missing, neither is connected, so the form cannot
    // offer a way into a view without a way back.
    if (!ui->pushButton_viewEdit || !ui->pushButton_viewAnalyse)
        return;
    auto *views = new QButtonGroup(this);
    views->setExclusive(true);
    views->addButton(ui->pushButton_viewEdit);
    views->addButton(ui->pushButton_viewAnalyse);
    // Only the button that becomes checked switches; its partner's unchecking does nothing.
    connect(ui->pushButton_viewEdit, &QPushButton::toggled, this, [this](bool checked) {
        // 0 selects the editor and 1 the analysis, the same 1 that handlers compare viewMode with.
        // Connecting does not switch by itself, so the view at the start is not decided here.
        if (checked)
            setActiveView(0);
    });
    connect(ui->pushButton_viewAnalyse, &QPushButton::toggled, this, [this](bool checked) {
        if (checked)
            setActiveView(1);
    });
}

void BildanalyseModul::buildToolbar()
{
    if (ui->pushButton_projectNew)
        connect(ui->pushButton_projectNew, &QPushButton::clicked, this, &BildanalyseModul::onProjectNew);
    if (QToolButton *import = ui->toolButton_projectImport) {
        import->setAutoRaise(false);
        import->setPopupMode(QToolButton::InstantPopup);
        import->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // A tool button does not take ownership of the menu given to setMenu. Made as its child,
        // the menu is deleted together with the button.
        auto *menu = new QMenu(import);
        prepareModuleMenu(menu);
        // The order of the entries matters for the keyboard: prepareModuleMenu makes the first
        // usable one current, so Return right after opening chooses a picture from a file.
        connect(addMenuAction(menu, tr("Hintergrundbild aus Datei auswählen… (PNG, JPG, BMP)"),
                              tr("Hintergrundbild der aktuellen Vorlage hinzufügen oder ersetzen. Regionen und "
                                 "Beschriftungen bleiben erhalten.")),
                &QAction::triggered, this, &BildanalyseModul::onImportFromFile);
        connect(addMenuAction(menu, tr("Hintergrundbild mit Kamera aufnehmen…"),
                              tr("Hintergrundbild per Kamera aufnehmen. Regionen und Beschriftungen bleiben "
                                 "erhalten.")),
                &QAction::triggered, this, &BildanalyseModul::onImportFromCamera);
        connect(addMenuAction(menu, tr("Hintergrundbild vom aktuellen Klienten übernehmen"),
                              tr("Profilbild des in QiVO gewählten Klienten als Hintergrund übernehmen. Regionen "
                                 "und Beschriftungen bleiben erhalten.")),
                &QAction::triggered, this, &BildanalyseModul::onImportFromClientPicture);
        import->setMenu(menu);
    }
    if (ui->pushButton_projectOpen)
        connect(ui->pushButton_projectOpen, &QPushButton::clicked, this, &BildanalyseModul::onProjectOpen);
    if (QToolButton *save = ui->toolButton_projectSave) {
        save->setAutoRaise(false);
        // With InstantPopup a click opens the menu at once and the button triggers nothing of its
        // own. Saving therefore happens through the entries below or the shortcuts.
        save->setPopupMode(QToolButton::InstantPopup);
        save->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto *menu = new QMenu(save);
        prepareModuleMenu(menu);
        // Standing first, plain saving is the current item when the menu opens, and Return saves
        // without a further key.
        connect(addMenuAction(menu, tr("Vorlage speichern"), tr("Aktuelle Glimora-Vorlage speichern.")),
                &QAction::triggered, this, &BildanalyseModul::onProjectSave);
        connect(addMenuAction(menu, tr("Vorlage speichern unter…"),
                              tr("Aktuelle Glimora-Vorlage unter einem neuen Dateinamen speichern.")),
                &QAction::triggered, this, &BildanalyseModul::onProjectSaveAs);
        save->setMenu(menu);
    }
}

void BildanalyseModul::setupProjectTitle()
{
    if (QLabel *title = ui->label_projectTitle) {
        title->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A minimum of 0 lets the layout make the label narrower than its text, so a long template
        // name does not force the toolbar to grow.
        title->setMinimumWidth(0);
        title->setAttribute(Qt::WA_StyledBackground);
        title->setCursor(Qt::PointingHandCursor);
        title->setToolTip(tr("Vorlagenname (Doppelklick zum Umbenennen)"));
        // A label has no signal for a double click. The renaming announced in the tool tip has to
        // come from the module's eventFilter, which receives the label's mouse events through this
        // line.
        title->installEventFilter(this);
    }
    // A plain widget paints the background of a style sheet only with this attribute. Both hosts
    // get it, so that a background set for them in the sheet can show.
    for (QWidget *host : {ui->widget_projectTitleHost, ui->widget_toolbarLeftGap}) {
        if (host)
            host->setAttribute(Qt::WA_StyledBackground);
    }
    updateProjectTitle();
    if (ui->pushButton_exportImage) {
        ui->pushButton_exportImage->setIcon(QIcon(QStringLiteral(":/icons/bildanalyse_screenshot_24_regular.svg")));
        connect(ui->pushButton_exportImage, &QPushButton::clicked, this, &BildanalyseModul::onExportImage);
    }
}

void BildanalyseModul::buildMoreMenu()
{
    QToolButton *more = ui->toolButton_bildanalyseMore;
    if (!more)
        return;
    more->setAutoRaise(false);
    more->setToolTip(QStringLiteral("Weitere Aktionen"));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setToolButtonStyle(Qt::ToolButtonIconOnly);
    more->setIcon(QIcon(QStringLiteral(":/icons/menu.png")));
    // setupInspectorToggles takes over this icon and its size for its two buttons, so a change
    // here reaches them too, provided this method runs first.
    more->setIconSize(QSize(20, 20));
    auto *menu = new QMenu(more);
    prepareModuleMenu(menu);
    connect(addMenuAction(menu, tr("Dateitypen erklärt"),
                          tr("Erklärt den Unterschied zwischen Glimora-Vorlage (.glimora) und Auswertungs-Export "
                             "(PNG/JPG).")),
            &QAction::triggered, this, [this] { showTemplateFileTypesHint(this, false); });
    connect(addMenuAction(menu, tr("Harmonisierungen…"),
                          tr("Öffnet die Tabelle der gespeicherten Sofort- und Staffel-Harmonisierungen.")),
            &QAction::triggered, this, [this] { openHarmonizeTableDialog(); });
    connect(addMenuAction(menu, tr("Einstellungen…"),
                          tr("Glimora-Einstellungen: automatische Ablage in den Klientenordner.")),
            &QAction::triggered, this, [this] {
                // The dialog lives on the stack, and exec returns only when it is closed. Its
                // result is not looked at, so nothing in the module is reloaded at this point.
                GlimoraSettingsDialog dialog(this);
                dialog.exec();
            });
    more->setMenu(menu);
}

void BildanalyseModul::setupInspectorToggles()
{
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    analyseInspectorAdvanced = settings.value(QStringLiteral("Bildanalyse/AnalyseInspectorAdvanced"), false).toBool();
    // The editor's calculation section always starts closed.
    editorInspectorBerechnungEnabled = false;
    // A true left in the file from an earlier session is overwritten, so the file and the member
    // agree from the start.
    settings.setValue(QStringLiteral("Bildanalyse/EditorInspectorBerechnung"), false);
    settings.save();

    // Both toggles wear the icon of the module menu.
    QIcon icon(QStringLiteral(":/icons/menu.png"));
    QSize iconSize(20, 20);
    // Taken from the button itself if it exists and has an icon; otherwise the icon and the size
    // of 20 by 20 set above stay in use.
    if (ui->toolButton_bildanalyseMore && !ui->toolButton_bildanalyseMore->icon().isNull()) {
        icon = ui->toolButton_bildanalyseMore->icon();
        iconSize = ui->toolButton_bildanalyseMore->iconSize();
    }
    if (QToolButton *advanced = ui->toolButton_analyseInspectorAdvanced) {
        connect(advanced, &QToolButton::toggled, this, &BildanalyseModul::onAnalyseInspectorAdvancedToggled);
        advanced->setIcon(icon);
        advanced->setIconSize(iconSize);
    }
    // Called outside the check for the button, so the stored choice is applied to the inspector
    // even in a form without the toggle.
    applyAnalyseInspectorAdvancedVisibility();
    if (QToolButton *berechnung = ui->toolButton_editorInspectorBerechnung) {
        berechnung->setIcon(icon);
        berechnung->setIconSize(iconSize);
        connect(berechnung, &QToolButton::toggled, this, &BildanalyseModul::onEditorInspectorBerechnungToggled);
    }
    applyBerechnungSectionVisibility();
}

void BildanalyseModul::createShortcuts()
{
    // Pairs a standard key with the slot it triggers. The slots are held as pointers to members
    // without parameters, so a slot that takes an argument does not fit into this table.
    const std::pair<QKeySequence::StandardKey, void (BildanalyseModul::*)()> shortcuts[] = {
        {QKeySequence::New, &BildanalyseModul::onProjectNew},
        {QKeySequence::Open, &BildanalyseModul::onProjectOpen},
        {QKeySequence::Save, &BildanalyseModul::onProjectSave},
        {QKeySequence::SaveAs, &BildanalyseModul::onProjectSaveAs},
    };
    for (const auto &[key, slot] : shortcuts) {
        // A standard key stands for the combination usual on the platform, Ctrl+S for saving on
        // Windows for example. Where the platform has none, the sequence is empty and the shortcut
        // does not fire.
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // The keys act only while the focus is in the module or one of its children. With the
        // default context they would hold for the whole window and could clash with the same keys
        // in its other parts.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
}
