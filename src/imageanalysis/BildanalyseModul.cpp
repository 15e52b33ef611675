// The module's construction in its fixed order, its destruction, and the main window's entry
// points that belong to no single feature.
#include "imageanalysis/BildanalyseModul.h"
#include "widgets/OwnEventFilters.h"

#include "imageanalysis/BildanalyseModulForm.h"
#include "imageanalysis/core/ModuleLeftovers.h"
#include "widgets/ScreenReaderNames.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace {

const char kInspectorLabelSheet[] = "background-color: #f6f8fa; color: #24292f; border: none;";

} // namespace

BildanalyseModul::BildanalyseModul(QWidget *parent)
    : BildanalyseModul(0, parent)
{
}

BildanalyseModul::BildanalyseModul(int initialView, QWidget *parent, Build build)
    : QWidget(parent)
    , ui(new Ui::BildanalyseModul)
    , viewMode(initialView)
{
    // The module's sheet and font for the type in force come before its form: a sheet set on a
    // styled widget styles it and all its children again, and building the form styles some.
    applyModuleSheetAndFont(typographyScale(0.0));
    ui->setupShell(this);
    // The side panels' contents are steps of their own; so are the sheets of the form's widgets,
    // before the rest of the set-up styles more of them.
    using Part = Ui::BildanalyseModul::Part;
    setupSteps = {[this] { ui->buildPart(Part::Inspector); },
                  [this] { ui->placePart(Part::Inspector); },
                  [this] { ui->buildPart(Part::AnalyseSettings); },
                  [this] {
                      ui->placePart(Part::AnalyseSettings);
                      formReady = true;
                      nameControlsForScreenReaders();
                  },
                  [this] { applyModuleTypography(0.0); }, [this, initialView] { finishSetup(initialView); },
                  // What a killed write left in the module's folders goes, in a turn of its own.
                  [] {
                      for (const QString &leftover : ModuleLeftovers::removeAll())
                          qInfo() << "Glimora: Rest eines abgebrochenen Schreibens entfernt:" << leftover;
                  }};
    if (build == Build::Whole) {
        for (const std::function<void()> &step : takeSetupSteps())
            step();
    }
}

void BildanalyseModul::nameControlsForScreenReaders()
{
    nameForScreenReaders({{ui->slider_editorZoom, tr("Zoom des Vorlagen-Editors")},
                          {ui->slider_analyseZoom, tr("Zoom der Auswertung")},
                          {ui->slider_analyseValueCorrection, tr("Wertkorrektur")},
                          {ui->lineEdit_inspectorLabelPos, tr("Position der Beschriftung")},
                          {ui->spinBox_inspectorFontSize, tr("Schriftgröße der Beschriftung")},
                          {ui->spinBox_inspectorLineWidth, tr("Linienbreite der Beschriftung")},
                          {ui->doubleSpinBox_editorLabelAutoLayoutOutward, tr("Abstand der automatischen Platzierung")},
                          {ui->tableWidget_regions, tr("Regionen der Vorlage")},
                          {ui->lineEdit_freeTextContent, tr("Text des Freitexts")},
                          {ui->spinBox_freeTextFontSize, tr("Schriftgröße des Freitexts")},
                          {ui->spinBox_freeTextOpacity, tr("Deckkraft des Elements")},
                          {ui->graphicsView_editor, tr("Bild der Vorlage")},
                          {ui->graphicsView_analyse, tr("Bild der Auswertung")},
                          {ui->scrollArea_inspector, tr("Eigenschaften der Vorlage")},
                          {ui->scrollArea_analyseSettings, tr("Einstellungen der Auswertung")},
                          {ui->comboBox_analysePreset, tr("Voreinstellung")},
                          {ui->comboBox_analyseRegionSelection, tr("Gewählte Region")},
                          {ui->pushButton_analysePaletteEditor, tr("Farbsysteme bearbeiten")},
                          {ui->pushButton_analysePaletteEditorSymbol, tr("Symbolsysteme bearbeiten")},
                          {ui->lineEdit_legendTitle, tr("Titel der Legende")},
                          {ui->spinBox_legendFontSize, tr("Schriftgröße der Legende")},
                          {ui->pushButton_legendBackgroundColor, tr("Hintergrundfarbe der Legende")},
                          {ui->spinBox_legendBackgroundAlpha, tr("Transparenz der Legende")},
                          {ui->doubleSpinBox_analyseDisplayRangeVon, tr("Bereich von")},
                          {ui->doubleSpinBox_analyseDisplayRangeBis, tr("Bereich bis")}});
    // Boxes and fields are read by the label beside them, not by the value they show.
    const std::pair<QLabel *, QWidget *> labelled[] = {
        {ui->label_analyseColorSystem, ui->comboBox_analyseColorSystem},
        {ui->label_analyseSymbolSystem, ui->comboBox_analyseSymbolSystem},
        {ui->label_analyseWerteAnzeigeTitle, ui->comboBox_analyseValueDisplay},
        {ui->label_analyseWerteVisualisierungTitle, ui->comboBox_analyseValueVisualization},
        {ui->label_analyseInspectorFontSize, ui->spinBox_analyseInspectorFontSize},
        {ui->label_analyseInspectorValueFontSize, ui->spinBox_analyseInspectorValueFontSize},
        {ui->label_analyseInspectorSymbolSize, ui->doubleSpinBox_analyseInspectorSymbolSize},
        {ui->label_vgMethode, ui->comboBox_vgMethode},
        {ui->label_vgEmpfindlichkeit, ui->comboBox_vgEmpfindlichkeit},
        {ui->label_dtMethodeTitle, ui->comboBox_dtMethode},
        {ui->label_projektionLeistung, ui->comboBox_projektionLeistung},
        {ui->label_inspectorAnnotation, ui->comboBox_inspectorAnnotation},
        {ui->label_inspectorForm, ui->comboBox_inspectorShape},
        {ui->label_inspectorSharedAnnotation, ui->comboBox_inspectorSharedAnnotation},
        {ui->label_inspectorGruppe, ui->comboBox_inspectorGruppe},
        {ui->label_freeTextImagePosition, ui->comboBox_freeTextImagePosition},
    };
    for (const auto &[label, control] : labelled) {
        if (!label || !control)
            continue;
        label->setBuddy(control);
        if (qobject_cast<QComboBox *>(control) && control->accessibleName().isEmpty())
            control->setAccessibleName(label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed());
    }
}

