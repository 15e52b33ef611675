// What a region shows in the current analysis: the per-analysis overrides of its label and font
// sizes, else what the template holds. Every drawing and list of the analysis asks here.
#include "imageanalysis/BildanalyseModul.h"

#include <algorithm>

QString BildanalyseModul::effectiveRegionLabel(int regionIndex) const
{
    const auto override = labelOverrides.constFind(regionIndex);
    if (override != labelOverrides.cend())
        return override.value();
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return QString();
    return currentTemplate.regions.at(regionIndex).label;
}

int BildanalyseModul::effectiveLabelFontSize(int regionIndex) const
{
    return labelFontSizeOverrides.value(regionIndex, 20);
}

int BildanalyseModul::effectiveRegionValueFontSize(int regionIndex) const
{
    return valueFontSizeOverrides.value(regionIndex, displayMode == 2 ? 20 : 25);
}

double BildanalyseModul::effectiveRegionSymbolSize(int regionIndex) const
{
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size())
        return defaultSymbolSize;
    return std::max(std::min(currentTemplate.regions.at(regionIndex).symbolSize, 200.0), 1.0);
}
