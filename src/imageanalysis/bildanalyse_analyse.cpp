// The analysis view: the scene, the display options and the options of the value pipeline.
// Every option slot stores its option and redraws what it changes; a change of how values are
// read asks once per analysis whether the values still fit.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

// Moves the preset box back to its first entry once an option is changed by hand. While
// applyingDisplaySettings is set it does nothing, so option slots that run during that time leave
// the chosen preset in place.
void BildanalyseModul::resetPresetSelection()
{
    if (applyingDisplaySettings || !ui || !ui->comboBox_analysePreset || ui->comboBox_analysePreset->currentIndex() <= 0)
        return;
    // Blocked so that the move to entry 0 does not look like a choice by the user. The earlier
    // state is restored instead of a plain false, in case the signals were already blocked.
    const bool wasBlocked = ui->comboBox_analysePreset->blockSignals(true);
    ui->comboBox_analysePreset->setCurrentIndex(0);
    ui->comboBox_analysePreset->blockSignals(wasBlocked);
}

// The panes of both inspector columns (the analysis settings and the editor's inspector) are as
// wide as their scroll area's view: they scroll down only, never sideways.
void BildanalyseModul::updateAnalyseSettingsWidth()
{
    if (!ui)
        return;
    for (QScrollArea *area : {ui->scrollArea_analyseSettings, ui->scrollArea_inspector}) {
        QWidget *content = area ? area->widget() : nullptr;
        if (!content || !area->viewport())
            continue;
        // A viewport that has not been laid out may have no width yet; it is skipped, because a
        // width of 0 would squeeze the pane to nothing.
        const int width = area->viewport()->width();
        if (width > 0) {
            // Equal minimum and maximum fix the width, so the content cannot grow wider than the
            // view.
            content->setMinimumWidth(width);
            content->setMaximumWidth(width);
            content->updateGeometry();
        }
    }
}

void BildanalyseModul::updateAnalyseValueCorrectionLabel()
{
    if (viewMode != 1 || !ui || !ui->label_analyseValueCorrectionValue)
        return;
    // Prefers the slider's position to the stored value, which the slot updates only when there is
    // one raw value per region.
    const int value = ui->slider_analyseValueCorrection ? ui->slider_analyseValueCorrection->value() : valueCorrection;
    ui->label_analyseValueCorrectionValue->setText(QString::number(value));
}

// Rebuilds everything that depends on the template: first the scene with its item pointers, then
// the region list, then the selection. Fitting the view and filling the inspector come last
// because they work on the finished state.
void BildanalyseModul::rebuildAnalyseScene()
{
    if (!ui || !analyseScene)
        return;
    // A harmonization over the old scene ends before its items go.
    finishHarmonizeVideo();
    // These members hold plain pointers to items of the scene. clear() below deletes the items, so
    // a list that was not emptied would be left with dangling pointers. A new member that keeps
    // scene items needs its own line in this function.
    selectionOverlayItems.clear();
    valueVisualizationItems.clear();
    dbOverlayItems.clear();
    analyseLegendItem = nullptr;
    analyseRubberBandItem = nullptr;
    regionFlashItems.clear();
    valueMarkerItems.clear();
    analyseValueTexts.clear();
    analyseValueTextBackings.clear();
    analyseScene->clear();
    analyseBackgroundItem = nullptr;
    analyseRegionShapeItems.clear();
    analyseLabelItems.clear();
    analyseLeaderLines.clear();
    analyseLabelShapes.clear();
    const QPixmap picture = QPixmap::fromImage(templatePictures.picture(currentTemplate.imageData));
    // If the template has no readable picture, the background pointer stays null and the scene
    // rectangle is left as it was.
    if (!picture.isNull()) {
        analyseBackgroundItem = analyseScene->addPixmap(picture);
        analyseBackgroundItem->setZValue(0);
        analyseScene->setSceneRect(picture.rect());
    }
    if (QListWidget *list = ui->listWidget_analyseRegions) {
        // Clearing and filling the list could otherwise emit selection signals and change the
        // selection before it is matched to the new regions below.
        const bool wasBlocked = list->blockSignals(true);
        list->clear();
        for (int i = 0; i < currentTemplate.regions.size(); ++i) {
            auto *item = new QListWidgetItem(currentTemplate.regions.at(i).label, list);
            // Each entry carries its region index, so the region can be found without relying on
            // the label, which need not be unique.
            item->setData(Qt::UserRole, i);
        }
        list->blockSignals(wasBlocked);
    }
    const int regions = regionCount();
    // The template may now have fewer regions than before. With 3 regions the indices 0 to 2 stay
    // and a selected 5 is dropped.
    selectedRegions.removeIf([regions](int index) { return index < 0 || index >= regions; });
    // The current region must be part of the selection. If it is not, the lowest selected index
    // takes over, so {4, 2, 7} gives 2; an empty selection gives -1.
    if (currentRegion < 0 || !selectedRegions.contains(currentRegion))
        currentRegion = selectedRegions.isEmpty() ? -1 : *std::min_element(selectedRegions.cbegin(), selectedRegions.cend());
    // Mode 2 selects all regions, so regions that are new in this template have to be added. In
    // the other modes the mode is derived again from what is left of the selection.
    if (regionSelectionMode == 2) {
        for (int i = 0; i < regions; ++i)
            selectedRegions.insert(i);
    } else {
        deriveRegionSelectionMode();
    }
    syncAnalyseRegionSelection();
    onAnalyseFitInView();
    updateAnalyseInspector();
}