QList<std::function<void()>> BildanalyseModul::takeSetupSteps()
{
    return std::exchange(setupSteps, {});
}

void BildanalyseModul::finishSetup(int initialView)
{
    for (QLabel *label : {ui->label_inspectorTyp, ui->label_inspectorTypValue, ui->label_inspectorLabelXY}) {
        if (!label)
            continue;
        label->setAttribute(Qt::WA_StyledBackground);
        label->setStyleSheet(QLatin1String(kInspectorLabelSheet));
    }

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    QPalette modulePalette = palette();
    modulePalette.setColor(QPalette::Window, QColor(246, 248, 250));
    setPalette(modulePalette);
    ui->tabEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui->tabAnalyseProjektion->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    editorScene = new QGraphicsScene(this);
    ui->graphicsView_editor->setScene(editorScene);
    ui->graphicsView_editor->setMouseTracking(true);
    analyseScene = new QGraphicsScene(this);
    ui->graphicsView_analyse->setScene(analyseScene);

    ui->tableWidget_analyseResults->hide();
    updateGeometry();
    setupEditorRegionsTable();

    connectEditor();
    connectEditorInspectorGroups();
    connectSharedAnnotationsAndFreeTexts();
    connectEditorViewAndTables();
    connectAnalyse();
    createHarmonizeStopButton();
    connectProjectionPower();
    connectAnalyseOptions();
    connectAccordion();
    connectDatabaseLayer();
    collapseAccordion();
    connectGrouping();
    connectLabelsAndSystems();
    connectPresets();
    connectViewButtons();
    buildToolbar();
    wrapToolRows();
    setupProjectTitle();
    buildMoreMenu();

    createEmptyStateOverlay(ui->widget_editorView, editorEmptyStateOverlay);
    createEmptyStateOverlay(ui->widget_analyseView, analyseEmptyStateOverlay);
    updateEditorEmptyState();

    setupInspectorToggles();
    createShortcuts();

    // A change of the application font brings the module to the scale in force. Qt hands the
    // font change event to top-level windows only, so the module listens to the application.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::fontChanged, this, [this] { reapplyTypographyForFontChange(); });

    // The parts made since take the type as well; what has it already is left as it is.
    applyModuleTypography(0.0);
    setActiveView(initialView);
    // Layouts of a hidden window keep the sizes their parts had before parts were hidden: once
    // the module's set-up has run, they are refreshed, so that the page holding the module asks
    // for no more room than the module's shown parts need, also before it is first shown.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            return;
        for (QLayout *layout : findChildren<QLayout *>())
            layout->invalidate();
        for (QWidget *part : findChildren<QWidget *>())
            part->updateGeometry();
    });
}

BildanalyseModul::~BildanalyseModul()
{
    // Nothing the window watches reaches it while it goes.
    OwnEventFilters::removeAll(this);
    // A harmonization still running ends with the module (its record as aborted).
    finishHarmonizeVideo();
    detachEditorFreeTextItems();
    // The overlays of both scenes first, while the scenes still exist; the rest goes with the
    // module's children.
    if (analyseScene) {
        for (QGraphicsItem *item : std::as_const(selectionOverlayItems)) {
            analyseScene->removeItem(item);
            delete item;
        }
        selectionOverlayItems.clear();
        const QList<QGraphicsItem *> visualizations = std::exchange(valueVisualizationItems, {});
        for (QGraphicsItem *item : visualizations) {
            analyseScene->removeItem(item);
            delete item;
        }
        if (analyseRubberBandItem) {
            analyseScene->removeItem(analyseRubberBandItem);
            delete analyseRubberBandItem;
            analyseRubberBandItem = nullptr;
        }
    }
    if (editorScene) {
        for (QGraphicsItem *item : std::as_const(multiSelectionHighlightItems)) {
            editorScene->removeItem(item);
            delete item;
        }
        multiSelectionHighlightItems.clear();
        if (editorRubberBandItem) {
            editorScene->removeItem(editorRubberBandItem);
            delete editorRubberBandItem;
            editorRubberBandItem = nullptr;
        }
    }
    delete ui;
    ui = nullptr;
}

void BildanalyseModul::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange)
        reapplyTypographyForFontChange();
}

void BildanalyseModul::reapplyTypographyForFontChange()
{
    if (formReady && !typographyBusy)
        applyModuleTypography(0.0);
}

int BildanalyseModul::regionCount() const
{
    return ui ? int(currentTemplate.regions.size()) : 0;
}

void BildanalyseModul::setCurrentClient(const QString &nachname, const QString &vorname)
{
    currentClientNachname = nachname;
    currentClientVorname = vorname;
}

void BildanalyseModul::setFokusText(const QString &text)
{
    fokusText = text.trimmed();
}

