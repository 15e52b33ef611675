// The analysis inspector beside the analysis view: the sizes of the targeted regions (or the
// default size for new points), their reset, fitting the picture into the view, the colouring
// of label lines and texts, and the status of the harmonisation record in progress.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"

#include "imageanalysis/HarmonizeTableDialog.h"
#include "imageanalysis/core/HarmonizeRecordStore.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// Two symbol sizes this close count as the same, so rounding in the size box is not taken for a
// change: 25.04 against 25.0 is equal, 25.1 is not.
constexpr double kPanelSizeTolerance = 0.05;

// Keeps a size within 1 to 200 before it is stored in a region or as the default: 0.3 becomes 1,
// 500 becomes 200.
double boundedSymbolSize(double size)
{
    return std::clamp(size, 1.0, 200.0);
}

// Greys a field and its caption together. Either may be null and is then skipped, so callers need
// not check the label themselves.
void enableWithCaption(QWidget *control, QLabel *caption, bool enabled)
{
    if (control)
        control->setEnabled(enabled);
    if (caption)
        caption->setEnabled(enabled);
}

} // namespace

// Fills the panel from the targeted regions, or from the default symbol size when there are none.
// It only reads sizes and never writes them back to a region, so it can be called after any change
// to bring fields, captions and the reset button up to date.
void BildanalyseModul::updateAnalyseInspector()
{
    if (viewMode != 1 || !ui || !ui->label_analyseInspectorHint || !ui->spinBox_analyseInspectorFontSize
        || !ui->doubleSpinBox_analyseInspectorSymbolSize)
        return;
    // While this flag is set, onAnalyseInspectorValueChanged ignores the boxes, so filling them is
    // not mistaken for input. The earlier value is put back at the end instead of false, so that a
    // call made while the flag was already set does not lift the guard too early.
    const bool wasSyncing = std::exchange(inspectorSyncing, true);
    const QSet<int> targets = regionsForInspector();
    const bool database = displayMode == 2;
    // Shown in the value size box when no region is targeted or the targeted ones differ.
    const int defaultValueFontSize = database ? 20 : 25;

    QSpinBox *labelSize = ui->spinBox_analyseInspectorFontSize;
    QSpinBox *valueSize = ui->spinBox_analyseInspectorValueFontSize;
    QDoubleSpinBox *symbolSize = ui->doubleSpinBox_analyseInspectorSymbolSize;

    if (ui->label_analyseInspectorFontSize)
        ui->label_analyseInspectorFontSize->setText(tr("Größe Beschriftung:"));
    if (ui->label_analyseInspectorValueFontSize)
        ui->label_analyseInspectorValueFontSize->setText(database ? tr("Größe Resultat:") : tr("Größe Zahlenwert:"));
    if (ui->label_analyseInspectorSymbolSize) {
        // The "Standard-" captions tell the user that, without a target, the box edits the default
        // size and not a single region.
        const bool some = !targets.isEmpty();
        QString caption;
        if (database)
            caption = some ? tr("Bildgröße:") : tr("Standard-Bildgröße:");
        else if (displayMode == 1)
            caption = some ? tr("Symbolgröße:") : tr("Standard-Symbolgröße:");
        else
            caption = some ? tr("Punkt-Größe:") : tr("Standard-Punkt-Größe:");
        ui->label_analyseInspectorSymbolSize->setText(caption);
    }

    if (!targets.isEmpty()) {
        // A QSet has no dependable order, so the lowest index serves as the reference. The hint
        // then names the same region each time; index 0 reads as "Region 1".
        const int first = *std::min_element(targets.cbegin(), targets.cend());
        const int firstLabel = effectiveLabelFontSize(first);
        const int firstValue = effectiveRegionValueFontSize(first);
        const double firstSymbol = effectiveRegionSymbolSize(first);
        bool sameLabel = true;
        bool sameValue = true;
        bool sameSymbol = true;
        bool anyOffDefault = false;
        for (int index : targets) {
            sameLabel = sameLabel && effectiveLabelFontSize(index) == firstLabel;
            sameValue = sameValue && effectiveRegionValueFontSize(index) == firstValue;
            // Wider than the panel's usual tolerance: 20.0 and 20.08 still show as one common
            // size.
            sameSymbol = sameSymbol && std::abs(effectiveRegionSymbolSize(index) - firstSymbol) <= 0.1;
            // Decides whether the reset button is enabled: one targeted region away from the
            // default is enough.
            anyOffDefault = anyOffDefault
                            || std::abs(effectiveRegionSymbolSize(index) - defaultSymbolSize) > kPanelSizeTolerance;
        }
        // For differing sizes 20 is only a display value; the regions keep their own until the
        // user changes the box.
        labelSize->setValue(sameLabel ? firstLabel : 20);
        enableWithCaption(labelSize, ui->label_analyseInspectorFontSize, true);
        if (valueSize) {
            valueSize->setValue(sameValue ? firstValue : defaultValueFontSize);
            enableWithCaption(valueSize, ui->label_analyseInspectorValueFontSize, true);
        }
        {
            const bool wasBlocked = symbolSize->blockSignals(true);
            if (sameSymbol) {
                // Qt shows the special text in place of the number at the box's minimum. It must
                // be cleared here, or a real size equal to the minimum would appear as a dash.
                symbolSize->setSpecialValueText(QString());
                symbolSize->setValue(firstSymbol);
            } else {
                // Differing sizes show as a dash: the special text is set and the value moved to
                // the minimum, where Qt displays it.
                symbolSize->setSpecialValueText(tr("—"));
                symbolSize->setValue(symbolSize->minimum());
            }
            symbolSize->blockSignals(wasBlocked);
        }
        enableWithCaption(symbolSize, ui->label_analyseInspectorSymbolSize, true);
        if (ui->pushButton_analyseSymbolSizeReset)
            ui->pushButton_analyseSymbolSizeReset->setEnabled(anyOffDefault);
        ui->label_analyseInspectorHint->setText(targets.size() == 1
                                                    ? tr("Region %1 bearbeiten").arg(first + 1)
                                                    : tr("%1 Regionen bearbeiten").arg(targets.size()));
    } else {
        ui->label_analyseInspectorHint->setText(
            tr("Keine Region ausgewählt — Standardgröße für neue Punkte, oder Region im Bild/Liste wählen."));
        labelSize->setValue(20);
        enableWithCaption(labelSize, ui->label_analyseInspectorFontSize, false);
        if (valueSize) {
            valueSize->setValue(defaultValueFontSize);
            enableWithCaption(valueSize, ui->label_analyseInspectorValueFontSize, false);
        }
        {
            const bool wasBlocked = symbolSize->blockSignals(true);
            symbolSize->setSpecialValueText(QString());
            symbolSize->setValue(defaultSymbolSize);
            symbolSize->blockSignals(wasBlocked);
        }
        // Stays enabled without a target, unlike the two font size boxes, because its value then
        // goes to setDefaultSymbolSize.
        enableWithCaption(symbolSize, ui->label_analyseInspectorSymbolSize, true);
        if (ui->pushButton_analyseSymbolSizeReset)
            ui->pushButton_analyseSymbolSizeReset->setEnabled(false);
    }

    updateAnalyseHideShowActions();
    inspectorSyncing = wasSyncing;
}