void BildanalyseModul::onAnalyseZoomChanged(int percent)
{
    if (!ui || viewMode != 1 || percent <= 0)
        return;
    // Records that the zoom was set by hand and no longer follows from fitting the picture into
    // the view.
    analyseZoomFitted = false;
    // scale() multiplies the present transform, so it is reset first to make the percentage
    // absolute: 50 after 200 gives a factor of 0.5, not 1.0.
    ui->graphicsView_analyse->resetTransform();
    ui->graphicsView_analyse->scale(percent / 100.0, percent / 100.0);
    if (ui->label_analyseZoomPercent)
        ui->label_analyseZoomPercent->setText(QStringLiteral("%1 %").arg(percent));
}

// Stores the value and updates the label at once but delays the expensive redraw. Without exactly
// one raw value per region the change is ignored and not stored.
void BildanalyseModul::onAnalyseValueCorrectionChanged(int value)
{
    if (viewMode != 1 || regionCount() == 0 || rawValues.size() != regionCount())
        return;
    resetPresetSelection();
    valueCorrection = value;
    updateAnalyseValueCorrectionLabel();
    // Each change restarts the 120 ms, so during a quick drag the redraw waits until the slider
    // rests for that long or is released.
    valueCorrectionRefreshTimer->start(120);
}

void BildanalyseModul::onAnalyseValueCorrectionSliderReleased()
{
    // The redraw follows right away, so the pending one is cancelled; otherwise the same picture
    // would be drawn twice.
    if (valueCorrectionRefreshTimer && valueCorrectionRefreshTimer->isActive())
        valueCorrectionRefreshTimer->stop();
    performAnalysisRedraw();
}

void BildanalyseModul::onValueCorrectionRefreshTimeout()
{
    performAnalysisRedraw();
}

void BildanalyseModul::onDisplayRangeVonChanged(double value)
{
    applyDisplayRangeChange(&displayRangeVon, value);
}

void BildanalyseModul::onDisplayRangeBisChanged(double value)
{
    applyDisplayRangeChange(&displayRangeBis, value);
}

