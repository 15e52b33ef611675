#pragma once

#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/RegionData.h"

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>

// One overlay box of the database layer in the analysis view: the entry drawn for one region,
// its texts and fonts as measured for the box, and the layout metrics of the scene scale.
struct DbLayerOverlayData
{
    int regionIndex = -1;
    QPointF anchor;  // where the leader line meets the region: the mean of its points
    QSizeF size;  // the box; invalid until measured
    double pictureSize = 0.0;  // the marker radius; the picture fits a square of twice this
    bool measured = false;  // `size` has been computed from the contents
    DbLayerEntry entry;
    RegionData region;  // a copy of the region
    QPixmap picture;  // the entry's picture, scaled; null when pictures are off or missing
    QString titleText;  // the region's label, set only when labels are merged into the box
    QFont titleFont;
    double titleWidth = 0.0;
    double titleHeight = 0.0;
    QString bodyText;  // the entry's short headline; empty when texts are off
    QFont bodyFont;
    double bodyWidth = 0.0;
    double bodyHeight = 0.0;
    bool mergeLabel = false;
    QString entryText;  // the overlay's full text: the entry's detail text with the database key,
                        // after the region's label when labels are merged
    // Layout metrics of the scene scale s, each at least 0.5.
    double maxTextWidth = 0.0;  // 150 s: titles and bodies are elided to this width
    double innerMargin = 0.0;   // 4 s: padding of the box
    double textMargin = 0.0;    // 6 s: allowance added to a text width
    double lineGap = 0.0;       // 4 s: space between the blocks
    double pictureGap = 0.0;    // 4 s: gap below the picture
    bool hasSeparator = false;  // a line between the title and the picture or text
    double separatorWidth = 0.0;
    double separatorSpacing = 0.0;  // above and below the line; 0 without one
    double contentWidth = 0.0;
};
