// Colour and symbol systems and the analysis presets. Still to come: the lists stay as the
// form made them.
#include "imageanalysis/BildanalyseModul.h"

void BildanalyseModul::refreshSystemLists() {}
void BildanalyseModul::refreshAnalysePresetList() {}

void BildanalyseModul::applyDefaultAnalysePreset()
{
    defaultPresetPending = false;
}

void BildanalyseModul::onAnalyseColorSystemChanged(int) {}
void BildanalyseModul::onAnalyseSymbolSystemChanged(int) {}
void BildanalyseModul::onAnalysePaletteEditorClicked() {}
void BildanalyseModul::onPaletteEditorClicked() {}
void BildanalyseModul::onAnalysePresetChanged(int) {}
void BildanalyseModul::onAnalysePresetSave() {}
void BildanalyseModul::onAnalysePresetManage() {}