// One end of the display range: stored, and with a value per region everything that shows
// values is drawn again before the question whether the analysis still fits.
void BildanalyseModul::applyDisplayRangeChange(double *end, double value)
{
    // Outside the analysis view the change is dropped entirely, and the range keeps its old end.
    if (viewMode != 1 || !ui)
        return;
    resetPresetSelection();
    *end = value;
    updateAnalyseValueCorrectionLabel();
    const int regions = regionCount();
    // The new end is already stored at this point; drawing needs exactly one mapped value per
    // region.
    if (regions == 0 || mappedValues.size() != regions)
        return;
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    if (valueVisualizationMode != 0 && analyseScene)
        drawValueVisualizations(false);
    updateAnalyseSelectionOverlay();
    if (ui->graphicsView_analyse)
        ui->graphicsView_analyse->viewport()->update();
    // The view's own update above covers only the widget. Invalidating all layers also discards
    // cached background and foreground content of the scene.
    if (analyseScene)
        analyseScene->invalidate(analyseScene->sceneRect(), QGraphicsScene::AllLayers);
    // The question is left out while settings are being applied and after it has been
    // acknowledged, so dragging through many values does not ask again and again.
    if (!applyingDisplaySettings && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
}

void BildanalyseModul::onAnalyseValueDisplayChanged(int index)
{
    if (!ui || viewMode != 1 || !analyseScene)
        return;
    // With values switched off the mode is forced to 0 and the index is ignored. The choice is not
    // lost: the combo box keeps it, and onShowValuesToggled reads it again when values are
    // switched back on.
    if (ui->checkBox_showValues && !ui->checkBox_showValues->isChecked()) {
        valueDisplayMode = 0;
        return;
    }
    resetPresetSelection();
    valueDisplayMode = index;
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
}

void BildanalyseModul::onAnalyseValueVisualizationChanged(int index)
{
    if (!ui || viewMode != 1 || !analyseScene)
        return;
    if (ui->checkBox_showValues && !ui->checkBox_showValues->isChecked()) {
        valueVisualizationMode = 0;
        return;
    }
    resetPresetSelection();
    // Only 0, 1 and 2 are valid modes; anything else, such as the -1 of an empty selection,
    // becomes 0.
    valueVisualizationMode = index >= 0 && index <= 2 ? index : 0;
    // The member list is emptied before the items are deleted, so it holds no pointers to deleted
    // items at any point of the loop.
    const QList<QGraphicsItem *> shown = std::exchange(valueVisualizationItems, {});
    for (QGraphicsItem *item : shown) {
        // Taken out of the scene first, and only if the item is still in this one; removeItem()
        // hands ownership back, so the delete below is ours to do.
        if (item->scene() == analyseScene)
            analyseScene->removeItem(item);
        delete item;
    }
    const int regions = regionCount();
    if (regions > 0 && mappedValues.size() == regions)
        drawValueVisualizations(false);
    updateAnalyseSelectionOverlay();
}

void BildanalyseModul::onAnalyseInspectorAdvancedToggled(bool checked)
{
    // The choice is written to the settings file on each toggle, not on closing, and then applied
    // to the visible controls.
    analyseInspectorAdvanced = checked;
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    settings.setValue(QStringLiteral("Bildanalyse/AnalyseInspectorAdvanced"), checked);
    applyAnalyseInspectorAdvancedVisibility();
}

void BildanalyseModul::onShowLegendToggled(bool checked)
{
    if (!ui)
        return;
    resetPresetSelection();
    // The casts give the widgets of different classes one common type, which the braced list needs
    // for its loop.
    for (QWidget *option : {static_cast<QWidget *>(ui->lineEdit_legendTitle), static_cast<QWidget *>(ui->spinBox_legendFontSize),
                            static_cast<QWidget *>(ui->checkBox_legendPreview),
                            static_cast<QWidget *>(ui->checkBox_legendColorFromSystem),
                            static_cast<QWidget *>(ui->label_legendBackground),
                            static_cast<QWidget *>(ui->label_legendTransparency),
                            static_cast<QWidget *>(ui->spinBox_legendBackgroundAlpha),
                            static_cast<QWidget *>(ui->pushButton_legendBackgroundColor)})
        option->setEnabled(checked);
    currentTemplate.showLegend = checked;
    // Comes before the drawing calls below, so the systems are loaded by the time the legend is
    // drawn.
    if (checked)
        ensureAnalyseSystemsLoaded();
    // Markers need a picture, at least one region and exactly one mapped value per region; the
    // scene itself is refreshed in any case.
    if (!currentTemplate.imageData.isEmpty() && regionCount() > 0 && mappedValues.size() == regionCount())
        refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    if (viewMode == 1 && ui->graphicsView_analyse)
        ui->graphicsView_analyse->viewport()->update();
    if (viewMode == 1 && analyseScene)
        analyseScene->invalidate(analyseScene->sceneRect(), QGraphicsScene::AllLayers);
}

void BildanalyseModul::onShowLabelsToggled(bool checked)
{
    if (!ui)
        return;
    resetPresetSelection();
    for (QWidget *option :
         {static_cast<QWidget *>(ui->label_beschriftungHintergrund), static_cast<QWidget *>(ui->radioButton_backgroundOriginal),
          static_cast<QWidget *>(ui->radioButton_backgroundColorize),
          static_cast<QWidget *>(ui->radioButton_backgroundTransparent),
          static_cast<QWidget *>(ui->checkBox_analyseColorizeLines), static_cast<QWidget *>(ui->label_checkColorizeLines),
          static_cast<QWidget *>(ui->checkBox_analyseColorizeLabel), static_cast<QWidget *>(ui->label_checkColorizeLabel)}) {
        if (option)
            option->setEnabled(checked);
    }
    // The choice is stored in the template in each view; only the redraw depends on the analysis
    // view being open.
    currentTemplate.showLabels = checked;
    if (viewMode == 1 && analyseScene)
        refreshAnalyseScene();
}

void BildanalyseModul::onShowValuesToggled(bool checked)
{
    if (!ui)
        return;
    resetPresetSelection();
    for (QWidget *option :
         {static_cast<QWidget *>(ui->widget_analyseBereich), static_cast<QWidget *>(ui->label_analyseWerteAnzeigeTitle),
          static_cast<QWidget *>(ui->comboBox_analyseValueDisplay),
          static_cast<QWidget *>(ui->checkBox_analyseValueDisplayInteger),
          static_cast<QWidget *>(ui->label_analyseWerteVisualisierungTitle),
          static_cast<QWidget *>(ui->comboBox_analyseValueVisualization)}) {
        if (option)
            option->setEnabled(checked);
    }
    // Both slots read their combo box index anew, which restores the modes that were in force
    // before values were switched off. They check the same checkbox themselves, so it must already
    // be ticked when they are called.
    if (checked && ui->comboBox_analyseValueDisplay && ui->comboBox_analyseValueVisualization) {
        onAnalyseValueDisplayChanged(ui->comboBox_analyseValueDisplay->currentIndex());
        onAnalyseValueVisualizationChanged(ui->comboBox_analyseValueVisualization->currentIndex());
    } else if (!checked) {
        // Set directly instead of through the two slots. The combo boxes keep their entries for
        // the next time values are switched on.
        valueDisplayMode = 0;
        valueVisualizationMode = 0;
    }
    if (viewMode == 1 && analyseScene) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
    }
}

