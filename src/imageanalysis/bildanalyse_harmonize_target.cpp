// The target dialog that a harmonization asks before it starts.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/HarmonizeTargetDialog.h"

HarmonizeDialogResult BildanalyseModul::showHarmonizeTargetDialog()
{
    return HarmonizeTargetDialog::run(this);
}