// Serves three boxes and tells them apart by sender(). Symbol sizes are written into the regions,
// or into the default when none is targeted; font sizes go into the override tables and need a
// target. With a null sender() nothing is changed.
void BildanalyseModul::onAnalyseInspectorValueChanged()
{
    if (viewMode != 1 || inspectorSyncing || !ui || !ui->spinBox_analyseInspectorFontSize
        || !ui->doubleSpinBox_analyseInspectorSymbolSize)
        return;
    const QSet<int> targets = regionsForInspector();
    QObject *source = sender();
    if (source == ui->doubleSpinBox_analyseInspectorSymbolSize) {
        const double size = ui->doubleSpinBox_analyseInspectorSymbolSize->value();
        if (targets.isEmpty()) {
            setDefaultSymbolSize(size);
            return;
        }
        const double bounded = boundedSymbolSize(size);
        bool changed = false;
        for (int index : targets) {
            // Each target must be a valid index into the template's regions; operator[] does not
            // add missing ones.
            RegionData &region = currentTemplate.regions[index];
            if (std::abs(region.symbolSize - bounded) > kPanelSizeTolerance) {
                region.symbolSize = bounded;
                changed = true;
            }
        }
        if (changed)
            markProjectModified();
        resetPresetSelection();
        refreshAnalyseOverlay();
        // Read back after the change, so that the dash for mixed sizes disappears and the reset
        // button matches the new sizes.
        updateAnalyseInspector();
        return;
    }

    const bool labelBox = source == ui->spinBox_analyseInspectorFontSize;
    const bool valueBox = ui->spinBox_analyseInspectorValueFontSize && source == ui->spinBox_analyseInspectorValueFontSize;
    if ((!labelBox && !valueBox) || targets.isEmpty())
        return;
    // Box changes set off by the refresh below are ignored. The guard at the top has already
    // returned if the flag was set, so it can simply be cleared afterwards.
    inspectorSyncing = true;
    const int size = labelBox ? ui->spinBox_analyseInspectorFontSize->value()
                              : ui->spinBox_analyseInspectorValueFontSize->value();
    // A reference, so the inserts reach the member table itself. Font sizes are kept there by
    // region index, apart from the region's own data.
    QHash<int, int> &overrides = labelBox ? labelFontSizeOverrides : valueFontSizeOverrides;
    for (int index : targets)
        overrides.insert(index, size);
    resetPresetSelection();
    refreshAnalyseOverlay();
    inspectorSyncing = false;
}

