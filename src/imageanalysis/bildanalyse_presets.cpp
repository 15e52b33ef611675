// Analysis presets in the analysis view: the preset list with its preview icons, applying a
// chosen preset to every display setting, the default preset once per template, capturing the
// current settings, and the manage menu (save, save as, rename, delete).
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/OutsideText.h"
#include "app/core/Random.h"
#include "imageanalysis/DbAnalysisBadge.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/PresetComboPopupWidthFilter.h"
#include "imageanalysis/SystemPreviewPixmaps.h"
#include "imageanalysis/core/AnalysePresetPool.h"
#include "imageanalysis/core/AnalysePresetStore.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the preset box, the preset files and the display settings of the analysis view in step. A
// preset travels as one AnalysePreset value: currentAnalysePreset gathers it from the widgets and
// members, and applyAnalysePreset writes it back to both in a fixed order with signals held down.
// Entry 0 of the box stands for the current settings and has no path; the other entries carry
// their file path as item data, which is how they are found again after a refill. lastPresetIndex
// and defaultPresetPending remember what was last chosen and whether the default is still to be
// applied.
const QString kPresetBipolarSuffix = QStringLiteral(" · BIPOLAR");
// The preview strip of a preset in the open list, and the shorter one on the closed box, which
// leaves the preset's name room beside it.
const QSize kPresetIconSize(140, 22);
const QSize kPresetClosedIconSize(64, 22);

// Blocks a widget's signals for the life of the guard; a missing widget is passed over.
class PresetSignalBlock
{
public:
    // blockSignals returns the state that was in force before, and that state is what the
    // destructor puts back. A guard inside another guard therefore does not unblock the widget
    // early: the inner one found it blocked and leaves it blocked.
    explicit PresetSignalBlock(QObject *object)
        : m_object(object)
        , m_wasBlocked(object ? object->blockSignals(true) : false)
    {
    }
    ~PresetSignalBlock()
    {
        if (m_object)
            m_object->blockSignals(m_wasBlocked);
    }
    // A copy would restore the signals when it is destroyed, while the original guard is still
    // meant to hold them.
    PresetSignalBlock(const PresetSignalBlock &) = delete;
    PresetSignalBlock &operator=(const PresetSignalBlock &) = delete;

private:
    QObject *m_object;
    bool m_wasBlocked;
};

// The setter runs only for an existing widget, so it may use its argument without a null check.
// Only signals sent by the widget itself are held back, and only during the call; members that
// depend on the value must be set by the caller.
template<typename Widget, typename Setter>
void setPresetWidgetQuietly(Widget *widget, Setter &&set)
{
    if (!widget)
        return;
    const PresetSignalBlock block(widget);
    set(widget);
}

// The second argument is the answer for a button that does not exist. It is false unless the
// caller says otherwise, as currentAnalysePreset does for checkBox_mgAktiv.
bool presetCheckState(const QAbstractButton *button, bool missing = false)
{
    return button ? button->isChecked() : missing;
}

// A system is bipolar when its harmonise target norm lies in the middle of the scale.
bool isBipolarSystem(const QString &path, const QList<SavedSystemInfo> &knownSystems)
{
    if (path.isEmpty())
        return false;
    double norm = 0.0;
    // The norm is taken from the already known systems where possible, so that filling the preset
    // list does not read a system file for each entry. Only a path not found there is loaded, and
    // a file that is gone counts as not bipolar.
    const auto known = std::find_if(knownSystems.cbegin(), knownSystems.cend(),
                                    [&path](const SavedSystemInfo &info) { return info.filePath == path; });
    if (known != knownSystems.cend()) {
        norm = known->harmonizeTargetNorm;
    } else {
        if (!QFileInfo::exists(path))
            return false;
        norm = loadSystemFile(path).harmonizeTargetNorm;
    }
    return isMidScaleValue(norm);
}

// Returns a null pixmap when a colour or symbol preset has no system file on disk. presetEntryIcon
// turns that into an empty icon, and the width calculation of the list then reserves no room for a
// picture.
QPixmap presetEntryPicture(const AnalysePresetListEntry &entry, const QSize &size)
{
    if (entry.displayMode == QStringLiteral("database")) {
        // The short badge has room for its kind only, not for the databases' names.
        const QStringList names = size.width() < kPresetIconSize.width() ? QStringList() : entry.databaseNames;
        // Pictures stored in the preset are preferred; the badge is drawn only when there are
        // none. At the closed size of 64 the width is below 140, so the badge gets an empty name
        // list.
        return entry.previewImages.isEmpty() ? makeDbAnalysisBadgePixmap(names, size)
                                             : makePreviewStrip(entry.previewImages, size);
    }
    const bool symbol = entry.displayMode == QStringLiteral("symbol");
    QString path = symbol ? entry.symbolSystemFilePath : entry.colorSystemFilePath;
    // The system of the preset's own mode comes first. If its path is empty or the file is
    // missing, the system of the other kind serves as the preview, so that the entry still has a
    // picture.
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = symbol ? entry.colorSystemFilePath : entry.symbolSystemFilePath;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QPixmap();
    SavedSystemInfo info;
    info.filePath = path;
    info.name = QFileInfo(path).completeBaseName();
    info.type = symbol ? QStringLiteral("symbol") : QStringLiteral("color");
    info.harmonizeTargetNorm = 100;
    return compactSystemPreviewPixmap(info, size);
}

// Puts both sizes into one icon, so that Qt can pick the 140 pixel strip or the 64 pixel one to
// suit the size asked for. Without the full-size picture the closed one is not tried at all.
QIcon presetEntryIcon(const AnalysePresetListEntry &entry)
{
    const QPixmap picture = presetEntryPicture(entry, kPresetIconSize);
    if (picture.isNull())
        return QIcon();
    QIcon icon(picture);
    const QPixmap closed = presetEntryPicture(entry, kPresetClosedIconSize);
    if (!closed.isNull())
        icon.addPixmap(closed);
    return icon;
}

// Undoes the suffix that refreshAnalysePresetList adds to the text of bipolar entries. "Wärme ·
// BIPOLAR" gives "Wärme" again. Without this the suffix would end up in the name written to the
// file on saving or offered on renaming.
QString presetNameOfEntry(const QString &text)
{
    return text.endsWith(kPresetBipolarSuffix) ? text.chopped(kPresetBipolarSuffix.size()) : text;
}

// Starts at 1 because entry 0 has no path and must not be returned as a match. The comparison is
// an exact string comparison, so a path spelled differently from the stored one is not found and
// gives -1.
int findPresetComboIndex(const QComboBox *box, const QString &path)
{
    for (int i = 1; i < box->count(); ++i) {
        if (box->itemData(i).toString() == path)
            return i;
    }
    return -1;
}

} // namespace

