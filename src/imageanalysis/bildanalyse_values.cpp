// The values of an analysis: their arrival from the main window with the completion notice and
// the picture for the client's folder, the display snapshot taken then, the chain from raw to
// mapped values, the value entered by hand, and the redraw after regions were hidden or shown.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/core/ValuePipeline.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDebug>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace {

// Milliseconds from showing the notice to its deletion; another analysis finished within that time
// replaces it sooner.
constexpr int kCompletionNoticeMs = 3000;

} // namespace

// Takes one raw value per region, in the order of the template's regions. The three checks come
// before any change, so a refused list leaves the previous values and overrides as they were.
// After them the order counts: settings, then snapshot, then raw and mapped values, and only then
// the drawing, which reads all of these.
void BildanalyseModul::setAnalysisValuesFromCamera(QList<int> values)
{
    if (!ui) {
        qWarning() << "setAnalysisValuesFromCamera: ui fehlt, Analysewerte verworfen";
        return;
    }
    if (viewMode != 1) {
        qWarning() << "setAnalysisValuesFromCamera: falsche Ansicht (modus=" << viewMode << "), Analysewerte verworfen";
        Prompt::warning(this, tr("Bildanalyse"),
                        tr("Die Kamera-Auswertung konnte nicht angezeigt werden,\nweil die Ansicht „Auswerten“ "
                           "nicht aktiv ist.\n\nBitte oben auf „Auswerten“ umschalten und die Aufnahme wiederholen."));
        return;
    }
    const int regions = regionCount();
    // Values find their region by index alone. With 12 values for 13 regions nothing tells which
    // region went without, so the whole list is dropped.
    if (values.size() != regions) {
        qWarning() << "setAnalysisValuesFromCamera: Wertanzahl" << values.size() << "passt nicht zu Regionen" << regions;
        return;
    }
    qDebug() << "setAnalysisValuesFromCamera: starte Auswertung für" << regions << "Regionen";

    // A new analysis: what belonged to the previous values goes; hidden regions stay hidden.
    labelOverrides.clear();
    labelFontSizeOverrides.clear();
    valueFontSizeOverrides.clear();
    // This empties the set of hidden results only; hiddenRegions is a separate set and is not
    // touched here.
    hiddenResultRegions.clear();
    manualValueRegions.clear();

    applyDefaultAnalysePreset();
    applyDefaultSymbolSizeToRegions();
    if (currentTemplate.projectId.isEmpty())
        currentTemplate.projectId = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // Taken after the default preset has been applied, so that it records the settings this
    // analysis is shown with.
    takeDisplaySnapshot();
    orientationChangeAcknowledged = false;

    // The raw list is kept beside the mapped one because each later change of an option maps from
    // it again.
    rawValues = values;
    recomputeMappedValues();

    valueCorrection = 0;
    if (QSlider *slider = ui->slider_analyseValueCorrection) {
        // The slider's signal is held back, which is why valueCorrection is set directly above.
        // Putting back the earlier state, not a plain false, keeps a block that was already in
        // force.
        const bool wasBlocked = slider->blockSignals(true);
        slider->setValue(0);
        slider->blockSignals(wasBlocked);
    }
    updateAnalyseValueCorrectionLabel();

    syncDbLayerSettingsFromUi();
    if (!dbLayerPool.isEmpty())
        drawDbLayerResults();

    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    // Runs after the scene refresh, as in refreshAnalyseAfterVisibilityChange. Mode 0 draws no
    // visualizations.
    if (valueVisualizationMode != 0)
        drawValueVisualizations(false);
    updateAnalyseSelectionOverlay();
    syncAnalyseRegionTexts();
    if (ui->graphicsView_analyse)
        ui->graphicsView_analyse->viewport()->update();
    if (analyseScene)
        analyseScene->invalidate(analyseScene->sceneRect(), QGraphicsScene::AllLayers);

    updateActionAvailability();
    updateAnalyseInspector();
    qDebug() << "setAnalysisValuesFromCamera: Auswertung abgeschlossen," << regions << "Werte";
    updateAnalyseValueCorrectionLabel();
    showAnalysisCompleteToast(regions);

    if (GlimoraSettingsDialog::autoSaveAnalysisScreenshotToClientFolder()) {
        QString error;
        // The picture is saved last, once values and markers are drawn. A returned text means
        // success; an empty one with an error text warns the user, and an empty one without it
        // passes silently.
        if (!saveScreenshotToClientFolder(QStringLiteral("QiVO_Glimora"), &error).isEmpty())
            emit clientTimelineFilesChanged();
        else if (!error.isEmpty())
            Prompt::warning(this, tr("Analysebild"),
                            tr("Das Analysebild konnte nicht im Klientenordner gespeichert werden.")
                                + QStringLiteral("\n\n") + error);
    }
}

