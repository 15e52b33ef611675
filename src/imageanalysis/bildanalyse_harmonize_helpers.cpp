// Small helpers of the module that the harmonization and the analysis view share: the
// harmonization target of the chosen system and the system choice.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/AnalysisValueScale.h"
#include "imageanalysis/core/SystemFile.h"

#include "imageanalysis/BildanalyseModulForm.h"

#include <QComboBox>

#include <algorithm>

int BildanalyseModul::activeSystemReferencePermille() const
{
    return valueToPermille(activeSystemReferenceValue());
}

// Gives -1 without a path, or when the file yields neither a name nor any entries; otherwise 0 to
// 100. A negative result thus means that there is no reference.
double BildanalyseModul::systemReferenceValue(const QString &systemPath) const
{
    if (systemPath.isEmpty())
        return -1.0;
    double norm = -1.0;
    // Systems already in memory answer first; the file is read just for a path not among them.
    const auto known = std::find_if(knownSystems.cbegin(), knownSystems.cend(),
                                    [&systemPath](const SavedSystemInfo &info) { return info.filePath == systemPath; });
    if (known != knownSystems.cend()) {
        norm = known->harmonizeTargetNorm;
    } else {
        const SavedSystem system = loadSystemFile(systemPath);
        if (system.name.isEmpty() && system.colorEntries.isEmpty() && system.symbolEntries.isEmpty())
            return -1.0;
        norm = system.harmonizeTargetNorm;
    }
    // Pulled into range, 130 becomes 100 and -5 becomes 0, which keeps -1 for "no reference".
    return std::clamp(norm, 0.0, 100.0);
}

// Mode 2 needs no choice in a box. Otherwise the index must be above 0, so the first entry and an
// empty box (-1) count as none.
bool BildanalyseModul::hasActiveSystemSelection() const
{
    if (!ui)
        return false;
    if (displayMode == 2)
        return true;
    if (!ui->comboBox_analyseColorSystem || !ui->comboBox_analyseSymbolSystem)
        return false;
    const QComboBox *box = displayMode == 0 ? ui->comboBox_analyseColorSystem : ui->comboBox_analyseSymbolSystem;
    return box->currentIndex() > 0;
}
