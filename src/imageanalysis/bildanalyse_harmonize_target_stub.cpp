// Until the harmonization target dialog is built, it answers as if cancelled.
#include "imageanalysis/core/HarmonizeDialogResult.h"

HarmonizeDialogResult showHarmonizeTargetDialog()
{
    return HarmonizeDialogResult();
}
