// Colour and symbol systems: the two system lists of the analysis view with the built-in
// systems brought into the systems folder, the choice of a system from a list or from the
// region menu, and the display mode.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/StoredFileNotice.h"
#include "imageanalysis/core/DbLayerEntries.h"
#include "imageanalysis/core/ShippedSystems.h"
#include "imageanalysis/core/SystemFile.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenu>
#include <QRadioButton>

#include <utility>

namespace {

// Folder maintenance done once per program run, at the first refill of the lists.
bool systemPalettesReinstalled = false;
// Like its neighbours it belongs to the process and not to a module object. Each flag is set
// before its step runs, so a step that fails is not repeated at the next refill, unless
// resetSystemListRunFlags() has cleared it.
bool retiredSystemFilesRemoved = false;
bool combinedSystemFilesSplit = false;

// The path goes into the item's data and identifies the entry from then on; the visible text may
// carry a suffix and must not be used for lookups by path. A reference value in the middle of the
// scale marks the system as bipolar and adds the suffix and a tool tip.
void addPaletteComboItem(QComboBox *box, const QString &text, const QString &path, double referenceValue)
{
    if (!box)
        return;
    const bool bipolar = isMidScaleValue(referenceValue);
    box->addItem(bipolar ? text + QStringLiteral(" · BIPOLAR") : text, path);
    // addItem() appends, so the entry just added is the last one.
    if (bipolar)
        box->setItemData(box->count() - 1,
                         QObject::tr("Bipolares System. Es gibt 2 Extreme bei Werten von 0 und bei 100. Das Optimum "
                                     "befindet sich in der Mitte bei 50. Gut verwendbar für z. B. heiß/kalt, "
                                     "Über-/Unterenergie, …"),
                         Qt::ToolTipRole);
}

// Finds an entry by its exact path, else by file name regardless of case, so a choice survives
// when the folder part of the path changes. The two passes are separate so that an exact match
// further down wins over a file of the same name higher up. -1 means not found.
int findSystemComboIndex(QComboBox *box, const QString &path)
{
    if (!box || path.isEmpty())
        return -1;
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemData(i).toString() == path)
            return i;
    }
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.isEmpty())
        return -1;
    // Starts behind "(Keins)", which carries no path.
    for (int i = 1; i < box->count(); ++i) {
        if (QFileInfo(box->itemData(i).toString()).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Empty for a missing box, for "(Keins)" and for no choice at all; refreshSystemLists() treats
// these alike as nothing to restore.
QString comboPath(QComboBox *box)
{
    return box && box->currentIndex() >= 1 ? box->currentData().toString() : QString();
}

} // namespace

// After this the next refreshSystemLists() brings in the shipped palettes, removes the retired
// files and splits the combined ones again, as at the first refill of a run.
void BildanalyseModul::resetSystemListRunFlags()
{
    systemPalettesReinstalled = false;
    retiredSystemFilesRemoved = false;
    combinedSystemFilesSplit = false;
}

// Puts the systems folder in order, reads it into knownSystems, refills both boxes and restores
// the former choices. The order matters: the boxes must be filled from the folder as it is after
// the maintenance.
void BildanalyseModul::refreshSystemLists()
{
    if (!ui || !ui->comboBox_analyseColorSystem || !ui->comboBox_analyseSymbolSystem)
        return;
    QComboBox *colorBox = ui->comboBox_analyseColorSystem;
    QComboBox *symbolBox = ui->comboBox_analyseSymbolSystem;

    // The shipped files this refill brings into the folder. Each is written once, with the bytes
    // it ends with (a name given again later takes the later resource), and only when the folder
    // does not hold them already: the lists are refilled again and again.
    QMap<QString, QString> restored;  // file name -> resource
    if (!systemPalettesReinstalled) {
        systemPalettesReinstalled = true;
        for (const auto &[name, resource] : ShippedSystems::palettes())
            restored.insert(name, resource);
    }
    if (!retiredSystemFilesRemoved) {
        retiredSystemFilesRemoved = true;
        for (const QString &name : ShippedSystems::retiredFileNames()) {
            // Taken out of the collected files as well, or the palettes step above would write the
            // retired file back after its removal.
            restored.remove(name);
            QFile::remove(QDir(symbolFarbSystemeFolder()).filePath(name));
        }
    }
    for (const auto &[name, resource] : ShippedSystems::restoredAtEveryRefill())
        restored.insert(name, resource);
    // Files that are only installed when missing; one that this refill restores anyway is not
    // installed first.
    for (const auto &[name, resource] : ShippedSystems::installedWhenMissing()) {
        if (!restored.contains(name))
            installSystemFile(resource, name);
    }
    // The writing waits until the whole map is complete, so an entry replaced or removed on the
    // way never reaches the folder. The key is the file name, the value the resource.
    for (auto it = restored.cbegin(); it != restored.cend(); ++it)
        replaceSystemFile(it.value(), it.key());
    if (!combinedSystemFilesSplit) {
        combinedSystemFilesSplit = true;
        QString error;
        // Runs after the shipped files are in place and before the folder is listed, so the
        // separated systems show up in this same refill. The text in error is the detail for the
        // message here; with nothing split, no message appears.
        const int split = migrateLegacySystemFiles(&error);
        if (split > 0 && !error.isEmpty())
            Prompt::information(this, tr("Migration"),
                                tr("%1 kombinierte Systeme wurden in separate Farb- und Symbolsysteme getrennt.\n%2")
                                    .arg(split)
                                    .arg(error));
    }

    // A system file that is there but not read is named once, not left out of the lists unsaid.
    QString passedOver;
    // The member is also the source for the preview strips and for the region menu, so all three
    // show the same state of the folder.
    knownSystems = listSavedSystems(&passedOver);
    StoredFileNotice::tell(this, passedOver);

    // clear() and the first addItem() change the current index. Unblocked, that would run the
    // change handlers in mid-refill, and they would alter the template's entries. The earlier
    // states are kept and put back at the end instead of simply unblocking.
    const bool colorBlocked = colorBox->blockSignals(true);
    const bool symbolBlocked = symbolBox->blockSignals(true);
    // Has to be read before clear(), which drops the paths.
    const QString rememberedColor = comboPath(colorBox);
    const QString rememberedSymbol = comboPath(symbolBox);
    colorBox->clear();
    symbolBox->clear();
    // Entry 0 without data means "no system". The searches that start at 1 and the handlers' test
    // for an empty path rely on it.
    colorBox->addItem(tr("(Keins)"));
    symbolBox->addItem(tr("(Keins)"));
    for (const SavedSystemInfo &info : std::as_const(knownSystems)) {
        const QString text = info.name == QStringLiteral("Bildanalyse Zustand") ? tr("Bio-Feedback Score") : info.name;
        QString error;
        // The file is read in full because its entries decide the list: one with colours and
        // symbols appears in both, one with neither in none. A file that fails to load is skipped.
        const SavedSystem system = loadSystemFile(info.filePath, &error);
        if (!error.isEmpty())
            continue;
        if (!system.colorEntries.isEmpty())
            addPaletteComboItem(colorBox, text, info.filePath, system.harmonizeTargetNorm);
        if (!system.symbolEntries.isEmpty())
            addPaletteComboItem(symbolBox, text, info.filePath, system.harmonizeTargetNorm);
    }
    // If the former system is gone, the index stays at 0, which the box took with its first entry.
    const int colorIndex = findSystemComboIndex(colorBox, rememberedColor);
    if (colorIndex >= 0)
        colorBox->setCurrentIndex(colorIndex);
    const int symbolIndex = findSystemComboIndex(symbolBox, rememberedSymbol);
    if (symbolIndex >= 0)
        symbolBox->setCurrentIndex(symbolIndex);

    // A default applies when no colour system was chosen before, none could be restored and the
    // template has no colours of its own. Colours that came with a template are therefore kept.
    if (rememberedColor.isEmpty() && colorBox->currentIndex() < 1 && currentTemplate.colorEntries.isEmpty()
        && colorBox->count() > 0) {
        // The exact match is made against the visible text, so an entry with the bipolar suffix
        // would not be found.
        const int ampel = colorBox->findText(QStringLiteral("Ampel"), Qt::MatchExactly);
        if (ampel >= 0) {
            colorBox->setCurrentIndex(ampel);
            QString error;
            const SavedSystem system = loadSystemFile(colorBox->itemData(ampel).toString(), &error);
            // With the signals blocked the change handler does not run, so the colours have to be
            // put into the template here.
            if (error.isEmpty() && !system.colorEntries.isEmpty())
                currentTemplate.colorEntries = system.colorEntries;
        }
    }
    // Called directly for the same reason: setCurrentIndex() reports nothing while the signals are
    // blocked.
    updateSystemPreviewLabels();
    colorBox->blockSignals(colorBlocked);
    symbolBox->blockSignals(symbolBlocked);
}

// Puts the chosen system's colours into the template and redraws. Outside view mode 1 the choice
// is ignored. Symbols contained in the same file are not taken over;
// onAnalyseSymbolSystemChanged() handles those in the same manner.
void BildanalyseModul::onAnalyseColorSystemChanged(int index)
{
    if (viewMode != 1 || !ui || !ui->comboBox_analyseColorSystem)
        return;
    resetPresetSelection();
    const QString path = ui->comboBox_analyseColorSystem->itemData(index).toString();
    // "(Keins)" has no path and empties the colours.
    if (path.isEmpty()) {
        currentTemplate.colorEntries.clear();
    } else {
        QString error;
        const SavedSystem system = loadSystemFile(path, &error);
        if (!error.isEmpty()) {
            // The template keeps its former colours when the file cannot be read, and nothing is
            // redrawn.
            Prompt::warning(this, tr("Fehler"), tr("Fehler beim Laden des Farbsystems: %1").arg(error));
            return;
        }
        currentTemplate.colorEntries = system.colorEntries;
    }
    updateSystemPreviewLabels();
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    // Asked just for a choice that affects values already entered: not while display settings are
    // being applied from code, not without raw values, and not once it has been acknowledged.
    if (!applyingDisplaySettings && !rawValues.isEmpty() && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
}

void BildanalyseModul::onAnalyseSymbolSystemChanged(int index)
{
    if (viewMode != 1 || !ui || !ui->comboBox_analyseSymbolSystem)
        return;
    resetPresetSelection();
    const QString path = ui->comboBox_analyseSymbolSystem->itemData(index).toString();
    if (path.isEmpty()) {
        currentTemplate.symbolEntries.clear();
        // With neither symbols nor colours left, the template falls back to the colour display
        // instead of staying on one that has no symbols.
        if (currentTemplate.colorEntries.isEmpty())
            currentTemplate.displayMode = QStringLiteral("color");
    } else {
        QString error;
        const SavedSystem system = loadSystemFile(path, &error);
        if (!error.isEmpty()) {
            Prompt::warning(this, tr("Fehler"), tr("Fehler beim Laden des Symbolsystems: %1").arg(error));
            return;
        }
        currentTemplate.symbolEntries = system.symbolEntries;
    }
    updateSystemPreviewLabels();
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    if (!applyingDisplaySettings && !rawValues.isEmpty() && !orientationChangeAcknowledged)
        showAnalyseOrientationChangedDialog();
}

// Offers the systems of one kind, 0 for colours and otherwise symbols, and returns the path
// picked. It changes nothing itself. An empty result means the menu was dismissed or had nothing
// to offer.
QString BildanalyseModul::pickSystemFromMenu(int kind, const QPoint &globalPosition)
{
    const QString wantedType = kind == 0 ? QStringLiteral("color") : QStringLiteral("symbol");
    QString currentPath;
    if (ui && kind == 0)
        currentPath = ui->comboBox_analyseColorSystem->currentData().toString();
    else if (ui && kind == 1)
        currentPath = ui->comboBox_analyseSymbolSystem->currentData().toString();
    QMenu menu(this);
    menu.setTitle(kind == 0 ? tr("Farbsystem wählen") : tr("Symbolsystem wählen"));
    for (const SavedSystemInfo &info : std::as_const(knownSystems)) {
        if (info.type != wantedType)
            continue;
        QAction *action = menu.addAction(info.name);
        action->setData(info.filePath);
        // The system in use gets a check mark. It can still be picked and then returns its path
        // like the others.
        if (info.filePath == currentPath) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
    if (menu.actions().isEmpty()) {
        Prompt::information(this, kind == 0 ? tr("Farbsystem") : tr("Symbolsystem"),
                            tr("Es ist kein passendes System vorhanden.\nBitte zuerst unter "
                               "Dokumente/Qivo/Symbol_Farb_Systeme eines anlegen."));
        return QString();
    }
    menu.setWindowOpacity(1.0);
    menu.setAttribute(Qt::WA_TranslucentBackground, false);
    menu.setAttribute(Qt::WA_StyledBackground, true);
    menu.setAutoFillBackground(false);
    // exec() waits for the choice and gives null when the menu is closed without one. The action
    // belongs to the local menu, so its path is copied out before the menu is destroyed.
    const QAction *chosen = menu.exec(globalPosition);
    return chosen ? chosen->data().toString() : QString();
}

// Loads a system, selects it in its box and takes over its entries. True means that the template
// then has entries of that kind. The scene and the value markers are not redrawn here, unlike in
// the change handlers, so the caller has to see to that.
bool BildanalyseModul::activateSystemFile(int kind, const QString &path)
{
    if (!ui || path.isEmpty())
        return false;
    QString error;
    const SavedSystem system = loadSystemFile(path, &error);
    if (!error.isEmpty()) {
        Prompt::warning(this, tr("Fehler"), tr("Fehler beim Laden des Systems: %1").arg(error));
        return false;
    }
    resetPresetSelection();
    // Has to stand before the box is chosen, because the code below treats any kind other than 0
    // as symbols.
    if (kind != 0 && kind != 1)
        return false;
    QComboBox *box = kind == 0 ? ui->comboBox_analyseColorSystem : ui->comboBox_analyseSymbolSystem;
    // Stays at "(Keins)" when the path is not in the list; the entries are applied all the same.
    int index = 0;
    for (int i = 1; i < box->count(); ++i) {
        if (box->itemData(i).toString() == path) {
            index = i;
            break;
        }
    }
    // Keeps the change handler from loading the file a second time and from bringing up its
    // question about the orientation.
    const bool blocked = box->blockSignals(true);
    box->setCurrentIndex(index);
    box->blockSignals(blocked);
    if (kind == 0)
        currentTemplate.colorEntries = system.colorEntries;
    else
        currentTemplate.symbolEntries = system.symbolEntries;
    updateSystemPreviewLabels();
    return kind == 0 ? !currentTemplate.colorEntries.isEmpty() : !currentTemplate.symbolEntries.isEmpty();
}

// Mode 0 shows colours, 2 the database, any other value symbols. With dropResults the evaluation
// and the database results are discarded before the mode changes; without it they stay.
void BildanalyseModul::setDisplayMode(int mode, bool dropResults)
{
    if (!ui)
        return;
    // Remembered before it is overwritten, since leaving the database mode needs a step of its own
    // below.
    const int previous = displayMode;
    if (dropResults) {
        discardAnalysisResults(false);
        dbLayerResults.clear();
        dbLayerResultRegions.clear();
        dbOverlayPositions->clear();
        syncDbLayerResultsList();
    }
    displayMode = mode;
    // The template keeps the mode as a word and the module as a number. They are set together, and
    // resyncDisplayModeRadios() divides the numbers in the same way.
    currentTemplate.displayMode = mode == 0   ? QStringLiteral("color")
                                  : mode == 2 ? QStringLiteral("database")
                                              : QStringLiteral("symbol");
    resyncDisplayModeRadios();
    if (mode == 2) {
        // Entering the database mode resets the symbol sizes of the regions; leaving it sets the
        // default back to 25. A change between colours and symbols touches neither.
        resetRegionSymbolSizes();
    } else if (previous == 2) {
        defaultSymbolSize = 25.0;
        updateAnalyseInspector();
    }
    updateDisplayModeControls();
    refreshAnalyseValueMarkers();
    refreshAnalyseScene();
    // Once more after the mode is set, as the call above ran while the old mode was still in
    // force.
    syncDbLayerResultsList();
    syncAnalyseRegionTexts();
}

void BildanalyseModul::resyncDisplayModeRadios()
{
    if (!ui)
        return;
    QRadioButton *radio = displayMode == 0   ? ui->radioButton_displayModeColor
                          : displayMode == 2 ? ui->radioButton_displayModeDatabase
                                             : ui->radioButton_displayModeSymbol;
    // Blocked so that a button checked from code does not act like a choice by the user.
    const bool blocked = radio->blockSignals(true);
    radio->setChecked(true);
    radio->blockSignals(blocked);
}

