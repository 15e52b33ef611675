#pragma once

#include <QString>

// What the harmonization target dialog holds when it decides whether the practitioner may go
// on: the chosen target card (-1 none, 3 the manual target), the manual target's picture and
// text, and two options that need something more when ticked (the first a prerequisite that
// the dialog checks elsewhere, the second a text of its own).
struct HarmonizeTargetInput
{
    int cardIndex = -1;
    bool manualHasPicture = false;
    QString manualText;
    bool firstOptionChecked = false;
    bool firstOptionPrerequisiteMet = false;
    bool secondOptionChecked = false;
    QString secondOptionText;
};

// The manual target card; it needs both a picture and a text.
inline constexpr int kManualHarmonizeTargetCard = 3;

bool isHarmonizeTargetInputComplete(const HarmonizeTargetInput &input);

// Estimated size in MB of a harmonization video of that many minutes (below 1 counts as 1),
// at 2.5 Mbit/s for the small quality and 6 Mbit/s otherwise.
double harmonizeVideoSizeMegabytes(int minutes, bool smallQuality);
// The same with one decimal, as the video dialog shows it ("17.9").
QString harmonizeVideoSizeText(int minutes, bool smallQuality);