// Rebuilds the box from the files on disk while its signals are blocked, so that neither clearing
// nor refilling looks like a choice by the user. lastPresetIndex is not touched here.
void BildanalyseModul::refreshAnalysePresetList()
{
    if (!ui || !ui->comboBox_analysePreset)
        return;
    QComboBox *box = ui->comboBox_analysePreset;
    const PresetSignalBlock block(box);
    // The path is remembered rather than the index, since entries can move when presets are added,
    // renamed or deleted. It has to be read before clear() empties the box.
    const QString remembered = box->currentData().toString();

    QString error;
    // A failed installation is only logged. The list is still filled with whatever preset files
    // are present.
    if (!installBuiltinAnalysePresets(analysePresetFolder(), takeFirstAnalysePresetListFilling(), &error))
        qWarning() << "Voreinstellungen konnten nicht installiert werden:" << error;

    box->clear();
    box->setIconSize(kPresetClosedIconSize);
    // This entry has no item data and always comes first. The rest of the code relies on that: an
    // index of 0 or less means that no preset is chosen.
    box->addItem(QIcon(), tr("(Aktuelle Einstellungen)"));

    const QList<AnalysePresetListEntry> entries =
        uniqueAnalysePresetEntries(listAnalysePresets(), builtinAnalysePresetFileNames());
    for (const AnalysePresetListEntry &entry : entries) {
        bool bipolar = false;
        // A database preset is not measured against one system's scale, so it never gets the
        // bipolar mark.
        if (entry.displayMode != QStringLiteral("database")) {
            const QString systemPath = entry.displayMode == QStringLiteral("symbol") ? entry.symbolSystemFilePath
                                                                                     : entry.colorSystemFilePath;
            bipolar = !systemPath.isEmpty() && isBipolarSystem(systemPath, knownSystems);
        }
        // The suffix is part of the visible text only. The file path goes into the item data, and
        // that is what identifies the entry.
        box->addItem(presetEntryIcon(entry), bipolar ? entry.name + kPresetBipolarSuffix : entry.name, entry.filePath);
        if (bipolar)
            box->setItemData(box->count() - 1,
                             tr("Bipolares System. Es gibt 2 Extreme bei Werten von 0 und bei 100. Das Optimum "
                                "befindet sich in der Mitte bei 50. Gut verwendbar für z. B. heiß/kalt, "
                                "Über-/Unterenergie, …"),
                             Qt::ToolTipRole);
    }

    const int rememberedIndex = remembered.isEmpty() ? -1 : findPresetComboIndex(box, remembered);
    // A preset that is no longer in the list, for example after it was deleted or renamed, falls
    // back to the entry for the current settings.
    box->setCurrentIndex(rememberedIndex >= 0 ? rememberedIndex : 0);

    const QFontMetrics metrics(box->font());
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        const int text = metrics.horizontalAdvance(box->itemText(i));
        // The popup has to fit the long preview strip although the closed box shows the short one.
        // A text 100 pixels wide needs 100 + 140 + 40 = 280 with a picture and 100 + 28 = 128
        // without.
        widest = std::max(widest, box->itemIcon(i).isNull() ? text + 28 : text + kPresetIconSize.width() + 40);
    }
    if (presetPopupFilter) {
        presetPopupFilter->popupWidth = std::max(0, widest);
        presetPopupFilter->attach();
    }
}

QList<QByteArray> BildanalyseModul::currentDbPreviewImages() const
{
    QList<QByteArray> pictures;
    for (const DbLayerPoolEntry &database : dbLayerPool) {
        if (!isUsablePoolDatabase(database.path))
            continue;
        for (const DbLayerEntry &entry : loadDbLayerEntries(database.path)) {
            if (!entry.picture.isEmpty())
                pictures.append(entry.picture);
        }
    }
    // Up to six pictures are returned in the order of the pool. With more, for example nine, the
    // list is shuffled first and then cut to six, so that the first database does not supply the
    // whole preview. Two captures of the same settings can therefore carry different pictures.
    if (pictures.size() <= 6)
        return pictures;
    for (qsizetype i = pictures.size() - 1; i >= 1; --i)
        pictures.swapItemsAt(i, Random::bounded(int(i) + 1));
    return pictures.mid(0, 6);
}

