/*
 * Decides whether the target dialog's input is complete and estimates the size of the video. The
 * functions depend only on their arguments.
 */
#include "imageanalysis/core/HarmonizeDialogRules.h"

bool isHarmonizeTargetInputComplete(const HarmonizeTargetInput &input)
{
    if (input.cardIndex < 0)
        return false;
    // The picture and text matter only for the manual card; text made of spaces alone counts as
    // empty.
    if (input.cardIndex == kManualHarmonizeTargetCard
        && (!input.manualHasPicture || input.manualText.trimmed().isEmpty()))
        return false;
    if (input.firstOptionChecked && !input.firstOptionPrerequisiteMet)
        return false;
    if (input.secondOptionChecked && input.secondOptionText.trimmed().isEmpty())
        return false;
    return true;
}

double harmonizeVideoSizeMegabytes(int minutes, bool smallQuality)
{
    const double effectiveMinutes = minutes < 1 ? 1 : minutes;
    const double bitsPerSecond = smallQuality ? 2500000.0 : 6000000.0;
    // Bits become bytes, then units of 1024 * 1024 bytes: one minute at small quality is 18750000
    // bytes, about 17.9.
    return effectiveMinutes * 60.0 * bitsPerSecond / 8.0 / 1048576.0;
}

QString harmonizeVideoSizeText(int minutes, bool smallQuality)
{
    return QString::number(harmonizeVideoSizeMegabytes(minutes, smallQuality), 'f', 1);
}
