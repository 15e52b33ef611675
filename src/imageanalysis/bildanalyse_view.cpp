// The switch between the template editor and the analysis, the layout around it, the
// availability of the analysis actions and the reset of the analysis state.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/ModuleWidgetHelpers.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPreferredInspectorWidth = 340;
// The least width of the picture beside a side panel that widens to its content.
constexpr int kLeastPictureWidth = 360;
const char kPanelFormWidthProperty[] = "_qivoPanelFormWidth";
constexpr int kPrintPictureBound = 2400;

// Checks exactly one of the two view buttons without their toggled signals.
void setViewButtons(QPushButton *editButton, QPushButton *analyseButton, int view)
{
    if (!editButton || !analyseButton)
        return;
    const bool editBlocked = editButton->blockSignals(true);
    const bool analyseBlocked = analyseButton->blockSignals(true);
    editButton->setChecked(view == 0);
    analyseButton->setChecked(view != 0);
    editButton->blockSignals(editBlocked);
    analyseButton->blockSignals(analyseBlocked);
}

// How far the fields of the shown forms in `content` lie below their least width. A form that
// wraps its long rows sets a row's label and field side by side as soon as the label's width
// and the field's least width fit, the spacing between them not counted: just above that width
// the field is narrower than it needs, by up to that spacing.
int formFieldShortfall(const QWidget *content)
{
    int shortfall = 0;
    for (const QFormLayout *form : content->findChildren<QFormLayout *>()) {
        if (!form->parentWidget() || !form->parentWidget()->isVisible())
            continue;
        for (int row = 0; row < form->rowCount(); ++row) {
            const QLayoutItem *field = form->itemAt(row, QFormLayout::FieldRole);
            if (field && !field->isEmpty())
                shortfall = std::max(shortfall, field->minimumSize().width() - field->geometry().width());
        }
    }
    return shortfall;
}

} // namespace

void BildanalyseModul::setActiveView(int view)
{
    if (!ui)
        return;
    if (view == 0 && viewMode == 1 && !confirmSwitchToTemplateEdit()) {
        // The click that asked has already checked the editor button; both buttons follow the
        // view that stays, or the next click on them would do nothing.
        setViewButtons(ui->pushButton_viewEdit, ui->pushButton_viewAnalyse, viewMode);
        return;
    }
    if (viewMode == 1 && view != 1)
        finishHarmonizeVideo();
    if (viewMode == 0 && view != 0)
        cancelPendingSegment();

    const int previous = viewMode;
    viewMode = view;
    ui->tabEditor->setVisible(view == 0);
    ui->tabAnalyseProjektion->setVisible(view != 0);
    placeProjectTitle();
    setViewButtons(ui->pushButton_viewEdit, ui->pushButton_viewAnalyse, view);

    if (previous != view) {
        if (view == 0) {
            rebuildEditorScene();
        } else {
            refreshAnalysePresetList();
            applyDefaultAnalysePreset();
            rebuildAnalyseScene();
        }
    }
    const bool leftAnalysis = previous == 1 && view == 0;
    const bool enteredAnalysis = previous == 0 && view == 1;
    QTimer::singleShot(0, this,
                       [this, leftAnalysis, enteredAnalysis] { finishViewSwitchLayout(leftAnalysis, enteredAnalysis); });

    updateProjectSaveTooltip();
    updateViewModeProperty();
    if (view == 0)
        applyBerechnungSectionVisibility();
    updateGeometry();
}

void BildanalyseModul::finishViewSwitchLayout(bool leftAnalysis, bool enteredAnalysis)
{
    syncInspectorPanelWidths();
    if (!ui)
        return;
    QSplitter *editorSplitter = ui->splitter_editor;
    QSplitter *analyseSplitter = ui->splitter_analyse;
    if (viewMode == 1 && enteredAnalysis && editorSplitter && analyseSplitter && editorSplitter->count() >= 2
        && analyseSplitter->count() >= 2 && analyseSplitter->width() > 0) {
        // The analysis inspector opens about as wide as the editor's was.
        int preferred = kPreferredInspectorWidth;
        const QList<int> editorSizes = editorSplitter->sizes();
        if (editorSizes.size() >= 2 && editorSizes.at(1) > 0)
            preferred = std::max(editorSizes.at(1), kPreferredInspectorWidth);
        applySplitterDefaultSizes(analyseSplitter, analyseSplitter->width(), preferred);
    }
    if (leftAnalysis && viewMode == 0)
        onEditorFitInView();
}