void BildanalyseModul::onDisplayModeToggled()
{
    if (viewMode != 1 || !ui || applyingDisplaySettings)
        return;
    // The mode is worked out from the radio buttons and not from the sender. If both buttons of a
    // switch report it, the second call finds the mode unchanged and returns.
    int mode = 1;
    if (ui->radioButton_displayModeColor->isChecked())
        mode = 0;
    else if (ui->radioButton_displayModeDatabase->isChecked())
        mode = 2;
    const int previous = displayMode;
    if (mode == previous)
        return;
    // Asked before anything is stored, so a refusal only has to set the radio buttons back to the
    // old mode. Without raw values there is nothing to lose and no question.
    if (mode == 2 && !rawValues.isEmpty() && !confirmSwitchToDatabaseMode()) {
        resyncDisplayModeRadios();
        return;
    }
    resetPresetSelection();
    displayMode = mode;
    // The position in this array is the mode number, 0 to 2, so the order must not change. The
    // template keeps the name, not the number.
    static const QString names[] = {QStringLiteral("color"), QStringLiteral("symbol"), QStringLiteral("database")};
    currentTemplate.displayMode = names[mode];
    const int regions = regionCount();
    if (mode == 2) {
        resetRegionSymbolSizes();
        updateDisplayModeControls();
        // Results are drawn anew only if there is a pool, no results exist yet and the mapped
        // values match the regions. Otherwise the current state is redrawn and the list brought up
        // to date.
        if (!dbLayerPool.isEmpty() && dbLayerResults.isEmpty() && regions > 0 && mappedValues.size() == regions) {
            // The layer settings are read from the controls first, because the drawing that
            // follows works with them.
            syncDbLayerSettingsFromUi();
            drawDbLayerResults();
        } else {
            refreshAnalyseValueMarkers();
            refreshAnalyseScene();
            syncDbLayerResultsList();
        }
    } else {
        // Leaving database mode puts the default symbol size back to 25; a change between colour
        // and symbols leaves it alone.
        if (previous == 2) {
            defaultSymbolSize = 25.0;
            updateAnalyseInspector();
        }
        updateDisplayModeControls();
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
        syncDbLayerResultsList();
    }
    applyBerechnungSectionVisibility();
    // Comes last, so the user sees the redrawn picture when asked. applyingDisplaySettings needs
    // no test here, as the function has already returned in that case.
    if (!rawValues.isEmpty() && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
}

// Options of the value pipeline: stored for the next drawing.
void BildanalyseModul::onVgAktivToggled(bool checked)
{
    if (!ui)
        return;
    resetPresetSelection();
    vgEnabled = checked;
    ui->widget_visuelleGruppierungSettings->setEnabled(checked);
    // Always recomputes, because switching off changes the values just as switching on does. The
    // settings below pass vgEnabled instead: while the option is off they are only stored.
    recomputeAndRedrawWhen(true);
}

void BildanalyseModul::onVgMethodeChanged(int index)
{
    if (!ui)
        return;
    resetPresetSelection();
    vgMethod = index;
    // Method 1 shows the cluster settings and method 0 the soft settings, so never both at once.
    ui->widget_vgClusterSettings->setVisible(index == 1);
    ui->widget_vgSoftSettings->setVisible(index == 0);
    recomputeAndRedrawWhen(vgEnabled);
}

void BildanalyseModul::onVgStaerkeChanged(int value)
{
    if (!ui)
        return;
    resetPresetSelection();
    vgStrength = value;
    ui->label_vgStaerkeValue->setText(QStringLiteral("%1%").arg(value));
    recomputeAndRedrawWhen(vgEnabled);
}

void BildanalyseModul::onVgEmpfindlichkeitChanged(int index)
{
    if (!ui)
        return;
    resetPresetSelection();
    // Levels count from 1 while the combo box counts from 0: the first entry is stored as level 1.
    vgSigmaLevel = index + 1;
    recomputeAndRedrawWhen(vgEnabled);
}

void BildanalyseModul::onVgKChanged(int value)
{
    if (!ui)
        return;
    resetPresetSelection();
    vgK = value;
    recomputeAndRedrawWhen(vgEnabled);
}

void BildanalyseModul::onMgAktivToggled(bool checked)
{
    if (!ui)
        return;
    resetPresetSelection();
    mgEnabled = checked;
    ui->widget_mgSettings->setEnabled(checked);
    // Recomputes on switching off as well, so that the effect disappears from the values; the
    // strength below matters only while the option is on.
    recomputeAndRedrawWhen(true);
}

void BildanalyseModul::onMgStaerkeChanged(int value)
{
    if (!ui)
        return;
    resetPresetSelection();
    mgStrength = value;
    // Only %1 is a placeholder; the second percent sign stays in the text, so 40 reads "40%".
    ui->label_mgStaerkeValue->setText(QStringLiteral("%1%").arg(value));
    recomputeAndRedrawWhen(mgEnabled);
}

void BildanalyseModul::onDtMethodeChanged(int index)
{
    if (!ui)
        return;
    resetPresetSelection();
    // Keeps the index within the six known transforms; -1 from an empty selection becomes 0.
    dtTransform = std::clamp(index, 0, 5);
    // Reads dtTransform to choose the visible rows, so it has to follow the assignment.
    updateDtControls();
    recomputeAndRedrawWhen(true);
    // Another transform changes how the values are read, so it raises the question; the parameter
    // and count slots below recompute without asking.
    if (!rawValues.isEmpty() && !applyingDisplaySettings && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
}

void BildanalyseModul::onDtParamChanged(int value)
{
    if (!ui)
        return;
    resetPresetSelection();
    dtParam = value;
    // The label is written from dtParam, so the new value must be stored before this call.
    updateDtParamLabel();
    recomputeAndRedrawWhen(true);
}

void BildanalyseModul::onDtTopNChanged(int value)
{
    if (!ui)
        return;
    resetPresetSelection();
    // The count stays between 1 and 20; a 0 becomes 1.
    dtTopN = std::clamp(value, 1, 20);
    recomputeAndRedrawWhen(true);
}


// Only the controls of the current display mode show; the legend has no place in database mode.
void BildanalyseModul::updateDisplayModeControls()
{
    if (!ui)
        return;
    ui->widget_colorSystemSection->setVisible(displayMode == 0);
    ui->widget_symbolSystemSection->setVisible(displayMode == 1);
    ui->checkBox_legendColorFromSystem->setVisible(displayMode == 0);
    ui->widget_databaseSection->setVisible(displayMode == 2);
    ui->groupBox_legende->setVisible(displayMode != 2);
    // Acts in database mode only and returns at once in the others.
    applyHarmonizeDatabaseRegionsOnlyDefault();
    if (viewMode == 1)
        updateAnalyseInspector();
}

// Ticks the checkbox each time the controls are updated in database mode, so a tick removed by the
// user lasts only until the next such update. Signals are blocked so that this does not pass for a
// click.
void BildanalyseModul::applyHarmonizeDatabaseRegionsOnlyDefault()
{
    if (!ui || displayMode != 2 || !ui->checkBox_harmonizeDatabaseRegionsOnly)
        return;
    const bool wasBlocked = ui->checkBox_harmonizeDatabaseRegionsOnly->blockSignals(true);
    ui->checkBox_harmonizeDatabaseRegionsOnly->setChecked(true);
    ui->checkBox_harmonizeDatabaseRegionsOnly->blockSignals(wasBlocked);
}

// Common end of the option slots. The mapped values are derived again from the raw ones before the
// redraw, which would otherwise show values from the old options. Without raw values the option
// just stays stored for the next analysis.
void BildanalyseModul::recomputeAndRedrawWhen(bool condition)
{
    if (!condition || rawValues.isEmpty())
        return;
    recomputeMappedValues();
    performAnalysisRedraw();
}

// Redraws from the values at hand without recomputing them. It returns quietly outside the
// analysis view or when the raw values do not match the regions, so slots may call it without
// checking first.
void BildanalyseModul::performAnalysisRedraw()
{
    const int regions = regionCount();
    if (viewMode != 1 || regions == 0 || rawValues.size() != regions)
        return;
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    // The visualizations also need one mapped value per region, which the check on the raw values
    // above does not guarantee.
    if (valueVisualizationMode != 0 && analyseScene && mappedValues.size() == regions)
        drawValueVisualizations(false);
    updateAnalyseSelectionOverlay();
}

// The parameter row for gamma, softmax and z-score, the count row for top-N and rank classes.
void BildanalyseModul::updateDtControls()
{
    if (!ui)
        return;
    // The two rows exclude each other, and transform 0 shows neither.
    const bool paramRow = dtTransform == 1 || dtTransform == 2 || dtTransform == 4;
    const bool countRow = dtTransform == 3 || dtTransform == 5;
    ui->widget_dtParamRow->setVisible(paramRow);
    ui->widget_dtTopNRow->setVisible(countRow);
    // One count field serves two transforms, so its title has to change with the meaning: number
    // of symbols for 5, extreme values for 3.
    if (countRow)
        ui->label_dtTopNTitle->setText(dtTransform == 5 ? tr("Anz. Zeichen:") : tr("Extremwerte:"));
    if (paramRow)
        ui->label_dtParamTitle->setText(dtTransform == 1   ? tr("Stärke (γ):")
                                        : dtTransform == 2 ? tr("Konzentration:")
                                                           : tr("Schwellwert (σ):"));
}

void BildanalyseModul::updateDtParamLabel()
{
    if (!ui)
        return;
    // The parameter is a whole number, which gamma and z-score read as tenths: 15 shows as "1.5"
    // for transform 1 and "1.5σ" for transform 4. The other transforms show it unchanged as "15".
    const int v = dtParam;
    QString text = QString::number(v);
    if (dtTransform == 1)
        text = QString::number(v / 10.0, 'f', 1);
    else if (dtTransform == 4)
        text = QString::number(v / 10.0, 'f', 1) + QStringLiteral("σ");
    ui->label_dtParamValue->setText(text);
}