// Reads most settings from the widgets, with a fixed fallback for a widget that does not exist.
// The result serves two purposes: it is what gets saved, and it is the snapshot
// onAnalysePresetChanged returns to when a switch is refused. A setting missing here is lost in
// both. Without the form it returns a default-constructed preset.
AnalysePreset BildanalyseModul::currentAnalysePreset() const
{
    AnalysePreset p;
    if (!ui)
        return p;
    p.analyseZoom = ui->slider_analyseZoom ? ui->slider_analyseZoom->value() : 100;
    p.valueCorrection = ui->slider_analyseValueCorrection ? ui->slider_analyseValueCorrection->value() : 0;
    p.displayRangeVon =
        ui->doubleSpinBox_analyseDisplayRangeVon ? ui->doubleSpinBox_analyseDisplayRangeVon->value() : 0.0;
    p.displayRangeBis =
        ui->doubleSpinBox_analyseDisplayRangeBis ? ui->doubleSpinBox_analyseDisplayRangeBis->value() : 100.0;
    // Symbol is what remains when neither the colour button nor the database button is checked,
    // including when those buttons do not exist.
    p.displayMode = presetCheckState(ui->radioButton_displayModeColor)      ? QStringLiteral("color")
                    : presetCheckState(ui->radioButton_displayModeDatabase) ? QStringLiteral("database")
                                                                            : QStringLiteral("symbol");
    // Index 0 is the entry for no system and -1 means nothing is selected. Both give an empty
    // path, which applyAnalysePreset reads as a preset without that system.
    const auto systemPath = [](const QComboBox *box) {
        return box && box->currentIndex() > 0 ? box->currentData().toString() : QString();
    };
    p.colorSystemFilePath = systemPath(ui->comboBox_analyseColorSystem);
    p.symbolSystemFilePath = systemPath(ui->comboBox_analyseSymbolSystem);
    p.showLegend = presetCheckState(ui->checkBox_showLegend);
    p.legendTitle = ui->lineEdit_legendTitle ? ui->lineEdit_legendTitle->text().trimmed() : QString();
    p.legendFontSize = ui->spinBox_legendFontSize ? ui->spinBox_legendFontSize->value() : 12;
    p.legendPreview = presetCheckState(ui->checkBox_legendPreview);
    p.legendColorFromSystem = presetCheckState(ui->checkBox_legendColorFromSystem);
    p.legendBackgroundColor = currentTemplate.legendBackgroundColor;
    p.legendBackgroundAlphaPercent = ui->spinBox_legendBackgroundAlpha ? ui->spinBox_legendBackgroundAlpha->value() : 92;
    // The legend on the scene has the latest position. The one kept in the template is used only
    // while no legend item exists.
    const QPointF legendPos = analyseLegendItem ? analyseLegendItem->pos() : currentTemplate.legendScenePos;
    p.legendScenePosX = legendPos.x();
    p.legendScenePosY = legendPos.y();
    p.showLabels = presetCheckState(ui->checkBox_showLabels);
    // Falls back to "colorize" when none of the three buttons is checked.
    p.backgroundMode = presetCheckState(ui->radioButton_backgroundOriginal)      ? QStringLiteral("original")
                       : presetCheckState(ui->radioButton_backgroundColorize)    ? QStringLiteral("colorize")
                       : presetCheckState(ui->radioButton_backgroundTransparent) ? QStringLiteral("transparent")
                                                                                 : QStringLiteral("colorize");
    p.colorizeLines = presetCheckState(ui->checkBox_analyseColorizeLines);
    p.colorizeLabel = presetCheckState(ui->checkBox_analyseColorizeLabel);
    p.showValues = presetCheckState(ui->checkBox_showValues);
    p.valueDisplayMode = ui->comboBox_analyseValueDisplay ? ui->comboBox_analyseValueDisplay->currentIndex() : 0;
    p.valueDisplayInteger = presetCheckState(ui->checkBox_analyseValueDisplayInteger);
    p.valueVisualizationMode =
        ui->comboBox_analyseValueVisualization ? ui->comboBox_analyseValueVisualization->currentIndex() : 0;
    p.regionSelectionMode = ui->comboBox_analyseRegionSelection ? ui->comboBox_analyseRegionSelection->currentIndex() : 0;
    p.inspectorFontSize = ui->spinBox_analyseInspectorFontSize ? ui->spinBox_analyseInspectorFontSize->value() : 20;
    p.inspectorValueFontSize = ui->spinBox_analyseInspectorValueFontSize
                                   ? ui->spinBox_analyseInspectorValueFontSize->value()
                                   : (displayMode == 2 ? 20 : 25);
    p.inspectorSymbolSize = defaultSymbolSize;
    p.vgEnabled = presetCheckState(ui->checkBox_visuelleGruppierungAktiv);
    p.vgMethod = ui->comboBox_vgMethode ? ui->comboBox_vgMethode->currentIndex() : 0;
    p.vgStrength = ui->slider_vgStaerke ? ui->slider_vgStaerke->value() : 30;
    // The preset counts levels from 1 and the box counts from 0, so the first entry is stored as
    // 1. applyAnalysePreset turns this round again.
    p.vgSigmaLevel = ui->comboBox_vgEmpfindlichkeit ? ui->comboBox_vgEmpfindlichkeit->currentIndex() + 1 : 2;
    p.vgK = ui->spinBox_vgK ? ui->spinBox_vgK->value() : 4;
    // Unlike the other switches, a missing box counts as switched on here.
    p.mgEnabled = presetCheckState(ui->checkBox_mgAktiv, true);
    p.mgStrength = ui->slider_mgStaerke ? ui->slider_mgStaerke->value() : 100;
    p.dtTransform = ui->comboBox_dtMethode ? ui->comboBox_dtMethode->currentIndex() : 0;
    p.dtParam = ui->slider_dtParam ? ui->slider_dtParam->value() : 20;
    p.dtTopN = ui->spinBox_dtTopN ? ui->spinBox_dtTopN->value() : 1;
    p.harmonizeDatabaseRegionsOnly = presetCheckState(ui->checkBox_harmonizeDatabaseRegionsOnly);
    p.dbShowEntryImages = presetCheckState(ui->checkBox_dbLayerShowEntryImages);
    p.dbShowEntryText = presetCheckState(ui->checkBox_dbLayerShowEntryText);
    p.dbMergeLabelsWithResults = presetCheckState(ui->checkBox_dbLayerMergeLabelsWithResults);
    p.dbAutoLayoutOutwardFactor = ui->doubleSpinBox_dbLayerAutoLayoutOutward
                                      ? ui->doubleSpinBox_dbLayerAutoLayoutOutward->value()
                                      : dbLayerAutoLayoutOutward;

    for (const DbLayerPoolEntry &entry : dbLayerPool)
        p.dbDatabases.append(DbLayerPoolEntry{entry.path, entry.name, entry.resultCount});
    p.dbRegionTargetCount = dbLayerRegionTargetCount;
    // A database result that shows neither picture nor text would be invisible, so both off is
    // stored as both on. applyAnalysePreset applies the same rule to what it reads, which covers
    // preset files that hold both as off.
    if (!p.dbShowEntryImages && !p.dbShowEntryText)
        p.dbShowEntryImages = p.dbShowEntryText = true;
    p.dbPreviewImages = currentDbPreviewImages();
    for (auto it = dbOverlayPositions->cbegin(); it != dbOverlayPositions->cend(); ++it)
        p.dbOverlayPositions.append(PresetOverlayPosition{it.key(), it.value()});
    return p;
}

// The three switches of what a database result shows, set quietly from the members.
void BildanalyseModul::showDbEntrySwitches()
{
    // The form is not checked here; callers have to do that first. The picture and text boxes are
    // set only when both exist, since the two switches belong together.
    if (ui->checkBox_dbLayerShowEntryImages && ui->checkBox_dbLayerShowEntryText) {
        setPresetWidgetQuietly(ui->checkBox_dbLayerShowEntryImages,
                               [this](QCheckBox *box) { box->setChecked(dbShowEntryImages); });
        setPresetWidgetQuietly(ui->checkBox_dbLayerShowEntryText,
                               [this](QCheckBox *box) { box->setChecked(dbShowEntryText); });
    }
    setPresetWidgetQuietly(ui->checkBox_dbLayerMergeLabelsWithResults,
                           [this](QCheckBox *box) { box->setChecked(dbMergeLabelsWithResults); });
}

