#pragma once

#include "imageanalysis/core/DbLayerEntry.h"
#include "imageanalysis/core/DbLayerPoolEntry.h"

#include <QList>

// The settings of the database layer as the open template carries them.
struct DatabaseLayerSettings
{
    QList<DbLayerPoolEntry> databases;  // no path twice
    int regionTargetCount = 0;  // regions that get an entry; 0: all regions
    QList<DbLayerEntry> entries;  // the drawn entries, one per element of regionIndexes
    QList<int> regionIndexes;  // the region of each drawn entry
    bool showEntryImages = true;
    bool showEntryText = true;
};