// Copies the display settings from the widgets for restoreDisplaySnapshot. A missing widget gives
// a stand-by value: an empty name, the range 0 to 100, or -1 for the transform, which the restore
// then skips.
void BildanalyseModul::takeDisplaySnapshot()
{
    snapshotPresetName = ui && ui->comboBox_analysePreset ? ui->comboBox_analysePreset->currentText() : QString();
    snapshotColorSystemName =
        ui && ui->comboBox_analyseColorSystem ? ui->comboBox_analyseColorSystem->currentText() : QString();
    snapshotSymbolSystemName =
        ui && ui->comboBox_analyseSymbolSystem ? ui->comboBox_analyseSymbolSystem->currentText() : QString();
    snapshotDtTransform = ui && ui->comboBox_dtMethode ? ui->comboBox_dtMethode->currentIndex() : -1;
    snapshotDisplayRangeVon =
        ui && ui->doubleSpinBox_analyseDisplayRangeVon ? ui->doubleSpinBox_analyseDisplayRangeVon->value() : 0.0;
    snapshotDisplayRangeBis =
        ui && ui->doubleSpinBox_analyseDisplayRangeBis ? ui->doubleSpinBox_analyseDisplayRangeBis->value() : 100.0;
    snapshotDisplayMode = displayMode;
    snapshotValid = true;
}

void BildanalyseModul::restoreDisplaySnapshot()
{
    if (!snapshotValid || !ui)
        return;
    // The flag stays set until the mode controls are updated as well, and is cleared before the
    // markers and the scene are refreshed at the end.
    applyingDisplaySettings = true;
    // These widgets emit their signals: their slots run under the guard.
    if (ui->comboBox_analysePreset)
        ui->comboBox_analysePreset->setCurrentText(snapshotPresetName);
    // If the box is not editable, a name that its list no longer holds leaves the present choice
    // standing.
    if (ui->comboBox_analyseColorSystem)
        ui->comboBox_analyseColorSystem->setCurrentText(snapshotColorSystemName);
    if (ui->comboBox_analyseSymbolSystem)
        ui->comboBox_analyseSymbolSystem->setCurrentText(snapshotSymbolSystemName);
    if (ui->comboBox_dtMethode && snapshotDtTransform >= 0)
        ui->comboBox_dtMethode->setCurrentIndex(snapshotDtTransform);
    if (ui->doubleSpinBox_analyseDisplayRangeVon)
        ui->doubleSpinBox_analyseDisplayRangeVon->setValue(snapshotDisplayRangeVon);
    if (ui->doubleSpinBox_analyseDisplayRangeBis)
        ui->doubleSpinBox_analyseDisplayRangeBis->setValue(snapshotDisplayRangeBis);

    // The order is the numbering of displayMode: 0 color, 1 symbol, 2 database. The names below
    // follow the same order, so one index serves both arrays.
    QRadioButton *radios[] = {ui->radioButton_displayModeColor, ui->radioButton_displayModeSymbol,
                              ui->radioButton_displayModeDatabase};
    if (radios[0] && radios[1] && radios[2]) {
        bool wasBlocked[3];
        // All three are blocked, since checking one button can uncheck another and that one would
        // signal too. Their slots therefore do not run, and the mode and the template's text are
        // set by hand.
        for (int i = 0; i < 3; ++i)
            wasBlocked[i] = radios[i]->blockSignals(true);
        if (snapshotDisplayMode >= 0 && snapshotDisplayMode <= 2) {
            static const char *const names[] = {"color", "symbol", "database"};
            displayMode = snapshotDisplayMode;
            radios[snapshotDisplayMode]->setChecked(true);
            currentTemplate.displayMode = QString::fromLatin1(names[snapshotDisplayMode]);
        }
        for (int i = 0; i < 3; ++i)
            radios[i]->blockSignals(wasBlocked[i]);
    }
    updateDisplayModeControls();
    applyingDisplaySettings = false;
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
}