void BildanalyseModul::placeProjectTitle()
{
    QWidget *host = ui ? ui->widget_projectTitleHost : nullptr;
    if (!host)
        return;
    // The template's name stands in the tool row of the shown view, in the room between its
    // tools and its zoom: the row above with the view switch has no room left for it at the
    // program's default size.
    QBoxLayout *row = viewMode == 1 ? ui->horizontalLayout_analyseToolbar : ui->horizontalLayout_editorToolbar;
    QSpacerItem *gap = viewMode == 1 ? ui->horizontalSpacer_19 : ui->horizontalSpacer_4;
    if (row->indexOf(host) >= 0)
        return;
    for (QBoxLayout *layout : {static_cast<QBoxLayout *>(ui->horizontalLayout_toolbarLeftGap),
                               static_cast<QBoxLayout *>(ui->horizontalLayout_analyseToolbar),
                               static_cast<QBoxLayout *>(ui->horizontalLayout_editorToolbar)})
        layout->removeWidget(host);
    const int at = row->indexOf(gap);
    // The name takes the room up to its host's widest; the gap takes what is left.
    row->insertWidget(at, host, 1);
    row->setStretch(at + 1, 0);
    gap->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    host->show();
    elideProjectTitle();
}

void BildanalyseModul::updateViewModeProperty()
{
    if (!ui || !ui->frame_viewSwitcher)
        return;
    ui->frame_viewSwitcher->setProperty("viewMode", viewMode == 1 ? QStringLiteral("analyse") : QStringLiteral("editor"));
    for (QWidget *widget : {static_cast<QWidget *>(ui->frame_viewSwitcher), static_cast<QWidget *>(ui->frame_segmentedToggle),
                            ui->widget_toolbarLeftGap, ui->widget_projectTitleHost,
                            static_cast<QWidget *>(ui->label_projectTitle), static_cast<QWidget *>(ui->pushButton_viewEdit),
                            static_cast<QWidget *>(ui->pushButton_viewAnalyse)})
        repolishWidget(widget);
    fitViewSwitchHeight();
}

void BildanalyseModul::syncInspectorPanelWidths()
{
    if (!ui)
        return;
    const std::pair<QWidget *, QWidget *> pairs[] = {
        {ui->widget_editorZoomContainer, ui->frame_inspector},
        {ui->widget_analyseZoomContainer, ui->frame_analyseSettings},
    };
    widenPanelsToTheirContent();
    for (const auto &[zoomBar, inspector] : pairs) {
        if (zoomBar && inspector && inspector->width() > 0)
            zoomBar->setFixedWidth(inspector->width());
    }
    updateAnalyseSettingsWidth();
}

void BildanalyseModul::widenPanelsToTheirContent()
{
    if (!ui)
        return;
    const struct
    {
        QSplitter *splitter;
        QFrame *panel;
        QScrollArea *area;
    } panels[] = {{ui->splitter_editor, ui->frame_inspector, ui->scrollArea_inspector},
                  {ui->splitter_analyse, ui->frame_analyseSettings, ui->scrollArea_analyseSettings}};
    for (const auto &[splitter, panel, area] : panels) {
        QWidget *content = area->widget();
        if (!content || !content->layout() || !splitter->isVisible() || splitter->count() < 2
            || splitter->widget(1) != panel || area->viewport()->width() <= 0)
            continue;
        // The panel's width from its form, kept once: the panel grows beyond it only as far as
        // its content needs at the least (the choices of its boxes whole at a large type).
        QVariant formWidth = panel->property(kPanelFormWidthProperty);
        if (!formWidth.isValid()) {
            panel->setProperty(kPanelFormWidthProperty, panel->maximumWidth());
            formWidth = panel->property(kPanelFormWidthProperty);
        }
        const int frame = panel->width() - area->viewport()->width();
        int need = content->layout()->totalMinimumSize().width() + frame;
        // A wider panel may set a form's rows side by side with too little room for their
        // fields: the panel grows by what they lack, and again if that sets further rows side
        // by side.
        for (int pass = 0; pass < 4; ++pass) {
            const int widest = std::max(formWidth.toInt(), need);
            if (panel->maximumWidth() != widest)
                panel->setMaximumWidth(widest);
            const QList<int> sizes = splitter->sizes();
            const int total = sizes.at(0) + sizes.at(1);
            // The picture beside keeps a usable width.
            const int side = std::min(need, total - kLeastPictureWidth);
            // The splitter may hold a larger share for the panel than its maximum lets it take
            // (a share given while the panel's maximum was larger): the picture takes the rest.
            const int held = std::min(sizes.at(1), panel->maximumWidth());
            const int wanted = std::max(side, held);
            if (wanted != sizes.at(1))
                splitter->setSizes({total - wanted, wanted});
            if (content->layout()->isEnabled())
                content->layout()->activate();
            const int shortfall = formFieldShortfall(content);
            if (shortfall <= 0 || panel->width() + shortfall <= need || panel->width() < side)
                break;
            need = panel->width() + shortfall;
        }
    }
}