// Changes the default and carries along the regions that follow it. Regions do not record whether
// they follow; this is judged by their size alone. The project is marked as modified only if a
// region really changed.
void BildanalyseModul::setDefaultSymbolSize(double size)
{
    if (viewMode != 1 || !ui)
        return;
    // Needed below to recognise the regions still at the old default, so it is taken before the
    // default is overwritten.
    const double previous = defaultSymbolSize;
    defaultSymbolSize = boundedSymbolSize(size);
    bool changed = false;
    for (RegionData &region : currentTemplate.regions) {
        // Regions at 25 or 14 follow whatever the old default was. Going from 30 to 40, regions at
        // 30, 25 and 14 become 40, while one at 35 keeps its size.
        const bool followsDefault = std::abs(region.symbolSize - previous) < kPanelSizeTolerance
                                    || std::abs(region.symbolSize - 25.0) < kPanelSizeTolerance
                                    || std::abs(region.symbolSize - 14.0) < kPanelSizeTolerance;
        if (followsDefault && std::abs(region.symbolSize - defaultSymbolSize) > kPanelSizeTolerance) {
            region.symbolSize = defaultSymbolSize;
            changed = true;
        }
    }
    if (changed)
        markProjectModified();
    resetPresetSelection();
    refreshAnalyseOverlay();
    updateAnalyseInspector();
}

// Writes the current default into the targeted regions. As they then match it, they also follow
// the next change made through setDefaultSymbolSize.
void BildanalyseModul::onAnalyseSymbolSizeResetToDefault()
{
    if (viewMode != 1 || !ui)
        return;
    const QSet<int> targets = regionsForInspector();
    bool changed = false;
    for (int index : targets) {
        RegionData &region = currentTemplate.regions[index];
        if (std::abs(region.symbolSize - defaultSymbolSize) > kPanelSizeTolerance) {
            region.symbolSize = defaultSymbolSize;
            changed = true;
        }
    }
    // With no target, or all of them already at the default, the preset selection and the
    // project's modified state stay untouched.
    if (!changed)
        return;
    markProjectModified();
    resetPresetSelection();
    refreshAnalyseOverlay();
    updateAnalyseInspector();
}

