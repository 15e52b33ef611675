// The palette editor as the two views open it, and a region's value set by hand through a
// colour or symbol system.
#include "imageanalysis/AnalysePaletteAssignDialog.h"
#include "imageanalysis/BildanalyseModul.h"
#include "imageanalysis/PaletteEditor.h"
#include "app/Prompt.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>
#include <QCursor>

// Opens the palette editor from the two views and lets a region's value be set by hand. In the
// analysis view (viewMode 1) the editor works on saved systems, so an accepted dialog only
// refreshes the system lists. With viewMode 0 it works on copies of the current template's
// entries, and the template changes only when the dialog is accepted. The manual path settles the
// display mode first, then the system, and only then asks for the value, because the dialog draws
// its choices from the entries in currentTemplate.
void BildanalyseModul::onAnalysePaletteEditorClicked()
{
    if (viewMode != 1 || !ui)
        return;
    PaletteEditor editor(this);
    editor.setSystemType(displayMode == 1 ? QStringLiteral("symbol") : QStringLiteral("color"));
    // Opens on the system the analysis shows, not on the first one of the list.
    const QComboBox *shown = displayMode == 1 ? ui->comboBox_analyseSymbolSystem : ui->comboBox_analyseColorSystem;
    if (shown)
        editor.showSavedSystem(shown->currentData().toString());
    if (editor.exec() == QDialog::Accepted)
        refreshSystemLists();
}

void BildanalyseModul::onPaletteEditorClicked()
{
    if (viewMode != 0)
        return;
    PaletteEditor editor(this);
    editor.setSystemType(currentTemplate.displayMode);
    editor.setSymbolEntries(currentTemplate.symbolEntries);
    editor.setColorEntries(currentTemplate.colorEntries);
    if (editor.exec() != QDialog::Accepted)
        return;
    currentTemplate.displayMode = editor.systemType();
    currentTemplate.symbolEntries = editor.editedSymbolEntries();
    currentTemplate.colorEntries = editor.editedColorEntries();
}

void BildanalyseModul::runPaletteAssignDialog(int regionIndex, int mode)
{
    if (!ui || regionIndex < 0 || regionIndex >= regionCount())
        return;
    // Calculated before any mode change, because it decides whether the user is asked and is also
    // passed on to setDisplayMode. Raw values, hand-set regions or database results are each
    // enough on their own.
    const bool valuesPresent = (!currentTemplate.imageData.isEmpty() && regionCount() > 0
                                && mappedValues.size() == regionCount())
                               || !manualValueRegions.isEmpty() || !rawValues.isEmpty()
                               || !dbLayerResults.isEmpty();
    if (mode != displayMode) {
        if (valuesPresent && !confirmDisplayModeChange(mode))
            return;
        setDisplayMode(mode, valuesPresent);
    }
    if (mode == 2) {
        pickDbLayerEntryForRegion(regionIndex);
        return;
    }
    const QString path = pickSystemFromMenu(mode, QCursor::pos());
    if (path.isEmpty())
        return;
    // Has to succeed before the dialog opens, since the dialog is built from the template's
    // entries. A mode switch made above stays in force even if this fails.
    if (!activateSystemFile(mode, path)) {
        Prompt::warning(this, mode == 0 ? tr("Farbsystem") : tr("Symbolsystem"),
                        tr("Das gewählte System enthält keine Einträge."));
        return;
    }
    // A region without a value starts in the middle of the percent scale.
    const double initial = regionHasValue(regionIndex) ? mapRawValueToPercent(mappedValues.at(regionIndex)) : 50.0;
    AnalysePaletteAssignDialog dialog(mode != 0, currentTemplate.colorEntries, currentTemplate.symbolEntries, initial,
                                      this);
    if (dialog.exec() == QDialog::Accepted)
        applyManualValue(regionIndex, dialog.value());
}