void BildanalyseModul::updateActionAvailability()
{
    if (viewMode != 1 || !ui)
        return;
    const int regions = regionCount();
    const bool values = regions > 0 && mappedValues.size() == regions;
    const bool someValue = mappedValues.size() == regions
                           && std::any_of(mappedValues.cbegin(), mappedValues.cend(), [](int v) { return v != -1; });
    const bool harmonizable = !currentTemplate.imageData.isEmpty() && regions > 0
                              && (!manualValueRegions.isEmpty() || !dbLayerResults.isEmpty() || someValue);

    const QString templateHint = tr("Bitte zuerst eine Glimora-Vorlage laden.");
    const QString analysisHint = tr("Erst nach Durchführung der Analyse verfügbar.");
    const QString harmonizeHint = tr("Erst nach Analyse oder manueller Zuweisung verfügbar.");

    if (ui->pushButton_runAnalysis) {
        ui->pushButton_runAnalysis->setEnabled(true);
        ui->pushButton_runAnalysis->setToolTip(regions > 0 ? QString() : templateHint);
    }
    if (ui->pushButton_harmonize) {
        // A running harmonization keeps its button off until it ends.
        ui->pushButton_harmonize->setEnabled(harmonizable && harmonizeEffect.isNull());
        ui->pushButton_harmonize->setToolTip(harmonizable ? QString() : regions > 0 ? harmonizeHint : templateHint);
    }
    const QString valuesTip = values ? QString() : analysisHint;
    for (QWidget *widget : {static_cast<QWidget *>(ui->comboBox_analyseValueDisplay),
                            static_cast<QWidget *>(ui->checkBox_analyseValueDisplayInteger),
                            static_cast<QWidget *>(ui->comboBox_analyseValueVisualization)}) {
        if (!widget)
            continue;
        widget->setEnabled(values);
        widget->setToolTip(valuesTip);
    }
    if (ui->widget_analyseBereich)
        ui->widget_analyseBereich->setEnabled(values);
    for (QWidget *widget : {ui->doubleSpinBox_analyseDisplayRangeVon, ui->doubleSpinBox_analyseDisplayRangeBis}) {
        if (widget)
            widget->setToolTip(valuesTip);
    }
}

void BildanalyseModul::clearAnalysisState()
{
    labelFontSizeOverrides.clear();
    valueFontSizeOverrides.clear();
    labelOverrides.clear();
    hiddenResultRegions.clear();
    hiddenRegions.clear();
    mappedValues.clear();
    rawValues.clear();
    manualValueRegions.clear();
    selectedRegions.clear();
    currentRegion = -1;
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();

    dbLayerPool.clear();
    dbLayerResultCount = 3;
    dbLayerResults.clear();
    dbLayerResultRegions.clear();
    dbShowEntryImages = true;
    dbShowEntryText = true;
    dbMergeLabelsWithResults = true;
    dbOverlayPositions->clear();
    dbAutoLayoutVariant = 0;
    syncDbLayerResultsList();
    const QList<QGraphicsItem *> overlays = std::exchange(dbOverlayItems, {});
    for (QGraphicsItem *item : overlays) {
        if (item->scene())
            item->scene()->removeItem(item);
        delete item;
    }
}

void BildanalyseModul::resetRegionSymbolSizes()
{
    if (viewMode != 1)
        return;
    defaultSymbolSize = 50.0;
    bool changed = false;
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        labelFontSizeOverrides.insert(i, 20);
        valueFontSizeOverrides.insert(i, 20);
        RegionData &region = currentTemplate.regions[i];
        if (std::abs(region.symbolSize - 50.0) > 0.05) {
            region.symbolSize = 50.0;
            changed = true;
        }
    }
    if (changed)
        markProjectModified();
    resetPresetSelection();
    refreshAnalyseScene();
    updateAnalyseInspector();
}

bool BildanalyseModul::applyDbLayerAutoLayout(bool resetVariant)
{
    if (!analyseScene || displayMode != 2)
        return false;
    if (resetVariant)
        dbAutoLayoutVariant = 0;
    const QHash<int, QPointF> layout = computeDbOverlayLayout();
    if (layout.isEmpty())
        return false;
    *dbOverlayPositions = layout;
    dbAutoLayoutVariant = (dbAutoLayoutVariant + 1) % 8;
    return true;
}

QPixmap BildanalyseModul::renderAnalysisPixmapForPrint()
{
    if (viewMode != 1 || !analyseScene)
        return QPixmap();
    return generateScenePixmap(QSize(kPrintPictureBound, kPrintPictureBound));
}

void BildanalyseModul::applyAnalyseInspectorAdvancedVisibility()
{
    if (!ui)
        return;
    ui->groupBox_verteilungsTransformation->setVisible(analyseInspectorAdvanced);
    ui->groupBox_projektionLeistung->setVisible(analyseInspectorAdvanced);
    if (QToolButton *advanced = ui->toolButton_analyseInspectorAdvanced) {
        const bool wasBlocked = advanced->blockSignals(true);
        advanced->setChecked(analyseInspectorAdvanced);
        advanced->blockSignals(wasBlocked);
    }
}