// The whole picture fills the view, with everything drawn on it (its title, its legend, the
// labels) and, while a harmonization runs, the display beside it; the slider shows the zoom,
// bounded to its range. The practitioner zooms in with the slider to read small labels.
void BildanalyseModul::onAnalyseFitInView()
{
    if (viewMode != 1 || !ui || !analyseScene || analyseScene->sceneRect().isEmpty())
        return;
    QGraphicsView *view = ui->graphicsView_analyse;
    view->fitInView(view->sceneRect(), Qt::KeepAspectRatio);
    analyseZoomFitted = true;
    // m11 is the horizontal scale, equal to the vertical one as the aspect ratio is kept. A scale
    // of 0.374 gives 37 %; 0.06 gives 6 and is shown as 10 %, though the view keeps its fitted
    // scale.
    const int percent = std::clamp(int(std::lround(view->transform().m11() * 100.0)), 10, 400);
    if (QSlider *zoom = ui->slider_analyseZoom) {
        // Without the block, the slider would announce the rounded percentage as a new zoom and
        // could replace the exact fit.
        const bool wasBlocked = zoom->blockSignals(true);
        zoom->setValue(percent);
        zoom->blockSignals(wasBlocked);
    }
    if (ui->label_analyseZoomPercent)
        ui->label_analyseZoomPercent->setText(QStringLiteral("%1 %").arg(percent));
}

void BildanalyseModul::onAnalyseColorizeLinesToggled(bool checked)
{
    resetPresetSelection();
    // Stored before the refresh, so that the scene is drawn with the new choice.
    colorizeLines = checked;
    refreshAnalyseScene();
}

void BildanalyseModul::onAnalyseColorizeLabelToggled(bool checked)
{
    resetPresetSelection();
    colorizeLabel = checked;
    refreshAnalyseScene();
}

// The end state of the harmonisation in progress goes into its record file and, while the
// table of harmonizations lives, into its row; a record that cannot be read is left alone.
void BildanalyseModul::updateActiveHarmonizeRecord(int status)
{
    if (activeHarmonizeRecordId.isEmpty())
        return;
    // Only the id is set, to find the file; loading then fills in the rest, including the status
    // compared below and the name used in the warning.
    HarmonizeTableEntry record;
    record.id = activeHarmonizeRecordId;
    if (!loadHarmonizeRecord(harmonizeRecordFilePath(record), &record, nullptr))
        return;
    QString error;
    // A record that already has this status counts as stored and is not written again, so error
    // stays empty unless a write was tried.
    const bool stored = record.status == status || setHarmonizeRecordStatus(&record, status, &error);
    // Done whether or not the write succeeded, and ahead of the warning.
    if (harmonizeTableDialog)
        harmonizeTableDialog->refreshEntry(activeHarmonizeRecordId);
    if (!stored) {
        QString label;
        harmonizeStatusLabel(status, &label, nullptr);
        // The arg() call with three texts replaces all places in one pass, so a "%3" inside the
        // record's name is left as it is.
        Prompt::warning(this, tr("Nicht gespeichert"),
                        tr("Der Status „%1“ der Harmonisierung „%2“ wurde nicht gespeichert.\n\n%3")
                            .arg(label, record.name, error));
    }
}

// The healing-course entries of the analysis view have nothing to do here.
void BildanalyseModul::onShowTemporalCurve() {}
void BildanalyseModul::onTemporalSetNewBaseline() {}
void BildanalyseModul::onTemporalEndSession() {}
void BildanalyseModul::onTemporalSetupSession() {}
void BildanalyseModul::onTemporalRecordAdjustedEntry() {}
void BildanalyseModul::onTemporalBannerYes() {}
void BildanalyseModul::onTemporalBannerNo() {}
// The main window shows the progress of an analysis; the module has none of its own.
void BildanalyseModul::onAnalysisProgressTick() {}