void BildanalyseModul::showAnalysisCompleteToast(int count)
{
    if (analysisCompleteToast) {
        analysisCompleteToast->deleteLater();
        analysisCompleteToast.clear();
    }
    auto *toast = new QFrame(this);
    // The style sheet selects by this name, which keeps the border and background off the label
    // inside.
    toast->setObjectName(QStringLiteral("analysisCompleteToast"));
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setStyleSheet(QStringLiteral("QFrame#analysisCompleteToast {    background-color: #ffffff;    border: "
                                        "1.5px solid #d1d9e0;    border-radius: 8px;}"));
    auto *layout = new QHBoxLayout(toast);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(0);
    auto *label = new QLabel(tr("Analyse abgeschlossen. %1 Werte berechnet.").arg(count), toast);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none; color: #24292f; font-size: 13px;"));
    label->setWordWrap(true);
    layout->addWidget(label);
    analysisCompleteToast = toast;
    updateToastPosition();
    toast->show();
    toast->raise();
    // The toast is the timer's context object: if it is destroyed earlier, the timer no longer
    // fires on it.
    QTimer::singleShot(kCompletionNoticeMs, toast, &QObject::deleteLater);
}

void BildanalyseModul::drawValueVisualizations(bool skipHidden)
{
    const int regions = regionCount();
    // Both lists are read with the same index below, so a differing length draws nothing.
    if (mappedValues.size() != regions)
        return;
    for (int i = 0; i < regions; ++i) {
        const RegionData &region = currentTemplate.regions.at(i);
        if (!region.hasShape() || !hasAnalysisValue(mappedValues.at(i)))
            continue;
        if (skipHidden && isRegionHidden(i))
            continue;
        drawValueVisualization(i, mappedValues.at(i), regionAnchor(region.geometry), markerRadius(i));
    }
}

// --- The value pipeline --------------------------------------------------------------------

void BildanalyseModul::recomputeMappedValues()
{
    // Without raw values the mapped ones stay as they are; they are not cleared.
    if (rawValues.isEmpty())
        return;
    ValuePipelineOptions options;
    options.mgEnabled = mgEnabled;
    options.mgStrength = mgStrength;
    options.vgEnabled = vgEnabled;
    options.vgMethod = vgMethod;
    options.vgStrength = vgStrength;
    options.vgSigmaLevel = vgSigmaLevel;
    options.vgK = vgK;
    options.dtTransform = dtTransform;
    options.dtParam = dtParam;
    options.dtTopN = dtTopN;
    // The group ids are appended in region order, so entry i belongs to raw value i.
    ValuePipelineInput input;
    input.regionCount = regionCount();
    input.templateHasGroups = !currentTemplate.groups.isEmpty();
    for (const RegionData &region : std::as_const(currentTemplate.regions))
        input.regionGroupIds.append(region.groupId);
    // The grouping samples the template picture; without a picture the stage passes values on.
    if (vgEnabled) {
        const QString baseFolder = projectFilePath.isEmpty() ? QString() : QFileInfo(projectFilePath).absolutePath();
        input.regionStats = templatePictureStats.regionStats(currentTemplate, baseFolder);
    }
    // The mapped list is rebuilt from the raw values each time, so repeated runs do not pile up.
    // Values entered by hand are in rawValues too and pass through the chain here like measured
    // ones.
    mappedValues = runValuePipeline(rawValues, options, input);
}