// Carries the database members into the widgets, not the other way round. Everything is set
// quietly, so the widgets do not write back while only some of them have been updated.
void BildanalyseModul::syncDbLayerControls()
{
    if (!ui)
        return;
    // The shared count follows the first database of the pool and is held between 1 and 99: a
    // stored 0 becomes 1 and 150 becomes 99. With an empty pool the previous count stays.
    if (!dbLayerPool.isEmpty())
        dbLayerResultCount = std::clamp(dbLayerPool.first().resultCount, 1, 99);
    setPresetWidgetQuietly(ui->spinBox_dbLayerResultCount, [this](QSpinBox *box) { box->setValue(dbLayerResultCount); });
    refreshDbLayerPoolList();
    if (ui->radioButton_dbLayerAllRegions && ui->radioButton_dbLayerTopN) {
        // Both buttons are blocked, not just the one being checked: in an exclusive group checking
        // one unchecks the other, and that one would signal as well.
        const PresetSignalBlock all(ui->radioButton_dbLayerAllRegions);
        const PresetSignalBlock topN(ui->radioButton_dbLayerTopN);
        // A target count of 0 or less means all regions. The number box is then only disabled and
        // keeps its number.
        if (dbLayerRegionTargetCount <= 0) {
            ui->radioButton_dbLayerAllRegions->setChecked(true);
            if (ui->spinBox_dbLayerRegionCount)
                ui->spinBox_dbLayerRegionCount->setEnabled(false);
        } else {
            ui->radioButton_dbLayerTopN->setChecked(true);
            setPresetWidgetQuietly(ui->spinBox_dbLayerRegionCount, [this](QSpinBox *box) {
                box->setValue(dbLayerRegionTargetCount);
                box->setEnabled(true);
            });
        }
    }
    showDbEntrySwitches();
}

