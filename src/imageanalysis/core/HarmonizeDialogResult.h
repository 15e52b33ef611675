#pragma once

#include "imageanalysis/core/HarmonizeSchedule.h"

#include <QString>

// The choices of the harmonization target dialog. Only a confirmed dialog sets `accepted`.
struct HarmonizeDialogResult
{
    bool accepted = false;
    bool recordVideo = false;
    bool saveImageBefore = false;
    bool saveImageAfter = false;
    bool useTextInstructions = false;
    QString instructionsText;  // empty unless useTextInstructions
    bool useDirective = true;
    int videoQuality = 0;  // 0 small, 1 large
    int runSeconds = 60;  // the run time used
    QString name;
    int durationSeconds = 180;
    bool staggered = false;  // a staggered harmonization with a schedule set
    bool manageInTable = true;
    HarmonizeSchedule schedule;
};