QList<int> BildanalyseModul::applyManualGroups(const QList<int> &values) const
{
    QList<int> groupIds;
    for (const RegionData &region : currentTemplate.regions)
        groupIds.append(region.groupId);
    // The leading :: reaches the free function; the bare name would find this member first. The
    // wrappers below do the same.
    return ::applyManualGroups(values, groupIds, !currentTemplate.groups.isEmpty(), mgStrength);
}

QList<int> BildanalyseModul::applyDistributionTransform(const QList<int> &values) const
{
    return ::applyDistributionTransform(values, dtTransform, dtParam, dtTopN);
}

QList<int> BildanalyseModul::assignDtClasses(const QList<int> &values) const
{
    return ::assignDtClasses(values, dtTopN);
}

double BildanalyseModul::mapRawValueToPercent(int value) const
{
    // The correction comes in only when a value is read as percent; the pipeline is not given it,
    // so mappedValues does not contain it.
    return ::mapRawValueToPercent(value, valueCorrection);
}

void BildanalyseModul::applyManualValue(int regionIndex, double percent)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    ensureValueListsSized();
    if (rawValues.size() != regionCount() || mappedValues.size() != regionCount())
        return;
    const int permille = valueToPermille(percent);
    rawValues[regionIndex] = permille;
    // Written to both lists: the mapped entry shows the input unchanged at once, the raw entry
    // keeps it for the next recompute.
    mappedValues[regionIndex] = permille;
    // Must precede updateActionAvailability, which allows the harmonization as soon as one region
    // has a manual value.
    manualValueRegions.insert(regionIndex);
    hiddenResultRegions.remove(regionIndex);
    updateActionAvailability();
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    syncAnalyseRegionTexts();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
}

void BildanalyseModul::refreshAnalyseAfterVisibilityChange()
{
    if (!ui)
        return;
    if (viewMode == 1 && analyseScene) {
        refreshAnalyseValueMarkers();
        refreshAnalyseScene();
        // The test for more than zero regions is needed because an empty list would match a count
        // of zero.
        if (valueVisualizationMode != 0 && regionCount() > 0 && mappedValues.size() == regionCount())
            drawValueVisualizations(true);
        updateAnalyseSelectionOverlay();
    }
    syncAnalyseRegionTexts();
}

// --- What the harmonization and the hit tests read -----------------------------------------

bool BildanalyseModul::hasCompleteAnalysisValues() const
{
    return ::hasCompleteAnalysisValues(currentTemplate.imageData, regionCount(), int(mappedValues.size()));
}

double BildanalyseModul::activeSystemReferenceValue() const
{
    // Index 0 counts as no choice, just like -1 for an empty box: both give an empty path. From
    // index 1 on, the entry's data is the path.
    const auto chosenPath = [](const QComboBox *box) {
        return box && box->currentIndex() >= 1 ? box->currentData().toString() : QString();
    };
    const QString colorPath = ui ? chosenPath(ui->comboBox_analyseColorSystem) : QString();
    const QString symbolPath = ui ? chosenPath(ui->comboBox_analyseSymbolSystem) : QString();
    return ::activeSystemReferenceValue(displayMode, colorPath, symbolPath,
                                        [this](const QString &path) { return systemReferenceValue(path); });
}

// --- Symbol sizes ----------------------------------------------------------------------------

void BildanalyseModul::applyDefaultSymbolSizeToRegions()
{
    // Keeps the size within 1 to 200: a default of 250 becomes 200, and 0 becomes 1.
    const double size = std::clamp(defaultSymbolSize, 1.0, 200.0);
    bool changed = false;
    for (RegionData &region : currentTemplate.regions) {
        // Differences up to 0.05 count as equal: at a size of 50, a region with 50.04 stays, one
        // with 50.1 is set. The project is thus marked as modified only for a real change.
        if (std::abs(region.symbolSize - size) > 0.05) {
            region.symbolSize = size;
            changed = true;
        }
    }
    if (changed)
        markProjectModified();
}