// Writes a preset into members and widgets in a set order: values and mode, systems, legend,
// display switches, regions, then vg, mg and dt, and last the databases. Later steps use what
// earlier ones stored, so moving a block can make it work with the old settings. Outside the
// analysis view nothing happens.
void BildanalyseModul::applyAnalysePreset(const AnalysePreset &preset)
{
    if (viewMode != 1 || !ui)
        return;
    // Stays set until the end of the method. A return added in between would leave the flag on and
    // the widgets listed below blocked.
    applyingDisplaySettings = true;
    // Adjustments made to single regions would otherwise outlive the preset and hide its settings.
    // The two font size maps are filled again further down.
    labelFontSizeOverrides.clear();
    valueFontSizeOverrides.clear();
    labelOverrides.clear();
    hiddenRegions.clear();
    hiddenResultRegions.clear();

    QObject *const quietDuringApply[] = {ui->slider_analyseValueCorrection,   ui->doubleSpinBox_analyseDisplayRangeVon,
                                         ui->doubleSpinBox_analyseDisplayRangeBis, ui->comboBox_analyseColorSystem,
                                         ui->comboBox_analyseSymbolSystem,    ui->comboBox_analyseValueDisplay,
                                         ui->comboBox_analyseValueVisualization, ui->comboBox_analyseRegionSelection};
    // Runs parallel to the array above. A missing widget gets an entry too, so that position i
    // still belongs to the same widget when the states are restored at the end.
    QList<bool> wasBlocked;
    for (QObject *object : quietDuringApply)
        wasBlocked.append(object ? object->blockSignals(true) : false);

    // The members are assigned directly because the widgets are blocked and will not report their
    // new values.
    valueCorrection = preset.valueCorrection;
    displayRangeVon = preset.displayRangeVon;
    displayRangeBis = preset.displayRangeBis;
    if (ui->slider_analyseValueCorrection)
        ui->slider_analyseValueCorrection->setValue(preset.valueCorrection);
    if (ui->doubleSpinBox_analyseDisplayRangeVon)
        ui->doubleSpinBox_analyseDisplayRangeVon->setValue(preset.displayRangeVon);
    if (ui->doubleSpinBox_analyseDisplayRangeBis)
        ui->doubleSpinBox_analyseDisplayRangeBis->setValue(preset.displayRangeBis);
    updateAnalyseValueCorrectionLabel();

    // Any text other than "color" and "database" gives symbol mode. The template then gets its
    // text from the number, not from the preset, so an unknown word is not carried over.
    displayMode = preset.displayMode == QStringLiteral("color")      ? 0
                  : preset.displayMode == QStringLiteral("database") ? 2
                                                                     : 1;
    currentTemplate.displayMode = displayMode == 0   ? QStringLiteral("color")
                                  : displayMode == 2 ? QStringLiteral("database")
                                                     : QStringLiteral("symbol");
    if (ui->radioButton_displayModeColor)
        ui->radioButton_displayModeColor->setChecked(displayMode == 0);
    if (ui->radioButton_displayModeSymbol)
        ui->radioButton_displayModeSymbol->setChecked(displayMode == 1);
    if (ui->radioButton_displayModeDatabase)
        ui->radioButton_displayModeDatabase->setChecked(displayMode == 2);

    // Systems: a path not among the entries selects "(Keins)" and empties that kind's steps.
    const auto chooseSystem = [](QComboBox *box, const QString &path, auto &steps, auto pick) {
        // An empty path leaves the box and the steps as they are; the steps of a kind the preset
        // does not name are emptied after both calls.
        if (path.isEmpty() || !box)
            return;
        const int index = findPresetComboIndex(box, path);
        // A path that is not found gives -1, which is raised to 0, the entry for no system.
        box->setCurrentIndex(std::max(index, 0));
        if (index < 0) {
            steps.clear();
            return;
        }
        QString error;
        const SavedSystem system = loadSystemFile(path, &error);
        // The steps are replaced only when the file was read without an error and has entries of
        // this kind. Otherwise the steps already in the template stay, rather than an empty list
        // taking their place.
        if (error.isEmpty() && !pick(system).isEmpty())
            steps = pick(system);
    };
    chooseSystem(ui->comboBox_analyseColorSystem, preset.colorSystemFilePath, currentTemplate.colorEntries,
                 [](const SavedSystem &system) { return system.colorEntries; });
    chooseSystem(ui->comboBox_analyseSymbolSystem, preset.symbolSystemFilePath, currentTemplate.symbolEntries,
                 [](const SavedSystem &system) { return system.symbolEntries; });
    if (preset.colorSystemFilePath.isEmpty() && ui->comboBox_analyseColorSystem)
        currentTemplate.colorEntries.clear();
    if (preset.symbolSystemFilePath.isEmpty() && ui->comboBox_analyseSymbolSystem)
        currentTemplate.symbolEntries.clear();

    updateDisplayModeControls();
    updateAnalyseInspector();

    // The old legend goes before the new settings are applied. It is taken out of its scene before
    // it is deleted, and the pointer is cleared because later steps and currentAnalysePreset use
    // it to tell whether a legend exists.
    if (analyseLegendItem) {
        if (analyseLegendItem->scene())
            analyseLegendItem->scene()->removeItem(analyseLegendItem);
        delete analyseLegendItem;
        analyseLegendItem = nullptr;
    }
    const QPointF presetLegendPos(preset.legendScenePosX, preset.legendScenePosY);
    // Without an image there is no scene content the stored position could refer to, so it is
    // reset.
    currentTemplate.legendScenePos = currentTemplate.imageData.isEmpty() ? QPointF() : presetLegendPos;

    setPresetWidgetQuietly(ui->checkBox_showLegend, [&](QCheckBox *box) { box->setChecked(preset.showLegend); });
    {
        // The four guards last until the end of the block, so that no legend widget reports a
        // change while the others still show the old settings. applyLegendSettingsFromUi then runs
        // once for all of them.
        const PresetSignalBlock title(ui->lineEdit_legendTitle);
        const PresetSignalBlock size(ui->spinBox_legendFontSize);
        const PresetSignalBlock legendPreview(ui->checkBox_legendPreview);
        const PresetSignalBlock fromSystem(ui->checkBox_legendColorFromSystem);
        if (ui->lineEdit_legendTitle)
            ui->lineEdit_legendTitle->setText(preset.legendTitle);
        if (ui->spinBox_legendFontSize)
            ui->spinBox_legendFontSize->setValue(preset.legendFontSize);
        if (ui->checkBox_legendPreview)
            ui->checkBox_legendPreview->setChecked(preset.legendPreview);
        if (ui->checkBox_legendColorFromSystem)
            ui->checkBox_legendColorFromSystem->setChecked(preset.legendColorFromSystem);
    }
    currentTemplate.legendBackgroundColor = preset.legendBackgroundColor;
    // Converts percent to the 0 to 255 alpha range in whole numbers. The multiplication has to
    // come first: 92 * 255 / 100 is 234, whereas 92 / 100 would already be 0.
    currentTemplate.legendBackgroundAlpha = preset.legendBackgroundAlphaPercent * 255 / 100;
    setPresetWidgetQuietly(ui->spinBox_legendBackgroundAlpha,
                           [&](QSpinBox *box) { box->setValue(preset.legendBackgroundAlphaPercent); });
    if (ui->pushButton_legendBackgroundColor) {
        const QColor colour = preset.legendBackgroundColor;
        // An invalid colour gets a style without a background, so that the button shows only its
        // border.
        ui->pushButton_legendBackgroundColor->setStyleSheet(
            colour.isValid()
                ? QStringLiteral("background-color: %1; border: 1px solid #d0d7de; border-radius: 6px;").arg(colour.name())
                : QStringLiteral("border: 1px solid #d0d7de; border-radius: 6px;"));
    }
    applyLegendSettingsFromUi();

    if (ui->checkBox_showLabels)
        ui->checkBox_showLabels->setChecked(preset.showLabels);
    QRadioButton *background = preset.backgroundMode == QStringLiteral("original")      ? ui->radioButton_backgroundOriginal
                               : preset.backgroundMode == QStringLiteral("transparent") ? ui->radioButton_backgroundTransparent
                                                                                        : ui->radioButton_backgroundColorize;
    if (background)
        background->setChecked(true);
    colorizeLines = preset.colorizeLines;
    colorizeBackground = preset.backgroundMode == QStringLiteral("colorize");
    transparentBackground = preset.backgroundMode == QStringLiteral("transparent");
    colorizeLabel = preset.colorizeLabel;
    if (ui->checkBox_analyseColorizeLines)
        ui->checkBox_analyseColorizeLines->setChecked(preset.colorizeLines);
    if (ui->checkBox_analyseColorizeLabel)
        ui->checkBox_analyseColorizeLabel->setChecked(preset.colorizeLabel);
    if (ui->checkBox_showValues)
        ui->checkBox_showValues->setChecked(preset.showValues);

    // The members are held within the known modes whatever the file says: a display mode of 7
    // becomes 3 and -1 becomes 0.
    valueDisplayMode = std::clamp(preset.valueDisplayMode, 0, 3);
    valueVisualizationMode = std::clamp(preset.valueVisualizationMode, 0, 2);
    if (ui->comboBox_analyseValueDisplay)
        ui->comboBox_analyseValueDisplay->setCurrentIndex(preset.valueDisplayMode);
    if (ui->comboBox_analyseValueVisualization)
        ui->comboBox_analyseValueVisualization->setCurrentIndex(preset.valueVisualizationMode);
    if (ui->checkBox_analyseValueDisplayInteger)
        ui->checkBox_analyseValueDisplayInteger->setChecked(preset.valueDisplayInteger);

    regionSelectionMode = std::clamp(preset.regionSelectionMode, 0, 2);
    // Mode 2 selects all regions, so the selection is built anew from the template. Without
    // regions there is no current one and it becomes -1. In the other modes the existing selection
    // is left alone. The sync call has to come after this.
    if (regionSelectionMode == 2) {
        selectedRegions.clear();
        for (int i = 0; i < currentTemplate.regions.size(); ++i)
            selectedRegions.insert(i);
        currentRegion = selectedRegions.isEmpty() ? -1 : *selectedRegions.cbegin();
    }
    syncAnalyseRegionSelection();

    if (ui->spinBox_analyseInspectorFontSize)
        ui->spinBox_analyseInspectorFontSize->setValue(preset.inspectorFontSize);
    if (ui->spinBox_analyseInspectorValueFontSize)
        ui->spinBox_analyseInspectorValueFontSize->setValue(preset.inspectorValueFontSize);
    // Stores the preset's two font sizes for each region by its index, filling the maps that were
    // emptied at the start.
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        labelFontSizeOverrides.insert(i, preset.inspectorFontSize);
        valueFontSizeOverrides.insert(i, preset.inspectorValueFontSize);
    }

    defaultSymbolSize = std::clamp(preset.inspectorSymbolSize, 1.0, 200.0);
    bool symbolSizesChanged = false;
    for (RegionData &region : currentTemplate.regions) {
        // Only symbols still at 25 or 14 count as not sized by hand. With a preset size of 30,
        // regions at 25 and 14 become 30 while one at 18 keeps its size. The tolerance of 0.05 is
        // there because the sizes are floating-point numbers.
        const bool defaultSized = std::abs(region.symbolSize - 25.0) < 0.05 || std::abs(region.symbolSize - 14.0) < 0.05;
        // The second condition skips regions that already have the new size, so that applying a
        // preset does not mark the project as modified without a real change.
        if (defaultSized && std::abs(region.symbolSize - defaultSymbolSize) >= 0.05) {
            region.symbolSize = defaultSymbolSize;
            symbolSizesChanged = true;
        }
    }
    if (symbolSizesChanged) {
        // The title is updated only on the step from unmodified to modified.
        if (projectModified) {
            updateEditorEmptyState();
        } else {
            projectModified = true;
            updateProjectTitle();
        }
    }

    // Called directly rather than left to the widgets: the legend box was set with its signals
    // blocked, and a box that already had the wanted state sends no toggled signal at all.
    onShowLegendToggled(preset.showLegend);
    onShowLabelsToggled(preset.showLabels);
    onShowValuesToggled(preset.showValues);
    onBackgroundModeChanged();
    // Assigned again after the handlers above have run, so that the redraw uses the preset's value
    // whatever they left behind. The same goes for colorizeLabel below.
    colorizeLines = preset.colorizeLines;
    refreshAnalyseScene();
    colorizeLabel = preset.colorizeLabel;
    refreshAnalyseScene();

    updateSystemPreviewLabels();

    vgEnabled = preset.vgEnabled;
    vgMethod = preset.vgMethod;
    vgStrength = preset.vgStrength;
    vgSigmaLevel = preset.vgSigmaLevel;
    vgK = preset.vgK;
    setPresetWidgetQuietly(ui->checkBox_visuelleGruppierungAktiv, [&](QCheckBox *box) { box->setChecked(preset.vgEnabled); });
    setPresetWidgetQuietly(ui->comboBox_vgMethode, [&](QComboBox *box) { box->setCurrentIndex(preset.vgMethod); });
    setPresetWidgetQuietly(ui->slider_vgStaerke, [&](QSlider *slider) { slider->setValue(preset.vgStrength); });
    if (ui->label_vgStaerkeValue)
        ui->label_vgStaerkeValue->setText(QString::number(preset.vgStrength) + QLatin1Char('%'));
    setPresetWidgetQuietly(ui->comboBox_vgEmpfindlichkeit, [&](QComboBox *box) {
        // Turns the level back into an index and keeps it within three entries: 1 or less gives 0,
        // 2 gives 1, and 3 or more gives 2.
        box->setCurrentIndex(preset.vgSigmaLevel < 2 ? 0 : std::min(preset.vgSigmaLevel, 3) - 1);
    });
    setPresetWidgetQuietly(ui->spinBox_vgK, [&](QSpinBox *box) { box->setValue(preset.vgK); });
    if (ui->widget_visuelleGruppierungSettings)
        ui->widget_visuelleGruppierungSettings->setEnabled(preset.vgEnabled);
    // The two panels exclude each other: method 0 shows the first and method 1 the second. With
    // any other number both are hidden.
    if (ui->widget_vgSoftSettings)
        ui->widget_vgSoftSettings->setVisible(preset.vgMethod == 0);
    if (ui->widget_vgClusterSettings)
        ui->widget_vgClusterSettings->setVisible(preset.vgMethod == 1);

    mgEnabled = preset.mgEnabled;
    mgStrength = preset.mgStrength;
    setPresetWidgetQuietly(ui->checkBox_mgAktiv, [&](QCheckBox *box) { box->setChecked(preset.mgEnabled); });
    setPresetWidgetQuietly(ui->slider_mgStaerke, [&](QSlider *slider) { slider->setValue(preset.mgStrength); });
    if (ui->label_mgStaerkeValue)
        ui->label_mgStaerkeValue->setText(QString::number(preset.mgStrength) + QLatin1Char('%'));
    if (ui->widget_mgSettings)
        ui->widget_mgSettings->setEnabled(preset.mgEnabled);

    // The clamped number decides below how the parameter is labelled.
    dtTransform = std::clamp(preset.dtTransform, 0, 5);
    dtParam = preset.dtParam;
    dtTopN = std::clamp(preset.dtTopN, 1, 20);
    setPresetWidgetQuietly(ui->comboBox_dtMethode, [&](QComboBox *box) { box->setCurrentIndex(preset.dtTransform); });
    setPresetWidgetQuietly(ui->slider_dtParam, [&](QSlider *slider) { slider->setValue(preset.dtParam); });
    setPresetWidgetQuietly(ui->spinBox_dtTopN, [&](QSpinBox *box) { box->setValue(preset.dtTopN); });
    if (ui->label_dtParamValue) {
        const int v = preset.dtParam;
        // The slider works in whole numbers, and for transforms 1 and 4 these are tenths. A
        // parameter of 20 reads "2.0" for 1, "2.0σ" for 4 and "20" for the others.
        ui->label_dtParamValue->setText(dtTransform == 1   ? QString::number(v / 10.0, 'f', 1)
                                        : dtTransform == 4 ? QString::number(v / 10.0, 'f', 1) + QStringLiteral("σ")
                                                           : QString::number(v));
    }
    updateDtControls();
    // Comes after the correction, vg, mg and dt members are stored, so that the values and the
    // redraw below rest on the preset's settings and not on a mixture with the old ones.
    recomputeMappedValues();
    setPresetWidgetQuietly(ui->checkBox_harmonizeDatabaseRegionsOnly,
                           [&](QCheckBox *box) { box->setChecked(preset.harmonizeDatabaseRegionsOnly); });
    performAnalysisRedraw();

    dbShowEntryImages = preset.dbShowEntryImages;
    dbShowEntryText = preset.dbShowEntryText;
    // Keeps to the rule that at least one of the two is shown, also for a preset file that has
    // both switched off.
    if (!dbShowEntryImages && !dbShowEntryText)
        dbShowEntryImages = dbShowEntryText = true;
    dbMergeLabelsWithResults = preset.dbMergeLabelsWithResults;
    showDbEntrySwitches();
    dbLayerAutoLayoutOutward = preset.dbAutoLayoutOutwardFactor;
    setPresetWidgetQuietly(ui->doubleSpinBox_dbLayerAutoLayoutOutward,
                           [&](QDoubleSpinBox *box) { box->setValue(preset.dbAutoLayoutOutwardFactor); });

    // Positions from before the preset are dropped completely, not merged with the new ones.
    // Entries with a negative region index belong to no region and are passed over.
    dbOverlayPositions->clear();
    dbAutoLayoutVariant = 0;
    for (const PresetOverlayPosition &position : preset.dbOverlayPositions) {
        if (position.region >= 0)
            dbOverlayPositions->insert(position.region, position.pos);
    }

    const AnalysePresetPool pool = analysePresetPool(preset);
    // If the preset does not replace the pool, the user's databases, their result count and the
    // region target all stay as they are.
    if (pool.replacesPool) {
        dbLayerPool = pool.pool;
        dbLayerResultCount = pool.resultsPerDatabase;
        dbLayerRegionTargetCount = pool.regionTargetCount;
        // The number box is filled before the two sync calls. The second of them may still change
        // the count, as it takes it from the first database of the new pool.
        setPresetWidgetQuietly(ui->spinBox_dbLayerResultCount, [this](QSpinBox *box) { box->setValue(dbLayerResultCount); });
        syncDbLayerSettingsFromUi();
        syncDbLayerControls();
        // Missing databases do not stop the preset; the user is only told which ones are absent.
        // The message appears while applyingDisplaySettings is still set.
        if (!pool.missingNames.isEmpty())
            Prompt::warning(this, tr("Voreinstellung – Datenbank nicht gefunden"),
                            tr("Die folgenden Datenbanken aus der Voreinstellung wurden nicht gefunden und stehen für "
                               "die Datenbank-Analyse nicht zur Verfügung:\n\n• %1")
                                .arg(pool.missingNames.join(QStringLiteral("\n• "))));
    }

    // The old legend was deleted above, so an item found here was created by the steps in between
    // and may have been placed elsewhere. A stored position of 0, 0 counts as no position and
    // leaves the legend where it is.
    if (analyseLegendItem && preset.showLegend
        && (std::abs(presetLegendPos.x()) > 1e-12 || std::abs(presetLegendPos.y()) > 1e-12)) {
        analyseLegendItem->setPos(presetLegendPos);
        currentTemplate.legendScenePos = presetLegendPos;
    }
    applyHarmonizeDatabaseRegionsOnlyDefault();
    updateAnalyseInspector();
    onAnalyseFitInView();

    applyingDisplaySettings = false;
    // Each widget gets back the state it had before, so one that a caller had already blocked
    // stays blocked. Signals suppressed in the meantime are dropped by Qt and not delivered
    // afterwards.
    for (qsizetype i = 0; i < wasBlocked.size(); ++i) {
        if (quietDuringApply[i])
            quietDuringApply[i]->blockSignals(wasBlocked.at(i));
    }
}

