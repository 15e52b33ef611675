/*
 * Splits a width in two, the second part held within 280..380: a total of 1000 without a
 * preference gives 660 and 340.
 */
#include "imageanalysis/core/InspectorPaneLayout.h"

#include <algorithm>

QList<int> inspectorSplitterSizes(int total, int preferredInspectorWidth)
{
    if (total <= 0)
        return {};
    const int cap = std::min(380, std::max(total - 50, 0));
    int width = preferredInspectorWidth > 0 ? std::min(cap, std::max(preferredInspectorWidth, 280))
                                            : std::min(cap, std::max(total / 3, 340));
    width = std::max(width, 280);
    return {total - width, width};
}
