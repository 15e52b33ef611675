/*
 * Divides a splitter's width between its panes: 900 pixels without a preference give a third, 300,
 * raised to 340, so {560, 340}.
 */
#include "imageanalysis/core/SidePaneLayout.h"

#include <algorithm>

QList<int> sidePaneSplitterSizes(int total, int preferredSideWidth)
{
    if (total <= 0)
        return {};
    const int cap = std::min(380, std::max(total - 50, 0));
    int width = preferredSideWidth > 0 ? std::min(cap, std::max(preferredSideWidth, 280))
                                       : std::min(cap, std::max(total / 3, 340));
    width = std::max(width, 280);
    return {total - width, width};
}