// Applies the default preset at most once while defaultPresetPending is set. If the file is
// missing or cannot be read, the flag stays set, so a later call tries again.
void BildanalyseModul::applyDefaultAnalysePreset()
{
    if (!ui || !ui->comboBox_analysePreset || viewMode != 1 || !defaultPresetPending)
        return;
    const QString fileName = QStringLiteral("Default.json");
    installBuiltinPreset(builtinAnalysePresetFolder() + QLatin1Char('/') + fileName, fileName);
    // The system lists are refreshed before the preset is applied, because applyAnalysePreset
    // looks up the preset's systems among the entries of those boxes.
    refreshSystemLists();
    const QString path = QFileInfo(QDir(analysePresetFolder()).filePath(fileName)).absoluteFilePath();
    if (!QFileInfo::exists(path))
        return;
    QString error;
    const AnalysePreset preset = loadAnalysePresetFile(path, &error);
    if (!error.isEmpty())
        return;
    applyAnalysePreset(preset);
    QComboBox *box = ui->comboBox_analysePreset;
    // The file may have been installed only just now and so not be in the box yet. In that case
    // the list is refilled once and searched again.
    int index = findPresetComboIndex(box, path);
    if (index < 0) {
        refreshAnalysePresetList();
        index = findPresetComboIndex(box, path);
    }
    // The settings have been applied even though the box cannot show the preset, so it still
    // counts as done.
    if (index < 0) {
        defaultPresetPending = false;
        return;
    }
    // Selected quietly, as a signalled change would load and apply the same preset a second time.
    // For that reason lastPresetIndex has to be set by hand.
    setPresetWidgetQuietly(box, [index](QComboBox *combo) { combo->setCurrentIndex(index); });
    lastPresetIndex = index;
    defaultPresetPending = false;
}

