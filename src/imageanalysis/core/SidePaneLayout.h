#pragma once

#include <QList>

// The two pane sizes of an editor or analysis splitter whose second pane is the side panel.
// The side panel gets 280..380 pixels and never more than total - 50: with a preferred width
// (above 0) that width, else a third of the total but at least 340. Empty for a total of 0 or
// less, which leaves the splitter as it is.
QList<int> sidePaneSplitterSizes(int total, int preferredSideWidth);