void BildanalyseModul::onAnalysePresetChanged(int index)
{
    if (viewMode != 1 || !ui || !ui->comboBox_analysePreset)
        return;
    // Choosing the entry for the current settings changes no setting; it is only noted as the last
    // choice.
    if (index <= 0) {
        lastPresetIndex = 0;
        return;
    }
    // A preset chosen by the user takes the place of the default, which must not be applied over
    // it later.
    defaultPresetPending = false;
    const QString path = ui->comboBox_analysePreset->itemData(index).toString();
    if (path.isEmpty())
        return;
    QString error;
    const AnalysePreset preset = loadAnalysePresetFile(path, &error);
    if (!error.isEmpty()) {
        Prompt::warning(this, tr("Voreinstellung"), tr("Fehler beim Laden: %1").arg(error));
        return;
    }
    // Index, settings and mode are all captured before the preset is applied, since afterwards the
    // old settings exist nowhere else.
    const int previousIndex = lastPresetIndex;
    const AnalysePreset snapshot = currentAnalysePreset();
    const int previousMode = displayMode;
    applyAnalysePreset(preset);

    const bool hasValues = !rawValues.isEmpty();
    // The question comes only after the preset has been applied. If the user refuses, the snapshot
    // is applied and the box goes back quietly: with entry 2 shown before and 5 chosen, it shows 2
    // again and lastPresetIndex was never changed. Without values, or when database mode was
    // already on, nothing is asked.
    if (displayMode == 2 && previousMode != 2 && hasValues) {
        if (confirmSwitchToDatabaseMode()) {
            lastPresetIndex = index;
        } else {
            applyAnalysePreset(snapshot);
            setPresetWidgetQuietly(ui->comboBox_analysePreset,
                                   [previousIndex](QComboBox *box) { box->setCurrentIndex(previousIndex); });
        }
        return;
    }
    // Reached for the remaining mode changes, such as colour to symbol or leaving database mode.
    // This is a notice and not a question, so the preset stays in force.
    if (displayMode != previousMode && hasValues && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
    lastPresetIndex = index;
}

// Offers saving, renaming and deleting only for a chosen preset that has a path; "save as" is
// always there. Path and name are read before the menu opens, and the branches below work with
// these copies.
void BildanalyseModul::onAnalysePresetManage()
{
    if (viewMode != 1 || !ui || !ui->comboBox_analysePreset)
        return;
    QComboBox *box = ui->comboBox_analysePreset;
    const bool chosen = box->currentIndex() >= 1;
    const QString path = chosen ? box->currentData().toString() : QString();
    const QString name = chosen ? presetNameOfEntry(box->currentText()) : QString();
    const bool withPreset = chosen && !path.isEmpty();

    QMenu menu(this);
    menu.setWindowOpacity(1.0);
    menu.setAttribute(Qt::WA_TranslucentBackground, false);
    menu.setAttribute(Qt::WA_StyledBackground, true);
    menu.setAutoFillBackground(false);
    const QIcon saveIcon = style()->standardIcon(QStyle::SP_DialogSaveButton);
    // These three stay null when no preset is chosen.
    QAction *save = nullptr;
    QAction *rename = nullptr;
    QAction *remove = nullptr;
    if (withPreset) {
        save = menu.addAction(saveIcon, tr("Speichern"));
        save->setToolTip(OutsideText::toolTip(tr("Aktuelle Einstellungen unter \"%1\" speichern").arg(name)));
        menu.addSeparator();
    }
    QAction *saveAs = menu.addAction(saveIcon, tr("Speichern unter…"));
    if (withPreset) {
        menu.addSeparator();
        rename = menu.addAction(tr("Umbenennen…"));
        remove = menu.addAction(tr("Löschen"));
    }
    QPushButton *button = ui->pushButton_analysePresetManage;
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    const QAction *action = menu.exec(at);
    // Needed for more than a closed menu: without a chosen preset the save action is null too, so
    // a null result would match the first comparison below.
    if (!action)
        return;

    if (action == save) {
        // A shipped preset gets its shipped form back at the next start: the settings are
        // saved under a name of their own instead.
        if (isRestoredAnalysePreset(path)) {
            Prompt::information(this, tr("Voreinstellung"),
                                tr("„%1“ wird mit Qivo geliefert und bei jedem Start in seiner gelieferten Form "
                                   "wiederhergestellt. Bitte speichern Sie Ihre Einstellungen unter einem eigenen "
                                   "Namen.")
                                    .arg(name));
            // Suggests a name the start-up restore does not overwrite: "Default" becomes
            // "Default_eigene.json" in the preset folder. The user can still change it in the file
            // dialog.
            const QString own = QFileInfo(path).completeBaseName() + tr("_eigene") + QStringLiteral(".json");
            saveAnalysePresetAs(QDir(analysePresetFolder()).filePath(own));
            return;
        }
        QString error;
        if (saveAnalysePresetFile(path, name, currentAnalysePreset(), &error))
            Prompt::information(this, tr("Voreinstellung"), tr("Voreinstellung \"%1\" gespeichert.").arg(name));
        else
            Prompt::warning(this, tr("Voreinstellung"), tr("Fehler beim Speichern: %1").arg(error));
    } else if (action == saveAs) {
        onAnalysePresetSave();
    } else if (action == rename) {
        const QString answer =
            Prompt::getText(this, tr("Voreinstellung umbenennen"), tr("Neuer Name:"), QLineEdit::Normal, name).trimmed();
        // A cancelled dialog and a name made only of spaces both end up as an empty text and leave
        // the preset unchanged.
        if (answer.isEmpty())
            return;
        QString error;
        if (renameAnalysePresetFile(path, answer, &error))
            refreshAnalysePresetList();
        else
            Prompt::warning(this, tr("Voreinstellung"), tr("Fehler beim Umbenennen: %1").arg(error));
    } else if (action == remove) {
        // No is the preselected answer, so pressing Enter by mistake does not delete the file.
        if (Prompt::question(this, tr("Voreinstellung löschen"), tr("Voreinstellung „%1“ wirklich löschen?").arg(name),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        QString error;
        if (deleteAnalysePresetFile(path, &error)) {
            refreshAnalysePresetList();
            box->setCurrentIndex(0);
            // The refill may have shown entry 0 already, so that no change was signalled.
            lastPresetIndex = 0;
        } else {
            Prompt::warning(this, tr("Voreinstellung"), tr("Fehler beim Löschen: %1").arg(error));
        }
    }
}

void BildanalyseModul::onAnalysePresetSave()
{
    if (viewMode != 1 || !ui || !ui->comboBox_analysePreset)
        return;
    QComboBox *box = ui->comboBox_analysePreset;
    // The file dialog starts in the preset folder, or on the chosen preset if its file still
    // exists.
    QString start = QDir::cleanPath(analysePresetFolder());
    if (box->currentIndex() >= 1) {
        const QString chosen = box->currentData().toString();
        if (!chosen.isEmpty() && QFileInfo::exists(chosen))
            start = QDir::cleanPath(chosen);
    }
    saveAnalysePresetAs(start);
}

// Asks for a file name until the user cancels or picks one that is not a shipped preset, then
// saves the current settings there. Both the manage menu and onAnalysePresetSave end up here, so
// the protection of shipped names applies to both.
void BildanalyseModul::saveAnalysePresetAs(const QString &start)
{
    QComboBox *box = ui ? ui->comboBox_analysePreset : nullptr;
    if (!box)
        return;
    QString offered = start;
    QString path;
    for (;;) {
        path = Prompt::saveFileName(this, tr("Voreinstellung speichern"), offered, tr("Voreinstellungen (*.json)"));
        if (path.isEmpty())
            return;
        path = QDir::cleanPath(path);
        // The ending is added before the check for shipped presets. Otherwise "Default" typed
        // without an ending would be compared in a form that differs from the file actually
        // written.
        if (!path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
            path += QStringLiteral(".json");
        // What is saved into a shipped preset would be put back at the next start.
        if (!isRestoredAnalysePreset(path))
            break;
        Prompt::warning(this, tr("Voreinstellung"),
                        tr("Unter dem Namen „%1“ liefert Qivo eine eigene Voreinstellung und stellt sie bei jedem "
                           "Start wieder her. Bitte wählen Sie einen anderen Namen.")
                            .arg(QFileInfo(path).completeBaseName()));
        // The next round offers a changed name in the preset folder instead of the refused one, so
        // that simply confirming again does not lead straight back to the warning.
        offered = QDir(analysePresetFolder()).filePath(QFileInfo(path).completeBaseName() + tr("_eigene")
                                                       + QStringLiteral(".json"));
    }
    const QString name = readPresetDisplayName(path);
    QString error;
    if (!saveAnalysePresetFile(path, name, currentAnalysePreset(), &error)) {
        Prompt::warning(this, tr("Voreinstellung"), tr("Fehler beim Speichern: %1").arg(error));
        return;
    }
    // The refill has to come first, since a newly written file has no entry in the box before it.
    // If the path is not in the list even then, the selection stays as the refill left it.
    refreshAnalysePresetList();
    const int index = findPresetComboIndex(box, path);
    // Not silenced, so a changed index is signalled just like a choice made by the user.
    if (index >= 0)
        box->setCurrentIndex(index);
    Prompt::information(this, tr("Voreinstellung"), tr("Voreinstellung „%1“ gespeichert.").arg(name));
}
